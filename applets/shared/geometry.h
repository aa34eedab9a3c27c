// Image geometry of one camera process, shared by the area and line
// applets: pixel format decoding, the frame-buffer bound, the limits that
// the sensor and window setters test and the range updates publish, the
// buffer geometry write and the Bayer phase.
//
// The pure computations take plain numbers; the Call forms read the value
// cache of the call's process and the design's memory widths through the
// host, in the order the setters and range updates need them.
#ifndef TEVO_GEOMETRY_H
#define TEVO_GEOMETRY_H

#include <cstdint>

#include "design_access.h"
#include "tevo/applet_constants.h"
#include "tevo/param_set.h"

namespace tevo::geometry {

// SDK parameter ids of the geometry.
inline constexpr int32_t kWidthId = 100;
inline constexpr int32_t kHeightId = 200;
inline constexpr int32_t kXOffsetId = 300;
inline constexpr int32_t kYOffsetId = 400;
inline constexpr int32_t kSensorWidthId = 200220;
inline constexpr int32_t kSensorHeightId = 200221;
inline constexpr int32_t kVantagePointId = 300112;
inline constexpr int32_t kPixelFormatId = 200368;

// ---- Pixel format codes ------------------------------------------------------------------

struct PixelFormat {
    uint32_t bitsPerComponent = 0;  // 0: not a known code
    bool colour = false;            // three components per pixel
    int32_t pattern = -1;           // Bayer codes: GB 0, BG 1, RG 2, GR 3

    bool known() const { return bitsPerComponent != 0; }
    uint32_t bitsPerPixel() const { return colour ? 3 * bitsPerComponent : bitsPerComponent; }
};

// Mono 8..16, Bayer GR/RG/GB/BG 8..14 and RGB 8..16; anything else is unknown.
PixelFormat decodePixelFormat(int32_t code);

// ---- Vantage point -----------------------------------------------------------------------

constexpr bool xMirrored(int32_t vantagePoint) { return vantagePoint == 1 || vantagePoint == 3; }
constexpr bool yMirrored(int32_t vantagePoint) { return vantagePoint == 2 || vantagePoint == 3; }

// ---- Cached geometry ---------------------------------------------------------------------

struct Geometry {
    int32_t pixelFormat = 0;
    int32_t vantagePoint = 0;
    uint32_t sensorWidth = 0, sensorHeight = 0;
    uint32_t width = 0, height = 0;
    uint32_t xOffset = 0, yOffset = 0;
};

// The geometry as the value cache of the call's process holds it.
Geometry cachedGeometry(params::Call& call);

// ---- Frame-buffer bound ------------------------------------------------------------------

struct Memory {
    uint32_t addressWidth = 0;  // A: address bits of the buffer memory
    uint32_t dataWidth = 0;     // D: bits per memory word
};

// Pixels the buffer holds: 2^A / 2 words of D bits over `banks` banks, in
// pixels of `bitsPerPixel`. 64-bit and saturating; 0 when the memory or the
// pixel format gives nothing to divide by.
uint64_t bufferCapacity(const Memory& memory, uint32_t banks, uint32_t bitsPerPixel);
// Lines of a frame whose other dimension is `other`: C / (other + D - 1),
// 0 when there is no room.
uint64_t bufferLines(uint64_t capacity, uint32_t other, uint32_t dataWidth);

// ---- Limits ------------------------------------------------------------------------------

// What is left of `base` after `offset`; 0 (no room) when the offset is beyond it.
constexpr uint32_t room(uint32_t base, uint32_t offset) { return offset > base ? 0 : base - offset; }
// Whether offset + size stays within base, without wrapping.
constexpr bool fits(uint32_t offset, uint32_t size, uint32_t base) {
    return static_cast<uint64_t>(offset) + size <= base;
}

// The horizontal base of the window: the sensor width when X-mirrored; the
// maximum width, lowered to `lines` (L(SH)) when only Y-mirrored.
uint32_t horizontalBase(const AppletConstants& c, const Geometry& g, uint64_t lines);
// The vertical base: the sensor height when Y-mirrored, else the height limit.
uint32_t verticalBase(const AppletConstants& c, const Geometry& g);
// Whether a vertical window fits. A line-scan image is cut from an endless
// stream: unless Y is mirrored, offset and height are each only bounded by
// the height limit, not their sum.
bool verticalFits(const AppletConstants& c, const Geometry& g, uint32_t offset, uint32_t size);
// The most one vertical value may be beside the other, by the same rule.
uint32_t verticalRoom(const AppletConstants& c, const Geometry& g, uint32_t other);
// The sensor-width cap of the vantage point, lowered when Y-mirrored to
// the buffer lines L(SH) rounded down to the link parallelism.
uint32_t sensorWidthLimit(const AppletConstants& c, int32_t vantagePoint, uint64_t lines, uint32_t parallelism);
// The height limit, lowered when Y-mirrored to the buffer lines L(SW).
uint32_t sensorHeightLimit(const AppletConstants& c, int32_t vantagePoint, uint64_t lines);

// The same, reading from the design what they need (0 or the host's error).
// Only Y-mirrored and not X-mirrored reads A and D.
int horizontalBase(params::Call& call, const Geometry& g, uint32_t& base);
// Always reads P, A and D, in this order.
int sensorWidthLimit(params::Call& call, const Geometry& g, uint32_t& limit);
// Always reads A and D.
int sensorHeightLimit(params::Call& call, const Geometry& g, uint32_t& limit);

// A and D of the camera's buffer (bank 0 in the designs with several banks).
int readMemory(const Design& design, const AppletConstants& c, Memory& memory);
int readParallelism(const Design& design, uint32_t& parallelism);
// L(other) of the cached pixel format.
uint64_t bufferLines(const AppletConstants& c, const Memory& memory, const Geometry& g, uint32_t other);

// ---- Design writes -----------------------------------------------------------------------

// Whether the applet's buffer has a Y offset of its own; the line-scan
// designs leave the vertical window to the image trigger.
constexpr bool bufferHasYOffset(const AppletConstants& c) { return c.scan == ScanType::Area; }

// Writes the buffer geometry of the process. `previous` only orders the
// writes: 2 or more writes the mirror flags before the sensor height. The
// Y offset is written last, when the buffer has one. 0 or the first
// failing host error.
int writeBufferGeometry(const Design& design, const Geometry& g, uint32_t previous, bool withYOffset);
// The buffer's bits per component alone, as a pixel format change writes it first.
int writeBitsPerComponent(const Design& design, uint32_t bits);

// The Bayer phase of the first delivered pixel, 0 to 3.
int32_t bayerPhase(int32_t pattern, const Geometry& g);
// Writes the phase to both Bayer blocks; 0 or the host's error.
int writeBayerPhase(const Design& design, int32_t phase);

// ---- Range updates -----------------------------------------------------------------------

enum class Range { SensorWidth, SensorHeight, Width, Height, XOffset, YOffset };

// Publishes the limit of one parameter as the maximum word of its record
// of the call's port; a failing read leaves the record as it is.
void updateRange(params::Call& call, Range range);
// The same for several, in this order, each whatever the others did.
template <Range... ranges>
void updateRanges(params::Call& call) {
    (updateRange(call, ranges), ...);
}

}  // namespace tevo::geometry

#endif
