/*
 * Declares the applet class of the area-scan plug-ins. It owns its ParameterSet and overrides the
 * host hooks for configuration files, start-up and typed get and set.
 */
#ifndef TEVO_APPLET_H
#define TEVO_APPLET_H

#include <memory>

#include "applet_base.h"
#include "tevo/param_set.h"

// The applet class of the nine area-scan plug-ins.
class FgKxWrapperImpl : public tevo::AppletBase {
public:
    explicit FgKxWrapperImpl(const tevo::AppletDescriptor& applet);
    ~FgKxWrapperImpl() noexcept(false) override;

    bool loadConfig(Fg_ConfigFileParser& parser) override;
    void saveConfig(Fg_ConfigFileParser& parser) override;
    void createUserParameters() override;
    void completeStartUp(int flags) override;

    void executeInitRoutines();
    void setDefaultValues();

    // Dereferences the owned set, which the constructor always creates.
    tevo::params::ParameterSet& parameters() { return *parameters_; }

protected:
    void getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) override;
    void setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) override;

private:
    std::unique_ptr<tevo::params::ParameterSet> parameters_;
};

#endif
