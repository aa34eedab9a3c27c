/*
 * Writes lookup tables to a sectioned text file and reads them back. Saving creates the file
 * through the shared TextFile, writes a version line and one section header per table, then
 * key=value lines for id, nrOfElements, format and number, then one "index,value;" line per entry,
 * and commits. Loading reopens the file read-only and takes each key from the first line that
 * contains its name. It allocates no more entries than the caller's table already claims and then
 * scans from the named section for the entry lines. The three-table forms run the one-table forms
 * once per colour and stop at the first failure.
 */
#include "tevo/lut_file_parser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "tevo/number_format.h"
#include "text_file.h"

using tevo::TextFile;

namespace {

// strtol on a token that is not NUL-terminated; tokens never exceed a line.
int intOf(std::string_view text) {
    char buffer[TextFile::kLineSize];
    // A view longer than the buffer is cut to kLineSize - 1 bytes so the terminator always fits;
    // an empty view gives an empty string, which strtol reads as 0.
    std::size_t length = std::min<std::size_t>(text.size(), sizeof buffer - 1);
    if (length > 0) std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return tevo::parseInt(buffer);
}

// nrOfElements is left as it is, because getLutFromFile reads it after this call as the number of
// entries the caller wants.
void releaseEntries(LookupTable_s* table) {
    if (table == nullptr) return;
    std::free(table->values);
    table->values = nullptr;
}

// A null values pointer passes only when the count is 0, so writeTable never reads entries that
// are not there.
bool writable(const LookupTable_s* table) {
    return table != nullptr && (table->values != nullptr || table->nrOfElements == 0);
}

}  // namespace

Fg_LutFileParser::Fg_LutFileParser() : file_(std::make_unique<TextFile>()) {}

Fg_LutFileParser::~Fg_LutFileParser() = default;

bool Fg_LutFileParser::checkFileExist(const char* path) { return TextFile::exists(path); }

// Any non-null path is accepted; neither its name nor its content is examined.
bool Fg_LutFileParser::checkFileType(const char* path) { return path != nullptr; }

bool Fg_LutFileParser::setSaveFile(const char* path) { return file_->create(path); }

// Any earlier file is closed first; readOnly picks mode "r", otherwise "r+" so the existing file
// can also be written.
bool Fg_LutFileParser::setOpenFile(const char* path, bool readOnly) {
    file_->close();
    return checkFileExist(path) && file_->open(path, readOnly ? "r" : "r+");
}

void Fg_LutFileParser::writeLutFileHeader(const char* text) { file_->write(text); }

// Each value line is name, separator, value, ";" and a newline; for example ("id", "5", "=")
// writes "id=5;".
void Fg_LutFileParser::writeLutFileValue(const char* name, const char* value, const char* separator) {
    std::string line = name;
    line += separator;
    line += value;
    line += ";\n";
    file_->write(line);
}

void Fg_LutFileParser::writeIntKey(const char* name, int value, const char* separator) {
    // Sixteen bytes hold any 32-bit int in decimal, with its sign and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    writeLutFileValue(name, text, separator);
}

void Fg_LutFileParser::writeIntInt(int index, int value, const char* separator) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", index);
    writeIntKey(name, value, separator);
}

void Fg_LutFileParser::writeTable(const LookupTable_s& table) {
    writeIntKey("id", table.id, "=");
    writeIntKey("nrOfElements", static_cast<int>(table.nrOfElements), "=");
    writeIntKey("format", table.format, "=");
    writeIntKey("number", table.number, "=");
    // Entry lines use "," as the separator, so entry 3 holding 200 becomes "3,200;", which
    // parseIntInt later finds by searching for "3,".
    for (uint32_t i = 0; i < table.nrOfElements; ++i) writeIntInt(static_cast<int>(i), table.values[i], ",");
}

// Returns 0 on success and -1 when the table cannot be written, the file cannot be created or the
// commit fails.
int Fg_LutFileParser::saveLutToFile(const char* path, const LookupTable_s* table) {
    if (!writable(table) || !setSaveFile(path)) return -1;
    writeLutFileHeader("# Lut data file v1.1\n");
    writeLutFileHeader("\n\n\n[gray]\n\n");
    writeTable(*table);
    return file_->commit() ? 0 : -1;
}

