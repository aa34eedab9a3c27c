// The smallest applet object over the base class, for tests and benchmarks
// of the base services: identity, and configuration hooks that write and
// read `keysPerPort` integer keys on each of its ports.
#ifndef TEVO_TESTS_MINIMAL_APPLET_H
#define TEVO_TESTS_MINIMAL_APPLET_H

#include <string>

#include "tevo/config_file_parser.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/parameter_info.h"

namespace testing_support {

// The pure-virtual parameter calls are stubs that return 0 or null, so only the base class's own
// services do any work.
class MinimalApplet : public FgKxWrapper {
public:
    // `type` is kept as a pointer and not copied, so the text must outlive the object.
    explicit MinimalApplet(const char* type = "TetraFrameMosaic", int ports = 2) : FgKxWrapper(ports), type_(type), ports_(ports) {}

    // Reads `keysPerPort` keys on each of the first `configPorts` ports and returns false at the
    // first key the parser fails. It keeps port 0's first key in `loadedFirst`, and if every key
    // was read it returns `acceptLoad`. `loads` counts every call, failed ones included.
    bool loadConfig(Fg_ConfigFileParser& parser) override {
        ++loads;
        for (int port = 0; port < configPorts; ++port) {
            for (int k = 0; k < keysPerPort; ++k) {
                int value = 0;
                if (parser.parseIntKeySection(port, keyName(k).c_str(), &value) != 0) return false;
                if (port == 0 && k == 0) loadedFirst = value;
            }
        }
        return acceptLoad;
    }
    // Each port gets its own section with key k set to 100000 + k, so FG_KEY_2 is 100002. When
    // `withDouble` is set, the port also gets the double 1/3.
    void saveConfig(Fg_ConfigFileParser& parser) override {
        for (int port = 0; port < configPorts; ++port) {
            parser.writeConfigFileByPort(port);
            for (int k = 0; k < keysPerPort; ++k) parser.writeConfigFileIntKey(keyName(k).c_str(), 100000 + k);
            if (withDouble) parser.writeConfigFileDoubleKey("FG_TRIGGER_FRAMESPERSECOND", 1.0 / 3.0);
        }
    }
    int processChannelToDma(int, int) override { return 0; }
    int mapDmaToFormat(int) override { return 0; }
    int setDmaAlignment(int, int) override { return 0; }
    int getDmaAlignment(int) override { return 0; }
    void createUserParameters() override {}
    void completeStartUp(int) override {}
    int Fg_setParameterWithType(int, const void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterWithType(int, void*, int, FgParamTypes) override { return 0; }
    int Fg_freeParameterString(int, void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterIdByName(const char*) override { return 0; }
    const char* Fg_getParameterName(int) override { return nullptr; }
    int Fg_getParameterId(int) override { return 0; }
    int Fg_getParameterCount() override { return 0; }
    const char* getManufacturer() const override { return "Ostrel Works GmbH"; }
    const char* getCameraType() const override { return type_; }
    const char* getCameraVersion() const override { return "2.6"; }
    int getAppletID() const override { return 0; }

    // Hands the design to the base class with a null first handle.
    void useDesign(fpga_design* design) { initHandles(nullptr, design); }

    // `groups` groups of `perGroup` integer parameters on a port.
    void describe(int port, int groups = 1, int perGroup = 1) {
        // Group 0 is "Sensor Geometry" and its first parameter is FG_SENSORWIDTH. Ids depend only
        // on i, so groups=2 with perGroup=2 adds 200220 and 200221 in each group.
        for (int g = 0; g < groups; ++g) {
            const std::string group = g == 0 ? "Sensor Geometry" : "Group " + std::to_string(g);
            RegisterInfo* parent = parameterInfo()->addGroupInfo(port, nullptr, group.c_str());
            for (int i = 0; i < perGroup; ++i) {
                const std::string id = g == 0 && i == 0 ? "FG_SENSORWIDTH" : "FG_P" + std::to_string(g) + "_" + std::to_string(i);
                parameterInfo()->addInfoUInt(parent, "Sensor Width", id.c_str(), 8, 8192, 1, 3, 2, 1, "pixel", 200220 + i, port);
            }
        }
    }

    static std::string keyName(int k) { return k == 0 ? "FG_TIMEOUT" : "FG_KEY_" + std::to_string(k); }

    const char* type_;
    int ports_;
    // Ports that loadConfig and saveConfig visit, counted from port 0.
    int configPorts = 1;
    int keysPerPort = 1;
    bool withDouble = true;
    int loads = 0;
    int loadedFirst = 0;
    // The result a load returns once every key was read.
    bool acceptLoad = true;
};

}  // namespace testing_support

#endif
