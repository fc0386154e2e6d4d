/*
 * Tests the modGlobal and modShell helpers: the version classification table, LoWord, the temp
 * folder, RunAndWait and BrowseForFolder. RunAndWait goes through a ScriptedProcessRunner. The
 * runner replies with a scripted answer {started, exit code, crashed}, records each
 * ProcessRequest, and can run a callback and a number of event pumps while the program runs. The
 * ScriptedUserInterface records disabled windows, DoEvents calls and folder prompts. The fixture's
 * window int serves only as an address passed as the calling window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedProcessRunner.h"
#include "ScriptedUserInterface.h"
#include "core/shell/Global.h"
#include "core/shell/ProcessRunner.h"
#include "core/shell/Shell.h"

namespace {

TEST(OSVersionCode, ClassifiesByTheTable) {
    struct Case { int32_t platform, major, minor, build, code; const char* what; };
    // Rows for 4.10 and 4.90 match whatever the platform. On the 9x platform the build is read
    // through its low word, so 0x04000000 | 1111 counts as 1111, which is above 950 and therefore
    // OSR2. Major 6 and later, and unknown platforms, give 0.
    const Case cases[] = {
        {1, 4, 0, 950, 1, "Windows 95"},
        {1, 4, 0, 951, 7, "Windows 95 OSR2"},
        {1, 4, 0, 0x04000000 | 1111, 7, "95 OSR2, build number with the version in its high word"},
        {1, 4, 10, 1998, 2, "Windows 98"},
        {1, 4, 10, 2222, 8, "Windows 98 SE"},
        {1, 5, 0, 100, 2, "a later 9x major"},
        {2, 4, 10, 2222, 8, "4.10 matches the 98 row whatever the platform"},
        {1, 4, 90, 3000, 9, "Windows Me"},
        {2, 4, 90, 3000, 9, "4.90 matches the Me row whatever the platform"},
        {2, 3, 10, 0, 3, "NT 3.1"},
        {2, 3, 50, 0, 3, "NT 3.5"},
        {2, 3, 51, 0, 4, "NT 3.51"},
        {2, 4, 0, 1381, 5, "NT 4.0"},
        {2, 5, 0, 2195, 6, "Windows 2000"},
        {2, 5, 1, 2600, 10, "Windows XP"},
        {2, 5, 2, 3790, 11, "Windows Server 2003"},
        {2, 6, 0, 6000, 0, "Vista and later are unknown"},
        {2, 10, 0, 19045, 0, "Windows 10"},
        {3, 5, 1, 0, 0, "another platform"},
        {0, 0, 0, 0, 0, "nothing known"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modGlobal::OSVersionCode(c.platform, c.major, c.minor, c.build), c.code) << c.what;
}

#ifdef _WIN32
// Every Windows the program runs on (version 6 on) is unknown to the table.
TEST(OSVersionCode, TheLiveQueryKnowsNoVersionOfToday) { EXPECT_EQ(modGlobal::GetOSVersion(), 0); }
#endif

TEST(LoWord, SignExtendsTheLowSixteenBits) {
    struct Case { int32_t value, word; };
    // The low 16 bits are read as signed. 32768 becomes -32768 and 0xFFFF becomes -1. 0x040A08AE
    // keeps 0x08AE, which is 2222, and -1 stays -1.
    const Case cases[] = {{0, 0}, {2222, 2222}, {32767, 32767}, {32768, -32768}, {0xFFFF, -1},
                          {0x040A08AE, 2222}, {0x0001FFFF, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(modGlobal::LoWord(c.value), c.word) << c.value;
}

TEST(GetTempPath, IsAnExistingFolderEndingInTheSeparator) {
    const std::string path = modGlobal::GetTempPath();
    ASSERT_FALSE(path.empty());
    // The trailing separator lets a file name be appended directly.
    EXPECT_EQ(path.back(), static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

class RunAndWaitTest : public ::testing::Test {
protected:
    ScriptedProcessRunner runner;
    ScriptedUserInterface ui;
    int window = 0;
};

TEST_F(RunAndWaitTest, PassesProgramArgumentsAndFolderApartAndReturnsTheExitCode) {
    // The answer means started, exit code 3, not crashed. A nonzero exit code makes Succeeded
    // false even though the program started. The arguments stay a list, so the one with blanks
    // reaches the runner whole, as does the work folder containing a blank.
    runner.Answer({true, 3, false});
    const auto result = modGlobal::RunAndWait("/opt/tt/TTools.exe", {"-c", "Flight Plans x.txt"}, "/tmp/a b", true,
                                              &window);
    ASSERT_EQ(runner.Requests().size(), 1u);
    const ProcessRequest& seen = runner.Requests()[0];
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(seen.Program, "/opt/tt/TTools.exe");
    EXPECT_EQ(seen.Arguments, (std::vector<std::string>{"-c", "Flight Plans x.txt"}));
    EXPECT_EQ(seen.WorkFolder, "/tmp/a b");
    EXPECT_TRUE(seen.ShowWindow);
}

TEST_F(RunAndWaitTest, DisablesTheCallerWhileWaitingAndLetsEventsRun) {
    runner.Answer({true, 0, false});
    // The five pumps must each show up as one DoEvents. The WhileRunning callback captures the
    // disabled windows mid-run: the caller is disabled exactly while the program runs and is
    // enabled again afterwards.
    runner.SetPumps(5);
    std::vector<WindowRef> disabledDuring;
    runner.WhileRunning([&](const ProcessRequest&) { disabledDuring = ui.DisabledWindows(); });
    const auto result = modGlobal::RunAndWait("prog", {}, "", false, &window);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(disabledDuring, std::vector<WindowRef>{&window});
    EXPECT_TRUE(ui.DisabledWindows().empty());
    EXPECT_EQ(ui.DoEventsCount(), 5);
}

TEST_F(RunAndWaitTest, AProgramThatDidNotStartIsNeverASuccess) {
    // A failed start reports NotStartedCode. The loop checks that this code differs from 0 through
    // 4, so it cannot be mistaken for a program's own exit code. The caller is not left disabled.
    runner.Answer({false, 0, false});
    const auto result = modGlobal::RunAndWait("/no/such/program", {}, "", false, &window);
    EXPECT_FALSE(result.Started);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.ExitCode, modGlobal::NotStartedCode);
    for (int32_t named = 0; named <= 4; ++named) EXPECT_NE(result.ExitCode, named);
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

TEST_F(RunAndWaitTest, AnEmptyProgramIsNotStartedAtAll) {
    // The empty program is rejected before the runner is asked, even though the scripted answer
    // would have started it.
    runner.Answer({true, 0, false});
    const auto result = modGlobal::RunAndWait("", {"x"}, "", false, &window);
    EXPECT_FALSE(result.Started);
    EXPECT_TRUE(runner.Requests().empty());
}

TEST_F(RunAndWaitTest, ARelativeProgramIsAPathNeverASearch) {
    runner.Answer({true, 0, false});
    // A bare name is resolved against the current folder, not searched for on the search path.
    modGlobal::RunAndWait("TTools.exe", {}, "", false, &window);
    ASSERT_EQ(runner.Requests().size(), 1u);
    EXPECT_EQ(std::filesystem::path(runner.Requests()[0].Program), std::filesystem::current_path() / "TTools.exe");
}

TEST_F(RunAndWaitTest, AProgramThatCrashedIsAFailureWithoutACodeOfItsOwn) {
    // Even with a scripted exit code of 0, a crash is a failure, and the code reported becomes
    // CrashedCode.
    runner.Answer({true, 0, true});
    const auto result = modGlobal::RunAndWait("prog", {}, "", false, &window);
    EXPECT_TRUE(result.Started);
    EXPECT_TRUE(result.Crashed);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.ExitCode, modGlobal::CrashedCode);
}

TEST(BrowseForFolder, ReturnsTheFolderAndItsDisplayName) {
    ScriptedUserInterface ui;
    int owner = 0;
    // The chosen folder comes back as the result, its last component becomes the display name, and
    // the start folder given is stored in gBrowseInitialFolder. The prompt and owner must reach
    // the interface as exactly one interaction.
    ui.ExpectFolder("/home/me/Output Folder");
    std::string display = "before";
    EXPECT_EQ(modShell::BrowseForFolder(&owner, "Please select the output folder", display, "/home/me", 68),
              "/home/me/Output Folder");
    EXPECT_EQ(display, "Output Folder");
    EXPECT_EQ(gBrowseInitialFolder, "/home/me");
    ASSERT_EQ(ui.Interactions().size(), 1u);
    EXPECT_EQ(ui.Interactions()[0].prompt, "Please select the output folder");
    EXPECT_EQ(ui.Interactions()[0].owner, &owner);
}

TEST(BrowseForFolder, CancelGivesEmptyAndLeavesTheDisplayName) {
    ScriptedUserInterface ui;
    // An empty answer stands for cancel: the result is empty and the display name keeps its
    // previous text.
    ui.ExpectFolder("");
    std::string display = "before";
    EXPECT_EQ(modShell::BrowseForFolder(nullptr, "Please select the output folder", display, "", 68), "");
    EXPECT_EQ(display, "before");
}

}  // namespace
