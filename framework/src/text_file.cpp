#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace tevo {

namespace {

// The regular file that a replacement of `path` lands on: the file a link
// leads to, or the path itself when nothing is there yet; `mode` receives
// the permissions of the file it replaces, -1 when there is none. False
// when the path is to be written in place: it names a device, a pipe or a
// dangling link (written through, as the link asks), or cannot be looked at.
bool replacementTarget(const char* path, std::string& target, int& mode) {
    struct stat status;
    if (::stat(path, &status) == 0) {
        if (!S_ISREG(status.st_mode)) return false;
        char* real = ::realpath(path, nullptr);
        if (real == nullptr) return false;
        target = real;
        std::free(real);
        mode = static_cast<int>(status.st_mode & 07777);
        return true;
    }
    if (errno != ENOENT || ::lstat(path, &status) == 0) return false;
    target = path;
    mode = -1;
    return true;
}

// Whether this process may open the file for writing; opening without
// truncating changes nothing.
bool writable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

bool TextFile::open(const char* path, const char* mode) {
    close();
    if (path == nullptr) return false;
    file_ = std::fopen(path, mode);
    if (file_ != nullptr && std::strcmp(mode, "r") == 0) cache();
    return file_ != nullptr;
}

bool TextFile::create(const char* path) {
    close();
    if (path == nullptr) return false;
    std::string target;
    int mode = -1;
    if (replacementTarget(path, target, mode)) {
        // Renaming over a file needs only the folder's permission: a file
        // its saver may not write itself is left alone.
        if (mode >= 0 && !writable(target)) return false;
        if (openReplacement(target, mode)) return true;
    }
    return open(path, "w");
}

// A hidden file beside the target, named uniquely for this process; it
// keeps the permissions of the file it replaces.
bool TextFile::openReplacement(const std::string& target, int mode) {
    static std::atomic<unsigned> sequence{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temporary = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
                                      std::to_string(sequence.fetch_add(1)) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (mode >= 0) (void)::fchmod(fd, static_cast<mode_t>(mode));
        file_ = ::fdopen(fd, "w");
        if (file_ == nullptr) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        target_ = target;
        temporary_ = temporary;
        unwinding_ = std::uncaught_exceptions();
        return true;
    }
    return false;
}

// Splits the file into the pieces fgets would return: up to and including
// a line feed, at most kLineSize - 1 bytes each.
void TextFile::cache() {
    if (std::fseek(file_, 0, SEEK_END) != 0) return;
    const long size = std::ftell(file_);
    std::rewind(file_);
    if (size < 0 || size > kCacheLimit) return;
    content_.resize(static_cast<std::size_t>(size));
    content_.resize(std::fread(content_.data(), 1, content_.size(), file_));
    std::rewind(file_);
    for (std::size_t at = 0; at < content_.size();) {
        std::size_t length = std::min<std::size_t>(kLineSize - 1, content_.size() - at);
        const void* feed = std::memchr(content_.data() + at, '\n', length);
        if (feed != nullptr) length = static_cast<const char*>(feed) - (content_.data() + at) + 1;
        pieces_.emplace_back(at, length);
        at += length;
    }
    cached_ = true;
    next_ = 0;
}

void TextFile::close() {
    cached_ = false;
    content_.clear();
    pieces_.clear();
    next_ = 0;
    if (file_ == nullptr) return;
    // A replacement abandoned by an exception must not stand in for the
    // previous file.
    if (!temporary_.empty() && std::uncaught_exceptions() > unwinding_) failed_ = true;
    commit();
}

bool TextFile::commit() {
    if (file_ == nullptr) return false;
    bool ok = closeStream();
    if (!temporary_.empty()) {
        if (ok && std::rename(temporary_.c_str(), target_.c_str()) != 0) ok = false;
        if (!ok) ::unlink(temporary_.c_str());
        temporary_.clear();
        target_.clear();
    }
    return ok;
}

bool TextFile::closeStream() {
    bool ok = !failed_;
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) ok = false;
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    failed_ = false;
    return ok;
}

void TextFile::rewind() {
    next_ = 0;
    if (file_ != nullptr) std::rewind(file_);
}

bool TextFile::readLine(Line& line) {
    if (file_ == nullptr) return false;
    if (!cached_) return std::fgets(line, kLineSize, file_) != nullptr;
    if (next_ == pieces_.size()) return false;
    const auto [offset, length] = pieces_[next_++];
    std::memcpy(line, content_.data() + offset, length);
    line[length] = '\0';
    return true;
}

// A file written in place is flushed line by line, so that what stands
// there is whole lines; a replacement appears only complete, at commit().
void TextFile::write(std::string_view text) {
    if (file_ == nullptr || failed_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    if (temporary_.empty() && std::fflush(file_) != 0) failed_ = true;
}

bool TextFile::exists(const char* path) {
    if (path == nullptr) return false;
    std::FILE* probe = std::fopen(path, "r");
    if (probe == nullptr) return false;
    std::fclose(probe);
    return true;
}

std::string_view token(std::string_view text, std::string_view delimiters, int n) {
    std::size_t pos = 0;
    for (int i = 0;; ++i) {
        pos = text.find_first_not_of(delimiters, pos);
        if (pos == std::string_view::npos) return {};
        std::size_t end = text.find_first_of(delimiters, pos);
        if (end == std::string_view::npos) end = text.size();
        if (i == n) return text.substr(pos, end - pos);
        pos = end;
    }
}

}  // namespace tevo
