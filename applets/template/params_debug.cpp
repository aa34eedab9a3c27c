// Debug pixel injection: input and output modules, source selection.
#include "area_rows.h"
#include "enum_tables.h"

namespace tevo::area {
namespace {
using namespace params;
using namespace designs;

// clang-format off
constexpr Row kDebugInput[] = {
    enumeration(DebugInput, "Debug Input Mode", "FG_DEBUGINENABLE", 900002, OnOff, RWC, 1).keep(0),
    string(DebugInput, "Debug File", "FG_DEBUGFILE", 900000, "", RWC, 1).keepText(),
    enumeration(DebugInput, "Debug Insert Image", "FG_DEBUGINSERT", 900003, Apply, RWC, 1).cache(1),
    u64(DebugInput, "Debug Write Pixel", "FG_DEBUGWRITEPIXEL", 900010, 0, 144115188075855871ull, 1, RWC, 2).keep(0),
    enumeration(DebugInput, "Debug Write Flag", "FG_DEBUGWRITEFLAG", 900011, EnumWriteFlag, RWC, 1).cache(0),
    enumeration(DebugInput, "Debug Write Ready", "FG_DEBUGREADY", 900012, YesNo, RO, 1),
};

// Only Debug Output Mode is writable here. The position and pixel rows are read-only: X is bounded
// per applet by minWidth and maxWidthLeft, Y by minHeight and 65535, and the pixel spans the full
// 32-bit range up to 4294967295.
constexpr Row kDebugOutput[] = {
    enumeration(DebugOutput, "Debug Output Mode", "FG_DEBUGOUTENABLE", 900004, OnOff, RWC, 1).keep(0),
    u32(DebugOutput, "Debug Output XPosition", "FG_DEBUGOUTXPOS", 900007, TEVO_PER_APPLET(c.minWidth),
        TEVO_PER_APPLET(c.maxWidthLeft), 1, RO, 1, "pixel"),
    u32(DebugOutput, "Debug Output YPosition", "FG_DEBUGOUTYPOS", 900008, TEVO_PER_APPLET(c.minHeight), 65535, 1, RO, 1, "pixel"),
    u32(DebugOutput, "Debug Output Pixel", "FG_DEBUGOUTPIXEL", 900009, 0, 4294967295u, 1, RO, 2, "pixel"),
};

// Debug Source takes 0 to 10 in steps of 1 and starts at 0. Debug Source Name is read-only, while
// Debug Save Config keeps its text the way Debug File does.
constexpr Row kDebug[] = {
    u32(Debug, "Debug Source", "FG_DEBUGSOURCE", 900001, 0, 10, 1, RWC, 2).cache(0),
    string(Debug, "Debug Source Name", "FG_DEBUGSOURCENAME", 900006, "", RO, 1),
    string(Debug, "Debug Save Config", "FG_DEBUGSAVECONFIG", 900013, "*.mcf", RWC, 1).keepText(),
};
// clang-format on

}  // namespace

// The tables live in the unnamed namespace and are reached from other files only through these
// spans. Because the spans are constinit, they are constant-initialised, so code running during
// another file's dynamic initialisation already sees their full length.
constinit const std::span<const Row> kDebugInputRows = kDebugInput;
constinit const std::span<const Row> kDebugOutputRows = kDebugOutput;
constinit const std::span<const Row> kDebugRows = kDebug;

}  // namespace tevo::area
