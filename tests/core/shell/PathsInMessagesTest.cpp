// Every message, progress text and tooltip that names a path shows it as a
// message shows any path: in Windows-1252, so that a folder named "Flugpläne"
// reads "Flugpläne" and never the file system's UTF-8 bytes ("FlugplÃ¤ne").

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ConfigFixture.h"
#include "PlanFixtures.h"
#include "ScopedState.h"
#include "TempFolder.h"
#include "core/project/Compiler.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/AppState.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/PlanOpen.h"
#include "core/simulator/ResizeGates.h"
#include "core/simulator/SceneryAirports.h"
#include "core/shuffle/AircraftTree.h"
#include "core/util/FileFaults.h"
#include "core/util/PathText.h"

namespace fs = std::filesystem;

namespace {

// The same folder name in the two encodings the file's opening comment describes. Cases write the
// first form to disk and must show only the second.
constexpr const char* kFolderUtf8 = "Flugpl\xC3\xA4ne";  // on disk
constexpr const char* kFolder1252 = "Flugpl\xE4ne";      // in a message

// A settings store that lives in a file, as the INI file of Linux does.
class FileSettingsStore : public MemorySettingsStore {
public:
    // Set per case; FileName reports it, so texts that name the settings file name this path.
    std::string File;
    std::string FileName() const override { return File; }
};

// One run: a temporary folder holding "Flugpläne", the program folder, the
// settings and a user interface that takes any message.
struct PathRun {
    // The program folder is created under the temporary folder, and the store is installed, so
    // settings reads and writes for the case go to this store.
    PathRun() {
        ResetAppState();
        modProject::ResetProject();
        gFSVersion = 1;
        program.emplace(work.Path() / "program");
        fs::create_directories(work.Path() / "program");
        SetSettingsStore(&store);
    }
    // The store is uninstalled here because the member is destroyed after this body runs;
    // otherwise the settings code would keep a pointer to a dead object. The scenery list is
    // cleared because scenery cases fill it.
    ~PathRun() {
        SetSettingsStore(nullptr);
        modProject::ResetProject();
        ResetAppState();
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
    }
    // A path below "Flugpläne" as it lies on disk, and as a message shows it
    // (the temporary folder's own name is ASCII).
    fs::path Disk(const std::string& below) const { return work.Path() / kFolderUtf8 / below; }
    // Built by hand from the single-byte name, so the expected text does not depend on the
    // conversion under test. Only the temporary folder, whose name is ASCII, goes through
    // TextFromPath.
    std::string Shown(const std::string& below) const {
        return TextFromPath(work.Path()) + "/" + kFolder1252 + "/" + below;
    }
    // Stores the simulator folder below "Flugpläne" as the machine setting EXE Path, so scans and
    // resizes run under the non-ASCII folder.
    void PointSimulatorAt(const std::string& below) {
        store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
                         TextFromPath(Disk(below)));
    }
    // A project in "Flugpläne/Project" with one entry whose aircraft file is
    // "Flugpläne/Aircraft_1.txt".
    void ArrangeProject() {
        // The plan and aircraft files sit directly in the folder, while the project and its
        // airports file sit one level down, so messages name paths at two depths.
        work.Write(std::string(kFolderUtf8) + "/FlightPlans_1.txt", "AC#1,N1,1%,1Hr,IFR\r\n");
        work.Write(std::string(kFolderUtf8) + "/Aircraft_1.txt", "AC#1,450,\"Boeing 737\"\r\n");
        work.Write(std::string(kFolderUtf8) + "/Project/p.aip", "");
        work.Write(std::string(kFolderUtf8) + "/Project/Airports.txt", "KSEA,N47*26.9',W122*18.5',433\r\n");
        gProjectPath = TextFromPath(Disk("Project/p.aip"));
        gProjectHeader = {"1.1", 1};
        gProjectEntries = {{TextFromPath(Disk("FlightPlans_1.txt")), TextFromPath(Disk("Aircraft_1.txt")), "one", 0}};
    }
    // The result is the last message, or "(no message)" when none appeared; no pattern here
    // matches that text.
    std::string Merge() {
        modProject::CompileProject(true, false, nullptr);
        return LastMessage();
    }
    std::string LastMessage() const { return ui.Shown().empty() ? std::string("(no message)") : ui.Shown().back().prompt; }

