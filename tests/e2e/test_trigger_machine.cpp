// The trigger mode and state machine of the area applets, seen from the
// typed set: the register writes of a transition in order, the access
// words it leaves, the modes each camera accepts, and a write that fails
// half way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "log_capture.h"
#include "trigger_fixture.h"

using namespace testing_support;

namespace {

using Lines = std::vector<std::string>;

// Parameter ids for the trigger mode, the trigger state and the software trigger; the mode and
// state values come from trigger_fixture.h.
constexpr int kMode = 300200, kState = 300201, kSend = 8800;

// The records every transition opens for writing.
const std::set<int> kTriggerRecords = {
    300200, 300201, 90,     300203, 300240, 300241, 300242, 300204, 8110,   8116,   8800,   300205, 300206, 300213,
    300214, 300216, 300217, 300218, 300219, 300220, 300221, 300222, 300223, 300224, 300225, 300226, 300227, 300228,
    300229, 300230, 300231, 200338, 200330, 200331, 200332, 200333, 200334, 200335, 200336, 200337, 300249};

// The eight reads a start makes between disabling the queue and writing the minimum period, as the
// expected order below shows: the delay width and then the width of pulse-form generators 0 to 3
// of camera k.
Lines periodFitReads(int k) {
    Lines reads;
    for (int n = 0; n < 4; ++n) {
        const std::string g = "TriggerCam" + std::to_string(k) + "_PulseFormGenerators_PulseFormGenerator" + std::to_string(n);
        reads.push_back("?" + g + "_Delay_Delay_Width");
        reads.push_back("?" + g + "_Width_Width");
    }
    return reads;
}

// Joins the expected pieces, in order, into one list.
Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Starting camera 1 resets its missing-frame check, clears its pulse forms, clears and disables
// the queue, reads the four generators, writes the minimum period, enables the pulse forms and
// releases the queue clear last. Camera 0 keeps its state.
TEST(TriggerMachine, StartingCameraOneAfterStartUpWritesItsBlockInOrder) {
    TriggerBoard board("TetraFrameMosaic", 0);
    ASSERT_EQ(board.set<int32_t>(kState, kActive, 1), 0);
    EXPECT_EQ(board.accesses(1), concat({{"Monitoring_CheckForMissingFrame_Cam1_ResetMissing_Mode=2",
                                          "TriggerCam1_PulseFormGenerators_Clear_Mode=2",
                                          "TriggerCam1_Generators_ClearQueuePulse_Mode=1",
                                          "TriggerCam1_Generators_EnableQueue_Select=0"},
                                         periodFitReads(1),
                                         {"TriggerCam1_Generators_Generator_MinimumPeriod_Number=19999990",
                                          "TriggerCam1_PulseFormGenerators_Enable_Select=1",
                                          "TriggerCam1_Generators_ClearQueuePulse_Mode=0"}}));
    EXPECT_EQ(board.get<int32_t>(kState, 1), kActive);
    EXPECT_EQ(board.get<int32_t>(kState, 0), kSyncStop) << "camera 0 is not touched";
}

// The twelve writes that take camera 0 from an active generator mode to external mode, in order.
// Clear_Mode appears three times (1, 2, 0) and ClearQueuePulse twice, which is why the fault test
// counts occurrences per register.
const Lines kGeneratorToExternal = {
    "TriggerCam0_PulseFormGenerators_Clear_Mode=1",
    "TriggerCam0_Downscale_Clear_Mode=2",
    "TriggerCam0_Generators_ClearQueuePulse_Mode=1",
    "TriggerCam0_Generators_EnableQueue_Select=1",
    "TriggerCam0_Generators_Generator_MinimumPeriod_Number=15624990",
    "TriggerCam0_PulseFormGenerators_Enable_Select=1",
    "TriggerCam0_Generators_ClearQueuePulse_Mode=0",
    "TriggerCam0_Generators_ClearDownscale_Mode=2",
    "Monitoring_CheckForMissingFrame_Cam0_ResetMissing_Mode=2",
    "TriggerCam0_PulseFormGenerators_Clear_Mode=2",
    "TriggerCam0_PulseFormGenerators_Clear_Mode=0",
    "TriggerCam0_TriggerMode_SelectExternal_Select=1",
};

// After the switch, every trigger record of camera 0 has access 7 except the software trigger at
// 1, and camera 1's software trigger stays at 7. A later state change within external mode keeps
// 1, and software mode brings back 7.
TEST(TriggerMachine, ExternalModeMakesOnlyTheSoftwareTriggerReadOnly) {
    TriggerBoard board("BinaFrameMono");
    board.drive(0, kGenerator, kActive);
    ASSERT_EQ(board.set<int32_t>(kMode, kExternal), 0);
    EXPECT_EQ(board.writes(0), kGeneratorToExternal);

    // Records outside kTriggerRecords are not checked.
    for (const auto& [id, record] : board.records(0))
        if (kTriggerRecords.count(id)) { EXPECT_EQ(record->access, id == kSend ? 1 : 7) << id; }
    EXPECT_EQ(board.records(1)[kSend]->access, 7) << "the other camera's port";

    // Every state change within external mode keeps it read-only.
    ASSERT_EQ(board.set<int32_t>(kState, kSyncStop), 0);
    EXPECT_EQ(board.records(0)[kSend]->access, 1);
    ASSERT_EQ(board.set<int32_t>(kMode, kSoftware), 0);
    EXPECT_EQ(board.records(0)[kSend]->access, 7);
}

// Synchronized mode is refused on camera 0 of each applet and accepted on later cameras. Mode
// values 0, 5 and -1 and states 3 and -1 are refused. A refusal leaves the value that is read
// unchanged and makes no host write.
TEST(TriggerMachine, EachCameraAcceptsItsOwnModes) {
    struct Case {
        const char* applet;
        int camera;
        int id;
        int32_t value;
        int result;
    };
    const Case cases[] = {
        {"TetraFrameMosaic", 0, kMode, kSynchronized, -6000}, {"TetraFrameMosaic", 1, kMode, kSynchronized, 0},
        {"TetraFrameMosaic", 3, kMode, kSynchronized, 0},     {"BinaFrameTrichrome", 0, kMode, kSynchronized, -6000},
        {"BinaFrameTrichrome", 1, kMode, kSynchronized, 0},   {"UnoFrameMono", 0, kMode, kSynchronized, -6000},
        {"TetraFrameMono", 1, kMode, 0, -6000},               {"TetraFrameMono", 1, kMode, 5, -6000},
        {"TetraFrameMono", 1, kMode, -1, -6000},              {"TetraFrameMono", 1, kState, 3, -6000},
        {"TetraFrameMono", 1, kState, -1, -6000},             {"UnoFrameMosaic", 0, kMode, kSoftware, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " camera " + std::to_string(c.camera) + " value " + std::to_string(c.value));
        TriggerBoard board(c.applet);
        const int32_t before = board.get<int32_t>(c.id, c.camera);
        EXPECT_EQ(board.set<int32_t>(c.id, c.value, c.camera), c.result);
        EXPECT_EQ(board.get<int32_t>(c.id, c.camera), c.result ? before : c.value);
        if (c.result) { EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0); }
    }
}

