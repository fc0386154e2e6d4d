// The comment lines of the aircraft and airports files, through every path
// that reads, changes and writes the plan aircraft and the plan airports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/model/PlanFiles.h"
#include "core/model/Undo.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/AppState.h"
#include "core/shuffle/ShuffleCommand.h"
#include "core/simulator/FSAircraft.h"

namespace fs = std::filesystem;

namespace {

// A file given line by line: "#n" stands for entry n (aircraft AC#n, airport
// K00n), any other line is taken as it stands.
using Lines = std::vector<std::string>;

std::string AircraftLine(int n) {
    return "AC#" + std::to_string(n) + "," + std::to_string(400 + n) + ",\"Plane " + std::to_string(n) + "\"";
}

std::string AirportLine(int n) {
    char code[8];
    std::snprintf(code, sizeof code, "K%03d", n);
    return std::string(code) + ",N" + std::to_string(n) + "*00.00',W" + std::to_string(n) + "*00.00'," +
           std::to_string(n) + "00";
}

int EntryOf(const std::string& line) { return line.size() > 1 && line[0] == '#' ? std::stoi(line.substr(1)) : 0; }

// The lines with each entry written out.
Lines Written(const Lines& lines, std::string (*entry)(int)) {
    Lines out;
    for (const std::string& line : lines) out.push_back(EntryOf(line) ? entry(EntryOf(line)) : line);
    return out;
}

std::string Text(const Lines& lines, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + lineEnd;
    return text;
}

int EntryCount(const Lines& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return EntryOf(l); }));
}

// The flight plans file: one flight per aircraft.
std::string FlightsOf(const Lines& aircraft) {
    std::string text;
    for (const std::string& line : aircraft)
        if (const int n = EntryOf(line))
            text += "AC#" + std::to_string(n) + ",N" + std::to_string(n) +
                    ",50%,24Hr,IFR,01:00:00,02:00:00,100,F,1,K001,03:00:00,04:00:00,110,R,2,K002\r\n";
    return text;
}

class TrafficFileComments : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        modUndo::ClearUndoState();
        modProject::ResetProject();
        ResetPlanSet();
        ResetAppState();
        gFSAircraft.clear();
        gBackupPlan = false;
    }
};

// The paths that change the plan aircraft before a save, and what each does
// to the lines of the aircraft file: comment lines stay where they stood, so
// the file saved is the file read with only the changed entry's line changed.
enum class Path {
    Save,             // read and saved unchanged
    SaveAs,           // saved under another name
    MasterFile,       // the aircraft file is the master aircraft file
    Renumber,         // the entry with comment lines above it renumbered (editor)
    DeleteCommented,  // the entry with comment lines above it deleted (editor)
    DeleteFirst,      // the first entry deleted: the head stays at the top
    DeleteLast,       // the last entry deleted: its lines stay at the end
    DeleteTwo,        // both at once
    DeleteAll,        // every entry: the file keeps its comment lines alone
    Substitute,       // its flights given to the first aircraft (editor)
    Merge,            // merged as the one entry of a project
    Undo,             // the list rebuilt as the shuffle rebuilds it, then undone
    Cancel,           // the last entry deleted in the editor, then Cancel
};

struct Shape {
    const char* Label;
    Lines File;  // for both files
    int Commented;  // an entry with comment lines above it (not the first)
    const char* LineEnd;
};

// Two comment lines at the top, one after the 10th entry.
const Lines kHandMadeFile = {"; Aircraft list, maintained by hand", "// do not reorder", "#1", "#2", "#3", "#4", "#5",
                             "#6", "#7", "#8", "#9", "#10", "; --- regional ---", "#11", "#12"};

const Shape kShapes[] = {
    {"a head and a section mark", kHandMadeFile, 11, "\r\n"},
    {"the same with LF line ends", kHandMadeFile, 11, "\n"},
    {"between the entries and at the end", {"#1", "; of two", "#2", "// of three", "", "#3", "; end", ""}, 2, "\r\n"},
    {"blank lines and indented comment lines", {"", "\t", "#1", "   ; indented", "\t// tabbed", "#2", "  ", "#3"}, 2,
     "\r\n"},
    {"above the last entry only", {"#1", "#2", "; the last one", "#3"}, 3, "\r\n"},
    {"no comment line", {"#1", "#2", "#3"}, 2, "\r\n"},
};

