/*
 * Tests tevo::appletInfo, which answers numbered info codes and name lookups for an applet
 * descriptor, against the four-, two- and one-camera area applets and one applet without Info
 * tables. Every query goes through Slots preset with sentinel values, so each check covers both
 * the returned number and whether either output slot was written. Name lookups use a map per
 * AppletInfoData that is filled on first use; the tests count its entries with enumNameCount to
 * see when it fills, and the last test races that first fill from several threads.
 */
#include "tevo/applet_info.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "designs/applet_constants_data.h"
#include "designs/applet_info_data.h"
#include "designs/enum_tables.h"
#include "info_queries.h"
#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"

namespace {

using testing_support::query;
using testing_support::Slots;
using testing_support::valueOf;
using tevo::AppletDescriptor;
using tevo::AppletInfoData;
using tevo::appletInfo;

// Descriptors built straight from the generated design tables; the port count of 4 is what the
// per-port codes compare their index against.
const AppletDescriptor kMosaic{"TetraFrameMosaic", 4, &tevo::designs::kTetraFrameMosaicInfo, nullptr,
                               &tevo::designs::kTetraFrameMosaicConstants, nullptr};
const AppletDescriptor kTrichrome{"TetraFrameTrichrome", 4, &tevo::designs::kTetraFrameTrichromeInfo, nullptr,
                                  &tevo::designs::kTetraFrameTrichromeConstants, nullptr};
const AppletDescriptor kMono{"TetraFrameMono", 4, &tevo::designs::kTetraFrameMonoInfo, nullptr,
                             &tevo::designs::kTetraFrameMonoConstants, nullptr};
// An applet whose Info tables are not described yet.
const AppletDescriptor kUndescribed{"BinaRowMono", 2, nullptr, nullptr, nullptr, nullptr};

// Order matches the mosaic, trichrome and mono columns of the Case tables, which are picked by the
// index into this array.
const AppletDescriptor* const kTetraFrame[] = {&kMosaic, &kTrichrome, &kMono};

// Every distinct symbolic name of an applet's tables with the value of its
// last row, as assignment by name leaves it.
std::map<std::string, int32_t> namesOfTables(const AppletInfoData& info) {
    // Map assignment overwrites, so a symbol that appears in several tables keeps the value of the
    // last table scanned, and the size is the number of distinct symbols (141 for the mosaic
    // applet).
    std::map<std::string, int32_t> names;
    for (int t = 0; t < info.enumTableCount; ++t)
        for (int r = 0; r < info.enumTables[t]->count; ++r)
            names[info.enumTables[t]->rows[r].symbol] = info.enumTables[t]->rows[r].value;
    return names;
}

// Index 1 and flag 1 are passed on purpose: these codes must ignore both, return only a number and
// leave both slots at their sentinels.
TEST(AppletInfo, CodesWithoutOutputAnswerTheirNumberAndWriteNothing) {
    struct Case {
        int code;
        int mosaic, trichrome, mono;
    };
    // Columns give the answer per applet; only 0x350 differs between them, answering 1 for
    // trichrome and 0 for the others.
    const Case cases[] = {
        {0x350, 0, 1, 0},        {0x410, 0, 0, 0},        {0x415, 1, 1, 1},
        {0x700, 4, 4, 4},        {0x750, 4, 4, 4},        {0x760, 4, 4, 4},
        {0x800, 131073, 131073, 131073}, {0x870, 0, 0, 0}, {0x880, 1879, 1879, 1879},
        {0x890, 0, 0, 0},        {0xA00, 0, 0, 0},        {0xB00, 1, 1, 1},
        {0xC00, 0, 0, 0},        {0xD00, 0, 0, 0},        {0x1200, 4, 4, 4},
        // Codes that do not exist.
        {0x123, -2130, -2130, -2130}, {0x1234, -2130, -2130, -2130}, {0x351, -2130, -2130, -2130},
        {0x1270, -2130, -2130, -2130}, {0, -2130, -2130, -2130},   {-1, -2130, -2130, -2130},
    };
    for (const Case& c : cases) {
        const int expected[] = {c.mosaic, c.trichrome, c.mono};
        for (int a = 0; a < 3; ++a) {
            Slots slots;
            // The messages print the code in hex so a failing row can be found in the table.
            EXPECT_EQ(query(*kTetraFrame[a], c.code, slots, 1, 1), expected[a])
                << kTetraFrame[a]->name << " code 0x" << std::hex << c.code;
            EXPECT_TRUE(slots.untouched()) << kTetraFrame[a]->name << " code 0x" << std::hex << c.code;
        }
    }
}

// Text codes return 0 and put a pointer to a C string in result while leaving data alone; index 9
// and flag 9 show that neither changes the text.
TEST(AppletInfo, TextCodesHandOutThePluginsOwnTexts) {
    struct Case {
        const AppletDescriptor* applet;
        const char* description;
        const char* properties;
        const char* version;
        const char* buildVersion;
    };
    const Case cases[] = {
        {&kMosaic,
         "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), "
         "white balancing and lookup table for four CoaXPress Bayer area scan cameras with 1 port (6.25 Gbps) "
         "and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
         "class=standard,family=acquisition,type=quad,sensortype=area,color=bayer,interface=cxp,lag=1",
         "2.1.2.6", "2.1.2.6.20180719.014146"},
        {&kTrichrome,
         "Grabkits Applet with support of Flowlane technology, 16 bit image processing (per color component), "
         "white balancing and lookup table for four CoaXPress RGB area scan cameras with 1 port (6.25 Gbps) "
         "and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
         "class=standard,family=acquisition,type=quad,sensortype=area,color=rgb,interface=cxp,lag=1",
         "2.1.2.5", "2.1.2.5.20180719.014443"},
        {&kMono,
         "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for four "
         "CoaXPress Gray area scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 "
         "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
         "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1",
         "2.1.2.6", "2.1.2.6.20180719.014248"},
    };
    for (const Case& c : cases) {
        // 0x1050 answers the descriptor's own name, and 0x413 and 0x414 answer whatever the
        // embedded uid functions give, so only the other texts are fixed here.
        const std::pair<int, const char*> texts[] = {
            {0x1000, c.description},
            {0x1010, "Grabkits:Area"},
            {0x1020, c.properties},
            {0x1050, c.applet->name},
            {0x1060, c.version},
            {0x1070, c.buildVersion},
            {0x413, tevo::embeddedDesignUid()},
            {0x414, tevo::embeddedBitstreamUid()},
        };
        for (const auto& [code, text] : texts) {
            Slots slots;
            EXPECT_EQ(query(*c.applet, code, slots, 9, 9), 0);
            // EXPECT_STREQ compares contents, so the check holds for any storage that carries the
            // same text.
            EXPECT_STREQ(static_cast<const char*>(slots.result), text) << c.applet->name << std::hex << code;
            EXPECT_EQ(slots.data, Slots::kUntouchedNumber) << c.applet->name << std::hex << code;
        }
    }
}

// Block codes put the block's size in data and its address in result; index 0xFFFFFFFF and flag -7
// show that neither is checked for these codes.
TEST(AppletInfo, BlockCodesHandOutSizeAndAddressWhateverIndexAndFlag) {
    const std::pair<int, tevo::EmbeddedBlock> blocks[] = {{0x411, tevo::embeddedIcon()},
                                                          {0x412, tevo::embeddedDesign()}};
    for (const auto& [code, block] : blocks) {
        Slots slots;
        EXPECT_EQ(query(kMosaic, code, slots, 0xFFFFFFFFu, -7), 0);
        EXPECT_EQ(slots.data, block.size);
        // Pointer equality, so the answer must be the embedded buffer itself.
        EXPECT_EQ(slots.result, block.data);
    }
}

// Each code here stores into a slot; with both slot pointers null it must still answer 0 without
// writing.
TEST(AppletInfo, NullSlotsAreNotWrittenAndAnswerZero) {
    const int storeCodes[] = {0x411, 0x412, 0x413, 0x414, 0x900, 0x1000, 0x1010,
                              0x1020, 0x1030, 0x1040, 0x1050, 0x1060, 0x1070};
    for (int code : storeCodes) {
        EXPECT_EQ(appletInfo(kMosaic, code, 0, 0, nullptr, nullptr), 0) << std::hex << code;
        // A code that fills one slot leaves the other alone.
        Slots resultOnly, dataOnly;
        // Passing one slot at a time shows each slot is written or skipped on its own, so a caller
        // may ask for just one.
        ASSERT_EQ(appletInfo(kMosaic, code, 0, 0, nullptr, &resultOnly.result), 0);
        EXPECT_EQ(resultOnly.data, Slots::kUntouchedNumber) << std::hex << code;
        ASSERT_EQ(appletInfo(kMosaic, code, 0, 0, &dataOnly.data, nullptr), 0);
        EXPECT_EQ(dataOnly.result, Slots::kUntouchedText) << std::hex << code;
    }
}

// 0x900 writes 0 into data and never touches result.
TEST(AppletInfo, Code900StoresANullHandle) {
    Slots slots;
    EXPECT_EQ(query(kMono, 0x900, slots), 0);
    EXPECT_EQ(slots.data, 0u);
    EXPECT_EQ(slots.result, Slots::kUntouchedText);
}

// Handle codes answer whatever FgKxWrapper was last given, so after the second pair is set they
// must answer the second pair, not the first.
TEST(AppletInfo, HandleCodesAnswerTheMostRecentlyStartedApplet) {
    int device1 = 0, design1 = 0, device2 = 0, design2 = 0;
    // Addresses of distinct locals give distinct pointer values, so each answer can be matched to
    // the pair set just before it.
    const std::pair<void*, void*> starts[] = {{&device1, &design1}, {&device2, &design2}};
    for (const auto& [device, design] : starts) {
        FgKxWrapper::accessDeviceHandle(static_cast<KXdevice*>(device));
        FgKxWrapper::accessDesignHandle(static_cast<fpga_design*>(design));
        Slots slots;
        EXPECT_EQ(query(kTrichrome, 0x1030, slots), 0);
        EXPECT_EQ(slots.data, reinterpret_cast<uintptr_t>(device));
        EXPECT_EQ(query(kTrichrome, 0x1040, slots), 0);
        EXPECT_EQ(slots.data, reinterpret_cast<uintptr_t>(design));
        // The same Slots served both queries, so result still holding the sentinel shows these
        // codes write data only.
        EXPECT_EQ(slots.result, Slots::kUntouchedText);
    }
}

// The index is unsigned, so -1 arrives as 0xFFFFFFFF and is refused like any index at or past the
// port count of 4, instead of slipping through as a negative. 0x1210, 0x1220, 0x1250 and 0x1260
// ignore the flag; 0x1230 and 0x1240 answer the index itself only with flag 0, e.g. 0x1230 at
// index 2 answers 2 with flag 0 and -2070 with flag 1 or -1.
TEST(AppletInfo, PerPortCodesCompareTheIndexUnsignedWithThePortCount) {
    const unsigned int kMinusOne = static_cast<unsigned int>(-1);
    struct Case {
        int code;
        unsigned int index;
        int flag;
        int mosaic, mono;
    };
    const Case cases[] = {
        {0x1210, 0, 5, 1, 1},       {0x1210, 3, 0, 1, 1},          {0x1210, 4, 0, -2070, -2070},
        {0x1210, kMinusOne, 0, -2070, -2070},
        {0x1220, 3, 1, 1, 1},       {0x1220, 4, 0, -2070, -2070},
        {0x1250, 3, 1, 1, 1},       {0x1250, kMinusOne, 0, -2070, -2070},
        {0x1230, 2, 0, 2, 2},       {0x1230, 2, 1, -2070, -2070},  {0x1230, 2, -1, -2070, -2070},
        {0x1230, 4, 0, -2070, -2070}, {0x1230, kMinusOne, 0, -2070, -2070},
        {0x1240, 3, 0, 3, 3},       {0x1240, 0, 1, -2070, -2070},  {0x1240, 4, 0, -2070, -2070},
        {0x1260, 0, 1, 10, 9},      {0x1260, 3, 0, 10, 9},         {0x1260, 4, 0, -2070, -2070},
        {0x1260, kMinusOne, 0, -2070, -2070},
    };
    // Every case is asked of the mosaic and mono applets, whose answers differ only for 0x1260 (10
    // against 9).
    for (const Case& c : cases) {
        const std::pair<const AppletDescriptor*, int> answers[] = {{&kMosaic, c.mosaic}, {&kMono, c.mono}};
        for (const auto& [applet, expected] : answers) {
            Slots slots;
            EXPECT_EQ(query(*applet, c.code, slots, c.index, c.flag), expected)
                << applet->name << " code 0x" << std::hex << c.code << std::dec << " index " << c.index
                << " flag " << c.flag;
            EXPECT_TRUE(slots.untouched());
        }
    }
    Slots slots;
    // The trichrome applet answers 10 for 0x1260 like the mosaic one.
    EXPECT_EQ(query(kTrichrome, 0x1260, slots, 2), 10);
}

// With null Info tables only the descriptor's name and port count of 2 are available: port-count
// codes answer 2, index 1 is the last accepted one and index 2 answers -2070, while codes needing
// the tables answer -2130 as if unknown.
TEST(AppletInfo, UndescribedAppletAnswersFromItsIdentityOnly) {
    struct Case {
        int code;
        unsigned int index;
        int flag;
        int expected;
    };
    const Case cases[] = {
        {0x700, 0, 0, 2},      {0x750, 0, 0, 2},       {0x760, 0, 0, 2},      {0x1200, 0, 0, 2},
        {0x1210, 1, 0, 1},     {0x1210, 2, 0, -2070},  {0x1230, 1, 0, 1},     {0x1230, 1, 1, -2070},
        {0x1240, 2, 0, -2070}, {0x1250, 1, 0, 1},      {0x410, 0, 0, 0},      {0x880, 0, 0, 1879},
        // These need the applet's own tables.
        {0x350, 0, 0, -2130},  {0xB00, 0, 0, -2130},   {0x1000, 0, 0, -2130}, {0x1010, 0, 0, -2130},
        {0x1020, 0, 0, -2130}, {0x1060, 0, 0, -2130},  {0x1070, 0, 0, -2130}, {0x1260, 0, 0, -2130},
    };
    for (const Case& c : cases) {
        Slots slots;
        EXPECT_EQ(query(kUndescribed, c.code, slots, c.index, c.flag), c.expected) << std::hex << c.code;
        EXPECT_TRUE(slots.untouched()) << std::hex << c.code;
    }
    Slots slots;
    // The name code still works because it reads the descriptor itself.
    EXPECT_EQ(query(kUndescribed, 0x1050, slots), 0);
    EXPECT_STREQ(static_cast<const char*>(slots.result), "BinaRowMono");
    // Without tables a name query answers -2130, not the -2070 a described applet gives for a name
    // it lacks.
    EXPECT_EQ(valueOf(kUndescribed, "FG_YES"), -2130);
}

// Lookup is exact: a lower-case form, a trailing space and the empty string all miss with -2070, a
// table's own name is not a symbol, and pixel format symbols exist only in the applet of the
// matching colour.
TEST(AppletInfo, NameQueryAnswersTheValueOfExactlyThatName) {
    struct Case {
        const char* name;
        int mosaic, trichrome, mono;
    };
    const Case cases[] = {
        {"FG_YES", 1, 1, 1},
        {"ATM_SYNCHRONIZED", 3, 3, 3},
        {"CAM_D_NOT_PULSEGEN3", 83, 83, 83},
        {"CAM_C_NOT_PULSEGEN0", 76, 76, 76},
        {"PULSEGEN3", 3, 3, 3},
        {"BayerBG14", 836, -2070, -2070},
        {"RGB16", -2070, 1029, -2070},
        {"Mono8", -2070, -2070, 257},
        {"FG_COL48", 6, 6, -2070},
        {"FG_GRAY16", -2070, -2070, 1},
        {"fg_yes", -2070, -2070, -2070},
        {"FG_YES ", -2070, -2070, -2070},
        {"", -2070, -2070, -2070},
        {"SignalMappingEx_4Port_Process0", -2070, -2070, -2070},
        {"Yes", -2070, -2070, -2070},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueOf(kMosaic, c.name), c.mosaic) << c.name;
        EXPECT_EQ(valueOf(kTrichrome, c.name), c.trichrome) << c.name;
        EXPECT_EQ(valueOf(kMono, c.name), c.mono) << c.name;
    }
}

