#include "design_access.h"

#include "host_text.h"

#include <string_view>
#include <unordered_map>

#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"

namespace tevo {

namespace {

std::vector<const DesignName*>& registry() {
    static std::vector<const DesignName*> names;
    return names;
}

void replaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

DesignName::DesignName(const char* pattern, int count)
    : pattern_(pattern), count_(count > 0 ? count : 1), slot_(static_cast<int>(registry().size())) {
    registry().push_back(this);
}

const std::vector<const DesignName*>& DesignName::all() { return registry(); }

std::string DesignName::expand(int k, int cameras, int i) const {
    std::string name = pattern_;
    replaceAll(name, "{k}", std::to_string(k));
    replaceAll(name, "{N}", std::to_string(cameras));
    replaceAll(name, "{i}", std::to_string(i));
    return name;
}

void DesignPositions::resolve(const DesignMaps& maps, int cameras) {
    cameras_ = cameras;
    std::unordered_map<std::string_view, int> byName;
    byName.reserve(maps.kxParameters.size());
    for (std::size_t p = 0; p < maps.kxParameters.size(); ++p)
        byName.emplace(maps.kxParameters[p].name, static_cast<int>(p));  // the first of a repeated name wins

    const auto& names = DesignName::all();
    positions_.assign(names.size(), {});
    for (const DesignName* name : names) {
        auto& slots = positions_[static_cast<std::size_t>(name->slot())];
        slots.assign(static_cast<std::size_t>(cameras * name->count()), -1);
        for (int k = 0; k < cameras; ++k)
            for (int i = 0; i < name->count(); ++i) {
                const auto it = byName.find(name->expand(k, cameras, i));
                if (it != byName.end()) slots[static_cast<std::size_t>(k * name->count() + i)] = it->second;
            }
    }
}

int DesignPositions::position(const DesignName& name, int process, int i) const {
    const auto slot = static_cast<std::size_t>(name.slot());
    if (slot >= positions_.size() || process < 0 || process >= cameras_ || i < 0 || i >= name.count()) return -1;
    return positions_[slot][static_cast<std::size_t>(process * name.count() + i)];
}

int Design::idOf(const DesignName& name, int i) const {
    const int position = positions_.position(name, process_, i);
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
    const int error = readHostText(
        [&](char* buffer) { return wrapper.getUnwrappedParameterWithType(id, buffer, dmaIndex, FG_PARAM_TYPE_STRING); },
        text);
    return error ? FG_HOST_UNUSABLE : 0;
}

}  // namespace tevo
