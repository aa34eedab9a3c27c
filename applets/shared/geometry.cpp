/*
 * Computes and writes the image geometry of one camera process. Limits come in two layers: pure
 * functions over plain numbers, and Call forms that first read the buffer's memory widths and link
 * parallelism from the host, then feed bufferCapacity, bufferLines and the pure limits.
 * updateRange uses these to publish a record maximum. writeBufferGeometry and writeBayerPhase
 * write through the Design and stop at the first host error, leaving the earlier writes in place.
 */
#include "geometry.h"

#include <algorithm>
#include <limits>

#include "applet_base.h"
#include "tevo/host_types.h"

namespace tevo::geometry {
namespace {

const DesignName kSensorWidth("Device1_Process{k}_Buffer_0_SensorWidth");
const DesignName kSensorHeight("Device1_Process{k}_Buffer_0_SensorHeight");
const DesignName kXMirror("Device1_Process{k}_Buffer_0_XMirror");
const DesignName kYMirror("Device1_Process{k}_Buffer_0_YMirror");
const DesignName kPixelFormat("Device1_Process{k}_Buffer_0_PixelFormat");
const DesignName kXLength("Device1_Process{k}_Buffer_0_XLength");
const DesignName kXOffset("Device1_Process{k}_Buffer_0_XOffset");
const DesignName kYLength("Device1_Process{k}_Buffer_0_YLength");
const DesignName kYOffset("Device1_Process{k}_Buffer_0_YOffset");
const DesignName kParallelism("Device1_Process{k}_Buffer_0_LinkPixelSpace_Parallelism");
const DesignName kAddressWidth("Device1_Process{k}_Buffer_0_DRAM_RamAddressWidth");
const DesignName kDataWidth("Device1_Process{k}_Buffer_0_DRAM_RamDataWidth");
const DesignName kBankAddressWidth("Device1_Process{k}_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth");
const DesignName kBankDataWidth("Device1_Process{k}_Buffer_0_DRAM_DRAM_A_0_RamDataWidth");
const DesignName kWhiteBayerInit("Device1_Process{k}_Bayer_White_BayerInit");
const DesignName kBayerInit("Device1_Process{k}_Bayer_Bayer_BayerInit");

constexpr uint64_t kUnbounded = std::numeric_limits<uint64_t>::max();

uint32_t atMost(uint64_t value, uint32_t cap) { return value < cap ? static_cast<uint32_t>(value) : cap; }

}  // namespace

PixelFormat decodePixelFormat(int32_t code) {
    PixelFormat f;
    if (code < 0 || code > 0xFFFF) return f;
    // The code splits into sensor (bits 8 and up), phase (bits 4..7) and depth (bits 0..3); codes
    // above 0xFFFF were turned away, so sensor fits one byte.
    const uint32_t sensor = static_cast<uint32_t>(code) >> 8;
    const uint32_t phase = (static_cast<uint32_t>(code) >> 4) & 0xF;
    const uint32_t depth = static_cast<uint32_t>(code) & 0xF;
    // Depth codes 1..5 are 8..16 bits; Bayer stops at 14.
    const uint32_t deepest = sensor == 3 ? 4 : 5;
    if (depth < 1 || depth > deepest) return f;
    switch (sensor) {
        case 1:
        case 4:
            if (phase != 0) return f;
            f.colour = sensor == 4;
            break;
        case 3: {
            constexpr int32_t kPatternOfPhase[] = {-1, 3, 2, 0, 1};  // GR, RG, GB, BG
            if (phase < 1 || phase > 4) return f;
            f.pattern = kPatternOfPhase[phase];
            break;
        }
        // Here and at every rejection above, the default is returned with bitsPerComponent 0,
        // which known() reports as unknown and which makes bufferCapacity answer 0.
        default: return f;
    }
    // E.g. 0x0312 is sensor 3, phase 1, depth 2: pattern 3 (GR) at 6 + 2*2 = 10 bits; 0x0403 is
    // colour at 12 bits per component, 36 per pixel.
    f.bitsPerComponent = 6 + 2 * depth;
    return f;
}

Geometry cachedGeometry(params::Call& call) {
    params::ParameterSet& set = call.set;
    const int k = call.process;
    Geometry g;
    g.pixelFormat = set.slot(k, kPixelFormatId).i32;
    g.vantagePoint = set.slot(k, kVantagePointId).i32;
    g.sensorWidth = set.slot(k, kSensorWidthId).u32;
    g.sensorHeight = set.slot(k, kSensorHeightId).u32;
    g.width = set.slot(k, kWidthId).u32;
    g.height = set.slot(k, kHeightId).u32;
    g.xOffset = set.slot(k, kXOffsetId).u32;
    g.yOffset = set.slot(k, kYOffsetId).u32;
    return g;
}

uint64_t bufferCapacity(const Memory& memory, uint32_t banks, uint32_t bitsPerPixel) {
    if (memory.addressWidth == 0 || memory.dataWidth == 0 || banks == 0 || bitsPerPixel == 0) return 0;
    // From 65 address bits on, 2^(A-1) words no longer fit 64 bits; at exactly 64 the shift is by
    // 63 and still defined.
    if (memory.addressWidth > 64) return kUnbounded;
    const uint64_t words = uint64_t{1} << (memory.addressWidth - 1);  // 2^A / 2
    uint64_t bits = 0;
    // Either product overflowing saturates. E.g. A 28, D 512, one bank, 8 bits per pixel: 2^27
    // words times 512 is 2^36 bits, so 2^33 pixels.
    if (__builtin_mul_overflow(words, static_cast<uint64_t>(banks), &bits) ||
        __builtin_mul_overflow(bits, static_cast<uint64_t>(memory.dataWidth), &bits))
        return kUnbounded;
    return bits / bitsPerPixel;
}

uint64_t bufferLines(uint64_t capacity, uint32_t other, uint32_t dataWidth) {
    if (dataWidth == 0) return 0;
    // Summed in 64 bits so it cannot wrap; e.g. capacity 1000000, other 1000, D 8 gives 1000000 /
    // 1007 = 993 lines. Only other 0 with D 1 makes it 0.
    const uint64_t perLine = static_cast<uint64_t>(other) + dataWidth - 1;
    return perLine == 0 ? 0 : capacity / perLine;
}

uint32_t horizontalBase(const AppletConstants& c, const Geometry& g, uint64_t lines) {
    // X mirroring is tested first, so vantage point 3 (both mirrors) takes the sensor width, not
    // the line bound.
    if (xMirrored(g.vantagePoint)) return g.sensorWidth;
    if (yMirrored(g.vantagePoint)) return atMost(lines, c.maxWidthLeft);
    return c.maxWidthLeft;
}

uint32_t verticalBase(const AppletConstants& c, const Geometry& g) {
    return yMirrored(g.vantagePoint) ? g.sensorHeight : c.maxHeight;
}

bool verticalFits(const AppletConstants& c, const Geometry& g, uint32_t offset, uint32_t size) {
    // Each value is bounded alone, so offset 3000 and height 3000 both pass under a limit of 4000.
    if (c.lineScan() && !yMirrored(g.vantagePoint)) return offset <= c.maxHeight && size <= c.maxHeight;
    return fits(offset, size, verticalBase(c, g));
}

uint32_t verticalRoom(const AppletConstants& c, const Geometry& g, uint32_t other) {
    if (c.lineScan() && !yMirrored(g.vantagePoint)) return c.maxHeight;
    return room(verticalBase(c, g), other);
}

uint32_t sensorWidthLimit(const AppletConstants& c, int32_t vantagePoint, uint64_t lines, uint32_t parallelism) {
    const uint32_t cap = xMirrored(vantagePoint) ? c.maxWidthRight : c.maxWidthLeft;
    if (!yMirrored(vantagePoint)) return cap;
    // A link that reports no parallelism leaves no whole step: no room.
    const uint64_t stepped = parallelism ? lines / parallelism * parallelism : 0;
    // E.g. 993 lines at parallelism 8 round down to 992, which is then capped.
    return atMost(stepped, cap);
}

uint32_t sensorHeightLimit(const AppletConstants& c, int32_t vantagePoint, uint64_t lines) {
    return yMirrored(vantagePoint) ? atMost(lines, c.maxHeight) : c.maxHeight;
}

int readMemory(const Design& design, const AppletConstants& c, Memory& memory) {
    // Designs with more than one bank read bank 0's widths. The struct is cleared first, and the
    // data width is not read once the address width fails.
    const bool banked = c.dramBanks > 1;
    memory = {};
    if (int error = design.get(banked ? kBankAddressWidth : kAddressWidth, memory.addressWidth)) return error;
    return design.get(banked ? kBankDataWidth : kDataWidth, memory.dataWidth);
}

int readParallelism(const Design& design, uint32_t& parallelism) {
    parallelism = 0;
    return design.get(kParallelism, parallelism);
}

uint64_t bufferLines(const AppletConstants& c, const Memory& memory, const Geometry& g, uint32_t other) {
    // A negative bank count counts as 0, and an unknown pixel format gives 0 bits per pixel;
    // either way capacity and lines are 0.
    const uint32_t banks = c.dramBanks > 0 ? static_cast<uint32_t>(c.dramBanks) : 0;
    const uint64_t capacity = bufferCapacity(memory, banks, decodePixelFormat(g.pixelFormat).bitsPerPixel());
    return bufferLines(capacity, other, memory.dataWidth);
}

int horizontalBase(params::Call& call, const Geometry& g, uint32_t& base) {
    const AppletConstants& c = call.constants();
    uint64_t lines = 0;
    // Only this case uses the line bound in the pure horizontalBase, so only here does it ask the
    // host for A and D; elsewhere lines stays 0 and is ignored.
    if (yMirrored(g.vantagePoint) && !xMirrored(g.vantagePoint)) {
        Memory memory;
        if (int error = readMemory(design(call), c, memory)) return error;
        lines = bufferLines(c, memory, g, g.sensorHeight);
    }
    base = horizontalBase(c, g, lines);
    return 0;
}

int sensorWidthLimit(params::Call& call, const Geometry& g, uint32_t& limit) {
    const AppletConstants& c = call.constants();
    const Design d = design(call);
    uint32_t parallelism = 0;
    Memory memory;
    // These are read even without Y mirroring, where the pure limit ignores the lines, so a
    // failing read still fails the call.
    if (int error = readParallelism(d, parallelism)) return error;
    if (int error = readMemory(d, c, memory)) return error;
    limit = sensorWidthLimit(c, g.vantagePoint, bufferLines(c, memory, g, g.sensorHeight), parallelism);
    return 0;
}

int sensorHeightLimit(params::Call& call, const Geometry& g, uint32_t& limit) {
    const AppletConstants& c = call.constants();
    Memory memory;
    if (int error = readMemory(design(call), c, memory)) return error;
    limit = sensorHeightLimit(c, g.vantagePoint, bufferLines(c, memory, g, g.sensorWidth));
    return 0;
}

int writeBufferGeometry(const Design& design, const Geometry& g, uint32_t previous, bool withYOffset) {
    const bool xm = xMirrored(g.vantagePoint), ym = yMirrored(g.vantagePoint);
    auto sensorHeight = [&] { return design.set(kSensorHeight, ym ? g.sensorHeight : 1u); };
    auto mirrors = [&] {
        if (int error = design.set(kXMirror, xm ? 1u : 0u)) return error;
        return design.set(kYMirror, ym ? int32_t{1} : int32_t{0});
    };
    // Without X mirroring the sensor width is the window's right edge, e.g. X offset 16 and width
    // 640 give 656.
    if (int error = design.set(kSensorWidth, xm ? g.sensorWidth : g.xOffset + g.width)) return error;
    // Leaving a bottom corner clears the mirror before the sensor height
    // shrinks; any other change grows the height first.
    if (previous >= 2) {
        if (int error = mirrors()) return error;
        if (int error = sensorHeight()) return error;
    } else {
        if (int error = sensorHeight()) return error;
        if (int error = mirrors()) return error;
    }
    if (int error = design.set(kPixelFormat, decodePixelFormat(g.pixelFormat).bitsPerComponent)) return error;
    if (int error = design.set(kXLength, g.width)) return error;
    if (int error = design.set(kXOffset, g.xOffset)) return error;
    if (int error = design.set(kYLength, g.height)) return error;
    return withYOffset ? design.set(kYOffset, g.yOffset) : 0;
}

int writeBitsPerComponent(const Design& design, uint32_t bits) { return design.set(kPixelFormat, bits); }

int32_t bayerPhase(int32_t pattern, const Geometry& g) {
    const bool xm = xMirrored(g.vantagePoint), ym = yMirrored(g.vantagePoint);
    // The parity of the columns cut off before the first delivered pixel, counted from the side
    // the mirror reads from; the Y parity does the same for rows.
    const uint32_t xParity = (xm ? g.sensorWidth - g.xOffset - g.width : g.xOffset) & 1u;
    const uint32_t yParity = (ym ? g.sensorHeight - g.yOffset - g.height : g.yOffset) & 1u;
    const uint32_t mirrors = (xm ? 1u : 0u) | (ym ? 2u : 0u);
    // Each mirror and each odd cut flips a bit of the pattern. E.g. pattern 0 with X offset 1 and
    // no mirror gives 1, while X mirroring with sensor width 1024, offset 0 and width 1023 gives
    // xParity 1 and mirror bit 1, which cancel back to 0.
    return static_cast<int32_t>((static_cast<uint32_t>(pattern) ^ mirrors ^ (xParity + 2 * yParity)) & 3u);
}

int writeBayerPhase(const Design& design, int32_t phase) {
    if (int error = design.set(kWhiteBayerInit, phase)) return error;
    return design.set(kBayerInit, phase);
}

void updateRange(params::Call& call, Range range) {
    try {
        const AppletConstants& c = call.constants();
        const Geometry g = cachedGeometry(call);
        int32_t id = 0;
        uint32_t maximum = 0, base = 0;
        int error = 0;
        // Every enumerator sets id; Height and YOffset read nothing from the host, so their error
        // stays 0.
        switch (range) {
            case Range::SensorWidth:
                id = kSensorWidthId;
                error = sensorWidthLimit(call, g, maximum);
                break;
            case Range::SensorHeight:
                id = kSensorHeightId;
                error = sensorHeightLimit(call, g, maximum);
                break;
            case Range::Width:
                id = kWidthId;
                error = horizontalBase(call, g, base);
                // What is left of the base after the X offset, e.g. base 4096 and offset 100 give
                // 3996; XOffset takes the width instead.
                maximum = room(base, g.xOffset);
                break;
            case Range::XOffset:
                id = kXOffsetId;
                error = horizontalBase(call, g, base);
                maximum = room(base, g.width);
                break;
            case Range::Height:
                id = kHeightId;
                maximum = verticalRoom(c, g, g.yOffset);
                break;
            case Range::YOffset:
                id = kYOffsetId;
                maximum = verticalRoom(c, g, g.height);
                break;
        }
        // A failed read publishes nothing, so the record keeps its previous maximum.
        if (error) return;
        call.set.setMax(call.process, id, maximum);
    } catch (int) {
        // A range update never fails its setter; the record keeps its maximum.
    }
}

}  // namespace tevo::geometry
