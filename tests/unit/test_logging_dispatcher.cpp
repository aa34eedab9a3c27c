// Logging bound to the simulated dispatcher found in the runtime directory.
// The test program links the same library, so the framework's open of it
// returns the already loaded copy whose record the tests read and steer.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "murmurhub_sim.h"
#include "tevo/logging.h"
#include "tevo/tevo_dir.h"

using tevo::RuntimeLibrary;
using tevo::TevoDir;
using tevo::tools::logging::Logger;
using tevo::tools::logging::Logging;
using tevo::tools::logging::logMessage;

namespace {

class WithDispatcher : public testing::Test {
protected:
    void SetUp() override
    {
        // Setting the variable that is checked first, before any lookup, makes TEVO_RUNTIME_DIR
        // the directory cached for this process. The library is then opened from its lib folder.
        setenv("TEVODIR5_32", TEVO_RUNTIME_DIR, 1);
        const char* dir = TevoDir::runtimeDirectory();
        ASSERT_NE(dir, nullptr);
        ASSERT_STREQ(dir, TEVO_RUNTIME_DIR);
    }

    // Copies every recorded message in index order, so a test can inspect them after logging.
    static std::vector<MurmurhubSimMessage> messages()
    {
        std::vector<MurmurhubSimMessage> all(murmurhub_sim_message_count());
        for (size_t i = 0; i < all.size(); ++i)
            murmurhub_sim_message(i, &all[i]);
        return all;
    }
};

}  // namespace

// The record holds the path it opened and a handle exporting logging_dispatcher_descriptor.
// closeOnRelease is false, so destroying the record leaves the library mapped. RTLD_NOLOAD
// succeeds only for an already loaded library, and the dlclose balances the reference it added.
TEST_F(WithDispatcher, LoadRuntimeLibraryOpensFromTheLibFolderAndNeverCloses)
{
    std::unique_ptr<RuntimeLibrary> record(TevoDir::LoadRuntimeLibrary("murmurhub", nullptr));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->path, std::string(TEVO_RUNTIME_DIR) + "/lib/libmurmurhub.so");
    EXPECT_NE(record->handle, nullptr);
    EXPECT_FALSE(record->closeOnRelease);
    EXPECT_NE(dlsym(record->handle, "logging_dispatcher_descriptor"), nullptr);
    const std::string path = record->path;
    record.reset();
    void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(still, nullptr);
    dlclose(still);
}

// Only the first getLogger registers the Logging instance; later lookups reuse that registration.
TEST_F(WithDispatcher, RegistersOnceWithTheInstance)
{
    Logging::getLogger("tevo.a");
    Logging::getLogger("tevo.b");
    EXPECT_EQ(murmurhub_sim_registration_count(), 1);
    EXPECT_EQ(murmurhub_sim_registered_instance(), Logging::getInstance());
}

// A new logger's threshold is the level the dispatcher reports for its name: 5 passes 5 but not 4.
// A name with no level gets a separate logger with threshold 0. Repeating a name returns the
// cached logger.
TEST_F(WithDispatcher, LoggerStartsAtTheLevelOfItsLookup)
{
    murmurhub_sim_set_level("tevo.five", 5);
    Logger* five = Logging::getLogger("tevo.five");
    EXPECT_FALSE(five->isEnabled(4));
    EXPECT_TRUE(five->isEnabled(5));

    // A lookup that leaves the level alone gives a logger that passes all.
    Logger* open = Logging::getLogger("tevo.unset");
    EXPECT_NE(open, five);
    EXPECT_TRUE(open->isEnabled(0));

    EXPECT_EQ(Logging::getLogger("tevo.five"), five);
}

// When two names resolve to the same handle they share one logger. It keeps the threshold 5 from
// the first lookup, so level 2 for "second" is ignored. Both names are still looked up, hence the
// count of 2.
TEST_F(WithDispatcher, SharedHandleGivesOneLoggerAndKeepsTheFirstLevel)
{
    murmurhub_sim_set_level("first", 5);
    murmurhub_sim_set_level("second", 2);
    murmurhub_sim_share_handle("second", "first");
    Logger* first = Logging::getLogger("first");
    Logger* second = Logging::getLogger("second");
    EXPECT_EQ(first, second);
    EXPECT_FALSE(second->isEnabled(4));
    EXPECT_EQ(murmurhub_sim_lookup_count(), 2);
}

