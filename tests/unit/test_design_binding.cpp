// Register binding of the area applets: the design parameter lists, the
// designs that carry them, and the maps built from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "applet_constants_data.h"
#include "binding_support.h"
#include "built_maps.h"
#include "design_maps.h"
#include "host_tree_builder.h"
#include "tevo/applet_constants.h"
#include "torvel_sim.h"

using namespace tevo;

namespace {

struct AppletCase {
    // Used as the test name suffix and as the applet name passed to appletDesign,
    // expectWrittenLookupOrder and the per-applet data file path, so it must match those names
    // exactly.
    const char* name;
    const DesignBinding* binding;
    const AppletConstants* constants;
    // Number of camera processes. Loops run k from 0 to cameras - 1, and the trigger block is
    // looked up under the process numbered by this count: Device1_Process4_ for four cameras.
    int cameras;
    // Picks the gray or the colour output format set. Its underlying value also indexes the string
    // "BRG" to pick the letter that selects description rows.
    Sensor sensor;
    // Expected length of the design parameter list: 505 for TetraFrameMosaic, which RetrieveIds
    // also relies on.
    std::size_t designParameters;
    // Count of FG_* rows. The parameter index must run from 0 to this value minus one, with no
    // gap.
    int sdkParameters;
    // Expected width of every design parameter of type code 4096.
    int lutEntries;
    // Count of events the simulated design enumerates, and also the count of FG_* names bound to
    // them.
    std::size_t fgEvents;
};

// clang-format off
const AppletCase kApplets[] = {
    {"TetraFrameMosaic",    &designs::kTetraFrameMosaicBinding,    &designs::kTetraFrameMosaicConstants,    4, Sensor::Bayer, 505, 162, 4096,  56},
    {"TetraFrameTrichrome", &designs::kTetraFrameTrichromeBinding, &designs::kTetraFrameTrichromeConstants, 4, Sensor::Rgb,   485, 162, 16384, 56},
    {"TetraFrameMono",      &designs::kTetraFrameMonoBinding,      &designs::kTetraFrameMonoConstants,      4, Sensor::Gray,  465, 157, 16384, 56},
    {"BinaFrameMosaic",     &designs::kBinaFrameMosaicBinding,     &designs::kBinaFrameMosaicConstants,     2, Sensor::Bayer, 265, 161, 16384, 40},
    {"BinaFrameTrichrome",  &designs::kBinaFrameTrichromeBinding,  &designs::kBinaFrameTrichromeConstants,  2, Sensor::Rgb,   261, 162, 16384, 40},
    {"BinaFrameMono",       &designs::kBinaFrameMonoBinding,       &designs::kBinaFrameMonoConstants,       2, Sensor::Gray,  253, 157, 16384, 40},
    {"UnoFrameMosaic",      &designs::kUnoFrameMosaicBinding,      &designs::kUnoFrameMosaicConstants,      1, Sensor::Bayer, 151, 161, 16384, 32},
    {"UnoFrameTrichrome",   &designs::kUnoFrameTrichromeBinding,   &designs::kUnoFrameTrichromeConstants,   1, Sensor::Rgb,   152, 162, 16384, 32},
    {"UnoFrameMono",        &designs::kUnoFrameMonoBinding,        &designs::kUnoFrameMonoConstants,        1, Sensor::Gray,  146, 156, 65536, 32},
};
// clang-format on

std::string appletName(const testing::TestParamInfo<AppletCase>& info) { return info.param.name; }
// Makes gtest print only the applet name in failure messages, instead of the raw bytes of the
// struct.
void PrintTo(const AppletCase& applet, std::ostream* out) { *out << applet.name; }

// Replaces every "<x>" of a written template by its value.
std::string expandTemplate(std::string text, const std::map<std::string, std::string>& values) {
    // Keys are applied in the map's sorted order, and every occurrence is replaced. For example,
    // "<k>_<N>" with <k>=1 and <N>=4 becomes "1_4".
    for (const auto& [key, value] : values)
        for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    return text;
}

using testing_support::appletDesign;
using testing_support::BuiltMaps;
using testing_support::dataLines;
using testing_support::Design;
using testing_support::designFromText;
using testing_support::eventDesign;
using testing_support::EventMaps;

// Linear search by exact name over the simulated design's parameters. It returns nullptr when no
// parameter matches, which callers must check.
const TorvelParam* designParameter(fpga_design* design, const std::string& name) {
    for (int i = 0; i < torvelSimParameterCount(design); ++i)
        if (name == torvelSimParameter(design, i)->name) return torvelSimParameter(design, i);
    return nullptr;
}

// ---- Design parameter lists ---------------------------------------------------------

class AreaApplet : public testing::TestWithParam<AppletCase> {};

TEST_P(AreaApplet, DesignListFollowsTheWrittenLookupOrder) {
    const AppletCase& applet = GetParam();
    const std::string trigger = "Device1_Process" + std::to_string(applet.cameras) + "_Trigger_";
    // For four cameras, the name built here is
    // Device1_Process4_Trigger_TriggerCam3_OutputEvent_Select_Select.
    testing_support::expectWrittenLookupOrder(
        *applet.binding, applet.name, applet.designParameters,
        trigger + "TriggerCam" + std::to_string(applet.cameras - 1) + "_OutputEvent_Select_Select");
}

TEST_P(AreaApplet, DesignCarriesEveryListedNameWithItsValueType) {
    const AppletCase& applet = GetParam();
    Design design = appletDesign(applet.name);
    ASSERT_TRUE(design);
    // Maps the list's type codes to simulated types. at() throws on any other code, so an
    // unexpected code fails the test with an exception rather than a mismatch.
    const std::map<int, int> designType = {{1, TORVEL_INT32},  {2, TORVEL_UINT32}, {4, TORVEL_UINT64},
                                           {5, TORVEL_DOUBLE}, {6, TORVEL_STRING}, {4096, TORVEL_UINT_FIELD}};
    for (const KxParameter& p : designParameterList(*applet.binding)) {
        const TorvelParam* found = designParameter(design.get(), p.name);
        ASSERT_NE(found, nullptr) << p.name;
        EXPECT_EQ(found->type, designType.at(p.typeCode)) << p.name;
        // Only field parameters (code 4096) carry a width, and it must equal the applet's LUT
        // size.
        if (p.typeCode == 4096) {
            EXPECT_EQ(found->width, applet.lutEntries) << p.name;
        }
    }
}

TEST_P(AreaApplet, DesignCarriesTheNamesLookedUpWhenUsed) {
    const AppletCase& applet = GetParam();
    Design design = appletDesign(applet.name);
    ASSERT_TRUE(design);
    // Records a non-fatal failure for a missing name and returns an empty string, so the walk goes
    // on and reports every missing name in one run.
    auto text = [&](const std::string& name) -> std::string {
        const TorvelParam* p = designParameter(design.get(), name);
        EXPECT_NE(p, nullptr) << name;
        return p ? p->start : "";
    };
    // Gray applets must offer exactly the five gray formats, and every other sensor the five
    // colour formats, as a set with order ignored.
    const std::set<std::string> formats = applet.sensor == Sensor::Gray
        ? std::set<std::string>{"FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14", "FG_GRAY16"}
        : std::set<std::string>{"FG_COL24", "FG_COL30", "FG_COL36", "FG_COL42", "FG_COL48"};
    for (int k = 0; k < applet.cameras; ++k) {
        const std::string p = "Device1_Process" + std::to_string(k) + "_";
        // Reads only the first digit of the value, so "3" gives 3. An empty answer yields '\0' -
        // '0', which is negative, and the ASSERT_GT below then stops the test.
        const int modules = text(p + "Debug_Entries")[0] - '0';
        ASSERT_GT(modules, 0);
        for (int i = 0; i < modules; ++i) {
            const std::string index = std::to_string(i);
            text(p + "Debug_Name" + index);
            const std::string type = text(p + "Debug_Type" + index);
            EXPECT_TRUE(type == "Inject" || type == "InjectMonitor") << type;
            // The value of Debug_Path is appended to the process prefix, giving the prefix of that
            // module's own names.
            const std::string module = p + text(p + "Debug_Path" + index);
            for (const char* suffix : {"_OperationMode", "_DebugFile", "_Insert", "_Inject_WritePixel",
                                       "_Inject_WriteFlag", "_Inject_ReadyForInjection"})
                text(module + suffix);
            // Only InjectMonitor modules carry the position and pixel value names.
            if (type == "InjectMonitor")
                for (const char* suffix : {"_XPosition", "_YPosition", "_PixelValue"}) text(module + suffix);
        }
        // Same single-digit reading as for Debug_Entries.
        const int inputs = text(p + "OutputFormat_FG_FORMAT_NoOfInputs")[0] - '0';
        EXPECT_EQ(text(p + "OutputFormat_FG_FORMAT_MaxBits"), "16");
        std::set<std::string> offered;
        for (int i = 0; i < inputs; ++i) {
            const std::string index = std::to_string(i);
            offered.insert(text(p + "OutputFormat_FG_FORMAT_Input" + index));
            // The trash enable name is required only for inputs whose flag value starts with '1'.
            if (text(p + "OutputFormat_FG_FORMAT_InputFlag" + index)[0] == '1')
                text(p + "OutputFormat_Convert" + index + "_VirtualTrash_EnableTrash_Value");
        }
        EXPECT_EQ(offered, formats);
    }
    // Board status names are checked under Process0 for ports 0 to 3, whatever the applet's camera
    // count.
    for (int c = 0; c < 4; ++c)
        for (const char* channel : {"Current", "Voltage", "State"})
            text("Device1_Process0_BoardStatus_PoCXP" + std::string(channel) + "Port_" + std::to_string(c));
}

TEST_P(AreaApplet, DesignHasAWideAndAReadOnlyRegisterAndContiguousEvents) {
    Design design = appletDesign(GetParam().name);
    ASSERT_TRUE(design);
    bool wide = false, readOnly = false;
    // Register numbers run from 1 to the count inclusive. Each name is resolved back to an id
    // before its bit range and direction are queried.
    for (int i = 1; i <= GlivGetNrOfRegister(design.get()); ++i) {
        const int id = GlivGetRegisterByName(design.get(), GlivGetRegisterName(design.get(), i));
        // A bit range above 32 marks a wide register, and direction 0 marks a read-only one. One
        // of each is enough.
        wide |= GlivGetRegisterBitRange(design.get(), id) > 32;
        readOnly |= GlivGetRegisterDirection(design.get(), id) == 0;
    }
    EXPECT_TRUE(wide);
    EXPECT_TRUE(readOnly);

    BuiltMaps built(*GetParam().binding);
    built.build(design.get());
    // gtest streams the message only when the expectation fails, so front() is reached only when
    // the vector is not empty.
    EXPECT_TRUE(built.missingEvents.empty()) << built.missingEvents.front();
    int published = 0, count = 0;
    // Enumeration stops at the first index that returns null. Kind 1 marks an event as published.
    while (const GlivEvent* event = GlivGetEvent(design.get(), count)) {
        published += event->kind == 1;
        ++count;
    }
    EXPECT_EQ(static_cast<std::size_t>(count), GetParam().fgEvents);
    EXPECT_GT(published, 0);
}

// Every FG_* event of every camera is bound to the design event the
// written table names for it, and there are no others.
TEST_P(AreaApplet, EventNamesAreBoundToTheirDesignEvents) {
    const AppletCase& applet = GetParam();
    Design design = appletDesign(applet.name);
    ASSERT_TRUE(design);
    std::map<std::string, int> designIndex;
    // emplace keeps the first index when a design enumerates the same name twice.
    for (int i = 0; const GlivEvent* event = GlivGetEvent(design.get(), i); ++i) designIndex.emplace(event->name, i);

    BuiltMaps built(*applet.binding);
    built.build(design.get());

    std::set<std::string> expected;
    for (const std::string& row : dataLines("area_events.txt")) {
        // Each row holds a design name template and an FG_* template, split at the first space.
        const std::string designTemplate = row.substr(0, row.find(' '));
        const std::string fgTemplate = row.substr(row.find(' ') + 1);
        for (int k = 0; k < applet.cameras; ++k) {
            const std::map<std::string, std::string> values = {
                {"<k>", std::to_string(k)},
                {"<N>", std::to_string(applet.cameras)},
                {"<M>", k >= 2 ? "MonitoringEvents_1_" : "MonitoringEvents_"}};
            const std::string designName = expandTemplate(designTemplate, values);
            const std::string fgName = expandTemplate(fgTemplate, values);
            expected.insert(fgName);
            ASSERT_TRUE(designIndex.contains(designName)) << designName;
            ASSERT_TRUE(built.maps.eventMasks.contains(fgName)) << fgName;
            // The mask is the single bit at the design event's index. For example, index 5 gives
            // 0x20.
            EXPECT_EQ(built.maps.eventMasks.at(fgName), uint64_t{1} << designIndex.at(designName)) << fgName;
        }
    }
    std::set<std::string> bound;
    for (const auto& [name, mask] : built.maps.eventMasks)
        if (name.rfind("FG_", 0) == 0) bound.insert(name);
    EXPECT_EQ(bound, expected);
    EXPECT_EQ(bound.size(), applet.fgEvents);
}

// ---- FG_* names, ids and descriptions ------------------------------------------------------

TEST_P(AreaApplet, SdkNamesAreUniqueAndIndexedWithoutGap) {
    BuiltMaps built(*GetParam().binding);
    built.build();
    const DesignMaps& maps = built.maps;
    ASSERT_EQ(parameterCount(maps), GetParam().sdkParameters);
    // Expected DMA-to-process map: DMA k drives process k, for k from 0 to cameras - 1.
    std::map<int32_t, int32_t> identity;
    for (int32_t k = 0; k < GetParam().cameras; ++k) identity[k] = k;
    EXPECT_EQ(maps.sdkParameterIds.size(), static_cast<std::size_t>(GetParam().sdkParameters));
    std::set<int32_t> ids;
    // insert().second is false for an id already seen, which names the first parameter that
    // repeats an id.
    for (const auto& [name, id] : maps.sdkParameterIds) EXPECT_TRUE(ids.insert(id).second) << name;
    // The first and last keys, together with the count, show the index runs 0..n-1. For example,
    // 162 names give keys 0 to 161.
    EXPECT_EQ(maps.parameterNames.begin()->first, 0);
    EXPECT_EQ(maps.parameterNames.rbegin()->first, GetParam().sdkParameters - 1);
    EXPECT_EQ(maps.dmaProcessMap, identity);
}

// Index, name and id of every row, against the written lists: the ids are
// the applets' interface.
TEST_P(AreaApplet, SdkNamesAndIdsAreTheWrittenOnes) {
    BuiltMaps built(*GetParam().binding);
    built.build();
    // One file per applet, with one "index name id" row per SDK parameter.
    const auto rows = dataLines(std::string("sdk_lists/") + GetParam().name + ".txt");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(GetParam().sdkParameters));
    ASSERT_EQ(parameterCount(built.maps), GetParam().sdkParameters);
    for (const std::string& row : rows) {
        std::istringstream fields(row);
        int index = -1;
        std::string name;
        int32_t id = 0;
        // A malformed row leaves index at -1. The name lookup at -1 then fails the assertion.
        fields >> index >> name >> id;
        Fg_Error error;
        // ASSERT stops at the first wrong name, so the id checks never run against a shifted list.
        ASSERT_STREQ(parameterName(built.maps, error, index), name.c_str()) << "index " << index;
        EXPECT_EQ(parameterId(built.maps, error, index), id) << name;
        EXPECT_EQ(parameterIdByName(built.maps, error, name.c_str()), id) << name;
    }
}