// The last entry's number.
int LastOf(const Lines& file) {
    int last = 0;
    for (const std::string& line : file) last = std::max(last, EntryOf(line));
    return last;
}

// The lines of the aircraft file as the path leaves them.
Lines AircraftAfter(Path path, const Shape& shape) {
    Lines lines = Written(shape.File, AircraftLine);
    const auto erase = [&](int n) { lines.erase(std::find(lines.begin(), lines.end(), AircraftLine(n))); };
    switch (path) {
        case Path::Renumber:
            *std::find(lines.begin(), lines.end(), AircraftLine(shape.Commented)) =
                "AC#99," + std::to_string(400 + shape.Commented) + ",\"Plane " + std::to_string(shape.Commented) + "\"";
            break;
        case Path::DeleteCommented: erase(shape.Commented); break;
        case Path::DeleteFirst: erase(1); break;
        case Path::DeleteLast: erase(LastOf(shape.File)); break;
        case Path::DeleteTwo:
            erase(shape.Commented);
            if (LastOf(shape.File) != shape.Commented) erase(LastOf(shape.File));
            break;
        case Path::DeleteAll: std::erase_if(lines, [](const std::string& l) { return l.starts_with("AC#"); }); break;
        default: break;
    }
    return lines;
}

TEST_F(TrafficFileComments, EveryPathKeepsTheCommentLinesOfBothFilesWhereTheyStood) {
    const std::pair<Path, const char*> paths[] = {
        {Path::Save, "save"},          {Path::SaveAs, "save as"},
        {Path::MasterFile, "master aircraft file"}, {Path::Renumber, "renumber"},
        {Path::DeleteCommented, "delete an entry with comments above it"}, {Path::DeleteFirst, "delete the first"},
        {Path::DeleteLast, "delete the last"},  {Path::DeleteTwo, "delete both"},
        {Path::DeleteAll, "delete all"},        {Path::Substitute, "substitute"},
        {Path::Merge, "merge"},                 {Path::Undo, "undo of a rebuilt list"},
        {Path::Cancel, "Cancel after a delete"}};
    for (const Shape& shape : kShapes) {
        for (const auto& [path, pathLabel] : paths) {
            SCOPED_TRACE(std::string(shape.Label) + "; " + pathLabel);
            Clear();
            TempFolder folder;
            ProgramFolder program;
            const std::string aircraftText = Text(Written(shape.File, AircraftLine), shape.LineEnd);
            const std::string airportsText = Text(Written(shape.File, AirportLine), shape.LineEnd);
            const fs::path plans = folder.Write("FlightPlans_T.txt", FlightsOf(shape.File));
            fs::path aircraftFile = folder.Write("Aircraft_T.txt", aircraftText);
            fs::path airportsFile = folder.Write("Airports_T.txt", airportsText);
            if (path == Path::MasterFile) {
                // The plan's own file, unused while the master file is on.
                folder.Write("Aircraft_T.txt", Text({AircraftLine(1)}));
                aircraftFile = folder.Write("Master/Aircraft.txt", aircraftText);
                gMasterAircraftOn = true;
                gMasterAircraftFile = aircraftFile.string();
            }
            for (int n = 1; n <= LastOf(shape.File); ++n) {
                tFSAircraft installed;
                installed.Title = "Plane " + std::to_string(n);
                installed.CruiseSpeed = 400 + n;
                gFSAircraft.push_back(installed);
            }
            PlanFixtures::UsePlanPath(plans);
            ASSERT_TRUE(modConfig::ReadAirportsTxt());
            ASSERT_TRUE(modConfig::ReadAircraftTxt());
            ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
            ASSERT_EQ(static_cast<int>(gPlanAircraft.size()), EntryCount(shape.File));

            ScriptedUserInterface ui;
            modPlanAircraftEdit::PlanAircraftSession editor;
            editor.Open();
            const auto row = [](int n) {
                const auto it = std::find_if(gPlanAircraft.begin(), gPlanAircraft.end(), [n](const tPlanAircraft& a) {
                    return a.AircraftId == "AC#" + std::to_string(n);
                });
                return static_cast<int32_t>(it - gPlanAircraft.begin());
            };
            const auto remove = [&](std::vector<int32_t> rows) {
                // One flight per aircraft; the message's wording aside.
                ui.ExpectMessage(modPlanAircraftEdit::kDeleteQuestion, MsgResult::vbYes)
                    .ExpectMessage(std::to_string(rows.size()) + " flight*");
                ASSERT_TRUE(editor.Delete(rows));
            };
            switch (path) {
                case Path::SaveAs:
                    PlanFixtures::UsePlanPath(folder / "FlightPlans_New.txt");
                    aircraftFile = folder / "Aircraft_New.txt";
                    airportsFile = folder / "Airports_New.txt";
                    break;
                case Path::Renumber:
                    ui.ExpectInput(std::string("99"));
                    editor.Renumber(row(shape.Commented));
                    break;
                case Path::DeleteCommented: remove({row(shape.Commented)}); break;
                case Path::DeleteFirst: remove({row(1)}); break;
                case Path::DeleteLast: remove({row(LastOf(shape.File))}); break;
                case Path::DeleteTwo:
                    if (LastOf(shape.File) == shape.Commented)
                        remove({row(shape.Commented)});
                    else
                        remove({row(shape.Commented), row(LastOf(shape.File))});
                    break;
                case Path::DeleteAll: {
                    std::vector<int32_t> all(gPlanAircraft.size());
                    for (size_t r = 0; r < all.size(); ++r) all[r] = static_cast<int32_t>(r);
                    remove(all);
                    break;
                }
                case Path::Substitute:
                    editor.SetSubstituteChoice(0);
                    ui.ExpectMessage(modPlanAircraftEdit::kSubstituteQuestion, MsgResult::vbYes)
                        .ExpectMessage("1 flight*");
                    editor.Substitute(row(shape.Commented));
                    break;
                case Path::Undo: {
                    ASSERT_TRUE(modUndo::SaveUndoState());
                    modShuffle::BuildShuffleAircraftList({1});
                    ASSERT_EQ(gPlanAircraft.size(), 1u);
                    ASSERT_TRUE(modUndo::RestoreUndoState());
                    break;
                }
                case Path::Cancel:
                    remove({row(LastOf(shape.File))});
                    editor.Cancel();
                    break;
                default: break;
            }
            ui.VerifyAllMet();
            if (path == Path::Merge) {
                gFSVersion = 2;
                gProjectHeader = {"1.1", 1};
                gProjectEntries = {{plans.string(), aircraftFile.string(), "", 0}};
                gProjectPath = folder.Write("Project/p.aip", "").string();
                folder.Write("Project/Airports.txt", airportsText);
                ui.ExpectInput(std::string("_P"));
                int window = 0;
                ASSERT_TRUE(modProject::CompileProject(true, false, &window));
                EXPECT_EQ(ReadFileText(folder / "Project/Aircraft_P.txt"), Text(AircraftAfter(path, shape)));
                EXPECT_EQ(ReadFileText(folder / "Project/Airports_P.txt"), airportsText);
                continue;
            }
            ASSERT_TRUE(modConfig::SavePlanFiles());
            EXPECT_EQ(ReadFileText(aircraftFile), Text(AircraftAfter(path, shape)));
            EXPECT_EQ(ReadFileText(airportsFile), Text(Written(shape.File, AirportLine)));
            if (path == Path::MasterFile) {
                EXPECT_EQ(folder.Read("Aircraft_T.txt"), Text({AircraftLine(1)}));
            }
            // Read and saved again, both files stay as they are.
            const std::string aircraftSaved = ReadFileText(aircraftFile);
            const std::string airportsSaved = ReadFileText(airportsFile);
            ASSERT_TRUE(modConfig::ReadAirportsTxt());
            ASSERT_TRUE(modConfig::ReadAircraftTxt());
            ASSERT_TRUE(modConfig::SavePlanFiles());
            EXPECT_EQ(ReadFileText(aircraftFile), aircraftSaved);
            EXPECT_EQ(ReadFileText(airportsFile), airportsSaved);
        }
    }
}

}  // namespace
