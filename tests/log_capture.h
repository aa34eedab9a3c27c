// Routes the plug-ins' loggers to the simulated dispatcher and checks what
// arrived there.
#ifndef TEVO_TESTS_LOG_CAPTURE_H
#define TEVO_TESTS_LOG_CAPTURE_H

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <string>

#include "murmurhub_sim.h"

namespace testing_support {

// Must be created before the first logger of the process is asked for:
// loggers take their level from the dispatcher when they are made. The
// plug-ins find the dispatcher from their own location; the variable serves
// code whose location has no runtime folder.
class LogCapture {
public:
    explicit LogCapture(int level = 0) {
        setenv("TEVODIR5_32", TEVO_RUNTIME_DIR, 1);
        murmurhub_sim_set_default_level(level);
        murmurhub_sim_clear();
    }

    static std::string prefix() { return "thread-id=" + std::to_string(static_cast<unsigned long>(pthread_self())) + "|"; }

    size_t count() const { return murmurhub_sim_message_count(); }
    void clear() const { murmurhub_sim_clear(); }

    MurmurhubSimMessage at(size_t i) const {
        MurmurhubSimMessage m{};
        EXPECT_EQ(murmurhub_sim_message(i, &m), 0);
        return m;
    }

    // Exactly `times` messages, all with this logger, level and text.
    void expectAll(const char* logger, unsigned level, const std::string& text, size_t times) const {
        ASSERT_EQ(count(), times);
        for (size_t i = 0; i < times; ++i) {
            MurmurhubSimMessage m = at(i);
            EXPECT_STREQ(m.logger, logger);
            EXPECT_EQ(m.level, level);
            EXPECT_EQ(std::string(m.text), prefix() + text);
            EXPECT_EQ(m.length, 0u);
            EXPECT_EQ(m.extra, nullptr);
        }
    }
    void expectOnly(const char* logger, unsigned level, const std::string& text) const {
        expectAll(logger, level, text, 1);
    }
};

}  // namespace testing_support

#endif