// Counts are checked twice: against the distinct symbols found by scanning the tables and against
// the map's own entry count.
TEST(AppletInfo, NameMapHoldsEveryNameOfTheAppletsTables) {
    const std::pair<const AppletDescriptor*, std::size_t> applets[] = {
        {&kMosaic, 141}, {&kTrichrome, 130}, {&kMono, 130}};
    for (const auto& [applet, count] : applets) {
        const auto names = namesOfTables(*applet->info);
        EXPECT_EQ(names.size(), count) << applet->name;
        // Every row answers its own value, so no name is entered twice with
        // different values, and none holds the "not found" number.
        for (int t = 0; t < applet->info->enumTableCount; ++t) {
            const tevo::EnumTable& table = *applet->info->enumTables[t];
            for (int r = 0; r < table.count; ++r)
                EXPECT_EQ(valueOf(*applet, table.rows[r].symbol), table.rows[r].value)
                    << applet->name << " " << table.name << " " << table.rows[r].symbol;
        }
        EXPECT_EQ(tevo::enumNameCount(*applet->info), count) << applet->name;
    }
}

// A copy of the mosaic info data gets a map of its own, which the counts on `fresh` show starting
// at 0 whatever state the original's map is in.
TEST(AppletInfo, NullNameIsRefusedWithoutFillingTheMap) {
    static const AppletInfoData fresh = tevo::designs::kTetraFrameMosaicInfo;
    const AppletDescriptor applet{"TetraFrameMosaic", 4, &fresh, nullptr, nullptr, nullptr};
    Slots slots;
    // A null name is refused with -2070 before the map is built, so the count stays 0 and result
    // keeps its sentinel.
    EXPECT_EQ(appletInfo(applet, 0x1100, 0, 0, nullptr, &slots.result), -2070);
    EXPECT_EQ(tevo::enumNameCount(fresh), 0u);
    EXPECT_EQ(slots.result, Slots::kUntouchedText);
    // The first real name query fills the whole map at once, giving the same 141 entries as the
    // original tables.
    EXPECT_EQ(valueOf(applet, "FG_NO"), 0);
    EXPECT_EQ(tevo::enumNameCount(fresh), 141u);
}

