/*
 * Answers the board and buffer status parameters of the area applets by reading values from the
 * design of the call's camera process and DMA index, or, for the PoCXP port channels, from host
 * parameters looked up by name. Every getter first rejects a null output pointer, then reads and
 * reports any failed read by throwing the error number as an int. The fill-level getters share the
 * overflow flag and the bank count: an overflow stands for a level of 100 and skips the bank
 * reads. The monitor and channel getters pick their table entry by the called row's id.
 */
#include "board_status.h"

#include <algorithm>
#include <cstring>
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
// Bounds the bank count that banksOf clamps to, and the index range of the per-bank fill-level
// name.
constexpr int kMaxBanks = 4;
const DesignName kBankFillLevel("Device1_Process{k}_Buffer_0_DRAM_DRAM_A_{i}_FillLevel", kMaxBanks);

// Prefixes the board-wide names, all under process 0; it is undefined after kChannels so it stays
// local to these tables.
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
// Searched in order by row id; the read type comes from this table, not from the caller's
// requested type.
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
// Channel indexes run from 0 to 3; both the element and the block forms of getChannel check
// against this count.
constexpr uint32_t kChannelCount = 4;

Design designOf(const Call& call) { return call.applet<AppletBase>().design(call.process, call.dmaIndex); }

void checkValue(const void* value) {
    if (!value) throw static_cast<int>(FG_INVALID_PARAMETER);
}

// Copies sizeof(T) bytes, so the caller's buffer must hold a T of exactly the type passed.
template <typename T>
void answer(void* value, T word) {
    checkValue(value);
    std::memcpy(value, &word, sizeof word);
}

// `i` selects the element of an indexed name; a nonzero answer from the design is thrown as it
// stands.
uint32_t readWord(const Design& design, const DesignName& name, int i = 0) {
    uint32_t word = 0;
    if (int error = design.get(name, word, i)) throw error;
    return word;
}

// Fill level of bank b of the camera's buffer.
uint32_t bankLevel(const Design& design, int banks, int bank) {
    // With one bank only the unindexed name is read, so a single-bank design needs no per-bank
    // name.
    return banks <= 1 ? readWord(design, kFillLevel) : readWord(design, kBankFillLevel, bank);
}

// A dramBanks of 0 becomes 1 and a dramBanks of 6 becomes 4.
int banksOf(const Call& call) { return std::clamp(call.constants().dramBanks, 1, kMaxBanks); }

// Reads channel c into `out` (a double or a 32-bit word); a name the host
// does not know or a read it refuses is -2031.
void readChannel(const FgKxWrapper& wrapper, const Channel& channel, uint32_t c, void* out) {
    // For example, the voltage stem with channel 2 gives the name ending in "PoCXPVoltagePort_2".
    const std::string name = channel.stem + std::to_string(c);
    const int id = wrapper.getParameterIdByName(name.c_str());
    // A nonpositive id counts as a name the host does not know.
    if (id <= 0) throw static_cast<int>(FG_HOST_UNUSABLE);
    if (channel.real) {
        double v = 0.0;
        if (wrapper.getUnwrappedParameterWithType(id, &v, 0, FG_PARAM_TYPE_DOUBLE) != 0)
            throw static_cast<int>(FG_HOST_UNUSABLE);
        // A design value of 1500 thousandths becomes 1.5; the division is done in long double
        // before narrowing.
        if (channel.milli) v = static_cast<double>(static_cast<long double>(v) / 1000);
        std::memcpy(out, &v, sizeof v);
    } else {
        uint32_t v = 0;
        if (wrapper.getUnwrappedParameterWithType(id, &v, 0, FG_PARAM_TYPE_UINT32) != 0)
            throw static_cast<int>(FG_HOST_UNUSABLE);
        std::memcpy(out, &v, sizeof v);
    }
}

const Channel& channelOf(const Call& call) {
    for (const Channel& c : kChannels)
        if (c.id == call.row().id) return c;
    // A row that reaches this getter without an entry in kChannels is refused as an invalid
    // parameter.
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

}  // namespace

void getOverflow(Call& call, void* value, FgParamTypes) {
    checkValue(value);
    answer(value, readWord(designOf(call), kOverflowFlag));
}

// After an overflow the banks are not read; otherwise the fullest bank.
// The caller's word follows the reads, so a failed bank read leaves the
// levels read before it.
void getFillLevel(Call& call, void* value, FgParamTypes) {
    checkValue(value);
    const Design design = designOf(call);
    if (readWord(design, kOverflowFlag) == 1) return answer(value, uint32_t{100});
    const int banks = banksOf(call);
    uint32_t level = bankLevel(design, banks, 0);
    answer(value, level);
    // For bank levels 10, 40 and 30, the caller's word holds 10, then 40, then stays 40.
    for (int b = 1; b < banks; ++b) {
        level = std::max(level, bankLevel(design, banks, b));
        answer(value, level);
    }
}

