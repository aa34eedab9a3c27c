/*
 * Tests Fg_ConfigFileParser both as a writer and as a reader. A writer gets a path through
 * setSaveFile, appends key lines, and replaces the target when commitSaveFile runs or the parser
 * is destroyed; a refused path makes later writes do nothing. A reader is built on a path and
 * looks keys up by port section, by header, or by the first line holding a pattern. Its number
 * reads refuse anything that is not one whole number. The tests check a golden file written under
 * two locales, lookup and number rules, damaged files, path checks, and saves through links. Every
 * file lives in a TempDir, and the kKeyRules text is shared by two tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tevo/config_file_parser.h"
#include "tevo/fg_error.h"
#include "tevo/number_format.h"
#include "temp_dir.h"

namespace {

using tevo_test::TempDir;

// The golden file the worked example must match byte for byte.
const std::string kWorkedExample = std::string(TEVO_TEST_DATA_DIR) + "/config/worked_example.mcf";

// What the base object and the applet write for the four-camera Bayer
// applet, as far as process 0's timeout, debug file and frame rate.
void writeWorkedExample(Fg_ConfigFileParser& parser) {
    // Each call appends one line, so the call order fixes the file text: header, header keys, the
    // port section, then its keys.
    parser.writeConfigFileHeader();
    parser.writeConfigFile("Hersteller", "Ostrel Works GmbH");
    parser.writeConfigFile("Typ", "TetraFrameMosaic");
    parser.writeConfigFile("Version", "2.6");
    parser.writeConfigFileIntKey("LoadAppletId", 0);
    parser.writeConfigFileIntKey("AktivePort", 0);
    parser.writeConfigFileByPort(0);
    parser.writeConfigFileIntKey("FG_TIMEOUT", 100000);
    // An empty text is saved as well; the read-back later shows it comes back empty.
    parser.writeConfigFile("FG_DEBUGFILE", "");
    parser.writeConfigFileDoubleKey("FG_TRIGGER_FRAMESPERSECOND", 1.0 / 3.0);
}

void expectWorkedExampleReads(Fg_ConfigFileParser& parser) {
    // The buffer size the parser's text reads expect.
    char text[Fg_ConfigFileParser::kValueCapacity];
    ASSERT_EQ(parser.parseKeyFromLine("Hersteller", text), 0);
    EXPECT_STREQ(text, "Ostrel Works GmbH");
    ASSERT_EQ(parser.parseKeyFromLine("Typ", text), 0);
    EXPECT_STREQ(text, "TetraFrameMosaic");
    int port = -1;
    EXPECT_EQ(parser.parseIntKeyFromHeader("AktivePort", &port), 0);
    EXPECT_EQ(port, 0);

    int timeout = 0;
    EXPECT_EQ(parser.parseIntKeySection(0, "FG_TIMEOUT", &timeout), 0);
    EXPECT_EQ(timeout, 100000);
    // "stale" proves that reading the empty value really overwrites the buffer.
    std::strcpy(text, "stale");
    EXPECT_EQ(parser.parseKeySection(0, "FG_DEBUGFILE", text), 0);
    EXPECT_STREQ(text, "");
    double rate = 0;
    // The value comes from the port 0 section opened by writeConfigFileByPort(0).
    EXPECT_EQ(parser.parseDoubleKeySection(0, "FG_TRIGGER_FRAMESPERSECOND", &rate), 0);
    // The saved third comes back exactly.
    EXPECT_EQ(rate, 1.0 / 3.0);
}

TEST(ConfigFileParser, WorkedExampleWritesGoldenFileAndReadsBack) {
    TempDir dir;
    const std::string path = dir.file("worked.mcf");
    {
        // Writers in these tests get no read path. setSaveFile must succeed before the writes
        // count.
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(path.c_str()));
        writeWorkedExample(parser);
        ASSERT_TRUE(parser.commitSaveFile());
    }
    EXPECT_EQ(TempDir::read(path), TempDir::read(kWorkedExample));
    // The file is read only after the writer's scope has closed it.
    Fg_ConfigFileParser reader(nullptr, path.c_str(), true);
    expectWorkedExampleReads(reader);
}

// Switches the process to a comma-decimal locale for one scope.
class CommaDecimalLocale {
public:
    // saved_ copies the current locale name before the switch, since setlocale may overwrite the
    // string it returns.
    CommaDecimalLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Restores the locale even when the test skips or fails.
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_;
};

TEST(ConfigFileParser, CommaDecimalLocaleWritesAndReadsTheSameFile) {
    CommaDecimalLocale locale;
    if (!locale.active()) GTEST_SKIP() << "de_DE.UTF-8 not installed";
    // Confirms the switch took effect, so the test really runs under a comma decimal.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    TempDir dir;
    const std::string path = dir.file("locale.mcf");
    {
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(path.c_str()));
        writeWorkedExample(parser);
        // No commitSaveFile here; the file is complete once the parser leaves scope.
        parser.writeConfigFileDoubleKey("FG_HALF", 0.5);
    }
    const std::string text = TempDir::read(path);
    Fg_ConfigFileParser reader(nullptr, path.c_str(), true);
    double half = 0;
    EXPECT_EQ(reader.parseDoubleKeySection(0, "FG_HALF", &half), 0);
    EXPECT_EQ(half, 0.5);
    // The golden text plus one line proves the locale changed neither the integers nor the decimal
    // point.
    EXPECT_EQ(text, TempDir::read(kWorkedExample) + "FG_HALF=0.5;\n");
    // A second reader shows the same file also gives the worked example's values.
    Fg_ConfigFileParser again(nullptr, path.c_str(), true);
    expectWorkedExampleReads(again);
}

TEST(ConfigFileParser, WritesEveryKeyLineForm) {
    TempDir dir;
    const std::string path = dir.file("forms.mcf");
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(path.c_str()));
    // writeConfigFile puts quotes around the text; writeConfigFileValue writes it bare.
    parser.writeConfigFile("S", "a b");
    parser.writeConfigFileValue("R", "x,y");
    parser.writeConfigFileIntKey("I", INT_MIN);
    parser.writeConfigFileInt64Key("L", -9000000000LL);
    // Doubles are written in short exponent form when needed: 1e-05 and 1.5e+12.
    parser.writeConfigFileDoubleKey("D", 1e-05);
    parser.writeConfigFileDoubleKey("E", 1.5e12);
    // A port section is written as an empty line, then its header; port 3 gives "[Port D]".
    parser.writeConfigFileByPort(3);
    ASSERT_TRUE(parser.commitSaveFile());
    EXPECT_EQ(TempDir::read(path),
              "S='a b';\nR=x,y;\nI=-2147483648;\nL=-9000000000;\nD=1e-05;\nE=1.5e+12;\n\n[Port D]\n");
}

TEST(ConfigFileParser, PortStringsNeverOverflow) {
    EXPECT_EQ(Fg_ConfigFileParser::getPortString(0), "[Port A]");
    EXPECT_EQ(Fg_ConfigFileParser::getPortString(3), "[Port D]");
    // Any port gives a string; under the sanitizers this also proves no overflow.
    EXPECT_EQ(Fg_ConfigFileParser::getPortString(INT_MAX).size(), 8u);
    EXPECT_EQ(Fg_ConfigFileParser::getPortString(INT_MIN).size(), 8u);
}

// Lines of one file that probe the key rules.
const char kKeyRules[] =
    "[Kamerasektion]\n"
    "\n"
    "AktivePort=0;\n"
    "[Port A]\n"
    "FG_WIDTH_MAX=2048;\n"
    " FG_SPACED=1;\n"
    "FG_GAP =5;\n"
    "FG_FORMAT=3;\n"
    "FG_FORMAT=4;\n"
    "FG_NAME='a;b';\n"
    "FG_EMPTY=;\n"
    "FG_QUOTED='';\n"
    "FG_RAW=abc\n"
    "FG_WORD=Error;\n"
    "[Port B]\n"
    "FG_WIDTH=1024;\n"
    "FG_ONLY_B=7;\n"
    "text before [Port C] and after\n"
    "FG_IN_C=-9;\n";

// One lookup: the port, the key, the expected result, and the text expected in the buffer.
struct KeyCase {
    int port;
    const char* key;
    int result;
    const char* value;
};

TEST(ConfigFileParser, KeyLookupRules) {
    // A key must start its line and be followed directly by '=', so " FG_SPACED" and "FG_GAP ="
    // are not found. The search starts at the port's section and never looks back to earlier ones.
    // A failed lookup writes "Error" into the buffer.
    const KeyCase cases[] = {
        {0, "FG_WIDTH_MAX", 0, "2048"},
        {0, "FG_WIDTH", 0, "1024"},   // not the longer name's line; found in a later section
        {0, "FG_SPACED", FG_KEY_NOT_FOUND, "Error"},
        {0, "FG_GAP", FG_KEY_NOT_FOUND, "Error"},
        {0, "FG_FORMAT", 0, "3"},     // first of two
        {0, "FG_NAME", 0, "a"},       // cut at the ";" inside the text
        {0, "FG_EMPTY", 0, ""},
        {0, "FG_QUOTED", 0, ""},
        {0, "FG_RAW", 0, "abc\n"},    // without ";" the line feed stays
        {1, "FG_ONLY_B", 0, "7"},
        {1, "FG_NAME", FG_KEY_NOT_FOUND, "Error"},  // only before the section
        {2, "FG_IN_C", 0, "-9"},      // section text inside a longer line
        {3, "FG_WIDTH", FG_KEY_NOT_FOUND, "Error"}, // no such section
    };
    TempDir dir;
    const std::string path = dir.write("keys.mcf", kKeyRules);
    Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
    for (const auto& c : cases) {
        // Starting with "stale" shows every case writes the buffer, failures included.
        char out[Fg_ConfigFileParser::kValueCapacity] = "stale";
        EXPECT_EQ(parser.parseKeySection(c.port, c.key, out), c.result) << c.key;
        EXPECT_STREQ(out, c.value) << c.key;
    }
}

TEST(ConfigFileParser, NumberReadsFailWithoutTouchingTheResult) {
    TempDir dir;
    const std::string path = dir.write("keys.mcf", kKeyRules);
    Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
    int value = 42;
    // A missing key gives -1. So does the stored text "Error", while "abc" in a later test gives
    // FG_VALUE_OUT_OF_RANGE.
    EXPECT_EQ(parser.parseIntKeySection(0, "FG_GAP", &value), -1);
    EXPECT_EQ(parser.parseIntKeySection(0, "FG_WORD", &value), -1);
    // A null key fails without touching the result.
    EXPECT_EQ(parser.parseIntKeySection(0, nullptr, &value), -1);
    EXPECT_EQ(value, 42);
    // The port C section is found inside a longer line, so its negative value is read.
    EXPECT_EQ(parser.parseIntKeySection(2, "FG_IN_C", &value), 0);
    EXPECT_EQ(value, -9);

    double number = 4.5;
    // Port 3 has no section.
    EXPECT_EQ(parser.parseDoubleKeySection(3, "FG_WIDTH", &number), -1);
    EXPECT_EQ(parser.parseDoubleKeySection(0, nullptr, &number), -1);
    EXPECT_EQ(number, 4.5);
    char text[Fg_ConfigFileParser::kValueCapacity];
    // A null key fails for text reads as well.
    EXPECT_EQ(parser.parseKeySection(0, nullptr, text), -1);
}

// A value that is not one whole number is refused like an out-of-range
// value and never read as 0, a prefix or a clamp; the key was found, so it
// is not "missing" either.
TEST(ConfigFileParser, NumberReadsRefuseWhatIsNotANumber) {
    // Each row gives the line and the expected int and double results. 42 and 4.5 mean the result
    // was left untouched.
    const struct {
        const char* value;
        int intResult;
        int intValue;
        int doubleResult;
        double doubleValue;
    } cases[] = {
        {"FG_X=1024;", 0, 1024, 0, 1024.0},
        {"FG_X= -7 ;", 0, -7, 0, -7.0},
        {"FG_X=+3\n", 0, 3, 0, 3.0},                          // no ";": the line feed stays in the value
        {"FG_X=-2147483648;", 0, INT_MIN, 0, -2147483648.0},
        {"FG_X=2.5;", FG_VALUE_OUT_OF_RANGE, 42, 0, 2.5},
        {"FG_X=1e3;", FG_VALUE_OUT_OF_RANGE, 42, 0, 1000.0},
        {"FG_X=;", FG_VALUE_OUT_OF_RANGE, 42, FG_VALUE_OUT_OF_RANGE, 4.5},
        {"FG_X='';", FG_VALUE_OUT_OF_RANGE, 42, FG_VALUE_OUT_OF_RANGE, 4.5},
        {"FG_X=abc;", FG_VALUE_OUT_OF_RANGE, 42, FG_VALUE_OUT_OF_RANGE, 4.5},
        {"FG_X=12abc;", FG_VALUE_OUT_OF_RANGE, 42, FG_VALUE_OUT_OF_RANGE, 4.5},
        {"FG_X=1 2;", FG_VALUE_OUT_OF_RANGE, 42, FG_VALUE_OUT_OF_RANGE, 4.5},
        {"FG_X=-;", FG_VALUE_OUT_OF_RANGE, 42, FG_VALUE_OUT_OF_RANGE, 4.5},
        {"FG_X=2147483648;", FG_VALUE_OUT_OF_RANGE, 42, 0, 2147483648.0},
        {"FG_X=99999999999999999999;", FG_VALUE_OUT_OF_RANGE, 42, 0, 1e20},
        {"FG_X=0x10;", FG_VALUE_OUT_OF_RANGE, 42, 0, 16.0},
    };
    TempDir dir;
    // Each case rewrites the same file with a port A section and one line.
    for (const auto& c : cases) {
        const std::string path = dir.write("number.mcf", std::string("[Port A]\n") + c.value + "\n");
        Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
        int value = 42;
        double number = 4.5;
        // Whitespace and a leading '+' are accepted. 2.5, 1e3, 2147483648 and 0x10 are refused as
        // ints but read as doubles, 0x10 giving 16.
        EXPECT_EQ(parser.parseIntKeySection(0, "FG_X", &value), c.intResult) << c.value;
        EXPECT_EQ(value, c.intValue) << c.value;
        EXPECT_EQ(parser.parseDoubleKeySection(0, "FG_X", &number), c.doubleResult) << c.value;
        EXPECT_EQ(number, c.doubleValue) << c.value;
    }
}

// One pattern search over a whole file, with the expected result and text.
struct LineCase {
    const char* file;
    const char* pattern;
    int result;
    const char* value;
};

TEST(ConfigFileParser, ValueFromFirstLineContainingPattern) {
    // A line only has to contain the pattern, so "MyTyp='a'" wins over the later "Typ='b'". Quotes
    // are removed when present, and a file ending at "Typ=" gives an empty value.
    const LineCase cases[] = {
        {"Typ='TetraFrameMosaic';\n", "Typ", 0, "TetraFrameMosaic"},
        // Without quotes the ";" and the line feed stay, so a type check fails.
        {"Typ=TetraFrameMosaic;\n", "Typ", 0, "TetraFrameMosaic;\n"},
        {"Typ=", "Typ", 0, ""},
        {"x\nMyTyp='a'\nTyp='b'\n", "Typ", 0, "a"},
        {"Hersteller='x';\n", "Typ", FG_KEY_NOT_FOUND, "Error"},
        {"", "Typ", FG_KEY_NOT_FOUND, "Error"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.write("line.mcf", c.file);
        Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
        // "stale" shows that a miss writes "Error".
        char out[Fg_ConfigFileParser::kValueCapacity] = "stale";
        EXPECT_EQ(parser.parseKeyFromLine(c.pattern, out), c.result) << c.file;
        EXPECT_STREQ(out, c.value) << c.file;
    }
}

// With CRLF endings the header int lookup fails with -1. The pattern search and the port section
// lookups still succeed, and a bare value keeps its "\r\n".
TEST(ConfigFileParser, CrLfHeaderLineDoesNotMatchButSectionsDo) {
    TempDir dir;
    const std::string path = dir.write(
        "crlf.mcf",
        "[Kamerasektion]\r\n\r\nTyp='TetraFrameMosaic';\r\nAktivePort=0;\r\n\r\n"
        "[Port A]\r\nFG_TIMEOUT=100000;\r\nFG_DEBUGFILE='';\r\nFG_RAW=abc\r\n");
    Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
    int port = -1;
    EXPECT_EQ(parser.parseIntKeyFromHeader("AktivePort", &port), -1);
    char text[Fg_ConfigFileParser::kValueCapacity];
    EXPECT_EQ(parser.parseKeyFromLine("Typ", text), 0);
    EXPECT_STREQ(text, "TetraFrameMosaic");
    int timeout = 0;
    EXPECT_EQ(parser.parseIntKeySection(0, "FG_TIMEOUT", &timeout), 0);
    EXPECT_EQ(timeout, 100000);
    EXPECT_EQ(parser.parseKeySection(0, "FG_DEBUGFILE", text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(parser.parseKeySection(0, "FG_RAW", text), 0);
    EXPECT_STREQ(text, "abc\r\n");
}

// A file name and whether a lowercase ".mcf" in it is accepted.
struct PathCase {
    const char* name;
    bool accepted;
};

TEST(ConfigFileParser, OnlyPathsContainingLowerCaseMcfAreConfigurationFiles) {
    // ".mcf" may occur anywhere in the name, as in "x.mcfdir". Uppercase forms, other extensions
    // and a bare "mcf" are refused.
    const PathCase cases[] = {
        {"a.mcf", true},
        {"a.mcf.bak", true},
        {"x.mcfdir", true},
        {"a.MCF", false},
        {"a.Mcf", false},
        {"a.txt", false},
        {"mcf", false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // dir.file only forms the path; for a refused name nothing creates the file.
        const std::string path = dir.file(c.name);
        EXPECT_EQ(Fg_ConfigFileParser::checkFileType(path.c_str()), c.accepted) << c.name;
        {
            // The writer is destroyed at the end of this scope, which completes an accepted file
            // before checkFileExist looks.
            Fg_ConfigFileParser writer(nullptr, nullptr, false);
            EXPECT_EQ(writer.setSaveFile(path.c_str()), c.accepted) << c.name;
            // A write after a refused setSaveFile is a no-op.
            writer.writeConfigFileIntKey("K", 1);
        }
        // A refused name creates no file.
        EXPECT_EQ(Fg_ConfigFileParser::checkFileExist(path.c_str()), c.accepted) << c.name;
    }
    // A null path is refused by both the check and the writer.
    EXPECT_FALSE(Fg_ConfigFileParser::checkFileType(nullptr));
    Fg_ConfigFileParser none(nullptr, nullptr, false);
    EXPECT_FALSE(none.setSaveFile(nullptr));
}

TEST(ConfigFileParser, ParserWithoutFileFindsNothing) {
    TempDir dir;
    const std::string plain = dir.write("plain.txt", "[Port A]\nFG_TIMEOUT=1;\n");
    const std::string missing = dir.file("missing.mcf");
    // A ".txt" path and a missing file both give a reader with no file. Text lookups answer
    // FG_KEY_NOT_FOUND and "Error", and int reads answer -1.
    for (const std::string& path : {plain, missing}) {
        Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
        char text[Fg_ConfigFileParser::kValueCapacity];
        EXPECT_EQ(parser.parseKeySection(0, "FG_TIMEOUT", text), FG_KEY_NOT_FOUND) << path;
        EXPECT_STREQ(text, "Error");
        EXPECT_EQ(parser.parseKeyFromLine("FG_TIMEOUT", text), FG_KEY_NOT_FOUND) << path;
        int value = 5;
        EXPECT_EQ(parser.parseIntKeySection(0, "FG_TIMEOUT", &value), -1) << path;
        // Writing without a file is harmless too.
        parser.writeConfigFileIntKey("FG_TIMEOUT", 2);
    }
    EXPECT_FALSE(Fg_ConfigFileParser::checkFileExist(missing.c_str()));
    // The plain file is unchanged, since the reader never wrote to it.
    EXPECT_EQ(TempDir::read(plain), "[Port A]\nFG_TIMEOUT=1;\n");
}

TEST(ConfigFileParser, SavingReplacesAnExistingFile) {
    TempDir dir;
    // The old file is longer than the new one, so leftover text would show an in-place overwrite.
    const std::string path = dir.write("old.mcf", "[Port A]\nFG_OLD=1;\nmuch more text than the new file\n");
    {
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(path.c_str()));
        parser.writeConfigFileByPort(0);
    }
    // Without commitSaveFile, the parser's destruction still replaces the file.
    EXPECT_EQ(TempDir::read(path), "\n[Port A]\n");
}

// A save through a link replaces the file the link names, not the link,
// and the new file keeps the old one's permissions.
TEST(ConfigFileParser, SavingThroughALinkReplacesTheFileItNames) {
    TempDir dir;
    const std::string real = dir.write("real.mcf", "old text\n");
    // Owner read and write plus group read; the saved file must keep exactly these.
    std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    const std::string link = dir.file("link.mcf");
    std::filesystem::create_symlink(real, link);
    {
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(link.c_str()));
        parser.writeConfigFileIntKey("FG_NEW", 1);
        // The target keeps its old text while the save is still open.
        EXPECT_EQ(TempDir::read(real), "old text\n") << "nothing is replaced before the save ends";
        EXPECT_TRUE(parser.commitSaveFile());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::read(real), "FG_NEW=1;\n");
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    // Only the link and its target remain, with no temporary file beside them.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.mcf", "real.mcf"}));
}

TEST(ConfigFileParser, OverlongLinesAreReadInPiecesAndCut) {
    const std::string longValue(400, 'x');
    TempDir dir;
    // The value is 400 characters, longer than one read.
    const std::string path = dir.write("long.mcf", "[Port A]\nFG_LONG='" + longValue + "';\nFG_NEXT=3;\n");
    Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
    char out[Fg_ConfigFileParser::kValueCapacity];
    // With the line cut at 255 characters, 255 - 9 = 246 'x' come back, without the closing quote.
    EXPECT_EQ(parser.parseKeySection(0, "FG_LONG", out), 0);
    // The first 255 characters of the line hold the key, "='" and the rest.
    EXPECT_EQ(std::string(out), std::string(255 - std::strlen("FG_LONG='"), 'x'));
    int next = 0;
    // The rest of the long line is not taken for a key, so the next line is still found.
    EXPECT_EQ(parser.parseIntKeySection(0, "FG_NEXT", &next), 0);
    EXPECT_EQ(next, 3);
}

// Builds a string of all N - 1 bytes of a literal, embedded NULs included; building it from a char
// pointer would stop at the first NUL.
template <std::size_t N>
std::string bytes(const char (&raw)[N]) {
    return std::string(raw, N - 1);
}

TEST(ConfigFileParser, DamagedFilesAnswerNotFoundOrWhatIsLeft) {
    const std::string binary = bytes("\x00\xff[Port A]\x00\nFG_A\x00=1;\nFG_B=2;\n\x80\x01=\x00'\n");
    const struct {
        std::string file;
        const char* key;
        int result;
        int value;
    } cases[] = {
        {"[Port A]\nFG_TIMEOUT=12", "FG_TIMEOUT", 0, 12},  // cut after the digits
        {"[Port A]\nFG_TIME", "FG_TIMEOUT", -1, 0},        // cut inside the key
        {"[Port A", "FG_TIMEOUT", -1, 0},                  // cut inside the section
        {binary, "FG_B", -1, 0},                           // a NUL hides the section line
        {bytes("[Port A]\nFG_A\x00=1;\nFG_B=2;\n"), "FG_A", -1, 0},  // a NUL hides "=1;"
        {bytes("[Port A]\nFG_A\x00=1;\nFG_B=2;\n"), "FG_B", 0, 2},
    };
    TempDir dir;
    // The same file name is rewritten for each case.
    for (const auto& c : cases) {
        const std::string path = dir.write("damaged.mcf", c.file);
        Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
        int value = 0;
        EXPECT_EQ(parser.parseIntKeySection(0, c.key, &value), c.result) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
}

TEST(ConfigFileParser, StorableValuesAreTextsALineCarriesUnchanged) {
    const std::string key = "FG_LUT_CUSTOM_FILE";
    // For this 18-character key, longest = 255 - 18 - 5 = 232.
    const std::size_t longest = 255 - key.size() - 5;  // KEY='text';\n within one read of 255 characters
    struct Case {
        std::string text;
        bool fits;
    };
    // Empty text, spaces, dots and a byte above 0x7F fit; 232 'x' fit and 233 do not. A quote,
    // ';', '=', tab, line feed or DEL cannot be stored.
    const Case cases[] = {
        {"", true},
        {"/data/lut files/gain 1.5.lut", true},
        {"caf\xE9.lut", true},
        {std::string(longest, 'x'), true},
        {std::string(longest + 1, 'x'), false},
        {"it's.lut", false},
        {"a;b.lut", false},
        {"a=b.lut", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"del\x7F", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Fg_ConfigFileParser::isStorableValue(key, c.text), c.fits) << c.text;
}

}  // namespace
