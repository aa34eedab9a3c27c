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

    // Each camera's section cached, then applied in the initialisation
    // order (area_load.cpp); false when a key is missing.
    bool loadConfig(Fg_ConfigFileParser& parser) override;
    // One section per camera process (area_save.cpp); throws -5001 when a
    // key that loading reads cannot be saved.
    void saveConfig(Fg_ConfigFileParser& parser) override;
    void completeStartUp(int flags) override;

    // Tables, simulator and trigger start per camera (init_routines.cpp).
    void executeInitRoutines();
    // The initialisation order's values on every camera (area_defaults.cpp).
    void setDefaultValues();

    tevo::area::TriggerInEffect& trigger(int process) { return triggers_.at(static_cast<std::size_t>(process)); }
    tevo::area::BoardOutputSelects& boardOutputSelects() { return boardOutputSelects_; }

private:
    std::vector<tevo::area::TriggerInEffect> triggers_;
    tevo::area::BoardOutputSelects boardOutputSelects_{};
};

#endif
