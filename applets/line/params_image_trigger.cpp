// Image trigger input, flash and software trigger, image trigger mode and
// image window of the line-scan applets, with their height and Y offset.
//
// The camera's trigger module cuts its stream of lines into images through
// a window (offset, length) and an image height. The mode, the height, the
// Y offset and, in the asynchronous multi-buffer mode, the async height all
// rewrite that window from the cached values, the new one cached already.
#include <optional>

#include "enum_tables.h"
#include "geometry.h"
#include "line_enum_tables.h"
#include "line_inputs.h"
#include "line_rows.h"
#include "tevo/fg_error.h"

namespace tevo::line {
namespace {
using namespace params;
using namespace designs;
using geometry::Range;

#define TEVO_TRIGGER "Device1_Process{k}_Trigger_Trigger_"
const DesignName kImgTriggerMode(TEVO_TRIGGER "ImgTriggerMode");
const DesignName kMaxGatedHeight(TEVO_TRIGGER "MaxGatedHeight");
const DesignName kWindowOffset(TEVO_TRIGGER "YOffset");
const DesignName kWindowLength(TEVO_TRIGGER "YLength");
const DesignName kImageHeight("Device1_Process{k}_ImageHeight_ImageHeight");
const DesignName kImgTriggerEnable(TEVO_TRIGGER "ImgTriggerEnable");
const DesignName kImgTrgIsBusy(TEVO_TRIGGER "ImgTrgIsBusy");
const DesignName kImgTrgInSource(TEVO_TRIGGER "ImgTrgInSource");
const DesignName kImgTrgInSelect("Device1_Process{k}_Trigger_InputSignal_ImgTrgInSource_Input_Select");
const DesignName kImgTrgInPolarity(TEVO_TRIGGER "ImgTrgInPolarity");
const DesignName kImgTrgDelay(TEVO_TRIGGER "ImgTrgDelay");
const DesignName kImgTrgDebouncingTime(TEVO_TRIGGER "ImgTrgDebouncingTime");
const DesignName kFlashEnable(TEVO_TRIGGER "FlashEnable");
const DesignName kFlashPolarity(TEVO_TRIGGER "FlashPolarity");
const DesignName kFlashDelay(TEVO_TRIGGER "FlashDelay");
const DesignName kSoftwareTrgPulse(TEVO_TRIGGER "SoftwareTrgPulse");
const DesignName kSoftwareTrgInput(TEVO_TRIGGER "SoftwareTrgInput");
#undef TEVO_TRIGGER

constexpr int32_t kModeId = 8104;          // FG_IMGTRIGGERMODE
constexpr int32_t kAsyncHeightId = 110067;  // FG_IMGTRIGGER_ASYNC_HEIGHT
// The records the mode makes writable or read-only: the image trigger input.
constexpr int32_t kInputIds[] = {8113, 8116, 8118, 110064};

// Source classes of the image trigger input.
constexpr uint32_t kBoardInputClass = 2;
constexpr uint32_t kSoftwareClass = 4;
constexpr int32_t kSoftwareSource = -1;  // TRGINSOFTWARE
constexpr uint32_t kGatedLength = 8388607;  // a gate, not the height, ends the image

// ---- Image trigger modes and the window ----------------------------------------------------

enum class Length : uint8_t { Height, AsyncHeight, Gated };

struct Mode {
    int32_t value;     // FG_IMGTRIGGERMODE
    uint32_t design;   // ImgTriggerMode: free run, triggered, gated
    uint32_t maxGated;
    uint8_t inputAccess;
    uint8_t asyncHeightAccess;
    Length length;
};

constexpr int32_t kAsyncTriggerMultiFrame = 8;
constexpr Mode kModes[] = {
    {0, 0, 0, RO, RO, Length::Height},                          // FREE_RUN
    {2, 1, 0, RWC, RO, Length::Height},                         // ASYNC_TRIGGER
    {kAsyncTriggerMultiFrame, 1, 0, RWC, RWC, Length::AsyncHeight},
    {5, 2, 0, RWC, RO, Length::Height},                         // ASYNC_GATED
    {6, 2, 1, RWC, RO, Length::Gated},                          // ASYNC_GATED_MULTIFRAME
};

// The row of a mode; a cached value no mode has (nothing the setter takes)
// runs free.
const Mode& modeOf(int32_t value) {
    for (const Mode& m : kModes)
        if (m.value == value) return m;
    return kModes[0];
}

// Clears the window's offset, writes its length, sets the offset, then the
// image height, all from the call's cached values; the offset goes to 0
// first so that the window never reaches past the old length. Throws the
// first failing host error; the writes before it stay.
void writeWindow(Call& call, bool withImageHeight = true) {
    ParameterSet& set = call.set;
    const int k = call.process;
    const Mode& mode = modeOf(set.slot(k, kModeId).i32);
    const uint32_t height = set.slot(k, geometry::kHeightId).u32;
    uint32_t length = height;
    if (mode.length == Length::AsyncHeight) length = set.slot(k, kAsyncHeightId).u32;
    if (mode.length == Length::Gated) length = kGatedLength;
    const Design d = design(call);
    d.put(kWindowOffset, 0);
    d.put(kWindowLength, length);
    d.put(kWindowOffset, set.slot(k, geometry::kYOffsetId).u32);
    if (withImageHeight) d.put(kImageHeight, height);
}

int applyMode(Call& call, const Value& v) {
    const Mode& mode = modeOf(v.i32);
    const Design d = design(call);
    d.put(kImgTriggerMode, mode.design);
    d.put(kMaxGatedHeight, mode.maxGated);
    writeWindow(call);
    return 0;
}

// Only once the design runs in the new mode do the records say what it
// takes.
void publishModeAccess(Call& call) {
    const Mode& mode = modeOf(call.slot().i32);
    for (int32_t id : kInputIds) call.set.setAccess(call.process, id, mode.inputAccess);
    call.set.setAccess(call.process, kAsyncHeightId, mode.asyncHeightAccess);
}

// The async height is the window's length only in the multi-buffer mode;
// in any other it waits in the cache for that mode.
int applyAsyncHeight(Call& call, const Value&) {
    if (call.set.slot(call.process, kModeId).i32 == kAsyncTriggerMultiFrame) writeWindow(call, false);
    return 0;
}

// ---- Height and Y offset ---------------------------------------------------------------------

// A height of at least the minimum; mirrored, the window stays on the
// sensor; not mirrored, each value alone is bounded.
template <bool size>
int checkWindow(Call& call, const Value& v) {
    const AppletConstants& c = call.constants();
    const geometry::Geometry g = geometry::cachedGeometry(call);
    if (size && v.u32 < c.minHeight) return FG_VALUE_OUT_OF_RANGE;
    const bool fit = size ? geometry::verticalFits(c, g, g.yOffset, v.u32) : geometry::verticalFits(c, g, v.u32, g.height);
    return fit ? 0 : FG_VALUE_OUT_OF_RANGE;
}

// The buffer takes the new geometry first, then the trigger its window.
int applyWindow(Call& call, const Value&) {
    const uint32_t previous = call.previous ? call.previous->u32 : 0;
    const geometry::Geometry g = geometry::cachedGeometry(call);
    const Design d = design(call);
    if (int error = geometry::writeBufferGeometry(d, call.constants(), g, previous))
        return error;
    writeWindow(call);
    return 0;
}

// ---- Inputs, flash and software trigger --------------------------------------------------------

// A board input is source class 2 and its index; the software trigger is
// class 4, index 0. Both are written also when the source is unchanged.
int applySource(Call& call, const Value& v) {
    if (v.i32 == kSoftwareSource) {
        selectInput(call, kImgTrgInSource, kSoftwareClass, kImgTrgInSelect, 0);
        return 0;
    }
    const std::optional<uint32_t> index = inputSelectIndex(v.i32);
    if (!index) return FG_VALUE_OUT_OF_RANGE;
    selectInput(call, kImgTrgInSource, kBoardInputClass, kImgTrgInSelect, *index);
    return 0;
}

// The flash register holds 1 for low active: FG_LOW (0) is written as 1.
int writeFlashPolarity(Call& call, const Value& v) {
    return design(call).set(kFlashPolarity, v.i32 == 0 ? 1u : 0u);
}

// One pulse per call, whatever the mode or the busy flag.
int sendSoftwareTrigger(Call& call, const Value&) { return design(call).set(kSoftwareTrgPulse, 1u); }

// The design's flag, straight into the caller's word.
void getBusy(Call& call, void* value, FgParamTypes) {
    if (int error = design(call).read(kImgTrgIsBusy, 0, value, FG_PARAM_TYPE_UINT32)) throw error;
}

constexpr Range SH = Range::SensorHeight, W = Range::Width, H = Range::Height, X = Range::XOffset,
                Y = Range::YOffset;
constexpr auto kHeightLimit = TEVO_PER_APPLET(c.maxHeight);
constexpr auto kYOffsetMax = TEVO_PER_APPLET(c.maxHeight - 1);

// clang-format off
constexpr Row kFlash[] = {
    enumeration(Flash, "Flash Polarity", "FG_FLASH_POLARITY", 24060, LowOnZero, RWC, 1).cache(1).apply(writeFlashPolarity),
};

constexpr Row kImageSoftwareTrigger[] = {
    enumeration(ImageSoftwareTrigger, "Software Trigger Pulse", "FG_SENDSOFTWARETRIGGER", 8800, Apply, RWC, 1).cache(1).apply(sendSoftwareTrigger),
    enumeration(ImageSoftwareTrigger, "Software Trigger State", "FG_SETSOFTWARETRIGGER", 8801, LowOnZero, RWC, 1).cache(0).apply(writeWord<kSoftwareTrgInput>),
};

constexpr Row kImageTriggerInput[] = {
    enumeration(ImageTriggerInput, "Source", "FG_IMGTRIGGERINSRC", 8113, TriggerInSource8Plus4Software, RWC, 1).cache(0).apply(applySource),
    enumeration(ImageTriggerInput, "Polarity", "FG_IMGTRIGGERINPOLARITY", 8116, HighOnZero, RWC, 1).cache(0).apply(writeWord<kImgTrgInPolarity>),
    u32(ImageTriggerInput, "Gate Delay", "FG_IMGTRIGGERGATEDELAY", 8118, 0, 65535, 1, RW, 1, "lines").cache(0).apply(writeWord<kImgTrgDelay>),
    f64(ImageTriggerInput, "Debouncing Time", "FG_IMGTRIGGERDEBOUNCING", 110064, 0.008, 30.0, 0.008, RWC, 1, "\xB5s").cache(0.112).apply(writeDouble<kImgTrgDebouncingTime>),
    u32(ImageTriggerInput, "Flash Delay->Image Trigger", "FG_STROBEPULSEDELAY", 8700, 0, 65535, 1, RW, 1, "lines").cache(0).apply(writeWord<kFlashDelay>),
};

constexpr Row kImageTrigger[] = {
    enumeration(ImageTrigger, "Mode", "FG_IMGTRIGGERMODE", kModeId, ImageTriggerModesWithMultiBuffer, RW, 1).cache(0).apply(applyMode).after(publishModeAccess),
    enumeration(ImageTrigger, "Image Trigger Enable", "FG_IMGTRIGGERON", 8106, OnOff, RWC, 1).cache(1).apply(writeWord<kImgTriggerEnable>),
    enumeration(ImageTrigger, "Flash Enable", "FG_FLASHON", 8600, OnOff, RWC, 1).cache(1).apply(writeWord<kFlashEnable>),
    u32(ImageTrigger, "Async Image Trigger Height", "FG_IMGTRIGGER_ASYNC_HEIGHT", kAsyncHeightId, 1, 16777216, 1, RW, 1, "lines").cache(1024).apply(applyAsyncHeight),
    enumeration(ImageTrigger, "Image Trigger is Busy", "FG_IMGTRIGGER_IS_BUSY", 110066, BusyFlag, RO, 1).getter(getBusy),
};

// The line-scan height and Y offset take the places of the image path's.
constexpr Row kLineWindow[] = {
    u32(Roi, "Height", "FG_HEIGHT", geometry::kHeightId, TEVO_PER_APPLET(c.minHeight), kHeightLimit, 1, RW, 2, "pixel").cache(1024)
        .check(checkWindow<true>).apply(applyWindow).after(geometry::updateRanges<W, X, Y>),
    u32(Roi, "YOffset", "FG_YOFFSET", geometry::kYOffsetId, 0, kYOffsetMax, 1, RW, 2, "pixel").cache(0)
        .check(checkWindow<false>).apply(applyWindow).after(geometry::updateRanges<SH, H>),
};
// clang-format on

}  // namespace

constinit const std::span<const Row> kFlashRows = kFlash;
constinit const std::span<const Row> kImageSoftwareTriggerRows = kImageSoftwareTrigger;
constinit const std::span<const Row> kImageTriggerInputRows = kImageTriggerInput;
constinit const std::span<const Row> kImageTriggerRows = kImageTrigger;
constinit const std::span<const Row> kLineWindowRows = kLineWindow;

}  // namespace tevo::line
