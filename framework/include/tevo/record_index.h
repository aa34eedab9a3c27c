#ifndef TEVO_RECORD_INDEX_H
#define TEVO_RECORD_INDEX_H

#include <map>
#include <unordered_map>

#include "tevo/host_types.h"

namespace tevo {

// The live catalogue records of an applet object, by camera process and
// parameter id: asked on every range or access update, filled once per port.
using RecordIndex = std::map<int, std::unordered_map<int, RegisterInfo*>>;

}  // namespace tevo

#endif
