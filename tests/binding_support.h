// Helpers of the register-binding tests: designs loaded from text or from
// an applet's own description, a plug-in opened for one test, and what the
// host and the dispatcher were told meanwhile.
#ifndef TEVO_TESTS_BINDING_SUPPORT_H
#define TEVO_TESTS_BINDING_SUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "murmurhub_sim.h"
#include "plugin_fixture.h"
#include "sim_host.h"
#include "torvel_sim.h"

namespace testing_support {

struct DesignDeleter {
    void operator()(fpga_design* design) const { GlivUnloadGlivFile(design); }
};
using Design = std::unique_ptr<fpga_design, DesignDeleter>;

inline Design designFromText(const std::string& text) {
    return Design(GlivLoadDesignFromBuffer(text.data(), static_cast<unsigned>(text.size()), 1));
}

inline Design appletDesign(const std::string& applet) {
    const std::string path = std::string(TEVO_SOURCE_DIR) + "/applets/designs/" + applet + ".design";
    return Design(GlivLoadGlivFileWithType(path.c_str(), 1879, 1));
}

// The lines of a test data file, without blank and '#' lines.
inline std::vector<std::string> dataLines(const std::string& name) {
    const std::string path = std::string(TEVO_TEST_DATA_DIR) + "/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// The design parameters an applet looks up at start-up, in lookup order.
inline std::vector<std::string> designList(const std::string& applet) {
    return dataLines("design_lists/" + applet + ".txt");
}

// A plug-in opened on the simulated board, closed with the test, which
// leaves no host handle behind.
class OpenedPlugin : public testing::Test {
protected:
    void SetUp() override { simhost_reset(); }
    void TearDown() override {
        close();
        EXPECT_EQ(simhost_live_handles(), 0);
    }
    Plugin& open(const char* applet) {
        plugin = std::make_unique<Plugin>(applet);
        int error = -1;
        EXPECT_TRUE(plugin->open(simhost_device(), 0, &error));
        EXPECT_EQ(error, 0);
        return *plugin;
    }
    void close() {
        if (plugin && plugin->handle.applet) plugin->close();
        plugin.reset();
    }
    std::unique_ptr<Plugin> plugin;
};

// The texts of the dispatched messages that contain `text`.
inline std::vector<std::string> messagesContaining(const char* text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < murmurhub_sim_message_count(); ++i) {
        MurmurhubSimMessage message{};
        murmurhub_sim_message(i, &message);
        if (message.text && std::strstr(message.text, text)) found.push_back(message.text);
    }
    return found;
}

// The text argument of every logged call of one host entry, in call order.
inline std::vector<std::string> hostCallTexts(const char* entry) {
    std::vector<std::string> texts;
    for (const SimHostCall& call : hostCalls(entry)) texts.push_back(call.text);
    return texts;
}

}  // namespace testing_support

#endif
