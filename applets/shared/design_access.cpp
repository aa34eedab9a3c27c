/*
 * Maps design parameter names to the host's parameter ids for each camera process, and reads and
 * writes through those ids. Each DesignName adds itself to a process-wide list when constructed,
 * and its slot is its index there. DesignPositions::resolve expands every listed pattern for every
 * camera and element and looks each result up in the design's kxParameters. Design::idOf then
 * turns a stored position into an id through kxParamIds, and read and write pass that id with the
 * design's DMA index. The by-name helpers look the id up on every call.
 */
#include "design_access.h"

#include "host_text.h"

#include <charconv>
#include <string_view>
#include <functional>
#include <vector>

#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"

namespace tevo {

namespace {

// As a function-local static, the list is built on first use, so names constructed during static
// initialisation in any file register into a list that already exists.
std::vector<const DesignName*>& registry() {
    static std::vector<const DesignName*> names;
    return names;
}

// `pattern` with "{k}", "{N}" and "{i}" replaced by the numbers, into `out`.
void expandInto(std::string& out, std::string_view pattern, int k, int cameras, int i) {
    out.clear();
    std::size_t from = 0;
    for (std::size_t at = pattern.find('{'); at != std::string_view::npos; at = pattern.find('{', at + 1)) {
        // Only an exact three-character "{k}", "{N}" or "{i}" is replaced; any other brace stays
        // literal. With k=1 and i=2, "Cam{k}_Gain{i}" becomes "Cam1_Gain2".
        const char c = at + 2 < pattern.size() && pattern[at + 2] == '}' ? pattern[at + 1] : 0;
        if (c != 'k' && c != 'N' && c != 'i') continue;
        out.append(pattern, from, at - from);
        char digits[16];
        // Sixteen characters hold the sign and digits of any int.
        const auto made = std::to_chars(digits, digits + sizeof digits, c == 'k' ? k : c == 'N' ? cameras : i);
        out.append(digits, made.ptr);
        // The copy resumes after the closing brace, and the search resumes after the placeholder.
        from = at + 3;
        at += 2;
    }
    out.append(pattern, from);
}

}  // namespace

DesignName::DesignName(const char* pattern, int count)
    : pattern_(pattern), count_(count > 0 ? count : 1), slot_(static_cast<int>(registry().size())) {
    registry().push_back(this);
}

const std::vector<const DesignName*>& DesignName::all() { return registry(); }

std::string DesignName::expand(int k, int cameras, int i) const {
    std::string name;
    expandInto(name, pattern_, k, cameras, i);
    return name;
}

void DesignPositions::resolve(const DesignMaps& maps, int cameras) {
    cameras_ = cameras;
    // Positions by name in an open-addressed table of at least twice the
    // list's size: one allocation for thousands of names.
    const auto& list = maps.kxParameters;
    // A power of two of at least 16 and at least twice the list keeps the table at most half full,
    // so the mask works and every probe reaches an empty cell.
    std::size_t size = 16;
    while (size < 2 * list.size()) size *= 2;
    const std::size_t mask = size - 1;
    std::vector<int> table(size, -1);
    const std::hash<std::string_view> hash;
    for (std::size_t p = 0; p < list.size(); ++p)
        for (std::size_t h = hash(list[p].name) & mask;; h = (h + 1) & mask) {
            if (table[h] < 0) {
                table[h] = static_cast<int>(p);
                break;
            }
            // When a name repeats, its first position stays.
            if (list[static_cast<std::size_t>(table[h])].name == list[p].name) break;  // the first of a repeated name wins
        }
    // Answers -1 when the name is not in the design.
    auto find = [&](std::string_view name) {
        for (std::size_t h = hash(name) & mask;; h = (h + 1) & mask)
            if (table[h] < 0 || list[static_cast<std::size_t>(table[h])].name == name) return table[h];
    };

    const auto& names = DesignName::all();
    positions_.assign(names.size(), {});
    std::string expanded;
    for (const DesignName* name : names) {
        auto& slots = positions_[static_cast<std::size_t>(name->slot())];
        // Camera-major layout: with count 4, camera 2, element 1 sits at index 9, and a name the
        // design lacks keeps -1.
        slots.assign(static_cast<std::size_t>(cameras * name->count()), -1);
        for (int k = 0; k < cameras; ++k)
            for (int i = 0; i < name->count(); ++i) {
                expandInto(expanded, name->pattern(), k, cameras, i);
                slots[static_cast<std::size_t>(k * name->count() + i)] = find(expanded);
            }
    }
}

int DesignPositions::position(const DesignName& name, int process, int i) const {
    const auto slot = static_cast<std::size_t>(name.slot());
    // A name registered after the last resolve has no row yet and answers -1, as do out-of-range
    // indices.
    if (slot >= positions_.size() || process < 0 || process >= cameras_ || i < 0 || i >= name.count()) return -1;
    return positions_[slot][static_cast<std::size_t>(process * name.count() + i)];
}

int Design::idOf(const DesignName& name, int i) const {
    const int position = positions_.position(name, process_, i);
    // A position beyond the id list answers 0, which read and write refuse.
    if (position < 0 || static_cast<std::size_t>(position) >= maps_.kxParamIds.size()) return 0;
    return maps_.kxParamIds[static_cast<std::size_t>(position)];
}

int Design::write(const DesignName& name, int i, const void* value, FgParamTypes type) const {
    const int id = idOf(name, i);
    if (id <= 0) return FG_INVALID_PARAMETER;  // not in this design, or the host never bound it
    return wrapper_.setUnwrappedParameterWithType(id, value, dmaIndex_, type);
}

int Design::read(const DesignName& name, int i, void* value, FgParamTypes type) const {
    const int id = idOf(name, i);
    if (id <= 0) return FG_INVALID_PARAMETER;
    return wrapper_.getUnwrappedParameterWithType(id, value, dmaIndex_, type);
}

int readByName(const FgKxWrapper& wrapper, const std::string& name, int dmaIndex, void* value, FgParamTypes type) {
    const int id = wrapper.getParameterIdByName(name.c_str());
    // A missing name and any wrapper error both answer FG_HOST_UNUSABLE, so the wrapper's own code
    // is not passed on.
    if (id <= 0 || wrapper.getUnwrappedParameterWithType(id, value, dmaIndex, type) != 0) return FG_HOST_UNUSABLE;
    return 0;
}

int writeByName(const FgKxWrapper& wrapper, const std::string& name, int dmaIndex, const void* value,
                FgParamTypes type) {
    const int id = wrapper.getParameterIdByName(name.c_str());
    if (id <= 0 || wrapper.setUnwrappedParameterWithType(id, value, dmaIndex, type) != 0) return FG_HOST_UNUSABLE;
    return 0;
}

int readTextByName(const FgKxWrapper& wrapper, const std::string& name, int dmaIndex, std::string& text) {
    const int id = wrapper.getParameterIdByName(name.c_str());
    if (id <= 0) return FG_HOST_UNUSABLE;
    // readHostText hands the lambda its buffer, and its error collapses to FG_HOST_UNUSABLE.
    const int error = readHostText(
        [&](char* buffer) { return wrapper.getUnwrappedParameterWithType(id, buffer, dmaIndex, FG_PARAM_TYPE_STRING); },
        text);
    return error ? FG_HOST_UNUSABLE : 0;
}

}  // namespace tevo
