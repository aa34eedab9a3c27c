#ifndef TEVO_ENV_SWITCH_H
#define TEVO_ENV_SWITCH_H

#include <string_view>

namespace tevo {

// A switch word: "yes", "true", "on" or "1", compared in lower case.
bool isSwitchWord(std::string_view value);

// Whether the environment variable exists and holds a switch word.
bool envSwitchOn(const char* variable);

}  // namespace tevo

#endif
