#include "text_file.h"


namespace tevo {

bool TextFile::open(const char* path, const char* mode) {
    close();
    if (path == nullptr) return false;
    file_ = std::fopen(path, mode);
    return file_ != nullptr;
}

void TextFile::close() {
    if (file_ == nullptr) return;
    std::fflush(file_);
    std::fclose(file_);
    file_ = nullptr;
}

void TextFile::rewind() {
    if (file_ != nullptr) std::rewind(file_);
}

bool TextFile::readLine(Line& line) {
    if (file_ == nullptr) return false;
    return std::fgets(line, kLineSize, file_) != nullptr;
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
