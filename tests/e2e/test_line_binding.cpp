// The six line-scan plug-ins on the simulated board: the design bound at
// start-up, the SDK names, descriptions and events through the exports,
// the typed calls the binding answers, raw registers and the design mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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

// SDK parameter ids the tests query directly. The read-only message further down shows that 24114
// is named FG_PARAM_DESCR.
constexpr int kNrOfProcesses = 3070;
constexpr int kParamDescr = 24114;

struct LineCase {
    const char* name;
    int cameras;
    // cameras is the number of ports. parameters is the count that Fg_getNrOfParameter must
    // report. last is the name at the final index.
    int parameters;  // rows of the SDK table
    const char* last;
};

const LineCase kApplets[] = {
    {"TetraRowTrichrome", 4, 165, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"},
    {"TetraRowMono", 4, 160, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"},
    {"BinaRowTrichrome", 2, 165, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"},
    {"BinaRowMono", 2, 160, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"},
    {"UnoRowTrichrome", 1, 165, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"},
    {"UnoRowMono", 1, 159, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"},
};

// These make gtest print the applet name in messages and use it as the test instance name.
void PrintTo(const LineCase& applet, std::ostream* out) { *out << applet.name; }
std::string appletName(const testing::TestParamInfo<LineCase>& info) { return info.param.name; }

class LineBinding : public testing_support::OpenedPlugin {
protected:
    Plugin& open(const char* applet = "TetraRowTrichrome") { return OpenedPlugin::open(applet); }
};

// Returns the names passed to each host id lookup, in call order.
std::vector<std::string> hostLookups() { return testing_support::hostCallTexts("Fg_getParameterIdByName"); }

// ---- Start-up on each applet's own design ----------------------------------------------------

class EveryLineApplet : public LineBinding, public testing::WithParamInterface<LineCase> {};

// Level 4 is captured, so any "cannot retrieve" message would be seen. The host lookups must start
// with the design list exactly, in order and once each, followed directly by the first start-up
// routine's text.
TEST_P(EveryLineApplet, BindsEveryDesignParameterOnceInListOrderWithoutAMessage) {
    LogCapture capture(4);
    const std::vector<std::string> expected = testing_support::designList(GetParam().name);

    open(GetParam().name);
    // The start-up routines look the design's texts up afterwards.
    const auto asked = hostLookups();
    ASSERT_GT(asked.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(asked[expected.size()], "Device1_Process0_Debug_Entries");
    EXPECT_TRUE(messagesContaining("cannot retrieve").empty()) << messagesContaining("cannot retrieve").front();
}

// Every index must have a name that resolves to the same id as the index lookup. The index one
// past the last row gives null and records -2070.
TEST_P(EveryLineApplet, IndexNamesAndIdsAgreeUpToTheLastRow) {
    Plugin& p = open(GetParam().name);
    const int count = p.api.Fg_getNrOfParameter(p.fg());
    ASSERT_EQ(count, GetParam().parameters);
    for (int i = 0; i < count; ++i) {
        const char* name = p.api.Fg_getParameterName(p.fg(), i);
        ASSERT_NE(name, nullptr) << i;
        EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), name), p.api.Fg_getParameterId(p.fg(), i)) << name;
    }
    EXPECT_STREQ(p.api.Fg_getParameterName(p.fg(), count - 1), GetParam().last);
    EXPECT_EQ(p.api.Fg_getParameterName(p.fg(), count), nullptr);
    EXPECT_EQ(p.lastError(), -2070);
}

// The port count on any DMA index; descriptions on the cameras there are.
TEST_P(EveryLineApplet, PortCountAndDescriptionsByDmaIndex) {
    Plugin& p = open(GetParam().name);
    const int cameras = GetParam().cameras;
    // The process count is the same for every DMA index, even out-of-range ones such as 9.
    for (int dma : {0, cameras, 9}) {
        int32_t processes = -1;
        EXPECT_EQ(p.api.Fg_getParameterWithType(p.fg(), kNrOfProcesses, &processes, dma, FG_PARAM_TYPE_INT32), 0);
        EXPECT_EQ(processes, cameras);
    }
    for (int dma : {-1, 0, cameras - 1, cameras}) {
        // The buffer goes in holding the parameter name. On success it comes back holding a char
        // pointer to a copied description, which is read out with memcpy and must be released with
        // the matching free call.
        char buffer[64] = "FG_LINEPERIODE";
        // Only indexes from 0 to cameras - 1 have a description. With 4 cameras, -1 and 4 give
        // -2070.
        const int expected = dma >= 0 && dma < cameras ? 0 : -2070;
        EXPECT_EQ(p.api.Fg_getParameterWithType(p.fg(), kParamDescr, buffer, dma, FG_PARAM_TYPE_STRING_COPY),
                  expected)
            << dma;
        if (expected == 0) {
            char* copy = nullptr;
            std::memcpy(&copy, buffer, sizeof copy);
            EXPECT_EQ(std::string(copy, 27), "Length of the ExSync period");
            EXPECT_EQ(p.api.Fg_freeParameterStringWithType(p.fg(), kParamDescr, copy, dma, FG_PARAM_TYPE_STRING_COPY),
                      0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Line, EveryLineApplet, testing::ValuesIn(kApplets), appletName);

// ---- Design parameters the host does not know ---------------------------------------------------

TEST_F(LineBinding, OneMissingDesignParameterGivesOneMessageAndStartUpGoesOn) {
    LogCapture capture(4);
    // The host reports id 0 for one design name. Start-up must log one message for it and carry
    // on.
    simhost_set_id("Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period", 0);
    Plugin& p = open();
    const auto messages = messagesContaining("cannot retrieve");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], LogCapture::prefix() +
                               "cannot retrieve KX id for KX parameter: "
                               "'Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period'");
    const auto asked = hostLookups();
    const auto at = std::find(asked.begin(), asked.end(), "Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period");
    // The missing name is lookup index 207, between the debouncing entries of processes 0 and 1.
    // The 363 design lookups end before index 362, where the start-up routines begin. The count of
    // 165 shows that the missing parameter does not shrink the table.
    ASSERT_EQ(at - asked.begin(), 207) << "the 208th lookup";
    EXPECT_EQ(at[-1], "Device1_Process0_Trigger_Trigger_LineTrgDebouncingTime");
    EXPECT_EQ(at[1], "Device1_Process1_Trigger_Trigger_LineTrgDebouncingTime");
    ASSERT_GT(asked.size(), 362u);
    EXPECT_EQ(asked[362], "Device1_Process0_Debug_Entries") << "the design list ends before the start-up routines";
    EXPECT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 165);
}

TEST_F(LineBinding, NothingIsLoggedWhileLevelFourIsOff) {
    // The capture is set to level 5, so the level-4 message for the id of -3 must not be produced.
    LogCapture capture(5);
    simhost_set_id("Device1_Process1_Trigger_Analyzer_Clear_Value", -3);
    open("UnoRowMono");
    EXPECT_TRUE(messagesContaining("cannot retrieve").empty());
}

// ---- What the typed calls answer before the catalogue exists ----------------------------------

TEST_F(LineBinding, UnknownAndReadOnlyIdsAreRefusedWithTheirMessage) {
    // BinaRowMono has two cameras. Process 2 is therefore out of range, and its refusals give
    // -2070 without a message. A known id on a valid process that cannot be set gives -12 with a
    // message. Every answer is also recorded as the last error.
    LogCapture capture(4);
    Plugin& p = open("BinaRowMono");
    capture.clear();
    int32_t value = 0;
    struct Row {
        bool set;
        int id;
        int dma;
        int answer;
        const char* message;  // null: none
    } rows[] = {
        {false, 4711, 1, -2070, "trying to get unknown SDK parameter '4711' on process 1!"},
        {true, 4711, 0, -2070, "trying to set unknown SDK parameter '4711' on process 0!"},
        {true, kParamDescr, 1, -12, "trying to set read-only SDK parameter 'FG_PARAM_DESCR' on process 1!"},
        {false, 4711, 2, -2070, nullptr},
        {true, kParamDescr, 2, -2070, nullptr},
    };
    for (const Row& row : rows) {
        capture.clear();
        const int answer = row.set ? p.api.Fg_setParameterWithType(p.fg(), row.id, &value, row.dma, FG_PARAM_TYPE_INT32)
                                   : p.api.Fg_getParameterWithType(p.fg(), row.id, &value, row.dma, FG_PARAM_TYPE_INT32);
        EXPECT_EQ(answer, row.answer) << row.id;
        EXPECT_EQ(p.lastError(), row.answer);
        if (row.message)
            capture.expectOnly("tevo.wrapper.BinaRowMono", 4, row.message);
        else
            EXPECT_EQ(capture.count(), 0u);
    }
}

// ---- Events of the applet's own design ------------------------------------------------------------

TEST_F(LineBinding, EventMasksAndNamesOfTheDesign) {
    // On a two-camera design, FG_OVERFLOW_CAM2 has mask 0. The SDK name and the design name of the
    // custom signal share bit 35. Bit 1 gives back the design's name, but bit 2 gives back the SDK
    // name. Bit 36 gives null and records -2070.
    Plugin& p = open("BinaRowTrichrome");
    struct Row {
        const char* name;
        uint64_t mask;
    } rows[] = {
        {"FG_OVERFLOW_CAM0", 1},
        {"FG_OVERFLOW_CAM1", 2},
        {"FG_OVERFLOW_CAM2", 0},
        {"FG_TRIGGER_INPUT0_RISING", 4},
        {"FG_TRIGGER_FRONT_GPI3_FALLING", uint64_t{1} << 25},
        {"FG_END_OF_LINE_CAM_PORT_1", uint64_t{1} << 33},
        {"FG_CUSTOM_SIGNAL_EVENT_1", uint64_t{1} << 35},
        {"Device1_Process2_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1", uint64_t{1} << 35},
    };
    for (const Row& row : rows) EXPECT_EQ(p.api.Fg_getEventMask(p.fg(), row.name), row.mask) << row.name;
    EXPECT_STREQ(p.api.Fg_getEventName(p.fg(), 1), "Device1_Process0_Overflow_Overflow");
    EXPECT_STREQ(p.api.Fg_getEventName(p.fg(), 2), "FG_OVERFLOW_CAM1");
    EXPECT_STREQ(p.api.Fg_getEventName(p.fg(), uint64_t{1} << 35), "FG_CUSTOM_SIGNAL_EVENT_1");
    EXPECT_EQ(p.api.Fg_getEventName(p.fg(), uint64_t{1} << 36), nullptr);
    EXPECT_EQ(p.lastError(), -2070);
}

// The runtime is asked for each event once, however many blocks bind them.
TEST_F(LineBinding, EachDesignEventIsFetchedOnce) {
    // The counter adds up across tests, so only the growth during this open is checked.
    const int before = torvelSimEventQueries();
    open("TetraRowTrichrome");
    EXPECT_EQ(torvelSimEventQueries() - before, 46 + 1) << "46 events and the end of the list";
}

// ---- Raw registers and the design mirror ------------------------------------------------------------

TEST_F(LineBinding, RegistersFollowTheLastTableRow) {
    // Enabling raw registers adds rows after the 159 table rows. Row 159 is named "DRA_" plus the
    // name of register 1, and its id is 1000000 plus that register's runtime id.
    ScopedEnv dra("TEVO_ENABLE_DRA", "TRUE");
    Plugin& p = open("UnoRowMono");
    fpga_design* design = nullptr;
    p.api.Info(0x1040, 0, 0, &design, nullptr);
    const int registers = GlivGetNrOfRegister(design);
    ASSERT_GT(registers, 0);
    ASSERT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 159 + registers);
    const std::string first = std::string("DRA_") + GlivGetRegisterName(design, 1);
    EXPECT_EQ(p.api.Fg_getParameterName(p.fg(), 159), first);
    EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), 159),
              1000000 + GlivGetRegisterByName(design, GlivGetRegisterName(design, 1)));
    EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), first.c_str()), p.api.Fg_getParameterId(p.fg(), 159));
}

