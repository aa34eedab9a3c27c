// Output format, bit alignment and custom shift: which branch feeds the
// DMA, which branches are dropped, and the shift of the pipeline word (16
// bits in every area design), as the host's call log shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_fixture.h"

using testing_support::HostWrite;
using testing_support::ImageBoard;

namespace {

// Parameter ids for the board's typed calls. The kShift record also carries the shift maximum that
// shiftMaximum reads.
constexpr int kFormat = 700;
constexpr int kAlignment = 4010;
constexpr int kShift = 200396;
// Alignment values for kAlignment. With kCustom, the stored kShift value is added to the format's
// left-aligned shift, for example 8 + 3 = 11 for kCol24 in the table below.
enum { kRight = 0, kLeft = 1, kCustom = 2 };
// Format codes for kFormat. In the cases below, kCol24, kCol30, kCol36, kCol42 and kCol48 select
// branches 0 to 4 in that order. The left-aligned shift falls by 2 per branch, from 8 down to 0.
enum { kCol24 = 2, kCol30 = 5, kCol36 = 7, kCol42 = 9, kCol48 = 6, kGray = 3 };

// Every name the stage writes starts with this prefix. The process number is the camera's index.
std::string process(int camera) { return "Device1_Process" + std::to_string(camera) + "_OutputFormat_"; }

// The writes of one output-stage update of `camera`: the trash switches of
// the five branches, the shift and the source select.
std::vector<std::string> stageWrites(int camera, int selected, int shift) {
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(process(camera) + "Convert" + std::to_string(i) + "_VirtualTrash_EnableTrash_Value=" +
                      (i == selected ? "0" : "1"));
    out.push_back(process(camera) + "DynamicShift_Shift_Value=" + std::to_string(shift));
    out.push_back(process(camera) + "FG_FORMAT_SelectSource=" + std::to_string(selected));
    return out;
}

// Returns the host's logged writes as "name=value" strings. It checks each write without stopping,
// so a wrong DMA index or type is reported per write while the list is still built.
std::vector<std::string> written(int camera) {
    std::vector<std::string> out;
    for (const HostWrite& w : ImageBoard::writes()) {
        EXPECT_EQ(w.dmaIndex, camera) << w.name;
        EXPECT_EQ(w.type, FG_PARAM_TYPE_UINT32) << w.name;
        out.push_back(w.name + "=" + std::to_string(w.value));
    }
    return out;
}

// Dereferences the record unchecked, so the kShift record must exist for that camera.
uint32_t shiftMaximum(ImageBoard& board, int camera) { return board.record(kShift, camera)->value.u32.max; }

TEST(OutputFormat, ShiftAndBranchForEachFormatAndAlignment) {
    struct Case {
        int32_t format, alignment;
        uint32_t custom;
        int selected, shift;
    };
    // Each case is format, alignment, custom shift, then the expected branch and shift. For
    // example, {kCol36, kCustom, 11} gives branch 2 with left shift 16 - 8 - 4 = 4, plus 11, so
    // 15. It is accepted because 11 does not exceed 7 + 2 * 2.
    const Case cases[] = {
        {kCol24, kLeft, 0, 0, 8},    {kCol24, kRight, 0, 0, 8},   {kCol24, kCustom, 0, 0, 8},
        {kCol24, kCustom, 3, 0, 11}, {kCol24, kCustom, 7, 0, 15}, {kCol30, kLeft, 0, 1, 6},
        {kCol36, kCustom, 11, 2, 15}, {kCol42, kRight, 0, 3, 2},  {kCol42, kLeft, 0, 3, 2},
        {kCol48, kLeft, 0, 4, 0},    {kCol48, kRight, 0, 4, 2},   {kCol48, kCustom, 15, 4, 15},
    };
    const int camera = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format) + " alignment " + std::to_string(c.alignment) + " shift " +
                     std::to_string(c.custom));
        ImageBoard board("TetraFrameMosaic");
        ASSERT_EQ(board.set<int32_t>(kFormat, c.format, camera), 0);
        // The format is set first under the default alignment, so this stage carries the
        // left-aligned shift 16 - 8 - 2 * selected.
        EXPECT_EQ(written(camera), stageWrites(camera, c.selected, 16 - 8 - 2 * c.selected));
        // The custom shift is stored before the alignment changes. It must already be within the
        // format's maximum here, or this ASSERT stops the case.
        ASSERT_EQ(board.set<uint32_t>(kShift, c.custom, camera), 0);
        // Clears the log so that written() below holds only the stage the alignment wrote.
        simhost_clear_calls();
        // The alignment re-runs the format setter, whatever changed.
        ASSERT_EQ(board.set<int32_t>(kAlignment, c.alignment, camera), 0);
        EXPECT_EQ(written(camera), stageWrites(camera, c.selected, c.shift));
        EXPECT_EQ(board.get<int32_t>(kFormat, camera), c.format);
        EXPECT_EQ(board.get<int32_t>(kAlignment, camera), c.alignment);
        EXPECT_EQ(board.get<uint32_t>(kShift, camera), c.custom);
        // The maximum follows the branch, from 7 for kCol24 up to 15 for kCol48, so a custom shift
        // never pushes the 16-bit word past 15.
        EXPECT_EQ(shiftMaximum(board, camera), static_cast<uint32_t>(7 + 2 * c.selected));
        // Camera 0 was never touched, so its reading is the default format, kCol24.
        EXPECT_EQ(board.get<int32_t>(kFormat, 0), kCol24) << "the other cameras keep theirs";
    }
}

