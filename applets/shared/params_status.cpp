// Buffer and camera status, time-out, applet information, board monitor.
#include <string>

#include "shared_rows.h"
#include "board_status.h"
#include "enum_tables.h"
#include "tevo/fg_kx_wrapper.h"

namespace tevo {
namespace {
using namespace params;
using namespace designs;

// The host library's own time-out of the camera's DMA channel.
int setTimeout(Call& call, const Value& v) {
    // Forwards the value to host parameter 600, the same id as the Timeout row, on this call's DMA
    // channel. It passes the u32's address with its UINT32 type, and the host library's return
    // code becomes the setter's result.
    return call.wrapper().setUnwrappedParameterWithType(600, &v.u32, call.dmaIndex, FG_PARAM_TYPE_UINT32);
}

// The design file name the host was handed at start-up.
void glivFile(Call& call, TextOut& out) { out.assign(std::string(call.wrapper().getCameraType()) + ".gliv"); }

// clang-format off
constexpr Row kOverflow[] = {
    u32(Overflow, "Buffer fill level", "FG_FILLLEVEL", 110086, 0, 100, 1, RO, 1, "%").getter(board::getFillLevel),
    u32(Overflow, "Buffer overflow", "FG_OVERFLOW", 110087, 0, 1, 1, RO, 1).getter(board::getOverflow),
};

// Timeout defaults to 1000000 and is applied through setTimeout. Version, revision and Camera
// Status are fixed at 2, 1 and 1. Applet Id and Build Time share one text getter, the monitor rows
// share board::getMonitor, and each channel field holds four values read by board::getChannel.
constexpr Row kMiscellaneous[] = {
    u32(Miscellaneous, "Timeout", "FG_TIMEOUT", 600, 2, 2147483646, 1, RWC, 1, "seconds").cache(1000000).apply(setTimeout),
    u32(Miscellaneous, "Applet version", "FG_APPLET_VERSION", 24020, 0, 0, 0, RO, 1).constant(2),
    u32(Miscellaneous, "Applet revision", "FG_APPLET_REVISION", 24030, 0, 0, 0, RO, 1).constant(1),
    string(Miscellaneous, "Applet Id", "FG_APPLET_ID", 24010, "", RO, 1).text(board::getAppletText),
    string(Miscellaneous, "Build Time", "FG_APPLET_BUILD_TIME", 24011, "", RO, 1).text(board::getAppletText),
    string(Miscellaneous, "GLIV file", "FG_GLIV_FILE", 24108, "*.gliv", RO, 1).text(glivFile),
    // The host's own parameter, read as a 32-bit word into the caller's value.
    u32(Miscellaneous, "DMA Status", "FG_DMASTATUS", 24092, 0, 0, 0, RO, 1).fromHost(FG_PARAM_TYPE_UINT32),
    u32(Miscellaneous, "Camera Status", "FG_CAMSTATUS", 2000, 0, 1, 1, RO, 1).constant(1),
    u32(Miscellaneous, "Camera Status Extended", "FG_CAMSTATUS_EXTENDED", 2050, 0, 255, 1, RO, 1).getter(board::getExtendedStatus),
    f64(Miscellaneous, "FGPA Temperature", "FG_SYSTEMMONITOR_FPGA_TEMPERATURE", 200341, 0.0, 1000.0, 0.0, RO, 1, "Celsius").getter(board::getMonitor),
    f64(Miscellaneous, "FGPA Vcc Int", "FG_SYSTEMMONITOR_FPGA_VCC_INT", 200342, -1000.0, 1000.0, 0.0, RO, 1, "V").getter(board::getMonitor),
    f64(Miscellaneous, "FGPA Vcc Aux", "FG_SYSTEMMONITOR_FPGA_VCC_AUX", 200343, -1000.0, 1000.0, 0.0, RO, 1, "V").getter(board::getMonitor),
    f64(Miscellaneous, "FGPA Vcc BRAM", "FG_SYSTEMMONITOR_FPGA_VCC_BRAM", 200372, -1000.0, 1000.0, 0.0, RO, 1, "V").getter(board::getMonitor),
    u32(Miscellaneous, "Current Link Width", "FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH", 200373, 0, 15, 0, RO, 1, "lanes").getter(board::getMonitor),
    f64(Miscellaneous, "Current Link Speed", "FG_SYSTEMMONITOR_CURRENT_LINK_SPEED", 200374, 0.0, 1000.0, 0.0, RO, 1, "GB/s").getter(board::getMonitor),
    enumeration(Miscellaneous, "PCIe Link Gen 2 Capable", "FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE", 200375, YesNo, RO, 1).getter(board::getMonitor),
    enumeration(Miscellaneous, "PCIe Link Partner Gen 2 Capable", "FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE", 200376, YesNo, RO, 1).getter(board::getMonitor),
    u32(Miscellaneous, "PCIe Trained Payload Size", "FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE", 200377, 0, 15, 0, RO, 1, "byte").getter(board::getMonitor),
    enumeration(Miscellaneous, "Extension Connector Present", "FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT", 200378, YesNo, RO, 1).getter(board::getMonitor),
    enumeration(Miscellaneous, "Alternative Board Detection", "FG_ALTERNATIVE_BOARD_DETECTION", 200381, OnOff, RO, 1).getter(board::getBoardDetection),
    u64(Miscellaneous, "FPGA DNA", "FG_SYSTEMMONITOR_FPGA_DNA", 200349, 0, 144115188075855871ull, 0, RO, 1).getter(board::getMonitor),
    f64Field(Miscellaneous, "Channel Current", "FG_SYSTEMMONITOR_CHANNEL_CURRENT", 200350, 4, -100000.0, 100000.0, 0.0, RO, 1, "A").getter(board::getChannel),
    f64Field(Miscellaneous, "Channel Voltage", "FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", 200351, 4, -100000.0, 100000.0, 0.0, RO, 1, "V").getter(board::getChannel),
    u32Field(Miscellaneous, "Channel State", "FG_SYSTEMMONITOR_CHANNEL_STATE", 200353, 4, 0, 100000, 1, RO, 1).getter(board::getChannel),
};
// clang-format on

}  // namespace

// These spans let other files list the status rows while the arrays stay in the anonymous
// namespace.
constinit const std::span<const Row> kOverflowRows = kOverflow;
constinit const std::span<const Row> kMiscellaneousRows = kMiscellaneous;

}  // namespace tevo
