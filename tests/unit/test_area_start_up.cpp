// The start-up routines of an area applet object against a scripted host:
// the tables read from the design's texts, what a bad text leaves in them,
// the simulator start state and the trigger start of every camera.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "applet.h"
#include "descriptors.h"
#include "log_capture.h"

namespace {

using testing_support::LogCapture;

// One host call as the scripted host records it: set is true for a write; value holds the first
// four bytes written, and 0 for a read.
struct HostCall {
    bool set;
    std::string name;
    int dmaIndex;
    int type;
    uint32_t value;
};

// The host: every name has an id of its own, texts come from `texts`.
struct ScriptedHost {
    // Ids are handed out in first-lookup order. names keeps an empty entry at index 0, so real ids
    // start at 1 and 0 is left to mean a name the host does not know.
    std::map<std::string, int> ids;
    std::vector<std::string> names{""};  // by id
    std::map<std::string, std::string> texts;
    std::set<std::string> unknown;  // names the host does not know
    std::set<std::string> failing;  // names whose read or write the host refuses
    std::vector<HostCall> calls;

    // emplace inserts only on a name's first lookup, so a later lookup returns the same id. The
    // tests call this themselves to learn the id the applet was given. Example: on a fresh host
    // the first name gets 1 and the second gets 2.
    int idOf(const std::string& name) {
        if (unknown.count(name)) return 0;
        auto [it, added] = ids.emplace(name, static_cast<int>(names.size()));
        if (added) names.push_back(name);
        return it->second;
    }
    // Id 0 or an id past the table gives the empty name. Such a call is recorded under "" and
    // finds no text.
    const std::string& nameOf(int id) const {
        static const std::string none;
        return id > 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : none;
    }
} gHost;

// The host handle is ignored; every applet shares the one global host.
int hostIdByName(Fg_Struct_s*, const char* name) { return gHost.idOf(name); }

// The read is recorded before the failure check, so refused reads still show in calls. Only string
// reads fill value, with the stored text or "" when the name has none. Reads of other types leave
// value untouched and report success.
int hostGet(Fg_Struct_s*, int id, void* value, int dmaIndex, FgParamTypes type) {
    const std::string& name = gHost.nameOf(id);
    gHost.calls.push_back({false, name, dmaIndex, type, 0});
    if (gHost.failing.count(name)) return -77;
    if (type == FG_PARAM_TYPE_STRING) {
        auto it = gHost.texts.find(name);
        std::strcpy(static_cast<char*>(value), it == gHost.texts.end() ? "" : it->second.c_str());
    }
    return 0;
}

// The first four bytes of value are recorded whatever the value type. A refused write is recorded
// too, before the -77 is returned.
int hostSet(Fg_Struct_s*, int id, const void* value, int dmaIndex, FgParamTypes type) {
    const std::string& name = gHost.nameOf(id);
    uint32_t word = 0;
    std::memcpy(&word, value, sizeof word);
    gHost.calls.push_back({true, name, dmaIndex, type, word});
    return gHost.failing.count(name) ? -77 : 0;
}

// The design's texts of one camera process as the shipped designs carry them.
void seedProcess(int k, bool gray) {
    // For k = 2 the prefix is "Device1_Process2_".
    const std::string p = "Device1_Process" + std::to_string(k) + "_";
    auto& t = gHost.texts;
    // Two debug entries; expectComplete checks the Inject entry as monitor 0 and the InjectMonitor
    // entry as monitor 1.
    t[p + "Debug_Entries"] = "2";
    t[p + "Debug_Name0"] = "CameraInput";
    t[p + "Debug_Type0"] = "Inject";
    t[p + "Debug_Path0"] = "Debug_CameraInput";
    t[p + "Debug_Name1"] = "BufferOutput";
    t[p + "Debug_Type1"] = "InjectMonitor";
    t[p + "Debug_Path1"] = "Debug_BufferOutput";
    t[p + "OutputFormat_FG_FORMAT_NoOfInputs"] = "5";
    t[p + "OutputFormat_FG_FORMAT_MaxBits"] = "16";
    // The same index i picks the colour or mono name, so input i differs only by the gray switch.
    const char* colour[] = {"FG_COL24", "FG_COL30", "FG_COL36", "FG_COL42", "FG_COL48"};
    const char* mono[] = {"FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14", "FG_GRAY16"};
    for (int i = 0; i < 5; ++i) {
        t[p + "OutputFormat_FG_FORMAT_Input" + std::to_string(i)] = gray ? mono[i] : colour[i];
        t[p + "OutputFormat_FG_FORMAT_InputFlag" + std::to_string(i)] = "1";
    }
}

class ScriptedApplet : public FgKxWrapperImpl {
public:
    // Routes the applet's name lookups, reads and writes to the scripted functions above.
    // hostHandle only gives the host pointer an address that lives as long as this object.
    explicit ScriptedApplet(const tevo::AppletDescriptor& applet) : FgKxWrapperImpl(applet) {
        d->hostFg = reinterpret_cast<Fg_Struct_s*>(&hostHandle);
        d->getParameterIdByNameFn = hostIdByName;
        d->hostFunctions->Fg_getParameterWithType = hostGet;
        d->hostFunctions->Fg_setParameterWithType = hostSet;
    }
    // Returns the catalogued record pointer unchecked; callers dereference it, so the record must
    // exist for that process and id.
    const RegisterInfo* record(int process, int id) { return parameterRecordIndex[process][id]; }
    int hostHandle = 0;
};

class AreaStartUp : public testing::Test {
protected:
    // Resets the whole host, ids included. Looping tests call SetUp again themselves so each case
    // starts from four colour processes.
    void SetUp() override {
        gHost = ScriptedHost{};
        for (int k = 0; k < 4; ++k) seedProcess(k, false);
    }
    // Binds and catalogues an applet object, then runs the routines alone:
    // the log and the host's record start with them.
    ScriptedApplet& start(const tevo::AppletDescriptor& descriptor = tevo::designs::kTetraFrameMosaic) {
        // Replacing owner destroys the applet of an earlier call.
        owner = std::make_unique<ScriptedApplet>(descriptor);
        owner->initInternalMaps();
        owner->retrieveIds();
        owner->createUserParameters();
        // Both are cleared after the catalogue steps, so log counts and host calls cover only
        // executeInitRoutines.
        log.clear();
        gHost.calls.clear();
        owner->executeInitRoutines();
        return *owner;
    }
    std::vector<HostCall> writes() const {
        std::vector<HostCall> out;
        for (const HostCall& c : gHost.calls)
            if (c.set) out.push_back(c);
        return out;
    }
    // Checks one process against the tables seedProcess writes for a colour design.
    static void expectComplete(const tevo::ProcessState& s, int k) {
        SCOPED_TRACE("process " + std::to_string(k));
        // An ASSERT here ends only this helper, before entries or inputs are indexed past the
        // count.
        ASSERT_EQ(s.debug.count, 2);
        EXPECT_EQ(s.debug.entries[0].name, "CameraInput");
        EXPECT_EQ(s.debug.entries[0].monitor, 0);
        EXPECT_EQ(s.debug.entries[1].path, "Debug_BufferOutput");
        EXPECT_EQ(s.debug.entries[1].monitor, 1);
        ASSERT_EQ(s.outputFormats.inputCount, 5);
        EXPECT_EQ(s.outputFormats.maxBits, 16);
        const int32_t formats[] = {2, 5, 7, 9, 6}, bits[] = {8, 10, 12, 14, 16};
        for (int i = 0; i < 5; ++i) {
            const auto& input = s.outputFormats.inputs[static_cast<std::size_t>(i)];
            EXPECT_EQ(input.format, formats[i]);
            EXPECT_EQ(input.bits, bits[i]);
            EXPECT_TRUE(input.hasSelect);
            const std::string name = "Device1_Process" + std::to_string(k) + "_OutputFormat_Convert" +
                                     std::to_string(i) + "_VirtualTrash_EnableTrash_Value";
            // idOf returns the id the applet got for the same name, because ids never change once
            // given.
            EXPECT_EQ(input.selectId, gHost.idOf(name));
        }
    }

