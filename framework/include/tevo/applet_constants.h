// What sets one applet apart from the others, one row per applet
// (applets/designs/applet_constants.cpp). Everything that varies between
// the fifteen plug-ins beyond their design lists is read from here.
#ifndef TEVO_APPLET_CONSTANTS_H
#define TEVO_APPLET_CONSTANTS_H

#include <cstdint>

namespace tevo {

enum class ScanType : uint8_t { Area, Line };
enum class Sensor : uint8_t { Bayer, Rgb, Gray };

// The design block that the white-balance factors write.
enum class WhiteBalanceBlock : uint8_t { None, Bayer, WhiteBalance };

struct AppletConstants {
    int cameras;             // camera processes 0 .. cameras-1; the trigger process is `cameras`
    int linksPerCamera;
    ScanType scan;
    Sensor sensor;
    // The design clock, each form written as its literal so that no
    // conversion rounds differently: period in seconds and microseconds
    // (6.25e-9 / 0.00625 at 160 MHz, 8e-9 / 0.008 at 125 MHz) and rate.
    double tickSeconds;
    double tickMicroseconds;
    double clockHz;
    // The frame-rate range of the area trigger generator: one period of
    // 2^32 ticks and of 10 ticks, in hertz.
    double frameRateMin;
    double frameRateMax;

    // Geometry
    uint32_t widthStep;      // FG_WIDTH and FG_XOFFSET granularity
    uint32_t minWidth;
    uint32_t maxWidthLeft;   // left vantage point: window, offset and sensor width bound
    uint32_t maxWidthRight;  // right vantage point: sensor width bound
    uint32_t minHeight;
    uint32_t maxHeight;

    // Camera simulator
    uint32_t simPixelsPerClock;  // also the line-gap granularity
    double simMaxMHz;            // pixels per clock / tick, in MHz

    // Lookup tables
    bool lutPerColour;        // red, green, blue tables; otherwise one gray table
    int lutCopies;            // design tables per colour (2 in TetraFrameMosaic)
    uint32_t lutEntries;
    int lutInBits;
    int lutOutBits;
    int pixelDepth;           // FG_PIXELDEPTH
    bool hasLutEnable;        // FG_LUT_ENABLE exists

    WhiteBalanceBlock whiteBalance;

    // Start-up defaults
    int32_t defaultPixelFormat;
    int32_t defaultFormat;
    // FG_TRIGGEROUT_SELECT_GPO_0 .. _7, then FRONT_GPO_0 and _1 (area applets)
    int32_t outputSelectStart[10];
    // The generator period word the start-up frame rate writes (area
    // applets): a fixed word, not the one the frame-rate setter computes.
    uint32_t defaultGeneratorPeriod;

    int dramBanks;            // DRAM banks combined by the fill level

    const char* version;      // Info's version; getCameraVersion drops the first four characters
    const char* buildVersion;

    constexpr bool hasWhiteBalance() const { return whiteBalance != WhiteBalanceBlock::None; }
    constexpr bool colour() const { return sensor != Sensor::Gray; }
    constexpr bool lineScan() const { return scan == ScanType::Line; }
    constexpr uint32_t maxXOffset() const { return maxWidthLeft - minWidth; }
    constexpr uint32_t lutMaxValue() const { return (1u << lutOutBits) - 1u; }
    constexpr const char* cameraVersion() const { return version + 4; }
};

}  // namespace tevo

#endif
