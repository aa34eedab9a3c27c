/*
 * Gives each test its own directory, made by mkdtemp under the system temp path and removed with
 * everything in it when the object dies, with helpers to name, write, list and read files there.
 * Paths it hands out are valid only while the TempDir lives, and copying is deleted so only one
 * destructor removes the directory.
 */
#ifndef TEVO_TEST_TEMP_DIR_H
#define TEVO_TEST_TEMP_DIR_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tevo_test {

// A fresh directory for one test's files, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tevo-test-XXXXXX").string();
        // mkdtemp fills in the trailing XXXXXX in place, which is why the pattern is a mutable
        // string; on failure the test gets an exception instead of a missing directory.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::string& bytes) const {
        std::string path = file(name);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned; a failed write is not reported.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Names of everything in the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        // Directory iteration order is unspecified, so sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

}  // namespace tevo_test

#endif
