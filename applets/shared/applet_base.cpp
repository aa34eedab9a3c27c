#include "applet_base.h"

#include <cstring>
#include <stdexcept>

#include "direct_access.h"
#include "shared_rows.h"
#include "tevo/applet_info.h"
#include "tevo/env_switch.h"
#include "tevo/logging.h"
#include "tevo/register_library.h"
#include "tevo/design_runtime.h"

namespace tevo {

using templates::platform::CriticalSectionGuard;
using tools::logging::logMessage;

namespace {


// Runs the routed part of a typed call and turns what it raises into the
// call's result: a thrown error number as it is, anything else (running
// out of memory, a re-entrant call refused by the critical section) as -12,
// the answer the exports give for it.
template <typename Body>
int resultOf(Body body) {
    try {
        return body();
    } catch (int error) {
        return error;
    } catch (...) {
        return FG_NOT_AVAILABLE;
    }
}

// A register wider than 32 bits is transferred only through a value type
// that holds eight bytes: the 64-bit integers, or a double, which carries
// the raw bits. A 32-bit type would be overrun, and the size behind any
// other code is unknown, so both are refused.
bool holdsWideRegister(FgParamTypes type) {
    return type == FG_PARAM_TYPE_INT64 || type == FG_PARAM_TYPE_UINT64 || type == FG_PARAM_TYPE_DOUBLE;
}

constexpr int kNarrowRegisterBits = 32;

}  // namespace

AppletBase::AppletBase(const AppletDescriptor& applet, std::span<const std::span<const params::Row>> rows)
    : FgKxWrapper(applet.ports), applet_(applet), maps_(applet.binding) {
    properties.setSectionsEnabled(true);
    properties.setCaseSensitive(true);
    directRegisterAccess = envSwitchOn("TEVO_ENABLE_DRA");
    params::Environment environment;
    environment.applet = this;
    environment.constants = applet.constants;
    environment.records = &parameterRecordIndex;
    environment.handOut = [this](std::string_view text) { return maps_.handedOutStrings.add(text); };
    parameters_ = std::make_unique<params::ParameterSet>(environment, rows, kGroups, applet.ports);
    state_.assign(static_cast<std::size_t>(applet.ports > 0 ? applet.ports : 0), startState(*applet.constants));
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

void AppletBase::retrieveIds() {
    tevo::retrieveIds(maps_, *this);
    positions_.resolve(maps_, applet_.ports);
}

// Camera by camera: the family's rows, then the optional direct-access parts.
void AppletBase::createUserParameters() {
    for (int process = 0; process < parameters_->processes(); ++process) {
        parameters_->buildCatalogue(process);
        addDirectAccessCategories(*this, parameterRecordIndex, maps_, directRegisterAccess, process);
    }
}

// ---- Typed set and get ----

// The frame both typed calls share: a null value is refused before the
// lock; under it, ids above 2000000 go to the host's design parameter,
// above 1000000 (when switched on) to a raw register, all others to the
// inner call. Whatever the call answers is recorded, success included,
// also when the lock or the routed part raised something other than an
// error number.
template <typename Host, typename Register, typename Inner>
int AppletBase::typedEntry(int id, const void* value, Host host, Register reg, Inner inner) {
    if (!value) {
        setError(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    const int result = resultOf([&] {
        CriticalSectionGuard guard(criticalSection_);
        if (id > kDkxaIdOffset) return host(id - kDkxaIdOffset);
        if (directRegisterAccess && id > kDraIdOffset) return reg(id - kDraIdOffset);
        inner();
        return 0;
    });
    setError(result);
    return result;
}

int AppletBase::Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) {
    return typedEntry(
        id, value, [&](int designId) { return setUnwrappedParameterWithType(designId, value, dmaIndex, type); },
        [&](int registerId) { return writeRegister(registerId, value, type); },
        [&] { setParameterWithType(id, value, dmaIndex, type); });
}

int AppletBase::Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    return typedEntry(
        id, value, [&](int designId) { return getUnwrappedParameterWithType(designId, value, dmaIndex, type); },
        [&](int registerId) { return readRegister(registerId, value, type); },
        [&] { getParameterWithType(id, value, dmaIndex, type); });
}

// A register wider than 32 bits carries a 64-bit value, low word first,
// and a value type that cannot hold it is refused (-2070) before the
// register is touched; a narrower register carries the low 32 bits.
int AppletBase::readRegister(int id, void* value, FgParamTypes type) const {
    const bool wide = GlivGetRegisterBitRange(designHandle(), id) > kNarrowRegisterBits;
    if (wide && !holdsWideRegister(type)) return FG_INVALID_PARAMETER;
    uint64_t word = 0;
    int result = TevoRegisterRead(boardHandle(), static_cast<unsigned int>(id), &word);
    if (result != 0) return result;
    if (wide) {
        std::memcpy(value, &word, sizeof word);
    } else {
        const uint32_t low = static_cast<uint32_t>(word);
        std::memcpy(value, &low, sizeof low);
    }
    return 0;
}

int AppletBase::writeRegister(int id, const void* value, FgParamTypes type) const {
    const bool wide = GlivGetRegisterBitRange(designHandle(), id) > kNarrowRegisterBits;
    if (wide && !holdsWideRegister(type)) return FG_INVALID_PARAMETER;
    uint64_t word = 0;
    if (wide) {
        std::memcpy(&word, value, sizeof word);
    } else {
        uint32_t low = 0;
        std::memcpy(&low, value, sizeof low);
        word = low;
    }
    return TevoRegisterWrite(boardHandle(), static_cast<unsigned int>(id), word);
}

// ---- What the binding answers by itself ----

namespace {
constexpr int kNrOfProcesses = 3070;
constexpr int kParamDescr = 24114;
}  // namespace

bool AppletBase::getBindingParameter(int id, void* value, int dmaIndex, FgParamTypes type) {
    if (id == kNrOfProcesses) {
        *static_cast<int32_t*>(value) = appletInfo(applet_, kInfoPortCount, 0, 0, nullptr, nullptr);
        return true;
    }
    if (id != kParamDescr) return false;
    if (int result = describeParameter(maps_, processOf(dmaIndex), value, type)) throw result;
    return true;
}

void AppletBase::getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    if (getBindingParameter(id, value, dmaIndex, type)) return;
    parameters_->typedGet(processOf(dmaIndex), dmaIndex, id, value, type);
}

void AppletBase::setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) {
    parameters_->typedSet(processOf(dmaIndex), dmaIndex, id, value, type);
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
