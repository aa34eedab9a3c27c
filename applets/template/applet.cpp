/*
 * Builds and starts the area applet. The factory returns a new FgKxWrapperImpl. Its constructor
 * creates the parameter set from the area rows and groups, one start state per port and the board
 * output selects. completeStartUp then runs the start-up steps in a fixed order. The typed get and
 * set calls go to the parameter set for the process that owns the DMA index.
 */
#include "applet.h"

#include "applet_factories.h"
#include "area_rows.h"
#include "direct_access.h"

FgKxWrapper* tevo::designs::createAreaApplet(const AppletDescriptor& applet) { return new FgKxWrapperImpl(applet); }

FgKxWrapperImpl::FgKxWrapperImpl(const tevo::AppletDescriptor& applet) : AppletBase(applet) {
    tevo::params::Environment environment;
    environment.applet = this;
    environment.constants = applet.constants;
    environment.records = &parameterRecordIndex;
    // Texts handed to the host are stored in the handed-out strings map, which supplies the
    // returned value.
    environment.handOut = [this](std::string_view text) { return mutableMaps().handedOutStrings.add(text); };
    parameters_ = std::make_unique<tevo::params::ParameterSet>(environment, tevo::area::areaParameterRows(),
                                                               tevo::area::kGroups, applet.ports);
    // A negative port count gives no process states.
    state_.assign(static_cast<std::size_t>(applet.ports > 0 ? applet.ports : 0),
                  tevo::area::startState(*applet.constants));
    boardOutputSelects_ = tevo::area::startOutputSelects(*applet.constants);
}

FgKxWrapperImpl::~FgKxWrapperImpl() noexcept(false) = default;

// The maps and ids come first, then the catalogue, the init routines and the defaults, so each
// step finds what the earlier ones built.
void FgKxWrapperImpl::completeStartUp(int flags) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
    executeInitRoutines();
    // Setting bit 0 of flags skips the defaults.
    if (!(flags & 1)) setDefaultValues();
}

void FgKxWrapperImpl::createUserParameters() {
    for (int process = 0; process < parameters_->processes(); ++process) {
        parameters_->buildCatalogue(process);
        // Each process's direct-access categories are added right after its own catalogue.
        tevo::addDirectAccessCategories(*this, parameterRecordIndex, maps(), directRegisterAccess, process);
    }
}
void FgKxWrapperImpl::getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) {
    // Binding parameters are answered first; only the rest reach the parameter set.
    if (getBindingParameter(id, value, dmaIndex, type)) return;
    parameters_->typedGet(processOf(dmaIndex), dmaIndex, id, value, type);
}

void FgKxWrapperImpl::setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) {
    parameters_->typedSet(processOf(dmaIndex), dmaIndex, id, value, type);
}
