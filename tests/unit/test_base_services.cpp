// The base applet object's own services: XML description frame,
// configuration frame, field-cache copies and default event operations.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "minimal_applet.h"
#include "temp_dir.h"
#include "tevo/config_file_parser.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/parameter_info.h"
#include "torvel_sim.h"

namespace {

using testing_support::MinimalApplet;

// The minimal applet with hooks for these tests: a way to describe port 0, and a save that can be
// made to throw.
class TestApplet : public MinimalApplet {
public:
    using MinimalApplet::MinimalApplet;
    // Gives port 0 records. Without this call port 0 would have none, like port 1 in the
    // error-order test.
    void describePort0() { describe(0); }
    // The base save runs first and the throw comes after it, so the failure lands while the file
    // is being written.
    void saveConfig(Fg_ConfigFileParser& parser) override {
        MinimalApplet::saveConfig(parser);
        if (raiseInSave) throw std::bad_alloc();
    }
    // Reads the value MinimalApplet stores as loadedFirst. After loading a saved file it equals
    // FG_TIMEOUT.
    int& loadedTimeout = loadedFirst;
    bool raiseInSave = false;
};

// ---- XML description ----

TEST(BaseXml, SizeQueryThenExactBufferThenOneByteLess) {
    TestApplet applet;
    applet.describePort0();
    unsigned int size = 0;
    // A null buffer asks only for the size.
    ASSERT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size), 0);
    ASSERT_GT(size, 1u);
    // Eight spare 'x' bytes show whether anything is written past the size given.
    std::vector<char> buffer(size + 8, 'x');

    unsigned int exact = size;
    ASSERT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, buffer.data(), &exact), 0);
    EXPECT_EQ(exact, size);
    // The size counts the terminating NUL, so the text has size - 1 characters.
    EXPECT_EQ(std::strlen(buffer.data()), size - 1);
    EXPECT_EQ(buffer[size], 'x') << "nothing written past the given size";

    unsigned int tooSmall = size - 1;
    // Refilled with 'y' so the failing call can be seen to write nothing.
    std::fill(buffer.begin(), buffer.end(), 'y');
    EXPECT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, buffer.data(), &tooSmall), -500);
    EXPECT_EQ(tooSmall, size - 1) << "the size is left unchanged";
    EXPECT_EQ(buffer[0], 'y');
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), -500);
}

TEST(BaseXml, LargerBufferIsFilledWithNulsAfterTheText) {
    TestApplet applet;
    applet.describePort0();
    unsigned int size = 0;
    ASSERT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size), 0);
    std::vector<char> buffer(size + 16, 'x');
    // Sixteen bytes more than needed. On success the size is cut back to the true size.
    unsigned int given = size + 16;
    ASSERT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, buffer.data(), &given), 0);
    EXPECT_EQ(given, size);
    // From the text's terminator through the last byte given, every byte must be NUL.
    for (unsigned int i = size - 1; i < size + 16; ++i) EXPECT_EQ(buffer[i], '\0') << i;
}

TEST(BaseXml, ErrorsAndTheirOrder) {
    TestApplet applet;
    applet.describePort0();
    char buffer[16];
    // Order matters: a zero size with a buffer gives -500 before the port is looked at, while a
    // size query on a port without records gives -2075. Each failure also sets the last error.
    struct Case {
        int port;
        char* buffer;
        unsigned int size;
        int expected;
    } cases[] = {
        {1, buffer, 0, -500},    // size 0 is refused before the missing records
        {1, nullptr, 0, -2075},  // port without records
        {2, nullptr, 0, -2075},  // port out of range
        {-1, nullptr, 0, -2075},
        {0, buffer, 0, -500},
    };
    for (const auto& c : cases) {
        unsigned int size = c.size;
        EXPECT_EQ(applet.Fg_getParameterInfoXML(nullptr, c.port, c.buffer, &size), c.expected) << "port " << c.port;
        EXPECT_EQ(applet.Fg_getLastErrorNumber(), c.expected);
    }
    // A null size pointer gives its own code even for a described port.
    EXPECT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, buffer, nullptr), -2070) << "a null size pointer";
}

TEST(BaseXml, DocumentNamesTheApplet) {
    // The name holds characters that XML must escape.
    TestApplet applet("Tetra<&>");
    applet.describePort0();
    unsigned int size = 0;
    ASSERT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size), 0);
    std::vector<char> buffer(size);
    ASSERT_EQ(applet.Fg_getParameterInfoXML(nullptr, 0, buffer.data(), &size), 0);
    // The model name attribute carries the escaped form of all three characters.
    EXPECT_NE(std::string(buffer.data()).find("ModelName=\"Tetra&lt;&amp;&gt;\""), std::string::npos);
}

// ---- Configuration frame ----

