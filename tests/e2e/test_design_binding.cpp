// Register binding of the area applets, through the exports on the
// simulated board: parameter names and ids, design parameter lookup,
// descriptions, events, direct register access and the design mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "binding_support.h"
#include "host_tree_builder.h"
#include "log_capture.h"

using testing_support::LogCapture;
using testing_support::messagesContaining;
using testing_support::Plugin;
using testing_support::ScopedEnv;

namespace {

// Id of the description query: the caller's buffer holds a parameter name on entry and receives
// that parameter's description.
constexpr int kParamDescr = 24114;

// An applet with the number of parameters it publishes.
struct AppletCase {
    const char* name;
    int parameters;
};

// An applet with fewer than four cameras; `cameras` is the number of valid DMA indices.
struct FewerCameras {
    const char* name;
    int cameras;
};

const AppletCase kApplets[] = {{"TetraFrameMosaic", 162}, {"TetraFrameTrichrome", 162}, {"TetraFrameMono", 157},
                               {"BinaFrameMosaic", 161},  {"BinaFrameTrichrome", 162},  {"BinaFrameMono", 157},
                               {"UnoFrameMosaic", 161},   {"UnoFrameTrichrome", 162},   {"UnoFrameMono", 156}};
const FewerCameras kFewerCameras[] = {{"BinaFrameMosaic", 2}, {"BinaFrameTrichrome", 2}, {"BinaFrameMono", 2},
                                      {"UnoFrameMosaic", 1},  {"UnoFrameTrichrome", 1},  {"UnoFrameMono", 1}};

// PrintTo lets gtest print a case by its applet name, and appletName makes that name the test name
// suffix.
void PrintTo(const AppletCase& applet, std::ostream* out) { *out << applet.name; }
std::string appletName(const testing::TestParamInfo<AppletCase>& info) { return info.param.name; }

class Binding : public testing_support::OpenedPlugin {
protected:
    // Defaults the applet so tests that do not care name none.
    Plugin& open(const char* applet = "TetraFrameMosaic") { return OpenedPlugin::open(applet); }
};

// ---- Parameter names and ids --------------------------------------------------------------

class EveryAreaApplet : public Binding, public testing::WithParamInterface<AppletCase> {};

TEST_P(EveryAreaApplet, IndexNamesAndIdsAgree) {
    Plugin& p = open(GetParam().name);
    const int count = p.api.Fg_getNrOfParameter(p.fg());
    ASSERT_EQ(count, GetParam().parameters);
    for (int i = 0; i < count; ++i) {
        const char* name = p.api.Fg_getParameterName(p.fg(), i);
        ASSERT_NE(name, nullptr) << i;
        const int id = p.api.Fg_getParameterId(p.fg(), i);
        EXPECT_EQ(p.lastError(), 0);
        // Each index's name must lead back to the same id through the by-name lookup, with
        // lastError staying 0 for valid indices.
        EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), name), id) << name;
    }
    EXPECT_STREQ(p.api.Fg_getParameterName(p.fg(), 0), "FG_TIMEOUT");
    EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), 0), 600);
    EXPECT_STREQ(p.api.Fg_getParameterName(p.fg(), count - 1), "FG_TRIGGER_OUTPUT_EVENT_SELECT");
    EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), count - 1), 300242);
    // -1 and count lie just outside the range; the name query gives null and the id query returns
    // -2070, which lastError also holds.
    for (int index : {-1, count}) {
        EXPECT_EQ(p.api.Fg_getParameterName(p.fg(), index), nullptr);
        EXPECT_EQ(p.lastError(), -2070);
        EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), index), -2070);
    }
}

