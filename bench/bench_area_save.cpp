// Saving the configuration of TetraFrameMosaic through its export, beside
// writing the same bytes to the same file with one fwrite.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "grabcore_sim.h"
#include "plugin_api.h"

namespace {

struct SaveTarget {
    std::string dir, path;
    SaveTarget() {
        char pattern[] = "/tmp/tevo-bench-save-XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/mosaic.mcf";
    }
    ~SaveTarget() {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
};

struct OpenMosaic {
    sim::PluginApi api;
    sim::AppHandle handle;
    bool open() {
        simhost_reset();
        return api.load(std::string(TEVO_PLUGIN_DIR) + "/libTetraFrameMosaic.so") &&
               sim::openApplet(api, handle, simhost_device(), 0, nullptr);
    }
    ~OpenMosaic() {
        if (handle.applet) api.Fg_FreeGrabber(handle.fg());
    }
};

void SaveMosaic(benchmark::State& state) {
    OpenMosaic mosaic;
    if (!mosaic.open()) {
        state.SkipWithError("TetraFrameMosaic did not start");
        return;
    }
    SaveTarget target;
    for (auto _ : state) {
        if (mosaic.api.Fg_saveConfig(mosaic.handle.fg(), target.path.c_str()) != 0) state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveMosaic)->Unit(benchmark::kMicrosecond);

// Floor: the bytes of a saved file, written with one fwrite.
void SaveMosaicFwriteFloor(benchmark::State& state) {
    OpenMosaic mosaic;
    if (!mosaic.open()) {
        state.SkipWithError("TetraFrameMosaic did not start");
        return;
    }
    SaveTarget target;
    mosaic.api.Fg_saveConfig(mosaic.handle.fg(), target.path.c_str());
    std::ifstream in(target.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::FILE* f = std::fopen(target.path.c_str(), "w");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(SaveMosaicFwriteFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
