// Logging without a dispatcher, and the runtime-directory lookup. Every test
// runs in a process of its own, so the singleton and the directory are fresh.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "murmurhub_sim.h"
#include "tevo/logging.h"
#include "tevo/tevo_dir.h"

using tevo::TevoDir;
using tevo::TevoLibStatic;
using tevo::tools::logging::composeLogMessage;
using tevo::tools::logging::Logger;
using tevo::tools::logging::Logging;
using tevo::tools::logging::logMessage;

namespace {

// Where the dispatcher cannot be: the lookup falls back to this variable
// (the test program's own folder names no install folder).
void useRuntimeDirWithoutDispatcher()
{
    // The third argument 1 overwrites any inherited value, so the lookup resolves to a folder with
    // no dispatcher library in it and logging stays unbound for the whole process.
    setenv("TEVODIR5_32", "/nonexistent-tevo-runtime", 1);
}

// Builds the prefix that composeLogMessage is expected to put before every message: the calling
// thread's pthread id in unsigned decimal, then a bar. It matches only when called on the same
// thread that composed the message.
std::string threadPrefix()
{
    return "thread-id=" + std::to_string(static_cast<unsigned long long>(pthread_self())) + "|";
}

// std::launch::async forces a new thread, and get() waits for its answer. A per-thread switch set
// by the caller is therefore not seen there.
bool enabledOnOtherThread(const Logger* logger, unsigned level)
{
    return std::async(std::launch::async, [=] { return logger->isEnabled(level); }).get();
}

}  // namespace

// With no dispatcher, every name maps to one shared default logger whose threshold passes 7 and
// nothing below. Logging through it records no message and makes no registration with the
// simulated dispatcher.
TEST(LoggingWithoutDispatcher, EveryNameGivesTheSilentDefaultLogger)
{
    useRuntimeDirWithoutDispatcher();
    Logger* a = Logging::getLogger("tevo.wrapper.FgKxWrapper");
    Logger* b = Logging::getLogger("tevo.wrapper.TetraFrameMosaic");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    for (unsigned level : {0u, 4u, 5u, 6u})
        EXPECT_FALSE(a->isEnabled(level)) << level;
    EXPECT_TRUE(a->isEnabled(7));

    // Level 7 passes the threshold, so both calls really reach log. The zero counts then show that
    // an unbound logger sends the message nowhere.
    a->log(7, "direct", 0, nullptr);
    logMessage(a, 7, "composed");
    EXPECT_EQ(murmurhub_sim_message_count(), 0u);
    EXPECT_EQ(murmurhub_sim_registration_count(), 0);
}

// notifyDispatcherDestroyed and setLogLevel with a null handle, called before any getLogger, must
// neither crash nor bind a dispatcher. The logger handed out afterwards is still the silent
// default.
TEST(LoggingWithoutDispatcher, NotifyDestroyedBeforeFirstUseIsHarmless)
{
    useRuntimeDirWithoutDispatcher();
    Logging::notifyDispatcherDestroyed();
    Logging::setLogLevel(nullptr, 0);
    EXPECT_FALSE(Logging::getLogger("x")->isEnabled(6));
}

// setEnabled answers the calling thread's previous state. Traced: the first false returns true (it
// was on) and the second returns false. The first true returns false (it was off) and the second
// returns true. Switching on again restores filtering by the threshold of 3, not pass-all.
TEST(Logger, SetEnabledSwitchesOnlyTheCallingThread)
{
    std::unique_ptr<Logger> logger(Logger::create(nullptr, 3));
    EXPECT_TRUE(logger->setEnabled(false));
    EXPECT_FALSE(logger->isEnabled(5));
    EXPECT_TRUE(enabledOnOtherThread(logger.get(), 5));
    EXPECT_FALSE(logger->setEnabled(false));
    EXPECT_FALSE(logger->isEnabled(5));
    EXPECT_FALSE(logger->setEnabled(true));
    EXPECT_TRUE(logger->isEnabled(5));
    EXPECT_TRUE(logger->setEnabled(true));
    EXPECT_FALSE(logger->isEnabled(2));  // the threshold still applies
}

// The comparison is level >= threshold. The default passes 7 but not 6. After setLogLevel(4), 4
// passes and 3 does not. A threshold of 0 passes every unsigned level.
TEST(Logger, ThresholdComparesAtOrAbove)
{
    Logger defaults;
    EXPECT_FALSE(defaults.isEnabled(6));
    EXPECT_TRUE(defaults.isEnabled(7));
    defaults.setLogLevel(4);
    EXPECT_FALSE(defaults.isEnabled(3));
    EXPECT_TRUE(defaults.isEnabled(4));
    std::unique_ptr<Logger> open(Logger::create(nullptr, 0));
    EXPECT_TRUE(open->isEnabled(0));
}

