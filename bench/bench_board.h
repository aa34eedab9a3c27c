// The simulated board as the benchmarks use it: an applet opened as a host
// opens it, and the host's own handle on the same design for the floors.
#ifndef TEVO_BENCH_BOARD_H
#define TEVO_BENCH_BOARD_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "grabcore_sim.h"
#include "plugin_api.h"
#include "torvel_sim.h"
#include "unit/temp_dir.h"

namespace bench {

inline std::string pluginPath(const std::string& applet) { return std::string(TEVO_PLUGIN_DIR) + "/lib" + applet + ".so"; }

// The embedded design of a plug-in, as Info hands it out.
struct EmbeddedDesign {
    const void* data = nullptr;
    uintptr_t size = 0;  // Info's data slot is pointer-sized

    explicit EmbeddedDesign(sim::PluginApi& api) { api.Info(0x412, 0, 0, &size, &data); }
    fpga_design* load() const { return GlivLoadDesignFromBuffer(data, static_cast<unsigned int>(size), 1); }
};

// One applet object, opened with `flags` and freed at the end.
struct OpenedApplet {
    sim::PluginApi api;
    sim::AppHandle handle;
    bool ok = false;

    explicit OpenedApplet(const std::string& applet = "TetraFrameMosaic", int flags = 0) {
        int error = 0;
        ok = api.load(pluginPath(applet)) && sim::openApplet(api, handle, simhost_device(), flags, &error) != nullptr;
    }
    ~OpenedApplet() {
        if (handle.applet) api.Fg_FreeGrabber(handle.fg());
    }
    Fg_Struct_s* fg() { return handle.fg(); }
};

// An applet with its defaults and the configuration file it saved.
struct SavedConfiguration {
    OpenedApplet applet;
    tevo_test::TempDir dir;
    std::string path;
    bool ok;

    explicit SavedConfiguration(const std::string& name)
        : applet(name), path(dir.file(name + ".mcf")),
          ok(applet.ok && applet.api.Fg_saveConfig(applet.fg(), path.c_str()) == 0) {}
};

// The host's own handle on an applet's design, as the plug-in makes it at
// start-up: what a floor measures host calls on.
struct HostOnDesign {
    sim::PluginApi api;
    fpga_design* design = nullptr;
    Fg_Struct_s* fg = nullptr;

    explicit HostOnDesign(const std::string& applet = "TetraFrameMosaic") {
        if (!api.load(pluginPath(applet))) return;
        design = EmbeddedDesign(api).load();
        fg = Fg_InitHandleSlaveAware((applet + ".gliv").c_str(), simhost_device(), design, 0);
    }
    ~HostOnDesign() {
        if (fg) Fg_FreeGrabber(fg);
        if (design) GlivUnloadGlivFile(design);
    }
};

// Clears the host's call log now and then, so that logging a call costs
// the same throughout a long run.
inline void keepLogSmall(const benchmark::State& state) {
    if ((state.iterations() & 1023) == 0) simhost_clear_calls();
}

}  // namespace bench

#endif