class BaseConfig : public ::testing::Test {
protected:
    // Each test gets its own directory for the files it writes.
    tevo_test::TempDir dir;
};

TEST_F(BaseConfig, SavedFileHasTheHeaderAndLoadsBack) {
    TestApplet applet;
    const std::string path = dir.file("cam.mcf");
    ASSERT_EQ(applet.Fg_saveConfig(nullptr, path.c_str()), 0);
    // The whole file text is fixed: the header section, then port A. The frame rate 1/3 is written
    // with 16 significant digits.
    EXPECT_EQ(tevo_test::TempDir::read(path),
              "[Kamerasektion]\n\nConfigFileVersion=2.0;\nHersteller='Ostrel Works GmbH';\nTyp='TetraFrameMosaic';\n"
              "Version='2.6';\nLoadAppletId=0;\nAktivePort=0;\n\n[Port A]\nFG_TIMEOUT=100000;\n"
              "FG_TRIGGER_FRAMESPERSECOND=0.3333333333333333;\n");
    // Loading the file just saved must succeed and restore the timeout.
    ASSERT_EQ(applet.Fg_loadConfig(nullptr, path.c_str()), 0);
    EXPECT_EQ(applet.loadedTimeout, 100000);
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), 0);
}

TEST_F(BaseConfig, SaveRefusesPathsWithoutTheExtensionAndReplacesFiles) {
    TestApplet applet;
    const std::string plain = dir.file("cam.cfg");
    // The save is refused before any file is created.
    EXPECT_EQ(applet.Fg_saveConfig(nullptr, plain.c_str()), -5001);
    EXPECT_FALSE(std::filesystem::exists(plain));
    // A save into a missing directory fails with the same code.
    EXPECT_EQ(applet.Fg_saveConfig(nullptr, dir.file("missing/cam.mcf").c_str()), -5001);
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), -5001);

    // The old file is longer than the new one, so any leftover 'z' would show a partial overwrite.
    const std::string existing = dir.write("old.mcf", std::string(5000, 'z'));
    ASSERT_EQ(applet.Fg_saveConfig(nullptr, existing.c_str()), 0);
    EXPECT_EQ(tevo_test::TempDir::read(existing).find('z'), std::string::npos);
}

TEST_F(BaseConfig, LoadChecksFileAndHeader) {
    TestApplet applet;
    const std::string good = dir.file("good.mcf");
    ASSERT_EQ(applet.Fg_saveConfig(nullptr, good.c_str()), 0);
    const std::string text = tevo_test::TempDir::read(good);
    // Replaces the first occurrence of from in the saved text. Each case's from must occur there,
    // or find returns npos.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string copy = text;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    struct Case {
        const char* what;
        std::string path;
        int expected;
    } cases[] = {
        {"missing file", dir.file("none.mcf"), -2076},
        {"no .mcf in the path", dir.write("cam.cfg", text), -2076},
        {"capital extension", dir.write("cam.MCF", text), -2076},
        {".mcf inside the path", dir.write("cam.mcf.bak", text), 0},
        {"no maker", dir.write("a.mcf", edited("Hersteller='Ostrel Works GmbH';\n", "")), -5000},
        {"other applet", dir.write("b.mcf", edited("TetraFrameMosaic", "TetraFrameMono")), -5000},
        {"applet name in other case", dir.write("c.mcf", edited("TetraFrameMosaic", "tetraframemosaic")), -5000},
        {"no active port", dir.write("d.mcf", edited("AktivePort=0;\n", "")), -5000},
        {"other version and id", dir.write("e.mcf", edited("Version='2.6';\nLoadAppletId=0;", "Version='9.9';\nLoadAppletId=7;")), 0},
        {"other maker", dir.write("f.mcf", edited("Ostrel Works GmbH", "Someone")), 0},
    };
    // The same applet loads every case, and the last error follows each result, 0 included.
    for (const auto& c : cases) {
        EXPECT_EQ(applet.Fg_loadConfig(nullptr, c.path.c_str()), c.expected) << c.what;
        EXPECT_EQ(applet.Fg_getLastErrorNumber(), c.expected) << c.what;
    }
    // The header is good, but the applet's own load refuses the file.
    applet.acceptLoad = false;
    EXPECT_EQ(applet.Fg_loadConfig(nullptr, good.c_str()), -5000) << "the applet rejects the file";
}

