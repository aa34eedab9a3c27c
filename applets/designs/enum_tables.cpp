/*
 * Defines the constant enumeration tables of the designs, each an EnumTable that holds a name, the
 * address of a row array and its row count. Each row pairs a display text with a number and a
 * symbolic name. All rows are compile-time arrays in an anonymous namespace, so only the exported
 * tables can be seen outside it. The exported tables are constinit, so their contents are fixed
 * before any dynamic initializer in the program runs. The two- and one-camera signal tables are
 * not written out. They are copied at compile time from the four-camera table, so that table's
 * camera rows must stay ahead of its shared rows.
 */
#include "enum_tables.h"

#include <array>
#include <cstddef>

namespace tevo::designs {
namespace {

// Takes the row count from the array's type, so the stored count cannot drift from the rows; it is
// narrowed to int, which the small tables here fit easily.
template <std::size_t N>
constexpr EnumTable table(const char* name, const EnumTableEntry (&rows)[N]) {
    return {name, rows, static_cast<int>(N)};
}

// Row order is listing order and need not follow the values: "Yes" comes first with 1.
constexpr EnumTableEntry kYesNo[] = {
    {"Yes", 1, "FG_YES"},
    {"No", 0, "FG_NO"},
};

constexpr EnumTableEntry kOnOff[] = {
    {"On", 1, "FG_ON"},
    {"Off", 0, "FG_OFF"},
};

constexpr EnumTableEntry kApply[] = {
    {"Apply", 1, "FG_APPLY"},
};

// CoaXPress pixel format codes.
constexpr EnumTableEntry kBayerFormats[] = {
    {"BayerGR8", 785, "BayerGR8"},   {"BayerGR10", 786, "BayerGR10"},
    {"BayerGR12", 787, "BayerGR12"}, {"BayerGR14", 788, "BayerGR14"},
    {"BayerRG8", 801, "BayerRG8"},   {"BayerRG10", 802, "BayerRG10"},
    {"BayerRG12", 803, "BayerRG12"}, {"BayerRG14", 804, "BayerRG14"},
    {"BayerGB8", 817, "BayerGB8"},   {"BayerGB10", 818, "BayerGB10"},
    {"BayerGB12", 819, "BayerGB12"}, {"BayerGB14", 820, "BayerGB14"},
    {"BayerBG8", 833, "BayerBG8"},   {"BayerBG10", 834, "BayerBG10"},
    {"BayerBG12", 835, "BayerBG12"}, {"BayerBG14", 836, "BayerBG14"},
};

// These codes run one apart, but nothing here derives them, so every row's number stands on its
// own.
constexpr EnumTableEntry kRgbFormats[] = {
    {"RGB8", 1025, "RGB8"},   {"RGB10", 1026, "RGB10"}, {"RGB12", 1027, "RGB12"},
    {"RGB14", 1028, "RGB14"}, {"RGB16", 1029, "RGB16"},
};

constexpr EnumTableEntry kMonoFormats[] = {
    {"Mono8", 257, "Mono8"},   {"Mono10", 258, "Mono10"}, {"Mono12", 259, "Mono12"},
    {"Mono14", 260, "Mono14"}, {"Mono16", 261, "Mono16"},
};

constexpr EnumTableEntry kCxpTriggerPacketMode[] = {
    {"Standard", 0, "FG_STANDARD"},
    {"Rising Edge Only", 1, "FG_RISING_EDGE_ONLY"},
};

constexpr EnumTableEntry kVantagePoints[] = {
    {"Top-Left", 0, "FG_VANTAGEPOINT_TOP_LEFT"},
    {"Top-Right", 1, "FG_VANTAGEPOINT_TOP_RIGHT"},
    {"Bottom-Left", 2, "FG_VANTAGEPOINT_BOTTOM_LEFT"},
    {"Bottom-Right", 3, "FG_VANTAGEPOINT_BOTTOM_RIGHT"},
};

// Values are not in row order: the 48-bit row carries 6 after the 42-bit row's 9. A row's position
// is therefore never its value.
constexpr EnumTableEntry kFormatColor[] = {
    {"Color 24bit", 2, "FG_COL24"}, {"Color 30bit", 5, "FG_COL30"},
    {"Color 36bit", 7, "FG_COL36"}, {"Color 42bit", 9, "FG_COL42"},
    {"Color 48bit", 6, "FG_COL48"},
};

// As above, the 16-bit row holds 1, below every other value in this table.
constexpr EnumTableEntry kFormatGray[] = {
    {"Gray 8bit", 3, "FG_GRAY"},     {"Gray 10bit", 21, "FG_GRAY10"},
    {"Gray 12bit", 22, "FG_GRAY12"}, {"Gray 14bit", 23, "FG_GRAY14"},
    {"Gray 16bit", 1, "FG_GRAY16"},
};

// The first row holds 1 and the second 0, so the listing order is not the value order.
constexpr EnumTableEntry kAlignmentModes[] = {
    {"Left Aligned", 1, "FG_LEFT_ALIGNED"},
    {"Right Aligned", 0, "FG_RIGHT_ALIGNED"},
    {"Custom Bit Shift", 2, "FG_CUSTOM_BIT_SHIFT_MODE"},
};

constexpr EnumTableEntry kLutImplementations[] = {
    {"Full LUT", 0, "LUT_IMPLEMENTATION_FULL_LUT"},
    {"KneeLUT", 1, "LUT_IMPLEMENTATION_KNEELUT"},
};

// The values 3 and 0 leave gaps, so a check of 0 to count-1 would reject a listed value.
constexpr EnumTableEntry kLutTypes[] = {
    {"Processor", 3, "LUT_TYPE_PROCESSING"},
    {"User file", 0, "LUT_TYPE_CUSTOM"},
};

constexpr EnumTableEntry kSimulatorSource[] = {
    {"Camera", 0, "FG_CAMPORT"},
    {"Simulator", 1, "FG_CAMERASIMULATOR"},
};

constexpr EnumTableEntry kSimulatorPattern[] = {
    {"Horizontal", 1, "FG_HORIZONTAL"},
    {"Vertical", 2, "FG_VERTICAL"},
    {"Diagonal", 3, "FG_DIAGONAL"},
};

constexpr EnumTableEntry kSimulatorMode[] = {
    {"Pixel Frequency", 0, "FG_PIXEL_FREQUENCY"},
    {"Line Rate", 1, "FG_LINERATE"},
    {"Frame Rate", 2, "FG_FRAMERATE"},
};

// The values 0, 8 and 9 are not contiguous. They must be matched by value, not by range.
constexpr EnumTableEntry kSimulatorTriggerMode[] = {
    {"Free Run", 0, "SIMULATION_FREE_RUN"},
    {"Rising Edge Triggers Line", 8, "RISING_EDGE_TRIGGERS_LINE"},
    {"Rising Edge Triggers Frame", 9, "RISING_EDGE_TRIGGERS_FRAME"},
};

constexpr EnumTableEntry kWriteFlag[] = {
    {"EndOfLine", 0, "FG_ENDOFLINE"},
    {"EndOfFrame", 1, "FG_ENDOFFRAME"},
};

// The values are 1, 2 and 4, and the sync variant below adds 3. Membership in the rows is the only
// test that covers both tables.
constexpr EnumTableEntry kAreaTriggerModes[] = {
    {"Generator", 1, "ATM_GENERATOR"},
    {"External", 2, "ATM_EXTERNAL"},
    {"Software", 4, "ATM_SOFTWARE"},
};

// Camera processes after the first may follow another camera's trigger.
constexpr EnumTableEntry kAreaTriggerModesPlusSync[] = {
    {"Generator", 1, "ATM_GENERATOR"},
    {"External", 2, "ATM_EXTERNAL"},
    {"Software", 4, "ATM_SOFTWARE"},
    {"Synchronized", 3, "ATM_SYNCHRONIZED"},
};

// Plain sequential values 0 to 2; here the value equals the row index.
constexpr EnumTableEntry kTriggerStates[] = {
    {"Active", 0, "TS_ACTIVE"},
    {"Async Stop", 1, "TS_ASYNC_STOP"},
    {"Sync Stop", 2, "TS_SYNC_STOP"},
};

// The values jump from 7 to 16 at the front inputs. The twelve rows therefore span values 0 to 19,
// not 0 to 11.
constexpr EnumTableEntry kTriggerInSources[] = {
    {"GPI Trigger Source 0", 0, "TRGINSRC_GPI_0"},
    {"GPI Trigger Source 1", 1, "TRGINSRC_GPI_1"},
    {"GPI Trigger Source 2", 2, "TRGINSRC_GPI_2"},
    {"GPI Trigger Source 3", 3, "TRGINSRC_GPI_3"},
    {"GPI Trigger Source 4 (not available on Varnel)", 4, "TRGINSRC_GPI_4"},
    {"GPI Trigger Source 5 (not available on Varnel)", 5, "TRGINSRC_GPI_5"},
    {"GPI Trigger Source 6 (not available on Varnel)", 6, "TRGINSRC_GPI_6"},
    {"GPI Trigger Source 7 (not available on Varnel)", 7, "TRGINSRC_GPI_7"},
    {"Front GPI Trigger Source 0", 16, "TRGINSRC_FRONT_GPI_0"},
    {"Front GPI Trigger Source 1", 17, "TRGINSRC_FRONT_GPI_1"},
    {"Front GPI Trigger Source 2", 18, "TRGINSRC_FRONT_GPI_2"},
    {"Front GPI Trigger Source 3", 19, "TRGINSRC_FRONT_GPI_3"},
};

// "Low Active" is listed first but holds 1, and "High Active" holds 0.
constexpr EnumTableEntry kTriggerPolarity[] = {
    {"Low Active", 1, "LOW_ACTIVE"},
    {"High Active", 0, "HIGH_ACTIVE"},
};

// Two rows whose value is 1 for set and 0 for not set.
constexpr EnumTableEntry kBusyFlag[] = {
    {"Busy Flag is set", 1, "IS_BUSY"},
    {"Busy Flag is not set", 0, "IS_NOT_BUSY"},
};

// Four rows; each value equals its row index.
constexpr EnumTableEntry kTriggerOutStatsSources[] = {
    {"Pulse Generator 0", 0, "PULSEGEN0"},
    {"Pulse Generator 1", 1, "PULSEGEN1"},
    {"Pulse Generator 2", 2, "PULSEGEN2"},
    {"Pulse Generator 3", 3, "PULSEGEN3"},
};

// Values are fixed numbers of the SDK interface that configuration files
// store. The inverse of cameras A and B lies 10 above the signal, that of
// cameras C and D only 8 above it.
constexpr EnumTableEntry kSignalMapping4Port[] = {
    {"Vcc", 5, "VCC"},
    {"Gnd", 4, "GND"},
    {"Cam A Pulse Generator 0", 50, "CAM_A_PULSEGEN0"},
    {"Cam A Pulse Generator 1", 51, "CAM_A_PULSEGEN1"},
    {"Cam A Pulse Generator 2", 52, "CAM_A_PULSEGEN2"},
    {"Cam A Pulse Generator 3", 53, "CAM_A_PULSEGEN3"},
    {"Not Cam A Pulse Generator 0", 60, "CAM_A_NOT_PULSEGEN0"},
    {"Not Cam A Pulse Generator 1", 61, "CAM_A_NOT_PULSEGEN1"},
    {"Not Cam A Pulse Generator 2", 62, "CAM_A_NOT_PULSEGEN2"},
    {"Not Cam A Pulse Generator 3", 63, "CAM_A_NOT_PULSEGEN3"},
    {"Cam B Pulse Generator 0", 54, "CAM_B_PULSEGEN0"},
    {"Cam B Pulse Generator 1", 55, "CAM_B_PULSEGEN1"},
    {"Cam B Pulse Generator 2", 56, "CAM_B_PULSEGEN2"},
    {"Cam B Pulse Generator 3", 57, "CAM_B_PULSEGEN3"},
    {"Not Cam B Pulse Generator 0", 64, "CAM_B_NOT_PULSEGEN0"},
    {"Not Cam B Pulse Generator 1", 65, "CAM_B_NOT_PULSEGEN1"},
    {"Not Cam B Pulse Generator 2", 66, "CAM_B_NOT_PULSEGEN2"},
    {"Not Cam B Pulse Generator 3", 67, "CAM_B_NOT_PULSEGEN3"},
    {"Cam C Pulse Generator 0", 68, "CAM_C_PULSEGEN0"},
    {"Cam C Pulse Generator 1", 69, "CAM_C_PULSEGEN1"},
    {"Cam C Pulse Generator 2", 70, "CAM_C_PULSEGEN2"},
    {"Cam C Pulse Generator 3", 71, "CAM_C_PULSEGEN3"},
    {"Not Cam C Pulse Generator 0", 76, "CAM_C_NOT_PULSEGEN0"},
    {"Not Cam C Pulse Generator 1", 77, "CAM_C_NOT_PULSEGEN1"},
    {"Not Cam C Pulse Generator 2", 78, "CAM_C_NOT_PULSEGEN2"},
    {"Not Cam C Pulse Generator 3", 79, "CAM_C_NOT_PULSEGEN3"},
    {"Cam D Pulse Generator 0", 72, "CAM_D_PULSEGEN0"},
    {"Cam D Pulse Generator 1", 73, "CAM_D_PULSEGEN1"},
    {"Cam D Pulse Generator 2", 74, "CAM_D_PULSEGEN2"},
    {"Cam D Pulse Generator 3", 75, "CAM_D_PULSEGEN3"},
    {"Not Cam D Pulse Generator 0", 80, "CAM_D_NOT_PULSEGEN0"},
    {"Not Cam D Pulse Generator 1", 81, "CAM_D_NOT_PULSEGEN1"},
    {"Not Cam D Pulse Generator 2", 82, "CAM_D_NOT_PULSEGEN2"},
    {"Not Cam D Pulse Generator 3", 83, "CAM_D_NOT_PULSEGEN3"},
    {"Bypass GPI 0", 10, "BYPASS_GPI_0"},
    {"Not Bypass GPI 0", 20, "NOT_BYPASS_GPI_0"},
    {"Bypass GPI 1", 11, "BYPASS_GPI_1"},
    {"Not Bypass GPI 1", 21, "NOT_BYPASS_GPI_1"},
    {"Bypass GPI 2", 12, "BYPASS_GPI_2"},
    {"Not Bypass GPI 2", 22, "NOT_BYPASS_GPI_2"},
    {"Bypass GPI 3", 13, "BYPASS_GPI_3"},
    {"Not Bypass GPI 3", 23, "NOT_BYPASS_GPI_3"},
    {"Bypass GPI 4 (not available on Varnel)", 14, "BYPASS_GPI_4"},
    {"Not Bypass GPI 4 (not available on Varnel)", 24, "NOT_BYPASS_GPI_4"},
    {"Bypass GPI 5 (not available on Varnel)", 15, "BYPASS_GPI_5"},
    {"Not Bypass GPI 5 (not available on Varnel)", 25, "NOT_BYPASS_GPI_5"},
    {"Bypass GPI 6 (not available on Varnel)", 16, "BYPASS_GPI_6"},
    {"Not Bypass GPI 6 (not available on Varnel)", 26, "NOT_BYPASS_GPI_6"},
    {"Bypass GPI 7 (not available on Varnel)", 17, "BYPASS_GPI_7"},
    {"Not Bypass GPI 7 (not available on Varnel)", 27, "NOT_BYPASS_GPI_7"},
    {"Bypass Front-GPI 0", 30, "BYPASS_FRONT_GPI_0"},
    {"Not Bypass Front-GPI 0", 40, "NOT_BYPASS_FRONT_GPI_0"},
    {"Bypass Front-GPI 1", 31, "BYPASS_FRONT_GPI_1"},
    {"Not Bypass Front-GPI 1", 41, "NOT_BYPASS_FRONT_GPI_1"},
    {"Bypass Front-GPI 2", 32, "BYPASS_FRONT_GPI_2"},
    {"Not Bypass Front-GPI 2", 42, "NOT_BYPASS_FRONT_GPI_2"},
    {"Bypass Front-GPI 3", 33, "BYPASS_FRONT_GPI_3"},
    {"Not Bypass Front-GPI 3", 43, "NOT_BYPASS_FRONT_GPI_3"},
    {"Pulse Generator 0", 0, "PULSEGEN0"},
    {"Pulse Generator 1", 1, "PULSEGEN1"},
    {"Pulse Generator 2", 2, "PULSEGEN2"},
    {"Pulse Generator 3", 3, "PULSEGEN3"},
    {"Not Pulse Generator 0", 6, "NOT_PULSEGEN0"},
    {"Not Pulse Generator 1", 7, "NOT_PULSEGEN1"},
    {"Not Pulse Generator 2", 8, "NOT_PULSEGEN2"},
    {"Not Pulse Generator 3", 9, "NOT_PULSEGEN3"},
};

// The two- and one-camera designs offer the same signals without the
// cameras they lack: rows 0 to 17 (cameras A and B) or 0 to 9 (camera A),
// then the shared rows from 34 on.
constexpr std::size_t kSharedSignalsFrom = 34;

// Builds a table from the first CameraRows rows of the four-camera table, followed by every row
// from kSharedSignalsFrom on. The four-camera table has 66 rows, so 32 of them are shared.
template <std::size_t CameraRows>
constexpr auto signalsOfCameras() {
    // Taken from std::size, so rows appended at the end of the four-camera table also reach both
    // derived tables. A row inserted before index 34 instead shifts the camera boundaries and the
    // shared start.
    constexpr std::size_t shared = std::size(kSignalMapping4Port) - kSharedSignalsFrom;
    // The braces value-initialize every element, so each one has a defined value during constant
    // evaluation before the two loops overwrite all of them.
    std::array<EnumTableEntry, CameraRows + shared> rows{};
    for (std::size_t i = 0; i < CameraRows; ++i) rows[i] = kSignalMapping4Port[i];
    for (std::size_t i = 0; i < shared; ++i) rows[CameraRows + i] = kSignalMapping4Port[kSharedSignalsFrom + i];
    return rows;
}

// 18 camera rows (Vcc, Gnd, cameras A and B) plus 32 shared rows give 50 rows. The array is a
// namespace-scope constant, so the table's pointer into it stays valid for the whole program.
constexpr auto kSignalMapping2Port = signalsOfCameras<18>();
// 10 camera rows (Vcc, Gnd, camera A) plus 32 shared rows give 42 rows.
constexpr auto kSignalMapping1Port = signalsOfCameras<10>();

// The overload for the derived std::array tables. data() of a static constexpr array is a constant
// address, which constinit needs.
template <std::size_t N>
constexpr EnumTable table(const char* name, const std::array<EnumTableEntry, N>& rows) {
    return {name, rows.data(), static_cast<int>(N)};
}

}  // namespace

// constinit makes the compiler prove that these are built at compile time. Other files' static
// initializers can then read them without depending on initialization order.
constinit const EnumTable YesNo = table("YesNo", kYesNo);
constinit const EnumTable OnOff = table("OnOff", kOnOff);
constinit const EnumTable Apply = table("Apply", kApply);

// For every table here, the name passed in matches the variable's own name.
constinit const EnumTable cxp_pixel_format_bayer8_10_12_14 =
    table("cxp_pixel_format_bayer8_10_12_14", kBayerFormats);
constinit const EnumTable cxp_pixel_format_rgb8_10_12_14_16 =
    table("cxp_pixel_format_rgb8_10_12_14_16", kRgbFormats);
constinit const EnumTable cxp_pixel_format_mono8_10_12_14_16 =
    table("cxp_pixel_format_mono8_10_12_14_16", kMonoFormats);
constinit const EnumTable CXPTriggerPacketMode = table("CXPTriggerPacketMode", kCxpTriggerPacketMode);
constinit const EnumTable VantagPointsAll = table("VantagPointsAll", kVantagePoints);
constinit const EnumTable FormatColor24_30_36_42_48 = table("FormatColor24_30_36_42_48", kFormatColor);
constinit const EnumTable FormatGray8_10_12_14_16 = table("FormatGray8_10_12_14_16", kFormatGray);
constinit const EnumTable AlignmentModesBothWithCustom =
    table("AlignmentModesBothWithCustom", kAlignmentModes);
constinit const EnumTable LookupTableImplementations =
    table("LookupTableImplementations", kLutImplementations);
constinit const EnumTable GrkLutTypes = table("GrkLutTypes", kLutTypes);

constinit const EnumTable CameraSimulatorSource = table("CameraSimulatorSource", kSimulatorSource);
constinit const EnumTable CameraSimulatorPattern = table("CameraSimulatorPattern", kSimulatorPattern);
constinit const EnumTable CameraSimulatorMode = table("CameraSimulatorMode", kSimulatorMode);
constinit const EnumTable CameraSimulatorTriggerMode =
    table("CameraSimulatorTriggerMode", kSimulatorTriggerMode);

constinit const EnumTable EnumWriteFlag = table("EnumWriteFlag", kWriteFlag);

constinit const EnumTable AreaTriggerModes = table("AreaTriggerModes", kAreaTriggerModes);
// The same three rows as AreaTriggerModes, plus "Synchronized" with value 3.
constinit const EnumTable AreaTriggerModesPlusSync =
    table("AreaTriggerModesPlusSync", kAreaTriggerModesPlusSync);
constinit const EnumTable TriggerStates = table("TriggerStates", kTriggerStates);
// Built from kTriggerInSources, the twelve rows of eight GPI inputs and four front inputs.
constinit const EnumTable TriggerInSource8Plus4 = table("TriggerInSource8Plus4", kTriggerInSources);
constinit const EnumTable TriggerPolarity = table("TriggerPolarity", kTriggerPolarity);
constinit const EnumTable BusyFlag = table("BusyFlag", kBusyFlag);
constinit const EnumTable TriggerOutStatsSources_Gen4 =
    table("TriggerOutStatsSources_Gen4", kTriggerOutStatsSources);

// The four process tables differ only in their name and share one row array. A change to
// kSignalMapping4Port shows in all four.
constinit const EnumTable SignalMappingEx_4Port_Process0 =
    table("SignalMappingEx_4Port_Process0", kSignalMapping4Port);
constinit const EnumTable SignalMappingEx_4Port_Process1 =
    table("SignalMappingEx_4Port_Process1", kSignalMapping4Port);
constinit const EnumTable SignalMappingEx_4Port_Process2 =
    table("SignalMappingEx_4Port_Process2", kSignalMapping4Port);
constinit const EnumTable SignalMappingEx_4Port_Process3 =
    table("SignalMappingEx_4Port_Process3", kSignalMapping4Port);

// Both two-camera process tables point at the same 50 derived rows.
constinit const EnumTable SignalMappingEx_2Port_Process0 =
    table("SignalMappingEx_2Port_Process0", kSignalMapping2Port);
constinit const EnumTable SignalMappingEx_2Port_Process1 =
    table("SignalMappingEx_2Port_Process1", kSignalMapping2Port);

// The only one-camera table, with the 42 derived rows.
constinit const EnumTable SignalMappingEx_1Port_Process0 =
    table("SignalMappingEx_1Port_Process0", kSignalMapping1Port);

}  // namespace tevo::designs
