// The image-path, simulator, debug and board parameters on the line-scan
// applets: each setter writes the design parameters of its own camera
// process with that camera's DMA index and the applet's own constants,
// the getters read the board from process 0, the line-scan limits hold,
// and a refused design write leaves the cached value as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "sim_host.h"

using testing_support::Plugin;

namespace {

constexpr int kSkipDefaults = 1;

std::string prefixOf(int process) { return "Device1_Process" + std::to_string(process) + "_"; }

// A value as the host hands it over, in the parameter's own type.
struct Arg {
    FgParamTypes type;
    double value;
};
Arg u32(double v) { return {FG_PARAM_TYPE_UINT32, v}; }
Arg i32(double v) { return {FG_PARAM_TYPE_INT32, v}; }
Arg f64(double v) { return {FG_PARAM_TYPE_DOUBLE, v}; }
// A LUT element {value, index}.
Arg element(uint32_t value, uint32_t index) { return {FG_PARAM_TYPE_FIELD_ELEMENT, value * 4294967296.0 + index}; }

int typedSet(Plugin& p, int id, const Arg& arg, int dma) {
    switch (arg.type) {
        case FG_PARAM_TYPE_UINT32: {
            const uint32_t v = static_cast<uint32_t>(arg.value);
            return p.api.Fg_setParameterWithType(p.fg(), id, &v, dma, arg.type);
        }
        case FG_PARAM_TYPE_INT32: {
            const int32_t v = static_cast<int32_t>(arg.value);
            return p.api.Fg_setParameterWithType(p.fg(), id, &v, dma, arg.type);
        }
        case FG_PARAM_TYPE_FIELD_ELEMENT: {
            const uint64_t packed = static_cast<uint64_t>(arg.value);
            const FieldParameterInt_s e{static_cast<uint32_t>(packed >> 32), static_cast<uint32_t>(packed)};
            return p.api.Fg_setParameterWithType(p.fg(), id, &e, dma, arg.type);
        }
        default:
            return p.api.Fg_setParameterWithType(p.fg(), id, &arg.value, dma, arg.type);
    }
}

// A design write: the name after "Device1_Process<k>_" and the value (a
// word, a double, or a field write's index).
struct Write {
    const char* name;
    double value;
};

struct SetCase {
    const char* applet;
    int dma;
    int id;
    Arg arg;
    int answer;
    std::vector<Write> writes;
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << c.applet << " id " << c.id << " DMA " << c.dma; }

class LineSetter : public testing_support::CleanBoardTest<SetCase> {};

// The writes of one set, every one of them to the camera's own process
// with the camera's DMA index.
TEST_P(LineSetter, WritesTheCamerasOwnDesignParameters) {
    const SetCase& c = GetParam();
    Plugin p(c.applet);
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    simhost_clear_calls();
    EXPECT_EQ(typedSet(p, c.id, c.arg, c.dma), c.answer);
    const auto writes = testing_support::designAccesses("", false);
    ASSERT_EQ(writes.size(), c.writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(writes[i].name);
        EXPECT_EQ(writes[i].name, prefixOf(c.dma) + c.writes[i].name);
        EXPECT_EQ(writes[i].call.dmaIndex, c.dma);
        const SimHostCall& call = writes[i].call;
        const double written = call.type == FG_PARAM_TYPE_DOUBLE ? call.dvalue
                               : call.type == FG_PARAM_TYPE_FIELD_ELEMENT || call.type == FG_PARAM_TYPE_FIELD_BLOCK
                                   ? call.dvalue
                                   : static_cast<double>(call.value);
        EXPECT_EQ(written, c.writes[i].value);
    }
}

// Buffer geometry without a y offset: the line-scan image window places the lines.
std::vector<Write> bufferGeometry(double sensorWidth, double bits, double width) {
    return {{"Buffer_0_SensorWidth", sensorWidth}, {"Buffer_0_XMirror", 0},     {"Buffer_0_YMirror", 0},
            {"Buffer_0_SensorHeight", 1},          {"Buffer_0_PixelFormat", bits}, {"Buffer_0_XLength", width},
            {"Buffer_0_XOffset", 0},               {"Buffer_0_YLength", 1024}};
}
std::vector<Write> withFirst(Write first, std::vector<Write> rest) {
    rest.insert(rest.begin(), first);
    return rest;
}
// The output branch's select switches, the shift and the branch.
std::vector<Write> outputBranch(int selected, double shift) {
    std::vector<Write> w;
    const char* const trash[] = {"OutputFormat_Convert0_VirtualTrash_EnableTrash_Value",
                                 "OutputFormat_Convert1_VirtualTrash_EnableTrash_Value",
                                 "OutputFormat_Convert2_VirtualTrash_EnableTrash_Value",
                                 "OutputFormat_Convert3_VirtualTrash_EnableTrash_Value",
                                 "OutputFormat_Convert4_VirtualTrash_EnableTrash_Value"};
    for (int i = 0; i < 5; ++i) w.push_back({trash[i], i == selected ? 0.0 : 1.0});
    w.push_back({"OutputFormat_DynamicShift_Shift_Value", shift});
    w.push_back({"OutputFormat_FG_FORMAT_SelectSource", static_cast<double>(selected)});
    return w;
}

// clang-format off
const SetCase kSetCases[] = {
    // Geometry: the applet's width step and minimum, the line-scan height limit.
    {"TetraRowTrichrome", 2, 100, u32(1028), 0, bufferGeometry(1028, 8, 1028)},
    {"TetraRowMono", 0, 100, u32(1028), -7080, {}},
    {"BinaRowTrichrome", 1, 100, u32(8), -6000, {}},
    {"BinaRowTrichrome", 1, 100, u32(12), 0, bufferGeometry(12, 8, 12)},
    {"UnoRowMono", 0, 200221, u32(8388607), 0, bufferGeometry(1024, 8, 1024)},
    {"TetraRowTrichrome", 3, 200221, u32(8388608), -6000, {}},
    // Pixel format from the applet's own table.
    {"TetraRowMono", 3, 200368, i32(259), 0, withFirst({"Buffer_0_PixelFormat", 12}, bufferGeometry(1024, 12, 1024))},
    {"TetraRowMono", 3, 200368, i32(1025), -6000, {}},
    // Output format from the process's table of branches.
    {"TetraRowTrichrome", 1, 700, i32(7), 0, outputBranch(2, 4)},
    {"BinaRowMono", 1, 700, i32(21), 0, outputBranch(1, 6)},
    {"BinaRowMono", 1, 700, i32(2), -6000, {}},
    // LUT values of the applet's table size.
    {"UnoRowMono", 0, 300001, element(65535, 65535), 0, {{"LookupTable_LookupTable_LUTcontent", 65535}}},
    {"UnoRowMono", 0, 300001, element(1, 65536), -6000, {}},
    {"TetraRowTrichrome", 3, 300011, element(7, 16383), 0, {{"LookupTable_B_LUTcontent", 16383}}},
    {"TetraRowMono", 2, 300002, f64(16384.5), -6000, {}},
    // White balance, trigger packets, image selection.
    {"BinaRowTrichrome", 1, 13010, f64(2.5), 0, {{"WhiteBalance_White_BlueCoefficient", 2.5}}},
    {"UnoRowTrichrome", 0, 200369, i32(1), 0, {{"Camera_Camera_TxTriggerPacketMode", 1}}},
    {"BinaRowMono", 1, 25110, u32(4), 0, {{"ImageSelector_FG_IMG_SELECT_PERIOD_Divisor", 4}}},
    // The simulator counts in the applet's pixels per clock: 8, 12, 20.
    {"TetraRowTrichrome", 3, 30102, u32(1090), 0,
     {{"CameraSimulator_Size_ImageWidth", 137}, {"CameraSimulator_LineGap_Number", 137}}},
    {"BinaRowMono", 1, 30102, u32(1090), 0,
     {{"CameraSimulator_Size_ImageWidth", 91}, {"CameraSimulator_LineGap_Number", 91}}},
    {"UnoRowMono", 0, 30102, u32(1090), 0,
     {{"CameraSimulator_Size_ImageWidth", 55}, {"CameraSimulator_LineGap_Number", 55}}},
    {"TetraRowTrichrome", 2, 200326, i32(2), 0,
     {{"CameraSimulator_EnableX_Enable_Value", 0}, {"CameraSimulator_Y_Divisor", 256}}},
    // Debug modules as the design describes them: two in this design.
    {"TetraRowTrichrome", 2, 900001, u32(2), -6000, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Line, LineSetter, testing::ValuesIn(kSetCases), [](const auto& info) {
    return std::string(info.param.applet) + "_" + std::to_string(info.param.id) + "_" + std::to_string(info.index);
});

// The start-up read the design's debug modules: the selected module decides
// whether its output mode is offered and where the modes are written.
TEST(LineDebug, ModulesComeFromTheDesignsTexts) {
    simhost_reset();
    Plugin p("TetraRowTrichrome");
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    const int k = 2;
    ASSERT_EQ(p.set<uint32_t>(900001, 0, k), 0);
    EXPECT_EQ(p.record(900004, k)->access, 1) << "an injecting module has no output mode";
    ASSERT_EQ(p.set<uint32_t>(900001, 1, k), 0);
    EXPECT_EQ(p.record(900004, k)->access, 7);
    char name[64] = {};
    ASSERT_EQ(p.api.Fg_getParameterWithType(p.fg(), 900006, name, k, FG_PARAM_TYPE_STRING), 0);
    EXPECT_STREQ(name, "BufferOutput");

    simhost_clear_calls();
    ASSERT_EQ(p.set<int32_t>(900002, 1, k), 0);
    const auto writes = testing_support::designAccesses("", false);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].name, "Device1_Process2_Debug_BufferOutput_OperationMode");
    EXPECT_EQ(writes[0].call.value, 1);
    EXPECT_EQ(writes[0].call.dmaIndex, k);
}

