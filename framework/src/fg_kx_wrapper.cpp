/*
 * Backs each applet with one object that opens the host library, resolves its entry points into a
 * table of function pointers, creates the host's own handle, and then serves parameter,
 * configuration, XML-description, event and field-cache calls. State sits in the private record d;
 * the destructor closes the library and frees the table, design and parameter info, but not the
 * host handle. Start-up runs initializeDllFunctions, runFgInit, then initHandles; the Unwrapped
 * methods forward to the host on its handle. The device and design handles are also published to
 * process-wide slots shared by every applet.
 */
#include "tevo/fg_kx_wrapper.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <string>

#include "tevo/config_file_parser.h"
#include "tevo/logging.h"
#include "tevo/parameter_info.h"
#include "tevo/parameter_info_xml.h"
#include "tevo/design_runtime.h"

using tevo::tools::logging::Logger;
using tevo::tools::logging::Logging;

namespace {

// The sanitizer runtime refuses RTLD_DEEPBIND; the deliverable keeps it so
// the host library binds to its own symbols, not to a plug-in's exports.
#if defined(TEVO_SANITIZED)
constexpr int kOpenFlags = RTLD_NOW;
#else
constexpr int kOpenFlags = RTLD_NOW | RTLD_DEEPBIND;
#endif

template <typename Fn>
void resolve(void* library, const char* name, Fn& entry) {
    entry = reinterpret_cast<Fn>(dlsym(library, name));
}

}  // namespace

FgKxWrapper::FgKxWrapper(int ports) : d(new FgKxWrapperPrivate) {
    d->hostFunctions = new HostFunctionTable{};
    d->parameterInfo = new Fg_ParameterInfo(ports);
}

// Closes the host library and unloads the design but does not free the host's handle;
// Fg_FreeGrabber does that before deleting. noexcept(false) lets a throwing teardown reach the
// caller, which Fg_FreeGrabber catches.
FgKxWrapper::~FgKxWrapper() noexcept(false) {
    if (d) {
        if (d->hostLibrary) dlclose(d->hostLibrary);
        if (d->loadedDesign) unloadDesign(d->loadedDesign);
        delete d->hostFunctions;
        delete d->parameterInfo;
        delete d;
    }
    parameterRecordIndex.clear();
}

Logger* FgKxWrapper::getDefaultLogger() const {
    // Fetched on first use and cached; const_cast because the cache is filled from a const method.
    if (!defaultLogger) const_cast<FgKxWrapper*>(this)->defaultLogger = Logging::getLogger("tevo.wrapper.FgKxWrapper");
    return defaultLogger;
}

// Fails only when the library cannot be opened; any entry point it lacks stays null, and the call
// needing it later answers FG_NOT_AVAILABLE or null.
int FgKxWrapper::initializeDllFunctions(const char* libraryName) {
    d->hostLibrary = dlopen(libraryName, kOpenFlags);
    if (!d->hostLibrary) {
        tevo::tools::logging::logMessage(getDefaultLogger(), 6, "error opening dll '", libraryName, "'");
        setError(FG_HOST_UNUSABLE);
        return FG_HOST_UNUSABLE;
    }
    HostFunctionTable& t = *d->hostFunctions;
    void* lib = d->hostLibrary;
    resolve(lib, "Fg_getAppletId", t.Fg_getAppletId);
    resolve(lib, "Fg_setParameterWithType", t.Fg_setParameterWithType);
    resolve(lib, "Fg_getParameterWithType", t.Fg_getParameterWithType);
    resolve(lib, "Fg_freeParameterStringWithType", t.Fg_freeParameterStringWithType);
    resolve(lib, "Fg_saveConfig", t.Fg_saveConfig);
    resolve(lib, "Fg_getLastPicNumberEx", t.Fg_getLastPicNumberEx);
    resolve(lib, "Fg_getLastPicNumberBlockingEx", t.Fg_getLastPicNumberBlockingEx);
    resolve(lib, "Fg_FreeGrabber", t.Fg_FreeGrabber);
    resolve(lib, "Fg_getLastErrorNumber", t.Fg_getLastErrorNumber);
    resolve(lib, "Fg_getStatusEx", t.Fg_getStatusEx);
    resolve(lib, "Fg_AcquireEx", t.Fg_AcquireEx);
    resolve(lib, "Fg_stopAcquireEx", t.Fg_stopAcquireEx);
    resolve(lib, "Fg_getParameterInfo", t.Fg_getParameterInfo);
    resolve(lib, "Fg_getParameterIdByName", d->getParameterIdByNameFn);
    return 0;
}