// Setting the mode or state to the value it already has writes nothing, yet the access words are
// set again. The trigger records go back to 7, the software trigger to 1 in external mode, and
// records outside the set keep the 3 put there.
TEST(TriggerMachine, TheCurrentValueAgainOnlyOpensTheRecords) {
    TriggerBoard board("TetraFrameTrichrome");
    board.drive(2, kExternal, kActive);
    // The map's values are pointers into the board, so access set through them is the board's own,
    // and the later checks see what the set left.
    auto records = board.records(2);
    for (auto& [id, record] : records) record->access = 3;

    for (int id : {kMode, kState}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(board.set<int32_t>(id, board.get<int32_t>(id, 2), 2), 0);
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        for (const auto& [rid, record] : records)
            EXPECT_EQ(record->access, rid == kSend ? 1 : kTriggerRecords.count(rid) ? 7 : 3) << rid;
    }
}

// After a synchronized stop, another mode must not leave the camera
// following camera 0.
TEST(TriggerMachine, LeavingSynchronizedModeReleasesTheSlaveMode) {
    // Entering synchronized mode on camera 1 clears the pulse forms, sets the slave select to 1
    // and disables the pulse forms; switching to software must then bring the slave select back to
    // 0.
    TriggerBoard board("TetraFrameMono");
    ASSERT_EQ(board.set<int32_t>(kMode, kSynchronized, 1), 0);
    EXPECT_EQ(board.writes(1), (Lines{"TriggerCam1_PulseFormGenerators_Clear_Mode=1",
                                      "TriggerCam1_Synchronize_SlaveMode_Select=1",
                                      "TriggerCam1_PulseFormGenerators_Enable_Select=0"}));
    ASSERT_EQ(board.set<int32_t>(kMode, kSoftware, 1), 0);
    EXPECT_EQ(board.value("TriggerCam1_Synchronize_SlaveMode_Select"), 0);
}

