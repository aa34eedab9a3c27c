// An applet object over the base class whose parameter pipeline is built
// from a test's own rows, with the catalogue of every process.
#ifndef TEVO_TESTS_PARAM_SET_APPLET_H
#define TEVO_TESTS_PARAM_SET_APPLET_H

#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "minimal_applet.h"
#include "tevo/param_set.h"

namespace testing_support {

class ParamSetApplet : public MinimalApplet {
public:
    ParamSetApplet(std::span<const std::span<const tevo::params::Row>> rows,
                   std::span<const tevo::params::GroupDef> groups, const tevo::AppletConstants& constants,
                   int processes = 2)
        : MinimalApplet("TetraFrameMosaic", processes) {
        tevo::params::Environment env;
        env.applet = this;
        env.constants = &constants;
        env.records = &parameterRecordIndex;
        env.handOut = [this](std::string_view text) { return handed.emplace_back(text).data(); };
        set = std::make_unique<tevo::params::ParameterSet>(env, rows, groups, processes);
        for (int process = 0; process < processes; ++process) set->buildCatalogue(process);
    }
    tevo::RecordIndex& records() { return parameterRecordIndex; }

    std::unique_ptr<tevo::params::ParameterSet> set;
    std::list<std::string> handed;  // text copies handed out
};

}  // namespace testing_support

#endif
