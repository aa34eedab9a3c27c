// Design-level accessors, the DMA map and the string release, against a
// host whose typed entries are scripted.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "design_maps.h"
#include "minimal_applet.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/properties_file.h"

using namespace tevo;

namespace {

// The arguments a scripted host entry last received; the entry name tells set, get and free apart,
// and the type is stored as a plain int.
struct HostCall {
    std::string entry;
    Fg_Struct_s* fg = nullptr;
    int id = 0;
    const void* value = nullptr;
    int dmaIndex = 0;
    int type = 0;
};

// Shared by every test here: the last call, how many host calls have been made, and the answer
// each entry returns. SetUp and some loops reset them.
HostCall gLastCall;
int gCalls = 0;
int gHostResult = 0;

// Stores one call and returns the scripted answer; the three host entries below differ only in the
// tag they pass.
int record(const char* entry, Fg_Struct_s* fg, int id, const void* value, int dmaIndex, FgParamTypes type) {
    gLastCall = {entry, fg, id, value, dmaIndex, type};
    ++gCalls;
    return gHostResult;
}
int hostSet(Fg_Struct_s* fg, int id, const void* value, int dma, FgParamTypes type) {
    return record("set", fg, id, value, dma, type);
}
int hostGet(Fg_Struct_s* fg, int id, void* value, int dma, FgParamTypes type) {
    return record("get", fg, id, value, dma, type);
}
int hostFree(Fg_Struct_s* fg, int id, void* value, int dma, FgParamTypes type) {
    return record("free", fg, id, value, dma, type);
}

// The int an operation raises, 0 when it raises nothing.
template <class F>
int raised(F&& operation) {
    // Only int exceptions are caught; any other type passes through to the test.
    try {
        operation();
    } catch (int error) {
        return error;
    }
    return 0;
}

// An applet object whose host is the three functions above.
class ScriptedApplet : public testing_support::MinimalApplet {
public:
    // The host handle is the address of this object's own hostHandle, so a test can check that the
    // exact handle reached the host.
    ScriptedApplet() {
        d->hostFg = reinterpret_cast<Fg_Struct_s*>(&hostHandle);
        d->hostFunctions->Fg_setParameterWithType = hostSet;
        d->hostFunctions->Fg_getParameterWithType = hostGet;
        d->hostFunctions->Fg_freeParameterStringWithType = hostFree;
    }
    // Replaces the entry table with a value-initialized one, to test an applet whose host has no
    // entries.
    void dropHostEntries() { *d->hostFunctions = HostFunctionTable{}; }
    void dropHostHandle() { d->hostFg = nullptr; }

    int hostHandle = 0;
};

class Accessors : public testing::Test {
protected:
    // Each test starts with no calls counted, a host answering 0 and no last call.
    void SetUp() override {
        gCalls = 0;
        gHostResult = 0;
        gLastCall = {};
        // Ids 1000 + position, except one name the host did not know.
        retrieveIds(
            maps,
            [this](const char* name) {
                // Scripted ids: 1000 plus the parameter's position, except kUnbound, which gets 0.
                return name == std::string(kUnbound) ? 0 : 1000 + kxParameterIndex(maps, name);
            },
            [](const std::string&) {});
        templates::platform::PropertiesFile properties;
        buildInternalMaps(maps, MapSources{}, properties, "none");
    }
    // Position of a named parameter in the maps, used as the accessor index.
    std::size_t at(const char* name) { return static_cast<std::size_t>(kxParameterIndex(maps, name)); }

