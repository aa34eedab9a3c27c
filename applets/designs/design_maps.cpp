/*
 * Builds and answers the name, id and event tables one applet uses to translate FG_* parameter and
 * event queries for its loaded design. Constructing DesignMaps expands the binding's name
 * templates into KX parameter names, and retrieveIds must then resolve their ids, since kxParamIds
 * stays zero until it runs. initInternalMaps gathers the sources, and buildInternalMaps fills the
 * index-to-name and name-to-id maps, appends DRA_ register and DKXA_ mirror names, gives each
 * camera process its description texts and binds design events to 64-bit masks. The reader
 * functions look these up and report through Fg_Error, return codes or thrown ints. Description
 * copies stay owned by HandedOutStrings until freeParameterString releases them.
 */
#include "design_maps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "host_tree.h"
#include "tevo/env_switch.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/logging.h"
#include "tevo/properties_file.h"
#include "tevo/design_runtime.h"

namespace tevo {

namespace {

using tevo::templates::platform::PropertiesFile;

// Most events a 64-bit mask tells apart.
constexpr int kMaxEvents = 64;

// Placeholder values by letter.
using Placeholders = std::array<std::string, 128>;

// Replaces each three-character "{x}" with the value stored for letter x and copies everything
// else; a letter never set expands to nothing. With k set to "2" and N to "4", "Gain{k}_{N}"
// becomes "Gain2_4".
std::string expand(std::string_view text, const Placeholders& values) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check keeps the closing brace inside the text, so a '{' among the last two
        // characters is copied literally.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}') {
            // Masking to 7 bits keeps any byte, non-ASCII included, inside the 128 entries.
            out += values[static_cast<unsigned char>(text[i + 1]) & 127];
            // Together with the loop's ++i this moves past the whole placeholder.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Expands one run depth-first: each loop level sets its placeholder and recurses on the remaining
// loops, and at the bottom every template of the run is expanded once per combination. With loops
// Cameras 'k' and Numbers 'i' of count 2, two cameras and the template "A{k}_{i}", the output is
// A0_0, A0_1, A1_0, A1_1.
void walkLoops(std::span<const NameLoop> loops, std::span<const NameTemplate* const> names, int cameras,
               Placeholders& values, int camera, std::vector<KxParameter>& out) {
    if (loops.empty()) {
        // camera is the current value of the enclosing Cameras loop, or 0 if there is none, so a
        // run without a Cameras loop keeps only templates whose range includes camera 0.
        for (const NameTemplate* name : names)
            if (camera >= name->firstCamera && camera <= name->lastCamera)
                out.push_back({expand(name->text, values), name->typeCode});
        return;
    }
    const NameLoop& loop = loops.front();
    // A Cameras loop runs over the binding's camera count, a Numbers loop over its own count, and
    // a Words loop over its word list.
    const int count = loop.kind == NameLoop::Cameras ? cameras
                      : loop.kind == NameLoop::Numbers ? loop.count
                                                       : static_cast<int>(loop.words.size());
    // This is a reference into values, so the value set at this level is seen by deeper levels and
    // keeps its last setting after the loop.
    std::string& value = values[static_cast<unsigned char>(loop.placeholder) & 127];
    for (int i = 0; i < count; ++i) {
        value = loop.kind == NameLoop::Words ? std::string(loop.words[i]) : std::to_string(i);
        // Only a Cameras loop changes the camera passed down; other loops pass on the enclosing
        // one.
        walkLoops(loops.subspan(1), names, cameras, values, loop.kind == NameLoop::Cameras ? i : camera, out);
    }
}

// offset + id as a parameter id, false when it does not fit.
bool offsetId(int32_t id, int32_t offset, int32_t& out) {
    // Summing in 64 bits means an id near the int32 limit cannot overflow before the check; only
    // sums above the maximum are refused.
    const int64_t sum = int64_t{id} + offset;
    if (sum > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(sum);
    return true;
}

// Gives each FG_* row the next index in segment order, so a name listed twice takes two indices,
// and fills the name-to-id map.
void addSdkNames(DesignMaps& maps) {
    std::vector<std::pair<std::string_view, int32_t>> byName;
    int32_t index = 0;
    for (auto segment : maps.binding->sdkParameters)
        for (const SdkParameter& row : segment) {
            byName.emplace_back(row.name, row.id);
            maps.parameterNames.emplace_hint(maps.parameterNames.end(), index++, row.name);
        }
    // A repeated name keeps its last id; sorted, the map is built in one pass.
    std::stable_sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // For rows (B,5), (A,1), (B,7), the stable sort gives (A,1), (B,5), (B,7), so the map gets A→1
    // and B→7, each insert landing at its end.
    for (std::size_t i = 0; i < byName.size(); ++i)
        if (i + 1 == byName.size() || byName[i + 1].first != byName[i].first)
            maps.sdkParameterIds.emplace_hint(maps.sdkParameterIds.end(), byName[i]);
}

// Every camera process describes the same names, views of the binding's
// texts. The first table that names a parameter gives its text. Both lists
// sorted by name and walked together: no node per description.
void addDescriptions(DesignMaps& maps) {
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    for (auto table : maps.binding->descriptions)
        for (const ParameterText& row : table) texts.emplace_back(row.name, row.text);
    const auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(texts.begin(), texts.end(), byName);  // the first of a name stays first
    // Only names in the FG_* list get a description. DRA_ and DKXA_ names are not in the binding,
    // so describeParameter answers "-" for them.
    std::vector<std::string_view> names;
    for (auto segment : maps.binding->sdkParameters)
        for (const SdkParameter& row : segment) names.emplace_back(row.name);
    std::sort(names.begin(), names.end());
    // Removing duplicates means each name is looked up once.
    names.erase(std::unique(names.begin(), names.end()), names.end());

    ProcessDescriptions::Texts described;
    auto text = texts.begin();
    // Merges two sorted lists: the text iterator only moves forward and stops on the first entry
    // of a name, which comes from the earliest table. Names with no text are left out.
    for (std::string_view name : names) {
        while (text != texts.end() && text->first < name) ++text;
        if (text != texts.end() && text->first == name) described.emplace_hint(described.end(), *text);
    }
    // Each camera process gets its own copy of the same map, whose views point into the binding's
    // texts.
    maps.parameterDescriptions.assign(static_cast<std::size_t>(maps.binding->cameras), std::move(described));
}

// Registers 1 to n as ("DRA_" name, id); a register without a name or
// whose id does not fit an SDK id is left out, so the index stays gapless.
std::vector<std::pair<std::string, int32_t>> registerParameters(fpga_design* design) {
    std::vector<std::pair<std::string, int32_t>> out;
    const int n = GlivGetNrOfRegister(design);
    for (int i = 1; i <= n; ++i) {
        const char* name = GlivGetRegisterName(design, i);
        int32_t id = 0;
        // A null name is skipped before any lookup. The id comes from a second lookup by that name
        // and is shifted by kDraIdOffset.
        if (name && offsetId(GlivGetRegisterByName(design, name), kDraIdOffset, id))
            out.emplace_back(std::string("DRA_") + name, id);
    }
    return out;
}

// ("DKXA_" name, id) of every switched-on mirror name the host knows.
std::vector<std::pair<std::string, int32_t>> mirrorParameters(const std::function<int(const char*)>& hostId,
                                                            const PropertiesFile& properties,
                                                            const std::string& section) {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const std::string& name : properties.getSectionPropertyNames(section)) {
        // Only properties whose value passes isSwitchWord are offered; switchOnMirrorable writes
        // "On" for each scalar it finds.
        if (!isSwitchWord(properties.getProperty(section + "::" + name))) continue;
        // Without a host lookup the answer is 0, and an answer of 0 or below drops the name. Every
        // DKXA_ id therefore exceeds kDkxaIdOffset, and freeParameterString relies on this.
        const int answer = hostId ? hostId(name.c_str()) : 0;
        int32_t id = 0;
        if (answer > 0 && offsetId(answer, kDkxaIdOffset, id)) out.emplace_back("DKXA_" + name, id);
    }
    return out;
}

void throwOrIgnore(int result, bool throwOnError) {
    // Throws the plain int result, not an exception object.
    if (result != 0 && throwOnError) throw result;
}

}  // namespace

// ---- List --------------------------------------------------------------------------

std::vector<KxParameter> designParameterList(const DesignBinding& binding) {
    // Flattens all template parts into one list of pointers, which the runs then consume in order.
    std::vector<const NameTemplate*> templates;
    for (auto part : binding.designList.templates)
        for (const NameTemplate& t : part) templates.push_back(&t);

    std::vector<KxParameter> out;
    Placeholders values;
    // {N} holds the camera count for every run; the loops set the other letters.
    values['N'] = std::to_string(binding.cameras);
    std::size_t next = 0;
    for (auto part : binding.designList.runs)
        for (const NameRun& run : part) {
            // The count is clamped to the templates left, so a run asking for too many takes only
            // what remains instead of reading past the end.
            const std::size_t count = std::min(static_cast<std::size_t>(run.templates), templates.size() - next);
            walkLoops(run.loops, std::span(templates).subspan(next, count), binding.cameras, values, 0, out);
            next += count;
        }
    return out;
}

// ---- Handed-out strings ---------------------------------------------------------------

HandedOutStrings::~HandedOutStrings() {
    // Frees every copy never released, so pointers callers still hold are invalid after this runs.
    for (const void* text : strings_) delete[] static_cast<const char*>(text);
}

char* HandedOutStrings::add(std::string_view text) {
    // The copy is made before locking, so the lock guards only the set insert.
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    // If the insert throws, the copy is freed and the exception passed on, so a failed add leaks
    // nothing.
    try {
        std::lock_guard<std::mutex> lock(mutex_);
        strings_.insert(copy);
    } catch (...) {
        delete[] copy;
        throw;
    }
    return copy;
}

bool HandedOutStrings::release(const void* text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A pointer not in the set, whether never handed out or already released, returns false
        // and is not deleted, so a second release cannot free it twice.
        if (strings_.erase(text) == 0) return false;
    }
    // Deleting after the lock is dropped is fine, since the pointer is already out of the set and
    // no other call can reach it.
    delete[] static_cast<const char*>(text);
    return true;
}