// A fault on the n-th write of a transition: the n-1 writes before it stay
// done, the n-th was attempted, nothing after it; the old mode stays and the
// access step is skipped.
TEST(TriggerMachine, AFailingWriteStopsTheTransitionWhereItIs) {
    LogCapture log(4);
    TriggerBoard board("BinaFrameMono");
    board.drive(0, kGenerator, kActive);
    // Each position of the twelve-write row is failed in turn on the same board, which stays in
    // generator mode after each failure.
    for (std::size_t n = 1; n <= kGeneratorToExternal.size(); ++n) {
        SCOPED_TRACE(n);
        // The n-th write is the k-th write of its register.
        const std::string target = kGeneratorToExternal[n - 1];
        const std::string name = target.substr(0, target.find('='));
        int occurrence = 0;
        // Counts matches among the first n writes: n = 10 is the second Clear_Mode write, so the
        // occurrence is 2. Putting = in the prefix keeps one name from matching a longer one that
        // begins with it.
        for (std::size_t i = 0; i < n; ++i) occurrence += kGeneratorToExternal[i].rfind(name + "=", 0) == 0;
        // Each round starts with empty call and log records, so writes(0) and the log show only
        // this attempt.
        simhost_clear_calls();
        log.clear();
        simhost_fail_nth("Fg_setParameterWithType", board.id(name), occurrence, -77);

        EXPECT_EQ(board.set<int32_t>(kMode, kExternal), -77);
        // Because the mode is unchanged, each attempt runs the row from its first write again, not
        // from where the previous attempt stopped.
        EXPECT_EQ(board.writes(0), Lines(kGeneratorToExternal.begin(), kGeneratorToExternal.begin() + n));
        EXPECT_EQ(board.get<int32_t>(kMode), kGenerator);
        EXPECT_EQ(board.records(0)[kSend]->access, 7);
        // Exactly one log record per failed transition, at level 4.
        ASSERT_EQ(log.count(), 1u);
        EXPECT_EQ(log.at(0).level, 4u);
        // Disarms the failure before the next round; the final set below has to succeed.
        simhost_fail_nth("Fg_setParameterWithType", board.id(name), 0, 0);
    }
    // The block never reached external mode: the whole row runs again.
    simhost_clear_calls();
    ASSERT_EQ(board.set<int32_t>(kMode, kExternal), 0);
    EXPECT_EQ(board.writes(0), kGeneratorToExternal);
}

// A refused frame rate inside a start is the transition's failure too.
TEST(TriggerMachine, AStartThatDoesNotFitTheRateKeepsTheOldState) {
    TriggerBoard board("UnoFrameTrichrome");
    // One period at 8 Hz is 125000 us, 15625000 ticks of 8 ns.
    simhost_set_int(board.id("TriggerCam0_PulseFormGenerators_PulseFormGenerator3_Width_Width"), 15625000);
    // The start is refused and the state stays kSyncStop. writes(0) lists only writes, so the
    // fit's reads are absent, and it ends with the queue disable: the minimum period, the enable
    // and the queue release never come.
    EXPECT_EQ(board.set<int32_t>(kState, kActive), -2079);
    EXPECT_EQ(board.get<int32_t>(kState), kSyncStop);
    EXPECT_EQ(board.writes(0), (Lines{"Monitoring_CheckForMissingFrame_Cam0_ResetMissing_Mode=2",
                                      "TriggerCam0_PulseFormGenerators_Clear_Mode=2",
                                      "TriggerCam0_Generators_ClearQueuePulse_Mode=1",
                                      "TriggerCam0_Generators_EnableQueue_Select=0"}));
}

}  // namespace
