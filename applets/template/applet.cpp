#include "applet.h"

#include "applet_factories.h"
#include "tevo/applet_info.h"
#include "tevo/logging.h"

using tevo::tools::logging::logMessage;

namespace {

constexpr int kNrOfProcesses = 3070;
constexpr int kParamDescr = 24114;

}  // namespace

FgKxWrapper* tevo::designs::createAreaApplet(const AppletDescriptor& applet) { return new FgKxWrapperImpl(applet); }

FgKxWrapperImpl::FgKxWrapperImpl(const tevo::AppletDescriptor& applet) : AppletBase(applet) {}

FgKxWrapperImpl::~FgKxWrapperImpl() noexcept(false) = default;

void FgKxWrapperImpl::completeStartUp(int flags) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
    executeInitRoutines();
    if (!(flags & 1)) setDefaultValues();
}

void FgKxWrapperImpl::createUserParameters() {}
void FgKxWrapperImpl::executeInitRoutines() {}
void FgKxWrapperImpl::setDefaultValues() {}

// The applet writes no camera sections yet and accepts a file without any.
bool FgKxWrapperImpl::loadConfig(Fg_ConfigFileParser&) { return true; }
void FgKxWrapperImpl::saveConfig(Fg_ConfigFileParser&) {}

void FgKxWrapperImpl::getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    if (id == kNrOfProcesses) {
        *static_cast<int32_t*>(value) = tevo::appletInfo(applet(), tevo::kInfoPortCount, 0, 0, nullptr, nullptr);
        return;
    }
    const int process = tevo::mapDmaToProcess(maps(), dmaIndex);
    if (id == kParamDescr) {
        if (int result = tevo::describeParameter(mutableMaps(), process, value, type)) throw result;
        return;
    }
    logMessage(getDefaultLogger(), 4, "trying to get unknown SDK parameter '", id, "' on process ", process, "!");
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

void FgKxWrapperImpl::setParameterWithType(int id, const void*, int dmaIndex, FgParamTypes) {
    const int process = tevo::mapDmaToProcess(maps(), dmaIndex);
    if (id == kParamDescr) {
        logMessage(getDefaultLogger(), 4, "trying to set read-only SDK parameter 'FG_PARAM_DESCR' on process ", process,
                   "!");
        throw static_cast<int>(FG_NOT_AVAILABLE);
    }
    logMessage(getDefaultLogger(), 4, "trying to set unknown SDK parameter '", id, "' on process ", process, "!");
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