std::size_t HandedOutStrings::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return strings_.size();
}

// ---- Maps --------------------------------------------------------------------------------

DesignMaps::DesignMaps(const DesignBinding* binding)
    : binding(binding),
      kxParameters(binding ? designParameterList(*binding) : std::vector<KxParameter>()),
      kxParamIds(kxParameters.size(), 0) {}

namespace {

// Step 1: switch on every scalar parameter of the host's groups. A group
// reached twice adds nothing, so each is walked once.
void switchOnMirrorable(const RegisterInfo* root, PropertiesFile& properties, const std::string& section) {
    // Walks with an explicit stack, and seen stops a group linked from several places, or through
    // a cycle, from being walked again.
    std::vector<const RegisterInfo*> work;
    std::unordered_set<const RegisterInfo*> seen;
    if (root) work.push_back(root);
    while (!work.empty()) {
        const RegisterInfo* record = work.back();
        work.pop_back();
        // This skips non-group records, including a non-group root, and groups already walked.
        if (record->type != RI_GROUP || !seen.insert(record).second) continue;
        const int32_t count = record->value.group.childCount;
        RegisterInfo* const* children = record->value.group.children;
        // A null children array ends the loop before any read.
        for (int32_t i = 0; i < count && children; ++i) {
            const RegisterInfo* child = children[i];
            if (!child) continue;
            // A scalar child becomes section::identifier = On; a child without an identifier
            // writes the key "section::" with an empty name.
            if (isMirrorableKind(child->type))
                properties.setProperty(section + "::" + (child->identifier ? child->identifier : ""), "On");
            else if (child->type == RI_GROUP)
                work.push_back(child);
        }
        // Copied out first: the packed record may hold the link misaligned.
        const RegisterInfo* next = record->next;
        // The next link is followed only when it is a group; other linked records are not walked.
        if (next && next->type == RI_GROUP) work.push_back(next);
    }
}

// Step 8.
void bindEvents(DesignMaps& maps, fpga_design* design, const std::function<void(const std::string&)>& missing) {
    // The records stay the runtime's until the design is unloaded.
    std::vector<const GlivEvent*> events;
    // Events are read from index 0 until the runtime returns null, at most 64, so every index fits
    // a bit of the mask.
    for (int i = 0; i < kMaxEvents; ++i) {
        const GlivEvent* event = GlivGetEvent(design, i);
        if (!event) break;
        events.push_back(event);
    }
    const DesignBinding& binding = *maps.binding;
    Placeholders values;
    values['N'] = std::to_string(binding.cameras);
    for (int k = 0; k < binding.cameras; ++k) {
        // Every block publishes again, so the last write names a mask.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i]->kind == 1 && events[i]->name) {
                // An event's mask is the bit of its index: event 3 gets 0x8.
                const uint64_t mask = uint64_t{1} << i;
                // Kind 1 events that have a name are published under their own name, in both
                // directions.
                maps.eventMasks[events[i]->name] = mask;
                maps.eventNames[mask] = events[i]->name;
            }
        values['k'] = std::to_string(k);
        // With secondMonitoringGroupFrom = 2 and four cameras, cameras 0 and 1 use
        // "MonitoringEvents_" and cameras 2 and 3 use "MonitoringEvents_1_".
        values['M'] = k >= binding.secondMonitoringGroupFrom ? "MonitoringEvents_1_" : "MonitoringEvents_";
        for (const InternalEvent& internal : binding.internalEvents) {
            const std::string designName = expand(internal.designName, values);
            // Searches linearly by the expanded design name; the first event with that name gives
            // the mask.
            const auto found = std::find_if(events.begin(), events.end(), [&](const GlivEvent* e) {
                return e->name && designName == e->name;
            });
            if (found == events.end()) {
                // A missing design event is reported, or silently skipped when no callback is set,
                // and its FG name stays unmapped while binding goes on.
                if (missing) missing(designName);
                continue;
            }
            const uint64_t mask = uint64_t{1} << (found - events.begin());
            const std::string fgName = expand(internal.fgName, values);
            maps.eventMasks[fgName] = mask;
            // The FG name now owns this mask in eventNames, replacing a design name published
            // under it.
            maps.eventNames[mask] = fgName;
        }
    }
}

}  // namespace