// The quoted texts, each where the applet's sensor carries it.
TEST_P(AreaApplet, QuotedDescriptionsAreTheWrittenOnes) {
    const AppletCase& applet = GetParam();
    BuiltMaps built(*applet.binding);
    built.build();
    // The first tab-separated field of a description row lists the sensor letters it applies to.
    // Rows without this applet's letter are skipped.
    const char sensor = "BRG"[static_cast<int>(applet.sensor)];
    int checked = 0;
    for (const std::string& row : dataLines("area_descriptions.txt")) {
        const std::size_t tab = row.find('\t'), tab2 = row.find('\t', tab + 1);
        if (row.substr(0, tab).find(sensor) == std::string::npos) continue;
        // The name lies between the two tabs, and the text is everything after the second tab.
        const std::string name = row.substr(tab + 1, tab2 - tab - 1);
        for (int k = 0; k < applet.cameras; ++k) {
            // Every camera's map must carry the same text for each applicable name.
            const auto& texts = built.maps.parameterDescriptions[static_cast<std::size_t>(k)];
            ASSERT_TRUE(texts.contains(name)) << name;
            EXPECT_EQ(texts.at(name), row.substr(tab2 + 1)) << name;
        }
        ++checked;
    }
    // Requires more than 80 applicable rows, so a file whose rows are all skipped cannot pass
    // unnoticed.
    EXPECT_GT(checked, 80);
}

