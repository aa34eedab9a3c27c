#include "lut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "applet_base.h"
#include "design_access.h"
#include "tevo/fg_error.h"
#include "tevo/lut_file_parser.h"

namespace tevo::lut {
namespace {

using params::Call;
using params::Value;

constexpr int32_t kEnableId = 12030;
constexpr int32_t kTypeId = 110017;
constexpr int32_t kCustomFileId = 300000;
constexpr int32_t kGainId = 300002;
constexpr int32_t kGammaId = 300003;
constexpr int32_t kOffsetId = 300004;
constexpr int32_t kInvertId = 300005;
// The processing records, in the order their access words are written.
constexpr int32_t kProcessingIds[] = {kGainId, kGammaId, kOffsetId, kInvertId};
constexpr int32_t kColourIds[] = {300009, 300010, 300011};  // red, green, blue
constexpr int32_t kGrayId = 300001;
// Ids of the tables in LUT files: red, green, blue, gray.
constexpr int32_t kFileIds[] = {0, 1, 2};
constexpr int32_t kGrayFileId = 3;

const DesignName kRedCopy("Device1_Process{k}_LookupTable_R_{i}_LUTcontent", 2);
const DesignName kGreenCopy("Device1_Process{k}_LookupTable_G_{i}_LUTcontent", 2);
const DesignName kBlueCopy("Device1_Process{k}_LookupTable_B_{i}_LUTcontent", 2);
const DesignName kRed("Device1_Process{k}_LookupTable_R_LUTcontent");
const DesignName kGreen("Device1_Process{k}_LookupTable_G_LUTcontent");
const DesignName kBlue("Device1_Process{k}_LookupTable_B_LUTcontent");
const DesignName kGray("Device1_Process{k}_LookupTable_LookupTable_LUTcontent");
const DesignName kEnable("Device1_Process{k}_LookupTable_EnableLUT_Value");
const DesignName* const kCopies[] = {&kRedCopy, &kGreenCopy, &kBlueCopy};
const DesignName* const kSingles[] = {&kRed, &kGreen, &kBlue};

using Tables = std::array<std::vector<uint32_t>, 3>;

// The LUT of the call's camera: its cached tables and the design tables.
class CameraLut {
public:
    explicit CameraLut(Call& call)
        : call_(call), c_(call.constants()), design_(tevo::design(call)) {}

    int tables() const { return c_.lutPerColour ? 3 : 1; }
    // Design tables per cached table.
    int copies() const { return c_.lutPerColour ? std::max(1, c_.lutCopies) : 1; }
    uint32_t entries() const { return c_.lutEntries; }
    uint32_t maxValue() const { return c_.lutMaxValue(); }
    std::vector<uint32_t>& table(int t) const { return call_.set.table(call_.process, tableId(t)); }
    // The cached table a FG_LUT_VALUE row writes.
    int tableOf(int32_t id) const {
        for (int t = 0; t < 3; ++t)
            if (kColourIds[t] == id) return t;
        return 0;
    }
    int32_t fileId(int t) const { return c_.lutPerColour ? kFileIds[t] : kGrayFileId; }

    // Writes design table `copy` of table t.
    int write(int t, int copy, const void* value, FgParamTypes type) const {
        if (!c_.lutPerColour) return design_.write(kGray, 0, value, type);
        if (copies() > 1) return design_.write(*kCopies[t], copy, value, type);
        return design_.write(*kSingles[t], 0, value, type);
    }

    // Every design table takes its whole table from `next`, copy by copy
    // and red, green, blue within a copy; then `next` becomes the cached
    // tables. The first refusal ends the writes and is the answer; the
    // design tables written before it keep the new content.
    int commit(Tables& next) const {
        for (int copy = 0; copy < copies(); ++copy)
            for (int t = 0; t < tables(); ++t) {
                FieldParameterAccess block{FG_PARAM_TYPE_UINT32, 0, entries(), next[static_cast<std::size_t>(t)].data()};
                if (int error = write(t, copy, &block, FG_PARAM_TYPE_FIELD_BLOCK)) return error;
            }
        for (int t = 0; t < tables(); ++t) table(t).swap(next[static_cast<std::size_t>(t)]);
        return 0;
    }

