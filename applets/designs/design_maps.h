// Register binding of an applet object: the design parameter ids, the name,
// id, description, DMA and event maps built once at start-up, the readers
// the host reaches through the exports, and the strings handed out to it.
#ifndef TEVO_DESIGN_MAPS_H
#define TEVO_DESIGN_MAPS_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "design_binding.h"
#include "tevo/fg_error.h"
#include "tevo/host_types.h"

class FgKxWrapper;

namespace tevo::templates::platform {
class PropertiesFile;
}

namespace tevo {

inline constexpr int32_t kDraIdOffset = 1000000;
inline constexpr int32_t kDkxaIdOffset = 2000000;

struct KxParameter {
    std::string name;
    int typeCode;  // the value type code its callers pass
};

// The design parameter list of an applet in lookup order.
std::vector<KxParameter> designParameterList(const DesignBinding& binding);

// Text copies handed out by typed gets (value type 22) until the caller
// returns them. Filled under the applet's critical section and emptied by
// the string release, which runs without it: the set has a lock of its own.
class HandedOutStrings {
public:
    HandedOutStrings() = default;
    HandedOutStrings(const HandedOutStrings&) = delete;
    HandedOutStrings& operator=(const HandedOutStrings&) = delete;
    ~HandedOutStrings();

    // A recorded, terminated copy of the text.
    char* add(std::string_view text);
    // Removes and frees a recorded copy; false for any other pointer.
    bool release(const void* text);
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::set<const void*> strings_;
};

// The description texts by name, the same in every camera process: one
// table of views into the binding's static texts, answered for each.
class ProcessDescriptions {
public:
    using Texts = std::map<std::string_view, std::string_view, std::less<>>;

    void assign(std::size_t processes, Texts texts) {
        texts_ = std::move(texts);
        processes_ = processes;
    }
    std::size_t size() const { return processes_; }
    const Texts& operator[](std::size_t) const { return texts_; }

    // Walks the camera processes, each answering the same texts.
    class const_iterator {
    public:
        const_iterator(const Texts* texts, std::size_t at) : texts_(texts), at_(at) {}
        const Texts& operator*() const { return *texts_; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const Texts* texts_;
        std::size_t at_;
    };
    const_iterator begin() const { return {&texts_, 0}; }
    const_iterator end() const { return {&texts_, processes_}; }

private:
    Texts texts_;
    std::size_t processes_ = 0;
};

// The maps of one applet object. All but the handed-out strings are filled
// by initInternalMaps and retrieveIds before the host sees the object and
// are only read afterwards, without a lock.
struct DesignMaps {
    explicit DesignMaps(const DesignBinding* binding);  // null: an applet without binding tables

    const DesignBinding* const binding;
    std::map<int32_t, int32_t> dmaProcessMap;
    std::vector<int32_t> dmaProcesses;  // the same map by index: every typed call asks it
    // FG_* names are views of the binding's texts, "DRA_" names of
    // builtNames, "DKXA_" names of dkxaParameterIds' keys: every view ends
    // in a terminating zero.
    std::map<std::string_view, int32_t, std::less<>> sdkParameterIds;
    std::map<std::string, int32_t, std::less<>> dkxaParameterIds;
    std::map<int32_t, std::string_view> parameterNames;
    std::deque<std::string> builtNames;
    ProcessDescriptions parameterDescriptions;  // per camera process
    std::map<std::string, uint64_t, std::less<>> eventMasks;
    std::map<uint64_t, std::string> eventNames;

    // The design parameter list and the host's id of each name, 0 until
    // retrieveIds; a name's position is its index for the accessors.
    const std::vector<KxParameter> kxParameters;
    std::vector<int32_t> kxParamIds;

