#ifndef TEVO_LOCKS_H
#define TEVO_LOCKS_H

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace tevo::templates::patterns {

// A lock with a held flag that the guards keep in step with the real lock,
// so that misuse (double entry, leaving twice, dying while held) is caught
// and reported as std::logic_error instead of hanging or corrupting state.
// The destructors may throw, hence noexcept(false) throughout the tree.
class GenericLock {
public:
    GenericLock() = default;
    GenericLock(const GenericLock&) = delete;
    GenericLock& operator=(const GenericLock&) = delete;
    virtual ~GenericLock() noexcept(false);

    virtual void acquire() = 0;
    // One attempt that never waits; the timeout is accepted but not used.
    virtual bool try_acquire(unsigned timeout) = 0;
    virtual void release() = 0;

    // The held-flag protocol that the guards run.
    void enter();
    void leave();
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
};

template <class T>
class Guard {
public:
    Guard() = default;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    virtual ~Guard() noexcept(false) = default;
};

class GenericLockGuard : public Guard<GenericLock*> {
public:
    explicit GenericLockGuard(GenericLock& lock);
    ~GenericLockGuard() noexcept(false) override;

private:
    GenericLock* lock_;
    bool active_;
};

}  // namespace tevo::templates::patterns

namespace tevo::templates::platform {

// Error-checking mutex: a second lock from the owning thread fails at once
// instead of hanging, and the held flag then raises the logic_error.
class CriticalSection : public patterns::GenericLock {
public:
    CriticalSection();
    ~CriticalSection() noexcept(false) override;

    void acquire() override;
    bool try_acquire(unsigned timeout) override;
    void release() override;

private:
    pthread_mutex_t mutex_;
    // Locks refused because the caller already held the mutex. The release
    // that follows such a refusal must not drop the caller's outer hold.
    // Touched only by the owning thread.
    unsigned refusedReentries_ = 0;
};

class CriticalSectionGuard : public patterns::GenericLockGuard {
public:
    explicit CriticalSectionGuard(CriticalSection& lock) : GenericLockGuard(lock) {}
    ~CriticalSectionGuard() noexcept(false) override = default;
};

class RecursiveMutex {
public:
    RecursiveMutex();
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;
    virtual ~RecursiveMutex();

    void lock();
    void unlock();

private:
    pthread_mutex_t mutex_;
    pthread_mutexattr_t attr_;
};

class RecursiveMutexGuard : public patterns::Guard<RecursiveMutex*> {
public:
    explicit RecursiveMutexGuard(RecursiveMutex& mutex);
    ~RecursiveMutexGuard() noexcept(false) override;

private:
    RecursiveMutex* mutex_;
    bool held_;
};

class ReadWriteLock {
public:
    ReadWriteLock();
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;
    virtual ~ReadWriteLock();

    void lockShared();
    void lockExclusive();
    void unlock();

private:
    pthread_rwlock_t lock_;
};

class ReadWriteLockGuard : public patterns::Guard<ReadWriteLock*> {
public:
    enum Mode { Shared, Exclusive };
    ReadWriteLockGuard(ReadWriteLock& lock, Mode mode);
    ~ReadWriteLockGuard() noexcept(false) override;

private:
    ReadWriteLock* lock_;
    bool held_;
};

// Spin lock on a word (0 free, 1 taken). With an owner variable the thread
// recorded there passes again without taking anything, which lets code
// running inside the locked section re-enter it on the same thread.
class SpinLockVariableGuard {
public:
    SpinLockVariableGuard(std::atomic<uint32_t>* lockWord, std::atomic<pthread_t>* owner);
    SpinLockVariableGuard(const SpinLockVariableGuard&) = delete;
    SpinLockVariableGuard& operator=(const SpinLockVariableGuard&) = delete;
    virtual ~SpinLockVariableGuard();

    bool isHeld() const { return held_; }

private:
    std::atomic<uint32_t>* lockWord_;
    std::atomic<pthread_t>* owner_;
    bool held_ = false;
};

}  // namespace tevo::templates::platform

#endif
