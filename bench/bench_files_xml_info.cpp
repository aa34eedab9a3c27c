// The XML description of one port, Info's name query, and configuration
// save and load, each beside a floor measured in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "minimal_applet.h"
#include "plugin_api.h"

using testing_support::MinimalApplet;

namespace {

// About the size of one camera process of an area applet.
constexpr int kGroups = 20;
constexpr int kPerGroup = 15;

// Each round makes the size query with a null buffer and then the fetch into a buffer of that
// size; the buffer keeps its storage after the first round.
void XmlOnePort(benchmark::State& state) {
    MinimalApplet applet;
    applet.describe(0, kGroups, kPerGroup);
    std::vector<char> buffer;
    for (auto _ : state) {
        unsigned int size = 0;
        applet.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size);
        buffer.resize(size);
        applet.Fg_getParameterInfoXML(nullptr, 0, buffer.data(), &size);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["bytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(XmlOnePort)->Unit(benchmark::kMicrosecond);

// Floor: copying a string of the same length into a caller's buffer.
void XmlCopyFloor(benchmark::State& state) {
    MinimalApplet applet;
    applet.describe(0, kGroups, kPerGroup);
    unsigned int size = 0;
    applet.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size);
    // The reported size counts the terminating zero, so size-1 characters plus that zero fill the
    // buffer exactly, as the fetch does.
    const std::string text(size - 1, 'x');
    std::vector<char> buffer(size);
    for (auto _ : state) {
        // strncpy copies the size-1 characters and writes the zero into the last byte.
        std::strncpy(buffer.data(), text.c_str(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(XmlCopyFloor)->Unit(benchmark::kMicrosecond);

void InfoNameQuery(benchmark::State& state) {
    sim::PluginApi api;
    if (!api.load(std::string(TEVO_PLUGIN_DIR) + "/libTetraFrameMosaic.so")) {
        state.SkipWithError(api.error.c_str());
        return;
    }
    const char* names[] = {"FG_YES", "ATM_SYNCHRONIZED", "CAM_D_NOT_PULSEGEN3", "BayerBG14"};
    size_t i = 0;
    // `i++ & 3` cycles the four names in order: 0, 1, 2, 3, 0, and so on.
    for (auto _ : state) {
        // const_cast is needed because Info takes the name as a non-const char pointer.
        benchmark::DoNotOptimize(api.Info(0x1100, 0, 0, const_cast<char*>(names[i++ & 3]), nullptr));
    }
}
BENCHMARK(InfoNameQuery);

// A configuration of four sections of 130 keys each.
struct ConfigFile {
    std::string dir, path;
    ConfigFile() {
        // mkdtemp rewrites the six X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/tevo-bench-XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/bench.mcf";
    }
    ~ConfigFile() {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
};

// The static applet is built once and shared by all three configuration benchmarks; each call sets
// the fields again, so every benchmark sees four ports of 130 keys without doubles.
MinimalApplet& configApplet() {
    static MinimalApplet applet("TetraFrameMosaic", 4);
    applet.configPorts = 4;
    applet.keysPerPort = 130;
    applet.withDouble = false;
    return applet;
}

void ConfigSave(benchmark::State& state) {
    ConfigFile file;
    // Each round overwrites the same file.
    for (auto _ : state) benchmark::DoNotOptimize(configApplet().Fg_saveConfig(nullptr, file.path.c_str()));
}
BENCHMARK(ConfigSave)->Unit(benchmark::kMicrosecond);

void ConfigLoad(benchmark::State& state) {
    ConfigFile file;
    // The file is saved once before timing so that each round loads what this same applet wrote.
    configApplet().Fg_saveConfig(nullptr, file.path.c_str());
    for (auto _ : state) {
        if (configApplet().Fg_loadConfig(nullptr, file.path.c_str()) != 0) state.SkipWithError("load failed");
    }
}
BENCHMARK(ConfigLoad)->Unit(benchmark::kMicrosecond);

// Floor: reading the same file once, line by line.
void ConfigReadOnceFloor(benchmark::State& state) {
    ConfigFile file;
    configApplet().Fg_saveConfig(nullptr, file.path.c_str());
    char line[256];
    for (auto _ : state) {
        FILE* f = std::fopen(file.path.c_str(), "r");
        int lines = 0;
        while (std::fgets(line, sizeof line, f)) ++lines;
        std::fclose(f);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(ConfigReadOnceFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