TEST_P(EveryAreaApplet, LooksUpEveryDesignParameterOnceInListOrder) {
    LogCapture capture(4);
    const std::vector<std::string> expected = testing_support::designList(GetParam().name);
    ASSERT_FALSE(expected.empty());

    open(GetParam().name);
    // The plugin asks for design names during start-up; the list's first name is located among all
    // queries, and the next list-size queries must equal the list exactly, so no name is skipped,
    // repeated or reordered in between.
    const std::vector<std::string> asked = testing_support::hostCallTexts("Fg_getParameterIdByName");
    const auto first = std::find(asked.begin(), asked.end(), expected.front());
    ASSERT_NE(first, asked.end());
    // Keeps the subrange below from running past the end of `asked`.
    ASSERT_GE(static_cast<std::size_t>(asked.end() - first), expected.size());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // The streamed front() is evaluated only when the expectation fails, that is, when the vector
    // is not empty.
    EXPECT_TRUE(messagesContaining("cannot retrieve").empty()) << messagesContaining("cannot retrieve").front();
}

INSTANTIATE_TEST_SUITE_P(AreaApplets, EveryAreaApplet, testing::ValuesIn(kApplets), appletName);

TEST_F(Binding, IdByNameIsExactAndRecordsTheOutcome) {
    Plugin& p = open();
    // Lookup is exact: a different case, a trailing space, an empty or null name all miss;
    // FG_PARAM_DESCR is not found by name although its id answers queries, and FG_LUT_VALUE is
    // absent from this applet.
    struct Row {
        const char* name;
        int id;
    } rows[] = {{"FG_WIDTH", 100},       {"fg_width", -2070},     {"FG_WIDTH ", -2070},
                {"", -2070},             {nullptr, -2070},        {"FG_PARAM_DESCR", -2070},
                {"FG_NR_OF_DMAS", 3050}, {"FG_LUT_VALUE", -2070}, {"FG_SCALINGFACTOR_RED", 13000}};
    for (const Row& row : rows) {
        EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), row.name), row.id) << (row.name ? row.name : "(null)");
        // A hit sets lastError to 0 and a miss sets -2070.
        EXPECT_EQ(p.lastError(), row.id < 0 ? -2070 : 0);
    }
    p.api.Fg_getParameterIdByName(p.fg(), "FG_NOTHING");
    // Fg_getNrOfParameter leaves the -2070 of the failed lookup in place.
    EXPECT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 162);
    EXPECT_EQ(p.lastError(), -2070) << "the count records nothing";
}

// ---- Design parameters the host does not know ------------------------------------------------

TEST_F(Binding, OneMissingDesignParameterGivesOneMessageAndStartUpGoesOn) {
    LogCapture capture(4);
    // Id 0 makes the host not know this name, so binding it fails.
    simhost_set_id("Device1_Process2_Buffer_0_XOffset", 0);
    Plugin& p = open();
    const auto messages = messagesContaining("cannot retrieve");
    // One missing name yields one message, and start-up goes on with the parameter count
    // unchanged.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              LogCapture::prefix() + "cannot retrieve KX id for KX parameter: 'Device1_Process2_Buffer_0_XOffset'");
    EXPECT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 162);
}

TEST_F(Binding, TwoCameraDesignWithoutTheSecondCamerasSynchronisation) {
    LogCapture capture(4);
    const char* missing = "Device1_Process2_Trigger_TriggerCam1_Synchronize_SlaveMode_Select";
    simhost_set_id(missing, 0);
    Plugin& p = open("BinaFrameMosaic");
    EXPECT_EQ(messagesContaining("cannot retrieve"),
              std::vector<std::string>{LogCapture::prefix() + "cannot retrieve KX id for KX parameter: '" + missing + "'"});
    // 161 is the table count for this applet, so the missing synchronisation name removes no
    // parameter.
    EXPECT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 161);
}

TEST_F(Binding, NothingIsLoggedWhileLevelFourIsOff) {
    // With capture level 5, neither unresolvable name produces a message.
    LogCapture capture(5);
    simhost_set_id("Device1_Process2_Buffer_0_XOffset", 0);
    simhost_set_id("Device1_Process4_Trigger_TriggerInput_InputStatus_Status", -1);
    open();
    EXPECT_TRUE(messagesContaining("cannot retrieve").empty());
}

// ---- Descriptions ---------------------------------------------------------------------------------

