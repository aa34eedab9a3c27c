// The parameter pipeline on a small table of its own: catalogue building,
// decoding by record kind, checks, cache and restore, dependent updates,
// and the read answers in each parameter's own type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <new>
#include <string>

#include "log_capture.h"
#include "param_set_applet.h"
#include "tevo/param_set.h"

namespace {

using namespace tevo::params;
using testing_support::LogCapture;

// Refused sets and gets are expected to log at level 4 under this name in
// ReadOnlyUnknownAndNotYetSettableIds.
constexpr const char* kLogger = "tevo.wrapper.FgKxWrapper";  // the test applet's default logger

// The entry values 0, 5 and 9 are not consecutive. A value such as 4 lies inside their span but
// matches no entry, so it is refused.
constexpr tevo::EnumTableEntry kModes[] = {{"Off", 0, "OFF"}, {"Slow", 5, "SLOW"}, {"Fast", 9, "FAST"}};
constexpr tevo::EnumTable kModeTable{"Modes", kModes, 3};

enum { Top, Sub, Other, Unused };
// Each GroupDef names its parent by index into this array, or -1 for top level, so Sub sits under
// Top. Unused has only the Absent row, whose condition fails with these constants, so that group
// is never made.
constexpr GroupDef kGroups[] = {{"Top", -1}, {"Sub", Top}, {"Other", -1}, {"Unused", -1}};

// What the hooks saw and what they should answer.
struct Probe {
    // The hooks are free functions, so they report through this global. SetUp resets it before
    // every test.
    int applyResult = 0;
    int applies = 0;
    int afters = 0;
    // When set, applyHook throws only after the new value is already in the slot. This checks that
    // the set restores the cache when an exception leaves the hook.
    bool throwAlloc = false;
    uint32_t seenInApply = 0;
} probe;

int applyHook(Call& call, const Value& v) {
    ++probe.applies;
    probe.seenInApply = call.slot().u32;  // the new value is cached before the write
    if (probe.throwAlloc) throw std::bad_alloc();
    (void)v;
    return probe.applyResult;
}
void afterHook(Call& call) {
    ++probe.afters;
    // Makes Status (id 40) read-only for the calling process only. A changed access therefore
    // shows that the after hook ran, and for which process.
    call.set.setAccess(call.process, 40, RO);
}
// 400 characters is more than a bounded STRING read returns, which lets
// TextReadsAreBoundedOrHandedOut tell a truncated copy from a handed-out full text.
void textHook(Call&, TextOut& out) { out.assign(std::string(400, 'x')); }

// Width's maximum is taken from the applet constants when the catalogue is built, so it is 8192
// with kConstants.
constexpr auto kWide = TEVO_PER_APPLET(c.maxWidthLeft);

// clang-format off
constexpr Row kRows[] = {
    u32(Sub, "Width", "FG_W", 10, 8, kWide, 4, RW, 2, "pixel").cache(1024).apply(applyHook).after(afterHook),
    f64(Sub, "Rate", "FG_R", 20, 0.5, 10.0, 0.0, RWC, 1, "Hz").cache(1.5).apply(applyHook),
    enumeration(Top, "Mode", "FG_M", 30, kModeTable, RWC, 1).cache(5).apply(applyHook),
    u32(Top, "Status", "FG_S", 40, 0, 1, 1, RWC, 1).cache(0),  // no setter yet
    u32(Top, "Counter", "FG_C", 45, 0, 9, 1, RO, 1).constant(TEVO_PER_APPLET(c.cameras)),
    string(Top, "File", "FG_F", 50, "*.lut", RWC, 1).cacheText("start").apply(applyHook),
    string(Top, "Long", "FG_L", 55, "", RO, 1).text(textHook),
    u32Field(Other, "Table", "FG_T", 60, 8, 0, 100, 1, RWC, 1).cache(),
    u64(Other, "Big", "FG_B", 70, 0, 18446744073709551615ull, 1, RWC, 1).cache(7).storeOnly(),
    u32(Unused, "Absent", "FG_A", 80, 0, 1, 1, RW, 1).when(TEVO_WHEN(c.cameras > 8)),
    u32(-1, "Orphan", "FG_O", 90, 0, 1, 1, RW, 1),
    host("FG_H", 99),
};
// clang-format on
constexpr std::span<const Row> kParts[] = {kRows};

// Two cameras give the two processes 0 and 1 that the tests loop over. With two cameras, Absent's
// condition (cameras > 8) fails and Counter's constant reads as 2.
constexpr tevo::AppletConstants constantsWithWidth(uint32_t width) {
    tevo::AppletConstants c{};
    c.cameras = 2;
    c.maxWidthLeft = width;
    return c;
}
constexpr tevo::AppletConstants kConstants = constantsWithWidth(8192);

class Applet : public testing_support::ParamSetApplet {
public:
    // Constructing the applet builds the parameter set and its catalogue from the row parts,
    // groups and constants.
    Applet() : ParamSetApplet(kParts, kGroups, kConstants) {}
};

class ParamSet : public testing::Test {
protected:
    void SetUp() override { probe = Probe{}; }
    // typedSet reports an error by throwing an int. The helper turns that into a return value,
    // with 0 meaning success. Exceptions of other types, such as applyHook's bad_alloc, still pass
    // through.
    int typedSet(int id, const void* value, FgParamTypes type = FG_PARAM_TYPE_UINT32, int process = 0) {
        try {
            applet.set->typedSet(process, process, id, value, type);
            return 0;
        } catch (int e) {
            return e;
        }
    }
    int typedGet(int id, void* value, FgParamTypes type = FG_PARAM_TYPE_UINT32, int process = 0) {
        try {
            applet.set->typedGet(process, process, id, value, type);
            return 0;
        } catch (int e) {
            return e;
        }
    }
    // Captures log output so expectOnly can check the exact logger, level and message of each
    // refusal.
    LogCapture log{0};
    // owner is declared before applet, and members are initialised in declaration order. The
    // reference therefore binds to an applet that already exists.
    std::unique_ptr<Applet> owner = std::make_unique<Applet>();
    Applet& applet = *owner;
};

TEST_F(ParamSet, CatalogueCreatesGroupsBeforeTheirFirstRecordAndSkipsAbsentOnes) {
    Fg_ParameterInfo& store = *applet.parameterInfo();
    // Top-level groups are kept newest first: Other, then Top; Unused never made.
    const RegisterInfo* first = store.getRegisterInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "Other");
    const RegisterInfo* top = first->next;
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->name, "Top");
    EXPECT_EQ(top->next, nullptr);
    // Sub was made with Width's row, before Top's own records.
    ASSERT_EQ(top->value.group.childCount, 6);
    EXPECT_STREQ(top->value.group.children[0]->name, "Sub");
    EXPECT_STREQ(top->value.group.children[1]->name, "Mode");
    const RegisterInfo* sub = top->value.group.children[0];
    // Sub holds Width and Rate, in row order.
    ASSERT_EQ(sub->value.group.childCount, 2);
    EXPECT_STREQ(sub->value.group.children[0]->identifier, "FG_W");
    EXPECT_EQ(sub->value.group.children[0]->value.u32.max, 8192u);  // from the constants

    // Every record under (process, id); the absent row, the refused orphan
    // and the host row have no slot at all.
    auto& records = applet.records();
    // cameras = 2 yields processes 0 and 1. Each has its own record for every present row, and the
    // record's port equals the process.
    for (int process : {0, 1}) {
        for (int id : {10, 20, 30, 40, 45, 50, 55, 60, 70}) {
            ASSERT_TRUE(records[process].count(id)) << id;
            EXPECT_EQ(records[process][id]->port, process);
        }
        for (int id : {80, 90, 99}) EXPECT_EQ(records[process].count(id), 0u) << id;
    }
    const RegisterInfo* mode = records[0][30];
    ASSERT_EQ(mode->value.enumeration.entryCount, 3);
    EXPECT_STREQ(mode->value.enumeration.entryNames[2], "Fast");
    EXPECT_EQ(mode->value.enumeration.entryValues[2], 9);
    // The absent row is left out of the parameter set itself, not just the catalogue, so find has
    // nothing to return.
    EXPECT_EQ(applet.set->find(80), nullptr);
}

