// The per-applet constants, one row per applet.
#include "applet_constants_data.h"

namespace tevo::designs {
namespace {
// One- to four-letter aliases keep each row of the table below on one line, so its fields stay
// aligned under the column header. Being in an unnamed namespace, they are visible only in this
// file.
constexpr ScanType A = ScanType::Area;
constexpr ScanType L = ScanType::Line;
constexpr Sensor Bay = Sensor::Bayer;
constexpr Sensor Rgb = Sensor::Rgb;
constexpr Sensor Gray = Sensor::Gray;
// The WB column follows the sensor column in every row: Bay rows use WbBayer, Rgb rows use WbRgb
// and Gray rows use NoWb.
constexpr WhiteBalanceBlock WbBayer = WhiteBalanceBlock::Bayer;
constexpr WhiteBalanceBlock WbRgb = WhiteBalanceBlock::WhiteBalance;
constexpr WhiteBalanceBlock NoWb = WhiteBalanceBlock::None;
// 8 / 8e-9 is rounded before the division by 1e6, so the result falls just short of 1000. Writing
// the literal 1000 instead would change the simulator value of every row that names this constant.
constexpr double k8PixelsAt8ns = 8 / 8e-9 / 1e6;  // 999.9999999999999, the double below 1000

// Expands to five comma-separated values, so it fills five fields of a row under the single tick
// heading. The numbers agree with each other: 1 / 6.25e-9 s = 160000000 Hz, and 6.25e-9 s is
// 0.00625 µs. The lower rate is 160000000 / 4294967296 ≈ 0.03725, and the upper one is 160000000 /
// 10 less one rounding step.
#define TICK_160MHZ 6.25e-9, 0.00625, 160000000.0, 0.03725290298461914, 15999999.999999998
// The same relations hold at 8 ns: 1 / 8e-9 = 125000000, 125000000 / 4294967296 ≈ 0.0291 and
// 125000000 / 10 = 12500000. Every row except kTetraFrameMosaicConstants uses this clock.
#define TICK_125MHZ 8e-9, 0.008, 125000000.0, 0.0291038304567337, 12500000.0
// Each list has ten values. Area rows take QUAD, DUAL or SINGLE by their camera count of 4, 2 or
// 1.
#define SELECTS_QUAD {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}
#define SELECTS_DUAL {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}
#define SELECTS_SINGLE {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}
// Every line-scan row pairs this empty list with a generator period of 0, while every area row has
// a list and a non-zero period.
#define SELECTS_NONE {}
}  // namespace

// clang-format off
// tick: period in s and µs, clock in Hz, frame-rate range in Hz
//                                     cams links scan sensor tick      wstep wmin  wmax-L wmax-R hmin hmax    sim  simMHz         perColour copies entries in  out depth lutEnable WB      pixfmt fmt  output selects  gen.period banks version    build version
constinit const AppletConstants kTetraFrameMosaicConstants    {4, 1, A, Bay,  TICK_160MHZ, 4,  8,  8192,  8192,  4, 65535,   8,  1280,          true,  2, 4096,  12, 14, 14, true,  WbBayer, 785,  2, SELECTS_QUAD, 19999991,   1, "2.1.2.6", "2.1.2.6.20180719.014146"};
// In every row cams × links is 4, and hmax is 65535 for area rows and 8388607 for line rows.
// Pixfmt and fmt follow the sensor: 785 and 2 for Bay, 1025 and 2 for Rgb, 257 and 3 for Gray.
constinit const AppletConstants kTetraFrameTrichromeConstants {4, 1, A, Rgb,  TICK_125MHZ, 4,  8,  65536, 8192,  1, 65535,   8,  k8PixelsAt8ns, true,  1, 16384, 14, 16, 16, true,  WbRgb,   1025, 2, SELECTS_QUAD, 15624990,   1, "2.1.2.5", "2.1.2.5.20180719.014443"};
constinit const AppletConstants kTetraFrameMonoConstants      {4, 1, A, Gray, TICK_125MHZ, 8,  8,  65536, 32768, 1, 65535,   8,  k8PixelsAt8ns, false, 1, 16384, 14, 16, 16, true,  NoWb,    257,  3, SELECTS_QUAD, 15624990,   1, "2.1.2.6", "2.1.2.6.20180719.014248"};
constinit const AppletConstants kTetraRowTrichromeConstants   {4, 1, L, Rgb,  TICK_125MHZ, 4,  8,  65536, 8192,  1, 8388607, 8,  k8PixelsAt8ns, true,  1, 16384, 14, 16, 16, true,  WbRgb,   1025, 2, SELECTS_NONE, 0       ,   1, "2.1.2.6", "2.1.2.6.20180719.014825"};
constinit const AppletConstants kTetraRowMonoConstants        {4, 1, L, Gray, TICK_125MHZ, 8,  8,  65536, 32768, 1, 8388607, 8,  k8PixelsAt8ns, false, 1, 16384, 14, 16, 16, true,  NoWb,    257,  3, SELECTS_NONE, 0       ,   1, "2.1.2.5", "2.1.2.5.20180719.014546"};
// For the nine frame applets, the cams, banks and lutEnable columns equal the cameras, dramBanks
// and LUT-enable slots of the same applet's binding in area_frame_bindings.cpp.
constinit const AppletConstants kBinaFrameMosaicConstants     {2, 2, A, Bay,  TICK_125MHZ, 8,  8,  16384, 16384, 4, 65535,   12, 1500,          true,  1, 16384, 14, 14, 14, false, WbBayer, 785,  2, SELECTS_DUAL, 15624990,   2, "2.1.2.6", "2.1.2.6.20180719.013559"};
constinit const AppletConstants kBinaFrameTrichromeConstants  {2, 2, A, Rgb,  TICK_125MHZ, 4,  12, 65536, 32768, 1, 65535,   8,  k8PixelsAt8ns, true,  1, 16384, 14, 16, 16, true,  WbRgb,   1025, 2, SELECTS_DUAL, 15624990,   1, "2.1.2.5", "2.1.2.5.20180719.013835"};
constinit const AppletConstants kBinaFrameMonoConstants       {2, 2, A, Gray, TICK_125MHZ, 16, 16, 65536, 32768, 1, 65535,   12, 1500,          false, 1, 16384, 14, 16, 16, true,  NoWb,    257,  3, SELECTS_DUAL, 15624990,   2, "2.1.2.6", "2.1.2.6.20180719.013607"};
constinit const AppletConstants kBinaRowTrichromeConstants    {2, 2, L, Rgb,  TICK_125MHZ, 4,  12, 65536, 32768, 1, 8388607, 8,  k8PixelsAt8ns, true,  1, 16384, 14, 16, 16, true,  WbRgb,   1025, 2, SELECTS_NONE, 0       ,   1, "2.1.2.6", "2.1.2.6.20180719.014128"};
constinit const AppletConstants kBinaRowMonoConstants         {2, 2, L, Gray, TICK_125MHZ, 16, 16, 65536, 32768, 1, 8388607, 12, 1500,          false, 1, 16384, 14, 16, 16, true,  NoWb,    257,  3, SELECTS_NONE, 0       ,   2, "2.1.2.5", "2.1.2.5.20180719.014008"};
constinit const AppletConstants kUnoFrameMosaicConstants      {1, 4, A, Bay,  TICK_125MHZ, 8,  8,  49152, 49152, 4, 65535,   20, 2500,          true,  1, 16384, 14, 14, 14, false, WbBayer, 785,  2, SELECTS_SINGLE, 15624990, 2, "2.1.2.5", "2.1.2.5.20180719.015459"};
constinit const AppletConstants kUnoRowTrichromeConstants     {1, 4, L, Rgb,  TICK_125MHZ, 8,  16, 65536, 32768, 1, 8388607, 8,  k8PixelsAt8ns, true,  1, 16384, 14, 16, 16, true,  WbRgb,   1025, 2, SELECTS_NONE, 0       ,   4, "2.1.2.5", "2.1.2.5.20180719.020049"};
constinit const AppletConstants kUnoFrameTrichromeConstants   {1, 4, A, Rgb,  TICK_125MHZ, 8,  16, 65536, 32768, 1, 65535,   8,  k8PixelsAt8ns, true,  1, 16384, 14, 16, 16, true,  WbRgb,   1025, 2, SELECTS_SINGLE, 15624990, 4, "2.1.2.4", "2.1.2.4.20180719.020009"};
constinit const AppletConstants kUnoRowMonoConstants          {1, 4, L, Gray, TICK_125MHZ, 16, 16, 65536, 49152, 1, 8388607, 20, 2500,          false, 1, 65536, 16, 16, 16, false, NoWb,    257,  3, SELECTS_NONE, 0       ,   4, "2.1.2.4", "2.1.2.4.20180719.020029"};
// Each build string begins with its own row's version string.
constinit const AppletConstants kUnoFrameMonoConstants        {1, 4, A, Gray, TICK_125MHZ, 16, 16, 65536, 49152, 1, 65535,   20, 2500,          false, 1, 65536, 16, 16, 16, false, NoWb,    257,  3, SELECTS_SINGLE, 15624990, 4, "2.1.2.5", "2.1.2.5.20180719.015830"};
// clang-format on

}  // namespace tevo::designs