    static constexpr const char* kUnbound = "Device1_Process1_Buffer_0_YOffset";
    DesignMaps maps{&designs::kTetraFrameMosaicBinding};
    // The applet's destructor may raise, so the fixture holds it by pointer.
    std::unique_ptr<ScriptedApplet> owner = std::make_unique<ScriptedApplet>();
    ScriptedApplet& applet = *owner;
};

TEST_F(Accessors, PassIdValueIndexAndTypeUnchanged) {
    struct Row {
        const char* name;
        int dmaIndex;
        int type;
        bool set;
    } rows[] = {
        {"Device1_Process0_BoardStatus_FpgaTemperature", 2, 5, false},
        {"Device1_Process0_BoardStatus_FpgaDNA", 3, 4, false},
        {"Device1_Process0_AppletProperties_BuildTime", 1, 6, false},
        {"Device1_Process2_LookupTable_G_1_LUTcontent", 2, 4096, true},
        {"Device1_Process2_LookupTable_G_1_LUTcontent", 2, 4098, true},
        {"Device1_Process3_Bayer_Bayer_BayerInit", 3, 1, true},
        {"Device1_Process4_Trigger_TriggerCam0_OutputEvent_Select_Select", 0, 2, true},
        {kUnbound, 1, 2, true},
    };
    // The value is only a buffer; the tests compare its address, never its contents.
    double value = 0;
    for (const Row& row : rows) {
        const std::size_t index = at(row.name);
        const int result = row.set ? setKxParam(maps, applet, index, &value, row.dmaIndex, row.type, true)
                                   : getKxParam(maps, applet, index, &value, row.dmaIndex, row.type, true);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(gLastCall.entry, row.set ? "set" : "get");
        EXPECT_EQ(gLastCall.fg, reinterpret_cast<Fg_Struct_s*>(&applet.hostHandle));
        // Even the unbound parameter reaches the host, with id 0.
        EXPECT_EQ(gLastCall.id, row.name == std::string(kUnbound) ? 0 : 1000 + static_cast<int>(index)) << row.name;
        EXPECT_EQ(gLastCall.value, &value);
        EXPECT_EQ(gLastCall.dmaIndex, row.dmaIndex);
        EXPECT_EQ(gLastCall.type, row.type);
    }
}

TEST_F(Accessors, HostAnswerIsRaisedUnchangedOnlyWhenAsked) {
    int value = 0;
    // With the raise flag on, any nonzero host answer, even the positive 7, is thrown as it is;
    // with the flag off both accessors return 0 despite that answer.
    for (int answer : {-2070, -5, 7}) {
        gHostResult = answer;
        EXPECT_EQ(raised([&] { setKxParam(maps, applet, 0, &value, 0, 2, true); }), answer);
        EXPECT_EQ(raised([&] { getKxParam(maps, applet, 0, &value, 0, 2, true); }), answer);
        EXPECT_EQ(setKxParam(maps, applet, 0, &value, 0, 2, false), 0);
        EXPECT_EQ(getKxParam(maps, applet, 0, &value, 0, 2, false), 0);
    }
}

TEST_F(Accessors, NullValueOrUnknownPositionNeverReachesTheHost) {
    int value = 0;
    struct Row {
        void* value;
        std::size_t index;
    } rows[] = {{nullptr, 0}, {&value, maps.kxParameters.size()}};
    for (const Row& row : rows) {
        EXPECT_EQ(raised([&] { setKxParam(maps, applet, row.index, row.value, 0, 2, true); }), FG_INVALID_PARAMETER);
        EXPECT_EQ(raised([&] { getKxParam(maps, applet, row.index, row.value, 0, 2, true); }), FG_INVALID_PARAMETER);
        EXPECT_EQ(setKxParam(maps, applet, row.index, row.value, 0, 2, false), 0);
        EXPECT_EQ(getKxParam(maps, applet, row.index, row.value, 0, 2, false), 0);
    }
    // Neither bad case ever called the host, whether it raised or returned.
    EXPECT_EQ(gCalls, 0);
}

TEST_F(Accessors, MissingHostEntryOrHandleIsNotAvailable) {
    int value = 0;
    for (int variant = 0; variant < 2; ++variant) {
        // A fresh applet per variant, so the fixture's applet keeps its host entries and handle.
        auto owner = std::make_unique<ScriptedApplet>();
        ScriptedApplet& host = *owner;
        // Variant 0 clears the entry table; variant 1 clears only the handle.
        variant == 0 ? host.dropHostEntries() : host.dropHostHandle();
        EXPECT_EQ(raised([&] { setKxParam(maps, host, 0, &value, 0, 2, true); }), FG_NOT_AVAILABLE);
        EXPECT_EQ(raised([&] { getKxParam(maps, host, 0, &value, 0, 2, true); }), FG_NOT_AVAILABLE);
        EXPECT_EQ(getKxParam(maps, host, 0, &value, 0, 2, false), 0);
    }
    EXPECT_EQ(gCalls, 0);
}

TEST_F(Accessors, DmaIndexMapsToItsOwnCameraProcessOnly) {
    // DMA indices 0 to 3 map onto the process of the same number; -1, 4 and 1000000 are refused.
    for (int dma = 0; dma < 4; ++dma) EXPECT_EQ(mapDmaToProcess(maps, dma), dma);
    for (int dma : {-1, 4, 1000000}) EXPECT_EQ(raised([&] { mapDmaToProcess(maps, dma); }), FG_INVALID_PARAMETER);
}

TEST(DmaHooks, RaiseTheirOwnMessage) {
    for (const char* hook : {"processChannelToDma", "mapDmaToFormat", "setDmaAlignment", "getDmaAlignment"}) {
        try {
            // The hook is expected to throw; if it returns, the test fails for that hook.
            dmaHookNotImplemented(hook);
            ADD_FAILURE() << hook;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string(hook) + "() is not implemented.");
        }
    }
}