// ---- Getters -------------------------------------------------------------------------------------

// Board status from process 0 with the caller's DMA index; buffer status
// from the camera's own process over the applet's DRAM banks.
TEST(LineGetters, BoardFromProcessZeroBuffersFromTheCamerasOwn) {
    simhost_reset();
    struct Case {
        const char* applet;
        int dma;
        int id;
        std::vector<std::string> reads;
    } cases[] = {
        {"TetraRowTrichrome", 3, 200341, {"Device1_Process0_BoardStatus_FpgaTemperature"}},
        {"BinaRowMono", 1, 200349, {"Device1_Process0_BoardStatus_FpgaDNA"}},
        {"BinaRowMono", 1, 110087, {"Device1_Process1_Overflow_OverflowOccurred"}},
        {"UnoRowTrichrome", 0, 110086,
         {"Device1_Process0_Overflow_OverflowOccurred", "Device1_Process0_Buffer_0_DRAM_DRAM_A_0_FillLevel",
          "Device1_Process0_Buffer_0_DRAM_DRAM_A_1_FillLevel", "Device1_Process0_Buffer_0_DRAM_DRAM_A_2_FillLevel",
          "Device1_Process0_Buffer_0_DRAM_DRAM_A_3_FillLevel"}},
        {"TetraRowMono", 2, 110086,
         {"Device1_Process2_Overflow_OverflowOccurred", "Device1_Process2_Buffer_0_DRAM_FillLevel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " id " + std::to_string(c.id));
        Plugin p(c.applet);
        ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
        simhost_clear_calls();
        uint64_t value = 0;
        ASSERT_EQ(p.api.Fg_getParameterWithType(p.fg(), c.id, &value, c.dma, FG_PARAM_TYPE_UINT64), 0);
        std::vector<std::string> reads;
        for (const auto& access : testing_support::designAccesses()) {
            reads.push_back(access.name);
            EXPECT_EQ(access.call.dmaIndex, c.dma);
        }
        EXPECT_EQ(reads, c.reads);
    }
}

// ---- The line-scan window limits -------------------------------------------------------------------

// The height and y offset are bounded by the height limit alone unless Y is
// mirrored; mirrored, by the sensor height less the other one.
TEST(LineGeometry, HeightAndOffsetMaximaFollowTheMirroringNotTheirSum) {
    simhost_reset();
    Plugin p("TetraRowTrichrome");
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    constexpr int k = 1;
    auto maxOf = [&](int id, int port = 1) {
        const RegisterInfo* r = p.record(id, port);
        return r ? r->value.u32.max : 0u;
    };
    ASSERT_EQ(p.set<uint32_t>(400, 100, k), 0);
    ASSERT_EQ(p.set<uint32_t>(100, 1028, k), 0);
    EXPECT_EQ(maxOf(200), 8388607u) << "FG_HEIGHT beside a y offset";
    EXPECT_EQ(maxOf(400), 8388607u) << "FG_YOFFSET beside a height";
    EXPECT_EQ(maxOf(200221), 8388607u) << "FG_SENSORHEIGHT";

    ASSERT_EQ(p.set<uint32_t>(200221, 2048, k), 0);
    ASSERT_EQ(p.set<int32_t>(300112, 2, k), 0) << "bottom-left";
    EXPECT_EQ(maxOf(200), 2048u - 100u);
    EXPECT_EQ(maxOf(400), 2048u - 1024u);
    EXPECT_EQ(maxOf(200, 0), 8388607u) << "the other ports keep theirs";
}

// ---- A refused design write -------------------------------------------------------------------------

struct FailCase {
    const char* applet;
    int dma;
    int id;
    Arg arg;
    const char* failing;  // design parameter, or "#<id>" for one of the host's own
    double before;        // the cached value that stays
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << c.applet << " id " << c.id; }

class LineRefusedWrite : public testing_support::CleanBoardTest<FailCase> {};

TEST_P(LineRefusedWrite, LeavesTheCachedValueAsItWas) {
    const FailCase& c = GetParam();
    Plugin p(c.applet);
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    const std::string failing = c.failing;
    const int hostId = failing[0] == '#' ? std::stoi(failing.substr(1)) : simhost_id_of(failing.c_str());
    ASSERT_GT(hostId, 0);
    simhost_fail("Fg_setParameterWithType", hostId, -99);
    EXPECT_EQ(typedSet(p, c.id, c.arg, c.dma), -99);
    EXPECT_EQ(p.lastError(), -99);
    if (c.arg.type == FG_PARAM_TYPE_DOUBLE) {
        EXPECT_EQ(p.get<double>(c.id, c.dma), c.before);
    } else {
        EXPECT_EQ(p.get<uint32_t>(c.id, c.dma), static_cast<uint32_t>(c.before));
    }
}

// clang-format off
const FailCase kFailCases[] = {
    {"TetraRowTrichrome", 1, 100, u32(1028), "Device1_Process1_Buffer_0_XLength", 1024},
    {"TetraRowMono", 3, 200368, i32(261), "Device1_Process3_Buffer_0_YLength", 257},
    {"BinaRowTrichrome", 0, 13000, f64(2.0), "Device1_Process0_WhiteBalance_White_RedCoefficient", 1.0},
    {"UnoRowMono", 0, 200326, i32(1), "Device1_Process0_CameraSimulator_Y_Divisor", 3},
    {"BinaRowMono", 1, 600, u32(5), "#600", 1000000},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Line, LineRefusedWrite, testing::ValuesIn(kFailCases), [](const auto& info) {
    return std::string(info.param.applet) + "_" + std::to_string(info.param.id);
});

}  // namespace