    HandedOutStrings handedOutStrings;
};

// ---- Start-up ------------------------------------------------------------------

// What the maps are built from.
struct MapSources {
    bool mirror = false;                     // TEVO_ENABLE_DKXA is on
    const RegisterInfo* hostTree = nullptr;  // the host's records of port 0
    std::function<int(const char*)> hostId;  // the host's id of a design parameter name
    bool directRegisterAccess = false;
    fpga_design* design = nullptr;           // registers and events
    std::function<void(const std::string&)> missingEvent;  // a design event not found
};

// The eight steps of initInternalMaps: mirror switches, DMA map, FG_*
// names and ids, "DRA_" ids, "DKXA_" ids, parameter index, descriptions,
// events. The applet's binding must not be null.
void buildInternalMaps(DesignMaps& maps, const MapSources& sources, templates::platform::PropertiesFile& properties,
                       const std::string& propertySection);

// The same from the applet object: the host through the wrapper, missing
// events logged at level 4. Does nothing for an applet without binding.
void initInternalMaps(DesignMaps& maps, FgKxWrapper& wrapper, templates::platform::PropertiesFile& properties,
                      const std::string& propertySection, bool directRegisterAccess);

// Asks the host once for the id of every name of the design parameter
// list, storing each answer; a name it does not know (answer 0 or less) is
// reported to `missing`.
void retrieveIds(DesignMaps& maps, const std::function<int(const char*)>& lookup,
                 const std::function<void(const std::string&)>& missing);
// The same through the wrapper, a missing name logged at level 4.
void retrieveIds(DesignMaps& maps, FgKxWrapper& wrapper);

// ---- Design-level accessors ------------------------------------------------------

// Position of a name in the design parameter list, -1 when it is not on
// it. Resolve once; accesses go by position.
int kxParameterIndex(const DesignMaps& maps, std::string_view name);

// The host's typed set or get of design parameter `index` of the list with
// its bound id, the value, DMA index and type code unchanged. Returns 0;
// a null value (-2070), a position off the list (-2070), a missing host
// entry (-12) or the host's non-zero answer is thrown as int when
// throwOnError is set and otherwise ignored.
int setKxParam(const DesignMaps& maps, const FgKxWrapper& wrapper, std::size_t index, const void* value,
               int dmaIndex, int type, bool throwOnError);
int getKxParam(const DesignMaps& maps, const FgKxWrapper& wrapper, std::size_t index, void* value, int dmaIndex,
               int type, bool throwOnError);

// ---- DMA ----------------------------------------------------------------------------

// The camera process of a DMA index; throws int -2070 for any other index.
int mapDmaToProcess(const DesignMaps& maps, int dmaIndex);

// The DMA hooks no applet supports: std::runtime_error "<hook>() is not implemented.".
[[noreturn]] void dmaHookNotImplemented(const char* hook);

// ---- Readers --------------------------------------------------------------------------

int parameterCount(const DesignMaps& maps);
const char* parameterName(const DesignMaps& maps, Fg_Error& error, int index);
int parameterId(const DesignMaps& maps, Fg_Error& error, int index);
int parameterIdByName(const DesignMaps& maps, Fg_Error& error, const char* name);
uint64_t eventMask(const DesignMaps& maps, Fg_Error& error, const char* name);
const char* eventName(const DesignMaps& maps, Fg_Error& error, uint64_t mask);

// The string release of a typed get's value-type-22 result.
int freeParameterString(DesignMaps& maps, FgKxWrapper& wrapper, int id, void* value, int dmaIndex,
                        FgParamTypes type);

// FG_PARAM_DESCR: `value` holds a parameter name and receives the name's
// description in camera process `process` ("-" when it has none): with
// type 22 as a recorded copy whose address replaces the name, otherwise
// copied over the name. The buffer holds the binding's description bound.
// Answers 0, -2070 (null value, no such process) or -500 (name or text does
// not fit the buffer); records nothing.
int describeParameter(DesignMaps& maps, int process, void* value, FgParamTypes type);

}  // namespace tevo

#endif
