// Register binding of the six line-scan applets: design lists, the designs
// that carry them, the SDK tables, descriptions and events built from both.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "binding_support.h"
#include "built_maps.h"
#include "design_maps.h"
#include "minimal_applet.h"

using namespace tevo;

namespace {

// One row per applet: the name labels the test instance and selects the design and SDK table
// files, cameras drives every per-camera expectation, and lutEntries is the width expected of each
// field-typed parameter.
struct LineCase {
    const char* name;
    const DesignBinding* binding;
    int cameras;
    std::size_t designParameters;
    int lutEntries;
};

// Only UnoRowMono expects a 65536-entry lookup table; the other five expect 16384.
const LineCase kApplets[] = {
    {"TetraRowTrichrome", &designs::kTetraRowTrichromeBinding, 4, 362, 16384},
    {"TetraRowMono", &designs::kTetraRowMonoBinding, 4, 342, 16384},
    {"BinaRowTrichrome", &designs::kBinaRowTrichromeBinding, 2, 208, 16384},
    {"BinaRowMono", &designs::kBinaRowMonoBinding, 2, 200, 16384},
    {"UnoRowTrichrome", &designs::kUnoRowTrichromeBinding, 1, 134, 16384},
    {"UnoRowMono", &designs::kUnoRowMonoBinding, 1, 128, 65536},
};

// The instance name comes from the applet name, and PrintTo makes failure output show that name
// instead of the struct's raw bytes.
std::string appletName(const testing::TestParamInfo<LineCase>& info) { return info.param.name; }
void PrintTo(const LineCase& applet, std::ostream* out) { *out << applet.name; }

// One transcribed row: the SDK index, the name at that index, its id and its description text.
struct SdkRow {
    int index;
    std::string name;
    int32_t id;
    std::string text;
};

// Transcribed SDK table: index, name, id and description, tab-separated.
std::vector<SdkRow> readSdkTable(const std::string& applet) {
    // Each line is split at tabs, and lines without exactly four fields are skipped, so blank
    // lines yield no row; std::stoi throws on a non-numeric index or id, failing the test.
    std::vector<SdkRow> rows;
    for (const std::string& line : testing_support::dataLines("sdk_tables/" + applet + ".tsv")) {
        std::vector<std::string> fields;
        // The last field runs to the end of the line because substr takes npos as its length; for
        // example "3\tFG_X\t100\ttext" yields four fields.
        for (std::size_t start = 0, tab;; start = tab + 1) {
            tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
        }
        if (fields.size() == 4) rows.push_back({std::stoi(fields[0]), fields[1], std::stoi(fields[2]), fields[3]});
    }
    return rows;
}

using testing_support::appletDesign;
using testing_support::BuiltMaps;
using testing_support::Design;
using testing_support::eventDesign;
using testing_support::EventMaps;

// Every TEST_P below runs once per row of kApplets.
class EveryLineBinding : public testing::TestWithParam<LineCase> {};

// ---- Design parameter lists and designs --------------------------------------------------

TEST_P(EveryLineBinding, DesignListFollowsTheWrittenLookupOrder) {
    const LineCase& applet = GetParam();
    // The trigger process number equals the camera count, so four cameras give
    // Device1_Process4_Trigger_ and one camera gives Device1_Process1_Trigger_.
    const std::string trigger = "Device1_Process" + std::to_string(applet.cameras) + "_Trigger_";
    testing_support::expectWrittenLookupOrder(*applet.binding, applet.name, applet.designParameters,
                                              trigger + "Events_SelectCustomSignalEvent1_Polarity_Invert");
}

TEST_P(EveryLineBinding, DesignCarriesEveryListedNameWithItsValueTypeAndEveryEvent) {
    const LineCase& applet = GetParam();
    Design design = appletDesign(applet.name);
    ASSERT_TRUE(design);
    // Duplicate parameter names would keep the last one seen.
    std::map<std::string, const TorvelParam*> params;
    for (int i = 0; i < torvelSimParameterCount(design.get()); ++i)
        params[torvelSimParameter(design.get(), i)->name] = torvelSimParameter(design.get(), i);
    // Every list type code must appear here, because at() throws on an unknown code and fails the
    // test.
    const std::map<int, int> designType = {{1, TORVEL_INT32},  {2, TORVEL_UINT32}, {3, TORVEL_INT64},
                                           {4, TORVEL_UINT64}, {5, TORVEL_DOUBLE}, {6, TORVEL_STRING},
                                           {4096, TORVEL_UINT_FIELD}};
    for (const KxParameter& p : designParameterList(*applet.binding)) {
        const auto found = params.find(p.name);
        ASSERT_NE(found, params.end()) << p.name;
        EXPECT_EQ(found->second->type, designType.at(p.typeCode)) << p.name;
        // Only field-typed parameters (code 4096) carry a width to compare with the applet's
        // lookup-table size.
        if (p.typeCode == 4096) {
            EXPECT_EQ(found->second->width, applet.lutEntries) << p.name;
        }
    }

    // Building against a real design records in missingEvents each event the binding expects but
    // the design lacks.
    BuiltMaps built(*applet.binding);
    built.build(design.get());
    // The streamed message is evaluated only when the check fails, so front() is reached only when
    // the list is not empty.
    EXPECT_TRUE(built.missingEvents.empty()) << built.missingEvents.front();
    std::set<std::string> fgNames;
    for (const auto& [name, mask] : built.maps.eventMasks)
        if (name.rfind("FG_", 0) == 0) fgNames.insert(name);
    // Five FG_ event names per camera plus 26 shared ones: 46 for four cameras, 36 for two, 31 for
    // one.
    EXPECT_EQ(fgNames.size(), static_cast<std::size_t>(5 * applet.cameras + 26));
}

// ---- SDK table and descriptions ---------------------------------------------------------------

TEST_P(EveryLineBinding, SdkTableHoldsTheTranscribedRowsInEveryCameraProcess) {
    const LineCase& applet = GetParam();
    const auto rows = readSdkTable(applet.name);
    BuiltMaps built(*applet.binding);
    // Built without a design, so only the SDK tables and descriptions are checked here.
    built.build();
    const DesignMaps& maps = built.maps;
    ASSERT_EQ(parameterCount(maps), static_cast<int>(rows.size()));
    // Each camera process holds its own description map.
    ASSERT_EQ(maps.parameterDescriptions.size(), static_cast<std::size_t>(applet.cameras));
    for (const SdkRow& row : rows) {
        Fg_Error error;
        // ASSERT stops at the first wrong name, since the id checks for that row would compare
        // unrelated parameters.
        ASSERT_STREQ(parameterName(maps, error, row.index), row.name.c_str()) << row.index;
        EXPECT_EQ(parameterId(maps, error, row.index), row.id) << row.name;
        EXPECT_EQ(parameterIdByName(maps, error, row.name.c_str()), row.id) << row.name;
        // Each camera's map must hold the same text; at() throws on a missing name.
        for (const auto& perProcess : maps.parameterDescriptions) EXPECT_EQ(perProcess.at(row.name), row.text);
    }
    for (const auto& perProcess : maps.parameterDescriptions) EXPECT_EQ(perProcess.size(), rows.size());
    std::map<int32_t, int32_t> dma;
    for (int32_t k = 0; k < applet.cameras; ++k) dma[k] = k;
    // DMA channels map one-to-one onto camera processes, for example {0:0, 1:1} for two cameras.
    EXPECT_EQ(maps.dmaProcessMap, dma);
}

INSTANTIATE_TEST_SUITE_P(Line, EveryLineBinding, testing::ValuesIn(kApplets), appletName);

// The same id names another parameter in each family.
TEST(LineSdkTable, IdsNameTheFamilysOwnParameter) {
    // Each id appears under a different name in the frame family and in the row family, except the
    // last row, whose name is shared but whose description differs.
    struct Row {
        int32_t id;
        const char* area;
        const char* line;
    } rows[] = {
        {200338, "FG_TRIGGERCAMERA_OUT_SELECT", "FG_TRIGGERCAMERA_SOURCE"},
        {200384, "FG_TRIGGEROUT_SELECT_GPO_0", "FG_TRIGGEROUT_GPO_0_SOURCE"},
        {200393, "FG_TRIGGEROUT_SELECT_FRONT_GPO_1", "FG_TRIGGEROUT_FRONT_GPO_1_SOURCE"},
        {8116, "FG_TRIGGERIN_POLARITY", "FG_IMGTRIGGERINPOLARITY"},
        {8800, "FG_SENDSOFTWARETRIGGER", "FG_SENDSOFTWARETRIGGER"},
    };
    BuiltMaps area(designs::kTetraFrameTrichromeBinding);
    BuiltMaps line(designs::kTetraRowTrichromeBinding);
    area.build();
    line.build();
    for (const Row& row : rows) {
        // at() throws if either binding lacks the name.
        EXPECT_EQ(area.maps.sdkParameterIds.at(row.area), row.id);
        EXPECT_EQ(line.maps.sdkParameterIds.at(row.line), row.id);
    }
    EXPECT_NE(area.maps.parameterDescriptions[0].at("FG_SENDSOFTWARETRIGGER"),
              line.maps.parameterDescriptions[0].at("FG_SENDSOFTWARETRIGGER"));
}

// The caller's buffer holds the longest line-scan text, 880 characters.
TEST(LineDescriptionQuery, TheLongestTextFillsTheBufferAndNoMore) {
    BuiltMaps built(designs::kUnoRowMonoBinding);
    built.build();
    // 880 characters plus the terminator.
    ASSERT_EQ(kLineDescriptionBufferSize, 881u);
    // Eight guard bytes of 'x' past the buffer's end reveal any write beyond it.
    std::vector<char> buffer(kLineDescriptionBufferSize + 8, 'x');
    // The name goes in through the buffer, and on success the description overwrites it.
    std::strcpy(buffer.data(), "FG_SHAFTENCODER_COMPENSATION_ENABLE");
    ASSERT_EQ(describeParameter(built.maps, 0, buffer.data(), FG_PARAM_TYPE_STRING), 0);
    EXPECT_EQ(std::strlen(buffer.data()), 880u);
    EXPECT_EQ(std::string(buffer.data(), 23), "Enables or disables the");
    // Every guard byte must remain untouched.
    for (std::size_t i = kLineDescriptionBufferSize; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 'x') << i;

    // A name that fills the whole buffer without its end is not read past it.
    std::vector<char> unterminated(kLineDescriptionBufferSize, 'A');
    // A name of 881 'A's with no terminator is rejected as too small, and the buffer is left
    // unchanged.
    EXPECT_EQ(describeParameter(built.maps, 0, unterminated.data(), FG_PARAM_TYPE_STRING), FG_BUFFER_TOO_SMALL);
    EXPECT_EQ(unterminated[0], 'A');
    // Index 1 is rejected for this one-camera binding, while the four-camera test below succeeds
    // with index 3.
    EXPECT_EQ(describeParameter(built.maps, 1, buffer.data(), FG_PARAM_TYPE_STRING), FG_INVALID_PARAMETER);
}

TEST(LineDescriptionQuery, CopyOfTheLongestTextIsWholeAndReleasedOnce) {
    BuiltMaps built(designs::kTetraRowTrichromeBinding);
    built.build();
    char buffer[64] = "FG_SHAFTENCODER_COMPENSATION_ENABLE";
    // With the COPY type the buffer receives a pointer to a copied string rather than the text
    // itself.
    ASSERT_EQ(describeParameter(built.maps, 3, buffer, FG_PARAM_TYPE_STRING_COPY), 0);
    char* copy = nullptr;
    // The pointer is read out through memcpy because the bytes sit in a char array.
    std::memcpy(&copy, buffer, sizeof copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::strlen(copy), 880u);
    EXPECT_TRUE(built.maps.handedOutStrings.release(copy));
    // handedOutStrings accepts each copy exactly once; a second release of the same pointer
    // reports false.
    EXPECT_FALSE(built.maps.handedOutStrings.release(copy));
}

// ---- Events ------------------------------------------------------------------------------------

TEST(LineEvents, ADesignWithoutEventsReportsEveryRowOfEveryCameraBlock) {
    struct Row {
        const DesignBinding* binding;
        int cameras;
    } rows[] = {{&designs::kTetraRowMonoBinding, 4}, {&designs::kBinaRowTrichromeBinding, 2},
                {&designs::kUnoRowMonoBinding, 1}};
    for (const Row& row : rows) {
        // A design holding only its header has no events, so every expected event is missing.
        EventMaps events(*row.binding, "design Events\n");
        const auto& missing = events.missingEvents;
        // Each camera contributes a block of 31 rows, in camera order.
        ASSERT_EQ(missing.size(), static_cast<std::size_t>(31 * row.cameras));
        const std::string trigger = "Device1_Process" + std::to_string(row.cameras) + "_Trigger_";
        for (int k = 0; k < row.cameras; ++k) {
            const std::string camera = std::to_string(k);
            // Within a block, row 0 is the overflow, rows 1 to 24 are the trigger inputs, rows 25
            // to 28 are the camera's frame and line signals, and row 30 is custom event 1; every
            // block names the same trigger process but its own camera number.
            const auto block = missing.begin() + 31 * k;
            EXPECT_EQ(block[0], "Device1_Process" + camera + "_Overflow_Overflow");
            EXPECT_EQ(block[1], trigger + "Inputs_InputEvents_InputEvents_Pin0");
            EXPECT_EQ(block[24], trigger + "Inputs_InputEvents_InputFrontEvents_FrontNotPin3");
            EXPECT_EQ(block[25], trigger + "Events_Events_LVAL_FVAL_Cam" + camera + "FrameStart");
            EXPECT_EQ(block[28], trigger + "Events_Events_LVAL_FVAL_Cam" + camera + "LineEnd");
            EXPECT_EQ(block[30], trigger + "Events_Events_LVAL_FVAL_CustomSignalEvent1");
        }
        EXPECT_TRUE(events.maps.eventMasks.empty());
        EXPECT_TRUE(events.maps.eventNames.empty());
    }
}

TEST(LineEvents, KindOnePublicationAndTheLastBlocksBinding) {
    const std::string trigger = "Device1_Process4_Trigger_";
    // Each event's mask is the bit at its position in this list: the first entry gets 1 and the
    // fifth gets 16; entries take names as (name, kind) pairs.
    EventMaps events(designs::kTetraRowTrichromeBinding,
                     eventDesign({{"Device1_Process1_Overflow_Overflow", 1},
                                  {"Device1_Process3_Overflow_Overflow", 1},
                                  {trigger + "Inputs_InputEvents_InputEvents_Pin0", 1},
                                  {trigger + "Events_Events_LVAL_FVAL_Cam2LineStart", 0},
                                  {trigger + "Events_Events_LVAL_FVAL_CustomSignalEvent0", 1},
                                  {"Device1_Process9_Other", 0}}));
    // The event maps are viewed as BuiltMaps for mask and name lookups.
    BuiltMaps& b = events;
    // Bit 1 answers to both its FG_ name and its raw design name, yet the reverse lookup of bit 1
    // gives the raw name, while bit 2 from camera 3 gives the FG_ name.
    EXPECT_EQ(b.mask("FG_OVERFLOW_CAM1"), 1u);
    EXPECT_EQ(b.mask("Device1_Process1_Overflow_Overflow"), 1u);
    EXPECT_EQ(b.name(1), "Device1_Process1_Overflow_Overflow") << "camera 2 publishes it again";
    EXPECT_EQ(b.name(2), "FG_OVERFLOW_CAM3") << "the last block binds after the last publication";
    EXPECT_EQ(b.name(4), "FG_TRIGGER_INPUT0_RISING");
    EXPECT_EQ(b.mask("FG_START_OF_LINE_CAM_PORT_2"), 8u);
    EXPECT_EQ(b.name(8), "FG_START_OF_LINE_CAM_PORT_2");
    EXPECT_EQ(b.mask("FG_CUSTOM_SIGNAL_EVENT_0"), 16u);
    EXPECT_EQ(b.name(16), "FG_CUSTOM_SIGNAL_EVENT_0");
    // A name the binding does not know gets no bit, and a bit with no event reads back as
    // "(null)".
    EXPECT_EQ(b.mask("Device1_Process9_Other"), 0u);
    EXPECT_EQ(b.name(32), "(null)");
}

TEST(LineEvents, OneCameraBindsTheTriggerProcessOfItsOwnDesign) {
    // With one camera the trigger process is Process1, so Process4 names from the four-camera
    // layout bind nothing.
    EventMaps events(designs::kUnoRowTrichromeBinding,
                     eventDesign({{"Device1_Process0_Overflow_Overflow", 1},
                                  {"Device1_Process1_Overflow_Overflow", 1},
                                  {"Device1_Process1_Trigger_Inputs_InputEvents_InputEvents_Pin0", 0},
                                  {"Device1_Process4_Trigger_Inputs_InputEvents_InputEvents_Pin1", 0}}));
    BuiltMaps& b = events;
    EXPECT_EQ(b.name(1), "FG_OVERFLOW_CAM0") << "a single block binds after its publication";
    EXPECT_EQ(b.mask("FG_OVERFLOW_CAM1"), 0u);
    // Process1's overflow gets bit 2 but no FG_ name, because Process1 is the trigger process
    // here.
    EXPECT_EQ(b.name(2), "Device1_Process1_Overflow_Overflow");
    EXPECT_EQ(b.mask("FG_TRIGGER_INPUT0_RISING"), 4u);
    EXPECT_EQ(b.mask("FG_TRIGGER_INPUT1_RISING"), 0u);
}

TEST(LineEvents, OnlyTheFirstSixtyFourEventsCount) {
    std::vector<std::pair<std::string, int>> list;
    // Sixty-three fillers occupy positions 0 to 62.
    for (int i = 0; i < 63; ++i) list.push_back({"Device1_Process9_Unused" + std::to_string(i), 0});
    list.push_back({"Device1_Process2_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1", 0});  // index 63
    list.push_back({"Device1_Process0_Overflow_Overflow", 1});                                  // index 64
    EventMaps events(designs::kBinaRowMonoBinding, eventDesign(list));
    // Position 63 still receives a bit, the highest one in 64 bits.
    EXPECT_EQ(events.mask("FG_CUSTOM_SIGNAL_EVENT_1"), uint64_t{1} << 63);
    EXPECT_EQ(events.mask("FG_OVERFLOW_CAM0"), 0u);
    EXPECT_EQ(events.mask("Device1_Process0_Overflow_Overflow"), 0u);
    // Custom event 1 sits in both camera blocks, so finding it once removes two rows; the overflow
    // at position 64 still counts as missing, so events beyond the 64th are ignored entirely.
    EXPECT_EQ(events.missingEvents.size(), 2u * 31u - 2u);
}

// ---- The board's debounce prescaler ------------------------------------------------------------

// A host that keeps what is written by id and logs each call's DMA index.
class RecordingApplet : public testing_support::MinimalApplet {
public:
    // The host callback is a captureless lambda, so it reaches the test object through the static
    // current, which points at the most recently constructed instance.
    RecordingApplet() {
        current = this;
        d->hostFg = reinterpret_cast<Fg_Struct_s*>(this);
        d->hostFunctions->Fg_setParameterWithType = [](Fg_Struct_s*, int id, const void* value, int dma,
                                                       FgParamTypes) {
            // Each value is read as a uint32_t, and a later write to the same id overwrites the
            // earlier one.
            current->values[id] = *static_cast<const uint32_t*>(value);
            current->writes.push_back({id, dma});
            return 0;
        };
    }
    static inline RecordingApplet* current = nullptr;
    std::map<int, uint32_t> values;
    std::vector<std::pair<int, int>> writes;  // id, DMA index
};

// One prescaler serves every camera: the camera that writes last sets it.
TEST(LineBoardParameters, OnePrescalerForAllCamerasTheLastWriteStands) {
    DesignMaps maps(&designs::kTetraRowTrichromeBinding);
    // Ids are 100 plus each parameter's list index, so every id is distinct and traceable to its
    // index; the second callback discards its string argument.
    retrieveIds(maps, [&](const char* name) { return 100 + kxParameterIndex(maps, name); }, [](const std::string&) {});
    int prescalers = 0;
    // Exactly one prescaler parameter exists among all the kx parameters, so all cameras share it.
    for (const KxParameter& p : maps.kxParameters) prescalers += p.name.find("Debounce8_Prescale") != std::string::npos;
    EXPECT_EQ(prescalers, 1);

    auto owner = std::make_unique<RecordingApplet>();
    const auto at = static_cast<std::size_t>(
        kxParameterIndex(maps, "Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period"));
    const uint32_t fromCamera0 = 1250, fromCamera1 = 5;
    // Camera 0 writes first and camera 1 writes second, so camera 1's value is the one that must
    // remain.
    setKxParam(maps, *owner, at, &fromCamera0, 0, 2, true);
    setKxParam(maps, *owner, at, &fromCamera1, 1, 2, true);
    const int id = maps.kxParamIds[at];
    EXPECT_EQ(owner->values.at(id), 5u);
    EXPECT_EQ(owner->writes, (std::vector<std::pair<int, int>>{{id, 0}, {id, 1}})) << "with the writer's DMA index";
}

}  // namespace
