#ifndef TEVO_FUZZ_INPUT_FILE_H
#define TEVO_FUZZ_INPUT_FILE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The readers take a path, so every input goes through one file in a
// private directory that is removed when the fuzzer exits.
class FuzzInputFile {
public:
    explicit FuzzInputFile(const char* name) {
        char pattern[] = "/tmp/tevo-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        dir_ = pattern;
        path_ = dir_ + "/" + name;
    }
    ~FuzzInputFile() {
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }

    const char* write(const uint8_t* data, size_t size) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr) std::abort();
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
        return path_.c_str();
    }

private:
    std::string dir_;
    std::string path_;
};

#endif