// Resolves the init functions only now and prefers the one taking flags; the other cannot pass
// flags on. A non-null host handle means success, and the device and design are then published to
// the process-wide slots.
int FgKxWrapper::runFgInit(const char* designFileName, KXdevice* device, fpga_design* design, int flags) {
    void* lib = d->hostLibrary;
    if (lib) {
        resolve(lib, "Fg_InitHandleSlaveAware", d->initHandleSlaveAware);
        resolve(lib, "Fg_InitHandle", d->initHandle);
        resolve(lib, "Fg_getLastErrorNumber", d->getLastErrorNumberFn);
    }
    const char* called;
    if (d->initHandleSlaveAware) {
        called = "Fg_InitHandleSlaveAware";
        d->hostFg = d->initHandleSlaveAware(designFileName, device, design, flags);
    } else if (d->initHandle) {
        called = "Fg_InitHandle";
        d->hostFg = d->initHandle(designFileName, device, design);
    } else {
        tevo::tools::logging::logMessage(getDefaultLogger(), 6,
                                         "cannot resolve function 'Fg_InitHandle' and/or 'Fg_InitHandleSlaveAware'");
        setError(FG_HOST_UNUSABLE);
        return FG_HOST_UNUSABLE;
    }
    if (d->hostFg) {
        accessDeviceHandle(device);
        accessDesignHandle(design);
        return 0;
    }
    tevo::tools::logging::logMessage(getDefaultLogger(), 5, "error calling '", called, "' (glivName = '", designFileName,
                                     "')");
    // The host is asked with a null handle, since none was created; a 0 answer becomes
    // FG_DESIGN_NOT_LOADED so the failure never reads as success.
    int error = d->getLastErrorNumberFn ? d->getLastErrorNumberFn(nullptr) : 0;
    if (error == 0) error = FG_DESIGN_NOT_LOADED;
    setError(error);
    return error;
}

// startApplet calls this only after runFgInit succeeds; from then on the destructor unloads the
// design.
void FgKxWrapper::initHandles(KXdevice* device, fpga_design* design) {
    d->boardDevice = device;
    d->loadedDesign = design;
}

// A function-local static shared by every applet in the process: a non-null argument replaces it
// and null only reads it, so the last applet started wins.
KXdevice* FgKxWrapper::accessDeviceHandle(KXdevice* device) {
    static KXdevice* sHandle = nullptr;
    if (device) sHandle = device;
    return sHandle;
}

namespace {
// Atomic so that clearing it at one applet's teardown cannot undo the store
// of another applet starting on another thread.
std::atomic<fpga_design*>& designHandleSlot() {
    static std::atomic<fpga_design*> sHandle{nullptr};
    return sHandle;
}
}  // namespace

fpga_design* FgKxWrapper::accessDesignHandle(fpga_design* design) {
    if (design) designHandleSlot().store(design);
    return designHandleSlot().load();
}

// Clears the shared slot only if it still holds this design, so one applet's teardown leaves
// another applet's stored design in place; the design is unloaded either way.
void FgKxWrapper::unloadDesign(fpga_design* design) {
    if (!design) return;
    fpga_design* expected = design;
    designHandleSlot().compare_exchange_strong(expected, nullptr);
    GlivUnloadGlivFile(design);
}

int FgKxWrapper::Fg_getLastErrorNumberKx() const {
    // Asks the host for its error on the host's handle; passThrough uses it to record a negative
    // result. FG_NOT_AVAILABLE before init or when the host lacks the entry.
    if (!d->hostFunctions->Fg_getLastErrorNumber || !d->hostFg) return FG_NOT_AVAILABLE;
    return d->hostFunctions->Fg_getLastErrorNumber(d->hostFg);
}

int FgKxWrapper::getParameterIdByName(const char* name) const {
    if (!d->getParameterIdByNameFn || !d->hostFg) return FG_NOT_AVAILABLE;
    return d->getParameterIdByNameFn(d->hostFg, name);
}

// These forward to the host's own parameter functions on its handle, below the applet's parameter
// layer; each answers FG_NOT_AVAILABLE while its entry is null or no host handle exists.
int FgKxWrapper::getUnwrappedParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) const {
    if (!d->hostFunctions->Fg_getParameterWithType || !d->hostFg) return FG_NOT_AVAILABLE;
    return d->hostFunctions->Fg_getParameterWithType(d->hostFg, id, value, dmaIndex, type);
}

int FgKxWrapper::setUnwrappedParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) const {
    if (!d->hostFunctions->Fg_setParameterWithType || !d->hostFg) return FG_NOT_AVAILABLE;
    return d->hostFunctions->Fg_setParameterWithType(d->hostFg, id, value, dmaIndex, type);
}