// The slots of each design list say what the applet's constants say.
TEST_P(AreaApplet, DesignSlotsAgreeWithTheAppletConstants) {
    const AppletCase& applet = GetParam();
    const AppletConstants& constants = *applet.constants;
    EXPECT_EQ(applet.binding->cameras, constants.cameras);
    const auto list = designParameterList(*applet.binding);
    auto listed = [&](const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const KxParameter& p) { return p.name == name; });
    };
    // Prefix of the last camera's process. For four cameras it is "Device1_Process3_".
    const std::string last = "Device1_Process" + std::to_string(constants.cameras - 1) + "_";
    // One DRAM bank has a single FillLevel name. With more banks, each bank below dramBanks has
    // its own DRAM_A_<bank> names, and banks up to 3 are checked.
    EXPECT_EQ(listed(last + "Buffer_0_DRAM_FillLevel"), constants.dramBanks == 1);
    EXPECT_EQ(listed(last + "Buffer_0_DRAM_DRAM_A_0_RamAddressWidth"), constants.dramBanks > 1);
    for (int bank = 0; bank < 4; ++bank)
        EXPECT_EQ(listed(last + "Buffer_0_DRAM_DRAM_A_" + std::to_string(bank) + "_FillLevel"),
                  constants.dramBanks > 1 && bank < constants.dramBanks)
            << bank;
    EXPECT_EQ(listed(last + "LookupTable_EnableLUT_Value"), constants.hasLutEnable);
    // Per-colour LUTs come either as one copy (R_LUTcontent) or two (R_1_LUTcontent). Without
    // per-colour LUTs there is a single LookupTable_LUTcontent.
    EXPECT_EQ(listed(last + "LookupTable_R_LUTcontent"), constants.lutPerColour && constants.lutCopies == 1);
    EXPECT_EQ(listed(last + "LookupTable_R_1_LUTcontent"), constants.lutCopies == 2);
    EXPECT_EQ(listed(last + "LookupTable_LookupTable_LUTcontent"), !constants.lutPerColour);
    EXPECT_EQ(listed(last + "Bayer_Bayer_BayerInit"), constants.sensor == Sensor::Bayer);
    EXPECT_EQ(listed(last + "Bayer_White_RedCoefficient"), constants.whiteBalance == WhiteBalanceBlock::Bayer);
    EXPECT_EQ(listed(last + "WhiteBalance_White_RedCoefficient"),
              constants.whiteBalance == WhiteBalanceBlock::WhiteBalance);

    BuiltMaps built(*applet.binding);
    built.build();
    Fg_Error error;
    // FG_LUT_ENABLE must resolve to id 12030 exactly when the constants say a LUT enable exists.
    EXPECT_EQ(parameterIdByName(built.maps, error, "FG_LUT_ENABLE") == 12030, constants.hasLutEnable);
}

