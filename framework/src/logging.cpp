/*
 * Routes log messages to an optional dispatcher library. The Logging singleton loads it in
 * postConstruct and registers callbacks; getLogger then asks the dispatcher for a handle per name
 * and keeps one Logger per handle, while Logger::log sends text through Logging::log to the
 * dispatcher's log entry. Without a dispatcher every name gets the shared default logger and
 * messages are dropped. Each Logger filters by a level threshold and a per-thread off switch.
 */
#include "tevo/logging.h"

#include <dlfcn.h>

#include <atomic>
#include <map>
#include <set>

#include "tevo/locks.h"
#include "tevo/tevo_dir.h"

namespace tevo::tools::logging {

using templates::platform::ReadWriteLock;
using templates::platform::ReadWriteLockGuard;
using templates::platform::RecursiveMutex;
using templates::platform::RecursiveMutexGuard;

namespace {
constexpr unsigned kDefaultThreshold = 7;
}

struct Logger::Private {
    void* handle = nullptr;
    RecursiveMutex mutex;
    std::set<pthread_t> disabledThreads;  // guarded by mutex
    // The dispatcher may change it from any thread while others compare.
    std::atomic<unsigned> threshold{kDefaultThreshold};
};

Logger::Logger() : d_(std::make_unique<Private>()) {}

Logger::~Logger() = default;

Logger* Logger::create(void* handle, unsigned threshold)
{
    auto* logger = new Logger();
    logger->d_->handle = handle;
    logger->d_->threshold.store(threshold, std::memory_order_relaxed);
    return logger;
}

void Logger::destroy(Logger* logger) { delete logger; }

bool Logger::isEnabled(unsigned level) const
{
    // Levels below the threshold are off without taking the lock: with the default threshold 7,
    // level 6 is filtered and level 7 passes this test.
    if (level < d_->threshold.load(std::memory_order_relaxed))
        return false;
    RecursiveMutexGuard guard(d_->mutex);
    return d_->disabledThreads.count(pthread_self()) == 0;
}

void Logger::log(unsigned level, const char* text, unsigned length, void* extra) const
{
    Logging::log(d_->handle, level, text, length, extra);
}

void Logger::setLogLevel(unsigned threshold) { d_->threshold.store(threshold, std::memory_order_relaxed); }

// Returns whether this thread was enabled before, so a caller can restore it: disabling returns
// true, and the later re-enable returns false.
bool Logger::setEnabled(bool enabled)
{
    RecursiveMutexGuard guard(d_->mutex);
    const auto it = d_->disabledThreads.find(pthread_self());
    if (it != d_->disabledThreads.end()) {
        if (enabled)
            d_->disabledThreads.erase(it);
        return false;
    }
    if (!enabled)
        d_->disabledThreads.insert(pthread_self());
    return true;
}

struct Logging::Private {
    std::unique_ptr<Logger> defaultLogger{Logger::create(nullptr, kDefaultThreshold)};
    // Filled by the dispatcher during registration, under the singleton's
    // creation lock, and only read afterwards.
    DispatcherLookupFn lookup = nullptr;
    DispatcherLogFn logEntry = nullptr;
    // Cleared from any thread when the dispatcher goes away.
    std::atomic<const LoggingDispatcherDescriptor*> descriptor{nullptr};
    std::map<void*, Logger*> registry;  // owns its loggers; guarded by registryLock
    std::unique_ptr<RuntimeLibrary> library;
    ReadWriteLock registryLock;
};

Logging::Logging() : d_(std::make_unique<Private>()) {}

// Nothing in the plug-in destroys the singleton; this is for completeness.
Logging::~Logging()
{
    for (auto& [handle, logger] : d_->registry)
        Logger::destroy(logger);
    d_->registry.clear();
    const LoggingDispatcherDescriptor* descriptor = d_->descriptor.load();
    if (descriptor != nullptr) {
        if (descriptor->withdrawal != nullptr)
            descriptor->withdrawal(this);
        d_->library.reset();
    }
}

void Logging::postConstruct()
{
    try {
        // Without the library there is no dispatcher, and getLogger keeps handing out the default
        // logger.
        d_->library.reset(TevoDir::LoadRuntimeLibrary(kDispatcherLibraryName, nullptr));
        if (!d_->library)
            return;
        const auto* descriptor =
            static_cast<const LoggingDispatcherDescriptor*>(dlsym(d_->library->handle, kDispatcherDescriptorName));
        d_->descriptor.store(descriptor);
        if (descriptor == nullptr) {
            d_->library.reset();  // the library stays loaded: its record never closes it
            return;
        }
        // The dispatcher receives the singleton, its two callbacks and the addresses where it
        // stores its lookup and log functions.
        if (descriptor->registration != nullptr)
            descriptor->registration(this, &Logging::notifyDispatcherDestroyed, &Logging::setLogLevel, &d_->lookup,
                                     &d_->logEntry);
    } catch (...) {
        // Without memory for the record there is simply no dispatcher.
    }
}

Logger* Logging::getLogger(const char* name)
{
    Logging* self = getInstance();
    Private& d = *self->d_;
    // Both must be present; otherwise every name shares the default logger.
    if (d.descriptor.load() == nullptr || d.lookup == nullptr)
        return d.defaultLogger.get();

    void* handle = nullptr;
    unsigned level = 0;  // a dispatcher that sets no level lets everything through
    d.lookup(name, &handle, &level);

    // Exclusive because a new Logger may be inserted; names the dispatcher maps to one handle
    // share one Logger.
    ReadWriteLockGuard guard(d.registryLock, ReadWriteLockGuard::Exclusive);
    auto it = d.registry.find(handle);
    if (it == d.registry.end()) {
        // The unique_ptr frees the new Logger if emplace throws; the registry owns it once
        // inserted.
        std::unique_ptr<Logger> logger(Logger::create(handle, level));
        it = d.registry.emplace(handle, logger.get()).first;
        logger.release();
    }
    return it->second;
}

void Logging::log(void* handle, unsigned level, const char* text, unsigned length, void* extra)
{
    try {
        const Private& d = *getInstance()->d_;
        // Drops the message when no dispatcher is registered; exceptions never leave this
        // function.
        if (d.descriptor.load() != nullptr && d.logEntry != nullptr)
            d.logEntry(handle, level, text, length, extra);
    } catch (...) {
    }
}

void Logging::setLogLevel(void* handle, unsigned level)
{
    try {
        Private& d = *getInstance()->d_;
        // Shared suffices: only the found Logger's atomic threshold changes, not the map; an
        // unknown handle is ignored.
        ReadWriteLockGuard guard(d.registryLock, ReadWriteLockGuard::Shared);
        const auto it = d.registry.find(handle);
        if (it != d.registry.end())
            it->second->setLogLevel(level);
    } catch (...) {
    }
}

void Logging::notifyDispatcherDestroyed()
{
    try {
        // From here getLogger answers with the default logger and log drops messages; Loggers
        // already handed out stay in the registry.
        getInstance()->d_->descriptor.store(nullptr);
    } catch (...) {
    }
}

namespace detail {

void appendFragment(std::string& out, std::string_view fragment) { out.append(fragment); }

void appendFragment(std::string& out, const char* fragment)
{
    if (fragment != nullptr)
        out.append(fragment);
}

// Writes thread-id=, the thread's id as a number, and a | separator.
void appendThreadPrefix(std::string& out)
{
    out += "thread-id=";
    appendFragment(out, static_cast<unsigned long long>(pthread_self()));
    out += '|';
}

}  // namespace detail

}  // namespace tevo::tools::logging