int FgKxWrapper::freeUnwrappedParameterString(int id, void* value, int dmaIndex, FgParamTypes type) const {
    if (!d->hostFunctions->Fg_freeParameterStringWithType || !d->hostFg) return FG_NOT_AVAILABLE;
    return d->hostFunctions->Fg_freeParameterStringWithType(d->hostFg, id, value, dmaIndex, type);
}

const RegisterInfo* FgKxWrapper::getUnwrappedParameterInfo() const {
    if (!d->hostFunctions->Fg_getParameterInfo || !d->hostFg) return nullptr;
    return d->hostFunctions->Fg_getParameterInfo(d->hostFg, 0);
}

const RegisterInfo* FgKxWrapper::Fg_getParameterInfo(int port) const {
    // Answers from the plug-in's own per-port records, not from the host; null for a port without
    // one, which the XML call reports as FG_NO_DESCRIPTION.
    return d->parameterInfo->getRegisterInfo(port);
}

// ---- Configuration frame ----

int FgKxWrapper::Fg_saveConfig(Fg_Struct_s*, const char* fileName) {
    // Numbers are written in the C locale by the parser itself; the process
    // locale belongs to the host and is left alone.
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    // A file that cannot be opened for saving answers FG_FILE_ACCESS_FAILED before anything is
    // written.
    if (!parser.setSaveFile(fileName)) {
        setError(FG_FILE_ACCESS_FAILED);
        return FG_FILE_ACCESS_FAILED;
    }
    // The header keys come before the applet's settings; Fg_loadConfig checks Hersteller, Typ
    // against getCameraType and AktivePort before it lets loadConfig read the rest.
    parser.writeConfigFileHeader();
    parser.writeConfigFile("Hersteller", getManufacturer());
    parser.writeConfigFile("Typ", getCameraType());
    parser.writeConfigFile("Version", getCameraVersion());
    parser.writeConfigFileIntKey("LoadAppletId", getAppletID());
    parser.writeConfigFileIntKey("AktivePort", 0);
    saveConfig(parser);
    // A save that did not reach the disk is a failed save; the previous
    // file is then left as it was.
    const int result = parser.commitSaveFile() ? 0 : FG_FILE_ACCESS_FAILED;
    setError(result);
    return result;
}

int FgKxWrapper::Fg_loadConfig(Fg_Struct_s*, const char* fileName) {
    Fg_ConfigFileParser parser(nullptr, fileName, true);
    if (!Fg_ConfigFileParser::checkFileExist(fileName) || !Fg_ConfigFileParser::checkFileType(fileName)) {
        setError(FG_FILE_NOT_FOUND);
        return FG_FILE_NOT_FOUND;
    }
    char value[Fg_ConfigFileParser::kValueCapacity];
    int activePort = 0;
    // Short-circuits in order: Hersteller must parse, Typ must parse and equal getCameraType
    // exactly, AktivePort must parse, and only then does loadConfig read the applet's settings.
    // Any failing step answers FG_CONFIG_LOAD_FAILED; value is reused, so only the Typ text is
    // compared.
    bool ok = parser.parseKeyFromLine("Hersteller", value) == 0 && parser.parseKeyFromLine("Typ", value) == 0 &&
              std::strcmp(value, getCameraType()) == 0 && parser.parseIntKeyFromHeader("AktivePort", &activePort) == 0 &&
              loadConfig(parser);
    int result = ok ? 0 : FG_CONFIG_LOAD_FAILED;
    setError(result);
    return result;
}

// ---- XML description ----

int FgKxWrapper::Fg_getParameterInfoXML(Fg_Struct_s*, int port, char* buffer, unsigned int* bufferSize) {
    if (!bufferSize) {
        setError(FG_INVALID_PARAMETER);
        return FG_INVALID_PARAMETER;
    }
    // A null buffer asks only for the size; a buffer with room for nothing is refused before any
    // XML is built.
    if (buffer && *bufferSize == 0) {
        setError(FG_BUFFER_TOO_SMALL);
        return FG_BUFFER_TOO_SMALL;
    }
    if (!d->parameterInfo->getRegisterInfo(port)) {
        setError(FG_NO_DESCRIPTION);
        return FG_NO_DESCRIPTION;
    }
    tevo::ParameterInfoBuilderXML builder(d->parameterInfo, getCameraType(), port);
    const std::string text = builder.build();
    if (text.size() >= UINT32_MAX) {
        setError(FG_BUFFER_TOO_SMALL);
        return FG_BUFFER_TOO_SMALL;
    }
    // Counts the terminator: a 99-character description needs 100 bytes.
    const unsigned int needed = static_cast<unsigned int>(text.size()) + 1;
    if (buffer) {
        if (*bufferSize < needed) {
            setError(FG_BUFFER_TOO_SMALL);
            return FG_BUFFER_TOO_SMALL;
        }
        std::memcpy(buffer, text.c_str(), needed);
        // Zero-fills the rest of the caller's buffer: with *bufferSize 128 and needed 100, bytes
        // 100 to 127 are cleared.
        std::memset(buffer + needed, 0, *bufferSize - needed);
    }
    *bufferSize = needed;
    setError(0);
    return 0;
}

