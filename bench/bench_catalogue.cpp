// The XML description of a real port: TetraFrameMosaic's full catalogue of
// port 0, size query plus fetch as a host does it, beside copying a string
// of the same length into a caller's buffer. (Start-up with the catalogue
// is OpenClose in bench_startup.cpp, beside the host's own initialisation.)
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_board.h"

namespace {

// Size query, then the fetch into `buffer`; false when either fails.
bool xml(bench::OpenedApplet& applet, int port, std::vector<char>& buffer) {
    unsigned int size = 0;
    if (applet.api.Fg_getParameterInfoXML(applet.fg(), port, nullptr, &size) != 0) return false;
    buffer.resize(size);
    return applet.api.Fg_getParameterInfoXML(applet.fg(), port, buffer.data(), &size) == 0;
}

void XmlRealPort(benchmark::State& state) {
    bench::OpenedApplet applet;
    if (!applet.ok) return state.SkipWithError("open failed");
    std::vector<char> buffer;
    for (auto _ : state) {
        if (!xml(applet, 0, buffer)) {
            state.SkipWithError("Fg_getParameterInfoXML failed");
            return;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["bytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(XmlRealPort)->Unit(benchmark::kMicrosecond);

// Floor: copying a string of the same length into a caller's buffer.
void XmlRealPortCopyFloor(benchmark::State& state) {
    std::vector<char> buffer;
    {
        bench::OpenedApplet applet;
        if (!applet.ok || !xml(applet, 0, buffer)) {
            state.SkipWithError("no description to size the copy");
            return;
        }
    }
    const std::string text(buffer.size() - 1, 'x');
    for (auto _ : state) {
        std::memcpy(buffer.data(), text.c_str(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["bytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(XmlRealPortCopyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
