// The read-only parameters both applet families have (image path, board,
// applet information, the host's own) and the check that a typed set of
// each is refused by name before its value is read.
#ifndef TEVO_TESTS_READ_ONLY_IDS_H
#define TEVO_TESTS_READ_ONLY_IDS_H

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"

namespace testing_support {

struct NamedId {
    int id;
    const char* name;
};

// clang-format off
inline constexpr NamedId kSharedReadOnlyIds[] = {
    {601, "FG_APC_STOP_TIMEOUT"}, {2000, "FG_CAMSTATUS"}, {2050, "FG_CAMSTATUS_EXTENDED"}, {3050, "FG_NR_OF_DMAS"},
    {3060, "FG_NR_OF_CAMS"}, {3070, "FG_NR_OF_PROCESSES"}, {3080, "FG_DMA_PORT"}, {3090, "FG_CAM_PORT"},
    {4000, "FG_PIXELDEPTH"}, {5210, "FG_TRANSFER_LEN"}, {24010, "FG_APPLET_ID"}, {24011, "FG_APPLET_BUILD_TIME"},
    {24020, "FG_APPLET_VERSION"}, {24030, "FG_APPLET_REVISION"}, {24092, "FG_DMASTATUS"}, {24108, "FG_GLIV_FILE"},
    {24114, "FG_PARAM_DESCR"}, {30100, "FG_CAMERASIMULATOR_PASSIVE"}, {30101, "FG_CAMERASIMULATOR_ACTIVE"},
    {110086, "FG_FILLLEVEL"}, {110087, "FG_OVERFLOW"}, {200341, "FG_SYSTEMMONITOR_FPGA_TEMPERATURE"},
    {200342, "FG_SYSTEMMONITOR_FPGA_VCC_INT"}, {200343, "FG_SYSTEMMONITOR_FPGA_VCC_AUX"},
    {200349, "FG_SYSTEMMONITOR_FPGA_DNA"}, {200350, "FG_SYSTEMMONITOR_CHANNEL_CURRENT"},
    {200351, "FG_SYSTEMMONITOR_CHANNEL_VOLTAGE"}, {200353, "FG_SYSTEMMONITOR_CHANNEL_STATE"},
    {200372, "FG_SYSTEMMONITOR_FPGA_VCC_BRAM"}, {200373, "FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH"},
    {200374, "FG_SYSTEMMONITOR_CURRENT_LINK_SPEED"}, {200375, "FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE"},
    {200376, "FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE"},
    {200377, "FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE"},
    {200378, "FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT"}, {200381, "FG_ALTERNATIVE_BOARD_DETECTION"},
    {300006, "FG_LUT_IMPLEMENTATION_TYPE"}, {300007, "FG_LUT_IN_BITS"}, {300008, "FG_LUT_OUT_BITS"},
    {900006, "FG_DEBUGSOURCENAME"}, {900007, "FG_DEBUGOUTXPOS"}, {900008, "FG_DEBUGOUTYPOS"},
    {900009, "FG_DEBUGOUTPIXEL"}, {900012, "FG_DEBUGREADY"},
};
// clang-format on

// Each id, set through `dma`, answers -12 with its message for that process;
// nothing reaches the host.
inline void expectReadOnlyRefusals(Plugin& plugin, const LogCapture& capture, std::span<const NamedId> ids, int dma) {
    simhost_clear_calls();
    for (const NamedId& id : ids) {
        capture.clear();
        unsigned char value[16] = {1};
        EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), id.id, value, dma, FG_PARAM_TYPE_INT32), -12)
            << id.name;
        EXPECT_EQ(plugin.lastError(), -12) << id.name;
        capture.expectOnly(("tevo.wrapper." + plugin.applet).c_str(), 4,
                           std::string("trying to set read-only SDK parameter '") + id.name + "' on process " +
                               std::to_string(dma) + "!");
    }
    EXPECT_EQ(simhost_call_count(), 0);
}

}  // namespace testing_support

#endif
