/*
 * Reads and writes camera configuration text files whose names contain ".mcf", made of a header
 * section followed by one "[Port X]" section per port holding name=value lines. The constructor
 * opens an existing file. The write methods append formatted lines through the TextFile, and
 * setSaveFile followed by commitSaveFile sends them to a new file. Each lookup rewinds the file
 * and scans it from the top, so lookups can run in any order, but each one costs a full pass. A
 * failed lookup writes "Error" into the caller's buffer, the numeric readers treat that text as a
 * missing key, and they convert a found value only when the whole text is a number.
 */
#include "tevo/config_file_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tevo/fg_error.h"
#include "tevo/number_format.h"
#include "text_file.h"

using tevo::TextFile;

namespace {

const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

// Values never exceed one line, but the caller's buffer is the limit.
void copyOut(std::string_view value, char* out) {
    // The caller's buffer must hold kValueCapacity characters; a longer value is cut to
    // kValueCapacity-1 so the terminator always fits.
    std::size_t length = std::min<std::size_t>(value.size(), Fg_ConfigFileParser::kValueCapacity - 1);
    if (length > 0) std::memcpy(out, value.data(), length);
    out[length] = '\0';
}

}  // namespace

Fg_ConfigFileParser::Fg_ConfigFileParser(Fg_Log* log, const char* path, bool readOnly)
    : log_(log), file_(std::make_unique<TextFile>()) {
    // A path without ".mcf", or one that does not exist, leaves the TextFile unopened, so later
    // lookups find nothing.
    if (checkFileType(path) && checkFileExist(path)) file_->open(path, readOnly ? "r" : "r+");
}

Fg_ConfigFileParser::~Fg_ConfigFileParser() = default;

bool Fg_ConfigFileParser::setSaveFile(const char* path) {
    if (!checkFileType(path)) {
        if (log_ != nullptr) log_->trace("configuration file name lacks .mcf");
        return false;
    }
    return file_->create(path);
}

bool Fg_ConfigFileParser::commitSaveFile() { return file_->commit(); }

bool Fg_ConfigFileParser::checkFileType(const char* path) {
    return path != nullptr && std::strstr(path, ".mcf") != nullptr;
}

bool Fg_ConfigFileParser::checkFileExist(const char* path) { return TextFile::exists(path); }

void Fg_ConfigFileParser::writeLine(const char* name, const char* separator, const char* text, const char* end) {
    std::string line = orEmpty(name);
    line += separator;
    line += orEmpty(text);
    line += end;
    file_->write(line);
}

void Fg_ConfigFileParser::writeConfigFileHeader() {
    file_->write("[Kamerasektion]\n");
    file_->write("\nConfigFileVersion=2.0;\n");
}

// Quoted form name='text';, which parseKeyFromLine splits at "='".
void Fg_ConfigFileParser::writeConfigFile(const char* name, const char* text) { writeLine(name, "='", text, "';\n"); }

// Unquoted form name=text; used for numbers and read back through parseKey.
void Fg_ConfigFileParser::writeConfigFileValue(const char* name, const char* text) { writeLine(name, "=", text, ";\n"); }

void Fg_ConfigFileParser::writeConfigFileIntKey(const char* name, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    writeConfigFileValue(name, text);
}

void Fg_ConfigFileParser::writeConfigFileInt64Key(const char* name, int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lli", static_cast<long long>(value));
    writeConfigFileValue(name, text);
}

void Fg_ConfigFileParser::writeConfigFileDoubleKey(const char* name, double value) {
    writeConfigFileValue(name, tevo::formatDoubleExact(value).c_str());
}

std::string Fg_ConfigFileParser::getPortString(int port) {
    // Unsigned arithmetic: any port gives some letter, never an overflow.
    char letter = static_cast<char>(static_cast<unsigned>('A') + static_cast<unsigned>(port));
    // Port 0 gives "[Port A]" and port 2 gives "[Port C]"; parseKey accepts this text anywhere in
    // a line.
    return std::string("[Port ") + letter + "]";
}

void Fg_ConfigFileParser::writeConfigFileByPort(int port) {
    std::string line = "\n";
    file_->write(line.append(getPortString(port)).append("\n"));
}

// Callers that only see the buffer can tell a missing key by this text, which parseNumber checks
// for.
int Fg_ConfigFileParser::notFound(char* out) {
    if (log_ != nullptr) log_->trace("configuration key not found");
    copyOut("Error", out);
    return FG_KEY_NOT_FOUND;
}

int Fg_ConfigFileParser::parseKeyFromLine(const char* pattern, char* out) {
    if (out == nullptr) return FG_KEY_NOT_FOUND;
    if (pattern != nullptr) {
        file_->rewind();
        TextFile::Line line;
        while (file_->readLine(line)) {
            // The first line that contains the pattern and has text before its first "='" wins,
            // and its value is the text after that "='".
            if (std::strstr(line, pattern) == nullptr || tevo::token(line, "='", 0).empty()) continue;
            copyOut(tevo::token(line, "='", 1), out);
            return 0;
        }
    }
    return notFound(out);
}

