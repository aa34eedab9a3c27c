// Texts the host writes into a caller's buffer without being told its
// size: the buffer is far larger than any design text, and the text must
// end inside it.
#ifndef TEVO_HOST_TEXT_H
#define TEVO_HOST_TEXT_H

#include <array>
#include <cstring>
#include <string>

#include "tevo/fg_error.h"

namespace tevo {

inline constexpr std::size_t kHostTextSize = 4096;

// `read(char* buffer)` makes the host's read and answers its result. 0, the
// host's error, or -2031 for a text that did not end inside the buffer.
template <typename Read>
int readHostText(Read read, std::string& text) {
    std::array<char, kHostTextSize> buffer{};
    if (int error = read(buffer.data())) return error;
    const std::size_t length = strnlen(buffer.data(), buffer.size());
    if (length == buffer.size()) return FG_HOST_UNUSABLE;
    text.assign(buffer.data(), length);
    return 0;
}

}  // namespace tevo

#endif
