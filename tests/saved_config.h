// A configuration file as Fg_saveConfig wrote it: its sections in order,
// each with its keys in order and their value texts.
#ifndef TEVO_TESTS_SAVED_CONFIG_H
#define TEVO_TESTS_SAVED_CONFIG_H

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// A saved file: its sections by name, each with its keys in order and
// their value texts.
struct Section {
    std::vector<std::string> keys;
    std::map<std::string, std::string> values;
};
struct SavedFile {
    std::vector<std::string> sectionNames;
    std::map<std::string, Section> sections;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline SavedFile parse(const std::string& text) {
    SavedFile file;
    std::string current;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            current = line;
            file.sectionNames.push_back(line);
            continue;
        }
        const std::size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        EXPECT_EQ(line.back(), ';') << line;
        if (equals == std::string::npos) continue;
        Section& s = file.sections[current];
        s.keys.push_back(line.substr(0, equals));
        s.values[line.substr(0, equals)] = line.substr(equals + 1, line.size() - equals - 2);
    }
    return file;
}

}  // namespace testing_support

#endif
