/*
 * Runs the program at QUELLMAR_STANDIN through modGlobal::RunAndWait, with a QtProcessRunner
 * installed as the process runner. Each test steers that program with QUELLMAR_STANDIN_*
 * environment variables. It then reads back the log the program writes: the working folder, then
 * each argument, one per line. SetUp installs the runner and the log path before the test body
 * runs. TearDown removes every variable and the runner, so no test inherits another's exit code or
 * delay.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/shell/Global.h"
#include "platform/QtProcessRunner.h"

namespace {

// Runs the stand-in program through the real process runner.
class RunAndWaitStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        SetProcessRunner(&runner);
        qputenv("QUELLMAR_STANDIN_LOG", QByteArray::fromStdString(log.string()));
    }
    void TearDown() override {
        qunsetenv("QUELLMAR_STANDIN_LOG");
        qunsetenv("QUELLMAR_STANDIN_EXIT");
        qunsetenv("QUELLMAR_STANDIN_SLEEP_MS");
        // Cleared before the runner member is destroyed, so no pointer to it outlives the fixture.
        SetProcessRunner(nullptr);
    }
    TempFolder tmp;
    std::filesystem::path log = tmp / "log.txt";
    QtProcessRunner runner;
    ScriptedUserInterface ui;
    int window = 0;
};

TEST_F(RunAndWaitStandIn, RunsInAFolderWithBlanksAndReturnsTheExitCode) {
    const auto work = tmp / "Flight Plans & more";
    std::filesystem::create_directories(work);
    qputenv("QUELLMAR_STANDIN_EXIT", "3");
    // The folder's blanks and '&' would be split or run if a shell saw them, and so would the
    // arguments' blanks, ';', '&&' and '$(...)'.
    const auto result = modGlobal::RunAndWait(QUELLMAR_STANDIN, {"FlightPlans x.txt", "a;b && c", "$(id)"},
                                              work.string(), false, &window);
    ASSERT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_FALSE(result.Succeeded());
    // Every argument arrives whole, and nothing of it was read by a shell.
    EXPECT_EQ(ReadFileText(log), work.string() + "\nFlightPlans x.txt\na;b && c\n$(id)\n");
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

TEST_F(RunAndWaitStandIn, ExitCodeZeroIsSuccessAndEventsRunWhileWaiting) {
    // A 400 ms run keeps the process alive long enough for the wait loop to pump events at least
    // once.
    qputenv("QUELLMAR_STANDIN_SLEEP_MS", "400");
    std::vector<WindowRef> disabledWhilePumping;
    // Takes a snapshot of the disabled windows from inside the pump. With the disable flag true,
    // `window` must be the only disabled window then, and none may stay disabled afterwards.
    ui.OnDoEvents = [&] { disabledWhilePumping = ui.DisabledWindows(); };
    const auto result = modGlobal::RunAndWait(QUELLMAR_STANDIN, {}, tmp.Path().string(), true, &window);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_GE(ui.DoEventsCount(), 1);
    EXPECT_EQ(disabledWhilePumping, std::vector<WindowRef>{&window});
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

TEST_F(RunAndWaitStandIn, AProgramPathWithBlanksIsOneProgram) {
    // A folder with blanks in the program's path must not let "/tmp/x" or a
    // program named after the first word run instead.
    const auto folder = tmp / "T Tools";
    std::filesystem::create_directories(folder);
    const auto copy = folder / "stand in";
    std::filesystem::copy_file(QUELLMAR_STANDIN, copy);
    const auto result = modGlobal::RunAndWait(copy.string(), {"x"}, tmp.Path().string(), false, &window);
    ASSERT_TRUE(result.Started);
    EXPECT_EQ(ReadFileText(log), tmp.Path().string() + "\nx\n");
}

TEST_F(RunAndWaitStandIn, AMissingProgramOrFolderIsNotStarted) {
    auto result = modGlobal::RunAndWait((tmp / "no such program").string(), {}, "", false, &window);
    EXPECT_FALSE(result.Started);
    EXPECT_EQ(result.ExitCode, modGlobal::NotStartedCode);
    result = modGlobal::RunAndWait(QUELLMAR_STANDIN, {}, (tmp / "no such folder").string(), false, &window);
    EXPECT_FALSE(result.Started);
    EXPECT_FALSE(result.Succeeded());
    // No log file means neither call ran the program.
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

}  // namespace