    LogCapture log{0};
    std::unique_ptr<ScriptedApplet> owner;
};

TEST_F(AreaStartUp, EveryProcessLearnsItsTablesAndStartValues) {
    ScriptedApplet& applet = start();
    for (int k = 0; k < 4; ++k) {
        const tevo::ProcessState& s = applet.state(k);
        expectComplete(s, k);
        // The same start values are expected for all four processes.
        EXPECT_EQ(s.simulator.lineWidth, 1024u);
        EXPECT_EQ(s.simulator.frameHeight, 1024u);
        EXPECT_EQ(s.simulator.lineGap + s.simulator.frameGap, 0u);
        EXPECT_EQ(s.simulator.maxPixelRate, 1.28e9);
        EXPECT_EQ(s.simulator.frameRate, 10.0);
        EXPECT_EQ(s.bayerPatternIndex, 2);
        // The record's maximum is the pixel rate in millions: 1.28e9 / 1e6 = 1280.
        EXPECT_EQ(applet.record(k, 30106)->value.f64.max, 1280.0);
    }
    const tevo::area::BoardOutputSelects quad{60, 64, 76, 80, 5, 5, 5, 5, 60, 64};
    EXPECT_EQ(applet.boardOutputSelects(), quad);
    // A clean start-up logs nothing.
    EXPECT_EQ(log.count(), 0u);

    // Every text is read with value type 6 at the process's DMA index, the
    // input flags at index 0.
    for (const HostCall& c : gHost.calls) {
        // Only reads are checked here; trigger writes are covered by the next test.
        if (c.set) continue;
        EXPECT_EQ(c.type, FG_PARAM_TYPE_STRING) << c.name;
        // "Device1_Process" has 15 characters, so index 15 holds the process digit, e.g. '3' for
        // Device1_Process3_Debug_Name0.
        const int k = c.name[15] - '0';
        EXPECT_EQ(c.dmaIndex, c.name.find("InputFlag") != std::string::npos ? 0 : k) << c.name;
    }
}

TEST_F(AreaStartUp, EachCameraHoldsItsOutputsWhileItsQueueIsCleared) {
    // Only camera 2's queue-clear write is refused; the other cameras must still get all three
    // writes.
    gHost.failing.insert("Device1_Process4_Trigger_TriggerCam2_Generators_ClearQueuePulse_Mode");
    start();
    std::vector<std::string> expected;
    for (int k = 0; k < 4; ++k) {
        const std::string cam = "Device1_Process4_Trigger_TriggerCam" + std::to_string(k);
        expected.push_back(cam + "_PulseFormGenerators_Clear_Mode=1");
        expected.push_back(cam + "_Generators_ClearQueuePulse_Mode=1");
        if (k != 2) expected.push_back(cam + "_PulseFormGenerators_Clear_Mode=0");  // camera 2 stops at the fault
    }
    std::vector<std::string> seen;
    // writes() includes the refused write, because hostSet records a call before it fails.
    for (const HostCall& c : writes()) {
        seen.push_back(c.name + "=" + std::to_string(c.value));
        EXPECT_EQ(c.type, FG_PARAM_TYPE_UINT32);
        // "Device1_Process4_Trigger_TriggerCam" has 35 characters, so index 35 is the camera
        // digit. Each camera's writes go to the DMA index equal to its number.
        EXPECT_EQ(c.dmaIndex, c.name[35] - '0') << c.name;
    }
    EXPECT_EQ(seen, expected);
    // The refused write produces exactly one log line, which names the process and passes on the
    // host's -77.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(std::string(log.at(0).text),
              LogCapture::prefix() + "start-up of process 2: trigger start failed with error -77");
}

