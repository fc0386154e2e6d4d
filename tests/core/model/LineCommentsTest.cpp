// A comment after the fields of a line of the three plan files ("...,EDDM ;
// my note") belongs to that line's flight, aircraft or airport: every writer
// of the files and every command that reorders, copies, rebuilds or drops
// records keeps it with its record, byte for byte (its ";" or "//" and the
// blanks before it), and it goes only with its record. The files are read
// with the comments, one command runs, the files are written, and what they
// hold is compared with the records in memory before the write and with the
// comments the files held when they were read. The records are told apart by
// a field the command leaves as it is, read from the written line by a split
// of the test's own.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../shuffle/ShuffleWorld.h"
#include "SaveRefusals.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/model/PlanFiles.h"
#include "core/model/TurnAround.h"
#include "core/project/ProjectMerge.h"
#include "core/search/BatchTools.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shuffle/Mover.h"
#include "core/simulator/AirportFiles.h"

namespace fs = std::filesystem;
using PlanFixtures::SameFlight;

namespace {

using Lines = std::vector<std::string>;

std::string Text(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The three files as a user may have written them: comments after the fields
// with a ";" or a "//", with and without blanks before them, tabs and blanks
// after them, two markers in one comment; lines without one; comment lines.
const Lines kAirports = {
    "; the airports of the test world",
    "EDDF,N50*00.0000',W0*00.0000',300 ;  frankfurt hub",
    "EDDM,N49*00.0000',W0*00.0000',1400",
    "EDDH,N53*00.0000',W0*00.0000',50\t// north",
    "LFPG,N48*00.0000',W0*00.0000',390;paris   ",
    "KATL,N33*38.2200',W84*25.6900',1026 ; hub",
    "ZZZZ,N47*00.0000',W0*00.0000',0",
};
const Lines kAircraft = {
    "AC#1,450,\"Misc Jet\" // jet note",
    "; retired soon",
    "AC#2,240,\"Second Aircraft\";second note",
    "AC#3,300,\"Third Aircraft\"",
};
const Lines kFlights = {
    "; flights of the test world",
    "AC#1,D-AAA1,11%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDF,08:00:00,09:00:00,350,F,0002,EDDM ; my note",
    "AC#1,D-AAA2,12%,24Hr,IFR,06:10:00,07:10:00,350,F,0011,EDDH,08:10:00,09:10:00,350,F,0012,EDDM",
    "// the second aircraft's",
    "AC#2,D-AAA3,13%,24Hr,IFR,06:20:00,@07:20:00,350,F,0021,EDDM,08:20:00,09:20:00,350,F,0022,EDDF\t// second\tnote  ",
    "AC#3,D-AAA4,14%,24Hr,VFR,06:30:00,07:30:00,350,F,0031,EDDM,08:30:00,09:30:00,350,F,0032,EDDH;tight",
    "AC#3,D-AAA5,15%,WEEK,IFR,1/06:40:00,1/07:40:00,350,F,0041,EDDF,1/08:40:00,1/09:40:00,350,F,0042,EDDM  ;  "
    "weekly ; twice",
    "AC#2,D-AAA6,16%,24Hr,IFR,06:50:00,07:50:00,350,F,0051,EDDF,08:50:00,09:50:00,350,F,0052,EDDM // last",
    "; end",
};

// A line of a plan file split the test's own way: the fields before the first
// ";" or "//", and the comment from the blanks before that marker to the line
// end. A comment line (nothing before its marker) or a blank line has no fields.
struct SplitLine {
    std::vector<std::string> Fields;
    std::string Comment;
};
SplitLine Split(const std::string& line) {
    SplitLine split;
    size_t cut = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ';' || (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/')) {
            cut = i;
            break;
        }
    }
    size_t before = cut;
    while (before > 0 && (line[before - 1] == ' ' || line[before - 1] == '\t')) --before;
    if (before == 0) return split;
    split.Comment = line.substr(before);
    const std::string fields = line.substr(0, before);
    for (size_t start = 0;;) {
        const size_t comma = fields.find(',', start);
        std::string field = fields.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!field.empty() && (field.front() == ' ' || field.front() == '"')) field.erase(0, 1);
        while (!field.empty() && (field.back() == ' ' || field.back() == '"')) field.pop_back();
        split.Fields.push_back(field);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return split;
}

// A record of a written file: its key (a field the command leaves as it is)
// and its comment.
using Record = std::pair<std::string, std::string>;

// The records of a file's text, in file order: each line with at least
// `fields` fields, keyed by field `key`.
std::vector<Record> RecordsOf(const std::string& text, size_t fields, size_t key) {
    std::vector<Record> records;
    for (const std::string_view line : SplitLines(text)) {
        const SplitLine split = Split(std::string(line));
        if (split.Fields.size() >= fields) records.emplace_back(split.Fields[key], split.Comment);
    }
    return records;
}

// The comment each key had when the files were read.
std::map<std::string, std::string> CommentsRead(const Lines& lines, size_t fields, size_t key) {
    std::map<std::string, std::string> comments;
    for (const Record& r : RecordsOf(Text(lines), fields, key)) comments[r.first] = r.second;
    return comments;
}

// Where a flight is told apart: its percentage, or its registration for the
// commands that change percentages.
enum class FlightKey { Percent = 2, Registration = 1 };

std::string KeyOf(const tFlight& f, FlightKey key) {
    return key == FlightKey::Percent ? f.Percent.str() : f.Registration.str();
}

class LineComments : public ShuffleWorld::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        gBackupPlan = false;
        gUndoOn = true;
        // "Second Aircraft" is not installed: the shuffle drops it.
        gFSAircraft = {ShuffleWorld::Aircraft("Misc Jet", "Global Air", 7, 450),
                       ShuffleWorld::Aircraft("Third Aircraft", "Global Air", 7, 300),
                       ShuffleWorld::Aircraft("Fourth Aircraft", "Global Air", 7, 300)};
        AirlineConfig("[GLOBAL]\n# D-!!!! \nGlobal Air,100\n");
    }
    void TearDown() override {
        ClearFoundFlights();
        Fixture::TearDown();
    }

    // The three files written afresh and read.
    void Load() {
        ClearFoundFlights();
        modUndo::ClearUndoState();
        fs::remove_all(plans.Path());
        fs::create_directories(ExportFile().parent_path());
        plans.Write("Airports_T.txt", Text(kAirports));
        plans.Write("Aircraft_T.txt", Text(kAircraft));
        PlanFixtures::UsePlanPath(plans.Write("FlightPlans_T.txt", Text(kFlights)));
        ASSERT_TRUE(modConfig::ReadAirportsTxt());
        ASSERT_TRUE(modConfig::ReadAircraftTxt());
        ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
        ASSERT_EQ(gFlights.size(), 6u);
    }
    fs::path ExportFile() const { return plans.Path() / "Export" / "FlightPlans_E.txt"; }
};

