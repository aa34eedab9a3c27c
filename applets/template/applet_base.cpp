#include "applet_base.h"

#include <cstring>
#include <stdexcept>

#include "tevo/applet_info.h"
#include "tevo/env_switch.h"
#include "tevo/logging.h"
#include "tevo_hw.h"
#include "torvel.h"

namespace tevo {

using templates::platform::CriticalSectionGuard;
using tools::logging::logMessage;

namespace {


// Runs a typed call's inner part and turns a thrown error number into the
// call's result.
template <typename Body>
int resultOf(Body body) {
    try {
        body();
        return 0;
    } catch (int error) {
        return error;
    }
}

}  // namespace

AppletBase::AppletBase(const AppletDescriptor& applet)
    : FgKxWrapper(applet.ports), applet_(applet), maps_(applet.binding) {
    properties.setSectionsEnabled(true);
    properties.setCaseSensitive(true);
    directRegisterAccess = envSwitchOn("TEVO_ENABLE_DRA");
}

AppletBase::~AppletBase() noexcept(false) = default;

tools::logging::Logger* AppletBase::getDefaultLogger() const {
    if (!appletLogger_)
        appletLogger_ = tools::logging::Logging::getLogger((std::string("tevo.wrapper.") + applet_.name).c_str());
    return appletLogger_;
}

const char* AppletBase::getManufacturer() const { return kManufacturer; }
const char* AppletBase::getCameraType() const { return applet_.name; }
const char* AppletBase::getCameraVersion() const { return applet_.constants->cameraVersion(); }
int AppletBase::getAppletID() const { return 0; }

// The DMA hooks are part of the host interface but no applet supports them.
int AppletBase::processChannelToDma(int, int) { dmaHookNotImplemented("processChannelToDma"); }
int AppletBase::mapDmaToFormat(int) { dmaHookNotImplemented("mapDmaToFormat"); }
int AppletBase::setDmaAlignment(int, int) { dmaHookNotImplemented("setDmaAlignment"); }
int AppletBase::getDmaAlignment(int) { dmaHookNotImplemented("getDmaAlignment"); }

void AppletBase::initInternalMaps() {
    tevo::initInternalMaps(maps_, *this, properties, propertySection, directRegisterAccess);
}

void AppletBase::retrieveIds() { tevo::retrieveIds(maps_, *this); }

// ---- Typed set and get ----

// The frame both typed calls share: a null value is refused before the
// lock; under it, ids above 2000000 go to the host's design parameter,
// above 1000000 (when switched on) to a raw register, all others to the
// inner call; the result is recorded, success included.
template <typename Host, typename Register, typename Inner>
int AppletBase::typedEntry(int id, const void* value, Host host, Register reg, Inner inner) {
    if (!value) {
        setError(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    CriticalSectionGuard guard(criticalSection_);
    int result;
    if (id > kDkxaIdOffset)
        result = host(id - kDkxaIdOffset);
    else if (directRegisterAccess && id > kDraIdOffset)
        result = reg(id - kDraIdOffset);
    else
        result = resultOf(inner);
    setError(result);
    return result;
}

int AppletBase::Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) {
    return typedEntry(
        id, value, [&](int designId) { return setUnwrappedParameterWithType(designId, value, dmaIndex, type); },
        [&](int registerId) { return writeRegister(registerId, value); },
        [&] { setParameterWithType(id, value, dmaIndex, type); });
}

int AppletBase::Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    return typedEntry(
        id, value, [&](int designId) { return getUnwrappedParameterWithType(designId, value, dmaIndex, type); },
        [&](int registerId) { return readRegister(registerId, value); },
        [&] { getParameterWithType(id, value, dmaIndex, type); });
}

// A register wider than 32 bits carries a 64-bit value, low word first;
// a narrower one only the low 32 bits.
int AppletBase::readRegister(int id, void* value) const {
    uint64_t word = 0;
    int result = TevoRegisterRead(boardHandle(), static_cast<unsigned int>(id), &word);
    if (result != 0) return result;
    if (GlivGetRegisterBitRange(designHandle(), id) > 32)
        std::memcpy(value, &word, sizeof word);
    else
        *static_cast<uint32_t*>(value) = static_cast<uint32_t>(word);
    return 0;
}

int AppletBase::writeRegister(int id, const void* value) const {
    uint64_t word = 0;
    if (GlivGetRegisterBitRange(designHandle(), id) > 32)
        std::memcpy(&word, value, sizeof word);
    else
        word = *static_cast<const uint32_t*>(value);
    return TevoRegisterWrite(boardHandle(), static_cast<unsigned int>(id), word);
}

// ---- Names, ids, counts, events, string release ----

int AppletBase::Fg_freeParameterString(int id, void* value, int dmaIndex, FgParamTypes type) {
    return freeParameterString(maps_, *this, id, value, dmaIndex, type);
}

int AppletBase::Fg_getParameterIdByName(const char* name) { return parameterIdByName(maps_, *fgError(), name); }
const char* AppletBase::Fg_getParameterName(int index) { return parameterName(maps_, *fgError(), index); }
int AppletBase::Fg_getParameterId(int index) { return parameterId(maps_, *fgError(), index); }
int AppletBase::Fg_getParameterCount() { return parameterCount(maps_); }
uint64_t AppletBase::Fg_getEventMask(const char* name) { return eventMask(maps_, *fgError(), name); }
const char* AppletBase::Fg_getEventName(uint64_t mask) { return eventName(maps_, *fgError(), mask); }

}  // namespace tevo
