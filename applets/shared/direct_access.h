// The two optional catalogue categories of a camera process, built after
// its static catalogue: "Direct Register Access" (every design register as
// a "DRA_" parameter, when direct register access is on) and "Direct KX
// Access" (the host's own records of the mirrored design parameters, as
// "DKXA_" parameters under a copy of the host's group nesting, when the
// mirror map has entries). Both only describe: the typed calls route their
// ids to the registers and to the host directly.
#ifndef TEVO_DIRECT_ACCESS_H
#define TEVO_DIRECT_ACCESS_H

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "design_maps.h"
#include "host_tree.h"
#include "tevo/host_types.h"
#include "tevo/record_index.h"

class Fg_ParameterInfo;
class FgKxWrapper;

namespace tevo {

// The live records of an applet object by camera process and id.
using MirrorIds = decltype(DesignMaps::dkxaParameterIds);

struct DesignRegister {
    std::string name;
    int32_t id;     // the runtime's register id; the SDK id is 1000000 more
    int width;      // bits
    int direction;  // 0: read-only
};

// The registers that the name maps hold as "DRA_" parameters, in register
// order, with their width and direction from the runtime; so the records
// carry exactly the names and ids that the lookups by name answer.
std::vector<DesignRegister> designRegisters(const DesignMaps& maps, fpga_design* design);

// 2^width - 1: 0 below one bit, every bit set from 64 bits on.
uint64_t registerMaximum(int width);

// "Direct Register Access" of one process: one record per register,
// unsigned 32-bit up to 32 bits wide and unsigned 64-bit above.
void addRegisterCategory(Fg_ParameterInfo& store, RecordIndex& records, int process,
                         std::span<const DesignRegister> registers);

// "Direct KX Access" of one process: for each mirror entry in key order,
// the host's first record of its design id in breadth-first order, under
// copies of the host groups above it (each copied once per process).
// Entries without a record, or whose record is of a kind not mirrored,
// are passed over.
void addMirrorCategory(Fg_ParameterInfo& store, RecordIndex& records, int process, const MirrorIds& mirror,
                       const HostTree& host);

// Both categories of one camera process, as the switches and maps of the
// applet object ask for them.
void addDirectAccessCategories(FgKxWrapper& applet, RecordIndex& records, const DesignMaps& maps,
                               bool directRegisterAccess, int process);

}  // namespace tevo

#endif
