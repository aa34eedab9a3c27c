// Pixel format, trigger packet mode, sensor geometry and region of interest.
#include "area_rows.h"
#include "enum_tables.h"

namespace tevo::area {
namespace {
using namespace params;
using designs::CXPTriggerPacketMode;
using designs::VantagPointsAll;

// This is the write target of setTriggerPacketMode; unlike the trigger output names, it carries
// only the {k} placeholder.
const DesignName kTriggerPacketMode("Device1_Process{k}_Camera_Camera_TxTriggerPacketMode");

// This is the apply hook of the CXP Trigger Packet Mode row. It reads the chosen entry as i32,
// casts it to uint32_t, writes it to the design name above and passes set's return code back as
// the hook's result.
int setTriggerPacketMode(Call& call, const Value& v) {
    return design(call).set(kTriggerPacketMode, static_cast<uint32_t>(v.i32));
}

// clang-format off
constexpr Row kCoaXPress[] = {
    enumeration(CoaXPress, "Pixel Format", "FG_PIXELFORMAT", 200368, pixelFormatTable, RWC, 1)
        .cache(TEVO_PER_APPLET(c.defaultPixelFormat)),
    enumeration(CoaXPress, "CXP Trigger Packet Mode", "FG_CXP_TRIGGER_PACKET_MODE", 200369, CXPTriggerPacketMode, RWC, 1)
        .cache(0).apply(setTriggerPacketMode),
};

// Sensor Width and Height share the Roi rows' lower bounds and width cap, but Sensor Width steps
// by 1 rather than widthStep. Vantage Point is RW and starts at 0.
constexpr Row kSensorGeometry[] = {
    enumeration(SensorGeometry, "Vantage Point", "FG_VANTAGEPOINT", 300112, VantagPointsAll, RW, 1).cache(0),
    u32(SensorGeometry, "Sensor Width", "FG_SENSORWIDTH", 200220, TEVO_PER_APPLET(c.minWidth),
        TEVO_PER_APPLET(c.maxWidthLeft), 1, RW, 2, "pixel").cache(1024),
    u32(SensorGeometry, "Sensor Height", "FG_SENSORHEIGHT", 200221, TEVO_PER_APPLET(c.minHeight), 65535, 1, RW, 2,
        "pixel").cache(1024),
};

// Width and XOffset both step by the applet's widthStep, so they stay on one grid. XOffset's
// maximum comes per applet from c.maxXOffset(), while YOffset stops at 65534, one below Height's
// cap of 65535.
constexpr Row kRoi[] = {
    u32(Roi, "Width", "FG_WIDTH", 100, TEVO_PER_APPLET(c.minWidth), TEVO_PER_APPLET(c.maxWidthLeft),
        TEVO_PER_APPLET(c.widthStep), RW, 2, "pixel").cache(1024),
    u32(Roi, "Height", "FG_HEIGHT", 200, TEVO_PER_APPLET(c.minHeight), 65535, 1, RW, 2, "pixel").cache(1024),
    u32(Roi, "XOffset", "FG_XOFFSET", 300, 0, TEVO_PER_APPLET(c.maxXOffset()), TEVO_PER_APPLET(c.widthStep), RW, 2,
        "pixel").cache(0),
    u32(Roi, "YOffset", "FG_YOFFSET", 400, 0, 65534, 1, RW, 2, "pixel").cache(0),
};
// clang-format on

}  // namespace

constinit const std::span<const Row> kCoaXPressRows = kCoaXPress;
constinit const std::span<const Row> kSensorGeometryRows = kSensorGeometry;
constinit const std::span<const Row> kRoiRows = kRoi;

}  // namespace tevo::area