// Bit 0 the pixel clock (always), bit 5 the overflow flag of a second read,
// bits 6 and 7 the quarter of the fill level (100 after an overflow).
void getExtendedStatus(Call& call, void* value, FgParamTypes) {
    checkValue(value);
    const Design design = designOf(call);
    uint32_t level = 100;
    if (readWord(design, kOverflowFlag) != 1) {
        const int banks = banksOf(call);
        // Without an overflow the level starts at 0, so the maximum comes only from the banks
        // read.
        level = 0;
        for (int b = 0; b < banks; ++b) level = std::max(level, bankLevel(design, banks, b));
    }
    const uint32_t overflow = readWord(design, kOverflowFlag) == 1 ? 1 : 0;
    // A level of 60 gives quarter 2 and the word 1 | 2 << 6 = 129; after an overflow the level is
    // 100 and the flag is set, giving 1 | 32 | 192 = 225.
    const uint32_t quarter = level < 25 ? 0 : level < 50 ? 1 : level < 75 ? 2 : 3;
    answer(value, uint32_t{1} | overflow << 5 | quarter << 6);
}

void getMonitor(Call& call, void* value, FgParamTypes) {
    checkValue(value);
    for (const MonitorValue& m : kMonitorValues) {
        if (m.id != call.row().id) continue;
        if (int error = designOf(call).read(m.name, 0, value, m.type)) throw error;
        return;
    }
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

void getBoardDetection(Call& call, void* value, FgParamTypes) {
    checkValue(value);
    // A design value of 0 answers 1 and a value of 1 answers 0; any other value is thrown as
    // FG_HOST_UNUSABLE.
    switch (readWord(designOf(call), kAlternativeBoard)) {
        case 0:
            return answer(value, int32_t{1});
        case 1:
            return answer(value, int32_t{0});
        default:
            throw static_cast<int>(FG_HOST_UNUSABLE);
    }
}

// Element form: FieldParameterDouble_s for current and voltage,
// FieldParameterInt_s for the state. Block form: elements of the same
// kinds from the block's first index; the first failed read ends it,
// keeping the elements read before.
void getChannel(Call& call, void* value, FgParamTypes type) {
    checkValue(value);
    const Channel& channel = channelOf(call);
    const FgKxWrapper& wrapper = call.wrapper();
    // Any type other than the block type is taken as a single element whose struct kind follows
    // the channel.
    if (static_cast<int>(type) != params::kTypeBlock) {
        if (channel.real) {
            auto* element = static_cast<FieldParameterDouble_s*>(value);
            if (element->index >= kChannelCount) throw static_cast<int>(FG_INVALID_PARAMETER);
            readChannel(wrapper, channel, element->index, &element->value);
        } else {
            auto* element = static_cast<FieldParameterInt_s*>(value);
            if (element->index >= kChannelCount) throw static_cast<int>(FG_INVALID_PARAMETER);
            readChannel(wrapper, channel, element->index, &element->value);
        }
        return;
    }
    auto* block = static_cast<FieldParameterAccess*>(value);
    // The count is checked before the subtraction so that kChannelCount - count cannot wrap; index
    // 3 with count 2 is refused because 3 > 2.
    if (block->index >= kChannelCount || block->count > kChannelCount || block->index > kChannelCount - block->count)
        throw static_cast<int>(FG_INVALID_PARAMETER);
    // An empty block returns before the values pointer is checked, so a null pointer is accepted
    // there.
    if (block->count == 0) return;
    if (!block->values) throw static_cast<int>(FG_INVALID_PARAMETER);
    for (uint32_t j = 0; j < block->count; ++j) {
        // The element stride follows the channel: doubles for current and voltage, 32-bit words
        // for the state.
        void* out = channel.real ? static_cast<void*>(static_cast<double*>(block->values) + j)
                                 : static_cast<void*>(static_cast<uint32_t*>(block->values) + j);
        readChannel(wrapper, channel, block->index + j, out);
    }
}

void getAppletText(Call& call, params::TextOut& out) {
    // Row id 24011 reads the build time; every other row read through here gets the applet UID.
    const DesignName& name = call.row().id == 24011 ? kBuildTime : kAppletUid;
    const Design design = designOf(call);
    std::string text;
    // readHostText hands the lambda a buffer to fill and answers the design's error, which is
    // thrown before the text is assigned.
    if (int error =
            readHostText([&](char* buffer) { return design.read(name, 0, buffer, FG_PARAM_TYPE_STRING); }, text))
        throw error;
    out.assign(text);
}

}  // namespace tevo::board
