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
// pieces, each piece counting as a line. A write or flush that fails marks
// the file as failed. A file opened only
// for reading is read once and its pieces served from memory, since every
// lookup starts again at the top.
//
// A file written with create() replaces its path only when the writing
// succeeded: the text goes to a temporary file in the folder of the file it
// replaces (a link is followed, so it keeps pointing at the new file) and
// is renamed over it by commit(), or by close() when nothing failed and no
// exception is unwinding. A failed or abandoned write removes the temporary
// file and leaves the previous file as it was. A file this process may not
// open for writing is never replaced: create() fails. Paths that name
// something other than a regular file (a device, a pipe, a dangling link)
// and files in folders where no temporary file can be made are written in
// place, each line flushed as it is written.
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
    // Closes any file held first and starts writing a new file for `path`
    // (see above); true when it can be written.
    bool create(const char* path);
    // Ends the writing: true when every line written has reached the file
    // under its path. The file is closed either way.
    bool commit();
    void close();
    bool isOpen() const { return file_ != nullptr; }
    // Whether the lines are served from memory (a file opened for reading
    // and small enough to hold).
    bool inMemory() const { return cached_; }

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
    bool openReplacement(const std::string& target, int mode);
    // Closes the stream; false when buffered text could not be written.
    bool closeStream();

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool cached_ = false;
    std::string content_;
    std::vector<std::pair<std::size_t, std::size_t>> pieces_;  // offset, length
    std::size_t next_ = 0;
    // While a replacement is written: the file it replaces and the
    // temporary file, and the exceptions in flight when it began.
    std::string target_;
    std::string temporary_;
    int unwinding_ = 0;
};

// The n-th (0-based) token of text split at any of the delimiters, runs of
// delimiters counting as one separator and leading ones skipped; empty when
// there is no such token.
std::string_view token(std::string_view text, std::string_view delimiters, int n);

}  // namespace tevo

#endif