// A text that breaks one table: the table keeps its complete records, the
// process's other table and the other processes are complete, one message.
struct BadText {
    // The setting name, without the process prefix, that the case spoils.
    const char* name;  // in process 1
    const char* text;  // null: the host refuses the read
    // The counts and maximum process 1 must end with; 0 means the table kept no record.
    int debugCount, inputCount, maxBits;
};

TEST_F(AreaStartUp, ABadTextEndsOnlyItsTable) {
    // A 128-character name, for the Debug_Name1 case.
    const std::string tooLong(128, 'x');
    const BadText cases[] = {
        {"Debug_Type1", "inject", 1, 5, 16},
        {"Debug_Type0", "Inject ", 0, 5, 16},
        {"Debug_Entries", "12", 0, 5, 16},  // a one-digit count only: two digits would be misread
        {"Debug_Entries", ":", 0, 5, 16},   // '0' + 10, past the one-character indices
        {"Debug_Entries", "", 0, 5, 16},
        {"Debug_Entries", nullptr, 0, 5, 16},
        {"Debug_Name1", tooLong.c_str(), 1, 5, 16},
        {"Debug_Path0", nullptr, 0, 5, 16},
        {"OutputFormat_FG_FORMAT_NoOfInputs", "x", 2, 0, 0},
        {"OutputFormat_FG_FORMAT_MaxBits", "8", 2, 0, 0},
        {"OutputFormat_FG_FORMAT_MaxBits", "160", 2, 0, 0},
        {"OutputFormat_FG_FORMAT_MaxBits", "1a", 2, 0, 0},
        {"OutputFormat_FG_FORMAT_Input3", "FG_COL42 ", 2, 3, 16},
        {"OutputFormat_FG_FORMAT_Input0", "fg_col24", 2, 0, 16},
        {"OutputFormat_FG_FORMAT_InputFlag4", nullptr, 2, 4, 16},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + (c.text ? c.text : "(refused)"));
        // SetUp reseeds all four processes, so only this case's spoiled text differs from a
        // complete design.
        SetUp();
        log.clear();
        const std::string name = std::string("Device1_Process1_") + c.name;
        // A text replaces the seeded one; a null text makes the host refuse the read instead.
        if (c.text)
            gHost.texts[name] = c.text;
        else
            gHost.failing.insert(name);
        ScriptedApplet& applet = start();
        const tevo::ProcessState& s = applet.state(1);
        EXPECT_EQ(s.debug.count, c.debugCount);
        EXPECT_EQ(s.outputFormats.inputCount, c.inputCount);
        EXPECT_EQ(s.outputFormats.maxBits, c.maxBits);
        // Processes 0, 2 and 3 must come out complete whatever process 1 met.
        for (int k : {0, 2, 3}) expectComplete(applet.state(k), k);
        // The simulator maximum is set even when a table of process 1 is cut short.
        EXPECT_EQ(applet.record(1, 30106)->value.f64.max, 1280.0);
        // Four cameras times three writes each: 12.
        EXPECT_EQ(writes().size(), 12u) << "every camera's trigger start";
        ASSERT_EQ(log.count(), 1u);
        // The single message carries the full spoiled name and -2031.
        EXPECT_NE(std::string(log.at(0).text).find("stopped at '" + name + "' with error -2031"), std::string::npos)
            << log.at(0).text;
    }
}