void buildInternalMaps(DesignMaps& maps, const MapSources& sources, PropertiesFile& properties,
                       const std::string& propertySection) {
    // Must run before mirrorParameters below, which reads the switches this step writes into the
    // properties.
    if (sources.mirror) switchOnMirrorable(sources.hostTree, properties, propertySection);

    for (int32_t k = 0; k < maps.binding->cameras; ++k) {
        // DMA index k maps to process k for every camera.
        maps.dmaProcessMap[k] = k;
        maps.dmaProcesses.push_back(k);
    }
    // FG_* names take the indices from 0 up; the extra names are numbered after them.
    addSdkNames(maps);

    std::vector<std::pair<std::string_view, int32_t>> extra;
    if (sources.directRegisterAccess)
        for (auto& [name, id] : registerParameters(sources.design))
            extra.emplace_back(maps.builtNames.emplace_back(std::move(name)), id);
    for (auto& [name, id] : mirrorParameters(sources.hostId, properties, propertySection)) {
        // A repeated DKXA_ name keeps its last id, and the view in extra points at the key held by
        // dkxaParameterIds.
        const auto made = maps.dkxaParameterIds.insert_or_assign(std::move(name), id).first;
        extra.emplace_back(made->first, id);
    }
    // "DRA_" names first, then "DKXA_" names in ascending order, after the
    // FG_* names without a gap.
    auto index = static_cast<int32_t>(maps.parameterNames.size());
    for (const auto& [name, id] : extra) {
        // Assignment, unlike the emplace_hint in addSdkNames, replaces the id when an extra name
        // equals one already present.
        maps.sdkParameterIds[name] = id;
        maps.parameterNames[index++] = name;
    }

    addDescriptions(maps);
    // An event that is not found is passed to sources.missingEvent, which may be empty.
    bindEvents(maps, sources.design, sources.missingEvent);
}