// A host tree of two mirrorable parameters, one of which the host answers
// with a negative id.
class MirrorTree {
public:
    // tree_ is declared before root_, so it is built first. The root_ initialiser needs it, and it
    // owns the nodes root_ points to.
    MirrorTree()
        : root_(tree_.group("", {tree_.leaf(RI_UINT, "Device1_Process0_Trigger_Trigger_ExsyncEnable"),
                                 tree_.leaf(RI_DOUBLE, "Device1_Process0_Trigger_Trigger_ExsyncPeriod")})) {}
    const RegisterInfo* root() const { return root_; }

private:
    testing_support::HostTreeBuilder tree_;
    RegisterInfo* root_;
};

// A host tree whose groups lead back to themselves: each is walked once.
TEST_F(LineBinding, ACyclicHostTreeEndsTheMirrorWalk) {
    MirrorTree tree;
    auto* root = const_cast<RegisterInfo*>(tree.root());
    // Builds a cycle. The inner group's children are the root and the root's first leaf, and the
    // root and inner point to each other through next. The vector and inner must outlive the walk,
    // which happens during open.
    std::vector<RegisterInfo*> loop = {root, root->value.group.children[0]};
    RegisterInfo inner = *root;
    inner.value.group.childCount = 2;
    inner.value.group.children = loop.data();
    inner.next = root;
    root->next = &inner;
    simhost_set_parameter_info(root);
    ScopedEnv mirror("TEVO_ENABLE_DKXA", "1");
    Plugin& p = open("UnoRowTrichrome");
    // Even with the cycle, each of the two leaf identifiers is added once: 165 table rows plus 2.
    EXPECT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 165 + 2) << "each identifier once";
    // The plug-in is closed before the parameter info is cleared, because the host still points at
    // this test's local tree.
    close();
    simhost_set_parameter_info(nullptr);
}

