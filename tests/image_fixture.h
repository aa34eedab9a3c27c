// One area plug-in opened on the simulated board for the image-path tests
// (output format, white balance, lookup tables): typed calls per camera,
// design tables read back through the host, the host's writes with their
// design parameter names, and the access words of a port's records.
#ifndef TEVO_TESTS_IMAGE_FIXTURE_H
#define TEVO_TESTS_IMAGE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "sim_host.h"

namespace testing_support {

constexpr int kLutEnable = 12030;
constexpr int kLutType = 110017;
constexpr int kLutCustomFile = 300000;
constexpr int kLutSaveFile = 110021;
constexpr int kLutGray = 300001;
constexpr int kLutRed = 300009;
constexpr int kLutGreen = 300010;
constexpr int kLutBlue = 300011;
constexpr int kGain = 300002;
constexpr int kGamma = 300003;
constexpr int kOffset = 300004;
constexpr int kInvert = 300005;

// One host write, as the simulated host logged it.
struct HostWrite {
    std::string name;  // design parameter, or "#<id>" for one of the host's own
    int dmaIndex;
    int type;
    int64_t value;  // the word; an element's value; a block's count
    double real;    // a double; an element's or block's first index
};

struct ImageBoard : Plugin {
    // Flag 1 skips the start-up defaults: the design keeps its start values.
    // `texts` replace the design's own while it starts.
    explicit ImageBoard(const std::string& applet, int flags = 1, DesignTexts texts = {}) : Plugin(applet) {
        simhost_reset();
        {
            DesignTextReplacement replacement(std::move(texts));
            EXPECT_TRUE(open(simhost_device(), flags));
        }
        simhost_clear_calls();
    }

    int setText(int id, const std::string& text, int camera = 0) {
        return api.Fg_setParameterWithType(fg(), id, text.c_str(), camera, FG_PARAM_TYPE_STRING);
    }
    int setElement(int id, uint32_t value, uint32_t index, int camera = 0) {
        FieldParameterInt_s element{value, index};
        return api.Fg_setParameterWithType(fg(), id, &element, camera, FG_PARAM_TYPE_FIELD_ELEMENT);
    }
    int setBlock(int id, int elementType, uint32_t first, std::vector<uint32_t> values, uint32_t count, int camera = 0) {
        FieldParameterAccess block{static_cast<FgParamTypes>(elementType), first, count, values.data()};
        return api.Fg_setParameterWithType(fg(), id, &block, camera, FG_PARAM_TYPE_FIELD_BLOCK);
    }
    std::string text(int id, int camera = 0) {
        char buffer[256] = {};
        EXPECT_EQ(api.Fg_getParameterWithType(fg(), id, buffer, camera, FG_PARAM_TYPE_STRING), 0);
        return buffer;
    }

    // A field read as the typed get answers it: `id` of the plug-in, or a
    // design parameter through the host when `id` is above 2000000.
    std::vector<uint32_t> field(int id, uint32_t entries, int camera = 0) {
        std::vector<uint32_t> out(entries, 0xDEADBEEF);
        FieldParameterAccess block{FG_PARAM_TYPE_UINT32, 0, entries, out.data()};
        EXPECT_EQ(api.Fg_getParameterWithType(fg(), id, &block, camera, FG_PARAM_TYPE_FIELD_BLOCK), 0)
            << "field " << id;
        return out;
    }
    // A design table, read through the host.
    std::vector<uint32_t> designTable(const std::string& name, uint32_t entries, int camera = 0) {
        return field(2000000 + designId(name), entries, camera);
    }

    // The host's writes since the last clear.
    static std::vector<HostWrite> writes() {
        std::vector<HostWrite> out;
        for (const DesignAccess& w : designAccesses("", false))
            out.push_back({w.name, w.call.dmaIndex, w.call.type, w.call.value, w.call.dvalue});
        return out;
    }
    static std::vector<std::string> writtenNames() {
        std::vector<std::string> names;
        for (const HostWrite& w : writes()) names.push_back(w.name);
        return names;
    }

    // The access word of a live record of a port; 0 when there is none.
    int access(int id, int port = 0) {
        const RegisterInfo* r = record(id, port);
        return r ? r->access : 0;
    }
};

}  // namespace testing_support

#endif
