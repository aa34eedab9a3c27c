/*
 * Builds the two optional catalogue categories of one camera process in the host's parameter store
 * and enters each created record in the record index under its process and SDK id.
 * addDirectAccessCategories fetches the store once, then adds the register category from
 * designRegisters, which joins the name maps with the runtime's register widths and directions. It
 * then adds the mirror category, which searches a HostTree of the host's unwrapped records and
 * copies each match with copyHostRecord. Records the store refuses are skipped, so the index never
 * gains a null entry.
 */
#include "direct_access.h"

#include <limits>
#include <string_view>

#include "tevo/fg_kx_wrapper.h"
#include "tevo/parameter_info.h"
#include "tevo/design_runtime.h"

namespace tevo {

namespace {

// designRegisters strips this prefix and addRegisterCategory puts it back, so the SDK names of the
// records are the very names the maps hold.
constexpr std::string_view kRegisterPrefix = "DRA_";
constexpr int kReadOnly = 1;
constexpr int kReadWriteRwc = 7;
constexpr int kNarrowBits = 32;

// Enters a record under (process, id); a refused one leaves no empty slot
// behind for later code to dereference.
void enter(RecordIndex& records, int process, int32_t id, RegisterInfo* record) {
    if (record) records[process][id] = record;
}

// A copy of one host record under `parent`, of the host record's own kind
// and with its words; the name and id are the mirror's.
RegisterInfo* copyHostRecord(Fg_ParameterInfo& store, RegisterInfo* parent, const RegisterInfo& host,
                             const char* sdkName, int32_t id, int process) {
    const int access = host.access, a1 = host.attribute, a2 = host.published;
    const RegisterInfoValue v = host.value;
    // The numeric kinds differ only in the add operation and value width.
    auto numeric = [&](auto add, const auto& limits) {
        return (store.*add)(parent, host.name, sdkName, limits.min, limits.max, limits.step, access, a1, a2,
                            host.unit, id, process);
    };
    switch (host.type) {
        case RI_UINT: return numeric(&Fg_ParameterInfo::addInfoUInt, v.u32);
        case RI_INT: return numeric(&Fg_ParameterInfo::addInfoInt, v.i32);
        case RI_UINT64: return numeric(&Fg_ParameterInfo::addInfoUInt64, v.u64);
        case RI_INT64: return numeric(&Fg_ParameterInfo::addInfoInt64, v.i64);
        case RI_DOUBLE: return numeric(&Fg_ParameterInfo::addInfoDouble, v.f64);
        case RI_STRING:
            return store.addInfoString(parent, host.name, sdkName, v.str.text, access, a1, a2, host.unit, id,
                                       process);
        case RI_ENUM: {
            const auto& e = v.enumeration;
            // Entries are only added once the enum record exists; a missing name, value or symbol
            // array gives a null name or symbol and value 0 for every entry.
            RegisterInfo* made =
                store.addInfoEnum(parent, host.name, sdkName, e.entryCount, access, a1, a2, host.unit, id, process);
            for (int32_t i = 0; made && i < e.entryCount; ++i)
                store.addEnumNameValue(made, i, e.entryNames ? e.entryNames[i] : nullptr,
                                       e.entryValues ? e.entryValues[i] : 0,
                                       e.entrySymbols ? e.entrySymbols[i] : nullptr);
            return made;
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::vector<DesignRegister> designRegisters(const DesignMaps& maps, fpga_design* design) {
    std::vector<DesignRegister> out;
    // A name is kept only with the prefix and an SDK id; the register id is that SDK id less
    // kDraIdOffset, and the runtime answers width and direction for it.
    for (const auto& [index, name] : maps.parameterNames) {
        if (!name.starts_with(kRegisterPrefix)) continue;
        const auto id = maps.sdkParameterIds.find(name);
        if (id == maps.sdkParameterIds.end()) continue;
        const int32_t registerId = id->second - kDraIdOffset;
        out.push_back({std::string(name.substr(kRegisterPrefix.size())), registerId, GlivGetRegisterBitRange(design, registerId),
                       GlivGetRegisterDirection(design, registerId)});
    }
    return out;
}

uint64_t registerMaximum(int width) {
    if (width <= 0) return 0;
    // A shift by the full width of the word is undefined.
    if (width >= std::numeric_limits<uint64_t>::digits) return std::numeric_limits<uint64_t>::max();
    return (uint64_t{1} << width) - 1;
}

void addRegisterCategory(Fg_ParameterInfo& store, RecordIndex& records, int process,
                         std::span<const DesignRegister> registers) {
    RegisterInfo* group = store.addGroupInfo(process, nullptr, "Direct Register Access");
    if (!group) return;
    for (const DesignRegister& r : registers) {
        const std::string sdkName = std::string(kRegisterPrefix) + r.name;
        // E.g. register "Gain" of 12 bits shows as "Gain (12)", with SDK name "DRA_Gain" and
        // maximum 4095.
        const std::string display = r.name + " (" + std::to_string(r.width) + ")";
        const int access = r.direction == 0 ? kReadOnly : kReadWriteRwc;
        const int32_t id = r.id + kDraIdOffset;
        const uint64_t max = registerMaximum(r.width);
        // Up to 32 bits the maximum is at most 2^32 - 1, so the cast to uint32_t keeps it exactly.
        RegisterInfo* made =
            r.width <= kNarrowBits
                ? store.addInfoUInt(group, display.c_str(), sdkName.c_str(), 0, static_cast<uint32_t>(max), 1, access,
                                    1, 1, nullptr, id, process)
                : store.addInfoUInt64(group, display.c_str(), sdkName.c_str(), 0, max, 1, access, 1, 1, nullptr, id,
                                      process);
        enter(records, process, id, made);
    }
}

void addMirrorCategory(Fg_ParameterInfo& store, RecordIndex& records, int process, const MirrorIds& mirror,
                       const HostTree& host) {
    RegisterInfo* top = store.addGroupInfo(process, nullptr, "Direct KX Access");
    if (!top) return;
    // Shared by all mirror entries of this call, so parameters under the same host group land
    // under one copy; a failed copy stays null here, and every later entry under that group is
    // passed over instead of retrying it.
    std::map<const RegisterInfo*, RegisterInfo*> copies;  // host group -> its copy in this process
    for (const auto& [name, id] : mirror) {
        // Removing kDkxaIdOffset turns the mirror's SDK id back into the host's design id.
        const HostTree::Match match = host.breadthFirst(id - kDkxaIdOffset);
        if (!match.record || !isMirrorableKind(match.record->type)) continue;
        RegisterInfo* current = top;
        // Each copy is made under the previous one, starting at the top group, so the copies nest
        // in the order match.groups lists them.
        for (const RegisterInfo* hostGroup : match.groups) {
            auto [copy, fresh] = copies.try_emplace(hostGroup, nullptr);
            if (fresh) {
                copy->second = store.addGroupInfo(process, current, hostGroup->name);
                if (copy->second) store.setGroupIdentifier(copy->second, hostGroup->identifier);
            }
            current = copy->second;
            if (!current) break;
        }
        if (!current) continue;
        const char* identifier = match.record->identifier;
        const std::string sdkName = "DKXA_" + std::string(identifier ? identifier : "");
        enter(records, process, id, copyHostRecord(store, current, *match.record, sdkName.c_str(), id, process));
    }
}

void addDirectAccessCategories(FgKxWrapper& applet, RecordIndex& records, const DesignMaps& maps,
                               bool directRegisterAccess, int process) {
    Fg_ParameterInfo* store = applet.parameterInfo();
    if (!store) return;
    if (directRegisterAccess)
        addRegisterCategory(*store, records, process, designRegisters(maps, applet.designHandle()));
    // With an empty map the HostTree is not built at all.
    if (!maps.dkxaParameterIds.empty())
        addMirrorCategory(*store, records, process, maps.dkxaParameterIds,
                          HostTree(applet.getUnwrappedParameterInfo()));
}

}  // namespace tevo