TEST(OutputFormat, RefusedValuesWriteNothing) {
    struct Case {
        const char* applet;
        int id;
        uint32_t value;
        int32_t alignment;
    };
    // Shifts of 8 or above are refused under kCol24 whatever the alignment. The format and
    // alignment values are refused where the applet does not offer them.
    const Case cases[] = {
        {"TetraFrameMosaic", kShift, 8, kLeft},  // above FG_COL24's 7, in every mode
        {"TetraFrameMosaic", kShift, 8, kRight},
        {"TetraFrameMosaic", kShift, 8, kCustom},
        {"TetraFrameMosaic", kShift, 0xFFFFFFFFu, kLeft},
        {"TetraFrameMosaic", kFormat, kGray, kLeft},
        {"TetraFrameTrichrome", kFormat, 1, kLeft},  // FG_GRAY16
        {"UnoFrameMono", kFormat, kCol24, kLeft},
        {"UnoFrameMono", kFormat, 0, kLeft},
        {"BinaFrameMono", kAlignment, 3, kLeft},
        {"BinaFrameMono", kAlignment, 0xFFFFFFFFu, kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + std::to_string(c.id) + "=" + std::to_string(c.value));
        ImageBoard board(c.applet);
        // The alignment is set on the default camera first, so the check below can show that a
        // refusal leaves it in place.
        ASSERT_EQ(board.set<int32_t>(kAlignment, c.alignment), 0);
        const int32_t format = board.get<int32_t>(kFormat);
        simhost_clear_calls();
        // -6000 is the refusal answer for out-of-range values. No host write may follow it.
        EXPECT_EQ(board.set<uint32_t>(c.id, c.value), -6000);
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        EXPECT_EQ(board.get<int32_t>(kFormat), format);
        EXPECT_EQ(board.get<int32_t>(kAlignment), c.alignment);
        // The shift was never set in these cases, so 0 is its default.
        EXPECT_EQ(board.get<uint32_t>(kShift), 0u);
    }
}