int Fg_ConfigFileParser::parseKey(const char* section, const char* key, char* out) {
    if (out == nullptr) return FG_KEY_NOT_FOUND;
    if (section != nullptr && key != nullptr) {
        file_->rewind();
        TextFile::Line line;
        bool inSection = false;
        while (!inSection && file_->readLine(line)) inSection = std::strstr(line, section) != nullptr;
        // The search runs on to the end of the file, past later section lines.
        const std::size_t keyLength = std::strlen(key);
        // Lines before the first line containing the section text are never searched, and a key
        // matches only at the start of a line with '=' right after it.
        while (inSection && file_->readLine(line)) {
            // A matching prefix means the line holds at least keyLength
            // characters, so the character after it is inside the buffer.
            if (std::strncmp(line, key, keyLength) != 0 || line[keyLength] != '=') continue;
            // For "Gain=12;" with key "Gain", the value is "12", the text that ends at the next
            // '=', ';' or quote.
            std::string_view value = tevo::token(line + keyLength, "=;'", 0);
            // A value that begins with a line-end character counts as empty, not as that
            // character.
            if (!value.empty() && (value.front() == '\n' || value.front() == '\r')) value = {};
            copyOut(value, out);
            return 0;
        }
    }
    return notFound(out);
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool onlySpaceFrom(const char* p) {
    while (isSpace(*p)) ++p;
    return *p == '\0';
}

// A whole decimal int, white space around it allowed: "12abc", an empty
// value or one beyond the int range is no number (not 12, 0 or a clamp).
bool readInt(const char* text, int* out) {
    const char* p = text;
    while (isSpace(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        // The bound INT32_MAX+1 lets "-2147483648" through, and it stops longer digit runs at
        // once, before int64_t could overflow.
        if (magnitude > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // "+2147483648" gets past the loop but fails here, and so does trailing text such as "12abc".
    if (value > INT32_MAX || !onlySpaceFrom(p)) return false;
    *out = static_cast<int>(value);
    return true;
}

// A whole number as strtod reads it in the C locale.
bool readDouble(const char* text, double* out) {
    const char* end = text;
    const double value = tevo::parseDouble(text, &end);
    if (end == text || !onlySpaceFrom(end)) return false;
    *out = value;
    return true;
}

template <class T>
int parseNumber(Fg_ConfigFileParser& parser, const char* section, const char* key, T* out,
                bool (*convert)(const char*, T*)) {
    char value[Fg_ConfigFileParser::kValueCapacity];
    // A missing key, or a stored value that contains "Error", returns -1; a found value that does
    // not convert returns FG_VALUE_OUT_OF_RANGE and leaves *out unchanged.
    if (out == nullptr || parser.parseKey(section, key, value) != 0 || std::strstr(value, "Error") != nullptr)
        return -1;
    return convert(value, out) ? 0 : FG_VALUE_OUT_OF_RANGE;
}

}  // namespace

int Fg_ConfigFileParser::parseIntKey(const char* section, const char* key, int* out) {
    return parseNumber(*this, section, key, out, &readInt);
}

int Fg_ConfigFileParser::parseDoubleKey(const char* section, const char* key, double* out) {
    return parseNumber(*this, section, key, out, &readDouble);
}

// The header section is searched for by the exact text writeConfigFileHeader writes, newline
// included.
int Fg_ConfigFileParser::parseIntKeyFromHeader(const char* key, int* out) {
    return parseIntKey("[Kamerasektion]\n", key, out);
}

int Fg_ConfigFileParser::parseIntKeySection(int port, const char* key, int* out) {
    return key != nullptr ? parseIntKey(getPortString(port).c_str(), key, out) : -1;
}

int Fg_ConfigFileParser::parseKeySection(int port, const char* key, char* out) {
    return key != nullptr ? parseKey(getPortString(port).c_str(), key, out) : -1;
}

int Fg_ConfigFileParser::parseDoubleKeySection(int port, const char* key, double* out) {
    return key != nullptr ? parseDoubleKey(getPortString(port).c_str(), key, out) : -1;
}

// Unlike parseIntKey, this converts through tevo::parseInt without checking the whole text; a null
// text or out leaves *out untouched.
void Fg_ConfigFileParser::getIntValue(const char* text, int* out) {
    if (text != nullptr && out != nullptr) *out = tevo::parseInt(text);
}

void Fg_ConfigFileParser::getDoubleValue(const char* text, double* out) {
    if (text != nullptr && out != nullptr) *out = tevo::parseDouble(text);
}
