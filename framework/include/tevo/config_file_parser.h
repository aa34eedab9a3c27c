#ifndef TEVO_CONFIG_FILE_PARSER_H
#define TEVO_CONFIG_FILE_PARSER_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tevo {
class TextFile;
}

// Optional diagnostic sink of the file parsers. It never opens a file and
// never writes: diagnostics are dropped unless a build replaces it.
class Fg_Log {
public:
    void open(const char* path) {}
    void trace(const char* text) {}
    void info(const char* text) {}
};

// Writes and reads configuration files: a header section "[Kamerasektion]"
// and one section "[Port A]", "[Port B]", ... per camera process, one key
// per line. Every read starts again at the top of the file; numbers are
// written and read in the C locale whatever the process locale is.
class Fg_ConfigFileParser {
public:
    // Whether a text can stand as a string value: the reader takes a value
    // up to the first quote, ';' or '=' and reads line by line.
    static bool isStorableText(std::string_view text) {
        for (unsigned char c : text)
            if (c < 0x20 || c == 0x7F || c == '\'' || c == '"' || c == ';' || c == '=') return false;
        return true;
    }

    // Size the string reads need at `out`: a value never exceeds one line.
    static constexpr int kValueCapacity = 256;

    // Whether the string line of `name` with `text` reads back as `text`:
    // a storable text on one line of at most kValueCapacity - 1 characters.
    static bool isStorableValue(std::string_view name, std::string_view text) {
        const std::size_t line = name.size() + text.size() + std::string_view("='';\n").size();
        return line < static_cast<std::size_t>(kValueCapacity) && isStorableText(text);
    }

    // Opens `path` for reading ("r", or "r+" when readOnly is false) only
    // when it names a configuration file that exists; otherwise the parser
    // holds no file and every read reports not found.
    Fg_ConfigFileParser(Fg_Log* log, const char* path, bool readOnly);
    ~Fg_ConfigFileParser();
    Fg_ConfigFileParser(const Fg_ConfigFileParser&) = delete;
    Fg_ConfigFileParser& operator=(const Fg_ConfigFileParser&) = delete;

    // Starts writing a configuration file; false for a path without ".mcf"
    // (nothing is created) or when it cannot be written. An existing file
    // is replaced only when the writing succeeds: see commitSaveFile.
    bool setSaveFile(const char* path);
    // Ends the writing started by setSaveFile: true when every line reached
    // the file, which then stands under its name. On false (a failed write
    // or flush, a full disk) the previous file, if any, is left as it was.
    // Destroying the parser without this call keeps the file when nothing
    // failed.
    bool commitSaveFile();
    // True when the path contains ".mcf" anywhere, in lower case.
    static bool checkFileType(const char* path);
    static bool checkFileExist(const char* path);

    void writeConfigFileHeader();
    void writeConfigFile(const char* name, const char* text);       // name='text';
    void writeConfigFileValue(const char* name, const char* text);  // name=text;
    void writeConfigFileIntKey(const char* name, int value);
    void writeConfigFileInt64Key(const char* name, int64_t value);
    // As few significant digits as read back exactly, twelve at least.
    void writeConfigFileDoubleKey(const char* name, double value);
    static std::string getPortString(int port);
    void writeConfigFileByPort(int port);

    // String reads fill `out` (at least kValueCapacity characters) and answer
    // 0, or -8000 with "Error" in `out`. Number reads answer 0, -1 when the
    // key is missing, or -6000 when its value is not one whole number of the
    // kind (garbage, nothing, an int out of range); `*out` is then unchanged.
    int parseKeyFromLine(const char* pattern, char* out);
    int parseKey(const char* section, const char* key, char* out);
    int parseIntKey(const char* section, const char* key, int* out);
    int parseDoubleKey(const char* section, const char* key, double* out);
    int parseIntKeyFromHeader(const char* key, int* out);
    int parseIntKeySection(int port, const char* key, int* out);
    int parseKeySection(int port, const char* key, char* out);
    int parseDoubleKeySection(int port, const char* key, double* out);

    // strtol / strtod in the C locale; a null text leaves `*out` unchanged.
    static void getIntValue(const char* text, int* out);
    static void getDoubleValue(const char* text, double* out);

private:
    void writeLine(const char* name, const char* separator, const char* text, const char* end);
    int notFound(char* out);

    Fg_Log* log_;
    std::unique_ptr<tevo::TextFile> file_;
};

#endif
