#include "config_save.h"

#include <cstring>
#include <string>

#include "applet_base.h"
#include "tevo/config_file_parser.h"
#include "tevo/fg_error.h"

namespace tevo::config {

using params::Get;
using params::Kind;
using params::Param;
using params::ParameterSet;
using params::Slot;
using tools::logging::logMessage;

namespace {

FgParamTypes typeOf(Kind kind) {
    switch (kind) {
        case Kind::UInt: return FG_PARAM_TYPE_UINT32;
        case Kind::Int64: return FG_PARAM_TYPE_INT64;
        case Kind::Double: return FG_PARAM_TYPE_DOUBLE;
        case Kind::String: return FG_PARAM_TYPE_STRING;
        default: return FG_PARAM_TYPE_INT32;
    }
}

// What a typed get of the parameter on camera `process` answers. A row
// without a read of its own yet answers what its value cache holds.
// 0 or the error number of the read.
int readKey(ParameterSet& set, const Param& param, int process, Slot& out) {
    const params::Row& row = *param.row;
    if (row.getKind == Get::None) {
        const Slot& slot = set.slot(process, param);
        out.u64 = slot.u64;
        out.text = slot.text;
        return 0;
    }
    try {
        if (row.kind == Kind::String) {
            char text[params::kTextCapacity] = {};
            set.typedGet(process, process, row.id, text, FG_PARAM_TYPE_STRING);
            out.text.assign(text, strnlen(text, sizeof text));
        } else {
            set.typedGet(process, process, row.id, &out.u64, typeOf(row.kind));
        }
    } catch (int error) {
        return error;
    }
    return 0;
}

// Writes the key's line; false when the value has no line form (sections
// hold 32-bit words, signed 64-bit words, doubles and texts).
bool writeKey(Fg_ConfigFileParser& parser, const params::Row& row, const Slot& v) {
    switch (row.kind) {
        case Kind::UInt: parser.writeConfigFileIntKey(row.name, static_cast<int>(v.u32)); return true;
        case Kind::Int:
        case Kind::Enum: parser.writeConfigFileIntKey(row.name, v.i32); return true;
        case Kind::Int64: parser.writeConfigFileInt64Key(row.name, v.i64); return true;
        case Kind::Double: parser.writeConfigFileDoubleKey(row.name, v.f64); return true;
        case Kind::String:
            if (!Fg_ConfigFileParser::isStorableValue(row.name, v.text)) return false;
            parser.writeConfigFile(row.name, v.text.c_str());
            return true;
        default: return false;
    }
}

}  // namespace

int writeSection(Fg_ConfigFileParser& parser, ParameterSet& set, int process, std::span<const OrderRow> order,
                 const tools::logging::Logger* logger) {
    parser.writeConfigFileByPort(process);
    for (const OrderRow& row : order) {
        if (!saved(row.role) || !presentIn(row, set.constants())) continue;
        const Param* param = set.find(row.id);
        if (!param) continue;
        Slot value;
        int error = readKey(set, *param, process, value);
        if (error == 0 && !writeKey(parser, *param->row, value)) error = FG_VALUE_OUT_OF_RANGE;
        if (error == 0) continue;
        if (!loaded(row.role)) {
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

}  // namespace tevo::config

namespace tevo {

// A section that cannot be written completely is thrown as -5001: the
// export answers it, and the file being written is dropped, so a previous
// file under the name stays as it was.
void AppletBase::saveSections(Fg_ConfigFileParser& parser, std::span<const config::OrderRow> order) {
    for (int process = 0; process < parameters().processes(); ++process) {
        // Setters rewrite the cached values and texts that a section reads.
        templates::platform::CriticalSectionGuard guard(criticalSection());
        if (int error = config::writeSection(parser, parameters(), process, order, getDefaultLogger())) throw error;
    }
}

}  // namespace tevo