void initInternalMaps(DesignMaps& maps, FgKxWrapper& wrapper, PropertiesFile& properties,
                      const std::string& propertySection, bool directRegisterAccess) {
    // Without a binding every map stays empty and nothing is logged.
    if (!maps.binding) return;
    tools::logging::Logger* logger = wrapper.getDefaultLogger();
    MapSources sources;
    sources.mirror = envSwitchOn("TEVO_ENABLE_DKXA");
    // The host's parameter tree is fetched only when TEVO_ENABLE_DKXA switches mirroring on.
    sources.hostTree = sources.mirror ? wrapper.getUnwrappedParameterInfo() : nullptr;
    // wrapper is captured by reference, and the lookup is only called while buildInternalMaps runs
    // below.
    sources.hostId = [&wrapper](const char* name) { return wrapper.getParameterIdByName(name); };
    sources.directRegisterAccess = directRegisterAccess;
    sources.design = wrapper.designHandle();
    sources.missingEvent = [logger](const std::string& name) {
        tools::logging::logMessage(logger, 4, "cannot retrieve event id for internal event: '", name, "'");
    };
    buildInternalMaps(maps, sources, properties, propertySection);
}

void retrieveIds(DesignMaps& maps, const std::function<int(const char*)>& lookup,
                 const std::function<void(const std::string&)>& missing) {
    // Fills kxParamIds index for index with kxParameters. An id of 0 or below is still stored and
    // reported, and setKxParam and getKxParam pass it on unchanged.
    for (std::size_t i = 0; i < maps.kxParameters.size(); ++i) {
        const int id = lookup(maps.kxParameters[i].name.c_str());
        maps.kxParamIds[i] = id;
        if (id <= 0) missing(maps.kxParameters[i].name);
    }
}

