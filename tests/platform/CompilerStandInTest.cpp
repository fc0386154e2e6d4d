#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>

#include "ConfigFixture.h"
#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/project/Compiler.h"
#include "core/shell/AppState.h"
#include "core/util/Text.h"
#include "platform/QtProcessRunner.h"

namespace fs = std::filesystem;

namespace {

// The stand-in placed as the compiler of a program folder, run through the
// real process runner.
class CompilerStandIn : public ::testing::Test {
protected:
    CompilerStandIn() {
        ResetAppState();
        gFSVersion = 2;
        SetProcessRunner(&runner);
        // copy_file fails when the target's folder is missing, so the TTools folder is made first.
        fs::create_directories(compiler.parent_path());
        fs::copy_file(QUELLMAR_STANDIN, compiler);
        plan = PlanFixtures::WriteSmallPlan(work.Path() / "My Plans", "_ABC");
        qputenv("QUELLMAR_STANDIN_LOG", QByteArray::fromStdString((work / "log.txt").string()));
        qputenv("QUELLMAR_STANDIN_LIST", QByteArray::fromStdString((work / "list.txt").string()));
    }
    ~CompilerStandIn() override {
        for (const char* v : {"QUELLMAR_STANDIN_LOG", "QUELLMAR_STANDIN_LIST", "QUELLMAR_STANDIN_EXIT",
                              "QUELLMAR_STANDIN_CRASH", "QUELLMAR_STANDIN_WRITE"})
            qunsetenv(v);
        SetProcessRunner(nullptr);
        ResetAppState();
    }
    // The window's address is the owner that the tests compare against the windows the compile
    // disables.
    bool Compile() { return modCompiler::CompileFlightplan(plan, true, false, &window, nullptr); }
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const std::string text = ReadFileText(work / "log.txt");
        for (auto l : SplitLines(text)) lines.emplace_back(l);
        return lines;
    }

    ProgramFolder program;
    TempFolder work;
    ScriptedUserInterface ui;
    QtProcessRunner runner;
    // Declared after program, so program is constructed before this initializer reads its path.
    fs::path compiler = program.Path() / "TTools" / "TTools.exe";
    fs::path plan;
    int window = 0;
};

TEST_F(CompilerStandIn, CompilesTheCopiesInItsWorkFolderWhichIsGoneAfterwards) {
    qputenv("QUELLMAR_STANDIN_WRITE", "traffic_ABC.bgl");
    EXPECT_TRUE(Compile());
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    const fs::path folder = lines[0];
    EXPECT_EQ(folder.parent_path().string() + "/", modGlobal::GetTempPath());
    EXPECT_EQ(lines[1], "/t4");
    EXPECT_EQ(lines[2], "/sf\"" + folder.string() + "/\"");
    EXPECT_EQ(lines[3], "/co\"_ABC\"");
    // The three copies were there while it ran, and the folder went with them
    // (and with what the compiler wrote into it).
    EXPECT_EQ(ReadFileText(work / "list.txt"), "Aircraft_ABC.txt\nAirports_ABC.txt\nFlightPlans_ABC.txt\n--\n");
    EXPECT_FALSE(fs::exists(folder));
    // No window the compile disabled while it waited is left disabled.
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

// A set in any folder, its files named in lower case (as a set copied from
// Windows may be), compiles: its files are found the way the open finds them.
TEST_F(CompilerStandIn, ALowerCaseSetInAnyFolderCompiles) {
    const char* const folders[] = {"Plans", "Flugpl\xC3\xA4ne", "\xD0\xA0\xD0\xB5\xD0\xB9\xD1\x81\xD1\x8B",
                                   "Bob's plans"};
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const fs::path folder = work / name;
        PlanFixtures::WriteSmallPlan(folder, "_ABC");
        for (const char* kind : {"FlightPlans", "Aircraft", "Airports"})
            fs::rename(folder / (std::string(kind) + "_ABC.txt"), folder / (LCase(kind) + "_abc.txt"));
        plan = folder / "flightplans_abc.txt";
        // Removed so each folder's check reads only the list of its own run.
        fs::remove(work / "list.txt");
        EXPECT_TRUE(Compile());
        // The copies carry each kind's usual capitals but keep the plan's own "_abc" suffix.
        EXPECT_EQ(ReadFileText(work / "list.txt"), "Aircraft_abc.txt\nAirports_abc.txt\nFlightPlans_abc.txt\n--\n");
    }
}

TEST_F(CompilerStandIn, EveryExitCodeOtherThanZeroShowsItsReason) {
    struct Case {
        const char* code;
        const char* reason;
    };
    const Case cases[] = {
        {"1", "Couldn't find the Flight Simulator installation folder."},
        {"2", "Couldn't find one of the source files."},
        {"3", "Couldn't find the traffic file."},
        {"4", "Compiling canceled by User request."},
        {"7", "Unknown error."},
    };
    for (const Case& c : cases) {
        qputenv("QUELLMAR_STANDIN_EXIT", c.code);
        ui.ExpectMessage(std::string("Errors occured during compiling the Flightplan.\r\n\r\n") + c.reason +
                         "\r\n\r\n" + plan.string());
        EXPECT_FALSE(Compile()) << c.code;
    }
    // After the failures, exit code 0 still compiles.
    qputenv("QUELLMAR_STANDIN_EXIT", "0");
    EXPECT_TRUE(Compile());
}

TEST_F(CompilerStandIn, ACrashIsReportedAsACrash) {
    qputenv("QUELLMAR_STANDIN_CRASH", "1");
    ui.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nTTools.exe ended abnormally (it "
                     "crashed).*");
    EXPECT_FALSE(Compile());
}

TEST_F(CompilerStandIn, AMissingOrNotExecutableCompilerCannotStart) {
    // Read and write only, with no execute bit, so the file exists but cannot be started.
    fs::permissions(compiler, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    ui.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nCouldn't start TTools.exe.\r\n*");
    EXPECT_FALSE(Compile());
    fs::remove(compiler);
    EXPECT_FALSE(modCompiler::CompilerExists());
    ui.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nCouldn't start TTools.exe.\r\n*");
    EXPECT_FALSE(Compile());
    EXPECT_FALSE(fs::exists(work / "log.txt"));
}

// Here the working folder is the traffic file's folder, /sf names the chosen folder without a
// trailing slash, and /tf names the traffic folder again.
TEST_F(CompilerStandIn, DecompilesIntoTheChosenFolderFromTheTrafficFilesFolder) {
    const fs::path traffic = work.Write("Scenery World/traffic_XY.bgl", "bgl");
    const fs::path out = work.Path() / "Out";
    fs::create_directories(out);
    qputenv("QUELLMAR_STANDIN_WRITE", QByteArray::fromStdString((out / "FlightPlans_XY.txt").string()));
    EXPECT_TRUE(modCompiler::DecompileTrafficFile(traffic, out, false, &window, nullptr));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{(work.Path() / "Scenery World").string(), "/de\"_XY\"",
                                                    "/sf\"" + out.string() + "\"",
                                                    "/tf\"" + (work.Path() / "Scenery World").string() + "\""}));
    EXPECT_TRUE(fs::exists(out / "FlightPlans_XY.txt"));
}

}  // namespace
