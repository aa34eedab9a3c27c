// A typed set of FG_WIDTH (checks, the buffer geometry and Bayer phase
// writes, the range updates with their memory reads) beside its floor: the
// simulated host's own cost of the same design writes and reads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_api.h"
#include "torvel.h"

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
    sim::PluginApi api;
    api.load(std::string(TEVO_PLUGIN_DIR) + "/libTetraFrameMosaic.so");
    const void* data = nullptr;
    uintptr_t size = 0;  // Info's data slot is pointer-sized
    api.Info(0x412, 0, 0, &size, &data);
    fpga_design* design = GlivLoadDesignFromBuffer(data, static_cast<unsigned int>(size), 1);
    Fg_Struct_s* host = Fg_InitHandleSlaveAware("TetraFrameMosaic.gliv", simhost_device(), design, 0);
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
        if ((state.iterations() & 1023) == 0) simhost_clear_calls();
    }
    Fg_FreeGrabber(host);
    GlivUnloadGlivFile(design);
}
BENCHMARK(HostCostOfAWidthSet);

void TypedSetOfWidth(benchmark::State& state) {
    sim::PluginApi api;
    sim::AppHandle handle;
    int error = 0;
    if (!api.load(std::string(TEVO_PLUGIN_DIR) + "/libTetraFrameMosaic.so") ||
        !sim::openApplet(api, handle, simhost_device(), 0, &error))
        return state.SkipWithError("open failed");
    uint32_t width = 1024;
    for (auto _ : state) {
        width ^= 4;
        if (api.Fg_setParameterWithType(handle.fg(), 100, &width, 1, FG_PARAM_TYPE_UINT32) != 0) {
            state.SkipWithError("width refused");
            break;
        }
        if ((state.iterations() & 1023) == 0) simhost_clear_calls();
    }
    api.Fg_FreeGrabber(handle.fg());
}
BENCHMARK(TypedSetOfWidth);

}  // namespace