// ---- String release ------------------------------------------------------------------------------

TEST_F(Accessors, ReleaseOfAHandedOutStringSucceedsOnce) {
    // A string the maps themselves handed out, so its release never goes to the host.
    char* text = maps.handedOutStrings.add("FG_WIDTH text");
    applet.setError(-77);
    EXPECT_EQ(freeParameterString(maps, applet, 24114, text, 3, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), -77) << "a release that succeeds records nothing";
    // Releasing the same pointer a second time, here with DMA index 0, is refused, and this time
    // the error is recorded.
    EXPECT_EQ(freeParameterString(maps, applet, 24114, text, 0, FG_PARAM_TYPE_STRING_COPY), FG_INVALID_PARAMETER);
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), FG_INVALID_PARAMETER);
    EXPECT_EQ(gCalls, 0);
}

// Traced: id 2000001 reaches the host as id 1 and the host's -3 becomes the last error; id 3070
// goes to the host unchanged, but its -8 leaves the stored -77 in place; the other ids never reach
// the host.
TEST_F(Accessors, ReleaseRoutesByIdAndDmaIndex) {
    struct Row {
        int id;
        int dmaIndex;
        int hostAnswer;
        int result;
        const char* hostCall;  // null: the host is not called
        int hostId;
        int lastError;         // after -77 was stored
    } rows[] = {
        {2000001, 9, -3, -3, "free", 1, -3},                         // mirrored: DMA index not looked at
        {2000000, 9, 0, FG_INVALID_PARAMETER, nullptr, 0, FG_INVALID_PARAMETER},
        {3070, 1, -8, -8, "free", 3070, -77},                        // the host's own string
        {5210, 4, 0, FG_INVALID_PARAMETER, nullptr, 0, FG_INVALID_PARAMETER},
        {24092, 0, 0, FG_INVALID_PARAMETER, nullptr, 0, FG_INVALID_PARAMETER},  // not the host's: not recorded
    };
    // A buffer the maps never handed out, so only routing by id can accept it.
    char foreign[4] = "abc";
    for (const Row& row : rows) {
        // Counters and the stored error are reset for each row, so each row's checks see only its
        // own call.
        gCalls = 0;
        gHostResult = row.hostAnswer;
        applet.setError(-77);
        EXPECT_EQ(freeParameterString(maps, applet, row.id, foreign, row.dmaIndex, FG_PARAM_TYPE_STRING_COPY),
                  row.result)
            << row.id;
        EXPECT_EQ(applet.Fg_getLastErrorNumber(), row.lastError) << row.id;
        ASSERT_EQ(gCalls, row.hostCall ? 1 : 0) << row.id;
        if (row.hostCall) {
            EXPECT_EQ(gLastCall.id, row.hostId);
            EXPECT_EQ(gLastCall.dmaIndex, row.dmaIndex);
            EXPECT_EQ(gLastCall.value, foreign);
        }
    }
}

}  // namespace
