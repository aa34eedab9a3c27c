// The rows of each family against the SDK table of each applet's binding:
// a parameter has one name and one id, whichever of the two the host asks
// by, so every row the applet keeps must carry the name and id the binding
// publishes for it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "area_rows.h"
#include "built_maps.h"
#include "descriptors.h"
#include "design_binding.h"
#include "line_rows.h"
#include "param_set_applet.h"

using namespace tevo;

namespace {

struct Family {
    const AppletDescriptor* applet;
    std::span<const std::span<const params::Row>> (*rows)();
};

const Family kApplets[] = {
    {&designs::kTetraFrameMosaic, area::areaParameterRows},   {&designs::kTetraFrameTrichrome, area::areaParameterRows},
    {&designs::kTetraFrameMono, area::areaParameterRows},     {&designs::kBinaFrameMosaic, area::areaParameterRows},
    {&designs::kBinaFrameTrichrome, area::areaParameterRows}, {&designs::kBinaFrameMono, area::areaParameterRows},
    {&designs::kUnoFrameMosaic, area::areaParameterRows},     {&designs::kUnoFrameTrichrome, area::areaParameterRows},
    {&designs::kUnoFrameMono, area::areaParameterRows},       {&designs::kTetraRowTrichrome, line::lineParameterRows},
    {&designs::kTetraRowMono, line::lineParameterRows},       {&designs::kBinaRowTrichrome, line::lineParameterRows},
    {&designs::kBinaRowMono, line::lineParameterRows},        {&designs::kUnoRowTrichrome, line::lineParameterRows},
    {&designs::kUnoRowMono, line::lineParameterRows},
};

void PrintTo(const Family& f, std::ostream* out) { *out << f.applet->name; }

class SdkRows : public testing::TestWithParam<Family> {};

// The applet answers FG_PARAM_DESCR itself; its row only makes it read-only.
const std::set<std::string> kOutsideTheTable = {"FG_PARAM_DESCR"};

TEST_P(SdkRows, EveryRowCarriesTheNameAndIdOfTheBindingsTable) {
    const AppletDescriptor& applet = *GetParam().applet;
    testing_support::BuiltMaps built(*applet.binding);
    built.build();
    const auto& table = built.maps.sdkParameterIds;
    std::map<int32_t, std::string> nameOfId;
    for (const auto& [name, id] : table) nameOfId[id] = name;

    testing_support::ParamSetApplet rowsOnly(GetParam().rows(), kGroups, *applet.constants, applet.ports);
    for (const params::Param& p : rowsOnly.set->params()) {
        const std::string name = p.row->name;
        if (kOutsideTheTable.count(name)) continue;
        const auto byName = table.find(name);
        ASSERT_NE(byName, table.end()) << name << " (" << p.row->id << ") is not in the table";
        EXPECT_EQ(byName->second, p.row->id) << name;
        EXPECT_EQ(nameOfId.at(p.row->id), name) << p.row->id;
    }
}

INSTANTIATE_TEST_SUITE_P(Applets, SdkRows, testing::ValuesIn(kApplets),
                         [](const auto& info) { return std::string(info.param.applet->name); });

}  // namespace