struct DescriptionBuffer {
    // The 'x' fill after the terminator shows how far the plugin wrote.
    explicit DescriptionBuffer(const char* name) {
        std::memset(bytes, 'x', sizeof bytes);
        std::strcpy(bytes, name);
    }
    char bytes[250];
};

TEST_F(Binding, DescriptionQueryWritesTheTextIntoTheCallersBuffer) {
    Plugin& p = open("TetraFrameTrichrome");
    struct Row {
        const char* name;
        const char* text;
    } rows[] = {
        {"FG_SCALINGFACTOR_BLUE", "Blue gain of the Rgb white balancing."},
        {"FG_APC_STOP_TIMEOUT", ""},
        {"FG_PARAM_DESCR", "-"},
        {"FG_LUT_VALUE", "-"},
    };
    // Every camera index from 0 to 3 gives the same text; an empty description comes back as "",
    // and names without one as "-".
    for (const Row& row : rows)
        for (int dma = 0; dma < 4; ++dma) {
            DescriptionBuffer buffer(row.name);
            ASSERT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer.bytes, dma, FG_PARAM_TYPE_STRING), 0)
                << row.name;
            EXPECT_STREQ(buffer.bytes, row.text);
            // Byte 242 still holding 'x' shows no write reached it.
            EXPECT_EQ(buffer.bytes[242], 'x');
        }
    DescriptionBuffer buffer("FG_WIDTH");
    // DMA 4 does not exist on this four-camera applet.
    EXPECT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer.bytes, 4, FG_PARAM_TYPE_STRING), -2070);
    EXPECT_EQ(p.lastError(), -2070);
    // A buffer of 'A's has no terminator within its 250 bytes; the query answers -500 and leaves
    // the buffer untouched.
    std::memset(buffer.bytes, 'A', sizeof buffer.bytes);
    EXPECT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer.bytes, 0, FG_PARAM_TYPE_STRING), -500);
    EXPECT_EQ(buffer.bytes[0], 'A');
}

// DMA indices 0 to N-1 address the cameras; N and above do not exist,
// while the process count answers the same on any index.
TEST_F(Binding, DmaIndicesOfTheTwoAndOneCameraApplets) {
    constexpr int kNrOfProcesses = 3070;
    for (const FewerCameras& applet : kFewerCameras) {
        Plugin& p = open(applet.name);
        // The loop covers -1 and N so that both edges of the valid range are checked.
        for (int dma = -1; dma <= applet.cameras; ++dma) {
            const bool exists = dma >= 0 && dma < applet.cameras;
            DescriptionBuffer buffer("FG_WIDTH");
            EXPECT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer.bytes, dma, FG_PARAM_TYPE_STRING),
                      exists ? 0 : -2070)
                << applet.name << " DMA " << dma;
            int32_t processes = 0;
            // The process count (3070) answers N on every index, the invalid ones included.
            EXPECT_EQ(p.api.Fg_getParameterWithType(p.fg(), kNrOfProcesses, &processes, dma, FG_PARAM_TYPE_INT32), 0);
            EXPECT_EQ(processes, applet.cameras) << applet.name << " DMA " << dma;
        }
        DescriptionBuffer buffer("FG_WIDTH");
        ASSERT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer.bytes, 0, FG_PARAM_TYPE_STRING_COPY), 0);
        char* copy = nullptr;
        // With STRING_COPY the plugin writes a pointer to its copy into the first bytes of the
        // buffer.
        std::memcpy(&copy, buffer.bytes, sizeof copy);
        // Release with index N is refused, while N-1 releases the copy taken on index 0.
        EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), kParamDescr, copy, applet.cameras,
                                                        FG_PARAM_TYPE_STRING_COPY),
                  -2070)
            << applet.name;
        EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), kParamDescr, copy, applet.cameras - 1,
                                                        FG_PARAM_TYPE_STRING_COPY),
                  0)
            << applet.name;
        close();
    }
}

