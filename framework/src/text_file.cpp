#include "text_file.h"

#include <algorithm>
#include <cstring>

namespace tevo {

bool TextFile::open(const char* path, const char* mode) {
    close();
    if (path == nullptr) return false;
    file_ = std::fopen(path, mode);
    if (file_ != nullptr && std::strcmp(mode, "r") == 0) cache();
    return file_ != nullptr;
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
    std::fflush(file_);
    std::fclose(file_);
    file_ = nullptr;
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

void TextFile::write(std::string_view text) {
    if (file_ == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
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
