// Start-up and teardown of an applet on the simulated board, beside the
// simulated host's own initialisation of the same design.
#include <benchmark/benchmark.h>

#include <mutex>

#include "bench_board.h"

namespace {

void OpenClose(benchmark::State& state, const char* applet) {
    sim::PluginApi api;
    if (!api.load(bench::pluginPath(applet))) {
        state.SkipWithError(api.error.c_str());
        return;
    }
    for (auto _ : state) {
        simhost_clear_calls();
        sim::AppHandle handle;
        int error = 0;
        if (!sim::openApplet(api, handle, simhost_device(), 0, &error)) {
            state.SkipWithError("Std_entry failed");
            return;
        }
        api.Fg_FreeGrabber(handle.fg());
    }
}
BENCHMARK_CAPTURE(OpenClose, TetraFrameMosaic, "TetraFrameMosaic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenClose, TetraFrameTrichrome, "TetraFrameTrichrome")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenClose, TetraFrameMono, "TetraFrameMono")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenClose, TetraRowTrichrome, "TetraRowTrichrome")->Unit(benchmark::kMicrosecond);

// Floor: the host's own part of a start-up, loading the same embedded
// design and creating and freeing a host handle for it.
void HostInitFloor(benchmark::State& state, const char* applet) {
    sim::PluginApi api;
    if (!api.load(bench::pluginPath(applet))) {
        state.SkipWithError(api.error.c_str());
        return;
    }
    const bench::EmbeddedDesign design(api);
    for (auto _ : state) {
        simhost_clear_calls();
        fpga_design* loaded = design.load();
        Fg_Struct_s* host = Fg_InitHandleSlaveAware("x.gliv", simhost_device(), loaded, 0);
        Fg_FreeGrabber(host);
        GlivUnloadGlivFile(loaded);
    }
}
BENCHMARK_CAPTURE(HostInitFloor, TetraFrameMosaic, "TetraFrameMosaic")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostInitFloor, TetraFrameTrichrome, "TetraFrameTrichrome")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostInitFloor, TetraFrameMono, "TetraFrameMono")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostInitFloor, TetraRowTrichrome, "TetraRowTrichrome")->Unit(benchmark::kMicrosecond);

// Floor: an uncontended mutex, the cheapest guarded operation.
void UncontendedMutexFloor(benchmark::State& state) {
    std::mutex mutex;
    for (auto _ : state) {
        mutex.lock();
        mutex.unlock();
    }
}
BENCHMARK(UncontendedMutexFloor);

}  // namespace
