// Pixel format decoding, the frame-buffer bound and the Bayer phase, as
// plain computations.
#include <gtest/gtest.h>

#include <cstdint>

#include "applet_constants_data.h"
#include "geometry.h"

using namespace tevo::geometry;

namespace {

TEST(PixelFormatCodes, DecodeIntoBitsColourAndPattern) {
    struct Case {
        int32_t code;
        uint32_t bits, bitsPerPixel;
        bool colour;
        int32_t pattern;
    };
    // Bits per pixel equal the component bits for mono and Bayer codes and three times them for
    // colour codes, e.g. 1027 gives 12 and 36; pattern is -1 wherever a code has no Bayer phase.
    const Case cases[] = {
        {257, 8, 8, false, -1},     {261, 16, 16, false, -1},  {785, 8, 8, false, 3},    {788, 14, 14, false, 3},
        {801, 8, 8, false, 2},      {817, 8, 8, false, 0},     {834, 10, 10, false, 1},  {836, 14, 14, false, 1},
        {1025, 8, 24, true, -1},    {1027, 12, 36, true, -1},  {1029, 16, 48, true, -1},
    };
    for (const Case& c : cases) {
        const PixelFormat f = decodePixelFormat(c.code);
        EXPECT_TRUE(f.known()) << c.code;
        EXPECT_EQ(f.bitsPerComponent, c.bits) << c.code;
        EXPECT_EQ(f.bitsPerPixel(), c.bitsPerPixel) << c.code;
        EXPECT_EQ(f.colour, c.colour) << c.code;
        EXPECT_EQ(f.pattern, c.pattern) << c.code;
    }
}

TEST(PixelFormatCodes, CodesOutsideTheTableHaveNoBits) {
    // No 16-bit Bayer, no phase on mono or RGB, no depth 0 or 6, unknown
    // sensor types, and anything beyond 16 bits.
    for (int32_t code : {0, -1, 256, 262, 789, 784, 0x0351, 0x0111, 0x0411, 1030, 0x0201, 0x0501, 0x10101,
                         static_cast<int32_t>(0x80000101u)}) {
        // A rejected code must also report 0 bits per pixel, so sizes computed from it come out as
        // 0.
        const PixelFormat f = decodePixelFormat(code);
        EXPECT_FALSE(f.known()) << code;
        EXPECT_EQ(f.bitsPerPixel(), 0u) << code;
    }
}

TEST(FrameBufferBound, WorkedExamplesIn64Bits) {
    const Memory example{24, 128};
    // These capacities equal 2^first × second × count ÷ (2 × bits), rounded down: 2^24 × 128 ÷ 16
    // = 134217728, and 2^31 ÷ 48 gives 44739242.
    EXPECT_EQ(bufferCapacity(example, 1, 8), 134217728u);
    EXPECT_EQ(bufferCapacity(example, 1, 24), 44739242u);
    EXPECT_EQ(bufferCapacity(example, 2, 8), 268435456u);
    // Lines are capacity ÷ (width + last − 1), rounded down: 134217728 ÷ 20127 = 6668 and
    // 134217728 ÷ 8319 = 16133.
    EXPECT_EQ(bufferLines(134217728u, 20000, 128), 6668u);
    EXPECT_EQ(bufferLines(134217728u, 8192, 128), 16133u);

    // The shipped memory holds exactly 2^32 pixels of 8 bits: a 32-bit
    // capacity would be 0.
    const uint64_t shipped = bufferCapacity(Memory{27, 512}, 1, 8);
    EXPECT_EQ(shipped, uint64_t{1} << 32);
    // 4294967296 ÷ (1024 + 511) = 2798024.
    EXPECT_EQ(bufferLines(shipped, 1024, 512), 2798024u);
    // A limit above 2^32 is not cut to its low word.
    EXPECT_EQ(bufferLines(uint64_t{1} << 40, 1, 1), uint64_t{1} << 40);
}

TEST(FrameBufferBound, DegenerateMemoryGivesNoRoomAndHugeMemoryNoOverflow) {
    // Each zero input gives no room at all.
    EXPECT_EQ(bufferCapacity(Memory{27, 512}, 1, 0), 0u) << "pixel format without bits";
    EXPECT_EQ(bufferCapacity(Memory{27, 0}, 1, 8), 0u);
    EXPECT_EQ(bufferCapacity(Memory{0, 512}, 1, 8), 0u);
    EXPECT_EQ(bufferLines(1000, 20, 0), 0u);
    EXPECT_EQ(bufferLines(1000, 0, 1), 0u);
    // Shifts from 63 up to 0xFFFFFFFF saturate at UINT64_MAX instead of wrapping.
    for (uint32_t a : {63u, 64u, 65u, 200u, 0xFFFFFFFFu})
        EXPECT_EQ(bufferCapacity(Memory{a, 0xFFFFFFFFu}, 4, 8), UINT64_MAX) << a;
    // Both arguments at 0xFFFFFFFF still give the divisor 2 × 0xFFFFFFFF − 1 computed in 64 bits.
    EXPECT_EQ(bufferLines(UINT64_MAX, 0xFFFFFFFFu, 0xFFFFFFFFu), UINT64_MAX / (2 * uint64_t{0xFFFFFFFFu} - 1));
}

TEST(FrameBufferBound, SensorLimitsFollowTheMirroring) {
    const tevo::AppletConstants& c = tevo::designs::kTetraFrameTrichromeConstants;  // 65536 / 8192
    // Modes 0 and 1 give the two fixed limits from the constants; modes 2 and 3 take the line
    // count rounded down to a multiple of the parallelism, 6668 to 6664 for 8, capped at 65536.
    EXPECT_EQ(sensorWidthLimit(c, 0, 0, 8), 65536u);
    EXPECT_EQ(sensorWidthLimit(c, 1, 0, 8), 8192u);
    EXPECT_EQ(sensorWidthLimit(c, 2, 6668, 8), 6664u);
    EXPECT_EQ(sensorWidthLimit(c, 3, 6668, 8), 6664u);
    EXPECT_EQ(sensorWidthLimit(c, 2, uint64_t{1} << 40, 8), 65536u);
    EXPECT_EQ(sensorWidthLimit(c, 2, 6668, 0), 0u) << "no parallelism: no room";
    // Mode 1 gives 65535 whatever the lines; mode 2 takes the line count, capped at 65535.
    EXPECT_EQ(sensorHeightLimit(c, 1, 5), 65535u);
    EXPECT_EQ(sensorHeightLimit(c, 2, 16133), 16133u);
    EXPECT_EQ(sensorHeightLimit(c, 2, uint64_t{1} << 33), 65535u);

    // room is base minus offset, clamped at 0.
    EXPECT_EQ(room(1000, 8), 992u);
    EXPECT_EQ(room(1000, 1001), 0u) << "an offset beyond its base leaves no room";
    EXPECT_TRUE(fits(4, 8188, 8192));
    // 0xFFFFFFFC + 8 would wrap to 4 in 32 bits and pass; fits must still reject it.
    EXPECT_FALSE(fits(0xFFFFFFFCu, 8, 8192)) << "the sum does not wrap";
}

TEST(BayerPhase, FromPatternVantagePointAndMargins) {
    struct Case {
        int32_t pattern;
        Geometry g;
        int32_t phase;
    };
    // The second and last rows differ only in the second geometry field, 3 against 7, and so in
    // phase, 3 against 0.
    const Case cases[] = {
        {3, {785, 0, 1024, 1024, 1024, 1024, 0, 1}, 1},  // GR, y offset odd
        {2, {801, 3, 1000, 800, 100, 600, 8, 5}, 3},     // right margin even, bottom margin odd
        {3, {785, 0, 1024, 1024, 1024, 1024, 0, 0}, 3},
        {1, {836, 0, 1024, 1024, 1024, 1024, 4, 0}, 1},
        {0, {817, 1, 1001, 1, 100, 1, 0, 0}, 0},         // X-mirrored: SW - X - W = 901 is odd
        {0, {817, 1, 1000, 1, 100, 1, 0, 0}, 1},
        {2, {801, 7, 1000, 800, 100, 600, 8, 5}, 0},     // a cached vantage point outside 0..3: no mirror
    };
    for (const Case& c : cases) EXPECT_EQ(bayerPhase(c.pattern, c.g), c.phase) << c.pattern << "/" << c.g.vantagePoint;
}

}  // namespace
