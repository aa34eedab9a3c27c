/*
 * Tests the parser that writes lookup tables of int32 entries to text files and reads them back
 * into LookupTable_s records. Saves are compared byte for byte with golden files. Reads check how
 * id, nrOfElements, format, number and the values array are filled; Table releases that array with
 * std::free. A failed read must release and null the caller's array. Damaged counts are refused,
 * and tables longer than the caller's capacity are cut to it. A failed save answers -1 and leaves
 * any earlier file as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "temp_dir.h"
#include "tevo/lut_file_parser.h"

namespace {

using tevo_test::TempDir;

// The trailing slash lets golden file names be appended directly.
const std::string kGolden = std::string(TEVO_TEST_DATA_DIR) + "/lut/";

// A table that owns its entries the way the parser hands them out.
struct Table {
    // Value-initialised, so values starts null and any field not set stays 0.
    LookupTable_s lut{};
    // Sets only id and the capacity in nrOfElements. values stays null, to be filled by a read.
    explicit Table(uint32_t capacity, int32_t id = 0) {
        lut.id = id;
        lut.nrOfElements = capacity;
    }
    Table(int32_t id, const std::vector<int32_t>& entries) : Table(static_cast<uint32_t>(entries.size()), id) {
        // Allocated with malloc so it matches the destructor's free, and so a read may release it
        // itself.
        lut.values = static_cast<int32_t*>(std::malloc(entries.size() * sizeof(int32_t)));
        for (std::size_t i = 0; i < entries.size(); ++i) lut.values[i] = entries[i];
    }
    ~Table() { std::free(lut.values); }
    std::vector<int32_t> entries() const {
        // A null array gives an empty vector, so entries() stays usable after a failed read
        // whatever nrOfElements holds.
        return lut.values ? std::vector<int32_t>(lut.values, lut.values + lut.nrOfElements) : std::vector<int32_t>();
    }
};

// Reading back takes id and count from the file and resets format and number to 0, although the
// caller set 5 and 9.
TEST(LutFileParser, WorkedExampleWritesGoldenFileAndReadsBack) {
    TempDir dir;
    const std::string path = dir.file("gray.lut");
    Table gray(3, {0, 100, 200});
    {
        Fg_LutFileParser parser;
        ASSERT_EQ(parser.saveLutToFile(path.c_str(), &gray.lut), 0);
    }
    EXPECT_EQ(TempDir::read(path), TempDir::read(kGolden + "gray_worked_example.lut"));

    Table read(16384, 7);
    read.lut.format = 5;
    read.lut.number = 9;
    Fg_LutFileParser parser;
    ASSERT_EQ(parser.getLutFromFile((kGolden + "gray_worked_example.lut").c_str(), &read.lut, "[gray]"), 0);
    EXPECT_EQ(read.lut.id, 3);
    EXPECT_EQ(read.lut.nrOfElements, 3u);
    EXPECT_EQ(read.lut.format, 0);
    EXPECT_EQ(read.lut.number, 0);
    EXPECT_EQ(read.entries(), (std::vector<int32_t>{0, 100, 200}));
}

TEST(LutFileParser, ThreeTablesLayout) {
    TempDir dir;
    const std::string path = dir.file("rgb.lut");
    Table red(0, {10, 11}), green(1, {20, 21}), blue(2, {30, 31});
    Fg_LutFileParser parser;
    // Red, green and blue go into one file in that order; the golden file fixes the layout.
    ASSERT_EQ(parser.saveLutToFile(path.c_str(), &red.lut, &green.lut, &blue.lut), 0);
    EXPECT_EQ(TempDir::read(path), TempDir::read(kGolden + "three_tables.lut"));
}

TEST(LutFileParser, ThreeTablesOf4096EntriesRoundTrip) {
    std::vector<int32_t> colours[3];
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 4096; ++i) colours[t].push_back((i * 7 + t * 1000) % 16384 - (i % 5 == 0 ? 20000 : 0));
    Table red(0, colours[0]), green(1, colours[1]), blue(2, colours[2]);
    red.lut.format = 2;
    // format and number are set on red only, yet the read gives them to all three tables.
    red.lut.number = 0x7f;
    TempDir dir;
    const std::string path = dir.file("rgb.lut");
    Fg_LutFileParser writer;
    ASSERT_EQ(writer.saveLutToFile(path.c_str(), &red.lut, &green.lut, &blue.lut), 0);

    Table r(4096, 0), g(4096, 1), b(4096, 2);
    Fg_LutFileParser reader;
    ASSERT_EQ(reader.getLutFromFile(path.c_str(), &r.lut, &g.lut, &b.lut), 0);
    EXPECT_EQ(r.entries(), colours[0]);
    EXPECT_EQ(g.entries(), colours[1]);
    EXPECT_EQ(b.entries(), colours[2]);
    // The keys are taken from the first table of the file for all three.
    for (const Table* t : {&r, &g, &b}) {
        EXPECT_EQ(t->lut.id, 0);
        EXPECT_EQ(t->lut.format, 2);
        EXPECT_EQ(t->lut.number, 0x7f);
    }
}

struct CountCase {
    const char* count;
    uint32_t capacity;
};

// Each damaged count gives -1 before anything is allocated. The caller's array is released and
// nulled, while nrOfElements and id keep the caller's values. 16777217 is refused even with
// capacity 16777216, so the limit applies to the announced count, not the capacity.
TEST(LutFileParser, DamagedCountsAreRefusedWithoutAllocating) {
    const CountCase cases[] = {
        {"-1", 4096},
        {"-2147483648", 4096},
        {"16777217", 16777216},  // one above the largest count a file may announce
        {"99999999999999", 4096},
        {"4294967295", 4096},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path =
            dir.write("count.lut", std::string("[gray]\nid=3;\nnrOfElements=") + c.count + ";\n0,5;\n");
        Table table(c.capacity, 8);
        table.lut.values = static_cast<int32_t*>(std::malloc(16));  // released by the read
        Fg_LutFileParser parser;
        EXPECT_EQ(parser.getLutFromFile(path.c_str(), &table.lut, "[gray]"), -1) << c.count;
        EXPECT_EQ(table.lut.values, nullptr) << c.count;
        EXPECT_EQ(table.lut.nrOfElements, c.capacity) << c.count;
        EXPECT_EQ(table.lut.id, 8) << c.count;
    }
}

// A table longer than the caller holds gives its first entries; only those
// are allocated and read.
TEST(LutFileParser, LongerTablesAreReadAsTheirFirstEntries) {
    struct Case {
        const char* count;
        uint32_t capacity;
        std::vector<int32_t> entries;
    };
    // The count 16777216 with capacity 2 yields just 2 entries. Capacity 0 yields an empty table.
    // A count of 2 with capacity 4096 sets nrOfElements to the file's 2.
    const Case cases[] = {
        {"3", 2, {5, -6}},
        {"16777216", 2, {5, -6}},
        {"3", 0, {}},
        {"2", 4096, {5, -6}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path =
            dir.write("long.lut", std::string("[gray]\nid=3;\nnrOfElements=") + c.count + ";\n0,5;\n1,-6;\n2,7;\n");
        Table table(c.capacity);
        Fg_LutFileParser parser;
        ASSERT_EQ(parser.getLutFromFile(path.c_str(), &table.lut, "[gray]"), 0) << c.count;
        EXPECT_EQ(table.lut.nrOfElements, c.entries.size()) << c.count;
        EXPECT_EQ(table.entries(), c.entries) << c.count;
        EXPECT_EQ(table.lut.id, 3);
    }
}

// A missing file still releases and nulls the caller's array before -1 is returned. A null path or
// null table also gives -1.
TEST(LutFileParser, MissingFileReleasesEntriesAndFails) {
    TempDir dir;
    const std::string missing = dir.file("missing.lut");
    Table gray(3, {1, 2, 3});
    Fg_LutFileParser parser;
    EXPECT_FALSE(Fg_LutFileParser::checkFileExist(missing.c_str()));
    EXPECT_EQ(parser.getLutFromFile(missing.c_str(), &gray.lut, "[gray]"), -1);
    EXPECT_EQ(gray.lut.values, nullptr);
    EXPECT_EQ(parser.getLutFromFile(nullptr, &gray.lut, "[gray]"), -1);
    EXPECT_EQ(parser.getLutFromFile(missing.c_str(), nullptr, "[gray]"), -1);
}

// A negative count in red fails the whole read, and all three arrays are released, including
// green's and blue's.
TEST(LutFileParser, FailedThreeTableReadHandsBackNoEntries) {
    TempDir dir;
    const std::string path = dir.write("rgb.lut", "[red]\nnrOfElements=-5;\n[green]\nnrOfElements=2;\n0,1;\n1,2;\n");
    Table r(0, {10, 11}), g(1, {20, 21}), b(2, {30, 31});
    Fg_LutFileParser reader;
    EXPECT_EQ(reader.getLutFromFile(path.c_str(), &r.lut, &g.lut, &b.lut), -1);
    EXPECT_EQ(r.lut.values, nullptr);
    EXPECT_EQ(g.lut.values, nullptr);
    EXPECT_EQ(b.lut.values, nullptr);
}

// A null table, a table claiming 4 entries with a null array, and a null middle table among three
// are all refused. checkFileExist then confirms that none of them created the file. A path under a
// missing folder also fails.
TEST(LutFileParser, SavingNeedsTablesAndAWritablePath) {
    TempDir dir;
    const std::string path = dir.file("none.lut");
    Table gray(3, {1, 2, 3});
    Table hollow(4);  // entries claimed but none given
    Fg_LutFileParser parser;
    EXPECT_EQ(parser.saveLutToFile(path.c_str(), nullptr), -1);
    EXPECT_EQ(parser.saveLutToFile(path.c_str(), &hollow.lut), -1);
    EXPECT_EQ(parser.saveLutToFile(path.c_str(), &gray.lut, nullptr, &gray.lut), -1);
    EXPECT_FALSE(Fg_LutFileParser::checkFileExist(path.c_str()));
    EXPECT_EQ(parser.saveLutToFile(dir.file("no/such/dir.lut").c_str(), &gray.lut), -1);
}

// A save that cannot be completed answers -1 and leaves the previous file.
TEST(LutFileParser, FailedSaveKeepsThePreviousFile) {
    const std::string previous = "# Lut data file v1.1\nthe table saved before\n";
    Table gray(3, std::vector<int32_t>(64, 4095));
    TempDir dir;
    const std::string path = dir.write("gray.lut", previous);
    {
        tevo_test::FileSizeLimit limit(128);  // the table needs more
        ASSERT_TRUE(limit.active());
        Fg_LutFileParser parser;
        EXPECT_EQ(parser.saveLutToFile(path.c_str(), &gray.lut), -1);
        EXPECT_EQ(parser.saveLutToFile(path.c_str(), &gray.lut, &gray.lut, &gray.lut), -1);
    }
    EXPECT_EQ(TempDir::read(path), previous);
    // Only gray.lut remains, so no partial or temporary file is left behind.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"gray.lut"}) << "nothing is left beside it";

    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string full = dir.file("full.lut");
    // Every write to /dev/full fails for lack of space, so the error shows up while writing rather
    // than on open.
    std::filesystem::create_symlink("/dev/full", full);
    Fg_LutFileParser parser;
    EXPECT_EQ(parser.saveLutToFile(full.c_str(), &gray.lut), -1);
}

struct ReadCase {
    const char* name;
    std::string file;
    uint32_t capacity;
    std::vector<int32_t> entries;
};

// Takes the array's full length minus its terminator, so embedded NUL bytes are kept. Building the
// string from the pointer alone would stop at the first NUL.
template <std::size_t N>
std::string bytes(const char (&raw)[N]) {
    return std::string(raw, N - 1);
}

// Every file reads with 0 into capacity 16. The binary cases show that a NUL byte ends a line's
// text: "1\0,4" loses its value and stays 0, and "nrOfElements\0=9" is no count.
TEST(LutFileParser, LenientReadsOfUnusualFiles) {
    const ReadCase cases[] = {
        {"no header line", "[red]\nid=3;\nnrOfElements=2;\n0,4;\n1,5;\n", 16, {4, 5}},
        {"no count", "[red]\nid=3;\n0,4;\n1,5;\n", 16, {}},
        {"short red table continues in green",
         "[red]\nnrOfElements=3;\n0,1;\n[green]\nnrOfElements=3;\n0,7;\n1,8;\n2,9;\n", 16, {1, 8, 9}},
        {"entries found nowhere stay 0", "[red]\nnrOfElements=3;\n0,1;\n1,2;\n", 16, {1, 2, 0}},
        {"out of order entry 11 taken for 1", "[red]\nnrOfElements=2;\n0,1;\n11,5;\n1,6;\n", 16, {1, 5}},
        {"empty values", "[red]\nnrOfElements=2;\n0,\n1,;\n", 16, {0, 0}},
        {"truncated", "[red]\nnrOfElements=3;\n0,1;\n1,2", 16, {1, 2, 0}},
        {"no section", "nrOfElements=2;\n0,4;\n1,5;\n", 16, {0, 0}},
        {"garbage", bytes("\x00\xff\x80nrOfElements\x00=9;\n[red]\x01\n0,3\x00,9;\n"), 16, {}},
        {"NUL after count", bytes("[red]\nnrOfElements=2;\x00junk\n0,3;\x00\n1\x00,4;\n"), 16, {3, 0}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.write("read.lut", c.file);
        Table table(c.capacity);
        Fg_LutFileParser parser;
        EXPECT_EQ(parser.getLutFromFile(path.c_str(), &table.lut, "[red]"), 0) << c.name;
        EXPECT_EQ(table.lut.nrOfElements, c.entries.size()) << c.name;
        EXPECT_EQ(table.entries(), c.entries) << c.name;
    }
}

// Six hundred nines overflow every integer type. The entry value clamps to INT32_MAX instead of
// wrapping or failing.
TEST(LutFileParser, OverlongLineIsHarmless) {
    const std::string padding(600, '9');
    TempDir dir;
    const std::string path =
        dir.write("long.lut", "[gray]\nnrOfElements=" + padding + ";\n0," + padding + ";\n");
    Table table(4096);
    Fg_LutFileParser parser;
    // The count saturates and is refused.
    EXPECT_EQ(parser.getLutFromFile(path.c_str(), &table.lut, "[gray]"), -1);
    const std::string fits = dir.write("fits.lut", "[gray]\nnrOfElements=1;\n0," + padding + ";\n");
    // The same parser object is reused after the refused read.
    ASSERT_EQ(parser.getLutFromFile(fits.c_str(), &table.lut, "[gray]"), 0);
    EXPECT_EQ(table.entries(), (std::vector<int32_t>{INT32_MAX}));
}

}  // namespace
