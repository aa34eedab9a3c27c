#ifndef TEVO_TEXT_FILE_H
#define TEVO_TEXT_FILE_H

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tevo {

// The line-oriented stdio file shared by the configuration and LUT parsers.
// Lines are read 255 characters at a time: a longer line comes back in
// pieces, each piece counting as a line. Every write is flushed at once so
// that a crash loses at most the line being written. A file opened only
// for reading is read once and its pieces served from memory, since every
// lookup starts again at the top.
class TextFile {
public:
    static constexpr int kLineSize = 256;  // 255 characters and the NUL
    using Line = char[kLineSize];

    TextFile() = default;
    ~TextFile() { close(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Closes any file held first; true when the new one is open.
    bool open(const char* path, const char* mode);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    void rewind();
    // The next line or piece, without stripping its line feed; false at the
    // end of the file or without a file. Text after an embedded NUL byte is
    // not seen.
    bool readLine(Line& line);
    void write(std::string_view text);

    // True when the path names something that can be opened for reading.
    static bool exists(const char* path);

private:
    // Files above this size are read from the stream every time.
    static constexpr long kCacheLimit = 8 << 20;
    void cache();

    std::FILE* file_ = nullptr;
    bool cached_ = false;
    std::string content_;
    std::vector<std::pair<std::size_t, std::size_t>> pieces_;  // offset, length
    std::size_t next_ = 0;
};

// The n-th (0-based) token of text split at any of the delimiters, runs of
// delimiters counting as one separator and leading ones skipped; empty when
// there is no such token.
std::string_view token(std::string_view text, std::string_view delimiters, int n);

}  // namespace tevo

#endif
