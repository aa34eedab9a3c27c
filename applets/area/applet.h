#ifndef TEVO_APPLET_H
#define TEVO_APPLET_H

#include <memory>

#include <vector>

#include "applet_base.h"
#include "area_state.h"
#include "tevo/param_set.h"

// The applet class of the nine area-scan plug-ins.
class FgKxWrapperImpl : public tevo::AppletBase {
public:
    explicit FgKxWrapperImpl(const tevo::AppletDescriptor& applet);
    ~FgKxWrapperImpl() noexcept(false) override;

    // Configuration sections and start-up values in the area order
    // (area_defaults.cpp).
    bool loadConfig(Fg_ConfigFileParser& parser) override;
    void saveConfig(Fg_ConfigFileParser& parser) override;
    void completeStartUp(int flags) override;

    // Tables, simulator and trigger start per camera (init_routines.cpp).
    void executeInitRoutines();
    void setDefaultValues();

    tevo::area::TriggerInEffect& trigger(int process) { return triggers_.at(static_cast<std::size_t>(process)); }
    tevo::area::BoardOutputSelects& boardOutputSelects() { return boardOutputSelects_; }

private:
    std::vector<tevo::area::TriggerInEffect> triggers_;
    tevo::area::BoardOutputSelects boardOutputSelects_{};
};

#endif