void retrieveIds(DesignMaps& maps, FgKxWrapper& wrapper) {
    tools::logging::Logger* logger = wrapper.getDefaultLogger();
    retrieveIds(
        maps, [&wrapper](const char* name) { return wrapper.getParameterIdByName(name); },
        [logger](const std::string& name) {
            tools::logging::logMessage(logger, 4, "cannot retrieve KX id for KX parameter: '", name, "'");
        });
}

// ---- Accessors ------------------------------------------------------------------------------

int kxParameterIndex(const DesignMaps& maps, std::string_view name) {
    // Searches linearly: a name listed twice returns its first index, and an absent one returns
    // -1.
    for (std::size_t i = 0; i < maps.kxParameters.size(); ++i)
        if (maps.kxParameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int setKxParam(const DesignMaps& maps, const FgKxWrapper& wrapper, std::size_t index, const void* value,
               int dmaIndex, int type, bool throwOnError) {
    // A null value or an index past the ids is FG_INVALID_PARAMETER, dropped when throwOnError is
    // false. The return value is 0 either way and never carries an error.
    if (!value || index >= maps.kxParamIds.size()) {
        throwOrIgnore(FG_INVALID_PARAMETER, throwOnError);
        return 0;
    }
    // Uses the id stored by retrieveIds as is, and throws the wrapper's nonzero result only when
    // throwOnError is set.
    throwOrIgnore(wrapper.setUnwrappedParameterWithType(maps.kxParamIds[index], value, dmaIndex,
                                                        static_cast<FgParamTypes>(type)),
                  throwOnError);
    return 0;
}

int getKxParam(const DesignMaps& maps, const FgKxWrapper& wrapper, std::size_t index, void* value, int dmaIndex,
               int type, bool throwOnError) {
    if (!value || index >= maps.kxParamIds.size()) {
        throwOrIgnore(FG_INVALID_PARAMETER, throwOnError);
        return 0;
    }
    // Follows the same rules as setKxParam, reading into value instead.
    throwOrIgnore(wrapper.getUnwrappedParameterWithType(maps.kxParamIds[index], value, dmaIndex,
                                                        static_cast<FgParamTypes>(type)),
                  throwOnError);
    return 0;
}

// ---- DMA ------------------------------------------------------------------------------------

int mapDmaToProcess(const DesignMaps& maps, int dmaIndex) {
    // An out-of-range index throws the int FG_INVALID_PARAMETER instead of returning it.
    if (dmaIndex < 0 || static_cast<std::size_t>(dmaIndex) >= maps.dmaProcesses.size())
        throw static_cast<int>(FG_INVALID_PARAMETER);
    return maps.dmaProcesses[static_cast<std::size_t>(dmaIndex)];
}

// Always throws, with the hook's name followed by "() is not implemented.".
void dmaHookNotImplemented(const char* hook) {
    throw std::runtime_error(std::string(hook) + "() is not implemented.");
}

// ---- Readers ----------------------------------------------------------------------------------

int parameterCount(const DesignMaps& maps) { return static_cast<int>(maps.parameterNames.size()); }

const char* parameterName(const DesignMaps& maps, Fg_Error& error, int index) {
    // Indices cover the FG_* names first, then the DRA_ and DKXA_ names; any other index yields
    // null.
    const auto it = maps.parameterNames.find(index);
    if (it == maps.parameterNames.end()) {
        error.setErr(FG_INVALID_PARAMETER);
        return nullptr;
    }
    error.setErr(FG_OK);
    return it->second.data();  // every name ends in a terminating zero
}

int parameterId(const DesignMaps& maps, Fg_Error& error, int index) {
    const auto name = maps.parameterNames.find(index);
    if (name != maps.parameterNames.end()) {
        // A name listed twice in the FG_* list returns the same id at both indices, the one
        // addSdkNames kept.
        const auto id = maps.sdkParameterIds.find(name->second);
        if (id != maps.sdkParameterIds.end()) {
            error.setErr(FG_OK);
            return id->second;
        }
    }
    error.setErr(FG_INVALID_PARAMETER);
    // FG_INVALID_PARAMETER is also the returned value, so only error tells failure apart from an
    // id.
    return FG_INVALID_PARAMETER;
}

int parameterIdByName(const DesignMaps& maps, Fg_Error& error, const char* name) {
    // A null name counts as not found instead of being turned into a view.
    const auto id = name ? maps.sdkParameterIds.find(std::string_view(name)) : maps.sdkParameterIds.end();
    if (id == maps.sdkParameterIds.end()) {
        error.setErr(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    error.setErr(FG_OK);
    return id->second;
}

uint64_t eventMask(const DesignMaps& maps, Fg_Error& error, const char* name) {
    const auto mask = name ? maps.eventMasks.find(std::string_view(name)) : maps.eventMasks.end();
    if (mask == maps.eventMasks.end()) {
        error.setErr(FG_INVALID_PARAMETER);
        // Returns 0 on failure, and no real mask is 0, since each one has a single bit set.
        return 0;
    }
    error.setErr(FG_OK);
    return mask->second;
}

const char* eventName(const DesignMaps& maps, Fg_Error& error, uint64_t mask) {
    const auto name = maps.eventNames.find(mask);
    if (name == maps.eventNames.end()) {
        error.setErr(FG_INVALID_PARAMETER);
        return nullptr;
    }
    error.setErr(FG_OK);
    // The pointer stays valid as long as its entry in eventNames does.
    return name->second.c_str();
}

int freeParameterString(DesignMaps& maps, FgKxWrapper& wrapper, int id, void* value, int dmaIndex,
                        FgParamTypes type) {
    // Only DKXA_ ids exceed kDkxaIdOffset, so these strings belong to the host. They are freed
    // with the offset removed, and the host's result becomes the wrapper error.
    if (id > kDkxaIdOffset) {
        const int result = wrapper.freeUnwrappedParameterString(id - kDkxaIdOffset, value, dmaIndex, type);
        wrapper.setError(result);
        return result;
    }
    // Any other id needs a known DMA process index.
    if (!maps.dmaProcessMap.contains(dmaIndex)) {
        wrapper.setError(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    // Strings of the host's own parameters were allocated by the host.
    static constexpr int kHostIds[] = {601, 3050, 3060, 3070, 3080, 3090, 5210};
    if (std::find(std::begin(kHostIds), std::end(kHostIds), id) != std::end(kHostIds))
        return wrapper.freeUnwrappedParameterString(id, value, dmaIndex, type);
    // Otherwise value must be a copy from describeParameter; release reports whether it was.
    if (maps.handedOutStrings.release(value)) return 0;
    wrapper.setError(FG_INVALID_PARAMETER);
    return FG_INVALID_PARAMETER;
}

// Reads a parameter name from the caller's buffer and answers in the same buffer. It writes either
// the text itself or, for FG_PARAM_TYPE_STRING_COPY, a pointer to a new copy that must come back
// through freeParameterString.
int describeParameter(DesignMaps& maps, int process, void* value, FgParamTypes type) {
    if (!value || process < 0 || static_cast<std::size_t>(process) >= maps.parameterDescriptions.size())
        return FG_INVALID_PARAMETER;
    char* buffer = static_cast<char*>(value);
    const std::size_t capacity = maps.binding->descriptionBufferSize;
    // The name must end in a zero within the binding's buffer size; a name filling all of it is
    // refused as too small.
    const std::size_t nameLength = strnlen(buffer, capacity);
    if (nameLength == capacity) return FG_BUFFER_TOO_SMALL;

    const ProcessDescriptions::Texts& descriptions = maps.parameterDescriptions[static_cast<std::size_t>(process)];
    const auto found = descriptions.find(std::string_view(buffer, nameLength));
    // A name without a description answers "-".
    const std::string_view text = found == descriptions.end() ? std::string_view("-") : found->second;
    if (type == FG_PARAM_TYPE_STRING_COPY) {
        char* copy = maps.handedOutStrings.add(text);
        // The buffer receives the pointer's bytes, not text; the caller reads back a char* and
        // holds the copy until it frees it.
        std::memcpy(buffer, &copy, sizeof copy);
        return 0;
    }
    // The text plus its zero must fit: with capacity 242, a 241-character text fits and a
    // 242-character one is refused.
    if (text.size() >= capacity) return FG_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return 0;
}

}  // namespace tevo
