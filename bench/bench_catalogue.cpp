// The XML description of a real port: TetraFrameMosaic's full catalogue of
// port 0, size query plus fetch as a host does it, beside copying a string
// of the same length into a caller's buffer. (Start-up with the catalogue
// is OpenClose in bench_startup.cpp, beside the host's own initialisation.)
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_api.h"

namespace {

// One applet opened on the simulated board for a whole benchmark.
class OpenApplet {
public:
    explicit OpenApplet(const char* applet) {
        if (!api_.load(std::string(TEVO_PLUGIN_DIR) + "/lib" + applet + ".so")) {
            error_ = api_.error;
            return;
        }
        if (!sim::openApplet(api_, handle_, simhost_device(), 0, nullptr)) error_ = "Std_entry failed";
    }
    ~OpenApplet() {
        if (handle_.applet) api_.Fg_FreeGrabber(handle_.fg());
    }
    OpenApplet(const OpenApplet&) = delete;
    OpenApplet& operator=(const OpenApplet&) = delete;

    const std::string& error() const { return error_; }
    // Size query, then the fetch into `buffer`; false when either fails.
    bool xml(int port, std::vector<char>& buffer) {
        unsigned int size = 0;
        if (api_.Fg_getParameterInfoXML(handle_.fg(), port, nullptr, &size) != 0) return false;
        buffer.resize(size);
        return api_.Fg_getParameterInfoXML(handle_.fg(), port, buffer.data(), &size) == 0;
    }

private:
    sim::PluginApi api_;
    sim::AppHandle handle_;
    std::string error_;
};

void XmlRealPort(benchmark::State& state) {
    OpenApplet applet("TetraFrameMosaic");
    if (!applet.error().empty()) {
        state.SkipWithError(applet.error().c_str());
        return;
    }
    std::vector<char> buffer;
    for (auto _ : state) {
        if (!applet.xml(0, buffer)) {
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
        OpenApplet applet("TetraFrameMosaic");
        if (!applet.error().empty() || !applet.xml(0, buffer)) {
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