TEST_F(BaseConfig, NumbersDoNotFollowTheProcessLocale) {
    // The name is copied now, because a later setlocale call may overwrite the string it returned.
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string saved = current ? current : "C";
    // The test is skipped when the comma-decimal locale cannot be set.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    TestApplet applet;
    const std::string path = dir.file("locale.mcf");
    EXPECT_EQ(applet.Fg_saveConfig(nullptr, path.c_str()), 0);
    EXPECT_EQ(applet.Fg_loadConfig(nullptr, path.c_str()), 0);
    // Read before restoring, so it shows what the save and load left behind.
    const std::string after = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, saved.c_str());
    // The number is written with a point, not the locale's comma.
    EXPECT_NE(tevo_test::TempDir::read(path).find("=0.3333333333333333;"), std::string::npos);
    EXPECT_EQ(after.find("de_DE"), 0u) << "the process locale was changed";
}

// A save that does not reach the disk fails with -5001 and leaves the file
// that was there before as it was, with no temporary file beside it.
TEST_F(BaseConfig, SaveThatCannotBeCompletedKeepsThePreviousFile) {
    // The text is not a valid saved file; the test only checks that it survives unchanged.
    const std::string previous = "[Kamerasektion]\nthe configuration saved before\n";
    struct Case {
        const char* what;
        std::function<int(TestApplet&, const std::string&)> save;
    } cases[] = {
        {"disk full while writing",
         [](TestApplet& applet, const std::string& path) {
             // The limit lives only inside this lambda, so it is lifted before the file is read
             // back.
             tevo_test::FileSizeLimit limit(64);  // the header alone is longer
             EXPECT_TRUE(limit.active());
             return applet.Fg_saveConfig(nullptr, path.c_str());
         }},
        {"applet raises while writing its sections",
         [](TestApplet& applet, const std::string& path) {
             applet.raiseInSave = true;
             // The exception leaves Fg_saveConfig. The lambda supplies the expected code itself,
             // so this case is judged by the file and the directory checks.
             EXPECT_THROW(applet.Fg_saveConfig(nullptr, path.c_str()), std::bad_alloc);
             return static_cast<int>(FG_FILE_ACCESS_FAILED);
         }},
    };
    for (const auto& c : cases) {
        TestApplet applet;
        // Each case starts from a fresh copy of the previous text under the same name.
        const std::string path = dir.write("cam.mcf", previous);
        EXPECT_EQ(c.save(applet, path), FG_FILE_ACCESS_FAILED) << c.what;
        EXPECT_EQ(tevo_test::TempDir::read(path), previous) << c.what;
        // Exactly one entry: no temporary file remains after either failure.
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"cam.mcf"}) << c.what << ": nothing left beside it";
    }
    // A new applet with no limit, to show the failures came from the cases.
    TestApplet applet;
    const std::string path = dir.file("cam.mcf");
    EXPECT_EQ(applet.Fg_saveConfig(nullptr, path.c_str()), 0) << "with room the same save succeeds";
    EXPECT_NE(tevo_test::TempDir::read(path).find("[Port A]"), std::string::npos);
}

TEST_F(BaseConfig, SaveToAFullDeviceFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string link = dir.file("full.mcf");
    // Writes to /dev/full fail with "no space", so the save cannot complete.
    std::filesystem::create_symlink("/dev/full", link);
    TestApplet applet;
    EXPECT_EQ(applet.Fg_saveConfig(nullptr, link.c_str()), -5001);
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), -5001);
    // The failed save must not replace the link with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link still names the device";
}

// ---- Process-wide design handle ----

// The handle that Info hands out never outlives the design it names.
TEST(DesignHandle, IsForgottenWhenItsDesignIsUnloaded) {
    const std::string text = "design Handles\n";
    // The same text is loaded twice, giving two distinct designs.
    auto load = [&] { return GlivLoadDesignFromBuffer(text.data(), static_cast<unsigned int>(text.size()), 1); };
    fpga_design* first = load();
    fpga_design* second = load();
    ASSERT_TRUE(first && second);
    // With a design, accessDesignHandle stores it as the handle; with nullptr it only returns the
    // stored one.
    FgKxWrapper::accessDesignHandle(first);
    FgKxWrapper::accessDesignHandle(second);

    FgKxWrapper::unloadDesign(first);
    EXPECT_EQ(FgKxWrapper::accessDesignHandle(nullptr), second) << "another design's unload leaves it";
    {
        TestApplet applet;
        applet.useDesign(second);
    }
    EXPECT_EQ(FgKxWrapper::accessDesignHandle(nullptr), nullptr) << "the owner unloaded it";
    // Both loaded designs are gone at the end.
    EXPECT_EQ(torvelSimLiveDesigns(), 0);
}

// ---- Field caches ----

TEST(FieldCache, ElementCopies) {
    uint32_t cache[4] = {1, 2, 3, 4};
    // Value 77 at index 2 lands in cache[2].
    FieldParameterInt_s element{77, 2};
    FgKxWrapper::setFieldCache(cache, &element);
    EXPECT_EQ(cache[2], 77u);
    // Index 3 reads back cache[3], which is 4.
    FieldParameterInt_s read{0, 3};
    FgKxWrapper::getFieldCache(cache, &read);
    EXPECT_EQ(read.value, 4u);
    // Null elements must simply return; the cache is not checked afterwards.
    FgKxWrapper::setFieldCache(cache, static_cast<const FieldParameterInt_s*>(nullptr));
    FgKxWrapper::getFieldCache(cache, static_cast<FieldParameterInt_s*>(nullptr));
}