// Arguments are streamed in order after the prefix. Signed -5 and unsigned 4000000000 print in
// decimal without wrapping, a char prints as the character itself, and a null const char* adds
// nothing. With no arguments only the prefix remains.
TEST(LogMessage, ComposesThreadPrefixAndFragments)
{
    const std::string name = "FG_CAMSTATUS";
    const char* none = nullptr;
    EXPECT_EQ(composeLogMessage("trying to set read-only SDK parameter '", name, "' on process ", 2, "!"),
              threadPrefix() + "trying to set read-only SDK parameter 'FG_CAMSTATUS' on process 2!");
    EXPECT_EQ(composeLogMessage("id ", -5, " ", 4000000000u, " ", '\'', none, std::string_view("v")),
              threadPrefix() + "id -5 4000000000 'v");
    EXPECT_EQ(composeLogMessage(), threadPrefix());
}

TEST(LogMessage, NullLoggerIsIgnored)
{
    logMessage(nullptr, 4, "nothing");  // must not crash
}

// The expected results show the rule. The nearest enclosing folder named lib, lib64, bin, Dll or
// Hardware Applets marks its parent as the install folder, and LIB64 counts too. Nearer matches
// win: "/usr/lib/grab/bin" gives "/usr/lib/grab". Doubled slashes inside the result are kept.
// "/lib" gives "/", while a relative path starting with the marker has no parent and gives
// nothing. Names must match whole, so lib6 and library do not count.
TEST(RuntimeDirFromModulePath, WalksUpToTheInstallFolder)
{
    struct Case {
        const char* path;
        const char* dir;  // null: no directory
    };
    const Case cases[] = {
        {"/opt/x/lib/libA.so", "/opt/x"},
        {"/opt/x/LIB64/sub/libA.so", "/opt/x"},
        {"/lib/libA.so", "/"},
        {"//lib/libA.so", "/"},
        {"/usr/lib/grab/bin/libA.so", "/usr/lib/grab"},
        {"/opt/Hardware Applets/libA.so", "/opt"},
        {"/opt//x//Dll//libA.so", "/opt//x"},
        {"/opt/x/lib64/bin/libA.so", "/opt/x/lib64"},
        {"x/lib/libA.so", "x"},
        {"./bin/libA.so", "."},
        {"lib/libA.so", nullptr},
        {"/opt/x/libA.so", nullptr},
        {"/opt/library/lib6/libA.so", nullptr},
        {"/libA.so", nullptr},
        {"libA.so", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        char out[TevoLibStatic::kDirSize];
        const bool found = TevoDir::runtimeDirFromModulePath(c.path, out, sizeof out);
        // ASSERT ends the loop at the first wrong answer, so an unfilled, uninitialised buffer is
        // never compared.
        ASSERT_EQ(found, c.dir != nullptr);
        if (found) {
            EXPECT_STREQ(out, c.dir);
        }
    }
}

// The whole module path, not only the resulting directory, must fit the buffer. A path of kDirSize
// - 1 characters plus its terminator is accepted, and one character more is refused even though
// "/opt" is short.
TEST(RuntimeDirFromModulePath, PathMustFitTheBuffer)
{
    std::string path = "/opt/lib/";
    // "/opt/lib/" is 9 characters, so kDirSize - 10 letters bring the path to exactly kDirSize -
    // 1.
    path += std::string(TevoLibStatic::kDirSize - 1 - path.size(), 'a');
    ASSERT_EQ(path.size(), TevoLibStatic::kDirSize - 1);
    char out[TevoLibStatic::kDirSize];
    EXPECT_TRUE(TevoDir::runtimeDirFromModulePath(path.c_str(), out, sizeof out));
    EXPECT_STREQ(out, "/opt");
    path += 'a';
    EXPECT_FALSE(TevoDir::runtimeDirFromModulePath(path.c_str(), out, sizeof out));

    // A heap buffer of the exact size shows any write past its end.
    std::vector<char> small(5);
    // "/opt/x" needs 7 bytes with its terminator, more than the 5 available, so the call must fail
    // instead of cutting the result.
    EXPECT_FALSE(TevoDir::runtimeDirFromModulePath("/opt/x/lib/libA.so", small.data(), small.size()));
}

// libraryPath joins the directory, "/lib/lib", the name and ".so" with no slash cleanup. "/"
// therefore yields a double slash, and "" yields a path from the root.
TEST(LibraryPath, FormatsAndRefusesWhatDoesNotFit)
{
    char out[TevoLibStatic::kDirSize];
    ASSERT_TRUE(TevoDir::libraryPath("/opt/x", "murmurhub", out, sizeof out));
    EXPECT_STREQ(out, "/opt/x/lib/libmurmurhub.so");
    ASSERT_TRUE(TevoDir::libraryPath("/", "murmurhub", out, sizeof out));
    EXPECT_STREQ(out, "//lib/libmurmurhub.so");
    ASSERT_TRUE(TevoDir::libraryPath("", "murmurhub", out, sizeof out));
    EXPECT_STREQ(out, "/lib/libmurmurhub.so");

    // "<dir>/lib/libmurmurhub.so" adds 20 characters to the directory.
    const std::string fits(sizeof out - 1 - 20, 'd');
    // That is 8 characters for "/lib/lib", 9 for the name and 3 for ".so". fits leaves exactly one
    // byte for the terminator, and one more 'd' must be refused rather than cut.
    EXPECT_TRUE(TevoDir::libraryPath(fits.c_str(), "murmurhub", out, sizeof out));
    EXPECT_EQ(std::string(out).size(), sizeof out - 1);
    EXPECT_FALSE(TevoDir::libraryPath((fits + "d").c_str(), "murmurhub", out, sizeof out));
}

// Both calls must return null rather than a record. The first directory has 3001 characters,
// beyond the kDirSize - 1 cut shown by the 1501-character case below. The second names no existing
// folder.
TEST(LoadRuntimeLibrary, RefusesWhatCannotBeOpened)
{
    const std::string tooLong(3000, 'd');
    EXPECT_EQ(TevoDir::LoadRuntimeLibrary("murmurhub", ("/" + tooLong).c_str()), nullptr);
    EXPECT_EQ(TevoDir::LoadRuntimeLibrary("murmurhub", "/nonexistent-tevo-runtime"), nullptr);
}

// The environment is read only when the plug-in's own location gives no
// directory; here the framework lives in the test program.
static bool programBelowInstallFolder()
{
    // dladdr finds the loaded module holding gmTevoDir. A return of 0 (no module) counts as no
    // install folder, so the environment cases still run.
    Dl_info info{};
    char out[TevoLibStatic::kDirSize];
    return dladdr(TevoLibStatic::gmTevoDir, &info) != 0 &&
           TevoDir::runtimeDirFromModulePath(info.dli_fname, out, sizeof out);
}

// The lookup from the environment, one process per case.
struct EnvCase {
    const char* name;
    // Value for TEVODIR5_32, which is checked before TEVODIR5.
    const char* tevodir32;  // null: unset
    const char* tevodir;
    std::optional<std::string> expected;  // nullopt: no directory
};

class RuntimeDirFromEnvironment : public testing::TestWithParam<EnvCase> {
protected:
    void SetUp() override
    {
        // Skipped before the environment is touched, because in that layout the variables are
        // never read and the cases would check nothing.
        if (programBelowInstallFolder())
            GTEST_SKIP() << "the test program lies below an install folder";
        // Both variables are set or cleared on every run, so nothing inherited from the shell
        // leaks into a case.
        setOrUnset("TEVODIR5_32", GetParam().tevodir32);
        setOrUnset("TEVODIR5", GetParam().tevodir);
    }

    static void setOrUnset(const char* name, const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
};

TEST_P(RuntimeDirFromEnvironment, GivesTheDirectory)
{
    // Each case runs in its own process, so this is the first lookup and reads the variables just
    // set.
    const char* dir = TevoDir::runtimeDirectory();
    if (!GetParam().expected) {
        EXPECT_EQ(dir, nullptr);
        return;
    }
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(std::string(dir), *GetParam().expected);
}

// Kept at namespace scope so the c_str() pointer stored in the parameter stays valid while the
// cases run.
const std::string kLongValue = "/" + std::string(1500, 'v');

// The cases show the rules. Trailing slashes are dropped, but a root of one or more slashes stays
// "/". TEVODIR5_32 wins whenever it is set, even to an empty string. TEVODIR5 is used only when
// the first is unset. A value too long is cut to kDirSize - 1 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeDirFromEnvironment,
    testing::Values(EnvCase{"TrailingSlashesRemoved", "/opt/t///", nullptr, "/opt/t"},
                    EnvCase{"RootStays", "/", "/opt/five", "/"},
                    EnvCase{"RootKeepsFirstSlash", "//", nullptr, "/"},
                    EnvCase{"SetButEmptyWins", "", "/opt/five", ""},
                    EnvCase{"FallbackVariable", nullptr, "/opt/five/", "/opt/five"},
                    EnvCase{"NeitherSet", nullptr, nullptr, std::nullopt},
                    EnvCase{"LongValueCut", kLongValue.c_str(), nullptr,
                            kLongValue.substr(0, TevoLibStatic::kDirSize - 1)}),
    [](const testing::TestParamInfo<EnvCase>& info) { return std::string(info.param.name); });

// A missing result is not cached, but a found one is. With neither variable set the lookup gives
// null, and a later TEVODIR5 is still picked up. Once a directory is known, setting TEVODIR5_32 no
// longer changes it.
TEST(RuntimeDirFromEnvironment, UndeterminedLooksAgainDeterminedStays)
{
    if (programBelowInstallFolder())
        GTEST_SKIP() << "the test program lies below an install folder";
    unsetenv("TEVODIR5_32");
    unsetenv("TEVODIR5");
    EXPECT_EQ(TevoDir::runtimeDirectory(), nullptr);
    // A null directory makes LoadRuntimeLibrary use runtimeDirectory, which is still undetermined
    // here.
    EXPECT_EQ(TevoDir::LoadRuntimeLibrary("murmurhub", nullptr), nullptr);

    setenv("TEVODIR5", "/opt/later", 1);
    ASSERT_NE(TevoDir::runtimeDirectory(), nullptr);
    EXPECT_STREQ(TevoDir::runtimeDirectory(), "/opt/later");

    setenv("TEVODIR5_32", "/opt/other", 1);
    EXPECT_STREQ(TevoDir::runtimeDirectory(), "/opt/later");
}
