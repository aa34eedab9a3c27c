#ifndef TEVO_FG_KX_WRAPPER_H
#define TEVO_FG_KX_WRAPPER_H

#include <cstdint>
#include <map>

#include "tevo/fg_error.h"
#include "tevo/host_types.h"
#include "tevo/record_index.h"

class Fg_ParameterInfo;
class Fg_ConfigFileParser;

namespace tevo::tools::logging {
class Logger;
}

// A word of the pass-through calls: 32 bits on the deliverable, wide
// enough for a pointer everywhere.
typedef uintptr_t FgWord;

// Host library entry points the plug-in calls; an entry is null when the
// host library lacks that name.
struct HostFunctionTable {
    int (*Fg_getAppletId)(Fg_Struct_s*, FgWord);
    int (*Fg_setParameterWithType)(Fg_Struct_s*, int, const void*, int, FgParamTypes);
    int (*Fg_getParameterWithType)(Fg_Struct_s*, int, void*, int, FgParamTypes);
    int (*Fg_freeParameterStringWithType)(Fg_Struct_s*, int, void*, int, FgParamTypes);
    int (*Fg_saveConfig)(Fg_Struct_s*, const char*);
    int (*Fg_getLastPicNumberEx)(Fg_Struct_s*, FgWord, FgWord);
    int (*Fg_getLastPicNumberBlockingEx)(Fg_Struct_s*, FgWord, FgWord, FgWord, FgWord);
    int (*Fg_FreeGrabber)(Fg_Struct_s*);
    int (*Fg_getLastErrorNumber)(Fg_Struct_s*);
    int (*Fg_getStatusEx)(Fg_Struct_s*, FgWord, FgWord, FgWord, FgWord);
    int (*Fg_AcquireEx)(Fg_Struct_s*, FgWord, FgWord, FgWord, FgWord);
    int (*Fg_stopAcquireEx)(Fg_Struct_s*, FgWord, FgWord, FgWord);
    const RegisterInfo* (*Fg_getParameterInfo)(Fg_Struct_s*, int);
};

typedef Fg_Struct_s* (*FgInitHandleSlaveAwareFn)(const char*, KXdevice*, fpga_design*, int);
typedef Fg_Struct_s* (*FgInitHandleFn)(const char*, KXdevice*, fpga_design*);
typedef int (*FgGetParameterIdByNameFn)(Fg_Struct_s*, const char*);
typedef int (*FgGetLastErrorNumberFn)(Fg_Struct_s*);

struct FgKxWrapperPrivate {
    HostFunctionTable* hostFunctions = nullptr;
    Fg_Struct_s* hostFg = nullptr;
    KXdevice* boardDevice = nullptr;
    fpga_design* loadedDesign = nullptr;
    void* hostLibrary = nullptr;
    FgInitHandleSlaveAwareFn initHandleSlaveAware = nullptr;
    FgInitHandleFn initHandle = nullptr;
    FgGetParameterIdByNameFn getParameterIdByNameFn = nullptr;
    FgGetLastErrorNumberFn getLastErrorNumberFn = nullptr;
    Fg_ParameterInfo* parameterInfo = nullptr;
    Fg_Error lastError;
};

// Abstract base of every applet object: host binding, design ownership,
// parameter records, last error, and the virtual operations the exports
// reach.
class FgKxWrapper {
public:
    explicit FgKxWrapper(int ports);
    FgKxWrapper(const FgKxWrapper&) = delete;
    FgKxWrapper& operator=(const FgKxWrapper&) = delete;

