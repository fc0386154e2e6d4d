#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "ScriptedProcessRunner.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/AppState.h"
#include "core/util/Files.h"

namespace fs = std::filesystem;

namespace {

// Three entries: two aircraft files whose ids and titles collide, one entry
// without an aircraft file.
class ProjectMerge : public ::testing::Test {
protected:
    ProjectMerge() { Arrange(); }
    // The project and its files as every test starts with them.
    void Arrange() {
        ResetAppState();
        modProject::ResetProject();
        gFSVersion = 1;
        fs::remove_all(work.Path() / "Project");
        ac1 = work.Write("One/Aircraft_1.txt",
                         "AC#1,450,\"Boeing 737\"\r\nAC#2,447,\"Airbus A320\"\r\nAC#5,300,\"Dash 8\"\r\n\r\n"
                         "AC#9,300,\"Title, with comma\"\r\n");
        fp1 = work.Write("One/FlightPlans_1.txt", "AC#1,N1,10%,WEEK,IFR,0/06:00:00,0/08:00:00,350,F,1,KSEA\r\n"
                                                  "// comment\r\n\r\nAC#5,N2,5%,24Hr,VFR,06:00:00,07:00:00,050,F,2,KLAX\r\n");
        ac2 = work.Write("Two/Aircraft_2.txt", "AC#1,420,\"Fokker 100\"\r\nAC#3,447, \"AIRBUS a320\" \r\n");
        fp2 = work.Write("Two/FlightPlans_2.txt", "AC#1,N3,1%,1Hr,IFR,AC#1,x\r\nAC#3,N4,1%,1Hr,IFR\r\n"
                                                  "AC#12,N5,1%,1Hr,IFR\r\nac#1,N6\r\n");
        fp3 = work.Write("Three/FlightPlans.txt", "AC#1,N9,1%,1Hr,IFR\n");
        gProjectHeader = {"1.1", 3};
        gProjectEntries = {{fp1.string(), ac1.string(), "one", 0},
                           {fp2.string(), ac2.string(), "two", 0},
                           {fp3.string(), "", "three", 0}};
        gProjectPath = (work.Path() / "Project" / "p.aip").string();
        work.Write("Project/p.aip", "");
        work.Write("Project/Airports.txt", "KSEA,N47*26.9',W122*18.5',433\r\n");
    }
    ~ProjectMerge() override {
        modProject::ResetProject();
        ResetAppState();
    }
    fs::path Out(const std::string& name) { return work.Path() / "Project" / name; }

    static constexpr const char* kAircraft =
        "AC#1,450,\"Boeing 737\"\r\nAC#2,447,\"Airbus A320\"\r\nAC#5,300,\"Dash 8\"\r\nAC#6,420,\"Fokker 100\"\r\n";
    static constexpr const char* kPlans =
        "AC#1,N1,10%,WEEK,IFR,0/06:00:00,0/08:00:00,350,F,1,KSEA\r\n// comment\r\n\r\n"
        "AC#5,N2,5%,24Hr,VFR,06:00:00,07:00:00,050,F,2,KLAX\r\n"
        "AC#6,N3,1%,1Hr,IFR,AC#6,x\r\nAC#2,N4,1%,1Hr,IFR\r\nAC#12,N5,1%,1Hr,IFR\r\nac#1,N6\r\n"
        "AC#1,N9,1%,1Hr,IFR\r\n";

    ProgramFolder program;
    TempFolder work;
    ScriptedUserInterface ui;
    fs::path ac1, fp1, ac2, fp2, fp3;
    int window = 0;
};

TEST_F(ProjectMerge, TitlesOnceUnderOneIdCollidingIdsRenumberedAndPlanLinesRewritten) {
    // A second name of the airports file: a copy over it would leave it a file of its own.
    fs::create_hard_link(Out("Airports.txt"), work.Path() / "Project" / "Airports.link");
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    EXPECT_EQ(ReadFileText(Out("Aircraft.txt")), kAircraft);
    EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), kPlans);
    // FS2002: no suffix asked for; the folder's own Airports.txt is the target and stays as it was.
    EXPECT_EQ(ReadFileText(Out("Airports.txt")), "KSEA,N47*26.9',W122*18.5',433\r\n");
    EXPECT_EQ(fs::hard_link_count(Out("Airports.txt")), 2u);
    EXPECT_EQ(ui.ProgressTexts().front(), "Merging Flightplans ...");
    EXPECT_FALSE(ui.ProgressOpen());
}

TEST_F(ProjectMerge, Fs2004AsksForTheSuffixAndCopiesTheAirportsOrTheMasterFile) {
    gFSVersion = 2;
    ui.ExpectInput(std::string("_P"));
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    EXPECT_EQ(ReadFileText(Out("Aircraft_P.txt")), kAircraft);
    EXPECT_EQ(ReadFileText(Out("FlightPlans_P.txt")), kPlans);
    EXPECT_EQ(ReadFileText(Out("Airports_P.txt")), ReadFileText(Out("Airports.txt")));

    gMasterAirportsOn = true;
    gMasterAirportsFile = work.Write("Master Airports.txt", "EGLL,x\r\n").string();
    ui.ExpectInput(std::nullopt);  // cancelled: no suffix
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    EXPECT_EQ(ReadFileText(Out("Airports.txt")), "EGLL,x\r\n");
    EXPECT_EQ(ReadFileText(Out("Aircraft.txt")), kAircraft);
}

