// Info queries of one applet as the tests ask them: slots preset so that a
// write shows, and the value of a symbolic name.
#ifndef TEVO_TESTS_INFO_QUERIES_H
#define TEVO_TESTS_INFO_QUERIES_H

#include <cstdint>

#include "tevo/applet_info.h"

namespace testing_support {

// Slots preset with values no answer can have, so that a write shows.
struct Slots {
    static constexpr uintptr_t kUntouchedNumber = 0x5a5a5a5a;
    static inline const char kUntouchedText[] = "untouched";

    uintptr_t data = kUntouchedNumber;
    const void* result = kUntouchedText;

    bool untouched() const { return data == kUntouchedNumber && result == kUntouchedText; }
};

inline int query(const tevo::AppletDescriptor& applet, int code, Slots& slots, unsigned int index = 0, int flag = 0) {
    return tevo::appletInfo(applet, code, index, flag, &slots.data, &slots.result);
}

inline int valueOf(const tevo::AppletDescriptor& applet, const char* name) {
    return tevo::appletInfo(applet, 0x1100, 0, 0, const_cast<char*>(name), nullptr);
}

}  // namespace testing_support

#endif
