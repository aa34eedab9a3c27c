#ifndef TEVO_TEXT_FILE_H
#define TEVO_TEXT_FILE_H

#include <cstdio>
#include <string_view>

namespace tevo {

// The line-oriented stdio file shared by the configuration and LUT parsers.
// Lines are read 255 characters at a time: a longer line comes back in
// pieces, each piece counting as a line. Every write is flushed at once so
// that a crash loses at most the line being written.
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
    std::FILE* file_ = nullptr;
};

// The n-th (0-based) token of text split at any of the delimiters, runs of
// delimiters counting as one separator and leading ones skipped; empty when
// there is no such token.
std::string_view token(std::string_view text, std::string_view delimiters, int n);

}  // namespace tevo

#endif