TEST_F(ProjectMerge, RefusalsBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"never saved", [] { gProjectPath.clear(); }, "Please save the KLOD Project before you start compiling/merging."},
        {"no aircraft file",
         [] {
             for (auto& e : gProjectEntries) e.AircraftPath.clear();
         },
         "At least one Aircraft file should be assigned to the Project."},
        {"no airports file", [this] { fs::remove(Out("Airports.txt")); },
         "File 'Airports.txt' not found in Project folder."},
        {"missing master airports",
         [] {
             gMasterAirportsOn = true;
             gMasterAirportsFile = "/no/such/Airports.txt";
         },
         "File '/no/such/Airports.txt' not found."},
        {"input is an output",
         [this] {
             work.Write("Project/FlightPlans.txt", "AC#1,own\r\n");
             gProjectEntries.push_back({Out("FlightPlans.txt").string(), "", "", 0});
         },
         "The Project's file '" + Out("FlightPlans.txt").string() + "' is also the merged file*"},
    };
    for (const Case& c : cases) {
        Arrange();
        c.arrange();
        const auto before = ReadFileText(Out("FlightPlans.txt"));
        ui.ExpectMessageStyle(c.message, MsgStyle::vbExclamation, MsgResult::vbOK);
        EXPECT_FALSE(modProject::CompileProject(true, false, &window)) << c.name;
        EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), before) << c.name;
        EXPECT_FALSE(fs::exists(Out("Aircraft.txt"))) << c.name;
    }
    Arrange();
    gFSVersion = 2;
    ui.ExpectInput(std::string("/../../evil"));
    ui.ExpectMessage("The traffic suffix '/../../evil' cannot be part of a file name.*");
    EXPECT_FALSE(modProject::CompileProject(true, false, &window));
}

TEST_F(ProjectMerge, AMissingInputOrAnOutputThatCannotBeWrittenLeavesTheEarlierMergeAsItWas) {
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    fs::remove(fp2);
    ui.ExpectMessageStyle("File '" + fp2.string() + "' not found.", MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_FALSE(modProject::CompileProject(true, false, &window));
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), kPlans);
    EXPECT_EQ(ReadFileText(Out("Aircraft.txt")), kAircraft);

    work.Write("Two/FlightPlans_2.txt", "AC#1,x\r\n");
    auto deny = FileFaults::DenyWritesUnder(work.Path() / "Project");
    ui.ExpectMessageStyle("Couldn't write the file '" + Out("FlightPlans.txt").string() + "'.*", MsgStyle::vbCritical,
                          MsgResult::vbOK);
    EXPECT_FALSE(modProject::CompileProject(true, false, &window));
    EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), kPlans);
}

TEST_F(ProjectMerge, CompileMergesIntoAPrivateFolderCompilesAndRemovesIt) {
    gFSVersion = 2;
    program.WriteRaw("TTools/TTools.exe", "#!compiler");
    ScriptedProcessRunner runner;
    fs::path folder;
    runner.Answer({true, 0, false}).WhileRunning([&](const ProcessRequest& r) {
        folder = r.WorkFolder;
        EXPECT_EQ(ReadFileText(folder / "Aircraft_30528.txt"), kAircraft);
        EXPECT_EQ(ReadFileText(folder / "FlightPlans_30528.txt").size(), std::string(kPlans).size());
        EXPECT_TRUE(fs::exists(folder / "Airports_30528.txt"));
        EXPECT_EQ(ui.ProgressTexts().back(), "Compiling Project ...");
    });
    ui.ExpectInput(std::string("_30528"));
    ASSERT_TRUE(modProject::CompileProject(false, true, &window));
    ASSERT_EQ(runner.Requests().size(), 1u);
    EXPECT_EQ(runner.Requests()[0].Arguments,
              (std::vector<std::string>{"/t4", "/sf\"" + folder.string() + "/\"", "/co\"_30528\"", "/EP"}));
    EXPECT_TRUE(runner.Requests()[0].ShowWindow);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(Out("Aircraft_30528.txt")));
    EXPECT_FALSE(ui.ProgressOpen());

    runner.Answer({true, 3, false});
    ui.ExpectInput(std::string(""));
    ui.ExpectMessageStyle("Errors occured during compiling Project.\r\n\r\nCouldn't find the traffic file.",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(modProject::CompileProject(false, false, &window));
    EXPECT_EQ(runner.Requests().back().Arguments.back(), "/co");

    fs::remove(program.Path() / "TTools" / "TTools.exe");
    ui.ExpectInput(std::string(""));
    ui.ExpectMessage("File 'TTools.exe' not found. Please copy the file to the KLOD program sub folder 'TTools'.\r\n" +
                     TextFromPath(program.Path() / "TTools" / "TTools.exe"));
    EXPECT_FALSE(modProject::CompileProject(false, false, &window));
    EXPECT_EQ(runner.Requests().size(), 2u);
}

}  // namespace
