#include "applet.h"

#include "applet_factories.h"

#include <cstring>
#include <stdexcept>

#include "tevo/applet_info.h"
#include "tevo/env_switch.h"
#include "tevo/logging.h"
#include "tevo_hw.h"
#include "torvel.h"

using tevo::templates::platform::CriticalSectionGuard;
using tevo::tools::logging::logMessage;

namespace {

constexpr int kNrOfProcesses = 3070;
constexpr int kParamDescr = 24114;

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

FgKxWrapperImpl::FgKxWrapperImpl(const tevo::AppletDescriptor& applet)
    : FgKxWrapper(applet.ports), applet_(applet), maps_(applet.binding) {
    properties.setSectionsEnabled(true);
    properties.setCaseSensitive(true);
    directRegisterAccess = tevo::envSwitchOn("TEVO_ENABLE_DRA");
}

FgKxWrapperImpl::~FgKxWrapperImpl() noexcept(false) = default;

tevo::tools::logging::Logger* FgKxWrapperImpl::getDefaultLogger() const {
    if (!appletLogger_)
        appletLogger_ = tevo::tools::logging::Logging::getLogger((std::string("tevo.wrapper.") + applet_.name).c_str());
    return appletLogger_;
}

const char* FgKxWrapperImpl::getManufacturer() const { return tevo::kManufacturer; }
const char* FgKxWrapperImpl::getCameraType() const { return applet_.name; }
const char* FgKxWrapperImpl::getCameraVersion() const { return applet_.constants->cameraVersion(); }
int FgKxWrapperImpl::getAppletID() const { return 0; }

// The DMA hooks are part of the host interface but no applet supports them.
int FgKxWrapperImpl::processChannelToDma(int, int) { tevo::dmaHookNotImplemented("processChannelToDma"); }
int FgKxWrapperImpl::mapDmaToFormat(int) { tevo::dmaHookNotImplemented("mapDmaToFormat"); }
int FgKxWrapperImpl::setDmaAlignment(int, int) { tevo::dmaHookNotImplemented("setDmaAlignment"); }
int FgKxWrapperImpl::getDmaAlignment(int) { tevo::dmaHookNotImplemented("getDmaAlignment"); }

void FgKxWrapperImpl::completeStartUp(int flags) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
    executeInitRoutines();
    if (!(flags & 1)) setDefaultValues();
}

FgKxWrapper* tevo::designs::createAreaApplet(const AppletDescriptor& applet) { return new FgKxWrapperImpl(applet); }

void FgKxWrapperImpl::initInternalMaps() {
    tevo::initInternalMaps(maps_, *this, properties, propertySection, directRegisterAccess);
}

void FgKxWrapperImpl::retrieveIds() { tevo::retrieveIds(maps_, *this); }

void FgKxWrapperImpl::createUserParameters() {}
void FgKxWrapperImpl::executeInitRoutines() {}
void FgKxWrapperImpl::setDefaultValues() {}

// The applet writes no camera sections yet and accepts a file without any.
bool FgKxWrapperImpl::loadConfig(Fg_ConfigFileParser&) { return true; }
void FgKxWrapperImpl::saveConfig(Fg_ConfigFileParser&) {}

// ---- Typed set and get ----