// ---- The two- and one-camera area applets ----------------------------------------

struct FewerCameras {
    AppletDescriptor applet;
    int code350;
    int32_t datatype;
    const char* version;
    const char* buildVersion;
    const char* properties;
    const char* description;
    std::size_t names;
};

// clang-format off
const FewerCameras kFewerCameras[] = {
    {{"BinaFrameMosaic", 2, &tevo::designs::kBinaFrameMosaicInfo, nullptr, &tevo::designs::kBinaFrameMosaicConstants, nullptr},
     0, 10, "2.1.2.6", "2.1.2.6.20180719.013559",
     "class=standard,family=acquisition,type=dual,sensortype=area,color=bayer,interface=cxp,lag=2",
     "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white balancing and lookup table for two CoaXPress Bayer area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     125},
    {{"BinaFrameTrichrome", 2, &tevo::designs::kBinaFrameTrichromeInfo, nullptr, &tevo::designs::kBinaFrameTrichromeConstants, nullptr},
     1, 10, "2.1.2.5", "2.1.2.5.20180719.013835",
     "class=standard,family=acquisition,type=dual,sensortype=area,color=rgb,interface=cxp,lag=2",
     "Grabkits Applet with support of Flowlane technology, 16 bit image processing (per color component), white balancing and lookup table for two CoaXPress RGB area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     114},
    {{"BinaFrameMono", 2, &tevo::designs::kBinaFrameMonoInfo, nullptr, &tevo::designs::kBinaFrameMonoConstants, nullptr},
     0, 9, "2.1.2.6", "2.1.2.6.20180719.013607",
     "class=standard,family=acquisition,type=dual,sensortype=area,color=gray,interface=cxp,lag=2",
     "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for two CoaXPress Gray area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     114},
    {{"UnoFrameMosaic", 1, &tevo::designs::kUnoFrameMosaicInfo, nullptr, &tevo::designs::kUnoFrameMosaicConstants, nullptr},
     0, 10, "2.1.2.5", "2.1.2.5.20180719.015459",
     "class=standard,family=acquisition,type=single,sensortype=area,color=bayer,interface=cxp,lag=4",
     "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white balancing and lookup table for one CoaXPress Bayer area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     116},
    {{"UnoFrameTrichrome", 1, &tevo::designs::kUnoFrameTrichromeInfo, nullptr, &tevo::designs::kUnoFrameTrichromeConstants, nullptr},
     1, 10, "2.1.2.4", "2.1.2.4.20180719.020009",
     "class=standard,family=acquisition,type=single,sensortype=area,color=rgb,interface=cxp,lag=4",
     "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white balancing and lookup table for one CoaXPress RGB area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     105},
    {{"UnoFrameMono", 1, &tevo::designs::kUnoFrameMonoInfo, nullptr, &tevo::designs::kUnoFrameMonoConstants, nullptr},
     0, 9, "2.1.2.5", "2.1.2.5.20180719.015830",
     "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
     "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for one CoaXPress Gray area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     105},
};
// clang-format on

TEST(AppletInfoFewerCameras, NumberCodesFollowTheApplet) {
    for (const FewerCameras& c : kFewerCameras) {
        const AppletDescriptor& applet = c.applet;
        // The highest accepted index is ports - 1 and the first refused one is ports; for
        // BinaFrameMosaic with 2 ports, last is 1, beyond is 2, and 0x1230 at index 1 with flag 0
        // answers 1.
        const unsigned int last = static_cast<unsigned int>(applet.ports - 1);
        const unsigned int beyond = last + 1;
        struct Ask {
            int code;
            unsigned int index;
            int flag;
            int expected;
        };
        const Ask asks[] = {
            {0x350, 0, 0, c.code350},   {0x415, 0, 0, 1},            {0xB00, 0, 0, 1},
            {0x700, 0, 0, applet.ports}, {0x750, 0, 0, applet.ports}, {0x760, 0, 0, applet.ports},
            {0x1200, 0, 0, applet.ports}, {0x800, 0, 0, 131073},       {0x880, 0, 0, 1879},
            {0x410, 0, 0, 0},            {0xD00, 0, 0, 0},            {0x1234, 0, 0, -2130},
            {0x1210, last, 7, 1},        {0x1210, beyond, 0, -2070},
            {0x1220, last, 0, 1},        {0x1220, beyond, 0, -2070},
            {0x1250, last, 0, 1},        {0x1250, beyond, 0, -2070},
            {0x1230, last, 0, static_cast<int>(last)}, {0x1230, last, 1, -2070}, {0x1230, beyond, 0, -2070},
            {0x1240, last, 0, static_cast<int>(last)}, {0x1240, beyond, 0, -2070},
            {0x1260, 0, 3, c.datatype},  {0x1260, last, 0, c.datatype}, {0x1260, beyond, 0, -2070},
        };
        for (const Ask& ask : asks) {
            Slots slots;
            EXPECT_EQ(query(applet, ask.code, slots, ask.index, ask.flag), ask.expected)
                << applet.name << " code 0x" << std::hex << ask.code << std::dec << " index " << ask.index;
            EXPECT_TRUE(slots.untouched()) << applet.name << " code 0x" << std::hex << ask.code;
        }
    }
}

// Same text checks as for the four-camera applets, with index 5 and flag 5 ignored.
TEST(AppletInfoFewerCameras, TextCodesHandOutTheAppletsTexts) {
    for (const FewerCameras& c : kFewerCameras) {
        const std::pair<int, const char*> texts[] = {
            {0x1000, c.description}, {0x1010, "Grabkits:Area"},       {0x1020, c.properties},
            {0x1050, c.applet.name}, {0x1060, c.version},             {0x1070, c.buildVersion},
        };
        for (const auto& [code, text] : texts) {
            Slots slots;
            EXPECT_EQ(query(c.applet, code, slots, 5, 5), 0);
            EXPECT_STREQ(static_cast<const char*>(slots.result), text) << c.applet.name << std::hex << code;
            EXPECT_EQ(slots.data, Slots::kUntouchedNumber);
        }
    }
}

// Each row's six values follow the order of kFewerCameras; the one-camera applets lack every CAM_B
// symbol and ATM_SYNCHRONIZED, and none of these applets has CAM_C or CAM_D symbols.
TEST(AppletInfoFewerCameras, NameQueryKnowsOnlyTheAppletsOwnTables) {
    struct Case {
        const char* name;
        int values[6];  // BinaFrame Mosaic, Trichrome, Mono; UnoFrame Mosaic, Trichrome, Mono
    };
    constexpr int no = -2070;
    const Case cases[] = {
        {"FG_YES", {1, 1, 1, 1, 1, 1}},
        {"fg_yes", {no, no, no, no, no, no}},
        {"CAM_A_NOT_PULSEGEN3", {63, 63, 63, 63, 63, 63}},
        {"CAM_B_PULSEGEN0", {54, 54, 54, no, no, no}},
        {"CAM_B_NOT_PULSEGEN3", {67, 67, 67, no, no, no}},
        {"CAM_C_PULSEGEN0", {no, no, no, no, no, no}},
        {"CAM_D_NOT_PULSEGEN3", {no, no, no, no, no, no}},
        {"ATM_SYNCHRONIZED", {3, 3, 3, no, no, no}},
        {"ATM_SOFTWARE", {4, 4, 4, 4, 4, 4}},
        {"NOT_BYPASS_FRONT_GPI_3", {43, 43, 43, 43, 43, 43}},
        {"NOT_PULSEGEN3", {9, 9, 9, 9, 9, 9}},
        {"TRGINSRC_FRONT_GPI_0", {16, 16, 16, 16, 16, 16}},
        {"BayerRG8", {801, no, no, 801, no, no}},
        {"RGB16", {no, 1029, no, no, 1029, no}},
        {"Mono10", {no, no, 258, no, no, 258}},
        {"FG_COL24", {2, 2, no, 2, 2, no}},
        {"FG_GRAY16", {no, no, 1, no, no, 1}},
        {"SignalMappingEx_2Port_Process0", {no, no, no, no, no, no}},
    };
    for (const Case& c : cases)
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ(valueOf(kFewerCameras[a].applet, c.name), c.values[a]) << kFewerCameras[a].applet.name << " " << c.name;
    // The map counts must match the distinct symbols, e.g. 125 for BinaFrameMosaic and 105 for the
    // two last one-camera applets.
    for (const FewerCameras& c : kFewerCameras) {
        EXPECT_EQ(namesOfTables(*c.applet.info).size(), c.names) << c.applet.name;
        EXPECT_EQ(tevo::enumNameCount(*c.applet.info), c.names) << c.applet.name;
    }
}

// The signal tables of the two- and one-camera designs leave out the rows
// of the cameras they lack and keep everything else as it stands.
TEST(SignalTables, FewerCamerasDropTheirRowsOnly) {
    struct Row {
        int index;
        const char* text;
        int32_t value;
        const char* symbol;
    };
    // Each case names a table, its expected row count and four rows sampled by position.
    struct Case {
        const tevo::EnumTable* table;
        int rows;
        Row samples[4];
    };
    const Case cases[] = {
        {&tevo::designs::SignalMappingEx_2Port_Process0, 50,
         {{0, "Vcc", 5, "VCC"},
          {17, "Not Cam B Pulse Generator 3", 67, "CAM_B_NOT_PULSEGEN3"},
          {18, "Bypass GPI 0", 10, "BYPASS_GPI_0"},
          {49, "Not Pulse Generator 3", 9, "NOT_PULSEGEN3"}}},
        {&tevo::designs::SignalMappingEx_2Port_Process1, 50,
         {{1, "Gnd", 4, "GND"},
          {10, "Cam B Pulse Generator 0", 54, "CAM_B_PULSEGEN0"},
          {26, "Bypass GPI 4 (not available on Varnel)", 14, "BYPASS_GPI_4"},
          {41, "Not Bypass Front-GPI 3", 43, "NOT_BYPASS_FRONT_GPI_3"}}},
        {&tevo::designs::SignalMappingEx_1Port_Process0, 42,
         {{9, "Not Cam A Pulse Generator 3", 63, "CAM_A_NOT_PULSEGEN3"},
          {10, "Bypass GPI 0", 10, "BYPASS_GPI_0"},
          {34, "Pulse Generator 0", 0, "PULSEGEN0"},
          {41, "Not Pulse Generator 3", 9, "NOT_PULSEGEN3"}}},
    };
    for (const Case& c : cases) {
        // ASSERT ends the test on a wrong count, so the sampled indexes below are never read past
        // the table's end.
        ASSERT_EQ(c.table->count, c.rows) << c.table->name;
        for (const Row& row : c.samples) {
            const tevo::EnumTableEntry& entry = c.table->rows[row.index];
            EXPECT_STREQ(entry.text, row.text) << c.table->name << " row " << row.index;
            EXPECT_EQ(entry.value, row.value) << c.table->name << " row " << row.index;
            EXPECT_STREQ(entry.symbol, row.symbol) << c.table->name << " row " << row.index;
        }
        // Values must be unique within a table; insert returning false flags a duplicate row.
        std::set<int32_t> values;
        for (int r = 0; r < c.table->count; ++r) {
            EXPECT_TRUE(values.insert(c.table->rows[r].value).second) << c.table->name << " row " << r;
            const std::string symbol = c.table->rows[r].symbol;
            EXPECT_EQ(symbol.find("CAM_C"), std::string::npos);
            EXPECT_EQ(symbol.find("CAM_D"), std::string::npos);
            // The 42-row table is the one-camera one, which must also have no CAM_B rows.
            if (c.rows == 42) {
                EXPECT_EQ(symbol.find("CAM_B"), std::string::npos);
            }
        }
    }
}

// Threads released together make the first name query of a fresh map; each
// must see the whole map.
TEST(AppletInfo, FirstNameQueriesFromSeveralThreadsAllSeeTheFilledMap) {
    struct Ask {
        const char* name;
        int value;
    };
    const Ask asks[] = {{"FG_YES", 1},          {"BayerBG14", 836},         {"CAM_D_NOT_PULSEGEN3", 83},
                        {"ATM_SYNCHRONIZED", 3}, {"TRGINSRC_FRONT_GPI_3", 19}, {"FG_COL48", 6},
                        {"NOT_PULSEGEN3", 9},   {"FG_VANTAGEPOINT_BOTTOM_RIGHT", 3}};
    // One thread per name, so all eight ask different names at the same moment.
    constexpr int kThreads = sizeof asks / sizeof asks[0];
    constexpr int kRounds = 50;
    // Each round gets a map of its own; the copies stay alive so that no
    // address, and so no filled map, is reused.
    std::deque<AppletInfoData> copies;
    for (int round = 0; round < kRounds; ++round) {
        const AppletInfoData& info = copies.emplace_back(tevo::designs::kTetraFrameMosaicInfo);
        const AppletDescriptor applet{"TetraFrameMosaic", 4, &info, nullptr, nullptr, nullptr};
        // A new barrier each round holds all threads until the last arrives, so their first
        // lookups overlap on a map nobody has filled yet.
        std::barrier start(kThreads);
        int answers[kThreads] = {};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                answers[t] = valueOf(applet, asks[t].name);
            });
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(answers[t], asks[t].value) << "round " << round << " " << asks[t].name;
        // After all threads return, the map must hold all 141 names, so the concurrent first
        // queries left it complete.
        EXPECT_EQ(tevo::enumNameCount(info), 141u);
    }
}

}  // namespace
