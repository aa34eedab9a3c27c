#ifndef TEVO_APPLET_BASE_H
#define TEVO_APPLET_BASE_H

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config_order.h"
#include "design_access.h"
#include "design_maps.h"
#include "process_state.h"
#include "tevo/applet_constants.h"
#include "tevo/applet_descriptor.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/locks.h"
#include "tevo/param_set.h"
#include "tevo/properties_file.h"

namespace tevo {

// What the area-scan and line-scan applet classes share: the register
// binding, the frame of the typed calls (lock, mirrored and raw-register
// routes, last error), the parameter pipeline over the family's rows with
// its catalogue, the state both families keep per camera process, names,
// ids, events and string release. What differs between applets comes from
// the descriptor.
class AppletBase : public FgKxWrapper {
public:
    AppletBase(const AppletDescriptor& applet, std::span<const std::span<const params::Row>> rows);
    ~AppletBase() noexcept(false) override;

    tools::logging::Logger* getDefaultLogger() const override;
    int processChannelToDma(int, int) override;
    int mapDmaToFormat(int) override;
    int setDmaAlignment(int, int) override;
    int getDmaAlignment(int) override;
    int Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) override;
    int Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) override;
    int Fg_freeParameterString(int id, void* value, int dmaIndex, FgParamTypes type) override;
    int Fg_getParameterIdByName(const char* name) override;
    const char* Fg_getParameterName(int index) override;
    int Fg_getParameterId(int index) override;
    int Fg_getParameterCount() override;
    int Fg_getParameterInfoXML(Fg_Struct_s* fg, int port, char* buffer, unsigned int* bufferSize) override;
    uint64_t Fg_getEventMask(const char* name) override;
    const char* Fg_getEventName(uint64_t mask) override;
    const char* getManufacturer() const override;
    const char* getCameraType() const override;
    const char* getCameraVersion() const override;
    int getAppletID() const override;
    // The family's records of every camera process, with the direct-access parts.
    void createUserParameters() override;

    // Start-up steps of the register binding.
    void initInternalMaps();
    void retrieveIds();  // also resolves the positions of the declared design names

    // The design parameters of camera process `process`, reached with `dmaIndex`.
    Design design(int process, int dmaIndex) const { return {*this, maps_, positions_, process, dmaIndex}; }
    const DesignPositions& designPositions() const { return positions_; }

    // The camera process of a DMA index; throws int -2070 for any other index.
    int processOf(int dmaIndex) const { return mapDmaToProcess(maps_, dmaIndex); }

    // Configuration sections and start-up values through the family's
    // order, camera process by camera process under the critical section
    // (config_*.cpp). Saving throws -5001 when a key that loading reads
    // cannot be saved; loading answers false when a key is missing.
    void saveSections(Fg_ConfigFileParser& parser, std::span<const config::OrderRow> order);
    bool loadSections(Fg_ConfigFileParser& parser, std::span<const config::OrderRow> order);
    void applyDefaults(std::span<const config::OrderRow> order);

    params::ParameterSet& parameters() { return *parameters_; }
    ProcessState& state(int process) { return state_.at(static_cast<std::size_t>(process)); }

    const AppletDescriptor& applet() const { return applet_; }
    const AppletConstants& constants() const { return *applet_.constants; }
    const DesignMaps& maps() const { return maps_; }

protected:
    // The typed get and set of SDK parameters behind the critical section;
    // both throw the error number of a failure as an int. What the register
    // binding answers by itself, then the parameter pipeline.
    virtual void getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type);
    virtual void setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type);
    // The port count (FG_NR_OF_PROCESSES, any DMA index) and a parameter's
    // description (FG_PARAM_DESCR); false for any other id.
    bool getBindingParameter(int id, void* value, int dmaIndex, FgParamTypes type);

    DesignMaps& mutableMaps() { return maps_; }
    templates::platform::CriticalSection& criticalSection() { return criticalSection_; }

private:
    template <typename Host, typename Register, typename Inner>
    int typedEntry(int id, const void* value, Host host, Register reg, Inner inner);
    int readRegister(int id, void* value, FgParamTypes type) const;
    int writeRegister(int id, const void* value, FgParamTypes type) const;

    const AppletDescriptor& applet_;
    templates::platform::CriticalSection criticalSection_;
    templates::platform::PropertiesFile properties;
    std::string propertySection = "none";
    mutable tools::logging::Logger* appletLogger_ = nullptr;
    DesignMaps maps_;
    DesignPositions positions_;
    std::unique_ptr<params::ParameterSet> parameters_;
    std::vector<ProcessState> state_;
};

// The design parameters of a parameter call's camera process, reached with
// the call's DMA index; for the hooks of both applet families.
inline Design design(const params::Call& call) {
    return call.applet<AppletBase>().design(call.process, call.dmaIndex);
}

}  // namespace tevo

#endif