// The custom mode's shift is checked before any branch is switched: a
// refused format leaves the design on the branch it had. A shift of the
// whole 16-bit word pushes every bit out, so it is refused like any above.
TEST(OutputFormat, AFormatTheShiftRefusesLeavesTheStageAsItWas) {
    struct Case {
        uint32_t custom;
        int32_t format;
        int result;
        int selected, shift;  // the stage a format taken writes
    };
    // The refused total is the new format's left shift plus the custom value. 8 + 15 = 23 and 2 +
    // 14 = 16 both exceed 15, while 2 + 13 = 15 is taken.
    const Case cases[] = {
        {15, kCol24, -6000, 0, 0},  // the shift would be 23
        {14, kCol42, -6000, 0, 0},  // 16
        {13, kCol42, 0, 3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shift " + std::to_string(c.custom) + " format " + std::to_string(c.format));
        ImageBoard board("BinaFrameTrichrome");
        const int camera = 1;
        // kCol48 comes first so the maximum is 15. That lets shifts up to 15 be stored before the
        // custom mode is switched on.
        ASSERT_EQ(board.set<int32_t>(kFormat, kCol48, camera), 0);
        ASSERT_EQ(board.set<uint32_t>(kShift, c.custom, camera), 0);
        ASSERT_EQ(board.set<int32_t>(kAlignment, kCustom, camera), 0);
        simhost_clear_calls();
        EXPECT_EQ(board.set<int32_t>(kFormat, c.format, camera), c.result);
        if (c.result) {
            EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        } else {
            EXPECT_EQ(written(camera), stageWrites(camera, c.selected, c.shift));
        }
        // On refusal the format and the maximum stay at kCol48's values. On success the maximum
        // follows the new branch.
        EXPECT_EQ(board.get<int32_t>(kFormat, camera), c.result ? kCol48 : c.format);
        EXPECT_EQ(shiftMaximum(board, camera), c.result ? 15u : static_cast<uint32_t>(7 + 2 * c.selected));
    }
}

// A lower format keeps a custom shift that only the custom mode refuses.
TEST(OutputFormat, ACachedShiftAboveTheNewMaximumBlocksTheCustomMode) {
    ImageBoard board("UnoFrameMosaic");
    ASSERT_EQ(board.set<int32_t>(kFormat, kCol48), 0);
    ASSERT_EQ(board.set<uint32_t>(kShift, 15), 0);
    // Lowering the format drops the maximum to 7 but leaves the cached 15 in place, as the next
    // two checks show.
    ASSERT_EQ(board.set<int32_t>(kFormat, kCol24), 0);
    EXPECT_EQ(shiftMaximum(board, 0), 7u);
    EXPECT_EQ(board.get<uint32_t>(kShift), 15u);
    simhost_clear_calls();
    // Switching to the custom mode checks the cached 15 against the maximum of 7, so it is
    // refused, writes nothing and keeps the default left alignment.
    EXPECT_EQ(board.set<int32_t>(kAlignment, kCustom), -6000);
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
    EXPECT_EQ(board.get<int32_t>(kAlignment), kLeft);
    ASSERT_EQ(board.set<uint32_t>(kShift, 7), 0);
    simhost_clear_calls();
    ASSERT_EQ(board.set<int32_t>(kAlignment, kCustom), 0);
    // Index 5 is the shift write, after the five trash switches. Its value is kCol24's 8 plus the
    // custom 7.
    EXPECT_EQ(written(0).at(5), process(0) + "DynamicShift_Shift_Value=15");
}

TEST(OutputFormat, TheLaterOfTwoBranchesOfOneFormatIsSelected) {
    // With these two design texts, the stage writes no Convert2 switch. It opens both branch 0 and
    // branch 3, and selects branch 3, the later of the two.
    ImageBoard board("TetraFrameMono", 1,
                     {{"Device1_Process0_OutputFormat_FG_FORMAT_Input3", "FG_GRAY"},
                      {"Device1_Process0_OutputFormat_FG_FORMAT_InputFlag2", "0"}});
    ASSERT_EQ(board.set<int32_t>(kFormat, kGray), 0);
    const std::string p = process(0);
    EXPECT_EQ(written(0), (std::vector<std::string>{
                              p + "Convert0_VirtualTrash_EnableTrash_Value=0",
                              p + "Convert1_VirtualTrash_EnableTrash_Value=1",
                              p + "Convert3_VirtualTrash_EnableTrash_Value=0",
                              p + "Convert4_VirtualTrash_EnableTrash_Value=1",
                              p + "DynamicShift_Shift_Value=8",
                              p + "FG_FORMAT_SelectSource=3",
                          }));
    simhost_clear_calls();
    // 22 is the format code the message names. It selects branch 2 and no other.
    EXPECT_EQ(board.set<int32_t>(kFormat, 22), 0) << "FG_GRAY12 stays on its own branch";
    EXPECT_EQ(written(0).back(), p + "FG_FORMAT_SelectSource=2");
}

// A refused write: a trash switch answers -2031, the shift and the select
// their host's number. The setter's own value goes back; the writes made
// before stay.
TEST(OutputFormat, HostRefusals) {
    struct Case {
        const char* design;
        int id;
        int32_t value;
        int result;
        std::size_t writes;
    };
    // The expected number of writes counts the refused one. Four trash switches fail before the
    // Convert2 switch, so 3 writes. The shift is refused after the five switches, so 6 writes. The
    // select is refused last, so 7 writes. A kShift write also re-runs the whole stage.
    const Case cases[] = {
        {"Convert2_VirtualTrash_EnableTrash_Value", kFormat, kCol36, -2031, 3},
        {"DynamicShift_Shift_Value", kFormat, kCol36, -77, 6},
        {"FG_FORMAT_SelectSource", kFormat, kCol36, -77, 7},
        {"FG_FORMAT_SelectSource", kAlignment, kRight, -77, 7},
        {"FG_FORMAT_SelectSource", kShift, 3, -77, 7},
    };
    const int camera = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design) + " on " + std::to_string(c.id));
        ImageBoard board("BinaFrameMosaic");
        ASSERT_EQ(board.set<int32_t>(kFormat, kCol48, camera), 0);
        simhost_clear_calls();
        // Only the named design register fails. The result shows a trash switch answering -2031 in
        // place of the host's -77.
        simhost_fail("Fg_setParameterWithType", simhost_id_of((process(camera) + c.design).c_str()), -77);
        EXPECT_EQ(board.set<int32_t>(c.id, c.value, camera), c.result);
        EXPECT_EQ(ImageBoard::writes().size(), c.writes);
        // Whatever the design was left with, the cached format, alignment, shift and maximum keep
        // their values from before the failing call.
        EXPECT_EQ(board.get<int32_t>(kFormat, camera), kCol48);
        EXPECT_EQ(board.get<int32_t>(kAlignment, camera), kLeft);
        EXPECT_EQ(board.get<uint32_t>(kShift, camera), 0u);
        EXPECT_EQ(shiftMaximum(board, camera), 15u);
    }
}

}  // namespace
