// Typed get and set through the exports of an area and a line-scan applet,
// each beside its floor: an uncontended mutex round trip plus one map
// lookup for the cached read, and the simulated host's own typed set of the
// same design plus that floor for a set that writes the design.
#include <benchmark/benchmark.h>

#include <map>
#include <mutex>
#include <string>

#include "bench_board.h"

namespace {

// The lock every typed call takes and a map of as many ids as an applet has.
struct LockAndIds {
    std::mutex mutex;
    std::map<int, uint32_t> cache;
    LockAndIds() {
        for (int id = 0; id < 163; ++id) cache[id * 1847] = static_cast<uint32_t>(id);
    }
};

// Floor of a cached read: the lock and one lookup of the id.
void MutexAndMapLookup(benchmark::State& state) {
    LockAndIds floor;
    floor.cache[100] = 1024;
    uint32_t out = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(floor.mutex);
        out = floor.cache.find(100)->second;
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(MutexAndMapLookup);

void TypedGetOfACachedParameter(benchmark::State& state, const char* applet) {
    bench::OpenedApplet o(applet);
    if (!o.ok) return state.SkipWithError("open failed");
    uint32_t width = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.api.Fg_getParameterWithType(o.fg(), 100, &width, 1, FG_PARAM_TYPE_UINT32));
    }
}
BENCHMARK_CAPTURE(TypedGetOfACachedParameter, TetraFrameMosaic, "TetraFrameMosaic");
BENCHMARK_CAPTURE(TypedGetOfACachedParameter, TetraRowTrichrome, "TetraRowTrichrome");

// Floor of a design-backed set: the host's own typed set of the same design
// parameter, plus the lock and lookup of a typed call.
void HostSetPlusFloor(benchmark::State& state, const char* applet) {
    bench::HostOnDesign host(applet);
    if (!host.fg) return state.SkipWithError("host init failed");
    const int id = simhost_id_of("Device1_Process1_Camera_Camera_TxTriggerPacketMode");
    LockAndIds floor;
    uint32_t value = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(floor.mutex);
        benchmark::DoNotOptimize(floor.cache.find(200369));
        value ^= 1;
        benchmark::DoNotOptimize(Fg_setParameterWithType(host.fg, id, &value, 1, FG_PARAM_TYPE_UINT32));
        bench::keepLogSmall(state);
    }
}
BENCHMARK_CAPTURE(HostSetPlusFloor, TetraFrameMosaic, "TetraFrameMosaic");
BENCHMARK_CAPTURE(HostSetPlusFloor, TetraRowTrichrome, "TetraRowTrichrome");

void TypedSetOfADesignParameter(benchmark::State& state, const char* applet) {
    bench::OpenedApplet o(applet);
    if (!o.ok) return state.SkipWithError("open failed");
    int32_t mode = 0;
    for (auto _ : state) {
        mode ^= 1;
        benchmark::DoNotOptimize(
            o.api.Fg_setParameterWithType(o.fg(), 200369, &mode, 1, FG_PARAM_TYPE_INT32));
        bench::keepLogSmall(state);
    }
}
BENCHMARK_CAPTURE(TypedSetOfADesignParameter, TetraFrameMosaic, "TetraFrameMosaic");
BENCHMARK_CAPTURE(TypedSetOfADesignParameter, TetraRowTrichrome, "TetraRowTrichrome");

}  // namespace
