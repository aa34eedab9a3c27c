#include "tevo/tevo_dir.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tevo/locks.h"

namespace tevo {

char TevoLibStatic::gmTevoDir[TevoLibStatic::kDirSize];
bool TevoLibStatic::gmIsInitialized = false;
std::atomic<uint32_t> TevoLibStatic::gmInitLock{0};

RuntimeLibrary::~RuntimeLibrary()
{
    if (closeOnRelease && handle != nullptr && dlclose(handle) == 0)
        handle = nullptr;
}

namespace {

// ASCII only, so the answer does not depend on the process locale.
bool equalsIgnoringCase(const char* a, std::size_t length, const char* b)
{
    if (std::strlen(b) != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool isInstallFolderName(const char* name, std::size_t length)
{
    static const char* const kNames[] = {"bin", "dll", "Hardware Applets", "lib", "lib64"};
    for (const char* candidate : kNames)
        if (equalsIgnoringCase(name, length, candidate))
            return true;
    return false;
}

// Position of the last '/' in text[0, end), or npos.
std::size_t lastSlash(const char* text, std::size_t end)
{
    while (end > 0)
        if (text[--end] == '/')
            return end;
    return std::string::npos;
}

}  // namespace

bool TevoDir::runtimeDirFromModulePath(const char* path, char* out, std::size_t outSize)
{
    if (path == nullptr || path[0] == '\0' || std::strchr(path + 1, '/') == nullptr)
        return false;
    const std::size_t length = std::strlen(path);
    if (length >= outSize)
        return false;
    std::memcpy(out, path, length + 1);

    // out[0, end) is what remains of the path while walking upward.
    std::size_t end = length;
    for (;;) {
        const std::size_t cut = lastSlash(out, end);
        if (cut == std::string::npos)
            return false;
        end = cut;
        while (end > 0 && out[end - 1] == '/')
            --end;
        // A name is only compared when a '/' precedes it: the first name of
        // a relative path is where the walk stops.
        const std::size_t slash = lastSlash(out, end);
        if (slash == std::string::npos)
            return false;
        const std::size_t nameStart = slash + 1;
        if (isInstallFolderName(out + nameStart, end - nameStart)) {
            std::size_t dirEnd = nameStart;
            while (dirEnd > 0 && out[dirEnd - 1] == '/')
                --dirEnd;
            if (dirEnd == 0)
                out[dirEnd++] = '/';
            out[dirEnd] = '\0';
            return true;
        }
        end = nameStart;
    }
}

bool TevoDir::libraryPath(const char* dir, const char* name, char* out, std::size_t outSize)
{
    if (dir == nullptr || name == nullptr || out == nullptr || outSize == 0)
        return false;
    const int written = std::snprintf(out, outSize, "%s/lib/lib%s.so", dir, name);
    return written >= 0 && static_cast<std::size_t>(written) < outSize;
}

const char* TevoDir::runtimeDirectory()
{
    using S = TevoLibStatic;
    templates::platform::SpinLockVariableGuard guard(&S::gmInitLock, nullptr);
    if (S::gmIsInitialized)
        return S::gmTevoDir;

    // Any address inside this library names the file that holds it.
    Dl_info info{};
    if (dladdr(S::gmTevoDir, &info) != 0 &&
        runtimeDirFromModulePath(info.dli_fname, S::gmTevoDir, S::kDirSize)) {
        S::gmIsInitialized = true;
        return S::gmTevoDir;
    }

    // Set but empty still counts: TEVODIR5 is then not read.
    const char* value = std::getenv("TEVODIR5_32");
    if (value == nullptr)
        value = std::getenv("TEVODIR5");
    if (value == nullptr)
        return nullptr;
    std::size_t length = strnlen(value, S::kDirSize - 1);
    std::memcpy(S::gmTevoDir, value, length);
    while (length > 1 && S::gmTevoDir[length - 1] == '/')
        --length;
    S::gmTevoDir[length] = '\0';
    S::gmIsInitialized = true;
    return S::gmTevoDir;
}

RuntimeLibrary* TevoDir::LoadRuntimeLibrary(const char* name, const char* dir)
{
    if (dir == nullptr && (dir = runtimeDirectory()) == nullptr)
        return nullptr;
    char path[TevoLibStatic::kDirSize];
    if (!libraryPath(dir, name, path, sizeof path))
        return nullptr;

    auto record = std::make_unique<RuntimeLibrary>();
    record->path = path;
#ifdef TEVO_SANITIZED
    // AddressSanitizer refuses deep binding.
    const int flags = RTLD_NOW;
#else
    const int flags = RTLD_NOW | RTLD_DEEPBIND;
#endif
    record->handle = dlopen(path, flags);
    if (record->handle == nullptr) {
        const char* error = dlerror();
        record->errorText = error != nullptr ? error : "";
        return nullptr;  // the record and its error text go together
    }
    return record.release();
}

}  // namespace tevo
