// The camera simulator: frame layout, timing and pattern.
#include "area_rows.h"
#include "enum_tables.h"

namespace tevo::area {
namespace {
using namespace params;
using namespace designs;

// This is the step of the three f64 rows below, where the u32 rows pass 1.
constexpr long double kEpsilon = 2.220446049250313e-16;  // 2^-52
// Bayer cameras need at least four active and passive parts.
constexpr auto kMinParts = TEVO_PER_APPLET(c.sensor == Sensor::Bayer ? 4 : 1);

// clang-format off
constexpr Row kCameraSimulator[] = {
    enumeration(CameraSimulator, "Image Source", "FG_CAMERASIMULATOR_ENABLE", 30099, CameraSimulatorSource, RWC, 1).cache(0),
    u32(CameraSimulator, "Width", "FG_CAMERASIMULATOR_WIDTH", 30102, 1, 131088, 1, RWC, 2, "pixel").keep(1024),
    u32(CameraSimulator, "Line Gap", "FG_CAMERASIMULATOR_LINE_GAP", 30105, 0, 131088, 1, RWC, 2, "pixel").keep(0),
    u32(CameraSimulator, "Height", "FG_CAMERASIMULATOR_HEIGHT", 200322, 1, 65536, 1, RWC, 2, "pixel").cache(1024),
    u32(CameraSimulator, "Frame Gap", "FG_CAMERASIMULATOR_FRAME_GAP", 200325, 0, 65536, 1, RWC, 2, "pixel").keep(0),
    enumeration(CameraSimulator, "Pattern", "FG_CAMERASIMULATOR_PATTERN", 200326, CameraSimulatorPattern, RWC, 1).cache(3),
    u32(CameraSimulator, "Pattern Offset", "FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356, 0, 255, 1, RWC, 2, "pixel value").cache(0),
    enumeration(CameraSimulator, "Roll", "FG_CAMERASIMULATOR_ROLL", 200327, OnOff, RWC, 1).cache(1),
    enumeration(CameraSimulator, "Speed Mode", "FG_CAMERASIMULATOR_SELECT_MODE", 200328, CameraSimulatorMode, RWC, 1).cache(2),
    f64(CameraSimulator, "Pixel Frequency", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106, 0.0, 4000.0, kEpsilon, RWC, 2, "MHz").keep(40.0),
    f64(CameraSimulator, "Line Rate", "FG_CAMERASIMULATOR_LINERATE", 200329, 0.1, 10000000.0, kEpsilon, RWC, 2, "Hz").keep(10240.0),
    f64(CameraSimulator, "Framerate", "FG_CAMERASIMULATOR_FRAMERATE", 200352, 0.1, 10000000.0, kEpsilon, RWC, 2, "Hz").keep(10.0),
    enumeration(CameraSimulator, "Trigger Mode", "FG_CAMERASIMULATOR_TRIGGER_MODE", 200355, CameraSimulatorTriggerMode, RWC, 1).cache(0),
    u32(CameraSimulator, "Active Parts", "FG_CAMERASIMULATOR_ACTIVE", 30101, kMinParts, 2000, 1, RO, 1, "pixel"),
    u32(CameraSimulator, "Passive Parts", "FG_CAMERASIMULATOR_PASSIVE", 30100, kMinParts, 2000, 1, RO, 1, "pixel"),
};
// clang-format on

}  // namespace

// Exports the fifteen simulator rows. Width and Line Gap reach 131088 pixels, and Height and Frame
// Gap reach 65536. Pixel Frequency runs from 0 to 4000 and starts at 40, while Line Rate and
// Framerate run from 0.1 to 10000000 and start at 10240 and 10. Only Active Parts and Passive
// Parts are read-only, and kMinParts raises their lower bound from 1 to 4 on Bayer sensors.
constinit const std::span<const Row> kCameraSimulatorRows = kCameraSimulator;

}  // namespace tevo::area
