// Loading a saved TetraRowTrichrome configuration beside its floor: the
// simulated host's own cost of the host calls that load makes, replayed on
// the host's own handle without the plug-in, plus reading the file once
// line by line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_board.h"
#include "unit/temp_dir.h"

namespace {

// TetraRowTrichrome with its defaults and the file it saved.
struct SavedTrichrome : bench::SavedConfiguration {
    SavedTrichrome() : SavedConfiguration("TetraRowTrichrome") {}
};

void LoadTrichrome(benchmark::State& state) {
    SavedTrichrome saved;
    if (!saved.ok) return state.SkipWithError("TetraRowTrichrome did not save");
    for (auto _ : state) {
        bench::keepLogSmall(state);
        if (saved.applet.api.Fg_loadConfig(saved.applet.fg(), saved.path.c_str()) != 0)
            return state.SkipWithError("load failed");
    }
}
BENCHMARK(LoadTrichrome)->Unit(benchmark::kMicrosecond);

// One host call of the load, ready to be made again.
struct Replayed {
    SimHostCall call;
    std::vector<uint32_t> block;  // the elements of a field block
};

void replay(Fg_Struct_s* fg, Replayed& r) {
    const SimHostCall& c = r.call;
    const auto type = static_cast<FgParamTypes>(c.type);
    if (std::strcmp(c.call, "Fg_getParameterIdByName") == 0) {
        benchmark::DoNotOptimize(Fg_getParameterIdByName(fg, c.text));
        return;
    }
    const bool write = std::strcmp(c.call, "Fg_setParameterWithType") == 0;
    if (!write && std::strcmp(c.call, "Fg_getParameterWithType") != 0) return;
    union {
        uint32_t u32;
        int64_t i64;
        double f64;
        char text[1024];
    } value{};
    FieldParameterInt_s element{static_cast<uint32_t>(c.value), static_cast<uint32_t>(c.dvalue)};
    FieldParameterAccess block{FG_PARAM_TYPE_UINT32, static_cast<uint32_t>(c.dvalue),
                               static_cast<uint32_t>(r.block.size()), r.block.data()};
    void* pointer = &value;
    switch (type) {
        case FG_PARAM_TYPE_INT32:
        case FG_PARAM_TYPE_UINT32: value.u32 = static_cast<uint32_t>(c.value); break;
        case FG_PARAM_TYPE_INT64:
        case FG_PARAM_TYPE_UINT64: value.i64 = c.value; break;
        case FG_PARAM_TYPE_DOUBLE: value.f64 = c.dvalue; break;
        case FG_PARAM_TYPE_STRING: std::snprintf(value.text, sizeof value.text, "%s", c.text); break;
        case FG_PARAM_TYPE_FIELD_ELEMENT: pointer = &element; break;
        case FG_PARAM_TYPE_FIELD_BLOCK: pointer = &block; break;
        default: return;
    }
    benchmark::DoNotOptimize(write ? Fg_setParameterWithType(fg, c.id, pointer, c.dmaIndex, type)
                                   : Fg_getParameterWithType(fg, c.id, pointer, c.dmaIndex, type));
}

// Floor: the same host calls on the host's own handle, and the file read
// once line by line.
void LoadTrichromeHostAndReadFloor(benchmark::State& state) {
    std::vector<Replayed> calls;
    tevo_test::TempDir dir;
    std::string path;
    {
        SavedTrichrome saved;
        if (!saved.ok) return state.SkipWithError("TetraRowTrichrome did not save");
        simhost_clear_calls();
        if (saved.applet.api.Fg_loadConfig(saved.applet.fg(), saved.path.c_str()) != 0)
            return state.SkipWithError("load failed");
        for (int i = 0; i < simhost_call_count(); ++i) {
            Replayed r{};
            simhost_call(i, &r.call);
            if (r.call.type == FG_PARAM_TYPE_FIELD_BLOCK) r.block.assign(static_cast<std::size_t>(r.call.value), 0);
            calls.push_back(std::move(r));
        }
        path = dir.write("copy.mcf", tevo_test::TempDir::read(saved.path));
    }
    bench::HostOnDesign host("TetraRowTrichrome");
    if (!host.fg) return state.SkipWithError("no host handle");
    for (auto _ : state) {
        bench::keepLogSmall(state);
        for (Replayed& r : calls) replay(host.fg, r);
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f) return state.SkipWithError("cannot read");
        char line[256];
        while (std::fgets(line, sizeof line, f)) benchmark::DoNotOptimize(line);
        std::fclose(f);
    }
    state.counters["host calls"] = static_cast<double>(calls.size());
}
BENCHMARK(LoadTrichromeHostAndReadFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
