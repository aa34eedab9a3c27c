/*
 * Builds the area applet object and runs its start-up; the constructor keeps one trigger record
 * per port and the board output selects, then completeStartUp runs maps, ids, parameters and init
 * routines before the defaults.
 */
#include "applet.h"

#include "applet_factories.h"
#include "area_rows.h"

FgKxWrapper* tevo::designs::createAreaApplet(const AppletDescriptor& applet) { return new FgKxWrapperImpl(applet); }

FgKxWrapperImpl::FgKxWrapperImpl(const tevo::AppletDescriptor& applet)
    : AppletBase(applet, tevo::area::areaParameterRows()) {
    // A negative port count gives no records, so trigger(k) then throws out_of_range.
    triggers_.assign(static_cast<std::size_t>(applet.ports > 0 ? applet.ports : 0), tevo::area::TriggerInEffect{});
    boardOutputSelects_ = tevo::area::startOutputSelects(*applet.constants);
}

FgKxWrapperImpl::~FgKxWrapperImpl() noexcept(false) = default;

void FgKxWrapperImpl::completeStartUp(int flags) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
    executeInitRoutines();
    // Bit 0 of flags skips the defaults.
    if (!(flags & 1)) setDefaultValues();
}