TEST_F(AreaStartUp, CountsOfZeroReadNoRecords) {
    // Counts of zero are valid, unlike the bad counts above, and must not log.
    gHost.texts["Device1_Process0_Debug_Entries"] = "0";
    gHost.texts["Device1_Process0_OutputFormat_FG_FORMAT_NoOfInputs"] = "0";
    ScriptedApplet& applet = start();
    EXPECT_EQ(applet.state(0).debug.count, 0);
    EXPECT_EQ(applet.state(0).outputFormats.inputCount, 0);
    EXPECT_EQ(applet.state(0).outputFormats.maxBits, 16) << "read after the count";
    // With a debug count of 0 no entry name is even asked for.
    for (const HostCall& c : gHost.calls)
        EXPECT_EQ(c.name.find("Device1_Process0_Debug_Name"), std::string::npos) << c.name;
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(AreaStartUp, InputFlagsAndSwitchIds) {
    const std::string p = "Device1_Process0_OutputFormat_";
    // Flag "0" and an empty flag give no switch, while "10" gives one. The switch of input 3 is
    // made unknown to the host, and input 4 gets a format outside the seeded ones.
    gHost.texts[p + "FG_FORMAT_InputFlag0"] = "0";
    gHost.texts[p + "FG_FORMAT_InputFlag1"] = "";
    gHost.texts[p + "FG_FORMAT_InputFlag2"] = "10";
    gHost.unknown.insert(p + "Convert3_VirtualTrash_EnableTrash_Value");
    gHost.texts[p + "FG_FORMAT_Input4"] = "FG_RGBX64";
    ScriptedApplet& applet = start();
    const auto& inputs = applet.state(0).outputFormats.inputs;
    EXPECT_FALSE(inputs[0].hasSelect);
    // No switch means the id stays 0 and no id lookup is kept.
    EXPECT_EQ(inputs[0].selectId, 0);
    EXPECT_FALSE(inputs[1].hasSelect);
    EXPECT_TRUE(inputs[2].hasSelect);
    EXPECT_EQ(inputs[2].selectId, gHost.idOf(p + "Convert2_VirtualTrash_EnableTrash_Value"));
    EXPECT_TRUE(inputs[3].hasSelect) << "a switch the host does not know is kept as answered";
    // An unknown name gets id 0 from idOf, and that 0 is what the applet stores.
    EXPECT_EQ(inputs[3].selectId, 0);
    EXPECT_EQ(inputs[4].format, 416);
    EXPECT_EQ(inputs[4].bits, 16);
    // None of these oddities shortens the table.
    EXPECT_EQ(applet.state(0).outputFormats.inputCount, 5);
}

// Start values that differ between the applets.
TEST_F(AreaStartUp, PerAppletRatesAndSelects) {
    // The expected simulator pixel rate and record maximum for each port, and the board output
    // selects.
    struct Case {
        const tevo::AppletDescriptor* applet;
        double pixelRate, maxMHz;
        tevo::area::BoardOutputSelects selects;
    };
    // Each maximum is its rate over 1e6, e.g. 1.5e9 gives 1500. The Trichrome rate is written as 8
    // / 0.000000008, and both values are compared exactly as written.
    const Case cases[] = {
        {&tevo::designs::kTetraFrameTrichrome, 8 / 0.000000008, 999.9999999999999, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
        {&tevo::designs::kBinaFrameMosaic, 1.5e9, 1500.0, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
        {&tevo::designs::kBinaFrameMono, 1.5e9, 1500.0, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
        {&tevo::designs::kUnoFrameMono, 2.5e9, 2500.0, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applet->name);
        SetUp();
        // Processes 0 and 1 are reseeded, in mono names for a gray sensor; processes 2 and 3 keep
        // the colour texts from SetUp.
        for (int k = 0; k < 2; ++k) seedProcess(k, c.applet->constants->sensor == tevo::Sensor::Gray);
        ScriptedApplet& applet = start(*c.applet);
        // Only the applet's own ports are checked.
        for (int k = 0; k < c.applet->ports; ++k) {
            EXPECT_EQ(applet.state(k).simulator.maxPixelRate, c.pixelRate);
            EXPECT_EQ(applet.record(k, 30106)->value.f64.max, c.maxMHz);
        }
        EXPECT_EQ(applet.boardOutputSelects(), c.selects);
        // Three trigger writes for each port.
        EXPECT_EQ(writes().size(), 3u * static_cast<std::size_t>(c.applet->ports));
        EXPECT_EQ(log.count(), 0u);
    }
}

}  // namespace