TEST_P(AreaApplet, DescriptionsCoverExactlyTheSdkNames) {
    BuiltMaps built(*GetParam().binding);
    built.build();
    const DesignMaps& maps = built.maps;
    // There is one description map per camera. Each must equal camera 0's map and hold exactly the
    // SDK names, compared by size and by membership.
    ASSERT_EQ(maps.parameterDescriptions.size(), static_cast<std::size_t>(GetParam().cameras));
    for (const auto& perProcess : maps.parameterDescriptions) {
        EXPECT_EQ(perProcess, maps.parameterDescriptions[0]);
        ASSERT_EQ(perProcess.size(), maps.sdkParameterIds.size());
        for (const auto& [name, text] : perProcess) {
            EXPECT_TRUE(maps.sdkParameterIds.contains(name)) << name;
            // 241 characters is the longest text allowed. FG_VANTAGEPOINT reaches it exactly.
            EXPECT_LE(text.size(), 241u) << name;
        }
    }
    // These names are answered on the host side and have an empty description.
    for (const char* host : {"FG_TRANSFER_LEN", "FG_NR_OF_PROCESSES", "FG_NR_OF_DMAS", "FG_NR_OF_CAMS", "FG_DMA_PORT",
                             "FG_CAM_PORT", "FG_APC_STOP_TIMEOUT"})
        EXPECT_EQ(maps.parameterDescriptions[0].at(host), "") << host;
}

// appletName gives each instance its applet's name as the test suffix.
INSTANTIATE_TEST_SUITE_P(AreaApplets, AreaApplet, testing::ValuesIn(kApplets), appletName);

// One spot-check row: a binding, an index in its FG_* list, and the name and id expected there.
struct IndexRow {
    const DesignBinding* binding;
    int index;
    const char* name;
    int32_t id;
};

