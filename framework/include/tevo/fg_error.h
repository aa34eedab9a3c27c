#ifndef TEVO_FG_ERROR_H
#define TEVO_FG_ERROR_H

#include <atomic>

// Error numbers answered across the plug-in boundary.
enum TevoError : int {
    FG_OK = 0,
    FG_NO_SHADING_OBJECT = -1,
    FG_NOT_AVAILABLE = -12,
    FG_TRIGGER_BUSY = -60,
    FG_DESIGN_NOT_LOADED = -100,
    FG_BUFFER_TOO_SMALL = -500,
    FG_INVALID_HANDLE = -2001,
    FG_HOST_UNUSABLE = -2031,
    FG_INVALID_PARAMETER = -2070,
    FG_NO_DESCRIPTION = -2075,
    FG_FILE_NOT_FOUND = -2076,
    FG_INVALID_TYPE = -2078,
    FG_VALUE_DOES_NOT_FIT = -2079,
    FG_NOT_SUPPORTED = -2130,
    FG_WRONG_TRIGGER_MODE = -2140,
    FG_WRONG_TRIGGER_STATE = -2141,
    FG_CONFIG_LOAD_FAILED = -5000,
    FG_FILE_ACCESS_FAILED = -5001,
    FG_VALUE_OUT_OF_RANGE = -6000,
    FG_NOT_A_MULTIPLE = -7080,
    FG_KEY_NOT_FOUND = -8000,
};

// The last error number of one applet object. Concurrent calls leave
// whichever number was written last; the word is atomic because the
// unlocked entries (names, ids, events) write it beside the typed calls.
class Fg_Error {
public:
    Fg_Error() = default;
    void setErr(int number) { number_.store(number, std::memory_order_relaxed); }
    int getErrorNumberBuffer() const { return number_.load(std::memory_order_relaxed); }

private:
    std::atomic<int> number_{0};
};

#endif
