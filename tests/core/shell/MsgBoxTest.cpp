#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "ScriptedUserInterface.h"
#include "core/shell/MsgBox.h"
#include "core/shell/UserInterface.h"

namespace {

TEST(MsgBoxEx, BlankPromptShowsNothingAndReturnsZero) {
    ScriptedUserInterface ui;
    EXPECT_EQ(modMsgBox::MsgBoxEx("   ", 64), 0);
    EXPECT_EQ(modMsgBox::MsgBoxEx("", 64), 0);
    EXPECT_TRUE(ui.Interactions().empty());
}

TEST(MsgBoxEx, ReturnsTheButtonCodeAndPassesStyleAndTitle) {
    ScriptedUserInterface ui;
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
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUserInterface ui;
            ui.ExpectMessage("never");
        },
        "never came");
}

TEST(ScriptedUserInterface, WildcardMatchesAPrefix) {
    ScriptedUserInterface ui;
    ui.ExpectMessage("File '*", MsgResult::vbOK);
    EXPECT_EQ(modMsgBox::MsgBoxEx("File 'x.txt' not found..", 16), MsgResult::vbOK);
}

TEST(BusyScope, UndoesEverythingOnEveryWayOut) {
    ScriptedUserInterface ui;
    int window = 0;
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