// ---- Shading: not supported by any applet ----

ShadingMaster* FgKxWrapper::Fg_AllocShading(int, int) { return nullptr; }
// Shading defaults: every operation answers FG_NOT_SUPPORTED, and allocation answers null, which
// the export records as FG_NO_SHADING_OBJECT.
int FgKxWrapper::Fg_FreeShading(ShadingMaster*) { return FG_NOT_SUPPORTED; }
int FgKxWrapper::Shad_SetSubValueLine(ShadingMaster*, int, int, float) { return FG_NOT_SUPPORTED; }
int FgKxWrapper::Shad_SetMultValueLine(ShadingMaster*, int, int, float) { return FG_NOT_SUPPORTED; }
int FgKxWrapper::Shad_SetFixedPatternNoiseLine(ShadingMaster*, int, int, int) { return FG_NOT_SUPPORTED; }
int FgKxWrapper::Shad_GetMaxLine(ShadingMaster*) { return FG_NOT_SUPPORTED; }
int FgKxWrapper::Shad_GetAccess(ShadingMaster*) { return FG_NOT_SUPPORTED; }
int FgKxWrapper::Shad_FreeAccess(ShadingMaster*) { return FG_NOT_SUPPORTED; }
int FgKxWrapper::Shad_WriteActLine(ShadingMaster*, int) { return FG_NOT_SUPPORTED; }

// ---- Default event operations over the design's own events ----

namespace {
// One event per bit of the 64-bit mask: event index i maps to bit i.
constexpr int kMaxEvents = 64;
}

// Scans event indices in order and answers the bit of the first whose name matches, e.g. index 3
// gives 0x8; a null or unknown name answers 0.
uint64_t FgKxWrapper::Fg_getEventMask(const char* name) {
    if (!name) return 0;
    for (int i = 0; i < kMaxEvents; ++i) {
        const GlivEvent* event = GlivGetEvent(d->loadedDesign, i);
        if (event && event->name && std::strcmp(event->name, name) == 0) return uint64_t{1} << i;
    }
    return 0;
}

// Only a single-bit mask names an event: 0x8 looks up index 3, while 0 or a mask with two bits set
// answers null.
const char* FgKxWrapper::Fg_getEventName(uint64_t mask) {
    for (int i = 0; i < kMaxEvents; ++i) {
        if (mask != (uint64_t{1} << i)) continue;
        const GlivEvent* event = GlivGetEvent(d->loadedDesign, i);
        return event ? event->name : nullptr;
    }
    return nullptr;
}

// ---- Field caches ----

void FgKxWrapper::setFieldCache(void* cache, const FieldParameterInt_s* element) {
    // Treats the cache as an array of 32-bit words indexed by element->index, so the caller
    // supplies a cache with more than index entries; a null element does nothing.
    if (element) static_cast<uint32_t*>(cache)[element->index] = element->value;
}

void FgKxWrapper::getFieldCache(const void* cache, FieldParameterInt_s* element) {
    if (element) element->value = static_cast<const uint32_t*>(cache)[element->index];
}

namespace {
// Bytes per element of a block's value type, 0 for types without a block form.
size_t elementSize(FgParamTypes type) {
    switch (type) {
        case FG_PARAM_TYPE_INT32:
        case FG_PARAM_TYPE_UINT32: return sizeof(uint32_t);
        case FG_PARAM_TYPE_INT64:
        case FG_PARAM_TYPE_UINT64: return sizeof(uint64_t);
        case FG_PARAM_TYPE_DOUBLE: return sizeof(double);
        default: return 0;
    }
}
}  // namespace

// Copies count values starting at element index; for UINT64, index 2 and count 3 that is bytes 16
// to 39 of the cache. Types without a block size, or a count of 0, copy nothing.
void FgKxWrapper::setFieldCache(void* cache, const FieldParameterAccess* block) {
    if (!block) return;
    const size_t size = elementSize(block->vtype);
    if (!size || !block->count) return;
    std::memcpy(static_cast<char*>(cache) + size * block->index, block->values, size * block->count);
}

void FgKxWrapper::getFieldCache(const void* cache, FieldParameterAccess* block) {
    if (!block) return;
    const size_t size = elementSize(block->vtype);
    if (!size || !block->count) return;
    std::memcpy(block->values, static_cast<const char*>(cache) + size * block->index, size * block->count);
}
