#include "area_save.h"

#include <cstring>
#include <string>

#include "applet.h"
#include "tevo/config_file_parser.h"
#include "tevo/fg_error.h"

namespace tevo::area {

using params::Get;
using params::Kind;
using params::Param;
using params::ParameterSet;
using tools::logging::logMessage;

namespace {

// Loading never reads these back.
constexpr bool kNotLoaded = false;

// clang-format off
constexpr SaveKey kAreaSaveOrder[] = {
    {600},                  // FG_TIMEOUT
    {200368},               // FG_PIXELFORMAT
    {200369},               // FG_CXP_TRIGGER_PACKET_MODE
    {900001, kNotLoaded},   // FG_DEBUGSOURCE
    {900002, kNotLoaded},   // FG_DEBUGINENABLE
    {900000},               // FG_DEBUGFILE
    {900004, kNotLoaded},   // FG_DEBUGOUTENABLE
    {300112},               // FG_VANTAGEPOINT
    {200220},               // FG_SENSORWIDTH
    {200221},               // FG_SENSORHEIGHT
    {100},                  // FG_WIDTH
    {200},                  // FG_HEIGHT
    {300},                  // FG_XOFFSET
    {400},                  // FG_YOFFSET
    {700},                  // FG_FORMAT
    {4010},                 // FG_BITALIGNMENT
    {200396},               // FG_CUSTOM_BIT_SHIFT_RIGHT
    {30099},                // FG_CAMERASIMULATOR_ENABLE
    {30102},                // FG_CAMERASIMULATOR_WIDTH
    {30105},                // FG_CAMERASIMULATOR_LINE_GAP
    {200322},               // FG_CAMERASIMULATOR_HEIGHT
    {200325},               // FG_CAMERASIMULATOR_FRAME_GAP
    {200326},               // FG_CAMERASIMULATOR_PATTERN
    {200356},               // FG_CAMERASIMULATOR_PATTERN_OFFSET
    {200327},               // FG_CAMERASIMULATOR_ROLL
    {200328},               // FG_CAMERASIMULATOR_SELECT_MODE
    {30106},                // FG_CAMERASIMULATOR_PIXEL_FREQUENCY
    {200329},               // FG_CAMERASIMULATOR_LINERATE
    {200352},               // FG_CAMERASIMULATOR_FRAMERATE
    {200355},               // FG_CAMERASIMULATOR_TRIGGER_MODE
    {30101, kNotLoaded},    // FG_CAMERASIMULATOR_ACTIVE
    {30100, kNotLoaded},    // FG_CAMERASIMULATOR_PASSIVE
    {25110},                // FG_IMG_SELECT_PERIOD
    {25111},                // FG_IMG_SELECT
    {12030},                // FG_LUT_ENABLE
    {110017},               // FG_LUT_TYPE
    {300000},               // FG_LUT_CUSTOM_FILE
    {300004},               // FG_PROCESSING_OFFSET
    {300002},               // FG_PROCESSING_GAIN
    {300003},               // FG_PROCESSING_GAMMA
    {300005},               // FG_PROCESSING_INVERT
    // The white-balance factors in the order of the value-cache record:
    // Bayer applets green, red, blue; RGB applets red, blue, green.
    {13030, true, TEVO_WHEN(c.sensor == Sensor::Bayer)},  // FG_SCALINGFACTOR_GREEN
    {13000},                // FG_SCALINGFACTOR_RED
    {13010},                // FG_SCALINGFACTOR_BLUE
    {13030, true, TEVO_WHEN(c.sensor == Sensor::Rgb)},    // FG_SCALINGFACTOR_GREEN
    {300200},               // FG_AREATRIGGERMODE
    {300201},               // FG_TRIGGERSTATE
    {90},                   // FG_TRIGGER_FRAMESPERSECOND
    {300204},               // FG_TRIGGERIN_DEBOUNCE
    {8110},                 // FG_TRIGGERIN_SRC
    {8116},                 // FG_TRIGGERIN_POLARITY
    {300205},               // FG_TRIGGERIN_DOWNSCALE
    {300206},               // FG_TRIGGERIN_DOWNSCALE_PHASE
    {200398},               // FG_TRIGGERIN_STATS_SOURCE
    {200399},               // FG_TRIGGERIN_STATS_POLARITY
    {300213},               // FG_TRIGGER_MULTIPLY_PULSES
    {300214},               // FG_TRIGGERQUEUE_MODE
    {300240},               // FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD
    {300241},               // FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD
    // FG_TRIGGER_PULSEFORMGEN<n>_DOWNSCALE, _DOWNSCALE_PHASE, _DELAY, _WIDTH
    {300216}, {300217}, {300218}, {300219},
    {300220}, {300221}, {300222}, {300223},
    {300224}, {300225}, {300226}, {300227},
    {300228}, {300229}, {300230}, {300231},
    {200338},               // FG_TRIGGERCAMERA_OUT_SELECT
    // FG_TRIGGERCAMERA_GPO0 .. GPO7
    {200330}, {200331}, {200332}, {200333}, {200334}, {200335}, {200336}, {200337},
    // FG_TRIGGEROUT_SELECT_GPO_0 .. _7, FRONT_GPO_0, FRONT_GPO_1: board-wide
    {200384}, {200385}, {200386}, {200387}, {200388}, {200389}, {200390}, {200391},
    {200392}, {200393},
    {300236},               // FG_TRIGGEROUT_STATS_SOURCE
    {300242},               // FG_TRIGGER_OUTPUT_EVENT_SELECT
};
// clang-format on

// A key's value in the parameter's own type; `word` holds all of it.
struct KeyValue {
    union {
        uint32_t u32;
        int32_t i32;
        double f64;
        uint64_t word;
    };
    std::string text;

