// Configuration files through the plug-ins' exports: a file loads only
// into the applet that wrote it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "unit/file_size_limit.h"

using testing_support::Plugin;

namespace {

class ConfigExports : public ::testing::Test {
protected:
    // simhost_reset runs before each test so host state left by the previous test's plugin does
    // not carry over into this one.
    void SetUp() override {
        simhost_reset();
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable array;
        // a null return fails the set-up before dir_ is used.
        char pattern[] = "/tmp/tevo-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // remove_all deletes the directory together with every file and symlink a test left in it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir_;
};

TEST_F(ConfigExports, FileLoadsOnlyIntoTheAppletThatWroteIt) {
    Plugin mosaic("TetraFrameMosaic");
    Plugin mono("TetraFrameMono");
    ASSERT_TRUE(mosaic.open(simhost_device()));
    ASSERT_TRUE(mono.open(simhost_device()));
    const std::string file = path("mosaic.mcf");

    ASSERT_EQ(mosaic.api.Fg_saveConfig(mosaic.fg(), file.c_str()), 0);
    // rfind with start position 0 can only match at offset 0, so this checks that the saved file
    // begins with exactly this header.
    EXPECT_EQ(read(file).rfind("[Kamerasektion]\n\nConfigFileVersion=2.0;\nHersteller='Ostrel Works GmbH';\n"
                               "Typ='TetraFrameMosaic';\nVersion='2.6';\nLoadAppletId=0;\nAktivePort=0;\n",
                               0),
              0u);
    EXPECT_EQ(mosaic.api.Fg_loadConfig(mosaic.fg(), file.c_str()), 0);
    // The file from the other applet is refused with -5000, and lastError then holds the same
    // code.
    EXPECT_EQ(mono.api.Fg_loadConfig(mono.fg(), file.c_str()), -5000);
    EXPECT_EQ(mono.lastError(), -5000);
}

TEST_F(ConfigExports, ErrorsAreRecorded) {
    Plugin plugin("BinaFrameTrichrome");
    ASSERT_TRUE(plugin.open(simhost_device()));
    EXPECT_EQ(plugin.api.Fg_loadConfig(plugin.fg(), path("missing.mcf").c_str()), -2076);
    EXPECT_EQ(plugin.lastError(), -2076);
    // A name without the .mcf extension is refused with -5001, and nothing is created, as the
    // existence check below shows.
    EXPECT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path("noext.txt").c_str()), -5001);
    EXPECT_EQ(plugin.lastError(), -5001);
    EXPECT_FALSE(std::filesystem::exists(path("noext.txt")));
    EXPECT_EQ(plugin.api.Fg_loadConfig(plugin.fg(), nullptr), -2076);
    EXPECT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), nullptr), -5001);
}

// A save that does not reach the disk is a failed save, and the file saved
// before survives it.
TEST_F(ConfigExports, SaveThatCannotBeWrittenFailsAndKeepsThePreviousFile) {
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    const std::string file = path("cam.mcf");
    ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), file.c_str()), 0);
    const std::string saved = read(file);
    {
        // The inner block bounds the limit object's lifetime, so the checks after it run once it
        // has been destroyed.
        tevo_test::FileSizeLimit limit(32);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), file.c_str()), -5001);
    }
    EXPECT_EQ(plugin.lastError(), -5001);
    // The refused save leaves the earlier content byte for byte.
    EXPECT_EQ(read(file), saved);
    // Only cam.mcf may remain in the per-test directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left beside it";

    // GTEST_SKIP ends the test here; the checks above still count.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string full = path("full.mcf");
    // Writes through a symlink to /dev/full fail with no space left, so the save must report -5001
    // rather than success.
    std::filesystem::create_symlink("/dev/full", full);
    EXPECT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), full.c_str()), -5001);
    EXPECT_EQ(plugin.lastError(), -5001);
}

TEST_F(ConfigExports, HeaderWithoutMakerIsRefusedOtherVersionAccepted) {
    Plugin plugin("UnoFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    const std::string file = path("u.mcf");
    ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), file.c_str()), 0);
    std::string text = read(file);

    std::string otherVersion = text;
    // 13 is the length of "Version='2.5'"; if the saved text lacked it, find would return npos and
    // replace would throw std::out_of_range.
    otherVersion.replace(otherVersion.find("Version='2.5'"), 13, "Version='3.0'");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(path("v.mcf")) << otherVersion;
    EXPECT_EQ(plugin.api.Fg_loadConfig(plugin.fg(), path("v.mcf").c_str()), 0);

    std::string noMaker = text;
    // Erases the whole maker line, measured by its full text, from where its key begins.
    noMaker.erase(noMaker.find("Hersteller="), std::string("Hersteller='Ostrel Works GmbH';\n").size());
    std::ofstream(path("m.mcf")) << noMaker;
    EXPECT_EQ(plugin.api.Fg_loadConfig(plugin.fg(), path("m.mcf").c_str()), -5000);
    EXPECT_EQ(plugin.lastError(), -5000);
}

}  // namespace
