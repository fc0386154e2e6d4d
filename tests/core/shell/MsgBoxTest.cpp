/*
 * Tests modMsgBox::MsgBoxEx, CentredBoxPosition and BusyScope against the ScriptedUserInterface,
 * and checks that the scripted interface itself reports unexpected and unmet messages.
 * Expectations are queued with ExpectMessage or ExpectMessageStyle and consumed in order. Each
 * scripted answer is what MsgBoxEx returns to its caller.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "ScriptedUserInterface.h"
#include "core/shell/MsgBox.h"
#include "core/shell/UserInterface.h"

namespace {

TEST(MsgBoxEx, BlankPromptShowsNothingAndReturnsZero) {
    ScriptedUserInterface ui;
    // A prompt of only blanks counts as empty: no interaction is recorded and 0 comes back instead
    // of a button code.
    EXPECT_EQ(modMsgBox::MsgBoxEx("   ", 64), 0);
    EXPECT_EQ(modMsgBox::MsgBoxEx("", 64), 0);
    EXPECT_TRUE(ui.Interactions().empty());
}

TEST(MsgBoxEx, ReturnsTheButtonCodeAndPassesStyleAndTitle) {
    ScriptedUserInterface ui;
    // The first call omits the title and gets the default application title. The second passes ""
    // explicitly, and that empty title is kept rather than replaced by the default.
    ui.ExpectMessageStyle("Save the modified Flightplan?", 35, MsgResult::vbCancel)
        .ExpectMessage("Done", MsgResult::vbOK);
    EXPECT_EQ(modMsgBox::MsgBoxEx("Save the modified Flightplan?", 35), MsgResult::vbCancel);
    EXPECT_EQ(modMsgBox::MsgBoxEx("Done", 64, ""), MsgResult::vbOK);
    ASSERT_EQ(ui.Interactions().size(), 2u);
    EXPECT_EQ(ui.Interactions()[0].title, "Quellmar v2.0");
    EXPECT_EQ(ui.Interactions()[1].title, "");
}

TEST(ScriptedUserInterface, FailsOnAnUnexpectedMessage) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUserInterface ui;
            modMsgBox::MsgBoxEx("surprise", 0);
        },
        "unexpected message");
}

TEST(ScriptedUserInterface, FailsOnAnExpectationThatNeverCame) {
    // Nothing asks for the expected message, so the failure can only come when the interface
    // leaves the block. That is why the whole scope sits inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUserInterface ui;
            ui.ExpectMessage("never");
        },
        "never came");
}

TEST(ScriptedUserInterface, WildcardMatchesAPrefix) {
    ScriptedUserInterface ui;
    // A trailing '*' in an expectation matches any rest of the prompt.
    ui.ExpectMessage("File '*", MsgResult::vbOK);
    EXPECT_EQ(modMsgBox::MsgBoxEx("File 'x.txt' not found..", 16), MsgResult::vbOK);
}

TEST(BusyScope, UndoesEverythingOnEveryWayOut) {
    ScriptedUserInterface ui;
    int window = 0;
    // The exception leaves the block through BusyScope's destructor. That destructor must end the
    // busy state, re-enable the window and close the progress display. The progress text shown
    // before the throw stays recorded.
    try {
        BusyScope busy(&window);
        UI().ProgressStep("Reading Flightplan ...", 2, 1);
        EXPECT_EQ(ui.BusyDepth(), 1);
        EXPECT_EQ(ui.DisabledWindows().size(), 1u);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ui.BusyDepth(), 0);
    EXPECT_TRUE(ui.DisabledWindows().empty());
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_EQ(ui.ProgressTexts(), std::vector<std::string>{"Reading Flightplan ..."});
}

}  // namespace

namespace {

TEST(CentredBoxPosition, CentresOnTheOwnerOrOnTheGivenPoint) {
    using modMsgBox::CentredBoxPosition;
    using modMsgBox::ScreenRect;
    // The owner rectangle is left, top, right, bottom. For the first row the centre is 512, and
    // 512 minus 150.5 gives 361.5, which rounds to 362. A nonzero X or Y replaces the owner's
    // centre on that axis only: Y 600 gives top 600 minus 50, which is 550. Nothing is clamped, so
    // X 100 with width 300 gives -50.
    struct Case { ScreenRect owner; int32_t w, h, x, y, left, top; const char* what; };
    const Case cases[] = {
        // Centre x 512, new left 361.5 rounds (half to even) to 362.
        {{0, 0, 1024, 768}, 301, 100, 0, 0, 362, 334, "owner 1024 wide, box 301 wide"},
        // 511.5 rounds to 512 (even), 2.5 to 2.
        {{0, 0, 1024, 100}, 1, 95, 0, 0, 512, 2, "halves go to the even neighbour"},
        {{100, 50, 500, 350}, 200, 100, 0, 0, 200, 150, "owner away from the origin"},
        // X = 0 centres horizontally on the owner, Y centres vertically on Y.
        {{0, 0, 1024, 768}, 300, 100, 0, 600, 362, 550, "X of 0 keeps the owner's centre"},
        {{0, 0, 1024, 768}, 300, 100, 100, 0, -50, 334, "not clamped to the screen"},
    };
    for (const auto& c : cases) {
        const auto p = CentredBoxPosition(c.owner, c.w, c.h, c.x, c.y);
        EXPECT_EQ(p.Left, c.left) << c.what;
        EXPECT_EQ(p.Top, c.top) << c.what;
    }
}

TEST(MsgBoxEx, PointIsPassedOnlyWithUseXY) {
    // Logs what reaches the interface's MessageBox, then delegates so the scripted expectations
    // are still consumed.
    struct Recorder : ScriptedUserInterface {
        int32_t MessageBox(const std::string& p, int32_t b, const std::string& t, WindowRef o, bool u, int32_t x,
                           int32_t y) override {
            seen.push_back({u, x, y});
            return ScriptedUserInterface::MessageBox(p, b, t, o, u, x, y);
        }
        struct Seen { bool useXY; int32_t x, y; };
        std::vector<Seen> seen;
    } ui;
    ui.ExpectMessage("a").ExpectMessage("b");
    modMsgBox::MsgBoxEx("a", 0, modMsgBox::AppTitle, nullptr, false, 10, 20);
    modMsgBox::MsgBoxEx("b", 0, modMsgBox::AppTitle, nullptr, true, 0, 20);
    ASSERT_EQ(ui.seen.size(), 2u);
    // Without useXY, the given 10 and 20 arrive as 0, 0. With useXY the point passes as given,
    // including an X of 0.
    EXPECT_EQ(ui.seen[0].x, 0);
    EXPECT_EQ(ui.seen[0].y, 0);
    EXPECT_TRUE(ui.seen[1].useXY);
    EXPECT_EQ(ui.seen[1].x, 0);
    EXPECT_EQ(ui.seen[1].y, 20);
}

}  // namespace