TEST_F(ParamSet, ValuesAreDecodedByRecordKindWhateverTheTypeCode) {
    const uint64_t both = 0x0000000700000040ull;  // low word 64
    // The type code says double, but Width is a 32-bit record, so only a 32-bit word is taken from
    // the buffer, and the slot ends up holding 64.
    EXPECT_EQ(typedSet(10, &both, FG_PARAM_TYPE_DOUBLE), 0);
    EXPECT_EQ(applet.set->slot(0, 10).u32, 64u);
    const double rate = 2.25;
    // Rate is a double record, so all eight bytes are read even though the type code says INT32.
    EXPECT_EQ(typedSet(20, &rate, FG_PARAM_TYPE_INT32), 0);
    EXPECT_EQ(applet.set->slot(0, 20).f64, 2.25);
    const uint64_t big = 0xFFFFFFFFFFFFFFFFull;
    EXPECT_EQ(typedSet(70, &big, FG_PARAM_TYPE_INT32), 0);
    EXPECT_EQ(applet.set->slot(0, 70).u64, big);
    // Process 1 was never written and still holds the cached start value 1024.
    EXPECT_EQ(applet.set->slot(1, 10).u32, 1024u) << "each process keeps its own value";
}

TEST_F(ParamSet, RefusedValuesChangeNothing) {
    struct Case {
        int id;
        uint64_t raw;
        int error;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    uint64_t nanBits, tooFast;
    // Each case carries a raw 64-bit pattern so that integer and double values fit one struct.
    // typedSet is given its address, and the record kind decides how it is read.
    std::memcpy(&nanBits, &nan, 8);
    const double fast = 10.5;
    std::memcpy(&tooFast, &fast, 8);
    const Case cases[] = {
        {10, 7, -6000},            // below the minimum
        {10, 8193, -6000},         // above the applet's maximum
        {20, nanBits, -6000},      // NaN is in no range
        {20, tooFast, -6000},
        {30, 4, -6000},            // not an entry of the table
    };
    for (const Case& c : cases) {
        // The stored value before the attempt, compared afterwards to prove the refusal left it
        // untouched.
        const Slot before = applet.set->slot(0, c.id);
        EXPECT_EQ(typedSet(c.id, &c.raw), c.error) << c.id;
        EXPECT_EQ(applet.set->slot(0, c.id).u64, before.u64) << c.id;
    }
    // Range and entry checks run before the apply hook, so none of the refused values reached it.
    EXPECT_EQ(probe.applies, 0);
    // Each of these characters makes a text value refused, and the cached 'start' stays.
    for (const char* text : {"a\"b", "it's", "a;b", "k=v", "line\nbreak"}) {
        EXPECT_EQ(typedSet(50, text), -6000) << text;
        EXPECT_EQ(applet.set->slot(0, 50).text, "start");
    }
    const std::string longText(300, 'y');
    // 300 characters are refused as too long, again without calling the hook.
    EXPECT_EQ(typedSet(50, longText.c_str()), -6000);
    EXPECT_EQ(probe.applies, 0);
}

TEST_F(ParamSet, FailedApplyRestoresTheCacheAndSkipsDependentUpdates) {
    probe.applyResult = -2031;
    const uint32_t width = 2048;
    EXPECT_EQ(typedSet(10, &width), -2031);
    // The hook already saw 2048 in the slot. The value is cached before apply, and the old value
    // 1024 is put back when apply answers an error.
    EXPECT_EQ(probe.seenInApply, 2048u);
    EXPECT_EQ(applet.set->slot(0, 10).u32, 1024u);
    EXPECT_EQ(probe.afters, 0);
    // A failed apply skips the after hook, so Status keeps its declared RWC access.
    EXPECT_EQ(applet.records()[0][40]->access, RWC);

    // Without throwOnError the error is answered, not thrown.
    const Value v = [] { Value x; x.u32 = 4096; return x; }();
    // With false as the fourth argument, set returns the hook's error code instead of throwing it.
    EXPECT_EQ(applet.set->set(0, 10, v, false), -2031);
    EXPECT_EQ(applet.set->slot(0, 10).u32, 1024u);

    probe.applyResult = 0;
    EXPECT_EQ(typedSet(10, &width), 0);
    EXPECT_EQ(applet.set->slot(0, 10).u32, 2048u);
    // Once apply succeeds, the new value stays and the after hook runs exactly once.
    EXPECT_EQ(probe.afters, 1);
    EXPECT_EQ(applet.records()[0][40]->access, RO);
    EXPECT_EQ(applet.records()[1][40]->access, RWC) << "only the own process's record";
}

TEST_F(ParamSet, AnExceptionFromTheApplyRestoresTheCacheAndPassesOn) {
    probe.throwAlloc = true;
    // bad_alloc is not an int, so it passes through the helper's catch to EXPECT_THROW, and the
    // cached text is restored on the way out.
    EXPECT_THROW(typedSet(50, "other.lut"), std::bad_alloc);
    EXPECT_EQ(applet.set->slot(0, 50).text, "start");
}

TEST_F(ParamSet, ReadOnlyUnknownAndNotYetSettableIds) {
    const uint32_t one = 1;
    // Counter is declared RO, so the set answers -12 and the warning names the row's identifier
    // and the process.
    EXPECT_EQ(typedSet(45, &one), -12);
    log.expectOnly(kLogger, 4, "trying to set read-only SDK parameter 'FG_C' on process 0!");
    log.clear();
    // The host row has no slot but is still known, so it answers -12 rather than the unknown-id
    // code.
    EXPECT_EQ(typedSet(99, &one), -12);
    log.clear();
    // Unknown, negative, setter-less and absent ids all answer -2070. Their warnings carry the
    // numeric id, because there is no identifier to name.
    for (int id : {12345, -7, 40 /* no setter */, 80 /* absent here */}) {
        EXPECT_EQ(typedSet(id, &one, FG_PARAM_TYPE_UINT32, 1), -2070);
        log.expectOnly(kLogger, 4,
                       "trying to set unknown SDK parameter '" + std::to_string(id) + "' on process 1!");
        log.clear();
    }
    uint32_t out;
    EXPECT_EQ(typedGet(12345, &out), -2070);
    log.expectOnly(kLogger, 4, "trying to get unknown SDK parameter '12345' on process 0!");
}

TEST_F(ParamSet, ReadsAnswerInTheParametersOwnType) {
    unsigned char bytes[16];
    // The 0xAB fill marks the bytes a read must leave untouched.
    std::memset(bytes, 0xAB, sizeof bytes);
    // Rate's cached 1.5 is written as eight bytes whatever the type code, and byte 8 keeps the
    // fill.
    ASSERT_EQ(typedGet(20, bytes, FG_PARAM_TYPE_INT32), 0);  // a double, eight bytes
    double rate;
    std::memcpy(&rate, bytes, 8);
    EXPECT_EQ(rate, 1.5);
    EXPECT_EQ(bytes[8], 0xAB);

    std::memset(bytes, 0xAB, sizeof bytes);
    // Width writes only its four bytes even when a double is asked for.
    ASSERT_EQ(typedGet(10, bytes, FG_PARAM_TYPE_DOUBLE), 0);  // a 32-bit word
    uint32_t width;
    std::memcpy(&width, bytes, 4);
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(bytes[4], 0xAB);

    int32_t cameras = 0;
    // Counter answers its constant, c.cameras, which is 2.
    ASSERT_EQ(typedGet(45, &cameras), 0);
    EXPECT_EQ(cameras, 2);
}

TEST_F(ParamSet, TextReadsAreBoundedOrHandedOut) {
    char buffer[kTextCapacity + 8];
    std::memset(buffer, 'z', sizeof buffer);
    // A STRING read fills at most kTextCapacity - 1 characters plus the terminator, so the byte at
    // kTextCapacity keeps its 'z'.
    ASSERT_EQ(typedGet(55, buffer, FG_PARAM_TYPE_STRING), 0);
    EXPECT_EQ(std::strlen(buffer), kTextCapacity - 1);
    EXPECT_EQ(buffer[kTextCapacity], 'z');

    char* copy = nullptr;
    // STRING_COPY hands back a pointer to the whole 400-character text rather than writing into a
    // caller buffer of fixed size.
    ASSERT_EQ(typedGet(55, &copy, FG_PARAM_TYPE_STRING_COPY), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::strlen(copy), 400u);
    ASSERT_EQ(typedGet(50, &copy, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_STREQ(copy, "start");
}

TEST_F(ParamSet, FieldReadsStayInsideTheTable) {
    // The Table row declares eight elements; the slot's table is filled with 0..7, so each value
    // equals its index.
    applet.set->slot(0, 60).table = {0, 1, 2, 3, 4, 5, 6, 7};
    FieldParameterInt_s element{0, 7};
    ASSERT_EQ(typedGet(60, &element, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    EXPECT_EQ(element.value, 7u);
    // Index 8 is one past the last element and is refused.
    element.index = 8;
    EXPECT_EQ(typedGet(60, &element, FG_PARAM_TYPE_FIELD_ELEMENT), -2070);

    uint32_t values[9] = {};
    struct Case {
        FgParamTypes vtype;
        uint32_t first, count;
        int result;
    };
    // Blocks must lie inside the eight elements. 7+2 runs past the end, 8+0 starts at it, and 0+9
    // is one element too long. A first of 0xFFFFFFFF with count 2 would wrap to 1 in 32-bit
    // arithmetic, yet it is still refused. Only UINT32 and INT32 element types are accepted.
    const Case cases[] = {
        {FG_PARAM_TYPE_UINT32, 0, 8, 0},     {FG_PARAM_TYPE_INT32, 6, 2, 0},
        {FG_PARAM_TYPE_UINT32, 7, 2, -2070}, {FG_PARAM_TYPE_UINT32, 8, 0, -2070},
        {FG_PARAM_TYPE_UINT32, 0, 9, -2070}, {FG_PARAM_TYPE_UINT32, 0xFFFFFFFFu, 2, -2070},
        {FG_PARAM_TYPE_INT64, 0, 1, -2070},  {FG_PARAM_TYPE_DOUBLE, 0, 1, -2070},
    };
    for (const Case& c : cases) {
        FieldParameterAccess block{c.vtype, c.first, c.count, values};
        EXPECT_EQ(typedGet(60, &block, FG_PARAM_TYPE_FIELD_BLOCK), c.result) << c.first << "+" << c.count;
    }
    // Elements 2, 3 and 4 are copied into values[0], values[1] and values[2].
    FieldParameterAccess block{FG_PARAM_TYPE_UINT32, 2, 3, values};
    ASSERT_EQ(typedGet(60, &block, FG_PARAM_TYPE_FIELD_BLOCK), 0);
    EXPECT_EQ(values[0], 2u);
    EXPECT_EQ(values[2], 4u);
}

}  // namespace

// What a family bends in the shared rows: its own row in place of a shared
// one, a bound checked after the row's range, a start value per camera and
// a value kept once for the board.
namespace family {

// A second bound for Bounded: its value may not exceed the current value of Limit (id 3) in the
// same process, which starts at 50.
int cap(Call& call, const Value& v) { return v.u32 > call.set.slot(call.process, 3).u32 ? -6000 : 0; }
// Accepts every value, so sets that pass the checks reach the cache.
int accept(Call&, const Value&) { return 0; }
// Start value per process: 2000 for process 0 and 2010 for process 1.
long double perCamera(const tevo::AppletConstants&, int process) { return 2000 + 10 * process; }

// clang-format off
constexpr Row kShared[] = {
    u32(Top, "Shared", "FG_X", 1, 0, 10, 1, RW, 1).cache(1).apply(accept),
    u32(Top, "Bounded", "FG_Y", 2, 0, 100, 1, RW, 1).cache(0).checkAlso(cap).apply(accept),
    u32(Top, "Limit", "FG_Z", 3, 0, 1000, 1, RW, 1).cache(50).apply(accept),
};
// Own reuses id 1 and so takes Shared's place. Source starts per camera, and Board keeps one value
// for all processes.
constexpr Row kOwn[] = {
    u32(Other, "Own", "FG_X", 1, 0, 99, 1, RWC, 1).cache(7).apply(accept),
    u32(Other, "Source", "FG_S", 4, 0, 5000, 1, RW, 1).startPerProcess(perCamera).cache().apply(accept),
    u32(Other, "Board", "FG_B", 5, 0, 9, 1, RW, 1).cache(3).board().apply(accept),
};
// clang-format on
constexpr std::span<const Row> kFamily[] = {kShared, kOwn};

}  // namespace family

TEST_F(ParamSet, AFamilyRowReplacesTheSharedOneWhereItStands) {
    testing_support::ParamSetApplet own(family::kFamily, kGroups, kConstants);
    // Three shared rows plus three own rows, with one replacing another, leave five parameters.
    ASSERT_EQ(own.set->params().size(), 5u);
    EXPECT_STREQ(own.set->params()[0].row->display, "Own") << "in the shared row's place";
    // find(1) answers the family's row, so the maximum is Own's 99, not Shared's 10.
    EXPECT_EQ(own.set->find(1)->max, 99);
    EXPECT_EQ(own.set->slot(1, 1).u32, 7u);
    // One record under the shared row's id, the family's.
    ASSERT_NE(own.records()[0][1], nullptr);
    EXPECT_STREQ(own.records()[0][1]->name, "Own");
}

TEST_F(ParamSet, CheckAlsoRunsTheRangeFirstThenTheBound) {
    testing_support::ParamSetApplet own(family::kFamily, kGroups, kConstants);
    Value v;
    v.u32 = 101;  // beyond the row's range, and the bound
    // 101 is refused by the row's range of 0 to 100 before the cap is consulted.
    EXPECT_EQ(own.set->set(0, 2, v, false), -6000);
    v.u32 = 60;  // within the range, above the other value
    EXPECT_EQ(own.set->set(0, 2, v, false), -6000);
    v.u32 = 50;
    EXPECT_EQ(own.set->set(0, 2, v, false), 0);
    EXPECT_EQ(own.set->slot(0, 2).u32, 50u);
}

TEST_F(ParamSet, StartValuesPerCameraAndOneBoardValue) {
    testing_support::ParamSetApplet own(family::kFamily, kGroups, kConstants);
    // perCamera gives 2000 + 10 * process, so process 0 starts at 2000 and process 1 at 2010.
    EXPECT_EQ(own.set->slot(0, 4).u32, 2000u);
    EXPECT_EQ(own.set->slot(1, 4).u32, 2010u);
    Value v;
    v.u32 = 8;
    ASSERT_EQ(own.set->set(1, 5, v, false), 0);
    uint32_t out = 0;
    // The raw typedGet throws an int on error, so this call is expected to succeed and needs no
    // helper.
    own.set->typedGet(0, 0, 5, &out, FG_PARAM_TYPE_UINT32);
    EXPECT_EQ(out, 8u) << "set through camera 1, read through camera 0";
    EXPECT_NE(own.records()[0][5], own.records()[1][5]) << "each port keeps its own record";
}