// The flights' records as a writer of `flights` must write them, in order:
// each with the comment its key had when the file was read (none for a flight
// that was not in it), those `pick` sends to the file.
std::vector<Record> Expected(const std::vector<tFlight>& flights, FlightKey key,
                             const std::function<bool(const tFlight&)>& pick) {
    const auto read = CommentsRead(kFlights, 17, static_cast<size_t>(key));
    std::vector<Record> records;
    for (const tFlight& f : flights) {
        if (!pick(f)) continue;
        const auto it = read.find(KeyOf(f, key));
        records.emplace_back(KeyOf(f, key), it == read.end() ? std::string() : it->second);
    }
    return records;
}
bool InPlan(const tFlight& f) { return !f.Removed; }
bool IsRemoved(const tFlight& f) { return f.Removed; }

// The flight records of a written file (none when there is no file).
std::vector<Record> WrittenFlights(const fs::path& file, FlightKey key) {
    return fs::exists(file) ? RecordsOf(ReadFileText(file), 17, static_cast<size_t>(key)) : std::vector<Record>();
}

// The plan aircraft as the aircraft file must hold them: each with the
// comment of its title when the file was read, or none.
std::vector<Record> ExpectedAircraft(const std::vector<tPlanAircraft>& aircraft) {
    const auto read = CommentsRead(kAircraft, 3, 2);
    std::vector<Record> records;
    for (const tPlanAircraft& a : aircraft) {
        const auto it = read.find(a.Title);
        records.emplace_back(a.Title, it == read.end() ? std::string() : it->second);
    }
    return records;
}