    virtual tevo::tools::logging::Logger* getDefaultLogger() const;
    virtual bool loadConfig(Fg_ConfigFileParser& parser) = 0;
    virtual void saveConfig(Fg_ConfigFileParser& parser) = 0;
    virtual int processChannelToDma(int, int) = 0;
    virtual int mapDmaToFormat(int) = 0;
    virtual int setDmaAlignment(int, int) = 0;
    virtual int getDmaAlignment(int) = 0;
    // May raise: a critical section destroyed while held reports misuse.
    virtual ~FgKxWrapper() noexcept(false);
    virtual void createUserParameters() = 0;
    virtual int Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) = 0;
    virtual int Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) = 0;
    virtual int Fg_freeParameterString(int id, void* value, int dmaIndex, FgParamTypes type) = 0;
    virtual int Fg_getParameterIdByName(const char* name) = 0;
    virtual const char* Fg_getParameterName(int index) = 0;
    virtual int Fg_getParameterId(int index) = 0;
    virtual int Fg_getParameterCount() = 0;
    virtual int Fg_saveConfig(Fg_Struct_s* fg, const char* fileName);
    virtual int Fg_loadConfig(Fg_Struct_s* fg, const char* fileName);
    virtual int Fg_getParameterInfoXML(Fg_Struct_s* fg, int port, char* buffer, unsigned int* bufferSize);
    virtual ShadingMaster* Fg_AllocShading(int, int);
    virtual int Fg_FreeShading(ShadingMaster*);
    virtual int Shad_SetSubValueLine(ShadingMaster*, int, int, float);
    virtual int Shad_SetMultValueLine(ShadingMaster*, int, int, float);
    virtual int Shad_SetFixedPatternNoiseLine(ShadingMaster*, int, int, int);
    virtual int Shad_GetMaxLine(ShadingMaster*);
    virtual int Shad_GetAccess(ShadingMaster*);
    virtual int Shad_FreeAccess(ShadingMaster*);
    virtual int Shad_WriteActLine(ShadingMaster*, int);
    virtual uint64_t Fg_getEventMask(const char* name);
    virtual const char* Fg_getEventName(uint64_t mask);
    virtual const char* getManufacturer() const = 0;
    virtual const char* getCameraType() const = 0;
    virtual const char* getCameraVersion() const = 0;
    virtual int getAppletID() const = 0;

    // Start-up steps (see Std_entry).
    // Everything after the design hand-over: maps, ids, catalogue,
    // initialisation routines and, unless bit 0 of flags is set, defaults.
    virtual void completeStartUp(int flags) = 0;
    int initializeDllFunctions(const char* libraryName);
    int runFgInit(const char* designFileName, KXdevice* device, fpga_design* design, int flags);
    void initHandles(KXdevice* device, fpga_design* design);

    // Process-wide handles of the most recently started applet. The design
    // handle is forgotten when that design is unloaded (unloadDesign), so
    // it never names a design the runtime no longer holds.
    static KXdevice* accessDeviceHandle(KXdevice* device);
    static fpga_design* accessDesignHandle(fpga_design* design);
    // Unloads a design and clears the process-wide design handle when it
    // names this design. Every unload of a loaded design goes through here.
    static void unloadDesign(fpga_design* design);

    HostFunctionTable* wrapperFg() const { return d->hostFunctions; }
    Fg_Struct_s* grabcoreFg() const { return d->hostFg; }
    KXdevice* boardHandle() const { return d->boardDevice; }
    fpga_design* designHandle() const { return d->loadedDesign; }
    Fg_Error* fgError() { return &d->lastError; }
    Fg_ParameterInfo* parameterInfo() const { return d->parameterInfo; }

    void setError(int number) { d->lastError.setErr(number); }
    int Fg_getLastErrorNumber() const { return d->lastError.getErrorNumberBuffer(); }
    int Fg_getLastErrorNumberKx() const;

    // Host-parameter access; none records an error. A missing host entry
    // or host handle answers -12 without calling anything.
    int getParameterIdByName(const char* name) const;
    int getUnwrappedParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) const;
    int setUnwrappedParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) const;
    int freeUnwrappedParameterString(int id, void* value, int dmaIndex, FgParamTypes type) const;
    const RegisterInfo* getUnwrappedParameterInfo() const;

    // The first top-level record of a port, null when it has none.
    const RegisterInfo* Fg_getParameterInfo(int port) const;

    // Field-cache copies; callers check indices and counts beforehand.
    static void setFieldCache(void* cache, const FieldParameterInt_s* element);
    static void getFieldCache(const void* cache, FieldParameterInt_s* element);
    static void setFieldCache(void* cache, const FieldParameterAccess* block);
    static void getFieldCache(const void* cache, FieldParameterAccess* block);

protected:
    tevo::tools::logging::Logger* defaultLogger = nullptr;
    FgKxWrapperPrivate* d;
    tevo::RecordIndex parameterRecordIndex;
    bool directRegisterAccess = false;
};

#endif
