/*
 * Defines the line-scan enumeration tables, each an EnumTable that pairs a name with a row pointer
 * and a row count. The fixed tables are plain arrays. The software-trigger source list copies the
 * shared 8+4 input table during dynamic initialisation and appends one row. signalMapping builds
 * the six signal-mapping tables at compile time from one master camera list, keeping all nine rows
 * per camera for analyzers or only five for outputs. The two table overloads take the count from
 * the array bound, so count and rows cannot disagree.
 */
#include "line_enum_tables.h"

#include <array>
#include <cstddef>

#include "enum_tables.h"

namespace tevo::designs {
namespace {

// For std::array row sets, the ones produced by softwareTriggerSources and signalMapping; N
// becomes the row count.
template <std::size_t N>
constexpr EnumTable table(const char* name, const std::array<EnumTableEntry, N>& rows) {
    return {name, rows.data(), static_cast<int>(N)};
}
// For plain C arrays; the reference-to-array parameter keeps N, which decay to a pointer would
// lose.
template <std::size_t N>
constexpr EnumTable table(const char* name, const EnumTableEntry (&rows)[N]) {
    return {name, rows, static_cast<int>(N)};
}

constexpr EnumTableEntry kLineTriggerModes[] = {
    {"Grabber controlled", 1, "GRABBER_CONTROLLED"},
    {"Async External Trigger", 2, "ASYNC_TRIGGER"},
    {"Gated, Grabber controlled", 6, "GRABBER_CONTROLLED_GATED"},
    {"Gated, External Triggered", 5, "ASYNC_GATED"},
};

// Two names stand in the line trigger modes too, with the same values.
constexpr EnumTableEntry kImageTriggerModes[] = {
    {"Free Run", 0, "FREE_RUN"},
    {"Async External Trigger", 2, "ASYNC_TRIGGER"},
    {"Async Multi Buffer External Trigger", 8, "ASYNC_TRIGGER_MULTIFRAME"},
    {"Gated, External Triggered", 5, "ASYNC_GATED"},
    {"Gated Multi Buffer, External Triggered", 6, "ASYNC_GATED_MULTIFRAME"},
};

constexpr EnumTableEntry kLowOnZero[] = {
    {"Low Active", 0, "FG_LOW"},
    {"High Active", 1, "FG_HIGH"},
};

constexpr EnumTableEntry kHighOnZero[] = {
    {"Low Active", 1, "HIGH_ON_ZERO_LOW"},
    {"High Active", 0, "HIGH_ON_ZERO_HIGH"},
};

// Values start at 1 and there is no 0 entry, so entry index i carries value i + 1.
constexpr EnumTableEntry kShaftEncoderMode[] = {
    {"Filter x1", 1, "FILTER_X1"},
    {"Filter x2", 2, "FILTER_X2"},
    {"Filter x4", 3, "FILTER_X4"},
};

constexpr EnumTableEntry kShaftEncoderLeadSource[] = {
    {"Source A", 0, "SOURCE_A"},
    {"Source B", 1, "SOURCE_B"},
};

// The image trigger also takes the software trigger, after the inputs.
std::array<EnumTableEntry, 13> softwareTriggerSources() {
    // Value-initialised, so any of the first 12 rows that the loop does not fill stay in that
    // initial state.
    std::array<EnumTableEntry, 13> rows{};
    // Copies at most 12 rows. If TriggerInSource8Plus4 has fewer, the gap before row 12 stays
    // empty; rows past 12 are dropped.
    for (int i = 0; i < TriggerInSource8Plus4.count && i < 12; ++i)
        rows[static_cast<std::size_t>(i)] = TriggerInSource8Plus4.rows[i];
    // Always at index 12, however many input rows were copied.
    rows[12] = {"Software Trigger", -1, "TRGINSOFTWARE"};
    return rows;
}
// Dynamic, but only reads a table that is constant-initialised.
const std::array<EnumTableEntry, 13> kSoftwareTriggerSources = softwareTriggerSources();

// Signal numbers are fixed numbers of the SDK interface: camera k's signals
// lie at 2000 + 10k (ExSync, ExSync2, flash, LVAL, FVAL) and 2100 + 10k
// (line and frame transfer), GPI n at 1001 + 10n, front GPI n at 1081 + 10n.
// Nine rows per camera, in the analyzers' order; the outputs offer the first
// five of each camera.
constexpr EnumTableEntry kLevels[] = {
    {"Gnd", 4, "GND"},
    {"Vcc", 5, "VCC"},
};
// Grouped camera by camera, nine rows each, so the first Cameras * 9 rows are exactly cameras 0 ..
// Cameras-1; signalMapping depends on this grouping.
constexpr EnumTableEntry kCameraSignals[] = {
    {"Cam0 Exsync", 2000, "FG_SIGNAL_CAM0_EXSYNC"},
    {"Cam0 Exsync2", 2001, "FG_SIGNAL_CAM0_EXSYNC2"},
    {"Cam0 Flash", 2002, "FG_SIGNAL_CAM0_FLASH"},
    {"Cam0 LVAL", 2007, "FG_SIGNAL_CAM0_LVAL"},
    {"Cam0 FVAL", 2008, "FG_SIGNAL_CAM0_FVAL"},
    {"Cam0 Line Transfer Start", 2100, "FG_SIGNAL_CAM0_LINE_START"},
    {"Cam0 Line Transfer End", 2101, "FG_SIGNAL_CAM0_LINE_END"},
    {"Cam0 Frame Transfer Start", 2102, "FG_SIGNAL_CAM0_FRAME_START"},
    {"Cam0 Frame Transfer End", 2103, "FG_SIGNAL_CAM0_FRAME_END"},
    {"Cam1 Exsync", 2010, "FG_SIGNAL_CAM1_EXSYNC"},
    {"Cam1 Exsync2", 2011, "FG_SIGNAL_CAM1_EXSYNC2"},
    {"Cam1 Flash", 2012, "FG_SIGNAL_CAM1_FLASH"},
    {"Cam1 LVAL", 2017, "FG_SIGNAL_CAM1_LVAL"},
    {"Cam1 FVAL", 2018, "FG_SIGNAL_CAM1_FVAL"},
    {"Cam1 Line Transfer Start", 2110, "FG_SIGNAL_CAM1_LINE_START"},
    {"Cam1 Line Transfer End", 2111, "FG_SIGNAL_CAM1_LINE_END"},
    {"Cam1 Frame Transfer Start", 2112, "FG_SIGNAL_CAM1_FRAME_START"},
    {"Cam1 Frame Transfer End", 2113, "FG_SIGNAL_CAM1_FRAME_END"},
    {"Cam2 Exsync", 2020, "FG_SIGNAL_CAM2_EXSYNC"},
    {"Cam2 Exsync2", 2021, "FG_SIGNAL_CAM2_EXSYNC2"},
    {"Cam2 Flash", 2022, "FG_SIGNAL_CAM2_FLASH"},
    {"Cam2 LVAL", 2027, "FG_SIGNAL_CAM2_LVAL"},
    {"Cam2 FVAL", 2028, "FG_SIGNAL_CAM2_FVAL"},
    {"Cam2 Line Transfer Start", 2120, "FG_SIGNAL_CAM2_LINE_START"},
    {"Cam2 Line Transfer End", 2121, "FG_SIGNAL_CAM2_LINE_END"},
    {"Cam2 Frame Transfer Start", 2122, "FG_SIGNAL_CAM2_FRAME_START"},
    {"Cam2 Frame Transfer End", 2123, "FG_SIGNAL_CAM2_FRAME_END"},
    {"Cam3 Exsync", 2030, "FG_SIGNAL_CAM3_EXSYNC"},
    {"Cam3 Exsync2", 2031, "FG_SIGNAL_CAM3_EXSYNC2"},
    {"Cam3 Flash", 2032, "FG_SIGNAL_CAM3_FLASH"},
    {"Cam3 LVAL", 2037, "FG_SIGNAL_CAM3_LVAL"},
    {"Cam3 FVAL", 2038, "FG_SIGNAL_CAM3_FVAL"},
    {"Cam3 Line Transfer Start", 2130, "FG_SIGNAL_CAM3_LINE_START"},
    {"Cam3 Line Transfer End", 2131, "FG_SIGNAL_CAM3_LINE_END"},
    {"Cam3 Frame Transfer Start", 2132, "FG_SIGNAL_CAM3_FRAME_START"},
    {"Cam3 Frame Transfer End", 2133, "FG_SIGNAL_CAM3_FRAME_END"},
};
// Appended after the camera signals in every mapping, whatever the camera count.
constexpr EnumTableEntry kInputSignals[] = {
    {"GPI 0", 1001, "FG_SIGNAL_GPI_0"},
    {"GPI 1", 1011, "FG_SIGNAL_GPI_1"},
    {"GPI 2", 1021, "FG_SIGNAL_GPI_2"},
    {"GPI 3", 1031, "FG_SIGNAL_GPI_3"},
    {"GPI 4", 1041, "FG_SIGNAL_GPI_4"},
    {"GPI 5", 1051, "FG_SIGNAL_GPI_5"},
    {"GPI 6", 1061, "FG_SIGNAL_GPI_6"},
    {"GPI 7", 1071, "FG_SIGNAL_GPI_7"},
    {"Front GPI 0", 1081, "FG_SIGNAL_FRONT_GPI_0"},
    {"Front GPI 1", 1091, "FG_SIGNAL_FRONT_GPI_1"},
    {"Front GPI 2", 1101, "FG_SIGNAL_FRONT_GPI_2"},
    {"Front GPI 3", 1111, "FG_SIGNAL_FRONT_GPI_3"},
};
constexpr std::size_t kAnalyzerRowsPerCamera = 9;
constexpr std::size_t kOutputRowsPerCamera = 5;
// Applied only to kCameraSignals rows, where every non-transfer signal is at most 2038 and every
// transfer signal is 2100 or above.
constexpr bool isTransferSignal(const EnumTableEntry& row) { return row.value >= 2100; }

// The levels, the signals of cameras 0 .. cameras-1, then the inputs.
template <std::size_t Cameras, std::size_t PerCamera>
constexpr auto signalMapping() {
    // Size examples: signalMapping<2, 5> gives 2 + 10 + 12 = 24 rows; signalMapping<4, 9> gives 2
    // + 36 + 12 = 50.
    std::array<EnumTableEntry, std::size(kLevels) + Cameras * PerCamera + std::size(kInputSignals)> rows{};
    std::size_t next = 0;
    for (const EnumTableEntry& row : kLevels) rows[next++] = row;
    // Walks all nine rows of each wanted camera. Any PerCamera other than 9 keeps just the five
    // non-transfer rows (ExSync, ExSync2, flash, LVAL, FVAL), so only 5 and 9 fill the array
    // exactly. With any other value the tail stays empty, or the writes run past the end during
    // constant evaluation.
    for (std::size_t i = 0; i < Cameras * kAnalyzerRowsPerCamera; ++i)
        if (PerCamera == kAnalyzerRowsPerCamera || !isTransferSignal(kCameraSignals[i])) rows[next++] = kCameraSignals[i];
    for (const EnumTableEntry& row : kInputSignals) rows[next++] = row;
    return rows;
}
// Keeps the loop above inside kCameraSignals for up to four cameras, the largest count used below.
static_assert(std::size(kCameraSignals) == 4 * kAnalyzerRowsPerCamera);

// Output tables: kLine4 has 34 rows, kLine2 24 and kLine1 19.
constexpr auto kLine4 = signalMapping<4, kOutputRowsPerCamera>();
constexpr auto kLine2 = signalMapping<2, kOutputRowsPerCamera>();
constexpr auto kLine1 = signalMapping<1, kOutputRowsPerCamera>();
// Analyzer tables: 50, 32 and 23 rows for four, two and one cameras.
constexpr auto kAnalyzer4 = signalMapping<4, kAnalyzerRowsPerCamera>();
constexpr auto kAnalyzer2 = signalMapping<2, kAnalyzerRowsPerCamera>();
constexpr auto kAnalyzer1 = signalMapping<1, kAnalyzerRowsPerCamera>();

}  // namespace

constinit const EnumTable LineTriggerModes = table("LineTriggerModes", kLineTriggerModes);
constinit const EnumTable ImageTriggerModesWithMultiBuffer =
    table("ImageTriggerModesWithMultiBuffer", kImageTriggerModes);
// The count is 13, from the array bound. The rows it points to hold their values only after
// kSoftwareTriggerSources has been dynamically initialised; before that, that static storage is
// zero.
constinit const EnumTable TriggerInSource8Plus4Software =
    table("TriggerInSource8Plus4Software", kSoftwareTriggerSources);

constinit const EnumTable LowOnZero = table("LowOnZero", kLowOnZero);
constinit const EnumTable HighOnZero = table("HighOnZero", kHighOnZero);

constinit const EnumTable ShaftEncoderMode = table("ShaftEncoderMode", kShaftEncoderMode);
constinit const EnumTable ShaftEncoderLeadSource = table("ShaftEncoderLeadSource", kShaftEncoderLeadSource);

// Names and row counts follow the signalMapping instances above; the Line tables list only the
// five non-transfer signals per camera.
constinit const EnumTable SignalMappingLine_4Cam = table("SignalMappingLine_4Cam", kLine4);
constinit const EnumTable SignalMappingLine_2Cam = table("SignalMappingLine_2Cam", kLine2);
constinit const EnumTable SignalMappingLine_1Cam = table("SignalMappingLine_1Cam", kLine1);
constinit const EnumTable SignalMappingAnalyzer_4Cam = table("SignalMappingAnalyzer_4Cam", kAnalyzer4);
constinit const EnumTable SignalMappingAnalyzer_2Cam = table("SignalMappingAnalyzer_2Cam", kAnalyzer2);
constinit const EnumTable SignalMappingAnalyzer_1Cam = table("SignalMappingAnalyzer_1Cam", kAnalyzer1);

}  // namespace tevo::designs
