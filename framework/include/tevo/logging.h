#ifndef TEVO_LOGGING_H
#define TEVO_LOGGING_H

#include <pthread.h>

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "tevo/guarded_singleton.h"

namespace tevo::tools::logging {

class Logging;

// The table that the optional dispatcher library exports as
// logging_dispatcher_descriptor. The dispatcher's results are ignored.
using NotifyDispatcherDestroyedFn = void (*)();
using SetLogLevelFn = void (*)(void* handle, unsigned level);
using DispatcherLookupFn = int (*)(const char* name, void** handle, unsigned* level);
using DispatcherLogFn = int (*)(void* handle, unsigned level, const char* text, unsigned length, void* extra);
using DispatcherRegisterFn = int (*)(Logging* instance, NotifyDispatcherDestroyedFn notify, SetLogLevelFn setLevel,
                                     DispatcherLookupFn* lookupSlot, DispatcherLogFn* logSlot);
using DispatcherWithdrawFn = int (*)(Logging* instance);

struct LoggingDispatcherDescriptor {
    DispatcherRegisterFn registration;
    DispatcherWithdrawFn withdrawal;
};

inline constexpr const char* kDispatcherDescriptorName = "logging_dispatcher_descriptor";
inline constexpr const char* kDispatcherLibraryName = "murmurhub";

// A named logger. A message passes when its level is at least the threshold
// and the calling thread has not switched the logger off.
class Logger {
public:
    Logger();  // no dispatcher handle, threshold 7
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;
    virtual ~Logger();

    static Logger* create(void* handle, unsigned threshold);
    static void destroy(Logger* logger);

    bool isEnabled(unsigned level) const;
    // Hands the message to the dispatcher under this logger's handle.
    void log(unsigned level, const char* text, unsigned length, void* extra) const;
    void setLogLevel(unsigned threshold);
    // Switches the logger on or off for the calling thread; answers whether
    // that thread was on before.
    bool setEnabled(bool enabled);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// The process-wide logger registry and binding to the dispatcher library.
// Without the dispatcher every logger is one default logger with
// threshold 7, so the levels in use are never emitted.
class Logging : public GuardedSingleton<Logging> {
public:
    static Logger* getLogger(const char* name);
    static void log(void* handle, unsigned level, const char* text, unsigned length, void* extra);
    // Handed to the dispatcher; they never throw into it.
    static void setLogLevel(void* handle, unsigned level);
    static void notifyDispatcherDestroyed();

    ~Logging() override;
    void postConstruct() override;

private:
    friend class GuardedSingleton<Logging>;
    Logging();

    struct Private;
    std::unique_ptr<Private> d_;
};

namespace detail {
void appendFragment(std::string& out, std::string_view fragment);
void appendFragment(std::string& out, const char* fragment);  // null adds nothing
inline void appendFragment(std::string& out, const std::string& fragment) { out += fragment; }
inline void appendFragment(std::string& out, char fragment) { out += fragment; }
void appendFragment(std::string& out, bool) = delete;
template <class I>
    requires std::is_integral_v<I>
void appendFragment(std::string& out, I value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}
void appendThreadPrefix(std::string& out);
}  // namespace detail

// "thread-id=<calling thread's id, unsigned decimal>|" followed by the
// fragments (texts and integers, integers in decimal).
template <class... Fragments>
std::string composeLogMessage(const Fragments&... fragments)
{
    std::string text;
    detail::appendThreadPrefix(text);
    (detail::appendFragment(text, fragments), ...);
    return text;
}

// The one way the plug-in logs: nothing is composed unless the logger is
// enabled for the level, and logging never fails its caller.
template <class... Fragments>
void logMessage(const Logger* logger, unsigned level, const Fragments&... fragments) noexcept
{
    if (logger == nullptr || !logger->isEnabled(level))
        return;
    try {
        const std::string text = composeLogMessage(fragments...);
        logger->log(level, text.c_str(), 0, nullptr);
    } catch (...) {
    }
}

}  // namespace tevo::tools::logging

#endif
