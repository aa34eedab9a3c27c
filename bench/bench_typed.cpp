// Typed get and set through the exports, each beside its floor: an
// uncontended mutex round trip plus one map lookup for the cached read,
// and the simulated host's own typed set plus that floor for a set that
// writes the design.
#include <benchmark/benchmark.h>

#include <map>
#include <mutex>
#include <string>

#include "grabcore_sim.h"
#include "plugin_api.h"
#include "torvel.h"

namespace {

struct Opened {
    sim::PluginApi api;
    sim::AppHandle handle;
    bool ok = false;
    Opened() {
        int error = 0;
        ok = api.load(std::string(TEVO_PLUGIN_DIR) + "/libTetraFrameMosaic.so") &&
             sim::openApplet(api, handle, simhost_device(), 0, &error) != nullptr;
    }
    ~Opened() {
        if (handle.applet) api.Fg_FreeGrabber(handle.fg());
    }
};

// The host's own handle on the design of TetraFrameMosaic, as the plug-in
// makes it at start-up.
struct HostHandle {
    sim::PluginApi api;
    fpga_design* design = nullptr;
    Fg_Struct_s* fg = nullptr;
    HostHandle() {
        api.load(std::string(TEVO_PLUGIN_DIR) + "/libTetraFrameMosaic.so");
        const void* data = nullptr;
        uintptr_t size = 0;  // Info's data slot is pointer-sized
        api.Info(0x412, 0, 0, &size, &data);
        design = GlivLoadDesignFromBuffer(data, static_cast<unsigned int>(size), 1);
        fg = Fg_InitHandleSlaveAware("TetraFrameMosaic.gliv", simhost_device(), design, 0);
    }
    ~HostHandle() {
        if (fg) Fg_FreeGrabber(fg);
        if (design) GlivUnloadGlivFile(design);
    }
};

// Floor of a cached read: the lock every typed call takes and one lookup of
// the id among as many ids as an applet has.
void MutexAndMapLookup(benchmark::State& state) {
    std::mutex mutex;
    std::map<int, uint32_t> cache;
    for (int id = 0; id < 163; ++id) cache[id * 1847] = static_cast<uint32_t>(id);
    cache[100] = 1024;
    uint32_t out = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        out = cache.find(100)->second;
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(MutexAndMapLookup);

void TypedGetOfACachedParameter(benchmark::State& state) {
    Opened o;
    if (!o.ok) return state.SkipWithError("open failed");
    uint32_t width = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.api.Fg_getParameterWithType(o.handle.fg(), 100, &width, 1, FG_PARAM_TYPE_UINT32));
    }
}
BENCHMARK(TypedGetOfACachedParameter);

// Floor of a design-backed set: the host's own typed set of the same design
// parameter, plus the lock and lookup of a typed call.
void HostSetPlusFloor(benchmark::State& state) {
    HostHandle host;
    if (!host.fg) return state.SkipWithError("host init failed");
    const int id = simhost_id_of("Device1_Process1_Camera_Camera_TxTriggerPacketMode");
    std::mutex mutex;
    std::map<int, uint32_t> cache;
    for (int i = 0; i < 163; ++i) cache[i * 1847] = static_cast<uint32_t>(i);
    uint32_t value = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        benchmark::DoNotOptimize(cache.find(200369));
        value ^= 1;
        benchmark::DoNotOptimize(Fg_setParameterWithType(host.fg, id, &value, 1, FG_PARAM_TYPE_UINT32));
        if ((state.iterations() & 1023) == 0) simhost_clear_calls();
    }
}
BENCHMARK(HostSetPlusFloor);

void TypedSetOfADesignParameter(benchmark::State& state) {
    Opened o;
    if (!o.ok) return state.SkipWithError("open failed");
    int32_t mode = 0;
    for (auto _ : state) {
        mode ^= 1;
        benchmark::DoNotOptimize(
            o.api.Fg_setParameterWithType(o.handle.fg(), 200369, &mode, 1, FG_PARAM_TYPE_INT32));
        if ((state.iterations() & 1023) == 0) simhost_clear_calls();
    }
}
BENCHMARK(TypedSetOfADesignParameter);

}  // namespace
