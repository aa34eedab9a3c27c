// The start-up routines of the nine area plug-ins on the simulated board:
// the trigger start of every camera in the host's call log, the board
// output selects and the simulator's pixel-frequency limit, and a bad design
// text that costs one table and one message, not the start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "sim_host.h"

using testing_support::DesignTextReplacement;
using testing_support::hostCalls;
using testing_support::LogCapture;
using testing_support::Plugin;

namespace {

// Passed to open() so that only the start-up routines run and no default values are written.
constexpr int kSkipDefaults = 1;
constexpr int kPixelFrequency = 30106;

// One row per area applet: its camera count, the expected pixel-frequency maximum and the ten
// expected output-select values.
struct AreaApplet {
    const char* name;
    int cameras;
    double maxMHz;
    int32_t selects[10];  // GPO 0 .. 7, front GPO 0 and 1
};

// The maxima are compared exactly, so the trichrome and mono values are written as the doubles the
// simulator yields.
const AreaApplet kAreaApplets[] = {
    {"TetraFrameMosaic", 4, 1280.0, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameTrichrome", 4, 999.9999999999999, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameMono", 4, 999.9999999999999, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"BinaFrameMosaic", 2, 1500.0, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
    {"BinaFrameTrichrome", 2, 999.9999999999999, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
    {"BinaFrameMono", 2, 1500.0, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
    {"UnoFrameMosaic", 1, 2500.0, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameTrichrome", 1, 999.9999999999999, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameMono", 1, 2500.0, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
};

void PrintTo(const AreaApplet& a, std::ostream* os) { *os << a.name; }

class StartUpRoutines : public ::testing::TestWithParam<AreaApplet> {
protected:
    // Each applet starts from an empty host log and fresh simulated registers.
    void SetUp() override { simhost_reset(); }
};

TEST_P(StartUpRoutines, TriggerStartSelectsAndPixelFrequencyLimit) {
    const AreaApplet& a = GetParam();
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));

    // Per camera: pulse-form generators held cleared, queue cleared,
    // generators released; in the trigger process, at the camera's index.
    std::vector<std::pair<int, int64_t>> expected;
    for (int k = 0; k < a.cameras; ++k) {
        // The trigger process number is the camera count. For example, TetraFrameMosaic, with 4
        // cameras, uses Device1_Process4_Trigger.
        const std::string cam =
            "Device1_Process" + std::to_string(a.cameras) + "_Trigger_TriggerCam" + std::to_string(k) + "_";
        const int clear = simhost_id_of((cam + "PulseFormGenerators_Clear_Mode").c_str());
        const int queue = simhost_id_of((cam + "Generators_ClearQueuePulse_Mode").c_str());
        ASSERT_GT(clear, 0);
        ASSERT_GT(queue, 0);
        // Three writes per camera: the pulse-form clear set to 1, the queue clear set to 1, then
        // the pulse-form clear set back to 0.
        expected.insert(expected.end(), {{clear, 1}, {queue, 1}, {clear, 0}});
    }
    std::vector<std::pair<int, int64_t>> written;
    int index = 0;
    for (const SimHostCall& c : hostCalls("Fg_setParameterWithType")) {
        written.emplace_back(c.id, c.value);
        EXPECT_EQ(c.type, FG_PARAM_TYPE_UINT32);
        // The writes come three per camera in camera order, so write i goes to DMA index i / 3.
        EXPECT_EQ(c.dmaIndex, index++ / 3);
    }
    EXPECT_EQ(written, expected);

    for (int dma = 0; dma < a.cameras; ++dma) {
        for (int n = 0; n < 10; ++n) {
            int32_t select = -1;
            // The ten outputs are read at ids 200384 to 200393, in the order of selects[].
            EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 200384 + n, &select, dma, FG_PARAM_TYPE_INT32),
                      0);
            EXPECT_EQ(select, a.selects[n]) << "output " << n << " on camera " << dma;
        }
        const RegisterInfo* frequency = plugin.record(kPixelFrequency, dma);
        ASSERT_NE(frequency, nullptr);
        EXPECT_EQ(frequency->value.f64.max, a.maxMHz) << "camera " << dma;
    }
}

INSTANTIATE_TEST_SUITE_P(Area, StartUpRoutines, ::testing::ValuesIn(kAreaApplets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartUpRoutinesFailure, ABadDesignTextCostsOneTableAndOneMessage) {
    // Collects log messages so that expectOnly can require exactly the one start-up message.
    LogCapture log{0};
    const std::string longName(1000, 'n');
    // Two bad texts: a type entry replaced with an unexpected word, and a name 1000 characters
    // long. Each must be refused with -2031.
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"Device1_Process1_Debug_Type1", "inject"},
                                     {"Device1_Process1_Debug_Name0", longName}}) {
        SCOPED_TRACE(name);
        simhost_reset();
        Plugin plugin("TetraFrameMosaic");
        {
            // The replacement lasts only while the block runs, so it covers open() and nothing
            // after it.
            DesignTextReplacement replacement({{name, text}});
            ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
        }
        log.expectOnly("tevo.wrapper.TetraFrameMosaic", 4,
                       "start-up of process 1: debug modules stopped at '" + name + "' with error -2031");

        // The process's output formats and the later processes were read in
        // full, and every camera's trigger started.
        std::vector<int> read;
        for (const SimHostCall& c : hostCalls("Fg_getParameterWithType")) read.push_back(c.id);
        auto wasRead = [&](const char* n) {
            return std::find(read.begin(), read.end(), simhost_id_of(n)) != read.end();
        };
        // Reads from before the bad entry (process 1's output formats), after it (process 2) and
        // from a later process show that start-up went on.
        EXPECT_TRUE(wasRead("Device1_Process1_OutputFormat_FG_FORMAT_InputFlag4"));
        EXPECT_TRUE(wasRead("Device1_Process2_Debug_Path1"));
        EXPECT_TRUE(wasRead("Device1_Process3_OutputFormat_FG_FORMAT_InputFlag4"));
        // Four cameras times the three trigger-start writes. The bad text adds no write.
        EXPECT_EQ(hostCalls("Fg_setParameterWithType").size(), 12u);
        log.clear();
    }
}

}  // namespace
