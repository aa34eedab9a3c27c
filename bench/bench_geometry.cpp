// A typed set of FG_WIDTH (checks, the buffer geometry and Bayer phase
// writes, the range updates with their memory reads) beside its floor: the
// simulated host's own cost of the same design writes and reads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_board.h"

namespace {

const char* const kWrites[] = {
    "Buffer_0_SensorWidth", "Buffer_0_XMirror", "Buffer_0_YMirror",  "Buffer_0_SensorHeight",
    "Buffer_0_PixelFormat", "Buffer_0_XLength", "Buffer_0_XOffset",  "Buffer_0_YLength",
    "Buffer_0_YOffset",     "Bayer_White_BayerInit", "Bayer_Bayer_BayerInit"};
// The range updates of a width read the link parallelism and the memory
// widths for the sensor width, and the memory widths for the sensor height.
const char* const kReads[] = {"Buffer_0_LinkPixelSpace_Parallelism", "Buffer_0_DRAM_RamAddressWidth",
                              "Buffer_0_DRAM_RamDataWidth", "Buffer_0_DRAM_RamAddressWidth",
                              "Buffer_0_DRAM_RamDataWidth"};

void HostCostOfAWidthSet(benchmark::State& state) {
    bench::HostOnDesign board;
    Fg_Struct_s* host = board.fg;
    if (!host) return state.SkipWithError("host init failed");
    std::vector<int> writes, reads;
    for (const char* name : kWrites) writes.push_back(simhost_id_of((std::string("Device1_Process1_") + name).c_str()));
    for (const char* name : kReads) reads.push_back(simhost_id_of((std::string("Device1_Process1_") + name).c_str()));
    uint32_t value = 1024;
    for (auto _ : state) {
        value ^= 4;
        for (int id : writes) benchmark::DoNotOptimize(Fg_setParameterWithType(host, id, &value, 1, FG_PARAM_TYPE_UINT32));
        for (int id : reads) {
            uint32_t word = 0;
            benchmark::DoNotOptimize(Fg_getParameterWithType(host, id, &word, 1, FG_PARAM_TYPE_UINT32));
        }
        bench::keepLogSmall(state);
    }
}
BENCHMARK(HostCostOfAWidthSet);

void TypedSetOfWidth(benchmark::State& state) {
    bench::OpenedApplet o;
    if (!o.ok) return state.SkipWithError("open failed");
    uint32_t width = 1024;
    for (auto _ : state) {
        width ^= 4;
        if (o.api.Fg_setParameterWithType(o.fg(), 100, &width, 1, FG_PARAM_TYPE_UINT32) != 0) {
            state.SkipWithError("width refused");
            break;
        }
        bench::keepLogSmall(state);
    }
}
BENCHMARK(TypedSetOfWidth);

}  // namespace