    int32_t cachedInt(int32_t id) const { return call_.set.slot(call_.process, id).i32; }
    double cachedDouble(int32_t id) const { return call_.set.slot(call_.process, id).f64; }
    const std::string& cachedText(int32_t id) const { return call_.set.slot(call_.process, id).text; }

private:
    int32_t tableId(int t) const { return c_.lutPerColour ? kColourIds[t] : kGrayId; }

    Call& call_;
    const AppletConstants& c_;
    Design design_;
};

int runCurve(const CameraLut& lut) {
    Tables next;
    next[0].resize(lut.entries());
    computeCurve({lut.cachedDouble(kOffsetId), lut.cachedDouble(kGainId), lut.cachedDouble(kGammaId),
                  lut.cachedInt(kInvertId)},
                 lut.maxValue(), next[0]);
    for (int t = 1; t < lut.tables(); ++t) next[static_cast<std::size_t>(t)] = next[0];
    return lut.commit(next);
}

// The value arrays the parser hands out, released on every path.
struct ReadTables {
    std::array<LookupTable_s, 3> tables{};
    ~ReadTables() {
        for (LookupTable_s& t : tables) std::free(t.values);
    }
};

// Loads the named file into the tables and the design; an empty name
// loads nothing. The file's first entries replace the cached ones, the
// rest keep their values; entries are taken as the file holds them.
int loadFile(const CameraLut& lut, const std::string& name) {
    if (name.empty()) return 0;
    Fg_LutFileParser parser;
    if (!Fg_LutFileParser::checkFileExist(name.c_str())) return FG_FILE_NOT_FOUND;
    ReadTables read;
    for (int t = 0; t < lut.tables(); ++t) {
        read.tables[static_cast<std::size_t>(t)].id = lut.fileId(t);
        read.tables[static_cast<std::size_t>(t)].nrOfElements = lut.entries();
    }
    const int result = lut.tables() == 3
                           ? parser.getLutFromFile(name.c_str(), &read.tables[0], &read.tables[1], &read.tables[2])
                           : parser.getLutFromFile(name.c_str(), &read.tables[0], "[gray]");
    if (result != 0) return FG_FILE_ACCESS_FAILED;

    Tables next;
    for (int t = 0; t < lut.tables(); ++t) {
        const LookupTable_s& from = read.tables[static_cast<std::size_t>(t)];
        std::vector<uint32_t>& to = next[static_cast<std::size_t>(t)];
        to = lut.table(t);
        const uint32_t count = from.values ? std::min<uint32_t>(from.nrOfElements, lut.entries()) : 0;
        if (count > 0) std::memcpy(to.data(), from.values, count * sizeof(uint32_t));
    }
    return lut.commit(next);
}

// The processing values are writable only while the LUT computes the curve
// and is switched on (where it can be switched).
void setProcessingAccess(Call& call) {
    const CameraLut lut(call);
    const bool enabled = !call.constants().hasLutEnable || lut.cachedInt(kEnableId) == 1;
    const bool writable = lut.cachedInt(kTypeId) == kTypeProcessing && enabled;
    for (int32_t id : kProcessingIds) call.set.setAccess(call.process, id, writable ? params::RWC : params::RO);
}

}  // namespace

void computeCurve(const Curve& curve, uint32_t maxValue, std::vector<uint32_t>& table) {
    const std::size_t n = table.size();
    if (n == 0) return;
    const long double last = n > 1 ? static_cast<long double>(n - 1) : 1.0L;
    const long double exponent = 1.0L / static_cast<long double>(curve.gamma);  // +-inf for a gamma of +-0
    const long double scale = maxValue;
    constexpr long double kSaturated = 2147483647.0L;
    for (std::size_t i = 0; i < n; ++i) {
        const long double x = static_cast<long double>(curve.gain) *
                              (static_cast<long double>(curve.offset) + static_cast<long double>(i) / last);
        long double e = 0;
        if (!(x < 0)) e = scale * (exponent == 1.0L ? x : std::pow(x, exponent)) + 0.5L;
        // Values beyond a 32-bit entry, infinity included, saturate; a
        // value that is not a number counts as 0.
        int64_t entry = 0;
        if (e >= kSaturated)
            entry = 2147483647;
        else if (e >= 0)
            entry = static_cast<int64_t>(e);
        if (curve.invert == 1) entry = static_cast<int64_t>(maxValue) - entry;
        table[i] = static_cast<uint32_t>(std::clamp<int64_t>(entry, 0, maxValue));
    }
}

// The caller's element or block (inside the table, words within range: the
// pipeline's field check) goes unchanged to each design table of the
// colour; a refusal puts the cached entries back.
int applyValues(Call& call, const Value& value) {
    const CameraLut lut(call);
    const int t = lut.tableOf(call.row().id);
    std::vector<uint32_t>& table = call.set.table(call.process, call.param);
    if (value.element) {
        const uint32_t index = value.element->index;
        const uint32_t old = table[index];
        table[index] = value.element->value;
        for (int copy = 0; copy < lut.copies(); ++copy)
            if (int error = lut.write(t, copy, value.element, FG_PARAM_TYPE_FIELD_ELEMENT)) {
                table[index] = old;
                return error;
            }
        return 0;
    }
    const FieldParameterAccess& block = *value.block;
    const auto first = table.begin() + block.index;
    // Only 32-bit word blocks are cached; a block of elements goes to the
    // design alone.
    const uint32_t cached = params::wordElements(block) ? block.count : 0;
    const std::vector<uint32_t> old(first, first + cached);
    if (cached > 0) std::memcpy(&*first, block.values, cached * sizeof(uint32_t));
    for (int copy = 0; copy < lut.copies(); ++copy)
        if (int error = lut.write(t, copy, &block, FG_PARAM_TYPE_FIELD_BLOCK)) {
            std::copy(old.begin(), old.end(), first);
            return error;
        }
    return 0;
}

// The access words follow the new switch (already cached) before the
// design write and stay when it fails.
int applyEnable(Call& call, const Value& value) {
    setProcessingAccess(call);
    return tevo::design(call).set(kEnable, static_cast<uint32_t>(value.i32));
}

// Every call loads or computes again, also when the type stays.
int applyType(Call& call, const Value& value) {
    const CameraLut lut(call);
    if (value.i32 == kTypeCustom) return loadFile(lut, lut.cachedText(kCustomFileId));
    return runCurve(lut);
}

void afterType(Call& call) {
    const bool custom = call.slot().i32 == kTypeCustom;
    call.set.setAccess(call.process, kCustomFileId, custom ? params::RWC : params::RO);
    setProcessingAccess(call);
}

// A processing value waits in the cache while the LUT is custom.
int applyProcessing(Call& call, const Value&) {
    const CameraLut lut(call);
    return lut.cachedInt(kTypeId) == kTypeProcessing ? runCurve(lut) : 0;
}

// The name is loaded at once while the LUT is custom, else when it becomes so.
int applyCustomFile(Call& call, const Value&) {
    const CameraLut lut(call);
    return lut.cachedInt(kTypeId) == kTypeCustom ? loadFile(lut, lut.cachedText(kCustomFileId)) : 0;
}

// Saves whatever the tables hold; the design is not touched.
int applySaveFile(Call& call, const Value&) {
    const std::string& name = call.slot().text;
    if (name.empty()) return 0;
    const CameraLut lut(call);
    std::array<LookupTable_s, 3> tables{};
    for (int t = 0; t < lut.tables(); ++t) {
        LookupTable_s& out = tables[static_cast<std::size_t>(t)];
        // The words are entries the setters checked or a file's own
        // signed entries: the signed view gives each back unchanged.
        out.values = reinterpret_cast<int32_t*>(lut.table(t).data());
        out.id = lut.fileId(t);
        out.nrOfElements = lut.entries();
    }
    Fg_LutFileParser parser;
    const int result = lut.tables() == 3 ? parser.saveLutToFile(name.c_str(), &tables[0], &tables[1], &tables[2])
                                         : parser.saveLutToFile(name.c_str(), &tables[0]);
    return result == 0 ? 0 : FG_FILE_ACCESS_FAILED;
}

}  // namespace tevo::lut