// A pushed level reaches only a logger whose handle was looked up. A name never looked up still
// returns 0 but changes nothing. Pushing 3 for tevo.a lowers a alone, while b and tevo.c stay at
// the default 6.
TEST_F(WithDispatcher, SetLogLevelReachesOnlyTheRegisteredHandle)
{
    murmurhub_sim_set_default_level(6);
    Logger* a = Logging::getLogger("tevo.a");
    Logger* b = Logging::getLogger("tevo.b");
    Logger* fallback = Logging::getLogger("tevo.c");

    ASSERT_EQ(murmurhub_sim_push_level("never.looked.up", 0), 0);
    EXPECT_FALSE(a->isEnabled(5));
    EXPECT_FALSE(b->isEnabled(5));

    ASSERT_EQ(murmurhub_sim_push_level("tevo.a", 3), 0);
    EXPECT_TRUE(a->isEnabled(3));
    EXPECT_FALSE(b->isEnabled(5));
    EXPECT_FALSE(fallback->isEnabled(5));
}

// Only the level 4 message is forwarded: 3 is below the threshold, and 6 is sent while this thread
// is switched off. The record holds the composed text with the thread prefix, and logMessage
// passes length 0 and no extra data.
TEST_F(WithDispatcher, MessagesReachTheDispatcherOnlyWhenEnabled)
{
    murmurhub_sim_set_level("tevo.wrapper.TetraFrameMosaic", 4);
    Logger* logger = Logging::getLogger("tevo.wrapper.TetraFrameMosaic");
    logMessage(logger, 3, "dropped");
    logMessage(logger, 4, "cannot retrieve KX id for KX parameter: '", "Gain", "'");
    logger->setEnabled(false);
    logMessage(logger, 6, "switched off on this thread");
    logger->setEnabled(true);

    const auto all = messages();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].handle, murmurhub_sim_handle("tevo.wrapper.TetraFrameMosaic"));
    EXPECT_STREQ(all[0].logger, "tevo.wrapper.TetraFrameMosaic");
    EXPECT_EQ(all[0].level, 4u);
    EXPECT_EQ(std::string(all[0].text), "thread-id=" +
                                            std::to_string(static_cast<unsigned long long>(pthread_self())) +
                                            "|cannot retrieve KX id for KX parameter: 'Gain'");
    EXPECT_EQ(all[0].length, 0u);
    EXPECT_EQ(all[0].extra, nullptr);
}

// After destroy, getLogger stops asking the dispatcher and hands out the silent default (threshold
// 7) for any new name. Loggers handed out earlier keep their thresholds and still take pushed
// levels, but nothing they log is forwarded.
TEST_F(WithDispatcher, AfterDispatcherDestroyedNothingIsForwarded)
{
    murmurhub_sim_set_level("tevo.kept", 5);
    Logger* kept = Logging::getLogger("tevo.kept");
    const int lookups = murmurhub_sim_lookup_count();
    ASSERT_EQ(murmurhub_sim_destroy(), 0);

    Logger* later = Logging::getLogger("tevo.later");
    EXPECT_EQ(Logging::getLogger("tevo.other"), later);
    EXPECT_FALSE(later->isEnabled(6));
    EXPECT_TRUE(later->isEnabled(7));
    EXPECT_EQ(murmurhub_sim_lookup_count(), lookups);

    EXPECT_TRUE(kept->isEnabled(5));
    EXPECT_FALSE(kept->isEnabled(4));
    // Pushed levels still reach the loggers that were handed out.
    murmurhub_sim_push_level("tevo.kept", 2);
    EXPECT_TRUE(kept->isEnabled(2));
    logMessage(kept, 5, "lost");
    kept->log(5, "lost too", 0, nullptr);
    EXPECT_EQ(murmurhub_sim_message_count(), 0u);
}

// Notifying before first use still performs the one registration, then marks the dispatcher gone.
// Every name afterwards gets the default logger without a lookup.
TEST_F(WithDispatcher, NotifyBeforeFirstUseRegistersThenForgets)
{
    Logging::notifyDispatcherDestroyed();
    EXPECT_EQ(murmurhub_sim_registration_count(), 1);
    EXPECT_EQ(Logging::getLogger("a"), Logging::getLogger("b"));
    EXPECT_EQ(murmurhub_sim_lookup_count(), 0);
}

// Eight threads race on two names. Every even index must see index 0's logger and every odd one
// index 1's, with a single registration. All level 1 messages arrive because names with no level
// get threshold 0.
TEST_F(WithDispatcher, ConcurrentLookupsOfOneNameShareOneLogger)
{
    constexpr int kThreads = 8;
    std::vector<Logger*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&seen, i] {
            seen[i] = Logging::getLogger(i % 2 ? "tevo.odd" : "tevo.even");
            logMessage(seen[i], 1, "from ", i);
        });
    for (auto& t : threads)
        t.join();
    for (int i = 2; i < kThreads; ++i)
        EXPECT_EQ(seen[i], seen[i % 2]);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(murmurhub_sim_message_count(), static_cast<size_t>(kThreads));
    EXPECT_EQ(murmurhub_sim_registration_count(), 1);
}
