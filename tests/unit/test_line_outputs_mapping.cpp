// The line-scan signal mapping: every row of every design's signal tables
// against the select index its symbolic name names, the levels whatever the
// polarity, and the values no design signal has.
#include <gtest/gtest.h>

#include <string>

#include "line_enum_tables.h"
#include "line_outputs.h"

namespace {

using tevo::EnumTable;
using tevo::SelectorSetting;
using tevo::line::outputMapping;

struct Design {
    int cameras;
    const EnumTable* outputs;
    const EnumTable* analyzers;
};

const Design kDesigns[] = {
    {4, &tevo::designs::SignalMappingLine_4Cam, &tevo::designs::SignalMappingAnalyzer_4Cam},
    {2, &tevo::designs::SignalMappingLine_2Cam, &tevo::designs::SignalMappingAnalyzer_2Cam},
    {1, &tevo::designs::SignalMappingLine_1Cam, &tevo::designs::SignalMappingAnalyzer_1Cam},
};

// The select index a symbol names, read from the symbol alone: the signal
// kind and the camera or input number in it.
uint32_t named(const std::string& symbol) {
    const std::string camera = "FG_SIGNAL_CAM";
    if (symbol.rfind(camera, 0) == 0) {
        const uint32_t k = static_cast<uint32_t>(symbol[camera.size()] - '0');
        const std::string kind = symbol.substr(camera.size() + 2);
        const char* own[] = {"EXSYNC", "EXSYNC2", "FLASH", "LVAL", "FVAL"};
        const char* transfer[] = {"LINE_START", "LINE_END", "FRAME_START", "FRAME_END"};
        for (uint32_t i = 0; i < 5; ++i)
            if (kind == own[i]) return 1 + 5 * k + i;
        for (uint32_t i = 0; i < 4; ++i)
            if (kind == transfer[i]) return 33 + 4 * k + i;
    }
    const uint32_t n = static_cast<uint32_t>(symbol.back() - '0');
    if (symbol.rfind("FG_SIGNAL_FRONT_GPI_", 0) == 0) return 29 + n;
    if (symbol.rfind("FG_SIGNAL_GPI_", 0) == 0) return 21 + n;
    ADD_FAILURE() << "unknown symbol " << symbol;
    return 99;
}

TEST(LineOutputMapping, EveryRowSelectsWhatItsSymbolNamesInvertedWhenLow) {
    for (const Design& d : kDesigns)
        for (const EnumTable* table : {d.outputs, d.analyzers})
            for (int row = 0; row < table->count; ++row) {
                const auto& r = table->rows[row];
                SCOPED_TRACE(std::string(table->name) + " " + r.symbol);
                const std::string symbol = r.symbol;
                if (symbol == "GND" || symbol == "VCC") {
                    const SelectorSetting level{0, symbol == "VCC" ? 1u : 0u};
                    EXPECT_EQ(outputMapping(r.value, 0, d.cameras), level);
                    EXPECT_EQ(outputMapping(r.value, 1, d.cameras), level);
                    continue;
                }
                EXPECT_EQ(outputMapping(r.value, 0, d.cameras), (SelectorSetting{named(symbol), 1}));
                EXPECT_EQ(outputMapping(r.value, 1, d.cameras), (SelectorSetting{named(symbol), 0}));
            }
}

// Values between the signals, and the signals of cameras a design lacks.
TEST(LineOutputMapping, ValuesOfNoSignalOfTheDesignMapToNothing) {
    struct Case {
        int cameras;
        int32_t value;
    };
    const Case cases[] = {
        {4, 0},    {4, 3},    {4, 6},    {4, 1000}, {4, 1002}, {4, 1121}, {4, 2003},
        {4, 2009}, {4, 2040}, {4, 2104}, {4, 2140}, {4, -1},   {4, 2099},
        {2, 2020}, {2, 2038}, {2, 2120}, {2, 2133}, {1, 2010}, {1, 2110},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outputMapping(c.value, 1, c.cameras), std::nullopt) << c.cameras << " cameras, " << c.value;
}

}  // namespace
