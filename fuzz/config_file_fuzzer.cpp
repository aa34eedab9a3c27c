#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input_file.h"
#include "tevo/config_file_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzInputFile input("input.mcf");
    const char* path = input.write(data, size);

    // Keys the applet reads, plus the input's first bytes as a key so that
    // the fuzzer can steer the matching too.
    std::string own(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    own = own.c_str();
    const char* keys[] = {"Hersteller", "Typ", "AktivePort", "FG_TIMEOUT", "FG_DEBUGFILE", "", own.c_str()};
    const int ports[] = {0, 1, 3, -1, INT_MAX, INT_MIN};

    Fg_ConfigFileParser parser(nullptr, path, true);
    // Exactly the documented size, so that any overrun is caught.
    std::vector<char> text(Fg_ConfigFileParser::kValueCapacity);
    int number = 0;
    double real = 0;
    for (const char* key : keys) {
        parser.parseKeyFromLine(key, text.data());
        parser.parseKey(key, key, text.data());
        parser.parseIntKey(own.c_str(), key, &number);
        parser.parseDoubleKey(own.c_str(), key, &real);
        parser.parseIntKeyFromHeader(key, &number);
        for (int port : ports) {
            parser.parseIntKeySection(port, key, &number);
            parser.parseKeySection(port, key, text.data());
            parser.parseDoubleKeySection(port, key, &real);
        }
    }
    std::string whole(reinterpret_cast<const char*>(data), size);
    Fg_ConfigFileParser::getIntValue(whole.c_str(), &number);
    Fg_ConfigFileParser::getDoubleValue(whole.c_str(), &real);
    return 0;
}