// What a command's files are.
enum class Writes {
    TheSet,       // the save of the set: plan, "Removed Flights.txt", aircraft, airports
    AnExport,     // the flights of `exported` to an export file (and its "Removed Flights.txt")
    TheMerge,     // the project merge's flight plans and aircraft files
    AirportFile,  // "Create Airport file for Flightplan"
};

struct Command {
    const char* Name;
    std::function<void()> Run;
    Writes Output = Writes::TheSet;
    FlightKey Key = FlightKey::Percent;
    // The files come back as they were read, byte for byte.
    bool Unchanged = false;
};

TEST_F(LineComments, EveryWriterAndToolKeepsEachCommentWithItsRecordAndDropsItWithTheRecord) {
    using modFlightEdit::FlightEditSession;
    // The flights an export is to write, each marked Removed where it goes to
    // "Removed Flights.txt".
    std::vector<tFlight> exported;
    const auto edit = [](int32_t position, bool fromFound) {
        AnyMessageUserInterface ui;
        const auto result = modFlightEdit::EditFlight(position, fromFound, -1, [](FlightEditSession& s) {
            s.CheckRange = s.CheckLevels = s.CheckTimes = false;
            s.SetRegistrationText("N" + s.Working().Percent.str().substr(0, 2));
            if (s.ValidateRegistration()) s.CommitRegistration();
            s.Ok();
        });
        EXPECT_TRUE(result.Accepted);
    };
    using Editor = modPlanAircraftEdit::PlanAircraftSession;
    const auto planEditor = [](const std::function<void(Editor&, ScriptedUserInterface&)>& act) {
        ScriptedUserInterface ui;
        Editor editor;
        editor.Open();
        act(editor, ui);
        ui.VerifyAllMet();
    };
    // The plan editor's row of an aircraft id.
    const auto row = [](const char* id) {
        for (size_t r = 0; r < gPlanAircraft.size(); ++r)
            if (gPlanAircraft[r].AircraftId == id) return static_cast<int32_t>(r);
        return -1;
    };
    const auto shuffle = [this] {
        AnyMessageUserInterface ui;
        EXPECT_EQ(modShuffle::RunShuffleCommand(AllTicked()).Status, modShuffle::ShuffleStatus::Ok);
    };
    const Command commands[] = {
        {"read and saved", [] {}, Writes::TheSet, FlightKey::Percent, true},
        {"Remove '-'", [] { modBatchTools::RemoveMinus(); }},
        {"Randomize plan order",
         [] {
             Random::Seed(7);
             modBatchTools::RandomizePlanOrder();
         }},
        {"random flight numbers", [] { modBatchTools::RandomizeFlightNumbers({0, 9999, true}); }},
        {"random percentage", [] { modBatchTools::RandomizePercent({1, 99}); }, Writes::TheSet,
         FlightKey::Registration},
        {"Remove fixed ETA", [] { modBatchTools::RemoveFixedEta(); }},
        {"Correct Flight Levels", [] { modBatchTools::CorrectFlightLevels(); }},
        {"Correct Flight Times",
         [] { modTurnAround::CorrectAllFlightTimes(gFlights, modTurnAround::tTurnAroundLimits{30, 24}); }},
        {"Move", [] { modMover::MoveLegs({",AC#1,AC#3,"}, "EDDM", "EDDH", std::nullopt); }},
        {"shuffle (drops 'Second Aircraft', numbers the others anew)", [&] {
             shuffle();
             EXPECT_EQ(gPlanAircraft.size(), 3u);
         }},
        {"Remove '-', then Undo",
         [] {
             ASSERT_TRUE(modUndo::SaveUndoState());
             modBatchTools::RemoveMinus();
             ASSERT_TRUE(modUndo::RestoreUndoState());
         },
         Writes::TheSet, FlightKey::Percent, true},
        {"shuffle, then Undo",
         [&] {
             shuffle();
             ASSERT_TRUE(modUndo::RestoreUndoState());
         },
         Writes::TheSet, FlightKey::Percent, true},
        {"flight editor: a new registration, OK",
         [&] {
             for (int32_t k = 0; k < 6; ++k) edit(k, false);
         }},
        {"found flights: edited, one deleted, one added, written to the plan",
         [&] {
             for (int32_t p : {4, 0, 2}) AddFoundFlight(p);
             edit(0, true);
             RemoveFoundFlights({1});
             AppendFoundFlight(DefaultNewFlight());
             for (int32_t entry = 0; entry < FoundFlightCount(); ++entry) CommitFoundToPlan(entry);
         }},
        {"Export of found flights (one edited, one deleted, one added)",
         [&] {
             for (int32_t p : {5, 0, 3}) AddFoundFlight(p);
             edit(2, true);
             CommitFoundToPlan(2);
             RemoveFoundFlights({0});
             AppendFoundFlight(DefaultNewFlight());
             exported.clear();
             for (size_t entry = 0; entry < gFoundFlights.size(); ++entry)
                 exported.push_back(gFoundFlights.CopyOf(entry));
             ASSERT_TRUE(modFoundOutput::ExportFoundFlights(ExportFile()));
         },
         Writes::AnExport},
        {"Export remaining flights (one of them deleted)",
         [&] {
             for (int32_t p : {1, 4}) AddFoundFlight(p);
             gFlights[2].Removed = true;
             exported = modFoundOutput::RemainingFlights();
             ASSERT_TRUE(modFoundOutput::ExportRemainingFlights(ExportFile()));
         },
         Writes::AnExport},
        {"plan aircraft editor: Number",
         [&] {
             planEditor([&](Editor& editor, ScriptedUserInterface& ui) {
                 ui.ExpectInput(std::string("99"));
                 editor.Renumber(row("AC#2"));
             });
         }},
        {"plan aircraft editor: Substitute",
         [&] {
             planEditor([&](Editor& editor, ScriptedUserInterface& ui) {
                 editor.SetSubstituteChoice(0);
                 ui.ExpectMessage(modPlanAircraftEdit::kSubstituteQuestion, MsgResult::vbYes).ExpectMessage("2 flights*");
                 editor.Substitute(row("AC#2"));
             });
         }},
        {"plan aircraft editor: Delete (the aircraft and its flights go)",
         [&] {
             planEditor([&](Editor& editor, ScriptedUserInterface& ui) {
                 ui.ExpectMessage(modPlanAircraftEdit::kDeleteQuestion, MsgResult::vbYes).ExpectMessage("2 flights*");
                 ASSERT_TRUE(editor.Delete({row("AC#2")}));
             });
         }},
        {"plan aircraft editor: Add, then Delete and Cancel",
         [&] {
             planEditor([&](Editor& editor, ScriptedUserInterface&) {
                 for (int32_t r = 0; r < static_cast<int32_t>(editor.InstalledRows().size()); ++r)
                     if (!editor.InstalledRows()[static_cast<size_t>(r)].Used) editor.Add({r});
             });
             planEditor([&](Editor& editor, ScriptedUserInterface& ui) {
                 ui.ExpectMessage(modPlanAircraftEdit::kDeleteQuestion, MsgResult::vbYes).ExpectMessage("2 flights*");
                 ASSERT_TRUE(editor.Delete({row("AC#1")}));
                 editor.Cancel();
             });
             EXPECT_EQ(gPlanAircraft.size(), 4u);
         }},
        {"project merge (the aircraft take new ids)", [] {}, Writes::TheMerge},
        {"Create Airport file for Flightplan", [] {}, Writes::AirportFile},
    };
    const auto readAirports = CommentsRead(kAirports, 4, 0);
    for (const Command& command : commands) {
        SCOPED_TRACE(command.Name);
        Load();
        command.Run();
        const FlightKey key = command.Key;
        const auto all = [](const tFlight&) { return true; };
        switch (command.Output) {
            case Writes::TheSet: {
                const std::vector<tFlight> before = gFlights;
                const std::vector<tPlanAircraft> aircraftBefore = gPlanAircraft;
                ASSERT_TRUE(modConfig::SavePlanFiles());
                EXPECT_EQ(WrittenFlights(gPlanPath, key), Expected(before, key, InPlan));
                EXPECT_EQ(WrittenFlights(plans / "Removed Flights.txt", key), Expected(before, key, IsRemoved));
                const std::string aircraftText = plans.Read("Aircraft_T.txt");
                EXPECT_EQ(RecordsOf(aircraftText, 3, 2), ExpectedAircraft(aircraftBefore));
                // The comment of an aircraft that went, gone with it.
                for (const auto& [title, comment] : CommentsRead(kAircraft, 3, 2)) {
                    const bool kept = std::any_of(aircraftBefore.begin(), aircraftBefore.end(),
                                                  [&](const tPlanAircraft& a) { return a.Title == title; });
                    if (!kept && !comment.empty()) {
                        EXPECT_EQ(aircraftText.find(comment), std::string::npos) << title;
                    }
                }
                EXPECT_EQ(plans.Read("Airports_T.txt"), Text(kAirports));
                if (command.Unchanged) {
                    EXPECT_EQ(plans.Read("FlightPlans_T.txt"), Text(kFlights));
                    EXPECT_EQ(aircraftText, Text(kAircraft));
                }
                // Read again: the fields read as they were written, and a second
                // save writes the same files.
                const std::string plansText = plans.Read("FlightPlans_T.txt");
                ASSERT_TRUE(modConfig::ReadAirportsTxt());
                ASSERT_TRUE(modConfig::ReadAircraftTxt());
                ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
                std::vector<tFlight> kept = before;
                std::erase_if(kept, IsRemoved);
                ASSERT_EQ(gFlights.size(), kept.size());
                for (size_t i = 0; i < kept.size(); ++i)
                    EXPECT_TRUE(SameFlight(gFlights[i], kept[i])) << modConfig::FlightLine(gFlights[i]);
                ASSERT_EQ(gPlanAircraft.size(), aircraftBefore.size());
                for (size_t i = 0; i < gPlanAircraft.size(); ++i) {
                    const tPlanAircraft& a = gPlanAircraft[i];
                    const tPlanAircraft& b = aircraftBefore[i];
                    EXPECT_EQ(a.AircraftId + "," + a.CruiseSpeed + "," + a.Title + a.LineComment,
                              b.AircraftId + "," + b.CruiseSpeed + "," + b.Title + b.LineComment);
                }
                ASSERT_TRUE(modConfig::SavePlanFiles());
                EXPECT_EQ(plans.Read("FlightPlans_T.txt"), plansText);
                EXPECT_EQ(plans.Read("Aircraft_T.txt"), aircraftText);
                EXPECT_EQ(plans.Read("Airports_T.txt"), Text(kAirports));
                break;
            }
            case Writes::AnExport:
                EXPECT_EQ(WrittenFlights(ExportFile(), key), Expected(exported, key, InPlan));
                EXPECT_EQ(WrittenFlights(ExportFile().parent_path() / "Removed Flights.txt", key),
                          Expected(exported, key, IsRemoved));
                break;
            case Writes::TheMerge: {
                const fs::path folder = plans / "Merged";
                fs::create_directories(folder);
                const std::vector<tProjectEntry> entries = {
                    {plans.Write("One/FlightPlans_1.txt", "").string(),
                     plans.Write("One/Aircraft_1.txt", "AC#1,100,\"Other Aircraft\"\r\nAC#2,100,\"Another\"\r\n").string(),
                     "one", 0},
                    {gPlanPath.string(), (plans / "Aircraft_T.txt").string(), "two", 0}};
                ASSERT_EQ(modProject::MergeEntries(entries, folder, "_M", nullptr).Result,
                          modProject::MergeResult::Status::Ok);
                // The flights of the second set, with their aircraft's new ids.
                const std::vector<Record> flights = WrittenFlights(folder / "FlightPlans_M.txt", key);
                EXPECT_EQ(flights, Expected(gFlights, key, all));
                const std::vector<Record> ids = RecordsOf(plans.Read("Merged/FlightPlans_M.txt"), 17, 0);
                ASSERT_EQ(ids.size(), 6u);
                EXPECT_NE(ids[0].first, "AC#1");
                std::vector<tPlanAircraft> merged = {{"", "Other Aircraft", "", 0}, {"", "Another", "", 0}};
                merged.insert(merged.end(), gPlanAircraft.begin(), gPlanAircraft.end());
                EXPECT_EQ(RecordsOf(plans.Read("Merged/Aircraft_M.txt"), 3, 2), ExpectedAircraft(merged));
                break;
            }
            case Writes::AirportFile: {
                const std::vector<Record> written = RecordsOf(modAirportFiles::PlanAirportsText(), 4, 0);
                EXPECT_EQ(written.size(), 3u);
                for (const auto& [icao, comment] : written) EXPECT_EQ(comment, readAirports.at(icao)) << icao;
                break;
            }
        }
    }
}

}  // namespace

