#ifndef TEVO_APPLET_H
#define TEVO_APPLET_H

#include <string>

#include "design_maps.h"
#include "tevo/applet_constants.h"
#include "tevo/applet_descriptor.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/locks.h"
#include "tevo/properties_file.h"

// The applet class shared by every plug-in; what differs between applets
// comes from its descriptor.
class FgKxWrapperImpl : public FgKxWrapper {
public:
    explicit FgKxWrapperImpl(const tevo::AppletDescriptor& applet);
    ~FgKxWrapperImpl() noexcept(false) override;

    tevo::tools::logging::Logger* getDefaultLogger() const override;
    bool loadConfig(Fg_ConfigFileParser& parser) override;
    void saveConfig(Fg_ConfigFileParser& parser) override;
    int processChannelToDma(int, int) override;
    int mapDmaToFormat(int) override;
    int setDmaAlignment(int, int) override;
    int getDmaAlignment(int) override;
    void createUserParameters() override;
    int Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) override;
    int Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) override;
    int Fg_freeParameterString(int id, void* value, int dmaIndex, FgParamTypes type) override;
    int Fg_getParameterIdByName(const char* name) override;
    const char* Fg_getParameterName(int index) override;
    int Fg_getParameterId(int index) override;
    int Fg_getParameterCount() override;
    uint64_t Fg_getEventMask(const char* name) override;
    const char* Fg_getEventName(uint64_t mask) override;
    const char* getManufacturer() const override;
    const char* getCameraType() const override;
    const char* getCameraVersion() const override;
    int getAppletID() const override;

    void completeStartUp(int flags) override;

    // Start-up steps after the host handle exists, in Std_entry's order.
    void initInternalMaps();
    void retrieveIds();
    void executeInitRoutines();
    void setDefaultValues();

    const tevo::AppletDescriptor& applet() const { return applet_; }
    const tevo::DesignMaps& maps() const { return maps_; }

private:
    // The typed get and set behind the critical section; both throw the
    // error number of a failure as an int.
    void getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type);
    void setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type);
    template <typename Host, typename Register, typename Inner>
    int typedEntry(int id, const void* value, Host host, Register reg, Inner inner);
    int readRegister(int id, void* value) const;
    int writeRegister(int id, const void* value) const;

    const tevo::AppletDescriptor& applet_;
    tevo::templates::platform::CriticalSection criticalSection_;
    tevo::templates::platform::PropertiesFile properties;
    std::string propertySection = "none";
    mutable tevo::tools::logging::Logger* appletLogger_ = nullptr;
    tevo::DesignMaps maps_;
};

#endif
