/*
 * Provides the framework's locks. GenericLock wraps a subclass's acquire and release with a held
 * flag that turns misuse into std::logic_error, and CriticalSection supplies acquire and release
 * over an error-checking pthread mutex. The recursive mutex, the read-write lock and the spin lock
 * over an atomic word are thin pthread or atomic wrappers. Each has a guard that takes the lock in
 * its constructor and releases it in its destructor.
 */
#include "tevo/locks.h"

#include <sched.h>

#include <cerrno>
#include <stdexcept>

namespace tevo::templates::patterns {

GenericLock::~GenericLock() noexcept(false)
{
    if (held_)
        throw std::logic_error("GenericLock object destroyed with lock still held");
}

void GenericLock::enter()
{
    acquire();
    // Set here means this thread already held it: the error-checking mutex refuses the relock,
    // acquire counts that, release cancels the count, and the outer hold stays intact while this
    // call throws.
    if (held_) {
        release();
        throw std::logic_error("GenericLock object got lock but is already marked as locked");
    }
    held_ = true;
}

void GenericLock::leave()
{
    if (!held_)
        throw std::logic_error("GenericLock::leave() called with lock not held");
    // Cleared before release, so the next holder never finds it set.
    held_ = false;
    release();
}

GenericLockGuard::GenericLockGuard(GenericLock& lock) : lock_(&lock), active_(true)
{
    lock_->enter();
}

GenericLockGuard::~GenericLockGuard() noexcept(false)
{
    if (active_)
        lock_->leave();
}

}  // namespace tevo::templates::patterns

namespace tevo::templates::platform {

CriticalSection::CriticalSection()
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_init(&mutex_, &attr);
    pthread_mutexattr_destroy(&attr);
}

// The base destructor then checks the held flag.
CriticalSection::~CriticalSection() noexcept(false)
{
    pthread_mutex_destroy(&mutex_);
}

void CriticalSection::acquire()
{
    // The error-checking mutex answers EDEADLK when its owner locks again; counting that lets the
    // matching release skip the unlock.
    if (pthread_mutex_lock(&mutex_) == EDEADLK)
        ++refusedReentries_;
}

// Never blocks; the argument is ignored.
bool CriticalSection::try_acquire(unsigned)
{
    return pthread_mutex_trylock(&mutex_) == 0;
}

void CriticalSection::release()
{
    if (refusedReentries_ > 0) {
        --refusedReentries_;
        return;
    }
    pthread_mutex_unlock(&mutex_);
}

RecursiveMutex::RecursiveMutex()
{
    pthread_mutexattr_init(&attr_);
    pthread_mutexattr_settype(&attr_, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mutex_, &attr_);
}

RecursiveMutex::~RecursiveMutex()
{
    pthread_mutex_destroy(&mutex_);
    pthread_mutexattr_destroy(&attr_);
}

void RecursiveMutex::lock() { pthread_mutex_lock(&mutex_); }
void RecursiveMutex::unlock() { pthread_mutex_unlock(&mutex_); }

RecursiveMutexGuard::RecursiveMutexGuard(RecursiveMutex& mutex) : mutex_(&mutex), held_(false)
{
    mutex_->lock();
    held_ = true;
}

RecursiveMutexGuard::~RecursiveMutexGuard() noexcept(false)
{
    if (held_)
        mutex_->unlock();
}

ReadWriteLock::ReadWriteLock()
{
    pthread_rwlockattr_t attr;
    pthread_rwlockattr_init(&attr);
    pthread_rwlockattr_setpshared(&attr, PTHREAD_PROCESS_PRIVATE);
    pthread_rwlock_init(&lock_, &attr);
    pthread_rwlockattr_destroy(&attr);
}

ReadWriteLock::~ReadWriteLock() { pthread_rwlock_destroy(&lock_); }

void ReadWriteLock::lockShared() { pthread_rwlock_rdlock(&lock_); }
void ReadWriteLock::lockExclusive() { pthread_rwlock_wrlock(&lock_); }
void ReadWriteLock::unlock() { pthread_rwlock_unlock(&lock_); }

ReadWriteLockGuard::ReadWriteLockGuard(ReadWriteLock& lock, Mode mode) : lock_(&lock), held_(false)
{
    if (mode == Shared)
        lock_->lockShared();
    else
        lock_->lockExclusive();
    held_ = true;
}

ReadWriteLockGuard::~ReadWriteLockGuard() noexcept(false)
{
    if (held_)
        lock_->unlock();
}

SpinLockVariableGuard::SpinLockVariableGuard(std::atomic<uint32_t>* lockWord, std::atomic<pthread_t>* owner)
    : lockWord_(lockWord), owner_(owner)
{
    // A nested guard on the owning thread returns early without taking the word or setting held_,
    // so only the outer guard releases it.
    const pthread_t self = pthread_self();
    // Only this thread ever stores its own id there, so a relaxed read that
    // sees it means this thread is inside already.
    if (owner_ != nullptr && pthread_equal(owner_->load(std::memory_order_relaxed), self))
        return;
    // Spins, yielding the CPU, until the exchange finds 0; the acquire order pairs with the
    // release store in the destructor, so writes made under the lock are seen.
    while (lockWord_->exchange(1, std::memory_order_acquire) == 1)
        sched_yield();
    if (owner_ != nullptr)
        owner_->store(self, std::memory_order_relaxed);
    held_ = true;
}

SpinLockVariableGuard::~SpinLockVariableGuard()
{
    if (!held_)
        return;
    // The owner is cleared before the word is released, so a new holder's id is never overwritten
    // by this one's reset.
    if (owner_ != nullptr)
        owner_->store(0, std::memory_order_relaxed);
    lockWord_->store(0, std::memory_order_release);
}

}  // namespace tevo::templates::platform