TEST_F(LineBinding, MirroredParametersAreIndexedAndResolvedByName) {
    MirrorTree tree;
    simhost_set_parameter_info(tree.root());
    // ExsyncEnable gets the id -5 and is dropped. That leaves 160 table rows plus the one mirrored
    // ExsyncPeriod, at index 160 with id 2000000 plus its host id. A name lookup of the dropped
    // parameter gives -2070.
    simhost_set_id("Device1_Process0_Trigger_Trigger_ExsyncEnable", -5);
    ScopedEnv mirror("TEVO_ENABLE_DKXA", "Yes");
    Plugin& p = open("TetraRowMono");
    ASSERT_EQ(p.api.Fg_getNrOfParameter(p.fg()), 161) << "a negative host id is no parameter";
    const char* name = "DKXA_Device1_Process0_Trigger_Trigger_ExsyncPeriod";
    EXPECT_STREQ(p.api.Fg_getParameterName(p.fg(), 160), name);
    const int id = 2000000 + simhost_id_of("Device1_Process0_Trigger_Trigger_ExsyncPeriod");
    EXPECT_EQ(p.api.Fg_getParameterId(p.fg(), 160), id);
    EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), name), id);
    EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), "DKXA_Device1_Process0_Trigger_Trigger_ExsyncEnable"), -2070);
    close();
    simhost_set_parameter_info(nullptr);
}

}  // namespace
