// Line trigger and ExSync, line trigger input, shaft encoder of the
// line-scan applets. Every camera has its own trigger module; only the
// input debouncer's prescaler is the board's, shared by all cameras.
#include <cfloat>

#include "enum_tables.h"
#include "line_enum_tables.h"
#include "line_inputs.h"
#include "line_rows.h"
#include "tevo/fg_error.h"
#include "trigger_timing.h"

namespace tevo::line {
namespace {
using namespace params;
using namespace designs;

// The maximum that the FG_LINEEXPOSURE record of camera `process` reports,
// from the camera's cached line trigger mode and line period.
void updateExposureRange(ParameterSet& set, int process) noexcept;
// The maximum of the FG_LINETRIGGERDELAY record: the cached line period.
void updateDelayRange(ParameterSet& set, int process) noexcept;

#define TEVO_TRIGGER "Device1_Process{k}_Trigger_Trigger_"
const DesignName kLineTriggerMode(TEVO_TRIGGER "LineTriggerMode");
const DesignName kExsyncEnable(TEVO_TRIGGER "ExsyncEnable");
const DesignName kExsyncPolarity(TEVO_TRIGGER "ExsyncPolarity");
const DesignName kExsyncPeriod(TEVO_TRIGGER "ExsyncPeriod");
const DesignName kExsyncExposure(TEVO_TRIGGER "ExsyncExposure");
const DesignName kExsync2Delay(TEVO_TRIGGER "Exsync2Delay");
const DesignName kSourceA(TEVO_TRIGGER "LineTrgInSourceA");
const DesignName kInputPolarity(TEVO_TRIGGER "LineTrgInPolarity");
const DesignName kDebouncingTime(TEVO_TRIGGER "LineTrgDebouncingTime");
const DesignName kDownscaler(TEVO_TRIGGER "LineTrgDownscaler");
const DesignName kPhase(TEVO_TRIGGER "LineTrgPhase");
const DesignName kEncoderMode(TEVO_TRIGGER "EncoderABMode");
const DesignName kSourceB(TEVO_TRIGGER "LineTrgInSourceB");
const DesignName kEncoderLead(TEVO_TRIGGER "EncoderABLead");
const DesignName kCompensation(TEVO_TRIGGER "EncoderCompensation");
const DesignName kCompensationCount(TEVO_TRIGGER "EncoderCompensationCount");
#undef TEVO_TRIGGER
const DesignName kSourceASelect("Device1_Process{k}_Trigger_InputSignal_LineTrgInSourceA_Input_Select");
const DesignName kSourceBSelect("Device1_Process{k}_Trigger_InputSignal_LineTrgInSourceB_Input_Select");
// The board's one prescaler, written by every camera with its own DMA index.
const DesignName kPrescaler("Device1_Process{N}_Trigger_Inputs_Debounce8_Prescale_Period");

constexpr int32_t kLineTriggerModeId = 8102, kLinePeriodId = 96, kLineExposureId = 10030, kLineDelayId = 8900;
constexpr int32_t kEncoderOnId = 9110, kEncoderModeId = 110065;

// The records whose access the line trigger mode gives: the line trigger
// input's and the encoder switch; the encoder's own five only while it is
// on, and the switch hands them its access when it goes on.
constexpr int32_t kLineInputIds[] = {8112, 8115, 110063, 24040, 24050, kEncoderOnId};
constexpr int32_t kEncoderIds[] = {kEncoderModeId, 9100, 9120, 200370, 200371};

// The ExSync times in microseconds: 64 ticks of 8 ns, and 2^17 - 1 ticks.
constexpr double kShortestExposure = 0.512;
constexpr double kLongestExposure = 1048.568;

struct LineMode {
    int32_t value;
    uint32_t code;   // the design's mode register
    uint8_t access;  // of the line input records: writable only with an external trigger
};
constexpr LineMode kModes[] = {
    {1, 0, RO},   // GRABBER_CONTROLLED
    {2, 1, RWC},  // ASYNC_TRIGGER
    {6, 2, RO},   // GRABBER_CONTROLLED_GATED
    {5, 3, RWC},  // ASYNC_GATED
};

const LineMode* modeOf(int32_t value) {
    for (const LineMode& m : kModes)
        if (m.value == value) return &m;
    return nullptr;
}

bool grabberControlled(int32_t mode) { return mode == 1 || mode == 6; }

// A record maximum is never below the smallest normal double; a period that
// is not a number gives that too.
double atLeastSmallestNormal(double period) { return period > DBL_MIN ? period : DBL_MIN; }

double exposureMaximum(int32_t mode, double period) {
    if (!grabberControlled(mode) || period > kLongestExposure) return kLongestExposure;
    return atLeastSmallestNormal(period);
}

int32_t cachedInt(const Call& call, int32_t id) { return call.set.slot(call.process, id).i32; }
double cachedDouble(const Call& call, int32_t id) { return call.set.slot(call.process, id).f64; }

// ---- Line trigger mode and ExSync ---------------------------------------------------------

int applyLineTriggerMode(Call& call, const Value& v) {
    const LineMode* mode = modeOf(v.i32);
    if (!mode) return FG_VALUE_OUT_OF_RANGE;
    return design(call).set(kLineTriggerMode, mode->code);
}

// Only after the mode register took the new mode do the records follow it.
void afterLineTriggerMode(Call& call) {
    const LineMode* mode = modeOf(call.slot().i32);
    if (!mode) return;
    for (int32_t id : kLineInputIds) call.set.setAccess(call.process, id, mode->access);
    if (cachedInt(call, kEncoderOnId) == 1)
        for (int32_t id : kEncoderIds) call.set.setAccess(call.process, id, mode->access);
    updateExposureRange(call.set, call.process);
}

// The design's register holds 1 for a low-active ExSync.
int applyExSyncPolarity(Call& call, const Value& v) { return design(call).set(kExsyncPolarity, v.i32 == 0 ? 1u : 0u); }

// A shorter period leaves a longer exposure or delay in place; only the
// next write of those is held to it.
void afterLinePeriod(Call& call) {
    updateExposureRange(call.set, call.process);
    updateDelayRange(call.set, call.process);
}

// In the grabber-controlled modes the pulse fits in the period.
int checkExposure(Call& call, const Value& v) {
    const double t = v.f64;
    if (!(t >= kShortestExposure && t <= kLongestExposure)) return FG_VALUE_OUT_OF_RANGE;
    if (grabberControlled(cachedInt(call, kLineTriggerModeId)) && !(t <= cachedDouble(call, kLinePeriodId)))
        return FG_VALUE_OUT_OF_RANGE;
    return 0;
}

void afterExposure(Call& call) { updateExposureRange(call.set, call.process); }

int checkDelay(Call& call, const Value& v) {
    const double t = v.f64;
    return t >= 0.0 && t <= cachedDouble(call, kLinePeriodId) ? 0 : FG_VALUE_OUT_OF_RANGE;
}

// ---- Line trigger input -----------------------------------------------------------------------

int selectSource(Call& call, const Value& v, const DesignName& sourceClass, uint32_t classValue,
                 const DesignName& select) {
    const auto index = inputSelectIndex(v.i32);
    if (!index) return FG_VALUE_OUT_OF_RANGE;
    selectInput(call, sourceClass, classValue, select, *index);
    return 0;
}

int applySourceA(Call& call, const Value& v) { return selectSource(call, v, kSourceA, 0, kSourceASelect); }

// The camera's own time, then the board's prescaler from it: the camera
// that set its time last sets the prescaler for all.
int applyDebouncingTime(Call& call, const Value& v) {
    const Design camera = design(call);
    if (int error = camera.set(kDebouncingTime, v.f64)) return error;
    return camera.set(kPrescaler, TriggerClock(call.constants()).debounceUnits(v.f64));
}

// ---- Shaft encoder ----------------------------------------------------------------------------

// On, the mode register takes the cached filter mode; off, 0.
int applyEncoderOn(Call& call, const Value& v) {
    const uint32_t mode = v.i32 == 1 ? call.set.slot(call.process, kEncoderModeId).u32 : 0u;
    return design(call).set(kEncoderMode, mode);
}

// Switched on, the encoder's records take the switch's own access, which
// the line trigger mode gave it; switched off, they are read-only.
void afterEncoderOn(Call& call) {
    uint8_t access = RO;
    if (call.slot().i32 == 1) {
        const RegisterInfo* own = call.set.record(call.process, kEncoderOnId);
        if (!own) return;
        access = static_cast<uint8_t>(own->access);
    }
    for (int32_t id : kEncoderIds) call.set.setAccess(call.process, id, access);
}

// While the encoder is off the mode is only kept, for when it goes on.
int applyEncoderMode(Call& call, const Value& v) {
    if (cachedInt(call, kEncoderOnId) == 0) return 0;
    return design(call).set(kEncoderMode, v.u32);
}

int applySourceB(Call& call, const Value& v) { return selectSource(call, v, kSourceB, 1, kSourceBSelect); }

// The design counts on: a read gives its count now.
void getCompensationCount(Call& call, void* value, FgParamTypes) {
    if (int error = design(call).read(kCompensationCount, 0, value, FG_PARAM_TYPE_UINT32)) throw error;
}

// clang-format off
constexpr Row kDownscale[] = {
    u32(LineTriggerDownscale, "Downscale", "FG_LINE_DOWNSCALE", 24040, 1, 255, 1, RW, 1, "pulses").cache(1).apply(writeWord<kDownscaler>),
    u32(LineTriggerDownscale, "Phase", "FG_LINE_DOWNSCALEINIT", 24050, 1, 255, 1, RW, 1, "pulses").cache(1).apply(writeWord<kPhase>),
};

constexpr Row kLineTriggerInput[] = {
    enumeration(LineTriggerInput, "Source A", "FG_LINETRIGGERINSRC", 8112, TriggerInSource8Plus4, RWC, 1).cache(1).apply(applySourceA),
    enumeration(LineTriggerInput, "Input Polarity", "FG_LINETRIGGERINPOLARITY", 8115, HighOnZero, RWC, 1).cache(0).apply(writeWord<kInputPolarity>),
    f64(LineTriggerInput, "Debouncing Time", "FG_LINETRIGGERDEBOUNCING", 110063, 0.008, 30.0, 0.008, RWC, 1, "\xB5s").cache(0.112)
        .apply(applyDebouncingTime),
};

constexpr Row kShaftEncoder[] = {
    enumeration(ShaftEncoder, "Enable", "FG_SHAFTENCODERON", 9110, OnOff, RWC, 1).cache(0).apply(applyEncoderOn).after(afterEncoderOn),
    enumeration(ShaftEncoder, "Shaft Encoder Mode", "FG_SHAFTENCODERMODE", 110065, ShaftEncoderMode, RWC, 1).cache(1).apply(applyEncoderMode),
    enumeration(ShaftEncoder, "Source B", "FG_SHAFTENCODERINSRC", 9100, TriggerInSource8Plus4, RWC, 1).cache(2).apply(applySourceB),
    enumeration(ShaftEncoder, "Leading Signal", "FG_SHAFTENCODERLEADING", 9120, ShaftEncoderLeadSource, RWC, 1).cache(0).apply(writeWord<kEncoderLead>),
    enumeration(ShaftEncoder, "Compensation Enable", "FG_SHAFTENCODER_COMPENSATION_ENABLE", 200370, OnOff, RWC, 1).cache(1)
        .apply(writeWord<kCompensation>),
    u32(ShaftEncoder, "Compensation Count", "FG_SHAFTENCODER_COMPENSATION_COUNT", 200371, 0, 1048575, 1, RWC, 1, "pulses").keep(0)
        .apply(writeWord<kCompensationCount>).getter(getCompensationCount),
};

constexpr Row kExSyncOutput[] = {
    f64(ExSyncOutput, "Period", "FG_LINEPERIODE", 96, 0.512, 2097.144, 0.008, RWC, 1, "\xB5s").cache(200.0)
        .apply(writeDouble<kExsyncPeriod>).after(afterLinePeriod),
    f64(ExSyncOutput, "Exposure Time", "FG_LINEEXPOSURE", 10030, 0.512, 1048.0, 0.008, RWC, 2, "\xB5s").cache(19.0)
        .check(checkExposure).apply(writeDouble<kExsyncExposure>).after(afterExposure),
    enumeration(ExSyncOutput, "Polarity", "FG_EXSYNCPOLARITY", 8420, LowOnZero, RWC, 1).cache(1).apply(applyExSyncPolarity),
    f64(ExSyncOutput, "Delay->Exsync", "FG_LINETRIGGERDELAY", 8900, 0.0, 1048.568, 0.008, RWC, 2, "\xB5s").cache(0.0)
        .check(checkDelay).apply(writeDouble<kExsync2Delay>),
};

constexpr Row kLineTrigger[] = {
    enumeration(LineTrigger, "Line Trigger Mode", "FG_LINETRIGGERMODE", 8102, LineTriggerModes, RW, 1).cache(1)
        .apply(applyLineTriggerMode).after(afterLineTriggerMode),
    enumeration(LineTrigger, "Exsync Enable", "FG_EXSYNCON", 8300, OnOff, RWC, 1).cache(1).apply(writeWord<kExsyncEnable>),
};
// clang-format on

void updateExposureRange(ParameterSet& set, int process) noexcept {
    try {
        const double maximum =
            exposureMaximum(set.slot(process, kLineTriggerModeId).i32, set.slot(process, kLinePeriodId).f64);
        set.setMax(process, kLineExposureId, maximum);
    } catch (...) {
    }
}

void updateDelayRange(ParameterSet& set, int process) noexcept {
    try {
        set.setMax(process, kLineDelayId, atLeastSmallestNormal(set.slot(process, kLinePeriodId).f64));
    } catch (...) {
    }
}

}  // namespace

constinit const std::span<const Row> kLineTriggerDownscaleRows = kDownscale;
constinit const std::span<const Row> kLineTriggerInputRows = kLineTriggerInput;
constinit const std::span<const Row> kShaftEncoderRows = kShaftEncoder;
constinit const std::span<const Row> kExSyncOutputRows = kExSyncOutput;
constinit const std::span<const Row> kLineTriggerRows = kLineTrigger;

}  // namespace tevo::line
