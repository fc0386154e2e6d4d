#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "PlanFixtures.h"
#include "ScriptedProcessRunner.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/project/Compiler.h"
#include "core/shell/AppState.h"
#include "core/shell/Global.h"
#include "core/util/Text.h"
#include "core/util/PathText.h"

namespace fs = std::filesystem;
using modCompiler::CompileArguments;
using modCompiler::DecompileArguments;

namespace {

using Args = std::vector<std::string>;

TEST(CompilerArguments, CompileAndDecompileFormsAsTheCompilerReadsThem) {
    struct Case {
        const char* name;
        Args got;
        Args expected;
    };
    const Case cases[] = {
        {"FS2002, no suffix", CompileArguments(false, "/tmp/w/", "", false), {"/t2", "/sf\"/tmp/w/\"", "/co"}},
        {"FS2004 with suffix", CompileArguments(true, "/tmp/w/", "_ABC", false),
         {"/t4", "/sf\"/tmp/w/\"", "/co\"_ABC\""}},
        {"FS2004, no suffix, Show Compiler", CompileArguments(true, "C:\\Temp\\", "", true),
         {"/t4", "/sf\"C:\\Temp\\\"", "/co", "/EP"}},
        {"FS2002, Show Compiler", CompileArguments(false, "/w/", "_X", true), {"/t2", "/sf\"/w/\"", "/co\"_X\"", "/EP"}},
        {"decompile with suffix", DecompileArguments("_ABC", "/out", "/fs/Scenery", false),
         {"/de\"_ABC\"", "/sf\"/out\"", "/tf\"/fs/Scenery\""}},
        {"decompile, no suffix, Show Compiler", DecompileArguments("", "/out dir", "/", true),
         {"/de", "/sf\"/out dir\"", "/tf\"/\"", "/EP"}},
    };
    // All rows share one loop, so the row name streamed after the check is what tells a failure
    // apart.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(CompilerArguments, ExitCodesReadAsTheirReasons) {
    struct Case {
        int32_t code;
        bool decompile;
        const char* reason;
    };
    const Case cases[] = {
        {1, false, "Couldn't find the Flight Simulator installation folder."},
        {2, false, "Couldn't find one of the source files."},
        {3, true, "Couldn't find the traffic file."},
        {4, false, "Compiling canceled by User request."},
        {4, true, "Decompiling canceled by User request."},
        {5, false, "Unknown error."},
        {7, true, "Unknown error."},
        {-1, false, "Unknown error."},
    };
    for (const Case& c : cases) EXPECT_EQ(modCompiler::ExitCodeReason(c.code, c.decompile), c.reason) << c.code;
}

TEST(CompilerArguments, ARunThatNeverStartedOrCrashedIsNamedSoNeverAsAnExitCode) {
    modGlobal::RunResult notStarted;
    notStarted.Error = "Permission denied";
    EXPECT_EQ(modCompiler::FailureReason(notStarted, false), "Couldn't start TTools.exe.\r\nPermission denied");
    modGlobal::RunResult crashed;
    crashed.Started = true;
    crashed.Crashed = true;
    crashed.ExitCode = modGlobal::CrashedCode;
    EXPECT_EQ(modCompiler::FailureReason(crashed, true), "TTools.exe ended abnormally (it crashed).");
    modGlobal::RunResult code3;
    code3.Started = true;
    code3.ExitCode = 3;
    EXPECT_EQ(modCompiler::FailureReason(code3, true), "Couldn't find the traffic file.");
}

// The second argument picks the target names: false drops the suffix, true keeps the plan's own
// "_ABC". The aircraft and airports sources come from the plan's folder under the same suffix
// unless their master flag is on, and then the master path is the source. A master path whose flag
// is off is ignored, as the second call shows. The last call shows that a plan name without a
// suffix gives unsuffixed targets even with the second argument true.
TEST(CompilerArguments, CopiesOfASetAreNamedByModeAndTakeTheMasterFilesWhenOn) {
    const fs::path P = fs::path("/plans") / "FlightPlans_ABC.txt";
    // Each item is rendered as "source > target", so a mismatch shows both halves in the failure
    // output.
    auto names = [](const std::vector<modCompiler::CopyItem>& items) {
        Args out;
        for (const auto& i : items) out.push_back(i.Source.string() + " > " + i.TargetName);
        return out;
    };
    EXPECT_EQ(names(modCompiler::CompileCopies(P, false, false, "", false, "")),
              (Args{"/plans/FlightPlans_ABC.txt > FlightPlans.txt", "/plans/Aircraft_ABC.txt > Aircraft.txt",
                    "/plans/Airports_ABC.txt > Airports.txt"}));
    EXPECT_EQ(names(modCompiler::CompileCopies(P, true, false, "/m/ac.txt", false, "/m/ap.txt")),
              (Args{"/plans/FlightPlans_ABC.txt > FlightPlans_ABC.txt", "/plans/Aircraft_ABC.txt > Aircraft_ABC.txt",
                    "/plans/Airports_ABC.txt > Airports_ABC.txt"}));
    EXPECT_EQ(names(modCompiler::CompileCopies(P, true, true, "/m/ac.txt", true, "/m/ap.txt")),
              (Args{"/plans/FlightPlans_ABC.txt > FlightPlans_ABC.txt", "/m/ac.txt > Aircraft_ABC.txt",
                    "/m/ap.txt > Airports_ABC.txt"}));
    EXPECT_EQ(names(modCompiler::CompileCopies(fs::path("/p") / "FlightPlans.txt", true, false, "", true, "/m/ap.txt")),
              (Args{"/p/FlightPlans.txt > FlightPlans.txt", "/p/Aircraft.txt > Aircraft.txt",
                    "/m/ap.txt > Airports.txt"}));
}

// An empty result gives no path, and a single path comes back as it is. Several names arrive as a
// folder followed by NUL-separated file names, and each name is joined to that folder.
TEST(CompilerArguments, DialogResultsSplitIntoPaths) {
    using modCompiler::SplitDialogResult;
    EXPECT_TRUE(SplitDialogResult("").empty());
    EXPECT_EQ(SplitDialogResult("/a/FlightPlans_X.txt"), std::vector<fs::path>{"/a/FlightPlans_X.txt"});
    // Built by concatenation because a string literal holding '\0' would end at the first NUL.
    const std::string several = std::string("/a b") + '\0' + "FlightPlans_1.txt" + '\0' + "FlightPlans_2.txt";
    EXPECT_EQ(SplitDialogResult(several),
              (std::vector<fs::path>{"/a b/FlightPlans_1.txt", "/a b/FlightPlans_2.txt"}));
}

// A compile of one set over the scripted process runner.
class CompileSet : public ::testing::Test {
protected:
    // App state is reset first, so settings left by another test cannot decide the run. The
    // program file begins with "#!", not with the "MZ" the wine tests use to make the compiler a
    // Windows program.
    CompileSet() {
        ResetAppState();
        program.WriteRaw("TTools/TTools.exe", "#!compiler");
        plan = PlanFixtures::WriteSmallPlan(work.Path() / "Plans", "_ABC");
    }
    // Resets again, so the gFSVersion and master settings a test changes never reach the next
    // test.
    ~CompileSet() override { ResetAppState(); }
    // `chosen` is passed straight through: the failure tests show true adding the plan path to the
    // error message and false leaving it out. The status callback joins Lead, Path and Tail into
    // one line per status, so `statuses` holds them in call order and an empty entry marks a
    // cleared status.
    bool Compile(bool chosen = true) {
        return modCompiler::CompileFlightplan(plan, chosen, false, &window,
                                              [this](const tStatusText& s) { statuses.push_back(s.Lead + s.Path.string() + s.Tail); });
    }
    ProgramFolder program;
    TempFolder work;
    ScriptedUserInterface ui;
    ScriptedProcessRunner runner;
    fs::path plan;
    std::vector<std::string> statuses;
    // Only the address matters: it is passed as the window handle, and the scripted interface
    // records that pointer while the window is disabled.
    int window = 0;
};

TEST_F(CompileSet, RunsTheCompilerOnCopiesInAPrivateFolderThatIsGoneAfterwards) {
    // Version 2 selects /t4 and suffixed copy names.
    gFSVersion = 2;
    fs::path folder;
    // The answer reads as started, exit code 0, not crashed. The callback runs while the process
    // is going, the only time the private folder exists, so the copies and the disabled window are
    // checked there.
    runner.Answer({true, 0, false}).WhileRunning([&](const ProcessRequest& r) {
        folder = r.WorkFolder;
        for (const char* kind : {"FlightPlans", "Aircraft", "Airports"}) {
            const std::string name = std::string(kind) + "_ABC.txt";
            EXPECT_EQ(ReadFileText(folder / name), ReadFileText(plan.parent_path() / name)) << name;
        }
        EXPECT_EQ(ui.DisabledWindows(), std::vector<WindowRef>{&window});
    });
    EXPECT_TRUE(Compile());
    ASSERT_EQ(runner.Requests().size(), 1u);
    const ProcessRequest& r = runner.Requests()[0];
    EXPECT_EQ(r.Program, (program.Path() / "TTools" / "TTools.exe").string());
    // Arguments go through as a raw command line. The window stays hidden because the fixture
    // passes false for showing the compiler.
    EXPECT_TRUE(r.RawCommandLine);
    EXPECT_FALSE(r.ShowWindow);
    // A folder of its own inside the temp folder, never the temp folder itself.
    EXPECT_EQ(folder.parent_path().string() + "/", modGlobal::GetTempPath());
    // rfind starting at 0 can only match at position 0, so this is a prefix test.
    EXPECT_EQ(folder.filename().string().rfind("Quellmar-", 0), 0u);
    // The folder after /sf carries a trailing "/".
    EXPECT_EQ(r.Arguments, (Args{"/t4", "/sf\"" + folder.string() + "/\"", "/co\"_ABC\""}));
    EXPECT_FALSE(fs::exists(folder));
    // A successful compile sends one status and never clears it.
    EXPECT_EQ(statuses, Args{"Compiling '" + plan.string() + "' ..."});
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

// Files joined end to end leave byte-order marks at line starts (several in a
// row, after blanks, after the last line end), which the program's readers
// leave out: the compiler gets each file of the set as they take it, every
// line and line end kept, so that it reads the ids the program reads.
TEST_F(CompileSet, TheCompilerGetsNoMarkWhereJoinedFilesBegan) {
    const std::string mark = "\xEF\xBB\xBF";
    gFSVersion = 2;
    std::map<std::string, std::string> expected;
    for (const char* kind : {"FlightPlans", "Aircraft", "Airports"}) {
        const fs::path file = plan.parent_path() / (std::string(kind) + "_ABC.txt");
        const std::string before = ReadFileText(file);
        const std::vector<std::string_view> lines = SplitLines(before);
        // ASSERT rather than EXPECT, because lines[0] is read next.
        ASSERT_FALSE(lines.empty()) << kind;
        // The first line after two marks, the others after blanks and a mark, a
        // comment line after three, and marks after the last line end.
        std::string text = mark + mark + std::string(lines[0]) + "\r\n";
        std::string taken = std::string(lines[0]) + "\r\n";
        for (size_t i = 1; i < lines.size(); ++i) {
            // Each later line gets a blank and a mark in front of it. The expected copy drops both
            // the blank and the mark but keeps the line's LF. The first line keeps its CRLF, so
            // each line end is checked as written.
            text += " " + mark + std::string(lines[i]) + "\n";
            taken += std::string(lines[i]) + "\n";
        }
        // Three marks before a comment line and two after the last line end; only the comment line
        // and its CRLF are expected.
        text += mark + mark + mark + "; joined\r\n" + mark + mark;
        taken += "; joined\r\n";
        // Write takes a path relative to the work folder, so the plan set's own files are replaced
        // where they are.
        work.Write(file.lexically_relative(work.Path()).string(), text);
        expected[std::string(kind) + "_ABC.txt"] = taken;
    }
    std::map<std::string, std::string> copies;
    runner.Answer({true, 0, false}).WhileRunning([&](const ProcessRequest& r) {
        // Every copy is read during the run, before the private folder is removed.
        for (const auto& [name, text] : expected) copies[name] = ReadFileText(fs::path(r.WorkFolder) / name);
    });
    EXPECT_TRUE(Compile());
    EXPECT_EQ(copies, expected);
}

TEST_F(CompileSet, Fs2002CopiesWithoutSuffixAndTwoRunsNeverShareAFolder) {
    // Version 1 selects /t2, a bare /co and unsuffixed copy names, even though the sources carry
    // _ABC.
    gFSVersion = 1;
    std::vector<Args> listings;
    auto list = [&](const ProcessRequest& r) {
        Args names;
        // Directory order is unspecified, so the names are sorted before they are compared.
        for (const auto& e : fs::directory_iterator(r.WorkFolder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        listings.push_back(names);
    };
    runner.Answer({true, 0, false}).WhileRunning(list);
    EXPECT_TRUE(Compile(false));
    runner.Answer({true, 0, false}).WhileRunning(list);
    EXPECT_TRUE(Compile(false));
    ASSERT_EQ(runner.Requests().size(), 2u);
    // Each run gets its own private folder, so a second compile never sees the copies of the
    // first.
    EXPECT_NE(runner.Requests()[0].WorkFolder, runner.Requests()[1].WorkFolder);
    EXPECT_EQ(runner.Requests()[0].Arguments[0], "/t2");
    EXPECT_EQ(runner.Requests()[0].Arguments[2], "/co");
    for (const auto& l : listings) EXPECT_EQ(l, (Args{"Aircraft.txt", "Airports.txt", "FlightPlans.txt"}));
}

TEST_F(CompileSet, AFailedCompileNamesReasonAndFileAndClearsTheStatusFirst) {
    gFSVersion = 2;
    // A started run that did not crash but ended with code 2.
    runner.Answer({true, 2, false});
    // With chosen true, the message ends with the plan path after a blank line, in critical style.
    ui.ExpectMessageStyle("Errors occured during compiling the Flightplan.\r\n\r\nCouldn't find one of the source "
                          "files.\r\n\r\n" + plan.string(),
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(Compile(true));
    // On failure the last status sent is empty, which clears the status line.
    EXPECT_EQ(statuses.back(), "");
    // The current plan's error carries no path.
    runner.Answer({true, 4, false});
    ui.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nCompiling canceled by User request.");
    EXPECT_FALSE(Compile(false));
}

TEST_F(CompileSet, ACompilerThatCannotStartIsReportedNeverAsSuccess) {
    // The fourth field is the runner's error text, which the message shows on the line after the
    // start failure.
    runner.Answer({false, 0, false, "No such file or directory"});
    ui.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nCouldn't start TTools.exe.\r\nNo such "
                     "file or directory\r\n\r\n" + plan.string());
    EXPECT_FALSE(Compile());
    // A crash is reported as an abnormal end whatever code CrashedCode holds.
    runner.Answer({true, modGlobal::CrashedCode, true, "Process crashed"});
    ui.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nTTools.exe ended abnormally*");
    EXPECT_FALSE(Compile());
}

TEST_F(CompileSet, AMissingAircraftOrAirportsFileStopsBeforeAnyCopy) {
    // Master aircraft is switched on with a path that was never written, and the plan's own
    // Aircraft_ABC.txt is removed. The refusal still names the plan's file.
    gMasterAircraftOn = true;
    gMasterAircraftFile = (work.Path() / "Master.txt").string();
    fs::remove(plan.parent_path() / "Aircraft_ABC.txt");
    // The text, then where the file has to go.
    ui.ExpectMessageStyle("File 'Aircraft_ABC.txt' not found. Please copy the file to the Flightplan folder.\r\n" +
                              TextFromPath(plan.parent_path() / "Aircraft_ABC.txt"),
                          MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_FALSE(Compile(false));
    EXPECT_TRUE(statuses.empty());  // the current plan's status comes after the checks
    // Writing the plan set again restores the aircraft file before the airports file is taken
    // away.
    PlanFixtures::WriteSmallPlan(plan.parent_path(), "_ABC");
    fs::remove(plan.parent_path() / "Airports_ABC.txt");
    ui.ExpectMessage("File 'Airports_ABC.txt' not found. Please copy the file to the Flightplan folder.\r\n" +
                     TextFromPath(plan.parent_path() / "Airports_ABC.txt"));
    EXPECT_FALSE(Compile(true));
    // Neither refusal reached the runner.
    EXPECT_TRUE(runner.Requests().empty());
}

TEST_F(CompileSet, ACopyThatFailsStopsTheRunSoNoStaleFileIsCompiled) {
    // The master airports path names no file, yet no not-found check stops the run. The failure
    // shows up as a copy error, the runner is never called, and the status, already sent by then,
    // is cleared.
    gMasterAirportsOn = true;
    gMasterAirportsFile = (work.Path() / "no such master.txt").string();
    ui.ExpectMessage("Couldn't copy the file '" + gMasterAirportsFile + "' for compiling.*");
    EXPECT_FALSE(Compile());
    EXPECT_TRUE(runner.Requests().empty());
    EXPECT_EQ(statuses.back(), "");
}

TEST_F(CompileSet, MasterFilesAreCompiledInPlaceOfThePlansOwn) {
    gFSVersion = 2;
    gMasterAircraftOn = true;
    // Write returns the path of the written file, which becomes the master path.
    gMasterAircraftFile = work.Write("Master Aircraft.txt", "AC#1,x,\"T\",400\r\n").string();
    runner.Answer({true, 0, false}).WhileRunning([&](const ProcessRequest& r) {
        // The master's text lands in the private folder under the plan set's suffixed aircraft
        // name.
        EXPECT_EQ(ReadFileText(fs::path(r.WorkFolder) / "Aircraft_ABC.txt"), "AC#1,x,\"T\",400\r\n");
    });
    EXPECT_TRUE(Compile());
}

#ifndef _WIN32
// Sets PATH for one test and puts it back.
class PathEnv {
public:
    // The old value is kept only when PATH is set. setenv with 1 replaces any value already there.
    explicit PathEnv(const std::string& value) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        setenv("PATH", value.c_str(), 1);
    }
    // Puts the saved text back when the test's scope ends.
    ~PathEnv() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST_F(CompileSet, AWindowsCompilerRunsThroughWineWithWindowsFolders) {
    gFSVersion = 2;
    // The length constructor keeps the embedded NUL, which a plain literal would cut off. The file
    // begins with "MZ", which the wrapper takes as a Windows program.
    program.WriteRaw("TTools/TTools.exe", std::string("MZ\x90\0", 4));
    const fs::path wine = work.Write("bin/wine", "#!/bin/sh\n");
    // owner_all gives the owner execute rights, so the file counts as a program.
    fs::permissions(wine, fs::perms::owner_all);
    // PATH lists a folder without wine first and the folder holding it second, so the lookup has
    // to go past the first entry.
    PathEnv path((work.Path() / "empty").string() + ":" + (work.Path() / "bin").string());
    runner.Answer({true, 0, false});
    EXPECT_TRUE(Compile());
    ASSERT_EQ(runner.Requests().size(), 1u);
    const ProcessRequest& r = runner.Requests()[0];
    EXPECT_EQ(r.Program, wine.string());
    // wine is the program run: the compiler's path comes first, then the three compile tokens.
    ASSERT_EQ(r.Arguments.size(), 4u);
    EXPECT_EQ(r.Arguments[0], (program.Path() / "TTools" / "TTools.exe").string());
    // The private folder is passed in Windows form: "Z:", slashes turned to backslashes and a
    // trailing backslash, so "/tmp/q" reads "Z:\tmp\q\".
    const std::string windowsFolder = "Z:" + ReplaceAll(r.WorkFolder, "/", "\\") + "\\";
    EXPECT_EQ(r.Arguments[2], "/sf\"" + windowsFolder + "\"");
}

TEST_F(CompileSet, AWindowsCompilerWithoutWineSaysSoInsteadOfAFailedStart) {
    // Two bytes are enough to be taken as a Windows program. With no wine on PATH, a message
    // explains why instead of a failed start, and nothing runs.
    program.WriteRaw("TTools/TTools.exe", "MZ");
    PathEnv path((work.Path() / "empty").string());
    ui.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nTTools.exe is a Windows program. It "
                     "runs on Windows, or here through wine*");
    EXPECT_FALSE(Compile());
    EXPECT_TRUE(runner.Requests().empty());
}
#endif

// The folder of a traffic file at the root is the root itself, separator kept.
TEST_F(CompileSet, ATrafficFileAtTheRootDecompilesInTheRoot) {
    const fs::path out = work.Path() / "Out";
    runner.Answer({true, 0, false});
    // A null status callback is accepted.
    EXPECT_TRUE(modCompiler::DecompileTrafficFile(fs::path("/traffic_ABC.bgl"), out, false, &window, nullptr));
    ASSERT_EQ(runner.Requests().size(), 1u);
    EXPECT_EQ(runner.Requests()[0].WorkFolder, "/");
    EXPECT_EQ(runner.Requests()[0].Arguments,
              (Args{"/de\"_ABC\"", "/sf\"" + out.string() + "\"", "/tf\"/\""}));
}

TEST_F(CompileSet, DecompileRunsInTheTrafficFilesFolderAndNamesAFailedFile) {
    const fs::path traffic = work.Write("Scenery/traffic_ABC.bgl", "bgl");
    const fs::path out = work.Path() / "Out";
    runner.Answer({true, 0, false});
    // The show flag set gives a visible window and /EP as the last token.
    EXPECT_TRUE(modCompiler::DecompileTrafficFile(traffic, out, true, &window, nullptr));
    ASSERT_EQ(runner.Requests().size(), 1u);
    EXPECT_EQ(runner.Requests()[0].WorkFolder, (work.Path() / "Scenery").string());
    EXPECT_TRUE(runner.Requests()[0].ShowWindow);
    EXPECT_EQ(runner.Requests()[0].Arguments,
              (Args{"/de\"_ABC\"", "/sf\"" + out.string() + "\"", "/tf\"" + (work.Path() / "Scenery").string() + "\"",
                    "/EP"}));
    runner.Answer({true, 4, false});
    ui.ExpectMessage("Errors occured during decompiling the AI Traffic file.\r\n\r\nDecompiling canceled by User "
                     "request.\r\n\r\n" + traffic.string());
    EXPECT_FALSE(modCompiler::DecompileTrafficFile(traffic, out, false, &window, nullptr));
}

// The second flag asks for the Windows form and the third for a trailing separator. A root keeps
// its single separator either way, and a separator is added only when it is missing, so "/a/b" and
// "/a/b/" both give "/a/b/".
TEST(CompilerFolders, ARootFolderKeepsItsSeparator) {
    EXPECT_EQ(modCompiler::CompilerFolderText(fs::path("/"), false, false), "/");
    EXPECT_EQ(modCompiler::CompilerFolderText(fs::path("/"), true, false), "Z:\\");
    EXPECT_EQ(modCompiler::CompilerFolderText(fs::path("/a/b"), false, true), "/a/b/");
    EXPECT_EQ(modCompiler::CompilerFolderText(fs::path("/a/b/"), false, true), "/a/b/");
}

}  // namespace
