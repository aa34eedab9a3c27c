// The sources of the camera control signals and board outputs: every row of
// every signal table, through every camera that owns the table, against the
// selector its symbolic name names.
#include <gtest/gtest.h>

#include <string>

#include "enum_tables.h"
#include "signal_mapping.h"

namespace {

using namespace tevo;
using tevo::EnumTable;

struct Tables {
    int cameras;
    const EnumTable* process[4];
};

const Tables kTables[] = {
    {4,
     {&tevo::designs::SignalMappingEx_4Port_Process0, &tevo::designs::SignalMappingEx_4Port_Process1,
      &tevo::designs::SignalMappingEx_4Port_Process2, &tevo::designs::SignalMappingEx_4Port_Process3}},
    {2, {&tevo::designs::SignalMappingEx_2Port_Process0, &tevo::designs::SignalMappingEx_2Port_Process1}},
    {1, {&tevo::designs::SignalMappingEx_1Port_Process0}},
};

// The selector a symbol names, read from the symbol alone: the plain twin of
// an inverted source, the source family and the number at its end; the
// own generators name those of `camera`.
SelectorSetting named(std::string symbol, int camera) {
    if (symbol == "VCC") return {20, 1};
    if (symbol == "GND") return {20, 0};
    uint32_t invert = 0;
    if (const auto at = symbol.find("NOT_"); at != std::string::npos) {
        symbol.erase(at, 4);
        invert = 1;
    }
    const uint32_t n = static_cast<uint32_t>(symbol.back() - '0');
    const uint32_t cameraBlock[] = {0, 4, 21, 25};
    if (symbol.rfind("CAM_", 0) == 0) return {cameraBlock[symbol[4] - 'A'] + n, invert};
    if (symbol.rfind("PULSEGEN", 0) == 0) return {cameraBlock[camera] + n, invert};
    if (symbol.rfind("BYPASS_FRONT_GPI_", 0) == 0) return {16 + n, invert};
    if (symbol.rfind("BYPASS_GPI_", 0) == 0) return {8 + n, invert};
    ADD_FAILURE() << "unknown symbol " << symbol;
    return {99, 99};
}

TEST(SignalMapping, EveryRowDrivesTheSelectorItsSymbolNames) {
    for (const Tables& t : kTables)
        for (int k = 0; k < t.cameras; ++k) {
            const EnumTable& table = *t.process[k];
            for (int row = 0; row < table.count; ++row) {
                const auto& r = table.rows[row];
                SCOPED_TRACE(std::string(table.name) + " " + r.symbol);
                const auto setting = selectorSetting(r.value, k);
                ASSERT_TRUE(setting.has_value());
                EXPECT_EQ(*setting, named(r.symbol, k));
                // Two- and one-camera designs have no generators of cameras C and D.
                if (t.cameras < 4) { EXPECT_FALSE(setting->select >= 21 && setting->select <= 28); }
                if (t.cameras < 2) { EXPECT_FALSE(setting->select >= 4 && setting->select <= 7); }
                // Made absolute, a value drives the same selector through any camera.
                const int32_t absolute = absoluteSource(r.value, k);
                for (int other = 0; other < 4; ++other) EXPECT_EQ(selectorSetting(absolute, other), setting);
            }
        }
}

TEST(SignalMapping, OwnGeneratorsBecomeTheWritingCamerasAndOthersStay) {
    struct Case {
        int32_t value;
        int camera;
        int32_t absolute;
    };
    const Case cases[] = {
        {0, 0, 50}, {3, 0, 53}, {6, 0, 60}, {9, 0, 63}, {0, 1, 54}, {7, 1, 65},  {0, 2, 68},  {6, 2, 76},
        {9, 2, 79}, {1, 3, 73}, {6, 3, 80}, {4, 2, 4},  {5, 3, 5},  {80, 0, 80}, {17, 1, 17}, {42, 3, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(absoluteSource(c.value, c.camera), c.absolute) << c.value << " through camera " << c.camera;
}

TEST(SignalMapping, ValuesOfNoRowSelectNothing) {
    for (int32_t value : {18, 19, 28, 29, 34, 39, 44, 49, 58, 59, 84, -1, -6, 10000})
        for (int camera = 0; camera < 4; ++camera)
            EXPECT_FALSE(selectorSetting(value, camera).has_value()) << value << " through camera " << camera;
    // Own generators through a camera the board does not have.
    EXPECT_FALSE(selectorSetting(0, 4).has_value());
    EXPECT_FALSE(selectorSetting(6, -1).has_value());
}

}  // namespace
