/*
 * Exercises the platform lock wrappers and the guarded singleton through their public calls, using
 * extra threads to observe blocking from outside. A critical section must reject re-entry from its
 * own thread with a logic_error while keeping the outer hold, and must raise on an unbalanced
 * leave or on destruction while held. Recursive mutexes nest on one thread, read-write locks let
 * readers share, and the spin-lock guard tracks its owning thread so nested guards pass.
 * GuardedSingleton must allow re-entry from postConstruct on the creating thread, make other
 * threads wait for a finished object, and release its lock when construction throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "tevo/guarded_singleton.h"
#include "tevo/locks.h"

using namespace std::chrono_literals;
using tevo::templates::patterns::GenericLockGuard;
using tevo::templates::platform::CriticalSection;
using tevo::templates::platform::CriticalSectionGuard;
using tevo::templates::platform::ReadWriteLock;
using tevo::templates::platform::ReadWriteLockGuard;
using tevo::templates::platform::RecursiveMutex;
using tevo::templates::platform::RecursiveMutexGuard;
using tevo::templates::platform::SpinLockVariableGuard;

namespace {

// Returns the what() text of a logic_error, or a marker if nothing is thrown; other exception
// types propagate out.
template <class F>
std::string logicErrorOf(F&& action)
{
    try {
        action();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no logic_error";
}

// try_acquire from another thread: whether the lock is free for it.
bool freeForOtherThread(CriticalSection& cs)
{
    // Probed from another thread, because a same-thread attempt would hit the re-entry rule; a
    // successful probe releases again, so the lock's state is unchanged.
    return std::async(std::launch::async, [&] {
        const bool got = cs.try_acquire(0);
        if (got)
            cs.release();
        return got;
    }).get();
}

}  // namespace

TEST(CriticalSection, ReentryOnSameThreadRaisesAndKeepsOuterHold)
{
    CriticalSection cs;
    {
        CriticalSectionGuard outer(cs);
        // The inner guard throws, yet the outer hold stays in force.
        EXPECT_EQ(logicErrorOf([&] { CriticalSectionGuard inner(cs); }),
                  "GenericLock object got lock but is already marked as locked");
        EXPECT_TRUE(cs.isHeld());
        EXPECT_FALSE(freeForOtherThread(cs));
    }
    EXPECT_FALSE(cs.isHeld());
    EXPECT_TRUE(freeForOtherThread(cs));
}

TEST(CriticalSection, LeavingUnheldLockRaises)
{
    CriticalSection cs;
    EXPECT_EQ(logicErrorOf([&] { cs.leave(); }), "GenericLock::leave() called with lock not held");
    // The guard's destructor runs the same check.
    EXPECT_EQ(logicErrorOf([&] {
                  GenericLockGuard guard(cs);
                  // The manual leave frees the lock, so the guard's destructor finds it unheld.
                  cs.leave();
              }),
              "GenericLock::leave() called with lock not held");
    EXPECT_TRUE(freeForOtherThread(cs));
}

TEST(CriticalSection, DestroyedWhileHeldRaises)
{
    // Allocated on the heap so that the throwing destructor runs inside logicErrorOf.
    auto* cs = new CriticalSection;
    cs->enter();
    EXPECT_EQ(logicErrorOf([&] { delete cs; }), "GenericLock object destroyed with lock still held");
}

TEST(CriticalSection, TryAcquireNeverWaits)
{
    CriticalSection cs;
    // try_acquire succeeds at once when the lock is free.
    ASSERT_TRUE(cs.try_acquire(100000));
    cs.release();

    // taken signals that the holder owns the lock; done keeps it held until the check has
    // finished.
    std::promise<void> taken, done;
    std::thread holder([&] {
        CriticalSectionGuard guard(cs);
        taken.set_value();
        done.get_future().wait();
    });
    taken.get_future().wait();
    const auto start = std::chrono::steady_clock::now();
    // The large argument does not make the call wait out a held lock: it must return false well
    // within five seconds.
    EXPECT_FALSE(cs.try_acquire(100000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    done.set_value();
    holder.join();
}

TEST(CriticalSection, SecondThreadWaitsThenFindsHeldClear)
{
    CriticalSection cs;
    std::atomic<bool> entered{false};
    std::string failure;
    std::thread second;
    {
        CriticalSectionGuard guard(cs);
        // The second thread blocks on the held lock until the outer guard's scope ends.
        second = std::thread([&] {
            try {
                CriticalSectionGuard inner(cs);
                entered = true;
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(entered);
    }
    second.join();
    EXPECT_TRUE(entered);
    // An empty failure means entering after another thread's release raised no error.
    EXPECT_EQ(failure, "");
}

TEST(RecursiveMutex, SameThreadNestsOtherThreadWaits)
{
    RecursiveMutex mutex;
    std::atomic<bool> otherIn{false};
    std::thread other;
    {
        RecursiveMutexGuard outer(mutex);
        {
            RecursiveMutexGuard inner(mutex);
        }
        // Started while the outer hold remains, after the nested hold has been released.
        other = std::thread([&] {
            RecursiveMutexGuard guard(mutex);
            otherIn = true;
        });
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(otherIn);  // the inner release did not free it
    }
    other.join();
    EXPECT_TRUE(otherIn);
}

TEST(ReadWriteLock, ReadersShareWriterExcludes)
{
    ReadWriteLock lock;
    std::atomic<bool> writerIn{false};
    std::thread writer;
    {
        ReadWriteLockGuard reader(lock, ReadWriteLockGuard::Shared);
        // A second reader gets in while the first still holds the lock.
        EXPECT_TRUE(std::async(std::launch::async, [&] {
                        ReadWriteLockGuard another(lock, ReadWriteLockGuard::Shared);
                        return true;
                    }).get());
        // The writer waits until the reader guard's scope ends.
        writer = std::thread([&] {
            ReadWriteLockGuard guard(lock, ReadWriteLockGuard::Exclusive);
            writerIn = true;
        });
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(writerIn);
    }
    writer.join();
    EXPECT_TRUE(writerIn);
}

TEST(SpinLockVariableGuard, OwnerPassesAgainWithoutReleasingOuterHold)
{
    std::atomic<uint32_t> word{0};
    std::atomic<pthread_t> owner{0};
    {
        SpinLockVariableGuard outer(&word, &owner);
        EXPECT_TRUE(outer.isHeld());
        {
            // A nested guard from the owning thread passes without taking the lock, so it reports
            // not held, and its destruction leaves the word at 1.
            SpinLockVariableGuard inner(&word, &owner);
            EXPECT_FALSE(inner.isHeld());
        }
        EXPECT_EQ(word.load(), 1u);
        EXPECT_TRUE(pthread_equal(owner.load(), pthread_self()));
    }
    EXPECT_EQ(word.load(), 0u);
    // Only the outer guard's release clears both the word and the owner.
    EXPECT_EQ(owner.load(), pthread_t{0});
}

TEST(SpinLockVariableGuard, OtherThreadSpinsUntilReleased)
{
    std::atomic<uint32_t> word{0};
    std::atomic<pthread_t> owner{0};
    std::atomic<bool> otherIn{false};
    std::thread other;
    {
        SpinLockVariableGuard guard(&word, &owner);
        other = std::thread([&] {
            SpinLockVariableGuard theirs(&word, &owner);
            // The other thread spins until the guard in the enclosing scope releases, and then
            // holds the lock itself.
            otherIn = theirs.isHeld();
        });
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(otherIn);
    }
    other.join();
    EXPECT_TRUE(otherIn);
}

namespace {

struct Reentrant : GuardedSingleton<Reentrant> {
    Reentrant* seenInPostConstruct = nullptr;
    // postConstruct calls getInstance on the creating thread, which must return the same object
    // without blocking.
    void postConstruct() override { seenInPostConstruct = getInstance(); }
};

struct Slow : GuardedSingleton<Slow> {
    // Static so that the test thread can see postConstruct has started before getInstance has
    // returned.
    static inline std::atomic<bool> inPostConstruct{false};
    std::atomic<bool> completed{false};
    void postConstruct() override
    {
        inPostConstruct = true;
        std::this_thread::sleep_for(100ms);
        completed = true;
    }
};

struct FailsOnce : GuardedSingleton<FailsOnce> {
    // The first construction throws; later ones succeed.
    static inline int attempts = 0;
    FailsOnce()
    {
        if (attempts++ == 0)
            throw std::runtime_error("first construction fails");
    }
};

}  // namespace

TEST(GuardedSingleton, PostConstructMayReenterOnCreatingThread)
{
    Reentrant* instance = Reentrant::getInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->seenInPostConstruct, instance);
    EXPECT_EQ(Reentrant::getInstance(), instance);
}

TEST(GuardedSingleton, SecondThreadGetsFinishedObject)
{
    Slow* first = nullptr;
    std::thread creator([&] { first = Slow::getInstance(); });
    // Once the creator is inside postConstruct, a second getInstance must wait until postConstruct
    // finishes.
    while (!Slow::inPostConstruct)
        std::this_thread::yield();
    Slow* second = Slow::getInstance();
    EXPECT_TRUE(second->completed);
    creator.join();
    EXPECT_EQ(first, second);
}

TEST(GuardedSingleton, FailedConstructionReleasesLock)
{
    // After the failed construction the lock is free again, so the retry builds the instance and
    // later calls return it.
    EXPECT_THROW(FailsOnce::getInstance(), std::runtime_error);
    FailsOnce* instance = FailsOnce::getInstance();
    EXPECT_NE(instance, nullptr);
    EXPECT_EQ(FailsOnce::getInstance(), instance);
}