TEST(FieldCache, BlockCopiesByValueType) {
    struct Case {
        FgParamTypes type;
        size_t width;
        bool copies;
    } cases[] = {
        {FG_PARAM_TYPE_INT32, 4, true},  {FG_PARAM_TYPE_UINT32, 4, true}, {FG_PARAM_TYPE_INT64, 8, true},
        {FG_PARAM_TYPE_UINT64, 8, true}, {FG_PARAM_TYPE_DOUBLE, 8, true}, {FG_PARAM_TYPE_STRING, 0, false},
    };
    for (const auto& c : cases) {
        // The 0xAA fill marks every byte the copy must leave alone.
        unsigned char cache[64];
        std::memset(cache, 0xAA, sizeof cache);
        unsigned char values[16];
        for (int i = 0; i < 16; ++i) values[i] = static_cast<unsigned char>(i + 1);
        // The two 2s place two elements starting at byte offset 2 * width. For UINT32 that is
        // bytes 8 to 15 of the cache.
        FieldParameterAccess block{c.type, 2, 2, values};
        FgKxWrapper::setFieldCache(cache, &block);
        // String blocks copy nothing, so the whole cache keeps its fill.
        if (!c.copies) {
            for (unsigned char b : cache) EXPECT_EQ(b, 0xAA) << "type " << c.type;
            continue;
        }
        EXPECT_EQ(std::memcmp(cache + 2 * c.width, values, 2 * c.width), 0) << "type " << c.type;
        EXPECT_EQ(cache[2 * c.width - 1], 0xAA) << "nothing before the first index";
        EXPECT_EQ(cache[4 * c.width], 0xAA) << "nothing after the last element";

        // The block read back at the same place must return the original bytes.
        unsigned char back[16] = {};
        FieldParameterAccess read{c.type, 2, 2, back};
        FgKxWrapper::getFieldCache(cache, &read);
        EXPECT_EQ(std::memcmp(back, values, 2 * c.width), 0) << "type " << c.type;
    }
    unsigned char cache[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // With no elements and a null pointer nothing is copied.
    FieldParameterAccess empty{FG_PARAM_TYPE_UINT32, 0, 0, nullptr};
    FgKxWrapper::setFieldCache(cache, &empty);
    EXPECT_EQ(cache[0], 9);
}

// ---- Default event operations ----

TEST(DefaultEvents, MaskAndNameFollowTheDesignsEventIndex) {
    // Index 2 and index 5 share a name. Index 64 lies past the 64 bits a mask holds.
    const std::string text =
        "design Events\n"
        "event 0 first 1\n"
        "event 2 third 0\n"
        "event 63 last 1\n"
        "event 64 beyond 1\n"
        "event 5 third 1\n";
    fpga_design* design = GlivLoadDesignFromBuffer(text.data(), static_cast<unsigned int>(text.size()), 1);
    ASSERT_NE(design, nullptr);
    {
        // useDesign hands the design to the applet, which unloads it when it is destroyed.
        TestApplet applet;
        applet.useDesign(design);
        EXPECT_EQ(applet.Fg_getEventMask("first"), 1u);
        // The name "third" resolves to index 2, so the mask is 1 << 2 = 4.
        EXPECT_EQ(applet.Fg_getEventMask("third"), 4u) << "the first index with that name";
        EXPECT_EQ(applet.Fg_getEventMask("last"), uint64_t{1} << 63);
        EXPECT_EQ(applet.Fg_getEventMask("beyond"), 0u) << "only 64 events are told apart";
        // Names must match exactly, case included.
        EXPECT_EQ(applet.Fg_getEventMask("First"), 0u);
        EXPECT_EQ(applet.Fg_getEventMask(nullptr), 0u);
        EXPECT_STREQ(applet.Fg_getEventName(4), "third");
        EXPECT_STREQ(applet.Fg_getEventName(uint64_t{1} << 63), "last");
        // Mask 2 is index 1, and the design lists no event there.
        EXPECT_EQ(applet.Fg_getEventName(2), nullptr) << "no event at index 1";
        EXPECT_EQ(applet.Fg_getEventName(3), nullptr) << "not a single bit";
        EXPECT_EQ(applet.Fg_getEventName(0), nullptr);
    }
    EXPECT_EQ(torvelSimLiveDesigns(), 0) << "the applet unloaded the design it owned";
}

}  // namespace