int Fg_LutFileParser::saveLutToFile(const char* path, const LookupTable_s* red, const LookupTable_s* green,
                                    const LookupTable_s* blue) {
    // All three tables are checked before setSaveFile runs, so a bad table stops the save before
    // any file is created.
    if (!writable(red) || !writable(green) || !writable(blue) || !setSaveFile(path)) return -1;
    writeLutFileHeader("# Lut data file v1.1\n");
    writeLutFileHeader("\n[red]\n\n");
    writeTable(*red);
    writeLutFileHeader("\n\n[green]\n\n");
    writeTable(*green);
    writeLutFileHeader("\n\n[blue]\n\n");
    writeTable(*blue);
    return file_->commit() ? 0 : -1;
}

void Fg_LutFileParser::getIntValue(const char* text, int* out) { *out = tevo::parseInt(text); }

void Fg_LutFileParser::parseIntKey(const char* name, int* out, const char* delimiters) {
    // The first line naming the key anywhere in the file wins, whatever
    // section it is in; a missing key reads as 0.
    *out = 0;
    // Rewinding makes each key search start at the top, whatever earlier calls have read.
    file_->rewind();
    TextFile::Line line;
    while (file_->readLine(line)) {
        if (std::strstr(line, name) == nullptr) continue;
        *out = intOf(tevo::token(line, delimiters, 1));
        return;
    }
}

// The section search and the entry scan share `line`, so the scan begins on the section line
// itself. Entries that are never found keep their previous contents.
void Fg_LutFileParser::parseIntInt(int32_t* values, uint32_t count, const char* separator, const char* section) {
    if (count == 0 || section == nullptr) return;
    file_->rewind();
    TextFile::Line line;
    bool found = false;
    while (!found && file_->readLine(line)) found = std::strstr(line, section) != nullptr;
    // With no such section, nothing is written into values; a buffer from getLutFromFile then
    // stays all zero from calloc.
    if (!found) return;
    // Entry i is taken from the next line that contains "i," anywhere,
    // starting with the section line itself and running on past later
    // sections.
    uint32_t i = 0;
    // With separator ",", entry 0 is searched for as "0,", then "1," and so on, strictly in order.
    std::string needle = std::to_string(i) + separator;
    do {
        if (std::strstr(line, needle.c_str()) == nullptr) continue;
        values[i] = intOf(tevo::token(line, separator, 1));
        // Stops once count entries are filled; if the file ends first, the later entries are left
        // untouched.
        if (++i == count) return;
        needle = std::to_string(i) + separator;
    } while (file_->readLine(line));
}

int Fg_LutFileParser::getLutFromFile(const char* path, LookupTable_s* table, const char* section) {
    if (table == nullptr) return -1;
    // Releasing first means every failure below leaves values null rather than the old entries.
    releaseEntries(table);
    if (!setOpenFile(path, true)) return -1;

    int id = 0;
    int count = 0;
    parseIntKey("id", &id, "='");
    parseIntKey("nrOfElements", &count, "='");
    // A damaged count is refused before anything is allocated; a longer
    // table than the caller holds gives its first entries.
    if (count < 0 || static_cast<uint32_t>(count) > kMaxFileEntries) return -1;
    // For example, a file count of 256 against a caller table of 64 keeps 64 entries, and a caller
    // count of 0 keeps none and leaves values null.
    const uint32_t kept = std::min(static_cast<uint32_t>(count), table->nrOfElements);
    int32_t* values = nullptr;
    if (kept > 0) {
        values = static_cast<int32_t*>(std::calloc(kept, sizeof(int32_t)));
        if (values == nullptr) return -1;
    }
    int format = 0;
    int number = 0;
    parseIntKey("format", &format, "='");
    parseIntKey("number", &number, "='");
    parseIntInt(values, kept, ",", section);

    // The table is written only after allocation has succeeded, so an early -1 leaves id, format,
    // number and the count as they were.
    table->values = values;
    table->id = id;
    table->nrOfElements = kept;
    table->format = format;
    table->number = static_cast<uint8_t>(number);
    return 0;
}

int Fg_LutFileParser::getLutFromFile(const char* path, LookupTable_s* red, LookupTable_s* green,
                                     LookupTable_s* blue) {
    // Tables are read in red, green, blue order, and each one reopens the file and rereads its
    // keys.
    LookupTable_s* const tables[] = {red, green, blue};
    const char* const sections[] = {"[red]", "[green]", "[blue]"};
    for (int t = 0; t < 3; ++t) {
        int result = getLutFromFile(path, tables[t], sections[t]);
        if (result == 0) continue;
        // A half-read set is useless to the caller; hand nothing back.
        for (LookupTable_s* table : tables) releaseEntries(table);
        return result;
    }
    return 0;
}
