// One line-scan plug-in opened on the simulated board for the line trigger
// tests: the area trigger board's typed calls, design values and live
// records, and the design writes with their value types.
#ifndef TEVO_TESTS_LINE_TRIGGER_FIXTURE_H
#define TEVO_TESTS_LINE_TRIGGER_FIXTURE_H

#include <charconv>
#include <string>
#include <vector>

#include "trigger_fixture.h"

namespace testing_support {

inline const std::vector<std::string>& lineApplets() {
    static const std::vector<std::string> names = {"TetraRowTrichrome", "TetraRowMono",    "BinaRowTrichrome",
                                                   "BinaRowMono",       "UnoRowTrichrome", "UnoRowMono"};
    return names;
}

// A double in its shortest form that reads back as the same double.
inline std::string shortest(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Access words of the records.
enum { kReadOnly = 1, kReadWrite = 3, kRwc = 7 };

struct LineTriggerBoard : TriggerBoard {
    using TriggerBoard::TriggerBoard;

    // Host id of a register of camera k's trigger module, "Trigger_<name>"
    // or "InputSignal_<name>".
    static int cameraId(int k, const std::string& name) {
        return designId("Device1_Process" + std::to_string(k) + "_Trigger_" + name);
    }

    // The design writes since the last clear as "name=value:type", each
    // checked to carry the DMA index of `camera`. Names of the camera's own
    // process come after "Device1_Process<k>_Trigger_", any other after
    // "Device1_"; doubles in their shortest form.
    std::vector<std::string> writes(int camera) const {
        const std::string own = "Device1_Process" + std::to_string(camera) + "_Trigger_";
        std::vector<std::string> out;
        for (const DesignAccess& a : designAccesses("", false)) {
            EXPECT_EQ(a.call.dmaIndex, camera) << a.name;
            std::string name = a.name;
            if (name.rfind(own, 0) == 0)
                name.erase(0, own.size());
            else if (name.rfind("Device1_", 0) == 0)
                name.erase(0, 8);
            const std::string value =
                a.call.type == FG_PARAM_TYPE_DOUBLE ? shortest(a.call.dvalue) : std::to_string(a.call.value);
            out.push_back(name + "=" + value + ":" + std::to_string(a.call.type));
        }
        return out;
    }

    double maximum(int id, int port = 0) { return records(port).at(id)->value.f64.max; }
};

}  // namespace testing_support

#endif