TEST_F(Binding, DescriptionsFollowTheParametersTheAppletHas) {
    struct Row {
        const char* applet;
        const char* name;
        const char* text;
    } rows[] = {
        {"UnoFrameMono", "FG_LUT_ENABLE", "-"},
        {"UnoFrameMono", "FG_LUT_VALUE_RED", "-"},
        {"UnoFrameMono", "FG_LUT_VALUE", "Field with LUT Values."},
        {"BinaFrameMosaic", "FG_LUT_ENABLE", "-"},
        {"BinaFrameMono", "FG_LUT_ENABLE", "Enables or disables the LUT."},
        {"UnoFrameTrichrome", "FG_SCALINGFACTOR_GREEN", "Green gain of the Rgb white balancing."},
        {"UnoFrameMosaic", "FG_SCALINGFACTOR_GREEN", "Green gain of the Bayer white balancing."},
    };
    // The description follows the applet's own parameters: one the applet lacks answers "-", and
    // the same name can describe differently per applet.
    for (const Row& row : rows) {
        Plugin& p = open(row.applet);
        DescriptionBuffer buffer(row.name);
        ASSERT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer.bytes, 0, FG_PARAM_TYPE_STRING), 0);
        EXPECT_STREQ(buffer.bytes, row.text) << row.applet << " " << row.name;
        close();
    }
}

TEST_F(Binding, DescriptionCopyIsReleasedOnce) {
    Plugin& p = open();
    DescriptionBuffer buffer("FG_VANTAGEPOINT");
    ASSERT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer.bytes, 3, FG_PARAM_TYPE_STRING_COPY), 0);
    char* copy = nullptr;
    std::memcpy(&copy, buffer.bytes, sizeof copy);
    ASSERT_NE(copy, nullptr);
    // The description is 241 characters long.
    EXPECT_EQ(std::strlen(copy), 241u);
    EXPECT_EQ(std::string(copy, 14), "Vantage point.");
    // Release at index 4 is refused; the first release at 0 succeeds, and a second release of the
    // same pointer is refused with -2070, so each copy is released only once.
    EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), kParamDescr, copy, 4, FG_PARAM_TYPE_STRING_COPY), -2070);
    EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), kParamDescr, copy, 0, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), kParamDescr, copy, 0, FG_PARAM_TYPE_STRING_COPY), -2070);
    EXPECT_EQ(p.lastError(), -2070);
}

TEST_F(Binding, StringReleaseOfHostAndMirroredParametersGoesToTheHost) {
    Plugin& p = open();
    char text[] = "host";
    const int before = simhost_count_of("Fg_freeParameterStringWithType");
    // 2000001 lies in the mirrored id range and 3070 is a host parameter; both releases are
    // forwarded to the host, whatever the index.
    p.api.Fg_freeParameterStringWithType(p.fg(), 2000001, text, 9, FG_PARAM_TYPE_STRING_COPY);
    p.api.Fg_freeParameterStringWithType(p.fg(), 3070, text, 1, FG_PARAM_TYPE_STRING_COPY);
    EXPECT_EQ(simhost_count_of("Fg_freeParameterStringWithType"), before + 2);
    // 2000000 and 24092 are refused with -2070 and not forwarded, leaving the host count as it
    // was.
    EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), 2000000, text, 9, FG_PARAM_TYPE_STRING_COPY), -2070);
    EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), 24092, text, 0, FG_PARAM_TYPE_STRING_COPY), -2070);
    EXPECT_EQ(simhost_count_of("Fg_freeParameterStringWithType"), before + 2);
}

// ---- Events ---------------------------------------------------------------------------------------------

