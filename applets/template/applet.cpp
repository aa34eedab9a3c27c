#include "applet.h"

#include <stdexcept>

#include "tevo/env_switch.h"
#include "tevo/logging.h"

using tevo::templates::platform::CriticalSectionGuard;

FgKxWrapperImpl::FgKxWrapperImpl(const tevo::AppletDescriptor& applet)
    : FgKxWrapper(applet.ports), applet_(applet) {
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
const char* FgKxWrapperImpl::getCameraVersion() const { return applet_.cameraVersion; }
int FgKxWrapperImpl::getAppletID() const { return 0; }

// The DMA hooks are part of the host interface but no applet supports them.
int FgKxWrapperImpl::processChannelToDma(int, int) {
    throw std::runtime_error("processChannelToDma() is not implemented.");
}
int FgKxWrapperImpl::mapDmaToFormat(int) { throw std::runtime_error("mapDmaToFormat() is not implemented."); }
int FgKxWrapperImpl::setDmaAlignment(int, int) { throw std::runtime_error("setDmaAlignment() is not implemented."); }
int FgKxWrapperImpl::getDmaAlignment(int) { throw std::runtime_error("getDmaAlignment() is not implemented."); }

void FgKxWrapperImpl::initInternalMaps() {}
void FgKxWrapperImpl::retrieveIds() {}
void FgKxWrapperImpl::createUserParameters() {}
void FgKxWrapperImpl::executeInitRoutines() {}
void FgKxWrapperImpl::setDefaultValues() {}

// The applet writes no camera sections yet and accepts a file without any.
bool FgKxWrapperImpl::loadConfig(Fg_ConfigFileParser&) { return true; }
void FgKxWrapperImpl::saveConfig(Fg_ConfigFileParser&) {}

int FgKxWrapperImpl::Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) {
    if (!value) {
        setError(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    CriticalSectionGuard guard(criticalSection_);
    setError(FG_INVALID_PARAMETER);
    return FG_INVALID_PARAMETER;
}

int FgKxWrapperImpl::Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    if (!value) {
        setError(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    CriticalSectionGuard guard(criticalSection_);
    setError(FG_INVALID_PARAMETER);
    return FG_INVALID_PARAMETER;
}

int FgKxWrapperImpl::Fg_freeParameterString(int id, void* value, int dmaIndex, FgParamTypes type) {
    setError(FG_INVALID_PARAMETER);
    return FG_INVALID_PARAMETER;
}

int FgKxWrapperImpl::Fg_getParameterIdByName(const char* name) {
    setError(FG_INVALID_PARAMETER);
    return FG_INVALID_PARAMETER;
}

const char* FgKxWrapperImpl::Fg_getParameterName(int index) {
    setError(FG_INVALID_PARAMETER);
    return nullptr;
}

int FgKxWrapperImpl::Fg_getParameterId(int index) {
    setError(FG_INVALID_PARAMETER);
    return FG_INVALID_PARAMETER;
}

int FgKxWrapperImpl::Fg_getParameterCount() { return 0; }

uint64_t FgKxWrapperImpl::Fg_getEventMask(const char* name) {
    setError(FG_INVALID_PARAMETER);
    return 0;
}

const char* FgKxWrapperImpl::Fg_getEventName(uint64_t mask) {
    setError(FG_INVALID_PARAMETER);
    return nullptr;
}
