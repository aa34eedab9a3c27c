// Info through the plug-ins' own exports: identity, embedded blocks and the
// process-wide handles of the last started applet.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "grabcore_sim.h"
#include "plugin_fixture.h"

using testing_support::allApplets;
using testing_support::Plugin;

namespace {

// Reads the whole file in binary mode so it can be compared byte for byte with the blocks the
// plug-in embeds. A missing file gives an empty string, so the size asserts that follow fail
// instead of the test crashing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Finds a line of the form "key value" and returns the value. The search includes a leading
// newline, so a key on the very first line is never found. Example: in "x\ndesign-uid abc\n", find
// returns 1, then at += 10 + 2 gives 13, and the substring up to the next newline is "abc". If the
// key is absent the result is "". If the value ends the text without a newline, the rest of the
// text is returned.
std::string designLine(const std::string& design, const std::string& key) {
    size_t at = design.find("\n" + key + " ");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    return design.substr(at, design.find('\n', at) - at);
}

class InfoOf : public ::testing::TestWithParam<std::string> {};

// Checks, for one applet, its identity text, its port count and the per-port answers, and that the
// icon and design blocks match the files in the source tree.
TEST_P(InfoOf, IdentityAndEmbeddedBlocks) {
    const std::string applet = GetParam();
    Plugin plugin(applet);
    const std::string source = std::string(TEVO_SOURCE_DIR) + "/applets/designs/";

    EXPECT_EQ(plugin.infoText(0x1050), applet);
    // The port count from the test support is the reference. The last port (ports - 1) must answer
    // 1, and one past the end must answer -2070.
    const int ports = testing_support::cameraCount(applet);
    EXPECT_EQ(plugin.api.Info(0x1200, 0, 0, nullptr, nullptr), ports);
    EXPECT_EQ(plugin.api.Info(0x1210, static_cast<unsigned>(ports - 1), 0, nullptr, nullptr), 1);
    EXPECT_EQ(plugin.api.Info(0x1210, static_cast<unsigned>(ports), 0, nullptr, nullptr), -2070);

    uintptr_t size = 0;
    const unsigned char* block = nullptr;
    // The 7 and 9 arguments are arbitrary. The icon block must come back whatever they are, with
    // its size and pointer written to the out-arguments.
    ASSERT_EQ(plugin.api.Info(0x411, 7, 9, &size, &block), 0);
    const std::string icon = readFile(source + "icons/" + applet + ".png");
    ASSERT_EQ(size, icon.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), size), icon);
    // Checks that the reference file itself is a PNG, so a wrong icon path cannot pass the
    // comparison by matching an empty block.
    EXPECT_EQ(icon.substr(1, 3), "PNG");

    ASSERT_EQ(plugin.api.Info(0x412, 0, 0, &size, &block), 0);
    const std::string design = readFile(source + applet + ".design");
    ASSERT_EQ(size, design.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), size), design);

    // Both identifiers must equal the matching lines of the design text, and the bitstream
    // identifier must be exactly 36 characters.
    EXPECT_EQ(plugin.infoText(0x413), designLine(design, "design-uid"));
    const std::string bitstream = plugin.infoText(0x414);
    EXPECT_EQ(bitstream, designLine(design, "bitstream-uid"));
    EXPECT_EQ(bitstream.size(), 36u);
}

// The generator names each instance after its applet, so a failure shows which plug-in broke.
INSTANTIATE_TEST_SUITE_P(Plugins, InfoOf, ::testing::ValuesIn(allApplets()),
                         [](const auto& info) { return info.param; });

// The identifiers of the two- and one-camera designs are fixed texts.
TEST(InfoIdentifiers, DesignAndBitstreamOfTheTwoAndOneCameraApplets) {
    struct Row {
        const char* applet;
        const char* design;
        const char* bitstream;
    } rows[] = {
        {"BinaFrameMosaic", "561458fc-3dec-3bb5-872b-9866fc8be473", "2c6a2bd6-5422-48dd-a792-20e5053d6f76"},
        {"BinaFrameTrichrome", "8b5bc643-1e8c-2187-4c0b-0792fe663bcc", "197720d3-da0c-44e2-bfe6-12127b1bb7e1"},
        {"BinaFrameMono", "fe0dd791-a7f4-a838-0d83-c3afa2aefd8e", "1297a777-fcde-4fe9-b03f-4dd07ad2c5c5"},
        {"UnoFrameMosaic", "7f388e93-4db5-9c4f-c5c2-601e32ed405c", "4fa46a0b-c752-4e5c-8a8e-7d1955550a28"},
        {"UnoFrameTrichrome", "216d0a65-5008-641b-e2fd-8a6ffbbd56d7", "bd348243-8904-4acf-8b51-b868d89964ee"},
        {"UnoFrameMono", "097df945-ab2e-01e4-5274-e18134ce4a55", "34168faf-9faf-435f-a241-fc6be6deebe6"},
    };
    for (const Row& row : rows) {
        Plugin plugin(row.applet);
        EXPECT_EQ(plugin.infoText(0x413), row.design) << row.applet;
        // The extra arguments 3 and 1 must not change the bitstream text Info returns.
        EXPECT_EQ(plugin.infoText(0x414, 3, 1), row.bitstream) << row.applet;
    }
}

TEST(InfoHandles, DeviceAndDesignOfTheLastStartedApplet) {
    // Resetting the host first makes sure no applet from an earlier test counts as the last one
    // started.
    simhost_reset();
    Plugin plugin("TetraFrameMosaic");
    // Both handles start out non-null, so a null result proves that Info wrote the value.
    void* device = reinterpret_cast<void*>(1);
    void* design = reinterpret_cast<void*>(1);
    ASSERT_EQ(plugin.api.Info(0x1030, 0, 0, &device, nullptr), 0);
    ASSERT_EQ(plugin.api.Info(0x1040, 0, 0, &design, nullptr), 0);
    EXPECT_EQ(device, nullptr) << "no applet started yet";
    EXPECT_EQ(design, nullptr);

    ASSERT_TRUE(plugin.open(simhost_device()));
    plugin.api.Info(0x1030, 0, 0, &device, nullptr);
    plugin.api.Info(0x1040, 0, 0, &design, nullptr);
    EXPECT_EQ(device, simhost_device());
    SimHostCall init{};
    // Reads a recorded host call into init. Its pointer must be the same design that Info code
    // 0x1040 reports.
    simhost_call(0, &init);
    EXPECT_EQ(design, init.pointer) << "the design handed to the host";

    ASSERT_EQ(plugin.close(), 0);
    // The device handle is still reported after close, unlike the design handle.
    void* after = nullptr;
    plugin.api.Info(0x1030, 0, 0, &after, nullptr);
    EXPECT_EQ(after, simhost_device()) << "kept after the applet closed";
}

}  // namespace
