// Start-up with defaults of the nine area applets beside the simulated
// host's own initialisation of the same design, and loading a saved
// TetraFrameMosaic configuration beside reading that file once line by line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_board.h"
#include "tevo/config_file_parser.h"
#include "unit/temp_dir.h"

namespace {

const char* const kAreaApplets[] = {"TetraFrameMosaic", "TetraFrameTrichrome", "TetraFrameMono",
                                    "BinaFrameMosaic",  "BinaFrameTrichrome",  "BinaFrameMono",
                                    "UnoFrameMosaic",   "UnoFrameTrichrome",   "UnoFrameMono"};

// The plug-in of an applet, loaded once for all of its benchmarks; null
// when it cannot be loaded.
sim::PluginApi* plugin(const std::string& applet) {
    static std::map<std::string, std::unique_ptr<sim::PluginApi>> loaded;
    std::unique_ptr<sim::PluginApi>& api = loaded[applet];
    if (!api) {
        api = std::make_unique<sim::PluginApi>();
        api->load(bench::pluginPath(applet));
    }
    return api->library ? api.get() : nullptr;
}

// Std_entry with `flags`, then Fg_FreeGrabber.
void StartUp(benchmark::State& state, const std::string& applet, int flags) {
    sim::PluginApi* api = plugin(applet);
    if (!api) return state.SkipWithError("the plug-in does not load");
    for (auto _ : state) {
        simhost_clear_calls();
        sim::AppHandle handle;
        if (!sim::openApplet(*api, handle, simhost_device(), flags, nullptr)) return state.SkipWithError("no applet");
        api->Fg_FreeGrabber(handle.fg());
    }
}

// Floor: the host's own part of it, the embedded design loaded and a host
// handle on it made and freed.
void HostInitOfDesignFloor(benchmark::State& state, const std::string& applet) {
    sim::PluginApi* api = plugin(applet);
    if (!api) return state.SkipWithError("the plug-in does not load");
    const bench::EmbeddedDesign embedded(*api);
    for (auto _ : state) {
        simhost_clear_calls();
        fpga_design* design = embedded.load();
        Fg_FreeGrabber(Fg_InitHandleSlaveAware("x.gliv", simhost_device(), design, 0));
        GlivUnloadGlivFile(design);
    }
}

const int kRegistered = [] {
    for (const char* applet : kAreaApplets) {
        const std::string name(applet);
        benchmark::RegisterBenchmark(("StartUpWithDefaults/" + name).c_str(), StartUp, name, 0)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("StartUpWithoutDefaults/" + name).c_str(), StartUp, name, 1)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("HostInitOfDesignFloor/" + name).c_str(), HostInitOfDesignFloor, name)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

// TetraFrameMosaic with its defaults and the file it saved.
struct SavedMosaic : bench::SavedConfiguration {
    SavedMosaic() : SavedConfiguration("TetraFrameMosaic") {}
};

void LoadMosaic(benchmark::State& state) {
    SavedMosaic mosaic;
    if (!mosaic.ok) state.SkipWithError("TetraFrameMosaic did not save");
    for (auto _ : state)
        if (mosaic.applet.api.Fg_loadConfig(mosaic.applet.fg(), mosaic.path.c_str()) != 0)
            state.SkipWithError("load failed");
}
BENCHMARK(LoadMosaic)->Unit(benchmark::kMicrosecond);

// Floor: the saved file opened and read once, line by line.
void ReadMosaicLinesFloor(benchmark::State& state) {
    SavedMosaic mosaic;
    if (!mosaic.ok) state.SkipWithError("TetraFrameMosaic did not save");
    int lines = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(mosaic.path.c_str(), "r");
        if (!f) {
            state.SkipWithError("cannot read");
            break;
        }
        char line[256];
        lines = 0;
        while (std::fgets(line, sizeof line, f)) ++lines;
        benchmark::DoNotOptimize(line);
        std::fclose(f);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(ReadMosaicLinesFloor)->Unit(benchmark::kMicrosecond);

// Where a load's time goes besides the setters: every key of every section
// read once through the configuration parser, which searches each key from
// the top of the file.
void ReadMosaicKeysThroughParser(benchmark::State& state) {
    SavedMosaic mosaic;
    if (!mosaic.ok) state.SkipWithError("TetraFrameMosaic did not save");
    std::vector<std::pair<int, std::string>> keys;  // section index, key
    int section = -1;
    std::FILE* f = std::fopen(mosaic.path.c_str(), "r");
    char line[256];
    while (f && std::fgets(line, sizeof line, f)) {
        const std::string text = line;
        if (text.rfind("[Port ", 0) == 0) section = text[6] - 'A';
        const std::size_t equals = text.find('=');
        if (section >= 0 && equals != std::string::npos) keys.emplace_back(section, text.substr(0, equals));
    }
    if (f) std::fclose(f);
    for (auto _ : state) {
        Fg_ConfigFileParser parser(nullptr, mosaic.path.c_str(), true);
        char value[1024];
        for (const auto& [port, key] : keys) benchmark::DoNotOptimize(parser.parseKeySection(port, key.c_str(), value));
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(ReadMosaicKeysThroughParser)->Unit(benchmark::kMicrosecond);

}  // namespace
