#ifndef TEVO_LUT_FILE_PARSER_H
#define TEVO_LUT_FILE_PARSER_H

#include <memory>

#include "tevo/host_types.h"

namespace tevo {
class TextFile;
}

// Writes and reads LUT files: one "[gray]" table or the three tables
// "[red]", "[green]", "[blue]", each as four key lines and one
// "index,value;" line per entry.
//
// Reading: the table's nrOfElements on entry is the number of entries the
// caller can hold. A file that announces more entries is read as its first
// that many; a count that is negative or above kMaxFileEntries is refused
// with -1 and nothing is allocated. Otherwise the table receives the
// file's fields, the count it was read with, and a new array of entries
// allocated with malloc, which the caller releases with free. Entries the
// table already holds on entry are released with free first, so `values`
// must be null or come from malloc. Whenever a read answers -1, the tables
// it was given hold no entries.
class Fg_LutFileParser {
public:
    // The largest count a file may announce: far above any table a board
    // holds (16-bit inputs give 65536 entries), so only a damaged file
    // reaches it.
    static constexpr uint32_t kMaxFileEntries = 1u << 24;

    Fg_LutFileParser();
    ~Fg_LutFileParser();
    Fg_LutFileParser(const Fg_LutFileParser&) = delete;
    Fg_LutFileParser& operator=(const Fg_LutFileParser&) = delete;

    // 0, or -1 when a table is missing or the file cannot be created or
    // fully written. An existing file is replaced only by a complete one:
    // a failed save leaves it as it was.
    int saveLutToFile(const char* path, const LookupTable_s* table);
    int saveLutToFile(const char* path, const LookupTable_s* red, const LookupTable_s* green,
                      const LookupTable_s* blue);

    // 0, or -1 when the file cannot be opened or announces an absurd count.
    int getLutFromFile(const char* path, LookupTable_s* table, const char* section);
    int getLutFromFile(const char* path, LookupTable_s* red, LookupTable_s* green, LookupTable_s* blue);

    static bool checkFileExist(const char* path);
    static bool checkFileType(const char* path);  // every name is a LUT file name

private:
    bool setSaveFile(const char* path);
    bool setOpenFile(const char* path, bool readOnly);
    void writeLutFileHeader(const char* text);
    void writeLutFileValue(const char* name, const char* value, const char* separator);
    void writeIntKey(const char* name, int value, const char* separator);
    void writeIntInt(int index, int value, const char* separator);
    void writeTable(const LookupTable_s& table);
    void parseIntKey(const char* name, int* out, const char* delimiters);
    void parseIntInt(int32_t* values, uint32_t count, const char* separator, const char* section);
    static void getIntValue(const char* text, int* out);

    std::unique_ptr<tevo::TextFile> file_;
};

#endif
