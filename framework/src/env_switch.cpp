/*
 * Reads an environment variable as a switch: it is on only when set to yes, true, on or 1,
 * ignoring ASCII letter case.
 */
#include "tevo/env_switch.h"

#include <cstdlib>
#include <string>

namespace tevo {

bool isSwitchWord(std::string_view value) {
    std::string lower(value);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "yes" || lower == "true" || lower == "on" || lower == "1";
}

bool envSwitchOn(const char* variable) {
    const char* value = std::getenv(variable);
    return value && isSwitchWord(value);
}

}  // namespace tevo