    TempFolder work;
    std::optional<ScopedAppPath> program;
    FileSettingsStore store;
    AnyMessageUserInterface ui;
};

// "*" stands for any text.
bool Matches(std::string_view text, std::string_view pattern) {
    // Matches recursively on the remaining text and pattern. An empty pattern matches only empty
    // text.
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        // A '*' tries every split, from the empty match to the whole rest, so "*" at the end
        // matches any tail and "a*" also matches "a".
        for (size_t i = 0; i <= text.size(); ++i)
            if (Matches(text.substr(i), pattern.substr(1))) return true;
        return false;
    }
    return !text.empty() && text.front() == pattern.front() && Matches(text.substr(1), pattern.substr(1));
}

struct PathCase {
    const char* label;
    // Arranges and runs; gives what the user was shown and the pattern it must match.
    std::function<std::pair<std::string, std::string>(PathRun&)> act;
};

// Lets the test framework print the case label for a parameter instead of its raw contents.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.label; }

class PathsInMessages : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathsInMessages, NameTheFolderInWindows1252) {
    PathRun run;
    // Each case must match its pattern, contain the single-byte name, and contain no UTF-8 form of
    // it. A message that showed the raw on-disk name therefore fails twice.
    const auto [shown, pattern] = GetParam().act(run);
    EXPECT_TRUE(Matches(shown, pattern)) << "shown:    " << shown << "\nexpected: " << pattern;
    EXPECT_NE(shown.find(kFolder1252), std::string::npos) << shown;
    EXPECT_EQ(shown.find(kFolderUtf8), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathsInMessages,
    ::testing::Values(
        PathCase{"merge: an input that is missing",
                 [](PathRun& r) {
                     r.ArrangeProject();
                     // Removing the aircraft file after arranging the project makes the merge stop
                     // on a missing input.
                     fs::remove(r.Disk("Aircraft_1.txt"));
                     return std::pair{r.Merge(), "File '" + r.Shown("Aircraft_1.txt") + "' not found."};
                 }},
        PathCase{"merge: an output that cannot be written",
                 [](PathRun& r) {
                     r.ArrangeProject();
                     // deny is held until the lambda returns, so writes below Project fail during
                     // the merge. The '*' stands for the reason the system gives.
                     const auto deny = FileFaults::DenyWritesUnder(r.Disk("Project"));
                     return std::pair{r.Merge(), "Couldn't write the merged files.\r\n\r\nFile '" +
                                                     r.Shown("Project/FlightPlans.txt") + "' could not be written: *"};
                 }},
        PathCase{"merge: an output that is a folder (the save's refusal)",
                 [](PathRun& r) {
                     r.ArrangeProject();
                     // A folder sitting where the merged plan file should go makes the save
                     // refuse. The expected text also says that no merged file was changed.
                     fs::create_directories(r.Disk("Project/FlightPlans.txt"));
                     const std::string file = r.Shown("Project/FlightPlans.txt");
                     return std::pair{r.Merge(), "Couldn't write the merged files.\r\n\r\nFile '" + file +
                                                     "' could not be written: it is not a regular file.\r\n\r\n"
                                                     "None of the merged files was changed."};
                 }},
        PathCase{"merge: no airports file in the project folder",
                 [](PathRun& r) {
                     r.ArrangeProject();
                     fs::remove(r.Disk("Project/Airports.txt"));
                     return std::pair{r.Merge(), "File 'Airports.txt' not found in Project folder.\r\n" +
                                                     r.Shown("Project/Airports.txt")};
                 }},
        PathCase{"gate resize: a scenery file that refuses writing",
                 [](PathRun& r) {
                     r.PointSimulatorAt("FS");
                     r.work.Write(std::string(kFolderUtf8) + "/FS/SCENEDB/AFDFILES/SCENERY/a.bgl", "x");
                     // The resize needs a simulator folder holding a scenery file it cannot write.
                     // The message's tail after the first line is left open by the '*'.
                     const auto deny = FileFaults::DenyWritesOf(r.Disk("FS/SCENEDB/AFDFILES/SCENERY/a.bgl"));
                     modResizeGates::tResizeRequest request;
                     request.Size = 12.5f;
                     modResizeGates::RunResize(request, nullptr);
                     return std::pair{r.LastMessage(), "Resizing the gates stopped: The file '" +
                                                           r.Shown("FS/SCENEDB/AFDFILES/SCENERY/a.bgl") +
                                                           "' cannot be opened for writing.\r\n*"};
                 }},
        PathCase{"no simulator folder: the settings file to set it in",
                 [](PathRun& r) {
                     r.store.File = TextFromPath(r.Disk("quellmar.ini"));
                     // WINEPREFIX points at a folder that was never created, for as long as the
                     // case runs, while the settings file is named under "Flugpläne".
                     const ScopedEnv wine("WINEPREFIX", TextFromPath(r.work.Path() / "no-wine"));
                     return std::pair{modPlanOpen::NoInstalledAircraftText(),
                                      "*Set it in the [Machine] section of '" + r.Shown("quellmar.ini") + "' as *"};
                 }},
        PathCase{"scenery scan: the file that is damaged",
                 [](PathRun& r) {
                     r.PointSimulatorAt("FS");
                     // Here the non-ASCII part is the damaged file's own name, not a folder, so
                     // the message names a bare file name.
                     r.work.Write(std::string(kFolderUtf8) + "/FS/SCENEDB/AFDFILES/SCENERY/" + kFolderUtf8 + ".bgl",
                                  "xx");
                     std::vector<tSceneryAirport> airports;
                     int32_t count = 0;
                     modAFDBGL::LoadAFDAirports(airports, count);
                     return std::pair{r.LastMessage(), "Error during getting Flight Simulator Scenery (" +
                                                           std::string(kFolder1252) + ".bgl).\r\n*"};
                 }},
        PathCase{"scenery scan: the progress text",
                 [](PathRun& r) {
                     r.PointSimulatorAt("FS");
                     r.work.Write(std::string(kFolderUtf8) + "/FS/SCENEDB/AFDFILES/SCENERY/" + kFolderUtf8 + ".bgl",
                                  "xx");
                     std::vector<tSceneryAirport> airports;
                     int32_t count = 0;
                     modAFDBGL::LoadAFDAirports(airports, count);
                     const auto& texts = r.ui.ProgressTexts();
                     // Only the last progress text is compared. With no progress at all the text
                     // is empty, which fails the match.
                     return std::pair{texts.empty() ? std::string() : texts.back(),
                                      "Getting Flight Simulator Scenery (File '" + std::string(kFolder1252) +
                                          ".bgl') ..."};
                 }},
        PathCase{"compile: an aircraft file named from the plan's suffix",
                 [](PathRun& r) {
                     // Points the program folder at the one created for this run.
                     r.program->Set(r.work.Path() / "program");
                     // The plan's suffix carries the non-ASCII name, and the aircraft file named
                     // from that suffix is removed if present. Compiling must then report that
                     // aircraft file by name and full path.
                     const fs::path plan = PlanFixtures::WriteSmallPlan(r.Disk(""), std::string("_") + kFolderUtf8);
                     fs::remove(r.Disk(std::string("Aircraft_") + kFolderUtf8 + ".txt"));
                     modCompiler::CompileFlightplan(plan, false, false, nullptr, {});
                     const std::string name = std::string("Aircraft_") + kFolder1252 + ".txt";
                     return std::pair{r.LastMessage(), "File '" + name +
                                                           "' not found. Please copy the file to the Flightplan "
                                                           "folder.\r\n" +
                                                           r.Shown(name)};
                 }},
        PathCase{"shuffle tree: the tooltip of an aircraft",
                 [](PathRun& r) {
                     tFSAircraft a;
                     a.Title = "Dash 8";
                     a.AtcAirline = "X";
                     a.CfgPath = r.Disk("Aircraft/Dash 8/aircraft.cfg");
                     const std::vector<tFSAircraft> installed = {a};
                     modAircraftTrees::AircraftTree tree(modAircraftTrees::TreeKind::Shuffle);
                     tree.Fill(modAircraftTrees::TreeView::Airlines, installed);
                     const int32_t node = tree.Find("##DASH 8");
                     // The window shows the path whole; a text of the tree names it as a message does.
                     EXPECT_EQ(tree.TooltipFile(node, installed), a.CfgPath);
                     return std::pair{tree.Tooltip(node, installed), r.Shown("Aircraft/Dash 8/aircraft.cfg")};
                 }}));

}  // namespace
