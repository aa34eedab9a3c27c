// Simulated logging dispatcher: answers lookups with configurable levels,
// records messages, and lets tests push level changes and its own demise
// back into the registered plug-in.
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "murmurhub_sim.h"
#include "tevo/logging.h"

// Gives the descriptor and the control functions default visibility so they stay exported from the
// shared library.
#define MURMURHUB_EXPORT __attribute__((visibility("default")))

using namespace tevo::tools::logging;

namespace {

// A logger handle is the address of one of these; the name stored is the one it was first made
// for, which logEntry reports as the message's logger.
struct Handle {
    std::string name;
};

// The text is copied up to its first NUL so it outlives the caller's buffer; length is kept as
// given and not checked against it.
struct Message {
    void* handle;
    std::string logger;
    unsigned level;
    std::string text;
    unsigned length;
    void* extra;
};

struct State {
    std::mutex mutex;
    int defaultLevel = MURMURHUB_SIM_LEVEL_UNSET;
    std::map<std::string, int> levels;
    std::deque<Handle> handles;  // stable addresses: they are the handles
    // After murmurhub_sim_share_handle several names can map to one Handle, whose own name stays
    // the first one.
    std::map<std::string, Handle*> byName;
    std::deque<Message> messages;
    // Set by registration; cleared together with notify and setLevel only when this same instance
    // withdraws.
    Logging* instance = nullptr;
    NotifyDispatcherDestroyedFn notify = nullptr;
    SetLogLevelFn setLevel = nullptr;
    int registrations = 0;
    int withdrawals = 0;
    int lookups = 0;
};

State& state()
{
    static State s;
    return s;
}

// Caller holds the mutex.
Handle* handleFor(State& s, const std::string& name)
{
    // Made on first use: on an empty state, a lookup of "a" appends Handle{"a"} and maps "a" to
    // its address; later lookups of "a" return that address.
    auto it = s.byName.find(name);
    if (it == s.byName.end()) {
        s.handles.push_back(Handle{name});
        it = s.byName.emplace(name, &s.handles.back()).first;
    }
    return it->second;
}

int lookup(const char* name, void** handle, unsigned* level)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.lookups;
    // A null name is treated as the empty name, so all null lookups share one handle.
    const std::string key = name != nullptr ? name : "";
    *handle = handleFor(s, key);
    const auto own = s.levels.find(key);
    // A per-name level wins over the default; with both unset the caller's *level is left as it
    // was. Example: default 3 and levels {"b":5} give "b" 5 and "c" 3.
    const int chosen = own != s.levels.end() ? own->second : s.defaultLevel;
    if (chosen != MURMURHUB_SIM_LEVEL_UNSET)
        *level = static_cast<unsigned>(chosen);
    return 0;
}

int logEntry(void* handle, unsigned level, const char* text, unsigned length, void* extra)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string logger;
    // Searched by address; a handle this dispatcher never handed out gets an empty logger name.
    for (const Handle& h : s.handles)
        if (&h == handle) {
            logger = h.name;
            break;
        }
    s.messages.push_back(Message{handle, logger, level, text != nullptr ? text : "", length, extra});
    return 0;
}

// A second registration replaces the first instance's callbacks; the slots are filled with lookup
// and logEntry either way.
int registration(Logging* instance, NotifyDispatcherDestroyedFn notify, SetLogLevelFn setLevel,
                 DispatcherLookupFn* lookupSlot, DispatcherLogFn* logSlot)
{
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.instance = instance;
        s.notify = notify;
        s.setLevel = setLevel;
        ++s.registrations;
    }
    *lookupSlot = &lookup;
    *logSlot = &logEntry;
    return 0;
}

int withdrawal(Logging* instance)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.withdrawals;
    // A withdrawal by an instance other than the registered one is counted but leaves the
    // registration in place.
    if (s.instance == instance) {
        s.instance = nullptr;
        s.notify = nullptr;
        s.setLevel = nullptr;
    }
    return 0;
}

}  // namespace

extern "C" {

MURMURHUB_EXPORT extern const LoggingDispatcherDescriptor logging_dispatcher_descriptor;
const LoggingDispatcherDescriptor logging_dispatcher_descriptor = {&registration, &withdrawal};

MURMURHUB_EXPORT void murmurhub_sim_set_default_level(int level)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().defaultLevel = level;
}

MURMURHUB_EXPORT void murmurhub_sim_set_level(const char* name, int level)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    if (level == MURMURHUB_SIM_LEVEL_UNSET)
        state().levels.erase(name);
    else
        state().levels[name] = level;
}

MURMURHUB_EXPORT void murmurhub_sim_share_handle(const char* name, const char* existing)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Rebinds even a name that already had its own handle; the old Handle stays in the deque, so
    // messages already logged under it keep their logger name.
    s.byName[name] = handleFor(s, existing);
}

MURMURHUB_EXPORT void* murmurhub_sim_handle(const char* name)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return handleFor(s, name);
}

MURMURHUB_EXPORT void* murmurhub_sim_registered_instance(void)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().instance;
}

MURMURHUB_EXPORT int murmurhub_sim_registration_count(void)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().registrations;
}

MURMURHUB_EXPORT int murmurhub_sim_withdrawal_count(void)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().withdrawals;
}

MURMURHUB_EXPORT int murmurhub_sim_lookup_count(void)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().lookups;
}

// The plug-in's callbacks run without the dispatcher's mutex held.
MURMURHUB_EXPORT int murmurhub_sim_push_level(const char* name, unsigned level)
{
    SetLogLevelFn setLevel;
    void* handle;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        setLevel = s.setLevel;
        // The callback is called after the lock is released, so the plug-in may call lookup or
        // logEntry from inside it without deadlocking on this non-recursive mutex.
        handle = handleFor(s, name);
    }
    if (setLevel == nullptr)
        return -1;
    setLevel(handle, level);
    return 0;
}

MURMURHUB_EXPORT int murmurhub_sim_destroy(void)
{
    NotifyDispatcherDestroyedFn notify;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        notify = s.notify;
    }
    if (notify == nullptr)
        return -1;
    // The registration is not cleared here, so a later call notifies again unless the plug-in
    // withdraws.
    notify();
    return 0;
}

MURMURHUB_EXPORT size_t murmurhub_sim_message_count(void)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().messages.size();
}

MURMURHUB_EXPORT int murmurhub_sim_message(size_t index, MurmurhubSimMessage* out)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (out == nullptr || index >= s.messages.size())
        return -1;
    const Message& m = s.messages[index];
    *out = MurmurhubSimMessage{m.handle, m.logger.c_str(), m.level, m.text.c_str(), m.length, m.extra};
    return 0;
}

MURMURHUB_EXPORT void murmurhub_sim_clear(void)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    // Only messages go; handles, levels, counters and the registration remain.
    state().messages.clear();
}

}  // extern "C"
