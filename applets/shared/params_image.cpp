// Image selection, white balance, lookup table, processing curve and
// output format. The LUT and output-format hooks are shared with the other
// applet family (lut.cpp, output_format.cpp).
#include "shared_rows.h"
#include "enum_tables.h"
#include "lut.h"
#include "output_format.h"
#include "tevo/fg_error.h"

namespace tevo {
namespace {
using namespace params;
using namespace designs;

// ---- Image selection: the period must stay above the phase ------------------------

const DesignName kSelectPeriod("Device1_Process{k}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor");
const DesignName kSelectPhase("Device1_Process{k}_ImageSelector_FG_IMG_SELECT_PHASE_Number");

// Checked against the cached partner, so that a loaded pair is judged by itself.
int setSelectPeriod(Call& call, const Value& v) {
    // The period must be strictly greater than the cached phase (row 25111). With phase 3, a
    // period of 3 is refused and 4 is written. The defaults, period 1 and phase 0, already satisfy
    // this.
    if (v.u32 <= call.set.slot(call.process, 25111).u32) return FG_VALUE_OUT_OF_RANGE;
    // The design is written only after the comparison passes, so a refused value leaves the
    // register untouched.
    return design(call).set(kSelectPeriod, v.u32);
}
int setSelectPhase(Call& call, const Value& v) {
    // The phase must be strictly below the cached period. With period 4, phases 0 to 3 pass and 4
    // is refused. Because each setter compares against the other's cached value, order matters:
    // going from period 4, phase 3 to period 2, phase 1 needs the phase lowered first, or setting
    // period 2 fails since 2 <= 3.
    if (v.u32 >= call.set.slot(call.process, 25110).u32) return FG_VALUE_OUT_OF_RANGE;
    return design(call).set(kSelectPhase, v.u32);
}

// ---- White balance: each factor goes unchanged to its coefficient -----------------

enum Colour { Red, Green, Blue };

// There are two sets of coefficient registers. Which set a gain writes is chosen by the applet's
// white balance block, not by its sensor.
const DesignName kBayerRed("Device1_Process{k}_Bayer_White_RedCoefficient");
const DesignName kBayerGreen("Device1_Process{k}_Bayer_White_GreenCoefficient");
const DesignName kBayerBlue("Device1_Process{k}_Bayer_White_BlueCoefficient");
const DesignName kRgbRed("Device1_Process{k}_WhiteBalance_White_RedCoefficient");
const DesignName kRgbGreen("Device1_Process{k}_WhiteBalance_White_GreenCoefficient");
const DesignName kRgbBlue("Device1_Process{k}_WhiteBalance_White_BlueCoefficient");
// Both arrays are indexed by Colour, so their entries must stay in the enum's Red, Green, Blue
// order.
const DesignName* const kBayerCoefficients[] = {&kBayerRed, &kBayerGreen, &kBayerBlue};
const DesignName* const kRgbCoefficients[] = {&kRgbRed, &kRgbGreen, &kRgbBlue};

// C selects the array slot, and each gain row uses its own instantiation.
template <Colour C>
int setWhiteBalance(Call& call, const Value& v) {
    // Any block other than WhiteBalanceBlock::Bayer falls through to the RGB registers.
    const bool bayer = call.constants().whiteBalance == WhiteBalanceBlock::Bayer;
    // The factor is written as the double it arrived in, with no scaling. The rows declare steps
    // of 1/1024 (0.0009765625) up to 4 - 1/1024 (3.9990234375).
    return design(call).set(*(bayer ? kBayerCoefficients : kRgbCoefficients)[C], v.f64);
}

// ---- Output format: the branch table is the process's own --------------------------

int setFormat(Call& call, const Value&) {
    // The passed value is not used here. output::applyFormat receives the call together with this
    // process's own outputFormats table from its state.
    return output::applyFormat(call, state(call).outputFormats);
}

// These are per-applet constants. kLutEntries sizes each LUT value field and also serves as the
// top of the processing Gain.
constexpr auto kLutEntries = TEVO_PER_APPLET(c.lutEntries);
constexpr auto kLutMax = TEVO_PER_APPLET(c.lutMaxValue());

// clang-format off
constexpr Row kImageSelector[] = {
    u32(ImageSelector, "Image select period", "FG_IMG_SELECT_PERIOD", 25110, 1, 256, 1, RWC, 1, "image").cache(1).apply(setSelectPeriod),
    u32(ImageSelector, "Image select", "FG_IMG_SELECT", 25111, 0, 255, 1, RWC, 1, "image").cache(0).apply(setSelectPhase),
};

// Bayer applets list green, red, blue; RGB applets red, blue, green.
constexpr Row kGreenGain =
    f64(WhiteBalance, "Green Gain", "FG_SCALINGFACTOR_GREEN", 13030, 0.0, 3.9990234375, 0.0009765625, RWC, 1).cache(1.0)
        .apply(setWhiteBalance<Green>);
// The three gain rows are defined once so the white balance table can reuse them under different
// conditions.
constexpr Row kRedGain =
    f64(WhiteBalance, "Red Gain", "FG_SCALINGFACTOR_RED", 13000, 0.0, 3.9990234375, 0.0009765625, RWC, 1).cache(1.0)
        .apply(setWhiteBalance<Red>);
constexpr Row kBlueGain =
    f64(WhiteBalance, "Blue Gain", "FG_SCALINGFACTOR_BLUE", 13010, 0.0, 3.9990234375, 0.0009765625, RWC, 1).cache(1.0)
        .apply(setWhiteBalance<Blue>);
// kGreenGain appears twice, under the Bayer and the Rgb sensor conditions. An applet can have only
// one sensor, so at most one copy is listed. The red and blue rows depend on hasWhiteBalance
// instead.
constexpr Row kWhiteBalance[] = {
    kGreenGain.when(TEVO_WHEN(c.sensor == Sensor::Bayer)),
    kRedGain.when(TEVO_WHEN(c.hasWhiteBalance())),
    kBlueGain.when(TEVO_WHEN(c.hasWhiteBalance())),
    kGreenGain.when(TEVO_WHEN(c.sensor == Sensor::Rgb)),
};

// These read-only properties are fixed per applet, and the implementation type is always entry 0
// of its table.
constexpr Row kAppletProperties[] = {
    enumeration(AppletProperties, "LUT Implementation Type", "FG_LUT_IMPLEMENTATION_TYPE", 300006, LookupTableImplementations, RO, 1)
        .constant(0),
    u32(AppletProperties, "LUT In Bits", "FG_LUT_IN_BITS", 300007, 0, 0, 0, RO, 1, "bit").constant(TEVO_PER_APPLET(c.lutInBits)),
    u32(AppletProperties, "LUT Out Bits", "FG_LUT_OUT_BITS", 300008, 0, 0, 0, RO, 1, "bit").constant(TEVO_PER_APPLET(c.lutOutBits)),
};

// Exactly one of these two conditions holds for an applet. It therefore gets either the three
// per-colour value fields or the single gray field, never both.
constexpr auto kColourLut = TEVO_WHEN(c.lutPerColour);
constexpr auto kGrayLut = TEVO_WHEN(!c.lutPerColour);
// Each value field carries kLutEntries entries from 0 to kLutMax, and all four value rows share
// lut::applyValues. Type starts at 3 and has an after hook. Enabled exists only where hasLutEnable
// is set.
constexpr Row kLookupTable[] = {
    enumeration(LookupTable, "Enabled", "FG_LUT_ENABLE", 12030, OnOff, RWC, 1).cache(0).when(TEVO_WHEN(c.hasLutEnable))
        .apply(lut::applyEnable),
    enumeration(LookupTable, "Type", "FG_LUT_TYPE", 110017, GrkLutTypes, RWC, 1).cache(3)
        .apply(lut::applyType).after(lut::afterType),
    u32Field(LookupTable, "Red LUT Values", "FG_LUT_VALUE_RED", 300009, kLutEntries, 0, kLutMax, 1, RWC, 1).cache().when(kColourLut).apply(lut::applyValues),
    u32Field(LookupTable, "Green LUT Values", "FG_LUT_VALUE_GREEN", 300010, kLutEntries, 0, kLutMax, 1, RWC, 1).cache().when(kColourLut).apply(lut::applyValues),
    u32Field(LookupTable, "Blue LUT Values", "FG_LUT_VALUE_BLUE", 300011, kLutEntries, 0, kLutMax, 1, RWC, 1).cache().when(kColourLut).apply(lut::applyValues),
    u32Field(LookupTable, "LUT Values", "FG_LUT_VALUE", 300001, kLutEntries, 0, kLutMax, 1, RWC, 1).cache().when(kGrayLut).apply(lut::applyValues),
    string(LookupTable, "Load File", "FG_LUT_CUSTOM_FILE", 300000, "*.lut", RWC, 1).cacheText().apply(lut::applyCustomFile),
    string(LookupTable, "Save File", "FG_LUT_SAVE_FILE", 110021, "*.lut", RWC, 1).cacheText().apply(lut::applySaveFile),
};

// All four rows share lut::applyProcessing. Offset spans -1 to 1, Gain 0 to the LUT entry count,
// and Gamma -1000 to 1000, each with any step.
constexpr Row kProcessing[] = {
    f64(Processing, "Offset", "FG_PROCESSING_OFFSET", 300004, -1.0, 1.0, kAnyDoubleStep, RWC, 1).cache(0.0)
        .apply(lut::applyProcessing),
    f64(Processing, "Gain", "FG_PROCESSING_GAIN", 300002, 0.0, kLutEntries, kAnyDoubleStep, RWC, 1).cache(1.0)
        .apply(lut::applyProcessing),
    f64(Processing, "Gamma", "FG_PROCESSING_GAMMA", 300003, -1000.0, 1000.0, kAnyDoubleStep, RWC, 1).cache(1.0)
        .apply(lut::applyProcessing),
    enumeration(Processing, "Invert", "FG_PROCESSING_INVERT", 300005, OnOff, RWC, 1).cache(0)
        .apply(lut::applyProcessing),
};

// Output Format is RW while Alignment and Bit Shift Right are RWC. Pixel Depth is a per-applet
// constant, and only the custom shift runs a check before its apply.
constexpr Row kOutputFormat[] = {
    enumeration(OutputFormat, "Output Format", "FG_FORMAT", 700, outputFormatTable, RW, 1)
        .cache(TEVO_PER_APPLET(c.defaultFormat)).apply(setFormat).after(output::afterFormat),
    enumeration(OutputFormat, "Alignment", "FG_BITALIGNMENT", 4010, AlignmentModesBothWithCustom, RWC, 1).cache(1)
        .apply(output::applyAlignment),
    u32(OutputFormat, "Pixel Depth", "FG_PIXELDEPTH", 4000, 0, 128, 1, RO, 1, "bit").constant(TEVO_PER_APPLET(c.pixelDepth)),
    u32(OutputFormat, "Bit Shift Right", "FG_CUSTOM_BIT_SHIFT_RIGHT", 200396, 0, 15, 1, RWC, 2, "bit").cache(0)
        .check(output::checkCustomShift).apply(output::applyCustomShift),
};
// clang-format on

}  // namespace

// These spans expose the rows to other files while the arrays stay in the anonymous namespace.
// constinit requires them to be set at compile time.
constinit const std::span<const Row> kImageSelectorRows = kImageSelector;
constinit const std::span<const Row> kWhiteBalanceRows = kWhiteBalance;
constinit const std::span<const Row> kAppletPropertiesRows = kAppletProperties;
constinit const std::span<const Row> kLookupTableRows = kLookupTable;
constinit const std::span<const Row> kProcessingRows = kProcessing;
constinit const std::span<const Row> kOutputFormatRows = kOutputFormat;

}  // namespace tevo