TEST_F(Binding, EventMasksAndNamesOfTheDesign) {
    LogCapture capture(4);
    Plugin& p = open("TetraFrameMono");
    EXPECT_TRUE(messagesContaining("cannot retrieve event id").empty());
    // Each mask is a single bit; FG_OVERFLOW_CAM0 and the design's own overflow name share bit 0.
    // Unknown, wrong-case or null names return mask 0 and set -2070.
    struct Row {
        const char* name;
        uint64_t mask;
    } rows[] = {
        {"FG_OVERFLOW_CAM0", 1},
        {"Device1_Process0_Overflow_Overflow", 1},
        {"FG_OVERFLOW_CAM3", 8},
        {"FG_TRIGGER_INPUT0_RISING", uint64_t{1} << 12},
        {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CAM2", uint64_t{1} << 46},
        {"FG_TRIGGER_OUTPUT_CAM3", uint64_t{1} << 55},
        {"FG_OVERFLOW_CAM4", 0},
        {"fg_overflow_cam0", 0},
        {nullptr, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(p.api.Fg_getEventMask(p.fg(), row.name), row.mask) << (row.name ? row.name : "(null)");
        EXPECT_EQ(p.lastError(), row.mask ? 0 : -2070);
    }
    struct Back {
        uint64_t mask;
        const char* name;
    } names[] = {
        {1, "Device1_Process0_Overflow_Overflow"},  // bound by camera 0 only, published again after it
        {8, "FG_OVERFLOW_CAM3"},
        {uint64_t{1} << 12, "FG_TRIGGER_INPUT0_RISING"},
        {uint64_t{1} << 55, "FG_TRIGGER_OUTPUT_CAM3"},
    };
    for (const Back& back : names) EXPECT_STREQ(p.api.Fg_getEventName(p.fg(), back.mask), back.name);
    // Zero, a two-bit mask, bit 56 and all bits have no name.
    for (uint64_t mask : {uint64_t{0}, uint64_t{3}, uint64_t{1} << 56, ~uint64_t{0}}) {
        EXPECT_EQ(p.api.Fg_getEventName(p.fg(), mask), nullptr);
        EXPECT_EQ(p.lastError(), -2070);
    }
}

// ---- Direct register access and the design mirror -------------------------------------------------------

TEST_F(Binding, RegistersFollowTheSdkNamesWhenSwitchedOn) {
    // With the switch on, five register parameters follow this applet's 157.
    ScopedEnv dra("TEVO_ENABLE_DRA", "on");
    Plugin& p = open("TetraFrameMono");
    ASSERT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 157 + 5);
    EXPECT_STREQ(p.api.Fg_getParameterName(p.fg(), 157), "DRA_Device1_Process0_BoardStatus_Version");
    EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), 157), 1000256);
    EXPECT_STREQ(p.api.Fg_getParameterName(p.fg(), 161), "DRA_Device1_Process4_Trigger_SoftwareTriggerPulse");
    EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), "DRA_Device1_Process4_Trigger_SoftwareTriggerPulse"), 1000768);
}

TEST_F(Binding, RegistersAreNotAskedForWhenSwitchedOff) {
    ScopedEnv dra("TEVO_ENABLE_DRA", "no");
    const int before = torvelSimRegisterQueries();
    Plugin& p = open();
    // With the switch off, the simulated board's register query counter does not move during
    // start-up.
    EXPECT_EQ(torvelSimRegisterQueries(), before);
    EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), "DRA_Device1_Process0_BoardStatus_Version"), -2070);
}

// A host tree of its own: two mirrorable leaves, a field, a name the host
// does not know, and a group behind a top-level leaf.
class MirrorTree {
public:
    // The first group holds XOffset, a field leaf, a nested group and YOffset; a top-level leaf
    // follows it, then another group. Only FpgaTemperature and Process0's XOffset are expected in
    // the mirror: the field and the unknown YOffset are skipped, the nested group is entered, and
    // nothing at or after the top-level leaf is taken.
    MirrorTree() {
        RegisterInfo* inner = tree.group("", {tree.leaf(RI_DOUBLE, "Device1_Process0_BoardStatus_FpgaTemperature")});
        RegisterInfo* first = tree.group("", {tree.leaf(RI_UINT, "Device1_Process0_Buffer_0_XOffset"),
                                              tree.leaf(RI_UINT_FIELD, "Device1_Process0_LookupTable_R_0_LUTcontent"),
                                              inner, tree.leaf(RI_UINT, "Device1_Process0_Buffer_0_YOffset")});
        RegisterInfo* stop = tree.leaf(RI_UINT, "Device1_Process1_Buffer_0_YOffset");
        // Chains the top-level leaf after the first group and a further group after that leaf.
        first->next = stop;
        stop->next = tree.group("", {tree.leaf(RI_UINT, "Device1_Process1_Buffer_0_XOffset")});
        root = first;
        // Id 0 hides YOffset from the host, so it cannot be mirrored.
        simhost_set_id("Device1_Process0_Buffer_0_YOffset", 0);
    }
    const RegisterInfo* root = nullptr;

private:
    testing_support::HostTreeBuilder tree;
};

