// Pixel format, trigger packet mode, sensor geometry and region of interest.
//
// Every geometry setter runs in three phases: its check reads the cache
// and, where the frame buffer bounds the value, the design's memory widths,
// and changes nothing; its apply sees the new value cached, tests that the
// window fits and rewrites the whole buffer geometry (and the Bayer phase);
// its after hook republishes the maxima that depend on the value.
#include "shared_rows.h"
#include "enum_tables.h"
#include "geometry.h"
#include "tevo/fg_error.h"

namespace tevo {
namespace {
using namespace params;
using namespace geometry;
using designs::CXPTriggerPacketMode;
using designs::VantagPointsAll;

const DesignName kTriggerPacketMode("Device1_Process{k}_Camera_Camera_TxTriggerPacketMode");

int setTriggerPacketMode(Call& call, const Value& v) {
    return design(call).set(kTriggerPacketMode, static_cast<uint32_t>(v.i32));
}

// ---- Phase 1: checks ---------------------------------------------------------------------

// The buffer geometry needs the bits of the cached pixel format: a code it
// cannot decode (a loaded configuration can leave one) takes no geometry.
bool decodable(const Geometry& g) { return decodePixelFormat(g.pixelFormat).known(); }

// The window along one axis, for its size or its offset: the size not
// below its minimum, offset plus size within the axis's base; horizontal
// values are then multiples of the width step.
template <bool size>
int checkHorizontal(Call& call, const Value& v) {
    const AppletConstants& c = call.constants();
    const Geometry g = cachedGeometry(call);
    if (!decodable(g) || (size && v.u32 < c.minWidth)) return FG_VALUE_OUT_OF_RANGE;
    uint32_t base = 0;
    if (int error = horizontalBase(call, g, base)) return error;
    if (!(size ? fits(g.xOffset, v.u32, base) : fits(v.u32, g.width, base))) return FG_VALUE_OUT_OF_RANGE;
    return v.u32 % c.widthStep ? FG_NOT_A_MULTIPLE : 0;
}

template <bool size>
int checkVertical(Call& call, const Value& v) {
    const AppletConstants& c = call.constants();
    const Geometry g = cachedGeometry(call);
    if (!decodable(g) || (size && v.u32 < c.minHeight)) return FG_VALUE_OUT_OF_RANGE;
    const uint32_t base = verticalBase(c, g);
    return (size ? fits(g.yOffset, v.u32, base) : fits(v.u32, g.height, base)) ? 0 : FG_VALUE_OUT_OF_RANGE;
}

// Below the minimum, or beyond the cap of the mirroring and the buffer.
template <bool width>
int checkSensor(Call& call, const Value& v) {
    const AppletConstants& c = call.constants();
    const Geometry g = cachedGeometry(call);
    if (!decodable(g) || v.u32 < (width ? c.minWidth : c.minHeight)) return FG_VALUE_OUT_OF_RANGE;
    uint32_t limit = 0;
    if (int error = width ? sensorWidthLimit(call, g, limit) : sensorHeightLimit(call, g, limit)) return error;
    return v.u32 > limit ? FG_VALUE_OUT_OF_RANGE : 0;
}

// Besides the table, the cached sensor size must stay within the limits of
// the new mirroring: the cap of the horizontal mirror and, mirrored top to
// bottom, the frame buffer.
int checkVantagePoint(Call& call, const Value& v) {
    if (int error = call.set.defaultCheck(call.process, call.param, v)) return error;
    const AppletConstants& c = call.constants();
    Geometry g = cachedGeometry(call);
    if (!decodable(g)) return FG_VALUE_OUT_OF_RANGE;
    g.vantagePoint = v.i32;
    uint64_t linesOfHeight = 0, linesOfWidth = 0;
    uint32_t parallelism = 0;
    if (yMirrored(g.vantagePoint)) {
        const Design d = design(call);
        Memory memory;
        if (int error = readParallelism(d, parallelism)) return error;
        if (int error = readMemory(d, c, memory)) return error;
        linesOfHeight = bufferLines(c, memory, g, g.sensorHeight);
        linesOfWidth = bufferLines(c, memory, g, g.sensorWidth);
    }
    if (g.sensorWidth > sensorWidthLimit(c, g.vantagePoint, linesOfHeight, parallelism) ||
        g.sensorHeight > sensorHeightLimit(c, g.vantagePoint, linesOfWidth))
        return FG_VALUE_OUT_OF_RANGE;
    return 0;
}

// ---- Phase 2: the window fits, then the design ---------------------------------------------

enum Fit : unsigned { kHorizontal = 1, kVertical = 2 };

uint32_t previousValue(const Call& call) { return call.previous ? call.previous->u32 : 0; }

// The cache holds the new value already; the fit rules use the sensor size
// or the fixed limits only (the buffer bound was checked before).
constexpr uint64_t kNoLineBound = UINT64_MAX;

template <unsigned fit>
int commit(Call& call, const Value&) {
    const AppletConstants& c = call.constants();
    const Geometry g = cachedGeometry(call);
    const uint32_t horizontal = horizontalBase(c, g, kNoLineBound);
    if ((fit & kHorizontal) && !fits(g.xOffset, g.width, horizontal)) return FG_VALUE_OUT_OF_RANGE;
    if ((fit & kVertical) && !verticalFits(c, g, g.yOffset, g.height)) return FG_VALUE_OUT_OF_RANGE;
    const Design d = design(call);
    if (int error = writeBufferGeometry(d, call.constants(), g, previousValue(call))) return error;
    if (c.sensor != Sensor::Bayer) return 0;
    return writeBayerPhase(d, bayerPhase(state(call).bayerPatternIndex, g));
}

// The new pattern is kept only once every write took it, so a failed change
// leaves the pattern of the format still cached.
int setPixelFormat(Call& call, const Value& v) {
    const PixelFormat format = decodePixelFormat(v.i32);
    if (!format.known()) return FG_VALUE_OUT_OF_RANGE;
    const bool bayer = call.constants().sensor == Sensor::Bayer;
    const Design d = design(call);
    const Geometry g = cachedGeometry(call);
    if (int error = writeBitsPerComponent(d, format.bitsPerComponent)) return error;
    if (bayer)
        if (int error = writeBayerPhase(d, bayerPhase(format.pattern, g))) return error;
    if (int error = writeBufferGeometry(d, call.constants(), g, previousValue(call))) return error;
    if (bayer) state(call).bayerPatternIndex = format.pattern;
    return 0;
}

// ---- Phase 3: range updates, in the order each setter names them -----------------------------

// 65535 in the area applets, 8388607 in the line-scan ones.
constexpr auto kHeightLimit = TEVO_PER_APPLET(c.maxHeight);

constexpr Range SW = Range::SensorWidth, SH = Range::SensorHeight, W = Range::Width, H = Range::Height,
                X = Range::XOffset, Y = Range::YOffset;

// clang-format off
constexpr Row kCoaXPress[] = {
    enumeration(CoaXPress, "Pixel Format", "FG_PIXELFORMAT", 200368, pixelFormatTable, RWC, 1)
        .cache(TEVO_PER_APPLET(c.defaultPixelFormat)).apply(setPixelFormat).after(updateRanges<SW, SH, W, H, X, Y>),
    enumeration(CoaXPress, "CXP Trigger Packet Mode", "FG_CXP_TRIGGER_PACKET_MODE", 200369, CXPTriggerPacketMode, RWC, 1)
        .cache(0).apply(setTriggerPacketMode),
};

constexpr Row kSensorGeometry[] = {
    enumeration(SensorGeometry, "Vantage Point", "FG_VANTAGEPOINT", 300112, VantagPointsAll, RW, 1).cache(0)
        .check(checkVantagePoint).apply(commit<kHorizontal | kVertical>).after(updateRanges<SW, SH, W, H, X, Y>),
    u32(SensorGeometry, "Sensor Width", "FG_SENSORWIDTH", 200220, TEVO_PER_APPLET(c.minWidth),
        TEVO_PER_APPLET(c.maxWidthLeft), 1, RW, 2, "pixel").cache(1024)
        .check(checkSensor<true>).apply(commit<kHorizontal>).after(updateRanges<SH, W, H, X, Y>),
    u32(SensorGeometry, "Sensor Height", "FG_SENSORHEIGHT", 200221, TEVO_PER_APPLET(c.minHeight), kHeightLimit, 1, RW,
        2, "pixel").cache(1024)
        .check(checkSensor<false>).apply(commit<kVertical>).after(updateRanges<SW, W, H, X, Y>),
};

constexpr Row kRoi[] = {
    u32(Roi, "Width", "FG_WIDTH", 100, TEVO_PER_APPLET(c.minWidth), TEVO_PER_APPLET(c.maxWidthLeft),
        TEVO_PER_APPLET(c.widthStep), RW, 2, "pixel").cache(1024)
        .check(checkHorizontal<true>).apply(commit<kHorizontal>).after(updateRanges<SW, SH, H, X, Y>),
    u32(Roi, "Height", "FG_HEIGHT", 200, TEVO_PER_APPLET(c.minHeight), kHeightLimit, 1, RW, 2, "pixel").cache(1024)
        .check(checkVertical<true>).apply(commit<kVertical>).after(updateRanges<W, X, Y>),
    u32(Roi, "XOffset", "FG_XOFFSET", 300, 0, TEVO_PER_APPLET(c.maxXOffset()), TEVO_PER_APPLET(c.widthStep), RW, 2,
        "pixel").cache(0)
        .check(checkHorizontal<false>).apply(commit<kHorizontal>).after(updateRanges<SW, SH, W>),
    u32(Roi, "YOffset", "FG_YOFFSET", 400, 0, TEVO_PER_APPLET(c.maxHeight - 1), 1, RW, 2, "pixel").cache(0)
        .check(checkVertical<false>).apply(commit<kVertical>).after(updateRanges<SH, H>),
};
// clang-format on

}  // namespace

constinit const std::span<const Row> kCoaXPressRows = kCoaXPress;
constinit const std::span<const Row> kSensorGeometryRows = kSensorGeometry;
constinit const std::span<const Row> kRoiRows = kRoi;

}  // namespace tevo
