/*
 * Keeps string properties in entries_ under normalised keys, which are upper-cased unless
 * caseSensitive_ is set, with lookups and updates guarded by a recursive mutex. When
 * sectionsEnabled_ is set, keys take the form section::name, and getSectionPropertyNames returns
 * the name parts stored under one section.
 */
#include "tevo/properties_file.h"

#include <boost/algorithm/string.hpp>

namespace tevo::templates::platform {

namespace {
const std::string kSeparator = "::";
}

std::string PropertiesFile::normalised(const std::string& key) const
{
    return caseSensitive_ ? key : boost::algorithm::to_upper_copy(key);
}

bool PropertiesFile::setProperty(const std::string& key, const std::string& value)
{
    RecursiveMutexGuard guard(mutex_);
    if (key.empty())
        return false;
    if (sectionsEnabled_) {
        const std::string::size_type sep = key.find(kSeparator);
        // A key needs text on both sides of its first separator, so "a::b" is stored while "::b"
        // and "a::" are rejected.
        if (sep == std::string::npos || sep == 0 || sep + kSeparator.size() == key.size())
            return false;
    }
    entries_[normalised(key)] = value;
    return true;
}

std::string PropertiesFile::getProperty(const std::string& key) const
{
    RecursiveMutexGuard guard(mutex_);
    const auto it = entries_.find(normalised(key));
    return it == entries_.end() ? std::string() : it->second;
}

std::set<std::string> PropertiesFile::getSectionPropertyNames(const std::string& section) const
{
    std::set<std::string> names;
    if (!sectionsEnabled_)
        return names;
    const std::string wanted = normalised(section);
    // Held although the applet only calls this while filling the map on one
    // thread: an unguarded walk would race with any concurrent setProperty.
    RecursiveMutexGuard guard(mutex_);
    for (const auto& [key, value] : entries_) {
        const std::string::size_type sep = key.find(kSeparator);
        // The text before the first separator must equal the normalised section exactly, and the
        // returned name is the stored remainder; with case folding, "Cam::Gain" comes back as
        // "GAIN" for section "cam".
        if (sep != std::string::npos && key.compare(0, sep, wanted) == 0)
            names.insert(key.substr(sep + kSeparator.size()));
    }
    return names;
}

}  // namespace tevo::templates::platform
