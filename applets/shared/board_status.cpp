#include "board_status.h"

#include <algorithm>
#include <string>

#include "applet_base.h"
#include "design_access.h"
#include "host_text.h"
#include "tevo/fg_error.h"

namespace tevo::board {
namespace {

using params::Call;

const DesignName kOverflowFlag("Device1_Process{k}_Overflow_OverflowOccurred");
const DesignName kFillLevel("Device1_Process{k}_Buffer_0_DRAM_FillLevel");
constexpr int kMaxBanks = 4;
const DesignName kBankFillLevel("Device1_Process{k}_Buffer_0_DRAM_DRAM_A_{i}_FillLevel", kMaxBanks);

#define TEVO_BOARD "Device1_Process0_BoardStatus_"
const DesignName kTemperature(TEVO_BOARD "FpgaTemperature");
const DesignName kVccInt(TEVO_BOARD "FpgaVccInt");
const DesignName kVccAux(TEVO_BOARD "FpgaVccAux");
const DesignName kVccBram(TEVO_BOARD "FpgaVccBram");
const DesignName kLinkWidth(TEVO_BOARD "PcieCurrentLinkWidth");
const DesignName kLinkSpeed(TEVO_BOARD "PcieCurrentLinkSpeed");
const DesignName kGen2Capable(TEVO_BOARD "PcieLinkGen2Capable");
const DesignName kPartnerGen2Capable(TEVO_BOARD "PcieLinkPartnerGen2Capable");
const DesignName kPayloadSize(TEVO_BOARD "PcieTrainedPayloadSize");
const DesignName kExtensionConnector(TEVO_BOARD "ExtensionConnectorPresent");
const DesignName kAlternativeBoard(TEVO_BOARD "AlternativeBoardDetection");
const DesignName kDna(TEVO_BOARD "FpgaDNA");
const DesignName kAppletUid("Device1_Process0_AppletProperties_AppletUid");
const DesignName kBuildTime("Device1_Process0_AppletProperties_BuildTime");

struct MonitorValue {
    int32_t id;
    const DesignName& name;
    FgParamTypes type;
};
const MonitorValue kMonitorValues[] = {
    {200341, kTemperature, FG_PARAM_TYPE_DOUBLE}, {200342, kVccInt, FG_PARAM_TYPE_DOUBLE},
    {200343, kVccAux, FG_PARAM_TYPE_DOUBLE},      {200372, kVccBram, FG_PARAM_TYPE_DOUBLE},
    {200373, kLinkWidth, FG_PARAM_TYPE_UINT32},   {200374, kLinkSpeed, FG_PARAM_TYPE_DOUBLE},
    {200375, kGen2Capable, FG_PARAM_TYPE_UINT32}, {200376, kPartnerGen2Capable, FG_PARAM_TYPE_UINT32},
    {200377, kPayloadSize, FG_PARAM_TYPE_UINT32}, {200378, kExtensionConnector, FG_PARAM_TYPE_UINT32},
    {200349, kDna, FG_PARAM_TYPE_UINT64},
};

// The channels' names end in the channel number; each read looks its
// name up anew.
struct Channel {
    int32_t id;
    const char* stem;
    bool real;   // a double, else an unsigned 32-bit word
    bool milli;  // the design counts in thousandths of the unit
};
const Channel kChannels[] = {
    {200350, TEVO_BOARD "PoCXPCurrentPort_", true, true},
    {200351, TEVO_BOARD "PoCXPVoltagePort_", true, false},
    {200353, TEVO_BOARD "PoCXPStatePort_", false, false},
};
#undef TEVO_BOARD

int banksOf(const Call& call) { return std::clamp(call.constants().dramBanks, 1, kMaxBanks); }

// Fill level of bank b of the camera's buffer.
uint32_t bankLevel(const Design& design, int banks, int bank) {
    return banks <= 1 ? design.word(kFillLevel) : design.word(kBankFillLevel, bank);
}

// 100 after an overflow, without reading the banks; otherwise the fullest
// bank. With `partial`, the level so far is answered after each bank, so a
// failed bank read leaves the levels read before it.
uint32_t fillLevel(const Call& call, const Design& design, void* partial) {
    if (design.word(kOverflowFlag) == 1) return 100;
    const int banks = banksOf(call);
    uint32_t level = 0;
    for (int b = 0; b < banks; ++b) {
        level = std::max(level, bankLevel(design, banks, b));
        if (partial) params::answer(partial, level);
    }
    return level;
}

// Reads channel c into `out` (a double or a 32-bit word), looking its name
// up anew; a name the host does not know or a read it refuses is -2031.
void readChannel(const FgKxWrapper& wrapper, const Channel& channel, uint32_t c, void* out) {
    const std::string name = channel.stem + std::to_string(c);
    if (channel.real) {
        double v = 0.0;
        if (int error = readByName(wrapper, name, 0, &v, FG_PARAM_TYPE_DOUBLE)) throw error;
        if (channel.milli) v = static_cast<double>(static_cast<long double>(v) / 1000);
        params::answer(out, v);
    } else {
        uint32_t v = 0;
        if (int error = readByName(wrapper, name, 0, &v, FG_PARAM_TYPE_UINT32)) throw error;
        params::answer(out, v);
    }
}

const Channel& channelOf(const Call& call) {
    for (const Channel& c : kChannels)
        if (c.id == call.row().id) return c;
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

}  // namespace

void getOverflow(Call& call, void* value, FgParamTypes) {
    params::answer(value, design(call).word(kOverflowFlag));
}

void getFillLevel(Call& call, void* value, FgParamTypes) {
    params::answer(value, fillLevel(call, design(call), value));
}

// Bit 0 the pixel clock (always), bit 5 the overflow flag of a second read,
// bits 6 and 7 the quarter of the fill level (100 after an overflow).
void getExtendedStatus(Call& call, void* value, FgParamTypes) {
    const Design d = design(call);
    const uint32_t level = fillLevel(call, d, nullptr);
    const uint32_t overflow = d.word(kOverflowFlag) == 1 ? 1 : 0;
    const uint32_t quarter = level < 25 ? 0 : level < 50 ? 1 : level < 75 ? 2 : 3;
    params::answer(value, uint32_t{1} | overflow << 5 | quarter << 6);
}

void getMonitor(Call& call, void* value, FgParamTypes) {
    for (const MonitorValue& m : kMonitorValues) {
        if (m.id != call.row().id) continue;
        if (int error = design(call).read(m.name, 0, value, m.type)) throw error;
        return;
    }
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

void getBoardDetection(Call& call, void* value, FgParamTypes) {
    switch (design(call).word(kAlternativeBoard)) {
        case 0:
            return params::answer(value, int32_t{1});
        case 1:
            return params::answer(value, int32_t{0});
        default:
            throw static_cast<int>(FG_HOST_UNUSABLE);
    }
}

// Element form: FieldParameterDouble_s for current and voltage,
// FieldParameterInt_s for the state. Block form: elements of the channel's
// own type (doubles, or 32-bit words for the state) from the block's first
// index; the first failed read ends it, keeping the elements read before.
void getChannel(Call& call, void* value, FgParamTypes type) {
    const Channel& channel = channelOf(call);
    const FgKxWrapper& wrapper = call.wrapper();
    const uint32_t channels = call.param.count;
    if (static_cast<int>(type) != params::kTypeBlock) {
        if (channel.real) {
            auto* element = static_cast<FieldParameterDouble_s*>(value);
            if (element->index >= channels) throw static_cast<int>(FG_INVALID_PARAMETER);
            readChannel(wrapper, channel, element->index, &element->value);
        } else {
            auto* element = static_cast<FieldParameterInt_s*>(value);
            if (element->index >= channels) throw static_cast<int>(FG_INVALID_PARAMETER);
            readChannel(wrapper, channel, element->index, &element->value);
        }
        return;
    }
    auto* block = static_cast<FieldParameterAccess*>(value);
    // The caller's array holds elements of the declared type: any other
    // would be written past its end.
    const bool typed = channel.real ? block->vtype == FG_PARAM_TYPE_DOUBLE : params::wordElements(*block);
    if (!typed || !params::blockInside(*block, channels)) throw static_cast<int>(FG_INVALID_PARAMETER);
    if (block->count == 0) return;
    if (!block->values) throw static_cast<int>(FG_INVALID_PARAMETER);
    for (uint32_t j = 0; j < block->count; ++j) {
        void* out = channel.real ? static_cast<void*>(static_cast<double*>(block->values) + j)
                                 : static_cast<void*>(static_cast<uint32_t*>(block->values) + j);
        readChannel(wrapper, channel, block->index + j, out);
    }
}

void getAppletText(Call& call, params::TextOut& out) {
    const DesignName& name = call.row().id == 24011 ? kBuildTime : kAppletUid;
    const Design d = design(call);
    std::string text;
    if (int error = readHostText([&](char* buffer) { return d.read(name, 0, buffer, FG_PARAM_TYPE_STRING); }, text))
        throw error;
    out.assign(text);
}

}  // namespace tevo::board
