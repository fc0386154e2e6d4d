/*
 * Checks the project merge, which joins the aircraft and flight-plan files of every entry into one
 * Aircraft file and one FlightPlans file and copies an airports file beside them. The outputs go
 * either into the project's folder or into a private folder that the compiler then reads. The
 * ProjectMerge fixture builds three entries whose ids and titles collide, and its tests drive
 * CompileProject against the scripted interface (suffix input, messages, progress) and a scripted
 * runner. The ProjectMergeEntries tests call MergeEntries directly on table rows and on random
 * hand-edited files. They check that aircraft with a matching title are kept once, colliding ids
 * are renumbered, and each flight-plan line changes only in its leading id while still flying the
 * same title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "ScriptedProcessRunner.h"
#include "SaveRefusals.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanFiles.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/AppState.h"
#include "core/util/FileFaults.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace {

// Three entries: two aircraft files whose ids and titles collide, one entry
// without an aircraft file.
class ProjectMerge : public ::testing::Test {
protected:
    // Arranges once. Tests that run several rows call Arrange again between them.
    ProjectMerge() { Arrange(); }
    // The project and its files as every test starts with them.
    void Arrange() {
        ResetAppState();
        modProject::ResetProject();
        gFSVersion = 1;
        // Removing the Project folder drops the outputs of an earlier round, so every Arrange
        // starts with only p.aip and Airports.txt there.
        fs::remove_all(work.Path() / "Project");
        // Ids 1, 2 and 5, a blank line, and then a line the comment on kAircraft counts as no
        // aircraft. That is why 5, not 9, is the highest id the renumbering builds on.
        ac1 = work.Write("One/Aircraft_1.txt",
                         "AC#1,450,\"Boeing 737\"\r\nAC#2,447,\"Airbus A320\"\r\nAC#5,300,\"Dash 8\"\r\n\r\n"
                         "AC#9,300,\"Title, with comma\"\r\n");
        fp1 = work.Write("One/FlightPlans_1.txt", "AC#1,N1,10%,WEEK,IFR,0/06:00:00,0/08:00:00,350,F,1,KSEA\r\n"
                                                  "// comment\r\n\r\nAC#5,N2,5%,24Hr,VFR,06:00:00,07:00:00,050,F,2,KLAX\r\n");
        // AC#1 collides with the first file's AC#1 under another title and becomes AC#6. AC#3's
        // title matches "Airbus A320" once blanks and letter case are set aside, so its flights
        // take AC#2 and it is not copied.
        ac2 = work.Write("Two/Aircraft_2.txt", "AC#1,420,\"Fokker 100\"\r\nAC#3,447, \"AIRBUS a320\" \r\n");
        // Only the first field is rewritten: the "AC#1" in a later field stays. AC#12 has no
        // aircraft and is left as written. "ac#1" finds AC#1 whatever its case and becomes AC#6.
        fp2 = work.Write("Two/FlightPlans_2.txt", "AC#1,N3,1%,1Hr,IFR,AC#1,x\r\nAC#3,N4,1%,1Hr,IFR\r\n"
                                                  "AC#12,N5,1%,1Hr,IFR\r\nac#1,N6\r\n");
        // The third entry has no aircraft file; its ids stay, and its LF line end comes out as
        // CRLF.
        fp3 = work.Write("Three/FlightPlans.txt", "AC#1,N9,1%,1Hr,IFR\n");
        gProjectHeader = {"1.1", 3};
        gProjectEntries = {{fp1.string(), ac1.string(), "one", 0},
                           {fp2.string(), ac2.string(), "two", 0},
                           {fp3.string(), "", "three", 0}};
        // The project path's folder, Project, is where the merge writes.
        gProjectPath = (work.Path() / "Project" / "p.aip").string();
        work.Write("Project/p.aip", "");
        // The project folder's own airports file, which the merge copies or, without a suffix,
        // leaves where it is.
        work.Write("Project/Airports.txt", "KSEA,N47*26.9',W122*18.5',433\r\n");
    }
    ~ProjectMerge() override {
        modProject::ResetProject();
        ResetAppState();
    }
    fs::path Out(const std::string& name) { return work.Path() / "Project" / name; }

    // The blank line of the first aircraft file stays at the end of that file's
    // part (the line below it, a title with a comma, is no aircraft).
    static constexpr const char* kAircraft =
        "AC#1,450,\"Boeing 737\"\r\nAC#2,447,\"Airbus A320\"\r\nAC#5,300,\"Dash 8\"\r\n\r\n"
        "AC#6,420,\"Fokker 100\"\r\n";
    // The three plan files in entry order, each line as written apart from the rewritten leading
    // ids and the CRLF line ends.
    static constexpr const char* kPlans =
        "AC#1,N1,10%,WEEK,IFR,0/06:00:00,0/08:00:00,350,F,1,KSEA\r\n// comment\r\n\r\n"
        "AC#5,N2,5%,24Hr,VFR,06:00:00,07:00:00,050,F,2,KLAX\r\n"
        "AC#6,N3,1%,1Hr,IFR,AC#1,x\r\nAC#2,N4,1%,1Hr,IFR\r\nAC#12,N5,1%,1Hr,IFR\r\nAC#6,N6\r\n"
        "AC#1,N9,1%,1Hr,IFR\r\n";

    // Holds the compiler program for the compile test.
    ProgramFolder program;
    TempFolder work;
    ScriptedUserInterface ui;
    fs::path ac1, fp1, ac2, fp2, fp3;
    int window = 0;
};

TEST_F(ProjectMerge, TitlesOnceUnderOneIdCollidingIdsRenumberedAndPlanLinesRewritten) {
    // A second name of the airports file: a copy over it would leave it a file of its own.
    fs::create_hard_link(Out("Airports.txt"), work.Path() / "Project" / "Airports.link");
    // gFSVersion is 1, so no suffix is asked for and the names carry none.
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    EXPECT_EQ(ReadFileText(Out("Aircraft.txt")), kAircraft);
    EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), kPlans);
    // FS2002: no suffix asked for; the folder's own Airports.txt is the target and stays as it was.
    EXPECT_EQ(ReadFileText(Out("Airports.txt")), "KSEA,N47*26.9',W122*18.5',433\r\n");
    // Two links still name one file, so the airports file was neither copied over nor replaced.
    EXPECT_EQ(fs::hard_link_count(Out("Airports.txt")), 2u);
    // The progress window shows the merge text first and is closed once the merge is done.
    EXPECT_EQ(ui.ProgressTexts().front(), "Merging Flightplans ...");
    EXPECT_FALSE(ui.ProgressOpen());
}

TEST_F(ProjectMerge, Fs2004AsksForTheSuffixAndCopiesTheAirportsOrTheMasterFile) {
    gFSVersion = 2;
    // The suffix comes from the scripted input box.
    ui.ExpectInput(std::string("_P"));
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    EXPECT_EQ(ReadFileText(Out("Aircraft_P.txt")), kAircraft);
    EXPECT_EQ(ReadFileText(Out("FlightPlans_P.txt")), kPlans);
    // With a suffix, the project's Airports.txt is copied to Airports_P.txt.
    EXPECT_EQ(ReadFileText(Out("Airports_P.txt")), ReadFileText(Out("Airports.txt")));

    gMasterAirportsOn = true;
    gMasterAirportsFile = work.Write("Master Airports.txt", "EGLL,x\r\n").string();
    ui.ExpectInput(std::nullopt);  // cancelled: no suffix
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    // Master on and no suffix: the project's own Airports.txt is overwritten with the master's
    // text.
    EXPECT_EQ(ReadFileText(Out("Airports.txt")), "EGLL,x\r\n");
    EXPECT_EQ(ReadFileText(Out("Aircraft.txt")), kAircraft);
}

// Files joined end to end leave byte-order marks at line starts (several in a
// row, after blanks, after the last line end). The merged airports file, which
// the compiler reads, holds the airports file as the readers take it: every
// line and line end, none of those marks; a file without them is copied as it is.
TEST_F(ProjectMerge, TheMergedAirportsFileHoldsNoMarkWhereJoinedFilesBegan) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        bool master;
        std::string text, merged;
    };
    // In the first row, blanks in front of a mark go with it, while a blank after the last mark
    // stays, and each line keeps its own CRLF or LF. The second row takes the same way through a
    // master file. The last row has no mark, and even a lone CR and the missing final line end are
    // kept.
    const Case cases[] = {
        {"project airports", false,
         mark + "KSEA,1,2,3\r\n" + mark + mark + "KLAX,1,2,3\n  " + mark + "; joined\r\n" + mark + " KSFO,1,2,3\r\n" + mark,
         "KSEA,1,2,3\r\nKLAX,1,2,3\n; joined\r\n KSFO,1,2,3\r\n"},
        {"master airports", true, "EGLL,x\r\n" + mark + "\t" + mark + "EDDF,y\r\n" + mark + mark,
         "EGLL,x\r\nEDDF,y\r\n"},
        {"no marks", false, "KSEA,1,2,3\r\n\r\n  ; note\rKLAX,1,2,3", "KSEA,1,2,3\r\n\r\n  ; note\rKLAX,1,2,3"},
    };
    gFSVersion = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gMasterAirportsOn = c.master;
        // The master file or the project's airports file is rewritten for each row, and the suffix
        // is asked for on every run.
        if (c.master)
            gMasterAirportsFile = work.Write("Master Airports.txt", c.text).string();
        else
            work.Write("Project/Airports.txt", c.text);
        ui.ExpectInput(std::string("_P"));
        ASSERT_TRUE(modProject::CompileProject(true, false, &window));
        EXPECT_EQ(ReadFileText(Out("Airports_P.txt")), c.merged);
    }
}

// Each row rebuilds the fixture, breaks one rule and expects an exclamation-style message. The
// merged flight plans must be as they were, and no Aircraft.txt may be written.
TEST_F(ProjectMerge, RefusalsBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    // An empty gProjectPath reads as a project that was never saved.
    const Case cases[] = {
        {"never saved", [] { gProjectPath.clear(); }, "Please save the KLOD Project before you start compiling/merging."},
        {"no aircraft file",
         [] {
             // With every aircraft path cleared, no entry has an aircraft file.
             for (auto& e : gProjectEntries) e.AircraftPath.clear();
         },
         "At least one Aircraft file should be assigned to the Project."},
        {"no airports file", [this] { fs::remove(Out("Airports.txt")); },
         "File 'Airports.txt' not found in Project folder.\r\n" + Out("Airports.txt").string()},
        {"missing master airports",
         [] {
             // The master airports file is checked for existence before anything is written.
             gMasterAirportsOn = true;
             gMasterAirportsFile = "/no/such/Airports.txt";
         },
         "File '/no/such/Airports.txt' not found."},
        {"input is an output",
         [this] {
             // An entry whose flight-plan file is the merge's own FlightPlans.txt is refused.
             work.Write("Project/FlightPlans.txt", "AC#1,own\r\n");
             gProjectEntries.push_back({Out("FlightPlans.txt").string(), "", "", 0});
         },
         "The Project's file '" + Out("FlightPlans.txt").string() + "' is also the merged file*"},
    };
    for (const Case& c : cases) {
        Arrange();
        c.arrange();
        // Read before the call, to show the refusal changed nothing. In the last row this is the
        // entry's own file.
        const auto before = ReadFileText(Out("FlightPlans.txt"));
        ui.ExpectMessageStyle(c.message, MsgStyle::vbExclamation, MsgResult::vbOK);
        EXPECT_FALSE(modProject::CompileProject(true, false, &window)) << c.name;
        EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), before) << c.name;
        EXPECT_FALSE(fs::exists(Out("Aircraft.txt"))) << c.name;
    }
    Arrange();
    gFSVersion = 2;
    // A suffix holding separators and ".." is refused as not part of a file name.
    ui.ExpectInput(std::string("/../../evil"));
    ui.ExpectMessage("The traffic suffix '/../../evil' cannot be part of a file name.*");
    EXPECT_FALSE(modProject::CompileProject(true, false, &window));
}

TEST_F(ProjectMerge, AMissingInputOrAnOutputThatCannotBeWrittenLeavesTheEarlierMergeAsItWas) {
    // A first merge leaves outputs to compare against.
    ASSERT_TRUE(modProject::CompileProject(true, false, &window));
    fs::remove(fp2);
    // A missing input is named in an exclamation-style message, the progress window is closed, and
    // the earlier outputs stay.
    ui.ExpectMessageStyle("File '" + fp2.string() + "' not found.", MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_FALSE(modProject::CompileProject(true, false, &window));
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), kPlans);
    EXPECT_EQ(ReadFileText(Out("Aircraft.txt")), kAircraft);

    // The input comes back with new text, so a write that went through would change
    // FlightPlans.txt.
    work.Write("Two/FlightPlans_2.txt", "AC#1,x\r\n");
    // The denial lasts until the test ends. The failed write gives a critical message and leaves
    // kPlans in place.
    auto deny = FileFaults::DenyWritesUnder(work.Path() / "Project");
    ui.ExpectMessageStyle("Couldn't write the merged files.\r\n\r\nFile '" + Out("FlightPlans.txt").string() +
                              "' could not be written: *",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(modProject::CompileProject(true, false, &window));
    EXPECT_EQ(ReadFileText(Out("FlightPlans.txt")), kPlans);
}

// The merge's three outputs are replaced together: each refused in turn, each
// way, after a first merge, and none of them changes; the message names the
// file and why, once.
TEST_F(ProjectMerge, AnyOutputRefusedLeavesEveryOutputAsItWas) {
    // Every refusal kind SaveRefusals offers is applied in turn to each of the three outputs.
    for (const SaveRefusals::Refusal& refusal : SaveRefusals::All()) {
        for (const char* name : {"FlightPlans_P.txt", "Aircraft_P.txt", "Airports_P.txt"}) {
            SCOPED_TRACE(std::string(refusal.name) + ": " + name);
            Arrange();
            gFSVersion = 2;
            ui.ExpectInput(std::string("_P"));
            ASSERT_TRUE(modProject::CompileProject(true, false, &window));
            // Both inputs change after the first merge, so any output the second merge wrote would
            // differ from the snapshot.
            work.Write("Two/FlightPlans_2.txt", "AC#1,changed\r\n");
            work.Write("Project/Airports.txt", "EGLL,changed\r\n");
            SaveRefusals::Apply(Out(name), refusal.kind);
            const auto before = SaveRefusals::Snapshot(work.Path() / "Project");
            ui.ExpectInput(std::string("_P"));
            const std::string why = "File '" + Out(name).string() + "' could not be written: " + refusal.reason +
                                    ".\r\n\r\nNone of the merged files was changed.";
            // A refusal on the airports output is reported as a failed copy, and on the other two
            // as a failed write. Each is followed by the same reason and the note that no merged
            // file changed.
            if (std::string_view(name) == "Airports_P.txt")
                ui.ExpectMessage("Couldn't copy the airports file.\r\n\r\n" + why);
            else
                ui.ExpectMessage("Couldn't write the merged files.\r\n\r\n" + why);
            EXPECT_FALSE(modProject::CompileProject(true, false, &window));
            // Confirms that the suffix input and the message were both used.
            ui.VerifyAllMet();
            EXPECT_EQ(SaveRefusals::Snapshot(work.Path() / "Project"), before);
        }
    }
}

// A copy of a master airports file marked read-only is the program's own file:
// it takes the master's read bits but stays writable by its owner, so the next
// merge replaces it.
TEST_F(ProjectMerge, TwoMergesFromAReadOnlyMasterAirportsFileBothWork) {
    gFSVersion = 2;
    gMasterAirportsOn = true;
    const fs::path master = work.Write("Master/Airports.txt", "EGLL,x\r\n");
    gMasterAirportsFile = master.string();
    // Read bits for owner and group only; every other bit is replaced.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(master, readOnly, fs::perm_options::replace);
    // The second run has to replace the copy the first run left behind.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ui.ExpectInput(std::string("_P"));
        ASSERT_TRUE(modProject::CompileProject(true, false, &window));
        ui.VerifyAllMet();
        EXPECT_EQ(ReadFileText(Out("Airports_P.txt")), "EGLL,x\r\n");
        // The copy keeps the master's read bits and adds owner write.
        EXPECT_EQ(fs::status(Out("Airports_P.txt")).permissions() & fs::perms::mask, readOnly | fs::perms::owner_write);
    }
}

TEST_F(ProjectMerge, CompileMergesIntoAPrivateFolderCompilesAndRemovesIt) {
    gFSVersion = 2;
    program.WriteRaw("TTools/TTools.exe", "#!compiler");
    ScriptedProcessRunner runner;
    fs::path folder;
    // The callback runs during the compile. At that point the private folder holds the merged
    // files under the entered suffix, and the progress text has moved on to compiling.
    runner.Answer({true, 0, false}).WhileRunning([&](const ProcessRequest& r) {
        folder = r.WorkFolder;
        EXPECT_EQ(ReadFileText(folder / "Aircraft_30528.txt"), kAircraft);
        // Only the size of the merged flight plans is compared here.
        EXPECT_EQ(ReadFileText(folder / "FlightPlans_30528.txt").size(), std::string(kPlans).size());
        EXPECT_TRUE(fs::exists(folder / "Airports_30528.txt"));
        EXPECT_EQ(ui.ProgressTexts().back(), "Compiling Project ...");
    });
    ui.ExpectInput(std::string("_30528"));
    // The first argument false merges into a private folder and compiles. The second, true, shows
    // the compiler: /EP and a visible window.
    ASSERT_TRUE(modProject::CompileProject(false, true, &window));
    ASSERT_EQ(runner.Requests().size(), 1u);
    EXPECT_EQ(runner.Requests()[0].Arguments,
              (std::vector<std::string>{"/t4", "/sf\"" + folder.string() + "/\"", "/co\"_30528\"", "/EP"}));
    EXPECT_TRUE(runner.Requests()[0].ShowWindow);
    // The private folder is gone, and nothing was merged into the project folder.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(Out("Aircraft_30528.txt")));
    EXPECT_FALSE(ui.ProgressOpen());

    // Exit code 3 with an empty suffix: the compile runs with a bare /co, and the critical message
    // gives the reason without a path.
    runner.Answer({true, 3, false});
    ui.ExpectInput(std::string(""));
    ui.ExpectMessageStyle("Errors occured during compiling Project.\r\n\r\nCouldn't find the traffic file.",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(modProject::CompileProject(false, false, &window));
    EXPECT_EQ(runner.Requests().back().Arguments.back(), "/co");

    // Without the compiler program, the run stops with a message, and the runner gets no third
    // request.
    fs::remove(program.Path() / "TTools" / "TTools.exe");
    ui.ExpectInput(std::string(""));
    ui.ExpectMessage("File 'TTools.exe' not found. Please copy the file to the KLOD program sub folder 'TTools'.\r\n" +
                     TextFromPath(program.Path() / "TTools" / "TTools.exe"));
    EXPECT_FALSE(modProject::CompileProject(false, false, &window));
    EXPECT_EQ(runner.Requests().size(), 2u);
}

// Two entries of hand-edited files; each row is one way the merge could give a
// flight another aircraft, or number past the 32-bit top.
TEST(ProjectMergeEntries, EveryFlightKeepsItsAircraft) {
    struct Case {
        const char* name;
        const char* aircraft1;
        const char* plans1;
        const char* aircraft2;
        const char* plans2;
        const char* mergedAircraft;
        const char* mergedPlans;
    };
    // In these rows a colliding id takes the next number above the highest so far (AC#10 twice
    // gives AC#11). Where that would pass the 32-bit top, a free lower number is used (AC#2).
    // Beside an id beyond 32 bits, the colliding aircraft gets AC#1. An aircraft whose title is
    // already known gives its flights the known id, and the last row finds that id regardless of
    // case.
    const Case cases[] = {
        {"an id with a blank before it is the same id", "AC#1,450,\"Jet A\"\r\n", "AC#1,N1,x\r\n",
         " AC#1,250,\"Jet B\"\r\n", " AC#1,N2,x\r\n", "AC#1,450,\"Jet A\"\r\n AC#2,250,\"Jet B\"\r\n",
         "AC#1,N1,x\r\n AC#2,N2,x\r\n"},
        {"a comment holding a comma", "AC#1,450,\"Jet A\"\r\n", "AC#1,N1,x\r\n",
         "AC#1,250,\"Jet B\" ; leased, back in May\r\n", "AC#1,N2,x\r\n",
         "AC#1,450,\"Jet A\"\r\nAC#2,250,\"Jet B\" ; leased, back in May\r\n", "AC#1,N1,x\r\nAC#2,N2,x\r\n"},
        {"a commented-out line is no aircraft", "AC#1,450,\"Jet A\"\r\n", "AC#1,N1,x\r\n",
         "; AC#1,250,\"Jet C\"\r\nAC#1,250,\"Jet B\"\r\n", "AC#1,N2,x\r\n",
         "AC#1,450,\"Jet A\"\r\n; AC#1,250,\"Jet C\"\r\nAC#2,250,\"Jet B\"\r\n", "AC#1,N1,x\r\nAC#2,N2,x\r\n"},
        {"an id twice, its second title known", "AC#1,450,\"Jet A\"\r\n", "AC#1,N1,x\r\n",
         "AC#10,451,\"Jet B\"\r\nAC#10,250,\"Jet A\"\r\n", "AC#10,N2,x\r\n",
         "AC#1,450,\"Jet A\"\r\nAC#10,451,\"Jet B\"\r\n", "AC#1,N1,x\r\nAC#10,N2,x\r\n"},
        {"an id twice, its second title new", "AC#1,450,\"Jet A\"\r\n", "AC#1,N1,x\r\n",
         "AC#10,451,\"Jet B\"\r\nAC#10,250,\"Jet C\"\r\n", "AC#10,N2,x\r\n",
         "AC#1,450,\"Jet A\"\r\nAC#10,451,\"Jet B\"\r\nAC#11,250,\"Jet C\"\r\n",
         "AC#1,N1,x\r\nAC#10,N2,x\r\n"},
        {"a registration that looks like the id", "AC#1,450,\"Jet A\"\r\n", "AC#1,AC#1,x\r\n",
         "AC#1,250,\"Jet B\"\r\n", "AC#1,AC#1,x,AC#1,y\r\n",
         "AC#1,450,\"Jet A\"\r\nAC#2,250,\"Jet B\"\r\n", "AC#1,AC#1,x\r\nAC#2,AC#1,x,AC#1,y\r\n"},
        {"the top 32-bit number", "AC#2147483647,450,\"Jet A\"\r\nAC#1,450,\"Jet C\"\r\n",
         "AC#2147483647,N1,x\r\n", "AC#2147483647,250,\"Jet B\"\r\n", "AC#2147483647,N2,x\r\n",
         "AC#2147483647,450,\"Jet A\"\r\nAC#1,450,\"Jet C\"\r\nAC#2,250,\"Jet B\"\r\n",
         "AC#2147483647,N1,x\r\nAC#2,N2,x\r\n"},
        {"a number beyond 32 bits", "AC#9223372036854775807,450,\"Jet A\"\r\n", "AC#9223372036854775807,N1,x\r\n",
         "AC#9223372036854775807,250,\"Jet B\"\r\n", "AC#9223372036854775807,N2,x\r\n",
         "AC#9223372036854775807,450,\"Jet A\"\r\nAC#1,250,\"Jet B\"\r\n",
         "AC#9223372036854775807,N1,x\r\nAC#1,N2,x\r\n"},
        // A flight finds its aircraft by its id as written first, else without
        // regard to case, as every look-up of the plan does.
        {"a flight id in another case", "AC#1,450,\"Jet A\"\r\n", "AC#1,N1,x\r\n",
         "AC#1,250,\"Jet B\"\r\n", "ac#1,N2,x\r\n", "AC#1,450,\"Jet A\"\r\nAC#2,250,\"Jet B\"\r\n",
         "AC#1,N1,x\r\nAC#2,N2,x\r\n"},
        {"ids that differ only in case: the exact one first", "AC#1,450,\"Jet A\"\r\n", "AC#1,N1,x\r\n",
         "AC#1,250,\"Jet B\"\r\nac#1,260,\"Jet C\"\r\n", "ac#1,N2,x\r\nAc#1,N3,x\r\nAC#1,N4,x\r\n",
         "AC#1,450,\"Jet A\"\r\nAC#2,250,\"Jet B\"\r\nAC#3,260,\"Jet C\"\r\n",
         "AC#1,N1,x\r\nAC#3,N2,x\r\nAC#2,N3,x\r\nAC#2,N4,x\r\n"},
        {"a known title under an id in another case", "AC#5,450,\"Jet A\"\r\n", "AC#5,N1,x\r\n",
         "AC#1,250,\"Jet A\"\r\n", "ac#1,N2,x\r\n", "AC#5,450,\"Jet A\"\r\n", "AC#5,N1,x\r\nAC#5,N2,x\r\n"},
    };
    for (const Case& c : cases) {
        TempFolder work;
        const std::vector<tProjectEntry> entries = {
            {work.Write("1/FlightPlans.txt", c.plans1).string(), work.Write("1/Aircraft.txt", c.aircraft1).string(), "", 0},
            {work.Write("2/FlightPlans.txt", c.plans2).string(), work.Write("2/Aircraft.txt", c.aircraft2).string(), "", 0}};
        // The empty suffix makes the outputs Aircraft.txt and FlightPlans.txt in the work folder.
        const auto result = modProject::MergeEntries(entries, work.Path(), "");
        ASSERT_EQ(result.Result, modProject::MergeResult::Status::Ok) << c.name;
        EXPECT_EQ(ReadFileText(work / "Aircraft.txt"), c.mergedAircraft) << c.name;
        EXPECT_EQ(ReadFileText(work / "FlightPlans.txt"), c.mergedPlans) << c.name;
    }
}

// The comment lines (and blank lines) of each aircraft file travel with the
// aircraft copied from it: those above its first aircraft head its part of the
// merged file, those of an aircraft whose title is there already wait for the
// next aircraft copied from the same file or end its part. A file that gives
// the merged file no aircraft gives it no comment line.
TEST(ProjectMergeEntries, CommentLinesGoWithTheAircraftCopiedFromTheirFile) {
    struct Case {
        const char* name;
        const char* aircraft1;
        const char* aircraft2;
        const char* mergedAircraft;
    };
    // In the first row AC#7's title is already known, so its comment line waits and comes out just
    // before the lines of AC#8. File two's AC#1 becomes AC#3. The LF row shows line ends coming
    // out as CRLF.
    const Case cases[] = {
        {"head, between and end of both files, an id renumbered and a title known",
         "; first file\r\nAC#1,450,\"Jet A\"\r\n; of B\r\nAC#2,300,\"Jet B\"\r\n; end of first\r\n",
         "// second file\r\n\r\nAC#1,250,\"Jet C\"\r\n   ; of A again\r\nAC#7,450,\"Jet A\"\r\n\t// of D\r\n"
         "AC#8,200,\"Jet D\"\r\n; end of second\r\n",
         "; first file\r\nAC#1,450,\"Jet A\"\r\n; of B\r\nAC#2,300,\"Jet B\"\r\n; end of first\r\n"
         "// second file\r\n\r\nAC#3,250,\"Jet C\"\r\n   ; of A again\r\n\t// of D\r\nAC#8,200,\"Jet D\"\r\n"
         "; end of second\r\n"},
        {"a file whose aircraft are all known gives no comment line", "; first\r\nAC#1,450,\"Jet A\"\r\n",
         "; second, all known\r\nAC#5,450,\"Jet A\"\r\n; its end\r\n", "; first\r\nAC#1,450,\"Jet A\"\r\n"},
        {"the last aircraft known: its lines end the file's part", "AC#1,450,\"Jet A\"\r\n",
         "AC#2,300,\"Jet B\"\r\n; of A\r\nAC#3,450,\"Jet A\"\r\n",
         "AC#1,450,\"Jet A\"\r\nAC#2,300,\"Jet B\"\r\n; of A\r\n"},
        {"the first aircraft known: the head stays at the top of the file's part", "AC#1,450,\"Jet A\"\r\n",
         "; head two\r\nAC#3,450,\"Jet A\"\r\n; of B\r\nAC#2,300,\"Jet B\"\r\n",
         "AC#1,450,\"Jet A\"\r\n; head two\r\n; of B\r\nAC#2,300,\"Jet B\"\r\n"},
        {"LF line ends", "; one\nAC#1,450,\"Jet A\"\n", "AC#2,300,\"Jet B\"\n; two\n",
         "; one\r\nAC#1,450,\"Jet A\"\r\nAC#2,300,\"Jet B\"\r\n; two\r\n"},
        {"files without comment lines gain none", "AC#1,450,\"Jet A\"\r\n", "AC#2,300,\"Jet B\"\r\n",
         "AC#1,450,\"Jet A\"\r\nAC#2,300,\"Jet B\"\r\n"},
    };
    for (const Case& c : cases) {
        TempFolder work;
        const std::vector<tProjectEntry> entries = {
            {work.Write("1/FlightPlans.txt", "AC#1,N1,x\r\n").string(), work.Write("1/Aircraft.txt", c.aircraft1).string(),
             "", 0},
            {work.Write("2/FlightPlans.txt", "AC#1,N2,x\r\n").string(), work.Write("2/Aircraft.txt", c.aircraft2).string(),
             "", 0}};
        // Every plan is a single AC#1 line, so only the merged aircraft file is checked.
        const auto result = modProject::MergeEntries(entries, work.Path(), "");
        ASSERT_EQ(result.Result, modProject::MergeResult::Status::Ok) << c.name;
        EXPECT_EQ(ReadFileText(work / "Aircraft.txt"), c.mergedAircraft) << c.name;
    }
}

// The id a flight-plan line's flight flies: its first field, trimmed, as the
// plan reader takes it; nothing for blank and comment lines.
std::optional<std::string> FlightIdOf(std::string_view line) {
    const std::string_view t = TrimView(line);
    if (t.empty() || t.front() == ';' || t.starts_with("//")) return std::nullopt;
    const size_t comma = t.find(',');
    // A comma after ';' or "//" lies inside a comment. npos is the largest value, so min picks
    // whichever marker comes first, and with neither present any comma passes. Example: in "AC#1 ;
    // x, y" the comma at 8 lies past ';' at 5, so the line has no id.
    if (comma == std::string_view::npos || comma > std::min(t.find(';'), t.find("//"))) return std::nullopt;
    return std::string(TrimView(t.substr(0, comma)));
}

// The aircraft of an aircraft file, in order, read as the plan reader reads
// them: (id, title as the merge compares titles).
using AircraftList = std::vector<std::pair<std::string, std::string>>;
AircraftList TitlesById(const std::string& text) {
    AircraftList titles;
    for (std::string_view line : SplitLines(text))
        if (const auto a = modConfig::ParseAircraftLine(line))
            titles.emplace_back(a->AircraftId, UCase(ReplaceAll(a->Title, "\"", "")));
    return titles;
}

// The title a flight of this id flies: the first aircraft of the id as
// written, else the first of the id in any case; nothing when none has it.
std::optional<std::string> TitleOf(const AircraftList& aircraft, std::string_view id) {
    for (const auto& [aircraftId, title] : aircraft)
        if (aircraftId == id) return title;
    for (const auto& [aircraftId, title] : aircraft)
        if (EqualsNoCase(aircraftId, id)) return title;
    return std::nullopt;
}

// Random hand-edited project entries: blanks around ids and titles, comments
// with commas, ids twice, titles in other cases, registrations that look like
// ids, commented-out aircraft. After the merge every flight flies the title it
// flew before, and only its leading id changed.
TEST(ProjectMergeEntries, PropertyEveryFlightFliesItsTitleAndOnlyItsLeadingIdChanges) {
    // A fixed seed makes every round repeat exactly, so a failing round can be run again.
    std::mt19937 random(20261213);
    // The modulo keeps the index inside any of the arrays below.
    auto pick = [&random](const auto& list) { return list[random() % std::size(list)]; };
    // Lower-case, top-32-bit and non-numeric ids stress matching and renumbering.
    const char* ids[] = {"AC#1", "AC#2", "AC#3", "AC#10", "ac#2", "AC#2147483647", "AC#x"};
    const char* titles[] = {"Jet A", "JET A", "Jet B", "Jet C", "Prop D"};
    // The repeated empty strings make "no blank" the likelier pick.
    const char* blanks[] = {"", "", " ", "\t", "  "};
    const char* comments[] = {"", "", "", " ; leased, back in May", " // a, b", ";x"};
    for (int round = 0; round < 100; ++round) {
        TempFolder work;
        std::vector<tProjectEntry> entries;
        std::vector<std::string> planLines;
        std::vector<AircraftList> before;  // per line: the entry's aircraft
        std::vector<size_t> entryOfLine;
        const size_t entryCount = 1 + random() % 3;
        for (size_t e = 0; e < entryCount; ++e) {
            std::string aircraft;
            for (size_t n = random() % 5; n > 0; --n) {
                const bool quoted = random() % 4 != 0;
                // One aircraft line in six is commented out with "; ". Blanks surround each field,
                // three titles in four are quoted, and a trailing comment sometimes holds commas.
                aircraft += std::string(random() % 6 == 0 ? "; " : "") + pick(blanks) + pick(ids) + pick(blanks) + "," +
                            pick(blanks) + std::to_string(100 + random() % 400) + "," + pick(blanks) +
                            (quoted ? "\"" : "") + pick(titles) + (quoted ? "\"" : "") + pick(blanks) +
                            pick(comments) + "\r\n";
            }
            std::string plans;
            for (size_t n = 1 + random() % 5; n > 0; --n) {
                if (random() % 5 == 0) {
                    // A comment line holding commas and an id, or a blank line; neither may
                    // change.
                    plans += random() % 2 ? "// comment, AC#1,\r\n" : "\r\n";
                    continue;
                }
                // Ids also appear in later fields, so the check can see that only the first one
                // changes.
                plans += std::string(pick(blanks)) + pick(ids) + pick(blanks) + "," + pick(ids) + ",10%,WEEK,IFR," +
                         pick(ids) + "," + pick(ids) + pick(comments) + "\r\n";
            }
            const std::string folder = std::to_string(e);
            // The first entry always has an aircraft file and the others three times in four.
            const bool withAircraft = e == 0 || random() % 4 != 0;
            entries.push_back({work.Write(folder + "/FlightPlans.txt", plans).string(),
                               withAircraft ? work.Write(folder + "/Aircraft.txt", aircraft).string() : "", "", 0});
            // Each plan line is paired with its own entry's aircraft, since one id names different
            // aircraft in different entries.
            const auto titlesBefore = withAircraft ? TitlesById(aircraft) : AircraftList{};
            for (std::string_view line : SplitLines(plans)) {
                planLines.emplace_back(line);
                before.push_back(titlesBefore);
            }
        }
        ASSERT_EQ(modProject::MergeEntries(entries, work.Path(), "").Result, modProject::MergeResult::Status::Ok);
        const auto titlesAfter = TitlesById(ReadFileText(work / "Aircraft.txt"));
        const std::string plansAfter = ReadFileText(work / "FlightPlans.txt");
        const auto linesAfter = SplitLines(plansAfter);
        // The merge keeps every line, so the k-th line after the merge matches the k-th before.
        ASSERT_EQ(linesAfter.size(), planLines.size()) << "round " << round;
        for (size_t k = 0; k < planLines.size(); ++k) {
            const std::string& was = planLines[k];
            const std::string_view is = linesAfter[k];
            const auto idBefore = FlightIdOf(was);
            // Blank lines, comment lines and lines without a leading id field come through
            // unchanged.
            if (!idBefore) {
                EXPECT_EQ(is, was) << "round " << round;
                continue;
            }
            const auto idAfter = FlightIdOf(is);
            ASSERT_TRUE(idAfter) << "round " << round << ": " << is;
            // Only the leading id changed: the text before and after it is as it was.
            const size_t at = was.find(*idBefore);
            ASSERT_EQ(is.substr(0, at), std::string_view(was).substr(0, at)) << "round " << round << ": " << is;
            EXPECT_EQ(is.substr(at + idAfter->size()), std::string_view(was).substr(at + idBefore->size()))
                << "round " << round << ": " << was << " -> " << is;
            const auto flew = TitleOf(before[k], *idBefore);
            if (!flew) continue;  // no aircraft of its own before the merge
            // The title is looked up by the new id in the merged aircraft, in the same
            // exact-then-case-blind way.
            const auto flies = TitleOf(titlesAfter, *idAfter);
            ASSERT_TRUE(flies) << "round " << round << ": " << is;
            EXPECT_EQ(*flies, *flew) << "round " << round << ": " << was << " -> " << is;
        }
    }
}

}  // namespace
