// Design parameters as the setters and getters reach them: a name pattern
// declared once beside the code that uses it, resolved to its position in
// the applet's design parameter list once per applet object, and then
// read or written through the host by position.
//
// Patterns know "{k}" (the camera process), "{N}" (the trigger process, the
// camera count) and "{i}" (0 .. count-1, for numbered families).
#ifndef TEVO_DESIGN_ACCESS_H
#define TEVO_DESIGN_ACCESS_H

#include <cstdint>
#include <string>
#include <vector>

#include "design_maps.h"
#include "tevo/host_types.h"

class FgKxWrapper;

namespace tevo {

class DesignName {
public:
    // Registers the pattern; define these at namespace scope.
    explicit DesignName(const char* pattern, int count = 1);
    DesignName(const DesignName&) = delete;
    DesignName& operator=(const DesignName&) = delete;

    const char* pattern() const { return pattern_; }
    int count() const { return count_; }
    int slot() const { return slot_; }
    // The name for camera process k, index i, in an applet of `cameras` cameras.
    std::string expand(int k, int cameras, int i = 0) const;

    static const std::vector<const DesignName*>& all();

private:
    const char* pattern_;
    int count_;
    int slot_;
};

// The positions of every declared name in one applet object's list.
class DesignPositions {
public:
    void resolve(const DesignMaps& maps, int cameras);
    // -1 when the applet's design has no such parameter.
    int position(const DesignName& name, int process, int i = 0) const;
    bool has(const DesignName& name, int process, int i = 0) const { return position(name, process, i) >= 0; }

private:
    int cameras_ = 0;
    std::vector<std::vector<int>> positions_;  // [slot][process * count + i]
};

// Reads and writes the design parameters of one camera process through the
// host, with the type code of the value's C++ type. Each call answers 0 or
// an error number: the host's own, -2070 for a parameter the design lacks,
// -12 when the host lacks the entry.
class Design {
public:
    Design(const FgKxWrapper& wrapper, const DesignMaps& maps, const DesignPositions& positions, int process,
           int dmaIndex)
        : wrapper_(wrapper), maps_(maps), positions_(positions), process_(process), dmaIndex_(dmaIndex) {}

    int process() const { return process_; }
    int dmaIndex() const { return dmaIndex_; }
    bool has(const DesignName& name, int i = 0) const { return positions_.has(name, process_, i); }
    // The same process with another DMA index passed to the host.
    Design withDma(int dmaIndex) const { return {wrapper_, maps_, positions_, process_, dmaIndex}; }
    // Another process (board-wide values are read from process 0).
    Design ofProcess(int process, int dmaIndex) const { return {wrapper_, maps_, positions_, process, dmaIndex}; }

    int set(const DesignName& name, uint32_t value, int i = 0) const { return write(name, i, &value, FG_PARAM_TYPE_UINT32); }
    int set(const DesignName& name, int32_t value, int i = 0) const { return write(name, i, &value, FG_PARAM_TYPE_INT32); }
    int set(const DesignName& name, uint64_t value, int i = 0) const { return write(name, i, &value, FG_PARAM_TYPE_UINT64); }
    int set(const DesignName& name, double value, int i = 0) const { return write(name, i, &value, FG_PARAM_TYPE_DOUBLE); }
    int set(const DesignName& name, const FieldParameterAccess& block, int i = 0) const {
        return write(name, i, &block, FG_PARAM_TYPE_FIELD_BLOCK);
    }
    int set(const DesignName& name, const FieldParameterInt_s& element, int i = 0) const {
        return write(name, i, &element, FG_PARAM_TYPE_FIELD_ELEMENT);
    }
    int get(const DesignName& name, uint32_t& value, int i = 0) const { return read(name, i, &value, FG_PARAM_TYPE_UINT32); }
    int get(const DesignName& name, int32_t& value, int i = 0) const { return read(name, i, &value, FG_PARAM_TYPE_INT32); }
    int get(const DesignName& name, uint64_t& value, int i = 0) const { return read(name, i, &value, FG_PARAM_TYPE_UINT64); }
    int get(const DesignName& name, int64_t& value, int i = 0) const { return read(name, i, &value, FG_PARAM_TYPE_INT64); }
    int get(const DesignName& name, double& value, int i = 0) const { return read(name, i, &value, FG_PARAM_TYPE_DOUBLE); }

    // Throwing forms, for code that stops at the first failing access: the
    // error number is thrown as an int.
    uint32_t word(const DesignName& name, int i = 0) const {
        uint32_t value = 0;
        if (int error = get(name, value, i)) throw error;
        return value;
    }
    void put(const DesignName& name, uint32_t value, int i = 0) const {
        if (int error = set(name, value, i)) throw error;
    }

    // The raw typed calls, for the rare parameter written with another code.
    int write(const DesignName& name, int i, const void* value, FgParamTypes type) const;
    int read(const DesignName& name, int i, void* value, FgParamTypes type) const;

private:
    int idOf(const DesignName& name, int i) const;

    const FgKxWrapper& wrapper_;
    const DesignMaps& maps_;
    const DesignPositions& positions_;
    int process_;
    int dmaIndex_;
};

// Design parameters the code names at call time (debug modules, board
// channels), looked up by name through the host at every access. Each
// answers 0, or -2031 when the host does not know the name or refuses the
// access; a text must end inside the read buffer.
int readByName(const FgKxWrapper& wrapper, const std::string& name, int dmaIndex, void* value, FgParamTypes type);
int writeByName(const FgKxWrapper& wrapper, const std::string& name, int dmaIndex, const void* value,
                FgParamTypes type);
int readTextByName(const FgKxWrapper& wrapper, const std::string& name, int dmaIndex, std::string& text);

}  // namespace tevo

#endif
