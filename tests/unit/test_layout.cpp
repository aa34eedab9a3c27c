// The parameter record crosses to the host word for word. On the i386
// deliverable the header pins every word with static_asserts; these checks
// hold on every build: the order of the fields, and where each kind keeps
// its numbers inside the value area (numbers only, no pointers, so their
// words are the same whatever the pointer width).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include "tevo/host_types.h"

namespace {

TEST(Layout, FieldsFollowTheSharedOrder) {
    const size_t offsets[] = {
        offsetof(RegisterInfo, type),       offsetof(RegisterInfo, index),     offsetof(RegisterInfo, name),
        offsetof(RegisterInfo, identifier), offsetof(RegisterInfo, access),    offsetof(RegisterInfo, attribute),
        offsetof(RegisterInfo, published),  offsetof(RegisterInfo, paramId),   offsetof(RegisterInfo, value),
        offsetof(RegisterInfo, next),       offsetof(RegisterInfo, prev),      offsetof(RegisterInfo, level),
        offsetof(RegisterInfo, parentName), offsetof(RegisterInfo, unit),      offsetof(RegisterInfo, port),
    };
    EXPECT_EQ(offsets[0], 0u);
    for (size_t i = 1; i < sizeof offsets / sizeof offsets[0]; ++i) EXPECT_LT(offsets[i - 1], offsets[i]) << "field " << i;
    EXPECT_GE(offsetof(RegisterInfo, next) - offsetof(RegisterInfo, value), sizeof(uint32_t[8]))
        << "the value area spans at least words 8 to 15";
#if defined(__i386__)
    EXPECT_EQ(sizeof(RegisterInfo), 88u);
#endif
}

// Each numeric field of a kind, written alone, lands in the value-area
// words the host reads it from (word 0 here is word 8 of the record); a
// 64-bit value or double fills two words, low word first.
TEST(Layout, NumbersOfEveryKindSitInTheirWords) {
    struct Case {
        const char* field;
        std::function<void(RegisterInfoValue&)> set;
        int word;
        int words;
    };
    const uint64_t wide = 0x8877665544332211ull;
    const double real = -1234.5;
    const Case cases[] = {
        {"group.childCount", [](auto& v) { v.group.childCount = 0x11223344; }, 0, 1},
        {"u32.min", [](auto& v) { v.u32.min = 0x11223344; }, 0, 1},
        {"u32.max", [](auto& v) { v.u32.max = 0x11223344; }, 1, 1},
        {"u32.step", [](auto& v) { v.u32.step = 0x11223344; }, 2, 1},
        {"i32.min", [](auto& v) { v.i32.min = 0x11223344; }, 0, 1},
        {"i32.max", [](auto& v) { v.i32.max = 0x11223344; }, 1, 1},
        {"i32.step", [](auto& v) { v.i32.step = 0x11223344; }, 2, 1},
        {"u64.min", [=](auto& v) { v.u64.min = wide; }, 0, 2},
        {"u64.max", [=](auto& v) { v.u64.max = wide; }, 2, 2},
        {"u64.step", [=](auto& v) { v.u64.step = wide; }, 4, 2},
        {"i64.min", [=](auto& v) { v.i64.min = static_cast<int64_t>(wide); }, 0, 2},
        {"i64.max", [=](auto& v) { v.i64.max = static_cast<int64_t>(wide); }, 2, 2},
        {"i64.step", [=](auto& v) { v.i64.step = static_cast<int64_t>(wide); }, 4, 2},
        {"f64.min", [=](auto& v) { v.f64.min = real; }, 0, 2},
        {"f64.max", [=](auto& v) { v.f64.max = real; }, 2, 2},
        {"f64.step", [=](auto& v) { v.f64.step = real; }, 4, 2},
        {"str.zero", [](auto& v) { v.str.zero = 0x11223344; }, 0, 1},
        {"enumeration.entryCount", [](auto& v) { v.enumeration.entryCount = 0x11223344; }, 0, 1},
        {"ufield.min", [](auto& v) { v.ufield.min = 0x11223344; }, 0, 1},
        {"ufield.max", [](auto& v) { v.ufield.max = 0x11223344; }, 1, 1},
        {"ufield.elementCount", [](auto& v) { v.ufield.elementCount = 0x11223344; }, 2, 1},
        {"ufield.zero", [](auto& v) { v.ufield.zero = 0x11223344; }, 3, 1},
        {"ufield.min2", [](auto& v) { v.ufield.min2 = 0x11223344; }, 4, 1},
        {"ifield.min", [](auto& v) { v.ifield.min = 0x11223344; }, 0, 1},
        {"ifield.max", [](auto& v) { v.ifield.max = 0x11223344; }, 1, 1},
        {"ifield.elementCount", [](auto& v) { v.ifield.elementCount = 0x11223344; }, 2, 1},
        {"ifield.zero", [](auto& v) { v.ifield.zero = 0x11223344; }, 3, 1},
        {"ifield.min2", [](auto& v) { v.ifield.min2 = 0x11223344; }, 4, 1},
        {"dfield.min", [=](auto& v) { v.dfield.min = real; }, 0, 2},
        {"dfield.max", [=](auto& v) { v.dfield.max = real; }, 2, 2},
        {"dfield.elementCount", [](auto& v) { v.dfield.elementCount = 0x11223344; }, 4, 1},
        {"dfield.zero", [](auto& v) { v.dfield.zero = 0x11223344; }, 5, 1},
        {"dfield.min2", [=](auto& v) { v.dfield.min2 = real; }, 6, 2},
    };
    for (const Case& c : cases) {
        RegisterInfoValue value;
        std::memset(&value, 0, sizeof value);
        c.set(value);
        uint32_t expected[2] = {0x11223344, 0};
        if (c.words == 2) {
            if (std::strstr(c.field, "f64") || std::strstr(c.field, "dfield"))
                std::memcpy(expected, &real, sizeof expected);
            else
                expected[0] = 0x44332211, expected[1] = 0x88776655;  // low word first
        }
        for (int w = 0; w < 8; ++w) {
            const bool mine = w >= c.word && w < c.word + c.words;
            EXPECT_EQ(value.words[w], mine ? expected[w - c.word] : 0u) << c.field << ", word " << w + 8;
        }
    }
}

}  // namespace