TEST_F(Binding, MirrorSwitchWords) {
    struct Row {
        const char* value;
        bool on;
    } rows[] = {{"yes", true}, {"TRUE", true}, {"On", true},   {"1", true},  {"", false},
                {" yes", false}, {"yes ", false}, {"0", false}, {"y", false}, {"off", false}};
    for (const Row& row : rows) {
        MirrorTree tree;
        simhost_set_parameter_info(tree.root);
        ScopedEnv mirror("TEVO_ENABLE_DKXA", row.value);
        Plugin& p = open();
        EXPECT_EQ(p.api.Fg_getNrOfParameter(p.fg()), row.on ? 164 : 162) << "'" << row.value << "'";
        close();
        // Detaches the tree before it is destroyed at the end of the iteration.
        simhost_set_parameter_info(nullptr);
    }
}

TEST_F(Binding, MirroredParametersFollowTheRegistersInNameOrder) {
    MirrorTree tree;
    simhost_set_parameter_info(tree.root);
    ScopedEnv mirror("TEVO_ENABLE_DKXA", "yes");
    ScopedEnv dra("TEVO_ENABLE_DRA", "1");
    Plugin& p = open();
    // 5 register parameters and then the 2 mirrored ones follow the 162, so the mirrored ones
    // start at index 167.
    ASSERT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 162 + 5 + 2);
    const char* expected[] = {"Device1_Process0_BoardStatus_FpgaTemperature", "Device1_Process0_Buffer_0_XOffset"};
    for (int i = 0; i < 2; ++i) {
        // Mirrored names come in name order (BoardStatus sorts before Buffer), with a DKXA_ prefix
        // and an id of host id + 2000000; a host id of 5 would give 2000005.
        const std::string name = std::string("DKXA_") + expected[i];
        EXPECT_EQ(p.api.Fg_getParameterName(p.fg(), 167 + i), name);
        const int id = simhost_id_of(expected[i]) + 2000000;
        EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), 167 + i), id);
        EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), name.c_str()), id);
    }
    close();
    simhost_set_parameter_info(nullptr);
}

TEST_F(Binding, HostTreeOfTheDesignMirrorsEveryScalarParameter) {
    // No tree is installed here, so the host tree the plugin walks is the one the simulator
    // derives from the applet design.
    testing_support::Design design = testing_support::appletDesign("TetraFrameMono");
    ASSERT_TRUE(design);
    std::vector<std::string> scalars;
    for (int i = 0; i < torvelSimParameterCount(design.get()); ++i)
        if (torvelSimParameter(design.get(), i)->type <= TORVEL_STRING)
            scalars.push_back(torvelSimParameter(design.get(), i)->name);
    // The design is released before the plugin is opened.
    design.reset();
    std::sort(scalars.begin(), scalars.end());

    ScopedEnv mirror("TEVO_ENABLE_DKXA", "1");
    Plugin& p = open("TetraFrameMono");
    // Each scalar is mirrored exactly once, after the applet's 157 parameters.
    ASSERT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 157 + static_cast<int>(scalars.size()));
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        const int index = 157 + static_cast<int>(i);
        ASSERT_EQ(p.api.Fg_getParameterName(p.fg(), index), "DKXA_" + scalars[i]);
        EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), index), simhost_id_of(scalars[i].c_str()) + 2000000);
    }
}

}  // namespace
