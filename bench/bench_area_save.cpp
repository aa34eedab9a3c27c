// Saving the configuration of TetraFrameMosaic through its export, beside
// writing the same bytes to the same file with one fwrite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "grabcore_sim.h"
#include "plugin_api.h"
#include "unit/temp_dir.h"

namespace {

// TetraFrameMosaic started with its defaults, and a folder to save into.
struct SavedMosaic {
    sim::PluginApi api;
    sim::AppHandle handle;
    tevo_test::TempDir dir;
    std::string path = dir.file("mosaic.mcf");

    explicit SavedMosaic(benchmark::State& state) {
        simhost_reset();
        if (!api.load(std::string(TEVO_PLUGIN_DIR) + "/libTetraFrameMosaic.so") ||
            !sim::openApplet(api, handle, simhost_device(), 0, nullptr))
            state.SkipWithError("TetraFrameMosaic did not start");
    }
    ~SavedMosaic() {
        if (handle.applet) api.Fg_FreeGrabber(handle.fg());
    }
    bool save() { return handle.applet && api.Fg_saveConfig(handle.fg(), path.c_str()) == 0; }
};

void SaveMosaic(benchmark::State& state) {
    SavedMosaic mosaic(state);
    for (auto _ : state) {
        if (!mosaic.save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveMosaic)->Unit(benchmark::kMicrosecond);

// Floor: the bytes of a saved file, written with one fwrite.
void SaveMosaicFwriteFloor(benchmark::State& state) {
    SavedMosaic mosaic(state);
    if (!mosaic.save()) state.SkipWithError("save failed");
    std::ifstream in(mosaic.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::FILE* f = std::fopen(mosaic.path.c_str(), "w");
        if (!f) {
            state.SkipWithError("cannot write");
            break;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(SaveMosaicFwriteFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
