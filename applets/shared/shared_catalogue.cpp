// The category tree of both families, the host library's own parameters
// and the per-applet choices of the image-path enumeration tables.
#include "enum_tables.h"
#include "shared_rows.h"

namespace tevo {

using namespace tevo::designs;

constinit const params::GroupDef kGroups[GroupCount] = {
    {"CoaXPress", -1},
    {"Sensor Geometry", -1},
    {"ROI", -1},
    {"Trigger", -1},
    {"Trigger Input", Trigger},
    {"External", TriggerInput},
    {"Software Trigger", TriggerInput},
    {"Statistics", TriggerInput},
    {"Sequencer", Trigger},
    {"Queue", Trigger},
    {"Pulse Form Generator 0", Trigger},
    {"Pulse Form Generator 1", Trigger},
    {"Pulse Form Generator 2", Trigger},
    {"Pulse Form Generator 3", Trigger},
    {"Camera Out Signal Mapping", Trigger},
    {"Digital Output", Trigger},
    {"Statistics", DigitalOutput},
    {"Output Event", Trigger},
    {"Overflow", -1},
    {"Image Selector", -1},
    {"White Balance", -1},
    {"Lookup Table", -1},
    {"Applet Properties", LookupTable},
    {"Processing", -1},
    {"Output Format", -1},
    {"Camera Simulator", -1},
    {"Miscellaneous", -1},
    {"Debug", Miscellaneous},
    {"Input", Debug},
    {"Output", Debug},
    {"Digital I/O", -1},
    {"Camera", DigitalIo},
    {"GPO", DigitalIo},
    {"GPI", DigitalIo},
    {"Event Source", DigitalIo},
    {"Line Trigger / ExSync", -1},
    {"Line Trigger Input", LineTrigger},
    {"Downscale", LineTriggerInput},
    {"Shaft Encoder A/B Filter", LineTrigger},
    {"ExSync Output", LineTrigger},
    {"Image Trigger / Flash", -1},
    {"Image Trigger Input", ImageTrigger},
    {"Flash", ImageTriggerInput},
    {"Software Trigger", ImageTriggerInput},
    {"Signal Analyzer", -1},
};

// The host library's own parameters: no record, read-only, read from the
// host. FG_NR_OF_PROCESSES and FG_PARAM_DESCR are answered by the applet
// before any row is consulted; their rows only make them read-only.
constexpr Row kHost[] = {
    params::host("FG_APC_STOP_TIMEOUT", 601), params::host("FG_NR_OF_DMAS", 3050),
    params::host("FG_NR_OF_CAMS", 3060),      params::host("FG_NR_OF_PROCESSES", 3070),
    params::host("FG_DMA_PORT", 3080),        params::host("FG_CAM_PORT", 3090),
    params::host("FG_TRANSFER_LEN", 5210),    params::host("FG_PARAM_DESCR", 24114),
};
constinit const std::span<const Row> kHostRows = kHost;

const EnumTable* pixelFormatTable(const AppletConstants& c, int) {
    switch (c.sensor) {
        case Sensor::Bayer: return &cxp_pixel_format_bayer8_10_12_14;
        case Sensor::Rgb: return &cxp_pixel_format_rgb8_10_12_14_16;
        case Sensor::Gray: return &cxp_pixel_format_mono8_10_12_14_16;
    }
    return nullptr;
}

const EnumTable* outputFormatTable(const AppletConstants& c, int) {
    return c.colour() ? &FormatColor24_30_36_42_48 : &FormatGray8_10_12_14_16;
}

}  // namespace tevo
