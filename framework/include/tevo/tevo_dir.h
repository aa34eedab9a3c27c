#ifndef TEVO_TEVO_DIR_H
#define TEVO_TEVO_DIR_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tevo {

// A library opened from the runtime installation. Deleting the record closes
// the library only when closeOnRelease is set.
struct RuntimeLibrary {
    RuntimeLibrary() = default;
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;
    ~RuntimeLibrary();

    void* handle = nullptr;
    bool closeOnRelease = false;
    std::string path;
    std::string errorText;  // the loader's text of a failed open
};

// Process-wide runtime-directory state of this plug-in library.
struct TevoLibStatic {
    static constexpr std::size_t kDirSize = 1024;
    static char gmTevoDir[kDirSize];
    static bool gmIsInitialized;          // guarded by gmInitLock
    static std::atomic<uint32_t> gmInitLock;
};

class TevoDir {
public:
    // Opens "<dir>/lib/lib<name>.so"; a null dir means the runtime
    // directory. Null when there is no directory, the path does not fit or
    // the open fails. Records made here never close their library.
    static RuntimeLibrary* LoadRuntimeLibrary(const char* name, const char* dir);

    // The runtime directory, determined once per process: from the plug-in's
    // own location, else TEVODIR5_32, else TEVODIR5. Null while neither gives
    // one; the next call then looks again.
    static const char* runtimeDirectory();

    // The upward walk from a module's path: the directory above the nearest
    // ancestor named bin, dll, Hardware Applets, lib or lib64 (any case).
    // False, with out unspecified, when there is none or the path does not
    // fit out.
    static bool runtimeDirFromModulePath(const char* path, char* out, std::size_t outSize);

    // "<dir>/lib/lib<name>.so" into out; false when it does not fit.
    static bool libraryPath(const char* dir, const char* name, char* out, std::size_t outSize);
};

}  // namespace tevo

#endif
