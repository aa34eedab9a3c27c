// Opens one applet plug-in on the simulated board the way the host does,
// prints what it learns, and closes it again.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "grabcore_sim.h"
#include "plugin_api.h"

namespace {

constexpr int kInfoAppletName = 0x1050;
constexpr int kInfoVersion = 0x1060;
constexpr int kInfoPortCount = 0x1200;

std::string infoText(const sim::PluginApi& api, int code) {
    const char* text = nullptr;
    int result = api.Info(code, 0, 0, nullptr, &text);
    if (result != 0 || !text) return "(none: " + std::to_string(result) + ")";
    return text;
}

int usage() {
    std::fprintf(stderr, "usage: probe <applet name | path to plug-in library> [flags]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    std::string path = argv[1];
    if (path.find('/') == std::string::npos) path = std::string(TEVO_PLUGIN_DIR) + "/lib" + path + ".so";
    const int flags = argc == 3 ? std::atoi(argv[2]) : 0;

    sim::PluginApi api;
    if (!api.load(path)) {
        std::fprintf(stderr, "probe: %s\n", api.error.c_str());
        return 1;
    }
    std::printf("plug-in:          %s\n", path.c_str());
    std::printf("applet name:      %s\n", infoText(api, kInfoAppletName).c_str());
    std::printf("version:          %s\n", infoText(api, kInfoVersion).c_str());
    std::printf("port count:       %d\n", api.Info(kInfoPortCount, 0, 0, nullptr, nullptr));

    sim::AppHandle handle;
    int error = 0;
    sim::openApplet(api, handle, simhost_device(), flags, &error);
    std::printf("Std_entry:        %s (error %d)\n", handle.applet ? "applet object created" : "failed", error);
    if (!handle.applet) return 1;
    std::printf("parameters:       %d\n", api.Fg_getNrOfParameter(handle.fg()));
    std::printf("last error:       %d\n", api.Fg_getLastErrorNumber(handle.fg()));
    std::printf("host calls:       %d\n", simhost_call_count());
    const int freed = api.Fg_FreeGrabber(handle.fg());
    std::printf("Fg_FreeGrabber:   %d\n", freed);
    return freed == 0 ? 0 : 1;
}