namespace {

// A comment never changes what the fields read as: a field that ends in "/"
// (an edit may give one) before a comment that starts "//" would lose that
// "/" to the comment; the writer keeps them apart with a blank, and the next
// read gives every field, and the comment, back.
TEST_F(LineComments, ACommentNeverChangesWhatTheFieldsReadAs) {
    struct Case {
        const char* Name;
        std::string Value;    // the last field, as an edit leaves it
        std::string Comment;  // as read
        std::string Back;     // the comment as the next read gives it
    };
    const Case cases[] = {
        {"a field ending in '/' before '//'", "EDD/", "// note", " // note"},
        {"a field ending in '/' before ';'", "EDD/", ";note", ";note"},
        {"a field ending in '/' before blanks", "EDD/", "\t// note", "\t// note"},
        {"a plain field before '//'", "EDDX", "// note", "// note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Load();
        // The first flight's last destination, the first airport's altitude.
        std::string flights = Text(kFlights);
        flights.replace(flights.find(" ; my note"), 10, c.Comment);
        plans.Write("FlightPlans_T.txt", flights);
        std::string airports = Text(kAirports);
        airports.replace(airports.find(" ;  frankfurt hub"), 17, c.Comment);
        plans.Write("Airports_T.txt", airports);
        ASSERT_TRUE(modConfig::ReadAirportsTxt());
        ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
        gFlights[0].Legs.back().Destination = c.Value;
        gPlanAirports[0].Altitude = c.Value;
        const tFlight flight = gFlights[0];
        ASSERT_TRUE(modConfig::SavePlanFiles());
        ASSERT_TRUE(modConfig::ReadAirportsTxt());
        ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
        EXPECT_TRUE(SameFlight(gFlights[0], flight)) << modConfig::FlightLine(gFlights[0]);
        EXPECT_EQ(gFlightPlansComments.LineComment(gFlights[0]), c.Back);
        EXPECT_EQ(gPlanAirports[0].Altitude, c.Value);
        EXPECT_EQ(gPlanAirports[0].LineComment, c.Back);
    }
}

// The invariant as a user meets it: seeded random sequences of commands, each
// followed by a save whose files are held against a model of the plan: which
// flights (told apart by their percentage, which no command of the sequence
// changes) are in the plan and which were deleted, and which aircraft titles
// the aircraft file holds. Every record written carries the comment it was
// read with, a record the commands made carries none, and the comment of a
// dropped aircraft is nowhere.
TEST_F(LineComments, RandomSequencesOfCommandsKeepEveryCommentWithItsRecord) {
    struct Model {
        std::map<std::string, bool> Removed;  // by percentage: deleted
        std::map<std::string, std::string> Titles;  // the aircraft titles of the plan, with their comments
    };
    constexpr uint32_t kSeed = 67;
    std::cout << "random command sequences, seed " << kSeed << "\n";
    std::mt19937 draw(kSeed);
    const auto pick = [&draw](size_t n) { return static_cast<size_t>(draw() % n); };
    const auto flightComments = CommentsRead(kFlights, 17, 2);
    const auto aircraftComments = CommentsRead(kAircraft, 3, 2);
    for (int sequence = 0; sequence < 8; ++sequence) {
        Load();
        Model model, undoModel;
        for (const tFlight& f : gFlights) model.Removed[f.Percent.str()] = false;
        model.Titles = aircraftComments;
        const auto takeUndo = [&] {
            if (modUndo::SaveUndoState()) undoModel = model;
        };
        struct Step {
            const char* Name;
            std::function<void()> Run;
        };
        const Step steps[] = {
            {"Remove '-'",
             [&] {
                 takeUndo();
                 modBatchTools::RemoveMinus();
             }},
            {"Randomize plan order",
             [&] {
                 takeUndo();
                 modBatchTools::RandomizePlanOrder();
             }},
            {"random flight numbers",
             [&] {
                 takeUndo();
                 modBatchTools::RandomizeFlightNumbers({0, 9999, false});
             }},
            {"Correct Flight Levels",
             [&] {
                 takeUndo();
                 modBatchTools::CorrectFlightLevels();
             }},
            {"flight editor on one flight",
             [&] {
                 AnyMessageUserInterface ui;
                 modFlightEdit::EditFlight(static_cast<int32_t>(pick(gFlights.size())), false, -1,
                                           [&](modFlightEdit::FlightEditSession& s) {
                                               s.CheckRange = s.CheckLevels = s.CheckTimes = false;
                                               s.SetRegistrationText("N" + std::to_string(pick(1000)));
                                               if (s.ValidateRegistration()) s.CommitRegistration();
                                               s.Ok();
                                           });
             }},
            {"delete one flight",
             [&] {
                 takeUndo();
                 tFlight& f = gFlights[pick(gFlights.size())];
                 f.Removed = true;
                 model.Removed[f.Percent.str()] = true;
             }},
            {"shuffle",
             [&] {
                 const Model before = model;
                 AnyMessageUserInterface ui;
                 if (RunShuffleCommand(AllTicked()).Status != modShuffle::ShuffleStatus::Ok) return;
                 undoModel = before;
                 // Which flights no aircraft fits is the shuffle's to say.
                 for (const tFlight& f : gFlights) model.Removed[f.Percent.str()] = f.Removed;
                 // An aircraft of a title the plan had keeps its comment.
                 model.Titles.clear();
                 for (const tFSAircraft& a : gFSAircraft)
                     model.Titles[a.Title] = before.Titles.count(a.Title) ? before.Titles.at(a.Title) : "";
             }},
            {"plan aircraft editor: Delete",
             [&] {
                 if (gPlanAircraft.size() < 2) return;
                 const size_t r = pick(gPlanAircraft.size());
                 const std::string id = gPlanAircraft[r].AircraftId;
                 model.Titles.erase(gPlanAircraft[r].Title);
                 for (const tFlight& f : gFlights)
                     if (f.AircraftId == id) model.Removed[f.Percent.str()] = true;
                 ScriptedUserInterface ui;
                 ui.ExpectMessage(modPlanAircraftEdit::kDeleteQuestion, MsgResult::vbYes).ExpectMessage("*");
                 modPlanAircraftEdit::PlanAircraftSession editor;
                 editor.Open();
                 ASSERT_TRUE(editor.Delete({static_cast<int32_t>(r)}));
             }},
            {"Undo",
             [&] {
                 if (modUndo::RestoreUndoState()) model = undoModel;
             }},
            {"save and open again",
             [&] {
                 ASSERT_TRUE(modConfig::SavePlanFiles());
                 modUndo::ClearUndoState();
                 ASSERT_TRUE(modConfig::ReadAirportsTxt());
                 ASSERT_TRUE(modConfig::ReadAircraftTxt());
                 ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
                 std::erase_if(model.Removed, [](const auto& f) { return f.second; });
             }},
        };
        for (int n = 0; n < 12; ++n) {
            const Step& step = steps[pick(std::size(steps))];
            SCOPED_TRACE("seed " + std::to_string(kSeed) + ", sequence " + std::to_string(sequence) + ", step " +
                         std::to_string(n) + ": " + step.Name);
            step.Run();
            ASSERT_TRUE(modConfig::SavePlanFiles());
            // Each flight of the model once, in the file its deletion says, with its comment.
            std::map<std::string, std::string> inPlan, removed;
            for (const auto& [percent, gone] : model.Removed)
                (gone ? removed : inPlan)[percent] = flightComments.count(percent) ? flightComments.at(percent) : "";
            const auto asMap = [](const std::vector<Record>& records) {
                std::map<std::string, std::string> map;
                for (const Record& r : records) EXPECT_TRUE(map.emplace(r).second) << "twice: " << r.first;
                return map;
            };
            EXPECT_EQ(asMap(WrittenFlights(gPlanPath, FlightKey::Percent)), inPlan);
            EXPECT_EQ(asMap(WrittenFlights(plans / "Removed Flights.txt", FlightKey::Percent)), removed);
            const std::string aircraftText = plans.Read("Aircraft_T.txt");
            EXPECT_EQ(asMap(RecordsOf(aircraftText, 3, 2)), model.Titles);
            for (const auto& [title, comment] : aircraftComments) {
                if (!comment.empty() && (!model.Titles.count(title) || model.Titles.at(title).empty())) {
                    EXPECT_EQ(aircraftText.find(comment), std::string::npos) << title;
                }
            }
            EXPECT_EQ(plans.Read("Airports_T.txt"), Text(kAirports));
        }
    }
}


// A save of the set refused by any one of its files (marked read-only, a FIFO,
// a folder) leaves every file, its comments after the fields too, byte for
// byte as it was, and names that file and why. The commands before it touch
// every file: an aircraft renumbered (its flights follow) and a flight
// removed.
TEST_F(LineComments, ASaveRefusedByAnyOneFileLeavesEveryFileWithItsCommentsAsItWas) {
    for (const SaveRefusals::Refusal& refusal : SaveRefusals::All()) {
        for (const char* name : {"FlightPlans_T.txt", "Aircraft_T.txt", "Airports_T.txt", "Removed Flights.txt"}) {
            SCOPED_TRACE(std::string(refusal.name) + ": " + name);
            Load();
            plans.Write("Removed Flights.txt", "AC#1,D-OLD1,1%,24Hr,IFR,06:00:00,07:00:00,350,F,1,EDDF,08:00:00,"
                                               "09:00:00,350,F,2,EDDM ; removed before\r\n");
            gPlanAircraft[0].AircraftId = "AC#9";
            for (tFlight& f : gFlights)
                if (f.AircraftId.view() == "AC#1") f.AircraftId = "AC#9";
            gFlights[0].Removed = true;
            gPlanModified = true;
            const fs::path file = plans / name;
            SaveRefusals::Apply(file, refusal.kind);
            const auto before = SaveRefusals::Snapshot(plans.Path());
            ScriptedUserInterface ui;
            ui.ExpectMessage("File '" + file.string() + "' could not be written: " + refusal.reason +
                             ".\r\n\r\nNo file of the plan set was changed; the plan stays modified for the next Save.");
            EXPECT_FALSE(modConfig::SavePlanFiles());
            ui.VerifyAllMet();
            EXPECT_TRUE(gPlanModified);
            EXPECT_EQ(SaveRefusals::Snapshot(plans.Path()), before);
        }
    }
}

}  // namespace
