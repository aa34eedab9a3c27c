#include "tevo/applet_info.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "tevo/applet_constants.h"
#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"

namespace tevo {
namespace {

// Transparent comparison: a lookup takes the caller's text as it is,
// without building a string.
using EnumNameMap = std::map<std::string, int32_t, std::less<>>;

// One filled map per applet description. A plug-in holds a single applet,
// but the framework serves any descriptor it is handed. A map is filled
// once, under the lock, and never changed afterwards, so a reference to it
// stays valid and may be read without the lock.
struct EnumNameMaps {
    std::mutex lock;
    std::map<const AppletInfoData*, EnumNameMap> filled;
};

EnumNameMaps& enumNameMaps() {
    static EnumNameMaps maps;
    return maps;
}

const EnumNameMap& filledEnumNameMap(const AppletInfoData& info) {
    EnumNameMaps& maps = enumNameMaps();
    std::lock_guard<std::mutex> guard(maps.lock);
    auto found = maps.filled.find(&info);
    if (found != maps.filled.end())
        return found->second;
    EnumNameMap names;
    for (int t = 0; t < info.enumTableCount; ++t) {
        const EnumTable& table = *info.enumTables[t];
        for (int r = 0; r < table.count; ++r)
            names[table.rows[r].symbol] = table.rows[r].value;
    }
    return maps.filled.emplace(&info, std::move(names)).first->second;
}

int lookUpEnumName(const AppletInfoData& info, const void* name) {
    if (name == nullptr)
        return FG_INVALID_PARAMETER;
    try {
        const EnumNameMap& names = filledEnumNameMap(info);
        auto found = names.find(std::string_view(static_cast<const char*>(name)));
        return found == names.end() ? FG_INVALID_PARAMETER : found->second;
    } catch (...) {
        // Out of memory while filling: the name cannot be answered now, and
        // a later query tries again.
        return FG_INVALID_PARAMETER;
    }
}

void storeNumber(void* data, uintptr_t number) {
    if (data != nullptr)
        *static_cast<uintptr_t*>(data) = number;
}

void storeHandle(void* data, const void* handle) {
    if (data != nullptr)
        *static_cast<const void**>(data) = handle;
}

void storeAddress(void* result, const void* address) {
    if (result != nullptr)
        *static_cast<const void**>(result) = address;
}

int answerBlock(void* data, void* result, EmbeddedBlock block) {
    storeNumber(data, block.size);
    storeAddress(result, block.data);
    return FG_OK;
}

int answerText(void* result, const char* text) {
    storeAddress(result, text);
    return FG_OK;
}

// Codes whose answer differs between applets beyond name and port count.
int perAppletInfo(const AppletDescriptor& applet, const AppletInfoData& info, int code, unsigned int index,
                  unsigned int ports, void* data, void* result) {
    switch (code) {
    case 0x350:
        return info.code350;
    case 0xB00:
        return info.codeB00;
    case 0x1000:
        return answerText(result, info.description);
    case 0x1010:
        return answerText(result, info.category);
    case 0x1020:
        return answerText(result, info.properties);
    case 0x1060:
        return applet.constants ? answerText(result, applet.constants->version) : FG_NOT_SUPPORTED;
    case 0x1070:
        return applet.constants ? answerText(result, applet.constants->buildVersion) : FG_NOT_SUPPORTED;
    case 0x1100:
        return lookUpEnumName(info, data);
    case 0x1260:
        return index < ports ? info.datatypes[index] : FG_INVALID_PARAMETER;
    default:
        return FG_NOT_SUPPORTED;
    }
}

}  // namespace

int appletInfo(const AppletDescriptor& applet, int code, unsigned int index, int flag, void* data,
               void* result) {
    // Port indices compare unsigned, so "negative" indices are out of range.
    const unsigned int ports = applet.ports > 0 ? static_cast<unsigned int>(applet.ports) : 0u;
    switch (code) {
    case 0x410:
    case 0x870:
    case 0x890:
    case 0xA00:
    case 0xC00:
    case 0xD00:
        return 0;
    case 0x415:
        return 1;
    case 0x800:
        return 0x20001;
    case 0x880:
        return 1879;  // the design type that start-up passes for a design file
    case 0x411:
        return answerBlock(data, result, embeddedIcon());
    case 0x412:
        return answerBlock(data, result, embeddedDesign());
    case 0x413:
        return answerText(result, embeddedDesignUid());
    case 0x414:
        return answerText(result, embeddedBitstreamUid());
    case 0x900:
        storeHandle(data, nullptr);
        return FG_OK;
    case 0x1030:
        storeHandle(data, FgKxWrapper::accessDeviceHandle(nullptr));
        return FG_OK;
    case 0x1040:
        storeHandle(data, FgKxWrapper::accessDesignHandle(nullptr));
        return FG_OK;
    case 0x1050:
        return answerText(result, applet.name);
    case 0x700:
    case 0x750:
    case 0x760:
    case kInfoPortCount:
        return static_cast<int>(ports);
    case 0x1210:
    case 0x1220:
    case 0x1250:
        return index < ports ? 1 : FG_INVALID_PARAMETER;
    case 0x1230:
    case 0x1240:
        return index < ports && flag == 0 ? static_cast<int>(index) : FG_INVALID_PARAMETER;
    default:
        // An applet without its own tables cannot answer these yet.
        if (applet.info == nullptr)
            return FG_NOT_SUPPORTED;
        return perAppletInfo(applet, *applet.info, code, index, ports, data, result);
    }
}

std::size_t enumNameCount(const AppletInfoData& info) {
    EnumNameMaps& maps = enumNameMaps();
    std::lock_guard<std::mutex> guard(maps.lock);
    auto found = maps.filled.find(&info);
    return found == maps.filled.end() ? 0 : found->second.size();
}

}  // namespace tevo
