// Start-up and teardown of a line-scan applet on the simulated board
// (Std_entry to Fg_FreeGrabber), beside the simulated host's own
// initialisation of the same design, both measured in one function so that
// the two rows differ in nothing but what they run.
#include <benchmark/benchmark.h>

#include <string>

#include "grabcore_sim.h"
#include "plugin_api.h"
#include "torvel.h"

namespace {

enum class Part { Applet, HostOnly };

void LineStartUp(benchmark::State& state, const char* applet, Part part) {
    sim::PluginApi api;
    if (!api.load(std::string(TEVO_PLUGIN_DIR) + "/lib" + applet + ".so")) {
        state.SkipWithError(api.error.c_str());
        return;
    }
    const void* design = nullptr;
    uintptr_t size = 0;  // Info's data slot is pointer-sized
    api.Info(0x412, 0, 0, &size, &design);
    for (auto _ : state) {
        simhost_clear_calls();
        if (part == Part::Applet) {
            sim::AppHandle handle;
            if (!sim::openApplet(api, handle, simhost_device(), 0, nullptr)) {
                state.SkipWithError("Std_entry failed");
                return;
            }
            api.Fg_FreeGrabber(handle.fg());
        } else {
            fpga_design* loaded = GlivLoadDesignFromBuffer(design, static_cast<unsigned int>(size), 1);
            Fg_FreeGrabber(Fg_InitHandleSlaveAware("x.gliv", simhost_device(), loaded, 0));
            GlivUnloadGlivFile(loaded);
        }
    }
}
BENCHMARK_CAPTURE(LineStartUp, TetraRowTrichrome, "TetraRowTrichrome", Part::Applet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LineStartUp, TetraRowTrichromeHostFloor, "TetraRowTrichrome", Part::HostOnly)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