// The frame both typed calls share: a null value is refused before the
// lock; under it, ids above 2000000 go to the host's design parameter,
// above 1000000 (when switched on) to a raw register, all others to the
// inner call; the result is recorded, success included.
template <typename Host, typename Register, typename Inner>
int FgKxWrapperImpl::typedEntry(int id, const void* value, Host host, Register reg, Inner inner) {
    if (!value) {
        setError(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    CriticalSectionGuard guard(criticalSection_);
    int result;
    if (id > tevo::kDkxaIdOffset)
        result = host(id - tevo::kDkxaIdOffset);
    else if (directRegisterAccess && id > tevo::kDraIdOffset)
        result = reg(id - tevo::kDraIdOffset);
    else
        result = resultOf(inner);
    setError(result);
    return result;
}

int FgKxWrapperImpl::Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) {
    return typedEntry(
        id, value, [&](int designId) { return setUnwrappedParameterWithType(designId, value, dmaIndex, type); },
        [&](int registerId) { return writeRegister(registerId, value); },
        [&] { setParameterWithType(id, value, dmaIndex, type); });
}

int FgKxWrapperImpl::Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    return typedEntry(
        id, value, [&](int designId) { return getUnwrappedParameterWithType(designId, value, dmaIndex, type); },
        [&](int registerId) { return readRegister(registerId, value); },
        [&] { getParameterWithType(id, value, dmaIndex, type); });
}

void FgKxWrapperImpl::getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    if (id == kNrOfProcesses) {
        *static_cast<int32_t*>(value) = tevo::appletInfo(applet_, tevo::kInfoPortCount, 0, 0, nullptr, nullptr);
        return;
    }
    const int process = tevo::mapDmaToProcess(maps_, dmaIndex);
    if (id == kParamDescr) {
        if (int result = tevo::describeParameter(maps_, process, value, type)) throw result;
        return;
    }
    logMessage(getDefaultLogger(), 4, "trying to get unknown SDK parameter '", id, "' on process ", process, "!");
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

void FgKxWrapperImpl::setParameterWithType(int id, const void*, int dmaIndex, FgParamTypes) {
    const int process = tevo::mapDmaToProcess(maps_, dmaIndex);
    if (id == kParamDescr) {
        logMessage(getDefaultLogger(), 4, "trying to set read-only SDK parameter 'FG_PARAM_DESCR' on process ", process,
                   "!");
        throw static_cast<int>(FG_NOT_AVAILABLE);
    }
    logMessage(getDefaultLogger(), 4, "trying to set unknown SDK parameter '", id, "' on process ", process, "!");
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

// A register wider than 32 bits carries a 64-bit value, low word first;
// a narrower one only the low 32 bits.
int FgKxWrapperImpl::readRegister(int id, void* value) const {
    uint64_t word = 0;
    int result = TevoRegisterRead(boardHandle(), static_cast<unsigned int>(id), &word);
    if (result != 0) return result;
    if (GlivGetRegisterBitRange(designHandle(), id) > 32)
        std::memcpy(value, &word, sizeof word);
    else
        *static_cast<uint32_t*>(value) = static_cast<uint32_t>(word);
    return 0;
}

int FgKxWrapperImpl::writeRegister(int id, const void* value) const {
    uint64_t word = 0;
    if (GlivGetRegisterBitRange(designHandle(), id) > 32)
        std::memcpy(&word, value, sizeof word);
    else
        word = *static_cast<const uint32_t*>(value);
    return TevoRegisterWrite(boardHandle(), static_cast<unsigned int>(id), word);
}

// ---- Names, ids, counts, events, string release ----

int FgKxWrapperImpl::Fg_freeParameterString(int id, void* value, int dmaIndex, FgParamTypes type) {
    return tevo::freeParameterString(maps_, *this, id, value, dmaIndex, type);
}

int FgKxWrapperImpl::Fg_getParameterIdByName(const char* name) { return tevo::parameterIdByName(maps_, *fgError(), name); }
const char* FgKxWrapperImpl::Fg_getParameterName(int index) { return tevo::parameterName(maps_, *fgError(), index); }
int FgKxWrapperImpl::Fg_getParameterId(int index) { return tevo::parameterId(maps_, *fgError(), index); }
int FgKxWrapperImpl::Fg_getParameterCount() { return tevo::parameterCount(maps_); }
uint64_t FgKxWrapperImpl::Fg_getEventMask(const char* name) { return tevo::eventMask(maps_, *fgError(), name); }
const char* FgKxWrapperImpl::Fg_getEventName(uint64_t mask) { return tevo::eventName(maps_, *fgError(), mask); }
