#ifndef TEVO_PROPERTIES_FILE_H
#define TEVO_PROPERTIES_FILE_H

#include <map>
#include <set>
#include <string>

#include "tevo/locks.h"

namespace tevo::templates::platform {

// In-memory string map whose keys are "<section>::<name>" while sections are
// on. Keys (and section names asked for) are upper-cased unless the map is
// case-sensitive.
class PropertiesFile {
public:
    PropertiesFile() = default;
    PropertiesFile(const PropertiesFile&) = delete;
    PropertiesFile& operator=(const PropertiesFile&) = delete;
    virtual ~PropertiesFile() = default;

    void setSectionsEnabled(bool on) { sectionsEnabled_ = on; }
    bool sectionsEnabled() const { return sectionsEnabled_; }
    void setCaseSensitive(bool on) { caseSensitive_ = on; }
    bool caseSensitive() const { return caseSensitive_; }

    // False (nothing stored) for a key the map refuses.
    bool setProperty(const std::string& key, const std::string& value);
    // Empty when the key is absent.
    std::string getProperty(const std::string& key) const;
    // The names after the first "::" of every key in that section.
    std::set<std::string> getSectionPropertyNames(const std::string& section) const;

private:
    std::string normalised(const std::string& key) const;

    std::map<std::string, std::string> entries_;
    bool sectionsEnabled_ = true;
    bool caseSensitive_ = false;
    mutable RecursiveMutex mutex_;
};

}  // namespace tevo::templates::platform

#endif