    KeyValue() : word(0) {}
};

FgParamTypes typeOf(Kind kind) {
    switch (kind) {
        case Kind::UInt: return FG_PARAM_TYPE_UINT32;
        case Kind::Double: return FG_PARAM_TYPE_DOUBLE;
        case Kind::String: return FG_PARAM_TYPE_STRING;
        default: return FG_PARAM_TYPE_INT32;
    }
}

// What a typed get of the parameter on camera `process` answers. A row
// without a read of its own yet answers what its value cache holds.
// 0 or the error number of the read.
int readKey(ParameterSet& set, const Param& param, int process, KeyValue& out) {
    const params::Row& row = *param.row;
    if (row.getKind == Get::None) {
        const params::Slot& slot = set.slot(process, param);
        out.word = slot.u64;
        out.text = slot.text;
        return 0;
    }
    try {
        if (row.kind == Kind::String) {
            char text[params::kTextCapacity] = {};
            set.typedGet(process, process, row.id, text, FG_PARAM_TYPE_STRING);
            out.text.assign(text, strnlen(text, sizeof text));
        } else {
            set.typedGet(process, process, row.id, &out.word, typeOf(row.kind));
        }
    } catch (int error) {
        return error;
    }
    return 0;
}

// Writes the key's line; false when the value has no line form (sections
// hold 32-bit words, doubles and texts).
bool writeKey(Fg_ConfigFileParser& parser, const params::Row& row, const KeyValue& v) {
    switch (row.kind) {
        case Kind::UInt: parser.writeConfigFileIntKey(row.name, static_cast<int>(v.u32)); return true;
        case Kind::Int:
        case Kind::Enum: parser.writeConfigFileIntKey(row.name, v.i32); return true;
        case Kind::Double: parser.writeConfigFileDoubleKey(row.name, v.f64); return true;
        case Kind::String:
            if (!textFitsLine(row.name, v.text)) return false;
            parser.writeConfigFile(row.name, v.text.c_str());
            return true;
        default: return false;
    }
}

}  // namespace

std::span<const SaveKey> areaSaveOrder() { return kAreaSaveOrder; }

// The reader takes a value up to the first quote, ';' or '=' and sees at
// most one line of Fg_ConfigFileParser::kValueCapacity - 1 characters.
bool textFitsLine(std::string_view key, std::string_view text) {
    const std::size_t line = key.size() + text.size() + std::strlen("='';\n");
    if (line >= static_cast<std::size_t>(Fg_ConfigFileParser::kValueCapacity)) return false;
    return Fg_ConfigFileParser::isStorableText(text);
}

int writeSection(Fg_ConfigFileParser& parser, ParameterSet& set, int process, std::span<const SaveKey> keys,
                 const tools::logging::Logger* logger) {
    parser.writeConfigFileByPort(process);
    for (const SaveKey& key : keys) {
        if (key.present && !key.present(set.constants())) continue;
        const Param* param = set.find(key.id);
        if (!param) continue;
        KeyValue value;
        int error = readKey(set, *param, process, value);
        if (error == 0 && !writeKey(parser, *param->row, value)) error = FG_VALUE_OUT_OF_RANGE;
        if (error == 0) continue;
        if (!key.loaded) {
            logMessage(logger, 4, "saving '", param->row->name, "' of process ", process, " failed with error ", error,
                       ": the key is left out");
            continue;
        }
        logMessage(logger, 4, "saving '", param->row->name, "' of process ", process, " failed with error ", error,
                   ": the configuration is not saved");
        return FG_FILE_ACCESS_FAILED;
    }
    return 0;
}

}  // namespace tevo::area

// A section that cannot be written completely is thrown as -5001: the
// export answers it, and the file being written is dropped, so a previous
// file under the name stays as it was.
void FgKxWrapperImpl::saveConfig(Fg_ConfigFileParser& parser) {
    for (int process = 0; process < parameters_->processes(); ++process) {
        // Setters rewrite the cached values and texts that a section reads.
        tevo::templates::platform::CriticalSectionGuard guard(criticalSection());
        if (int error = tevo::area::writeSection(parser, *parameters_, process, tevo::area::areaSaveOrder(),
                                                 getDefaultLogger()))
            throw error;
    }
}
