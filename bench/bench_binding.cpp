// Name lookups through the exports, and the host's own cost of binding the
// design list, each beside a floor measured in the same run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_board.h"

namespace {

std::vector<std::string> designList() {
    std::vector<std::string> names;
    std::ifstream in(std::string(TEVO_SOURCE_DIR) + "/tests/data/design_lists/TetraFrameMosaic.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

// Floor: the host's own answer to every name of the design list.
void HostLookupsOfTheDesignList(benchmark::State& state) {
    const std::vector<std::string> names = designList();
    bench::HostOnDesign board;
    Fg_Struct_s* host = board.fg;
    for (auto _ : state) {
        simhost_clear_calls();
        for (const auto& name : names) benchmark::DoNotOptimize(Fg_getParameterIdByName(host, name.c_str()));
    }
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(HostLookupsOfTheDesignList)->Unit(benchmark::kMicrosecond);

void ParameterIdByName(benchmark::State& state) {
    bench::OpenedApplet o;
    if (!o.ok) return state.SkipWithError("open failed");
    const char* names[] = {"FG_WIDTH", "FG_PIXELFORMAT", "FG_TRIGGERMODE", "FG_NO_SUCH_NAME"};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(o.api.Fg_getParameterIdByName(o.fg(), names[i++ & 3]));
}
BENCHMARK(ParameterIdByName);

void EventMask(benchmark::State& state) {
    bench::OpenedApplet o;
    if (!o.ok) return state.SkipWithError("open failed");
    const char* names[] = {"FG_TRIGGER_INPUT0_RISING", "FG_OVERFLOW_CAM0", "Device1_Process0_Overflow_Overflow",
                           "NO_SUCH_EVENT"};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(o.api.Fg_getEventMask(o.fg(), names[i++ & 3]));
}
BENCHMARK(EventMask);

// Floor: a plain map lookup of a C string among as many names.
void PlainMapLookup(benchmark::State& state) {
    std::map<std::string, int, std::less<>> map;
    for (int k = 0; k < 162; ++k) map["FG_NAME_" + std::to_string(k * 7919)] = k;
    map["FG_WIDTH"] = 100;
    const char* names[] = {"FG_WIDTH", "FG_NAME_7919", "FG_NAME_1000", "FG_NO_SUCH_NAME"};
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(std::string_view(names[i++ & 3]));
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(PlainMapLookup);

}  // namespace
