#ifndef TEVO_GUARDED_SINGLETON_H
#define TEVO_GUARDED_SINGLETON_H

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "tevo/locks.h"

class GuardedSingletonBase {
public:
    virtual void preDestruct() {}
    virtual void getStaticMemberPointers(void*** out) = 0;
    virtual ~GuardedSingletonBase() = default;
};

// A process-wide T, created on first use and never destroyed. postConstruct
// runs before the creation lock is released; the creating thread may call
// getInstance again from inside it (for example from callbacks of a library
// that postConstruct loads) and then gets the object being completed.
template <class T>
class GuardedSingleton : public GuardedSingletonBase {
public:
    static T* getInstance()
    {
        tevo::templates::platform::SpinLockVariableGuard guard(&lock, &lockThreadId);
        if (instance == nullptr) {
            instance = new T();
            instance->postConstruct();
        }
        return instance;
    }

    void getStaticMemberPointers(void*** out) override { *out = reinterpret_cast<void**>(&instance); }
    ~GuardedSingleton() override = default;
    virtual void postConstruct() {}

private:
    // Written and read only under the spin lock (or by its owner inside).
    static inline T* instance = nullptr;
    static inline std::atomic<uint32_t> lock{0};
    static inline std::atomic<pthread_t> lockThreadId{0};
};

#endif
