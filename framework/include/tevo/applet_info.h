#ifndef TEVO_APPLET_INFO_H
#define TEVO_APPLET_INFO_H

#include <cstddef>

#include "tevo/applet_descriptor.h"

namespace tevo {

// Information code whose answer is the applet's port count.
inline constexpr int kInfoPortCount = 0x1200;

// The answer of the exported Info for one applet; never throws.
//  data:   a pointer-sized slot that receives a number or a handle; for the
//          name query (0x1100) the address of a NUL-terminated name instead.
//  result: a pointer slot that receives the address of a text or a block.
// A null slot is not written; the code answers as usual.
int appletInfo(const AppletDescriptor& applet, int code, unsigned int index, int flag, void* data,
               void* result);

// Number of names in the applet's enumeration name map; 0 while no name
// query has filled it yet.
std::size_t enumNameCount(const AppletInfoData& info);

}  // namespace tevo

#endif