TEST(SdkParameterIndex, HoldsTheNamesAndIdsOfEachApplet) {
    const DesignBinding* bayer = &designs::kTetraFrameMosaicBinding;
    const DesignBinding* rgb = &designs::kTetraFrameTrichromeBinding;
    const DesignBinding* gray = &designs::kTetraFrameMonoBinding;
    const IndexRow rows[] = {
        {bayer, 0, "FG_TIMEOUT", 600},
        {bayer, 26, "FG_NR_OF_DMAS", 3050},
        {bayer, 49, "FG_WIDTH", 100},
        {bayer, 76, "FG_LUT_ENABLE", 12030},
        {bayer, 90, "FG_SCALINGFACTOR_GREEN", 13030},
        {bayer, 91, "FG_SCALINGFACTOR_RED", 13000},
        {bayer, 92, "FG_SCALINGFACTOR_BLUE", 13010},
        {bayer, 93, "FG_AREATRIGGERMODE", 300200},
        {bayer, 161, "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242},
        {rgb, 81, "FG_LUT_VALUE_RED", 300009},
        {rgb, 90, "FG_SCALINGFACTOR_RED", 13000},
        {rgb, 91, "FG_SCALINGFACTOR_BLUE", 13010},
        {rgb, 92, "FG_SCALINGFACTOR_GREEN", 13030},
        {rgb, 161, "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242},
        {gray, 80, "FG_LUT_OUT_BITS", 300008},
        {gray, 81, "FG_LUT_VALUE", 300001},
        {gray, 82, "FG_LUT_CUSTOM_FILE", 300000},
        {gray, 87, "FG_PROCESSING_INVERT", 300005},
        {gray, 88, "FG_AREATRIGGERMODE", 300200},
        {gray, 156, "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242},
    };
    // Caches one built map set per binding. operator[] first creates an empty pointer, which the
    // code below fills once per binding.
    std::map<const DesignBinding*, std::unique_ptr<BuiltMaps>> built;
    for (const IndexRow& row : rows) {
        auto& entry = built[row.binding];
        if (!entry) {
            entry = std::make_unique<BuiltMaps>(*row.binding);
            entry->build();
        }
        Fg_Error error;
        ASSERT_STREQ(parameterName(entry->maps, error, row.index), row.name);
        EXPECT_EQ(parameterId(entry->maps, error, row.index), row.id) << row.name;
        EXPECT_EQ(parameterIdByName(entry->maps, error, row.name), row.id);
        // A successful lookup leaves error number 0.
        EXPECT_EQ(error.getErrorNumberBuffer(), 0);
    }
    Fg_Error error;
    // Names belonging to other sensors resolve to FG_INVALID_PARAMETER. Gray has no red LUT or red
    // gain, and Bayer has no single FG_LUT_VALUE.
    EXPECT_EQ(parameterIdByName(built[gray]->maps, error, "FG_LUT_VALUE_RED"), FG_INVALID_PARAMETER);
    EXPECT_EQ(parameterIdByName(built[gray]->maps, error, "FG_SCALINGFACTOR_RED"), FG_INVALID_PARAMETER);
    EXPECT_EQ(parameterIdByName(built[bayer]->maps, error, "FG_LUT_VALUE"), FG_INVALID_PARAMETER);
}

TEST(Descriptions, QuotedTextsPerApplet) {
    struct Row {
        const DesignBinding* binding;
        const char* name;
        const char* text;
    } rows[] = {
        {&designs::kTetraFrameMosaicBinding, "FG_TIMEOUT",
         "Internal framegrabber image timeout. This is independend of the runtime timeout value."},
        {&designs::kTetraFrameMosaicBinding, "FG_YOFFSET",
         "Y-offset of the acquisition ROI.If VantagePoint is set to BottomLeft or BottomRight the Height + YOffset "
         "must be smaller than the SensorHeight."},
        {&designs::kTetraFrameMosaicBinding, "FG_DEBUGREADY", "Debug-Interface, Internal Use ONLY."},
        {&designs::kTetraFrameMosaicBinding, "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE",
         "Select the pulse index for each downscale series."},
        {&designs::kTetraFrameMosaicBinding, "FG_TRIGGEROUT_SELECT_FRONT_GPO_1",
         "Select the output source for this Front GPO."},
        {&designs::kTetraFrameMosaicBinding, "FG_SCALINGFACTOR_GREEN", "Green gain of the Bayer white balancing."},
        {&designs::kTetraFrameTrichromeBinding, "FG_SCALINGFACTOR_RED", "Red gain of the Rgb white balancing."},
        {&designs::kTetraFrameTrichromeBinding, "FG_SCALINGFACTOR_BLUE", "Blue gain of the Rgb white balancing."},
        {&designs::kTetraFrameTrichromeBinding, "FG_LUT_VALUE_GREEN", "Field with green LUT Values."},
        {&designs::kTetraFrameMonoBinding, "FG_LUT_VALUE", "Field with LUT Values."},
        {&designs::kTetraFrameMonoBinding, "FG_GPI", "Current input signal levels of all GPI inputs (Bitmask)."},
    };
    for (const Row& row : rows) {
        BuiltMaps built(*row.binding);
        built.build();
        // Reads from camera 3's map, which works because every binding here is a four-camera
        // TetraFrame applet.
        EXPECT_EQ(built.maps.parameterDescriptions[3].at(row.name), row.text);
    }
    BuiltMaps bayer(designs::kTetraFrameMosaicBinding);
    bayer.build();
    EXPECT_EQ(bayer.maps.parameterDescriptions[0].at("FG_VANTAGEPOINT").size(), 241u);
    std::set<std::string> distinct;
    for (const auto& [name, text] : bayer.maps.parameterDescriptions[0]) distinct.emplace(text);
    // 115 distinct texts for all names, because several names share the same text.
    EXPECT_EQ(distinct.size(), 115u) << "texts shared as written";
}

// ---- Description query ------------------------------------------------------------------------

class DescriptionQuery : public testing::Test {
protected:
    // The member initialiser below runs before SetUp, so the maps exist when build() is called.
    // Each test gets freshly built TetraFrameMosaic maps.
    void SetUp() override { built.build(); }
    BuiltMaps built{designs::kTetraFrameMosaicBinding};
};

// The buffer carries the name in and the text out. The extra 'x' bytes reveal any write at or past
// kDescriptionBufferSize.
TEST_F(DescriptionQuery, CopiesTheTextOverTheNameInTheCallersBuffer) {
    struct Row {
        const char* name;
        const char* text;
    } rows[] = {
        {"FG_GLIV_FILE", "The name of the Hardware-Applet (GLIV) file on which this Grabkits is based."},
        {"FG_NR_OF_DMAS", ""},
        {"FG_PARAM_DESCR", "-"},
        {"DRA_Device1_Process0_BoardStatus_Version", "-"},
        {"fg_width", "-"},
    };
    // The rows cover these cases: an empty text for a host name, and "-" for a name without a
    // description, including a DRA_ name and a lowercase spelling. This shows the lookup is case
    // sensitive.
    for (const Row& row : rows) {
        char buffer[kDescriptionBufferSize + 8];
        std::memset(buffer, 'x', sizeof buffer);
        std::strcpy(buffer, row.name);
        // Process 2 is used, and every camera carries the same texts.
        ASSERT_EQ(describeParameter(built.maps, 2, buffer, FG_PARAM_TYPE_STRING), 0) << row.name;
        EXPECT_STREQ(buffer, row.text);
        EXPECT_EQ(buffer[kDescriptionBufferSize], 'x');
    }
}

TEST_F(DescriptionQuery, LongestTextFillsTheBufferExactly) {
    char buffer[kDescriptionBufferSize + 1];
    std::memset(buffer, 'x', sizeof buffer);
    std::strcpy(buffer, "FG_VANTAGEPOINT");
    ASSERT_EQ(describeParameter(built.maps, 0, buffer, FG_PARAM_TYPE_STRING), 0);
    // The longest text, 241 characters, plus its terminator fits within kDescriptionBufferSize
    // bytes.
    EXPECT_EQ(std::strlen(buffer), 241u);
    EXPECT_EQ(buffer[kDescriptionBufferSize], 'x');
}

TEST_F(DescriptionQuery, NameWithoutTerminatorInTheBufferIsRefused) {
    char buffer[kDescriptionBufferSize + 1];
    std::memset(buffer, 'A', kDescriptionBufferSize);
    buffer[kDescriptionBufferSize] = '\0';  // one past what the caller promised
    for (FgParamTypes type : {FG_PARAM_TYPE_STRING, FG_PARAM_TYPE_STRING_COPY}) {
        // Both the in-place mode and the copy mode must refuse the name before touching the buffer
        // or recording any copy.
        EXPECT_EQ(describeParameter(built.maps, 0, buffer, type), FG_BUFFER_TOO_SMALL);
        EXPECT_EQ(buffer[0], 'A');
    }
    EXPECT_EQ(built.maps.handedOutStrings.size(), 0u);
}

TEST_F(DescriptionQuery, CopyIsRecordedUntilReleasedOnce) {
    // In copy mode, the buffer's first sizeof(char*) bytes receive a pointer to a recorded copy of
    // the text. memcpy reads it without assuming alignment.
    char buffer[kDescriptionBufferSize] = "FG_WIDTH";
    ASSERT_EQ(describeParameter(built.maps, 1, buffer, FG_PARAM_TYPE_STRING_COPY), 0);
    char* copy = nullptr;
    std::memcpy(&copy, buffer, sizeof copy);
    EXPECT_EQ(std::string(copy), built.maps.parameterDescriptions[1].at("FG_WIDTH"));
    EXPECT_EQ(built.maps.handedOutStrings.size(), 1u);
    // A copy can be released once. A second release of the same pointer, or a release of nullptr,
    // answers false.
    EXPECT_TRUE(built.maps.handedOutStrings.release(copy));
    EXPECT_FALSE(built.maps.handedOutStrings.release(copy));
    EXPECT_FALSE(built.maps.handedOutStrings.release(nullptr));
}

TEST_F(DescriptionQuery, UnknownProcessOrNullValue) {
    char buffer[kDescriptionBufferSize] = "FG_WIDTH";
    // Process numbers for four cameras are 0 to 3, so 4 and -1 are refused, as is a null buffer.
    // The buffer keeps the name.
    EXPECT_EQ(describeParameter(built.maps, 4, buffer, FG_PARAM_TYPE_STRING), FG_INVALID_PARAMETER);
    EXPECT_EQ(describeParameter(built.maps, -1, buffer, FG_PARAM_TYPE_STRING), FG_INVALID_PARAMETER);
    EXPECT_EQ(describeParameter(built.maps, 0, nullptr, FG_PARAM_TYPE_STRING), FG_INVALID_PARAMETER);
    EXPECT_STREQ(buffer, "FG_WIDTH");
}

TEST(DescriptionQueryFit, TextLongerThanTheBufferIsRefused) {
    // Static storage keeps the text and the spans alive for as long as the binding and the built
    // maps refer to them.
    static const std::string longText(kDescriptionBufferSize, 'y');
    static const SdkParameter sdk[] = {{"FG_LONG", 1}};
    static const std::span<const SdkParameter> sdkParts[] = {sdk};
    static const ParameterText texts[] = {{"FG_LONG", longText.c_str()}};
    static const std::span<const ParameterText> textParts[] = {texts};
    // A one-camera binding with a single SDK name whose text alone is kDescriptionBufferSize
    // characters. With its terminator it needs one byte more than the buffer holds.
    const DesignBinding binding{1, {}, sdkParts, textParts, {}, 1};
    BuiltMaps built(binding);
    built.build();
    char buffer[kDescriptionBufferSize + 1];
    std::memset(buffer, 'x', sizeof buffer);
    std::strcpy(buffer, "FG_LONG");
    EXPECT_EQ(describeParameter(built.maps, 0, buffer, FG_PARAM_TYPE_STRING), FG_BUFFER_TOO_SMALL);
    EXPECT_STREQ(buffer, "FG_LONG");
    EXPECT_EQ(buffer[kDescriptionBufferSize], 'x');
}

// Four threads each run 2000 add-then-release pairs. Every release must find its own pointer, and
// the set must end empty.
TEST(HandedOutStrings, ConcurrentHandOutAndReleaseKeepTheSetConsistent) {
    HandedOutStrings strings;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                if (!strings.release(strings.add("text"))) ++failures;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(strings.size(), 0u);
}

// ---- Design parameter ids ------------------------------------------------------------------------

TEST(RetrieveIds, StoresEveryAnswerAndReportsEachUnknownNameOnce) {
    DesignMaps maps(&designs::kTetraFrameMosaicBinding);
    // Before retrieval, a DesignMaps holds one zero id per design list entry: 505 for
    // TetraFrameMosaic.
    ASSERT_EQ(maps.kxParamIds, std::vector<int32_t>(505, 0));
    const std::map<std::string, int> unknown = {
        {"Device1_Process2_Buffer_0_XOffset", 0},
        {"Device1_Process4_Trigger_TriggerCam1_Synchronize_SlaveMode_Select", -2070},
    };
    std::vector<std::string> asked, missing;
    // The first callback answers each name's id, here its 1-based position in asking order. The
    // two unknown names answer 0 and -2070. The second callback receives each name reported as
    // missing.
    retrieveIds(
        maps,
        [&](const char* name) {
            asked.push_back(name);
            const auto it = unknown.find(name);
            return it == unknown.end() ? static_cast<int>(asked.size()) : it->second;
        },
        [&](const std::string& name) { missing.push_back(name); });

    ASSERT_EQ(asked.size(), 505u);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        // Names are asked in the order of kxParameters, and each answer is stored at that name's
        // position, unknown answers included.
        EXPECT_EQ(asked[i], maps.kxParameters[i].name);
        const auto it = unknown.find(asked[i]);
        EXPECT_EQ(maps.kxParamIds[i], it == unknown.end() ? static_cast<int>(i + 1) : it->second);
    }
    EXPECT_EQ(maps.kxParamIds[0], 1) << "an answer of 1 is a valid id";
    EXPECT_EQ(missing, (std::vector<std::string>{"Device1_Process4_Trigger_TriggerCam1_Synchronize_SlaveMode_Select",
                                                 "Device1_Process2_Buffer_0_XOffset"}));
    // Camera 0 has no synchronisation name: its block is one name shorter.
    EXPECT_EQ(kxParameterIndex(maps, "Device1_Process2_Buffer_0_XOffset"), 34 + 35 + 6);
    // A name not in the list gives -1.
    EXPECT_EQ(kxParameterIndex(maps, "Device1_Process0_Buffer_0_Nothing"), -1);
}

// ---- Events ------------------------------------------------------------------------------------------

const std::string kPin0 = "Device1_Process4_Trigger_TriggerInput_InputEvents_InputEvents_Pin0";
// Short alias for the four-camera Bayer binding that every event test binds against.
const DesignBinding& kMosaic = designs::kTetraFrameMosaicBinding;

TEST(EventBinding, NoEventsLeaveTheTablesEmptyAndReportEveryInternalEvent) {
    // A design text that declares no events: nothing is bound and nothing is published.
    EventMaps built(kMosaic, "design Events\n");
    EXPECT_TRUE(built.maps.eventMasks.empty());
    EXPECT_TRUE(built.maps.eventNames.empty());
    // Four cameras with 32 internal events each give 128 missing names. Entry 32 * k + 27 is
    // camera k's override event, and its prefix follows the <M> rule above.
    ASSERT_EQ(built.missingEvents.size(), 4u * 32u);
    EXPECT_EQ(built.missingEvents[0], "Device1_Process0_Overflow_Overflow");
    EXPECT_EQ(built.missingEvents[32 * 2 + 27], "Device1_Process4_Trigger_Monitoring_MonitoringEvents_1_Cam2Override");
    EXPECT_EQ(built.missingEvents[32 * 1 + 27], "Device1_Process4_Trigger_Monitoring_MonitoringEvents_Cam1Override");
}

TEST(EventBinding, BindsByNameAtTheEventsIndex) {
    std::vector<std::pair<std::string, int>> events;
    // Five unrelated events fill indices 0 to 4, so Pin0 sits at index 5 and binds as mask 1 << 5
    // = 0x20.
    for (int i = 0; i < 5; ++i) events.push_back({"Device1_Process9_Unused" + std::to_string(i), 0});
    events.push_back({kPin0, 0});
    EventMaps built(kMosaic, eventDesign(events));
    EXPECT_EQ(built.mask("FG_TRIGGER_INPUT0_RISING"), 0x20u);
    EXPECT_EQ(built.name(0x20), "FG_TRIGGER_INPUT0_RISING");
    EXPECT_FALSE(built.maps.eventMasks.contains(kPin0)) << "only kind 1 is published";
    // Finding this single design event removes four entries from the missing list.
    EXPECT_EQ(built.missingEvents.size(), 4u * 32u - 4u);
}

TEST(EventBinding, EventsAfterAGapAreInvisible) {
    std::string text = eventDesign({{"Device1_Process0_Overflow_Overflow", 0}});
    // Appended by hand at index 2, leaving index 1 empty. Enumeration stops at the first null, so
    // this event is never seen.
    text += "event 2 " + kPin0 + " 1\n";
    EventMaps built(kMosaic, text);
    EXPECT_EQ(built.mask("FG_OVERFLOW_CAM0"), 1u);
    EXPECT_EQ(built.mask("FG_TRIGGER_INPUT0_RISING"), 0u);
    EXPECT_EQ(built.mask(kPin0.c_str()), 0u);
}

// Masks have 64 bits: index 63 binds as 1 << 63. The event at index 64 is dropped entirely,
// leaving only one published name.
TEST(EventBinding, OnlyTheFirstSixtyFourEventsCount) {
    std::vector<std::pair<std::string, int>> events;
    for (int i = 0; i < 63; ++i) events.push_back({"Device1_Process9_Unused" + std::to_string(i), 0});
    events.push_back({kPin0, 1});                                   // index 63
    events.push_back({"Device1_Process0_Overflow_Overflow", 1});    // index 64
    EventMaps built(kMosaic, eventDesign(events));
    EXPECT_EQ(built.mask("FG_TRIGGER_INPUT0_RISING"), uint64_t{1} << 63);
    EXPECT_EQ(built.name(uint64_t{1} << 63), "FG_TRIGGER_INPUT0_RISING");
    EXPECT_EQ(built.mask("FG_OVERFLOW_CAM0"), 0u);
    EXPECT_EQ(built.mask("Device1_Process0_Overflow_Overflow"), 0u);
    EXPECT_EQ(built.maps.eventNames.size(), 1u);
}

TEST(EventBinding, DuplicateNamesBindTheLowerIndexAndPublishBoth) {
    // Pin0 appears at indices 0 and 2. The FG_* name binds to index 0 (mask 1), while the
    // published design name takes index 2 (mask 4).
    EventMaps built(kMosaic, eventDesign({{kPin0, 1}, {"Device1_Process9_Other", 0}, {kPin0, 1}}));
    EXPECT_EQ(built.mask("FG_TRIGGER_INPUT0_RISING"), 1u);
    EXPECT_EQ(built.mask(kPin0.c_str()), 4u);
    EXPECT_EQ(built.name(4), kPin0);
    EXPECT_EQ(built.name(1), "FG_TRIGGER_INPUT0_RISING");
}

TEST(EventBinding, NamesAreComparedCaseSensitively) {
    // Differs from kPin0 only in the case of "PIN0", so no FG_* name binds to it.
    EventMaps built(kMosaic, eventDesign({{"Device1_Process4_Trigger_TriggerInput_InputEvents_InputEvents_PIN0", 1}}));
    EXPECT_EQ(built.mask("FG_TRIGGER_INPUT0_RISING"), 0u);
    EXPECT_EQ(built.mask("Device1_Process4_Trigger_TriggerInput_InputEvents_InputEvents_PIN0"), 1u);
    EXPECT_EQ(built.mask("device1_process4_trigger_triggerinput_inputevents_inputevents_pin0"), 0u);
}

TEST(EventBinding, LaterCameraBlocksRepublishDesignNames) {
    // Process1's event has kind 0. It binds FG_OVERFLOW_CAM1 at mask 4, but its design name is not
    // published.
    EventMaps built(kMosaic, eventDesign({{"Device1_Process0_Overflow_Overflow", 1},
                                          {"Device1_Process3_Overflow_Overflow", 1},
                                          {"Device1_Process1_Overflow_Overflow", 0},
                                          {kPin0, 1}}));
    struct Row {
        const char* name;
        uint64_t mask;
    } masks[] = {{"FG_OVERFLOW_CAM0", 1},
                 {"Device1_Process0_Overflow_Overflow", 1},
                 {"FG_OVERFLOW_CAM3", 2},
                 {"Device1_Process3_Overflow_Overflow", 2},
                 {"FG_OVERFLOW_CAM1", 4},
                 {"Device1_Process1_Overflow_Overflow", 0},
                 {"FG_TRIGGER_INPUT0_RISING", 8}};
    for (const Row& row : masks) EXPECT_EQ(built.mask(row.name), row.mask) << row.name;
    // Bound only by camera 0: camera 1 publishes its design name again.
    EXPECT_EQ(built.name(1), "Device1_Process0_Overflow_Overflow");
    // Bound by the last camera block: the FG_* name stays.
    EXPECT_EQ(built.name(2), "FG_OVERFLOW_CAM3");
    EXPECT_EQ(built.name(4), "FG_OVERFLOW_CAM1");
    EXPECT_EQ(built.name(8), "FG_TRIGGER_INPUT0_RISING");
}

TEST(EventBinding, UnknownMaskOrNameAnswersNothingWithError) {
    EventMaps built(kMosaic, eventDesign({{"Device1_Process0_Overflow_Overflow", 1}, {kPin0, 1}}));
    // A mask must be a single bit of a known event. Zero, two bits (3), and a bit with no event (1
    // << 40) all answer null.
    for (uint64_t mask : {uint64_t{0}, uint64_t{3}, uint64_t{1} << 40}) {
        Fg_Error error;
        EXPECT_EQ(eventName(built.maps, error, mask), nullptr);
        EXPECT_EQ(error.getErrorNumberBuffer(), FG_INVALID_PARAMETER);
    }
    // A null name, an empty name and an unknown name each answer mask 0 with FG_INVALID_PARAMETER.
    for (const char* name : {static_cast<const char*>(nullptr), "", "FG_OVERFLOW_CAM7"}) {
        Fg_Error error;
        EXPECT_EQ(eventMask(built.maps, error, name), 0u);
        EXPECT_EQ(error.getErrorNumberBuffer(), FG_INVALID_PARAMETER);
    }
    Fg_Error error;
    // A successful lookup resets a previously set error to 0.
    error.setErr(-1);
    EXPECT_EQ(eventMask(built.maps, error, "FG_OVERFLOW_CAM0"), 1u);
    EXPECT_EQ(error.getErrorNumberBuffer(), 0);
}

// ---- Direct register access and design-parameter mirror -------------------------------------------

const char kRegisterDesign[] =
    "design Registers\n"
    "register Device1_Process0_Status 300 32 ro\n"
    "register Device1_Process0_Wide 7 48 rw\n"
    "register Device1_Process1_Control 256 32 rw\n";

// Direct register access appends one DRA_ name per register after the 162 SDK names, in the
// design's register order. The id is 1000000 plus the address, so address 300 gives 1000300.
TEST(DirectRegisterAccess, RegistersFollowTheSdkNamesInRegisterOrder) {
    Design design = designFromText(kRegisterDesign);
    BuiltMaps built(designs::kTetraFrameMosaicBinding);
    MapSources sources;
    sources.directRegisterAccess = true;
    sources.design = design.get();
    built.build(sources);
    Fg_Error error;
    ASSERT_EQ(parameterCount(built.maps), 165);
    struct Row {
        int index;
        const char* name;
        int32_t id;
    } rows[] = {{162, "DRA_Device1_Process0_Status", 1000300},
                {163, "DRA_Device1_Process0_Wide", 1000007},
                {164, "DRA_Device1_Process1_Control", 1000256}};
    for (const Row& row : rows) {
        EXPECT_STREQ(parameterName(built.maps, error, row.index), row.name);
        EXPECT_EQ(parameterId(built.maps, error, row.index), row.id);
        EXPECT_EQ(parameterIdByName(built.maps, error, row.name), row.id);
    }
    // Index 165 is past the last name and answers nullptr. DRA_ names carry no description.
    EXPECT_EQ(parameterName(built.maps, error, 165), nullptr);
    EXPECT_FALSE(built.maps.parameterDescriptions[0].contains("DRA_Device1_Process0_Status"));
}

// Passing a design without setting directRegisterAccess must leave the register query counter
// unchanged and add no names.
TEST(DirectRegisterAccess, OffNeverAsksTheDesignRuntime) {
    Design design = designFromText(kRegisterDesign);
    BuiltMaps built(designs::kTetraFrameMosaicBinding);
    const int before = torvelSimRegisterQueries();
    built.build(design.get());
    EXPECT_EQ(torvelSimRegisterQueries(), before);
    EXPECT_EQ(parameterCount(built.maps), 162);
}

TEST(DesignParameterMirror, ScalarParametersOfTheHostTreeFollowTheRegisters) {
    testing_support::HostTreeBuilder tree;
    // Zeta is a child of two groups, yet it is mirrored only once.
    RegisterInfo* shared = tree.leaf(RI_UINT, "Zeta");
    RegisterInfo* inner = tree.group("", {tree.leaf(RI_DOUBLE, "Delta"), tree.leaf(RI_INT64, "Echo"), shared});
    RegisterInfo* first =
        tree.group("", {tree.leaf(RI_UINT64, "Bravo"), tree.leaf(RI_UINT_FIELD, "FieldU"),
                        tree.leaf(RI_DOUBLE_FIELD, "FieldD"), tree.leaf(RI_INT_FIELD, "FieldI"), inner,
                        tree.leaf(RI_ENUM, "Alpha"), tree.leaf(RI_STRING, "Charlie"), tree.leaf(RI_INT, "Unknown")});
    // Groups are chained through next. The walk reaches first, second and TopLevelLeaf, but not
    // the group chained after that leaf.
    RegisterInfo* second = tree.group("", {shared, tree.leaf(RI_UINT, "Golf")});
    RegisterInfo* leaf = tree.leaf(RI_UINT, "TopLevelLeaf");
    RegisterInfo* unreached = tree.group("", {tree.leaf(RI_UINT, "Hotel")});
    first->next = second;
    second->next = leaf;
    leaf->next = unreached;

    // The host answers 0 for "Unknown", and -1 for any name not listed here, through the lambda
    // below.
    const std::map<std::string, int> hostIds = {{"Alpha", 11},  {"Bravo", 12}, {"Charlie", 13}, {"Delta", 14},
                                                {"Echo", 15},   {"Golf", 17},  {"Zeta", 19},    {"Hotel", 20},
                                                {"Unknown", 0}, {"TopLevelLeaf", 21}};
    Design design = designFromText(kRegisterDesign);
    BuiltMaps built(designs::kTetraFrameMosaicBinding);
    MapSources sources;
    sources.mirror = true;
    sources.hostTree = first;
    sources.hostId = [&](const char* name) {
        const auto it = hostIds.find(name);
        return it == hostIds.end() ? -1 : it->second;
    };
    sources.directRegisterAccess = true;
    sources.design = design.get();
    built.build(sources);

    // Each mirrored name is DKXA_ plus the leaf name, with id 2000000 plus the host id. The names
    // are listed in name order, not tree order. Field leaves, the leaf with host id 0 and
    // TopLevelLeaf are absent.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"DKXA_Alpha", 2000011}, {"DKXA_Bravo", 2000012}, {"DKXA_Charlie", 2000013}, {"DKXA_Delta", 2000014},
        {"DKXA_Echo", 2000015},  {"DKXA_Golf", 2000017},  {"DKXA_Zeta", 2000019}};
    // Mirrored names come after the 162 SDK names and the 3 DRA_ names, so they start at index
    // 165.
    ASSERT_EQ(parameterCount(built.maps), 165 + static_cast<int>(expected.size()));
    Fg_Error error;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int index = 165 + static_cast<int>(i);
        EXPECT_STREQ(parameterName(built.maps, error, index), expected[i].first.c_str());
        EXPECT_EQ(parameterId(built.maps, error, index), expected[i].second);
        EXPECT_EQ(built.maps.dkxaParameterIds.at(expected[i].first), expected[i].second);
    }
    EXPECT_EQ(built.maps.dkxaParameterIds.size(), expected.size());
    EXPECT_EQ(built.properties.getProperty("none::Unknown"), "On") << "switched on, but the host knows no id";
    // Field leaves get no property at all.
    EXPECT_EQ(built.properties.getProperty("none::FieldU"), "");
    EXPECT_EQ(built.properties.getProperty("none::Hotel"), "") << "behind a top-level leaf";
}

TEST(DesignParameterMirror, OffOrWithoutHostTreeAddsNothing) {
    testing_support::HostTreeBuilder tree;
    RegisterInfo* root = tree.group("", {tree.leaf(RI_UINT, "Alpha")});
    // The two passes pair mirror off with a tree, and mirror on with no tree. Either way only the
    // 162 SDK names remain.
    for (bool mirror : {false, true}) {
        BuiltMaps built(designs::kTetraFrameMosaicBinding);
        MapSources sources;
        sources.mirror = mirror;
        sources.hostTree = mirror ? nullptr : root;
        sources.hostId = [](const char*) { return 5; };
        built.build(sources);
        EXPECT_EQ(parameterCount(built.maps), 162);
        EXPECT_TRUE(built.maps.dkxaParameterIds.empty());
    }
}

}  // namespace
