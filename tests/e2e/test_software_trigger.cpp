// The software trigger of the area applets: the order of its checks, the
// pulses it writes, and its two read-only reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trigger_fixture.h"

using namespace testing_support;

namespace {

// Parameter ids: the count to send, the busy report and the queue mode.
constexpr int kSend = 8800, kBusy = 110075, kQueueMode = 300214;
// Design register names relative to the trigger camera. Each pulse is one write of 2 to kPulse.
// The busy test reads kReady first, then kWaiting.
const std::string kPulse = "TriggerCam1_TriggerMode_SoftwareTrigger_Mode";
const std::string kReady = "TriggerCam1_Generators_Generator_MaximumReached_Status";
const std::string kWaiting = "TriggerCam1_Generators_QueueValue_Status";

TEST(SoftwareTrigger, ChecksInOrder) {
    struct Case {
        int mode, state;
        bool queue;
        int64_t ready, waiting;
        uint32_t count;
        int result;
        int reads;
    };
    // The cases follow the setter's checks in order. A count of 0 is refused first. Then a count
    // above the limit is refused: 1 with the queue off, 2040 with it on. Then a mode other than
    // software gives -2140, and a stopping state gives -2141. Last comes the busy test, where
    // ready 0 or any waiting pulse gives -60.
    const Case cases[] = {
        {kGenerator, kActive, false, 1, 0, 0, -6000, 0},     // count 0 first, in every mode
        {kSoftware, kActive, false, 1, 0, 2, -6000, 0},      // one pulse with the queue off
        {kSoftware, kActive, true, 1, 0, 2041, -6000, 0},    // the queue holds 2040
        {kGenerator, kActive, false, 1, 0, 1, -2140, 0},
        {kExternal, kActive, false, 1, 0, 1, -2140, 0},      // its record is read-only; the setter answers
        {kSoftware, kSyncStop, false, 1, 0, 1, -2141, 0},
        {kSoftware, kAsyncStop, false, 1, 0, 1, -2141, 0},
        {kSoftware, kActive, false, 0, 0, 1, -60, 2},        // the generator still counts out a period
        {kSoftware, kActive, false, 1, 3, 1, -60, 2},        // pulses waiting
        {kSoftware, kActive, false, 1, 0, 1, 0, 2},
        {kSoftware, kActive, true, 0, 7, 5, 0, 0},           // the queue takes them: no busy test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.state << " queue " << c.queue
                                        << " count " << c.count);
        TriggerBoard board("TetraFrameMono");
        // The queue mode is set before drive(), while the camera is still in its default mode.
        ASSERT_EQ(board.set<int32_t>(kQueueMode, c.queue ? 1 : 0, 1), 0);
        board.drive(1, c.mode, c.state);
        board.hold(kReady, c.ready);
        board.hold(kWaiting, c.waiting);
        ASSERT_EQ(board.set<uint32_t>(kSend, c.count, 1), c.result);
        const std::vector<std::string> calls = board.accesses(1);
        ASSERT_GE(calls.size(), static_cast<std::size_t>(c.reads));
        const std::vector<std::string> reads = {"?" + kReady, "?" + kWaiting};
        // The first calls must be the status reads, in order. After them come only the pulse
        // writes: count of them on success, none on refusal.
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + c.reads), std::vector<std::string>(reads.begin(), reads.begin() + c.reads));
        const std::size_t pulses = c.result ? 0 : c.count;
        EXPECT_EQ(calls.size(), c.reads + pulses);
        for (std::size_t i = c.reads; i < calls.size(); ++i) EXPECT_EQ(calls[i], kPulse + "=2");
        // A refused count leaves the previous value, 1 here, in place.
        EXPECT_EQ(board.get<uint32_t>(kSend, 1), c.result ? 1u : c.count) << "a refused count is not kept";
    }
}

TEST(SoftwareTrigger, AFullQueueInOneSend) {
    TriggerBoard board("TetraFrameMosaic");
    board.drive(0, kSoftware, kActive);
    ASSERT_EQ(board.set<int32_t>(kQueueMode, 1), 0);
    simhost_clear_calls();
    // With the queue on, 2040 pulses go out in one call with no busy reads.
    ASSERT_EQ(board.set<uint32_t>(kSend, 2040), 0);
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 2040);
    EXPECT_EQ(simhost_count_of("Fg_getParameterWithType"), 0);
    EXPECT_EQ(board.get<uint32_t>(kSend), 2040u);
}

// The pulses before the failing one stay sent; the count accepted before
// comes back.
TEST(SoftwareTrigger, AFailingPulseEndsTheSend) {
    TriggerBoard board("BinaFrameTrichrome");
    board.drive(1, kSoftware, kActive);
    ASSERT_EQ(board.set<int32_t>(kQueueMode, 1, 1), 0);
    ASSERT_EQ(board.set<uint32_t>(kSend, 4, 1), 0);
    simhost_clear_calls();
    // Only the third pulse write answers -88. The first two are already in the design by then.
    simhost_fail_nth("Fg_setParameterWithType", board.id(kPulse), 3, -88);
    EXPECT_EQ(board.set<uint32_t>(kSend, 10, 1), -88);
    // Three writes are logged because the failing third pulse is counted. The remaining seven are
    // never sent.
    EXPECT_EQ(board.writes(1), std::vector<std::string>(3, kPulse + "=2"));
    EXPECT_EQ(board.get<uint32_t>(kSend, 1), 4u);
    // The failure injection is used up, so the next send of one pulse is accepted.
    EXPECT_EQ(board.set<uint32_t>(kSend, 1, 1), 0) << "the fault was for the third pulse only";
}

TEST(SoftwareTrigger, BusyFlagReadsTheDesignOnlyInSoftwareMode) {
    struct Case {
        int mode, state;
        int64_t ready, waiting;
        int32_t busy;
        bool reads;
    };
    // Only the software mode reads the two statuses. Busy is 1 when ready is 0 or any pulse is
    // waiting, whatever the state. The other modes answer 0 with no reads.
    const Case cases[] = {
        {kGenerator, kActive, 0, 5, 0, false}, {kExternal, kActive, 0, 5, 0, false},
        {kSoftware, kActive, 0, 0, 1, true},   {kSoftware, kActive, 1, 2, 1, true},
        {kSoftware, kActive, 1, 0, 0, true},   {kSoftware, kAsyncStop, 0, 0, 1, true},  // the state is not consulted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.state);
        TriggerBoard board("UnoFrameMosaic");
        board.drive(0, c.mode, c.state);
        board.hold("TriggerCam0_Generators_Generator_MaximumReached_Status", c.ready);
        board.hold("TriggerCam0_Generators_QueueValue_Status", c.waiting);
        EXPECT_EQ(board.get<int32_t>(kBusy), c.busy);
        EXPECT_EQ(simhost_count_of("Fg_getParameterWithType"), c.reads ? 2 : 0);
    }
}

TEST(SoftwareTrigger, ReportsAreReadOnly) {
    TriggerBoard board("UnoFrameMosaic");
    // All three report ids answer -12 to a write.
    EXPECT_EQ(board.set<int32_t>(kBusy, 1), -12);
    EXPECT_EQ(board.set<uint32_t>(8802, 1), -12);
    EXPECT_EQ(board.set<uint32_t>(300215, 1), -12);
}

}  // namespace
