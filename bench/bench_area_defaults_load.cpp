// Start-up with and without defaults of every applet beside the simulated
// host's own initialisation of the same design, and loading a saved
// TetraFrameMosaic configuration beside its floors: the same host calls
// replayed without the plug-in, and reading the file once line by line.
#include <benchmark/benchmark.h>

#include <algorithm>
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

const char* const kApplets[] = {"TetraFrameMosaic", "TetraFrameTrichrome", "TetraFrameMono",  "BinaFrameMosaic",
                                "BinaFrameTrichrome", "BinaFrameMono",     "UnoFrameMosaic",  "UnoFrameTrichrome",
                                "UnoFrameMono",     "TetraRowTrichrome",   "TetraRowMono",    "BinaRowTrichrome",
                                "BinaRowMono",      "UnoRowTrichrome",     "UnoRowMono"};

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
    for (const char* applet : kApplets) {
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
    for (auto _ : state) {
        simhost_clear_calls();  // as the replay floor does: the host's call log never grows long
        if (mosaic.applet.api.Fg_loadConfig(mosaic.applet.fg(), mosaic.path.c_str()) != 0)
            return state.SkipWithError("load failed");
    }
}
BENCHMARK(LoadMosaic)->Unit(benchmark::kMicrosecond);

// One host call of a load, as the simulated host logged it, made again.
struct HostCall {
    bool set;
    int id, dmaIndex, type;
    int64_t value;
    double dvalue;
    std::string text;
};

std::vector<HostCall> callsOfOneLoad(SavedMosaic& mosaic) {
    simhost_clear_calls();
    std::vector<HostCall> calls;
    if (mosaic.applet.api.Fg_loadConfig(mosaic.applet.fg(), mosaic.path.c_str()) != 0) return calls;
    for (int i = 0; i < simhost_call_count(); ++i) {
        SimHostCall c{};
        simhost_call(i, &c);
        const std::string name = c.call;
        if (name != "Fg_setParameterWithType" && name != "Fg_getParameterWithType") continue;
        calls.push_back({name == "Fg_setParameterWithType", c.id, c.dmaIndex, c.type, c.value, c.dvalue, c.text});
    }
    return calls;
}

// Floor: the host's own cost of a load, every design write and read the
// load makes replayed on a host handle of the same design without the
// plug-in (block contents are zeros of the logged length).
void LoadMosaicHostReplayFloor(benchmark::State& state) {
    SavedMosaic mosaic;
    if (!mosaic.ok) return state.SkipWithError("TetraFrameMosaic did not save");
    const std::vector<HostCall> calls = callsOfOneLoad(mosaic);
    if (calls.empty()) return state.SkipWithError("the load made no host calls");
    bench::HostOnDesign host("TetraFrameMosaic");
    std::vector<uint32_t> block(1 << 17);
    char text[1024];
    for (auto _ : state) {
        simhost_clear_calls();
        for (const HostCall& c : calls) {
            union {
                int64_t i;
                double d;
            } word{};
            void* value = &word;
            FieldParameterInt_s element{};
            FieldParameterAccess access{};
            switch (c.type) {
                case FG_PARAM_TYPE_DOUBLE: word.d = c.dvalue; break;
                case FG_PARAM_TYPE_STRING:
                    std::snprintf(text, sizeof text, "%s", c.text.c_str());
                    value = text;
                    break;
                case FG_PARAM_TYPE_FIELD_ELEMENT:
                    element.index = static_cast<uint32_t>(c.dvalue);
                    element.value = static_cast<uint32_t>(c.value);
                    value = &element;
                    break;
                case FG_PARAM_TYPE_FIELD_BLOCK:
                    access.vtype = FG_PARAM_TYPE_UINT32;
                    access.index = static_cast<uint32_t>(c.dvalue);
                    access.count = static_cast<uint32_t>(std::min<int64_t>(c.value, block.size()));
                    access.values = block.data();
                    value = &access;
                    break;
                default: word.i = c.value; break;
            }
            const auto type = static_cast<FgParamTypes>(c.type);
            benchmark::DoNotOptimize(c.set ? Fg_setParameterWithType(host.fg, c.id, value, c.dmaIndex, type)
                                           : Fg_getParameterWithType(host.fg, c.id, value, c.dmaIndex, type));
        }
    }
    state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(LoadMosaicHostReplayFloor)->Unit(benchmark::kMicrosecond);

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
// read once through the configuration parser.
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
