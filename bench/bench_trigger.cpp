// The area trigger's two busiest setters beside the simulated host's own
// cost of the same design accesses: one software trigger pulse (one write
// and its pulse pause) and a frame-rate set (the eight period-fit reads and
// the period register write).
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "bench_board.h"

namespace {

constexpr int kRate = 90, kMode = 300200, kState = 300201, kQueueMode = 300214, kSend = 8800;
const std::string kTrigger = "Device1_Process4_Trigger_TriggerCam0_";

// TetraFrameMosaic with camera 0 in software mode, running, queue on.
struct Board : bench::OpenedApplet {
    Fg_Struct_s* host = nullptr;  // the host's own handle behind the plug-in

    Board() {
        if (!ok) return;
        int32_t value = 4;
        api.Fg_setParameterWithType(fg(), kMode, &value, 0, FG_PARAM_TYPE_INT32);
        value = 0;
        api.Fg_setParameterWithType(fg(), kState, &value, 0, FG_PARAM_TYPE_INT32);
        value = 1;
        api.Fg_setParameterWithType(fg(), kQueueMode, &value, 0, FG_PARAM_TYPE_INT32);
        // A pass-through export hands the host its own handle; the log keeps it.
        simhost_clear_calls();
        api.Fg_getStatusEx(fg(), 0, 0, 0, 0);
        SimHostCall call{};
        if (simhost_call(0, &call) == 0) host = static_cast<Fg_Struct_s*>(call.pointer);
    }
    bool ready() const { return host != nullptr; }
};

void HostPulseWrite(benchmark::State& state) {
    Board board;
    if (!board.ready()) return state.SkipWithError("open failed");
    const int id = simhost_id_of((kTrigger + "TriggerMode_SoftwareTrigger_Mode").c_str());
    const uint32_t pulse = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fg_setParameterWithType(board.host, id, &pulse, 0, FG_PARAM_TYPE_UINT32));
        bench::keepLogSmall(state);
    }
}
BENCHMARK(HostPulseWrite);

// The same write followed by the 60 ns pause that each pulse takes.
void HostPulseWriteAndPause(benchmark::State& state) {
    Board board;
    if (!board.ready()) return state.SkipWithError("open failed");
    const int id = simhost_id_of((kTrigger + "TriggerMode_SoftwareTrigger_Mode").c_str());
    const uint32_t pulse = 2;
    const timespec pause{0, 60};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fg_setParameterWithType(board.host, id, &pulse, 0, FG_PARAM_TYPE_UINT32));
        nanosleep(&pause, nullptr);
        bench::keepLogSmall(state);
    }
}
BENCHMARK(HostPulseWriteAndPause);

void SoftwareTriggerOnePulse(benchmark::State& state) {
    Board board;
    if (!board.ready()) return state.SkipWithError("open failed");
    const uint32_t count = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.api.Fg_setParameterWithType(board.fg(), kSend, &count, 0, FG_PARAM_TYPE_UINT32));
        bench::keepLogSmall(state);
    }
}
BENCHMARK(SoftwareTriggerOnePulse);

void HostPeriodFitAndWrite(benchmark::State& state) {
    Board board;
    if (!board.ready()) return state.SkipWithError("open failed");
    int reads[8];
    for (int n = 0; n < 4; ++n) {
        const std::string g = kTrigger + "PulseFormGenerators_PulseFormGenerator" + std::to_string(n);
        reads[2 * n] = simhost_id_of((g + "_Delay_Delay_Width").c_str());
        reads[2 * n + 1] = simhost_id_of((g + "_Width_Width").c_str());
    }
    const int period = simhost_id_of((kTrigger + "Generators_Generator_MinimumPeriod_Number").c_str());
    uint32_t value = 159990;
    for (auto _ : state) {
        for (int id : reads) {
            uint64_t ticks = 0;
            benchmark::DoNotOptimize(Fg_getParameterWithType(board.host, id, &ticks, 0, FG_PARAM_TYPE_UINT32));
        }
        value ^= 1;
        benchmark::DoNotOptimize(Fg_setParameterWithType(board.host, period, &value, 0, FG_PARAM_TYPE_UINT32));
        bench::keepLogSmall(state);
    }
}
BENCHMARK(HostPeriodFitAndWrite);

void FrameRateSet(benchmark::State& state) {
    Board board;
    if (!board.ready()) return state.SkipWithError("open failed");
    double rate = 1000.0;
    for (auto _ : state) {
        rate = rate == 1000.0 ? 999.0 : 1000.0;
        benchmark::DoNotOptimize(board.api.Fg_setParameterWithType(board.fg(), kRate, &rate, 0, FG_PARAM_TYPE_DOUBLE));
        bench::keepLogSmall(state);
    }
}
BENCHMARK(FrameRateSet);

}  // namespace
