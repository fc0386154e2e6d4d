// Every command that writes the fields of a flight changes only the fields it
// means to change, and writes a line that the flight plans file reads back as
// the flight it wrote: no field turns into a comment (and takes the rest of the
// line with it), and none reads back as another value. The flights start as
// lines a hand-edited file may hold, are read, go through one writer, are
// compared with the flight they were, are saved and read again.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../shuffle/ShuffleWorld.h"
#include "core/flightedit/FlightEditFields.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/model/PlanFiles.h"
#include "core/model/TurnAround.h"
#include "core/model/WeekTime.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/project/ProjectMerge.h"
#include "core/search/BatchTools.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shuffle/Mover.h"

namespace fs = std::filesystem;
using PlanFixtures::SameFlight;

namespace {

// Answers every question with Yes and every other message with OK, as a user
// who lets every command go through; keeps what was shown.
class YesToEverything : public ScriptedUserInterface {
public:
    int32_t MessageBox(const std::string& prompt, int32_t buttons, const std::string&, WindowRef, bool, int32_t,
                       int32_t) override {
        shown_.push_back(prompt);
        const int32_t set = buttons & 7;
        return set == MsgStyle::vbYesNo || set == MsgStyle::vbYesNoCancel ? MsgResult::vbYes : MsgResult::vbOK;
    }
    const std::vector<std::string>& Shown() const { return shown_; }

private:
    std::vector<std::string> shown_;
};

// Flight lines as a hand-edited file may hold them, over the airports of the
// shuffle's world (EDDM, EDDF, EDDH), on its plan aircraft AC#9.
struct Shape {
    const char* Name;
    const char* Line;
};
const Shape kShapes[] = {
    {"a departure that starts with '/'",
     "AC#9,N1,50%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,/08:00:00,09:00:00,350,F,0002,EDDF"},
    {"a fixed arrival that starts with '/'",
     "AC#9,N1,50%,24Hr,IFR,06:00:00,@/07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDF"},
    {"a third leg departing at a time that starts with '/'",
     "AC#9,N1,50%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDH,"
     "/10:00:00,11:00:00,350,F,0003,EDDF"},
    {"weekly times without a day",
     "AC#9,N1,50%,WEEK,IFR,1/06:00:00,@/07:00:00,350,F,0001,EDDM,/08:00:00,1/09:00:00,350,F,0002,EDDF"},
    {"weekly times whose day is followed by no time",
     "AC#9,N1,50%,WEEK,IFR,1/ x,1/@07:00:00,350,F,0001,EDDM,1/08:00:00,@1/TNG09:00:00,350,F,0002,EDDF"},
    {"a fixed arrival with a touch and go, and a touch and go in small letters",
     "AC#9,N1,50%,24Hr,IFR,06:00:00,@TNG07:00:00,350,F,0001,EDDM,08:00:00,tng09:00:00,350,F,0002,EDDF"},
    {"fixed arrivals that start with '@' and 'TNG' themselves",
     "AC#9,N1,50%,24Hr,IFR,06:00:00,@@07:00:00,350,F,0001,EDDM,08:00:00,@TNGTNG09:00:00,350,F,0002,EDDF"},
    {"departures that start with '@' and 'TNG'",
     "AC#9,N1,50%,24Hr,IFR,@06:00:00,07:00:00,350,F,0001,EDDM,TNG08:00:00,09:00:00,350,F,0002,EDDF"},
    {"levels and flight numbers with blanks inside",
     "AC#9,N1,50%,24Hr,IFR,06:00:00,07:00:00,1 00,F,123 4,EDDM,08:00:00,09:00:00,35 00,F,1 2345,EDDF"},
    {"a registration with '-' at its ends and a percentage of 100",
     "AC#9,- N1 -,100%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDF"},
    // Without their "-" these would hold "//", which starts a comment.
    {"a registration 'N/-/1'",
     "AC#9,N/-/1,50%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDF"},
    {"a registration 'D-/-/ABC'",
     "AC#9,D-/-/ABC,50%,24Hr,IFR,06:00:00,@TNG07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDF"},
    {"a registration '/-/'",
     "AC#9,/-/,50%,WEEK,IFR,1/06:00:00,1/07:00:00,350,F,0001,EDDM,1/08:00:00,@TNG1/09:00:00,350,F,0002,EDDF"},
};

// The fields of a flight, one bit each: a writer names those it means to change.
enum FieldBit : uint32_t {
    kAircraftId = 1u << 0,
    kRegistration = 1u << 1,
    kPercent = 1u << 2,
    kPeriod = 1u << 3,
    kRules = 1u << 4,
    kRemoved = 1u << 5,
    kDeparture = 1u << 6,
    kArrival = 1u << 7,
    // The arrival of a leg without a fixed ETA, which the editor computes
    // again when it opens a flight and when a departure is typed.
    kComputedArrival = 1u << 8,
    kFixedEta = 1u << 9,
    kTouchAndGo = 1u << 10,
    kLevel = 1u << 11,
    kNumberMode = 1u << 12,
    kNumber = 1u << 13,
    kDestination = 1u << 14,
};

// Every field of `after` that differs from `before` though it is not in
// `mayChange`, in words ("registration 'N/-/1' -> 'N//1'"); empty when the
// writer kept every field it did not mean to change.
std::vector<std::string> UnmeantChanges(const tFlight& before, const tFlight& after, uint32_t mayChange) {
    std::vector<std::string> changes;
    const auto check = [&](uint32_t bit, const char* name, const std::string& was, const std::string& is) {
        if (!(mayChange & bit) && was != is) changes.push_back(std::string(name) + " '" + was + "' -> '" + is + "'");
    };
    const auto flag = [](bool on) { return std::string(on ? "set" : "clear"); };
    check(kAircraftId, "aircraft id", before.AircraftId.str(), after.AircraftId.str());
    check(kRegistration, "registration", before.Registration.str(), after.Registration.str());
    check(kPercent, "percentage", before.Percent.str(), after.Percent.str());
    check(kPeriod, "period", before.Period.str(), after.Period.str());
    check(kRules, "flight rules", before.FlightRules.str(), after.FlightRules.str());
    check(kRemoved, "removed", flag(before.Removed), flag(after.Removed));
    if (before.Legs.size() != after.Legs.size()) {
        changes.push_back("legs " + std::to_string(before.Legs.size()) + " -> " + std::to_string(after.Legs.size()));
        return changes;
    }
    for (size_t i = 0; i < before.Legs.size(); ++i) {
        const tLeg& b = before.Legs[i];
        const tLeg& a = after.Legs[i];
        const std::string leg = "leg " + std::to_string(i + 1) + ": ";
        check(kDeparture, (leg + "departure").c_str(), b.DepartureTime.str(), a.DepartureTime.str());
        check(b.FixedEta ? kArrival : kArrival | kComputedArrival, (leg + "arrival").c_str(), b.ArrivalTime.str(),
              a.ArrivalTime.str());
        check(kFixedEta, (leg + "fixed ETA").c_str(), flag(b.FixedEta), flag(a.FixedEta));
        check(kTouchAndGo, (leg + "touch and go").c_str(), flag(b.TouchAndGo), flag(a.TouchAndGo));
        check(kLevel, (leg + "level").c_str(), b.FlightLevel.str(), a.FlightLevel.str());
        check(kNumberMode, (leg + "number mode").c_str(), b.NumberMode.str(), a.NumberMode.str());
        check(kNumber, (leg + "flight number").c_str(), b.FlightNumber.str(), a.FlightNumber.str());
        check(kDestination, (leg + "destination").c_str(), b.Destination.str(), a.Destination.str());
    }
    return changes;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "; ") + p;
    return text;
}

class FlightLineWriters : public ShuffleWorld::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        gBackupPlan = false;
        gFSAircraft = {ShuffleWorld::Aircraft("Old Aircraft", "Global Air", 7, 300)};
        // A pattern with blanks at its ends, as a hand-edited line may hold it.
        AirlineConfig("[GLOBAL]\n# D-!!!! \nGlobal Air,100\n");
    }

    // Reads a flight plans file of one line into the plan.
    void ReadLine(const std::string& line) {
        PlanFixtures::UsePlanPath(plans.Write("FlightPlans_T.txt", line + "\r\n"));
        modConfig::ReadFlightPlansTxt();
    }

    // The flights as the flight plans file gives them back: written by the
    // save's writer, read by the open's reader. The plan stays as it is.
    std::vector<tFlight> ReadBack(const std::vector<tFlight>& flights) {
        const fs::path file = scratch / "FlightPlans_Back.txt";
        EXPECT_TRUE(modConfig::WriteFlightPlansTxt(file, flights));
        std::vector<tFlight> kept = std::move(gFlights);
        const fs::path keptPath = gPlanPath;
        gPlanPath = file;
        modConfig::ReadFlightPlansTxt();
        std::vector<tFlight> back = std::move(gFlights);
        gFlights = std::move(kept);
        gPlanPath = keptPath;
        return back;
    }
    bool ReadsBackAsItIs(const tFlight& flight) {
        const std::vector<tFlight> back = ReadBack({flight});
        return back.size() == 1 && SameFlight(back[0], flight);
    }

    // The flight editor on the plan's first flight: `edit` acts on it, then OK
    // with the checks off. OK refuses exactly a flight that would not be read
    // back as it is, and says so; a flight the user only looked at (`looked`)
    // was read from the file, so OK takes it.
    void Edit(const std::function<void(modFlightEdit::FlightEditSession&)>& edit, bool looked = false) {
        YesToEverything ui;
        modFlightEdit::EditFlight(0, false, -1, [&](modFlightEdit::FlightEditSession& s) {
            s.CheckRange = s.CheckLevels = s.CheckTimes = false;
            edit(s);
            const bool readsBack = ReadsBackAsItIs(s.Working());
            if (looked) {
                EXPECT_TRUE(readsBack) << modConfig::FlightLine(s.Working());
            }
            EXPECT_EQ(s.Ok(), readsBack);
            if (!readsBack) {
                ASSERT_FALSE(ui.Shown().empty());
                EXPECT_TRUE(ui.Shown().back().starts_with("The flight cannot be saved:")) << ui.Shown().back();
            }
        });
    }
    static bool Weekly() { return modFlightSim::IsWeekly(gFlights[0].Period); }

    // The Flightplan Aircraft Editor over the plan's AC#9 (row 0) and a second
    // plan aircraft AC#8 without flights (row 1): `act`, then OK. Gives the
    // tables as they were at opening, which become the undo copy after OK.
    modPlanAircraftEdit::OpeningTables PlanAircraftEdit(
        const std::function<void(modPlanAircraftEdit::PlanAircraftSession&, ScriptedUserInterface&)>& act) {
        gPlanAircraft.push_back({"AC#8", "Other Aircraft", "250", 0});
        YesToEverything ui;
        modPlanAircraftEdit::PlanAircraftSession session;
        session.Open();
        act(session, ui);
        session.Ok();
        ui.VerifyAllMet();
        return session.TakeOpeningTables();
    }

    // The plan's flights written by Export of a search that found them all,
    // and read back from that file in their place.
    void ExportAndReadBack() {
        ClearFoundFlights();
        for (size_t i = 0; i < gFlights.size(); ++i) AddFoundFlight(static_cast<int32_t>(i));
        const fs::path file = scratch / "Export FlightPlans.txt";
        EXPECT_EQ(modFoundOutput::ExportFoundFlights(file), static_cast<int32_t>(gFlights.size()));
        ClearFoundFlights();
        const fs::path keptPath = gPlanPath;
        gPlanPath = file;
        modConfig::ReadFlightPlansTxt();
        gPlanPath = keptPath;
    }

    void Shuffle(const std::string& config, const std::vector<tFLRule>& rules, bool removeMinus = false) {
        AirlineConfig(config);
        gFLRules = rules;
        YesToEverything ui;
        modShuffle::ShuffleRequest request = AllTicked();
        request.RemoveMinus = removeMinus;
        EXPECT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Ok);
    }

    // The project merge of two sets whose aircraft share the id AC#9: the
    // flights of the second set's AC#9 take a new id. The merged flight plans
    // file holds the line of the second set with that id alone.
    std::vector<tFlight> MergedBack(const std::string& line) {
        const fs::path folder = scratch / "Merge";
        fs::remove_all(folder);
        const std::vector<tProjectEntry> entries = {
            {plans.Write("One/FlightPlans_1.txt", "").string(),
             plans.Write("One/Aircraft_1.txt", "AC#9,300,\"Other Aircraft\"\r\n").string(), "one", 0},
            {plans.Write("Two/FlightPlans_2.txt", line + "\r\n").string(),
             plans.Write("Two/Aircraft_2.txt", "AC#9,300,\"Old Aircraft\"\r\n").string(), "two", 0}};
        fs::create_directories(folder);
        EXPECT_EQ(modProject::MergeEntries(entries, folder, "_M", nullptr).Result,
                  modProject::MergeResult::Status::Ok);
        const fs::path keptPath = gPlanPath;
        gPlanPath = folder / "FlightPlans_M.txt";
        modConfig::ReadFlightPlansTxt();
        std::vector<tFlight> back = std::move(gFlights);
        gPlanPath = keptPath;
        return back;
    }

    TempFolder scratch;
};

TEST_F(FlightLineWriters, EveryWriterKeepsWhatItDidNotMeanToChangeAndWritesALineThatReadsBack) {
    using modFlightEdit::FlightEditSession;
    const auto eachRow = [](FlightEditSession& s, const std::function<void(FlightEditSession&)>& act) {
        for (int32_t row = 0; row < static_cast<int32_t>(s.Rows().size()); ++row) {
            s.SelectRow(row);
            act(s);
        }
    };
    // The flight editor computes the arrival of every leg without a fixed ETA
    // again when it opens a flight.
    constexpr uint32_t kEditor = kComputedArrival;
    constexpr uint32_t kTimes = kPeriod | kDeparture | kArrival;
    constexpr uint32_t kShuffle =
        kAircraftId | kRegistration | kRules | kRemoved | kArrival | kLevel | kNumberMode;
    struct Writer {
        const char* Name;
        std::function<void()> Run;
        uint32_t MayChange;
        // The leg the writer added, left out of the comparison with the flight before.
        int32_t AddedLeg = -1;
        // The leg the writer deleted, left out of the comparison with the flight after.
        int32_t DeletedLeg = -1;
    };
    const Writer writers[] = {
        {"read, save and read", [] {}, 0},
        {"flight editor: OK", [&] { Edit([](FlightEditSession&) {}, true); }, kEditor},
        {"flight editor: every leg shown, OK",
         [&] { Edit([&](FlightEditSession& s) { eachRow(s, [](FlightEditSession&) {}); }, true); }, kEditor},
        {"flight editor: period to WEEK",
         [&] {
             Edit([](FlightEditSession& s) {
                 if (Weekly()) s.ChoosePeriod("24Hr");
                 s.ChoosePeriod("WEEK");
             });
         },
         kEditor | kTimes},
        {"flight editor: period from WEEK",
         [&] {
             Edit([](FlightEditSession& s) {
                 if (!Weekly()) s.ChoosePeriod("WEEK");
                 s.ChoosePeriod("24Hr");
             });
         },
         kEditor | kTimes},
        {"flight editor: a day for every leg",
         [&] {
             Edit([&](FlightEditSession& s) {
                 if (!Weekly()) s.ChoosePeriod("WEEK");
                 eachRow(s, [](FlightEditSession& e) { e.ChooseDay(3); });
             });
         },
         kEditor | kTimes},
        {"flight editor: typed fields",
         [&] {
             Edit([&](FlightEditSession& s) {
                 s.SetRegistrationText(" D-E 1 ");
                 if (s.ValidateRegistration()) s.CommitRegistration();
                 eachRow(s, [](FlightEditSession& e) {
                     e.SetNumberText(" 7 ");
                     if (e.ValidateNumber()) e.CommitNumber();
                     e.SetLevelText("35");
                     if (e.ValidateLevel()) e.CommitLevel();
                     e.SetTimeText("9:5");
                     if (e.ValidateTime()) e.CommitTime();
                 });
             });
         },
         kEditor | kRegistration | kNumber | kLevel | kDeparture},
        {"flight editor: fixed ETA switched",
         [&] { Edit([&](FlightEditSession& s) { eachRow(s, [](FlightEditSession& e) { e.SetFixedEta(!e.Frame().FixedEta); }); }); },
         kEditor | kFixedEta | kTouchAndGo | kArrival},
        {"flight editor: touch and go switched",
         [&] {
             Edit([&](FlightEditSession& s) {
                 eachRow(s, [](FlightEditSession& e) { e.SetTouchAndGo(!e.Frame().TouchAndGo); });
             });
         },
         kEditor | kFixedEta | kTouchAndGo | kArrival},
        // With the first leg shown, Add puts the new leg second.
        {"flight editor: a leg added", [&] { Edit([](FlightEditSession& s) { s.Add(); }); }, kEditor, 1},
        // Delete is offered on the legs between the first and the last only.
        {"flight editor: the second leg deleted",
         [&] {
             Edit([](FlightEditSession& s) {
                 s.SelectRow(1);
                 if (s.DeleteEnabled()) s.Delete();
             });
         },
         kEditor | kDestination, -1, 1},
        {"flight editor: another plan aircraft chosen",
         [&] {
             gPlanAircraft.push_back({"AC#8", "Other Aircraft", "250", 0});
             Edit([](FlightEditSession& s) { s.ChooseAircraft(1); });
         },
         kEditor | kAircraftId},
        {"flight editor: airports chosen",
         [&] {
             Edit([&](FlightEditSession& s) {
                 s.SelectRow(0);
                 s.ChooseDeparture("EDDH");
                 eachRow(s, [](FlightEditSession& e) { e.ChooseArrival(e.SelectedRow() % 2 ? "EDDF" : "EDDM"); });
             });
         },
         kEditor | kDestination},
        {"flight editor: typed fixed arrivals",
         [&] {
             Edit([&](FlightEditSession& s) {
                 eachRow(s, [](FlightEditSession& e) {
                     if (!e.Frame().FixedEta && !e.Frame().TouchAndGo) e.SetFixedEta(true);
                     e.SetEtaText("10:30");
                     e.ValidateEta();
                 });
             });
         },
         kEditor | kArrival | kFixedEta},
        {"flight editor: typed percentage",
         [&] {
             Edit([](FlightEditSession& s) {
                 s.SetPercentText(" 40 ");
                 if (s.ValidatePercent()) s.CommitPercent();
             });
         },
         kEditor | kPercent},
        {"flight editor: IFR/VFR switched", [&] { Edit([](FlightEditSession& s) { s.SetFlightRules(!s.Ifr()); }); },
         kEditor | kRules},
        {"flight editor: number mode switched",
         [&] {
             Edit([&](FlightEditSession& s) {
                 eachRow(s, [](FlightEditSession& e) { e.SetUseNumber(!e.Frame().UseNumber); });
             });
         },
         kEditor | kNumberMode},
        {"flight editor: another zone shown",
         [&] {
             Edit([&](FlightEditSession& s) {
                 s.ChooseZone("GMT +02:00");
                 eachRow(s, [](FlightEditSession&) {});
                 s.ChooseZone("GMT -03:30");
             });
         },
         kEditor},
        {"flight editor: an edit taken back by Tools > Undo",
         [&] {
             Edit([](FlightEditSession& s) {
                 s.SetRegistrationText("N42");
                 s.CommitRegistration();
             });
             EXPECT_TRUE(modUndo::RestoreUndoState());
         },
         0},
        {"Remove '-' taken back by Tools > Undo",
         [] {
             modBatchTools::RunWholePlanTool(modBatchTools::RemoveMinus);
             EXPECT_TRUE(modUndo::RestoreUndoState());
         },
         0},
        {"Export of the found flights", [&] { ExportAndReadBack(); }, 0},
        {"Flightplan Aircraft Editor: Number",
         [&] {
             PlanAircraftEdit([](modPlanAircraftEdit::PlanAircraftSession& s, ScriptedUserInterface& ui) {
                 ui.ExpectInput(std::string("12"));
                 s.Renumber(0);
             });
             EXPECT_EQ(gFlights[0].AircraftId, "AC#12");
         },
         kAircraftId},
        {"Flightplan Aircraft Editor: Substitute",
         [&] {
             PlanAircraftEdit([](modPlanAircraftEdit::PlanAircraftSession& s, ScriptedUserInterface&) {
                 s.SetSubstituteChoice(1);
                 s.Substitute(0);
             });
             EXPECT_EQ(gFlights[0].AircraftId, "AC#8");
         },
         kAircraftId},
        {"Flightplan Aircraft Editor: Delete",
         [&] {
             PlanAircraftEdit([](modPlanAircraftEdit::PlanAircraftSession& s, ScriptedUserInterface&) {
                 EXPECT_TRUE(s.Delete({0}));
             });
             EXPECT_TRUE(gFlights[0].Removed);
         },
         kRemoved},
        {"Flightplan Aircraft Editor: OK taken back by Tools > Undo",
         [&] {
             modPlanAircraftEdit::OpeningTables opening =
                 PlanAircraftEdit([](modPlanAircraftEdit::PlanAircraftSession& s, ScriptedUserInterface& ui) {
                     ui.ExpectInput(std::string("12"));
                     s.Renumber(0);
                 });
             ASSERT_TRUE(modUndo::TakeUndoState(std::move(opening.Flights), std::move(opening.Aircraft),
                                                std::move(opening.AircraftComments)));
             EXPECT_TRUE(modUndo::RestoreUndoState());
         },
         0},
        {"Correct Flight Times",
         [] { modTurnAround::CorrectAllFlightTimes(gFlights, modTurnAround::tTurnAroundLimits{30, 24}); }, kTimes},
        {"shuffle",
         [&] { Shuffle("[GLOBAL]\n# D-!!!! \nGlobal Air,100\n", {{0, 99999, 0, 359, 100, 300, 20}}); }, kShuffle},
        {"shuffle with a pattern and a level the file cannot hold",
         [&] { Shuffle("[GLOBAL]\n#N!!;X\nGlobal Air,100\n", {{0, 99999, 0, 359, 1000, 1000, 0}}); }, kShuffle},
        {"shuffle removing '-' from a pattern '/-/'",
         [&] { Shuffle("[GLOBAL]\n#N/-/!\nGlobal Air,100\n", {{0, 99999, 0, 359, 100, 300, 20}}, true); },
         kShuffle},
        {"Move", [] { modMover::MoveLegs({",AC#9,"}, "EDDM", "EDDH", std::nullopt); }, kDestination},
        {"Correct Flight Levels", [] { modBatchTools::CorrectFlightLevels(); }, kLevel},
        {"Correct Flight Levels to a level the file cannot hold",
         [] {
             gFLRules = {{0, 99999, 0, 359, 1000, 1000, 0}};
             modBatchTools::CorrectFlightLevels();
         },
         kLevel},
        {"random flight numbers", [] { modBatchTools::RandomizeFlightNumbers({0, 9999, true}); }, kNumber},
        {"random percentage", [] { modBatchTools::RandomizePercent({1, 99}); }, kPercent},
        {"random plan order", [] { modBatchTools::RandomizePlanOrder(); }, 0},
        {"Remove fixed ETA", [] { modBatchTools::RemoveFixedEta(); }, kFixedEta},
        {"Remove '-'", [] { modBatchTools::RemoveMinus(); }, kRegistration},
    };
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.Name);
        for (const Writer& writer : writers) {
            SCOPED_TRACE(writer.Name);
            gPlanAircraft = {{"AC#9", "Old Aircraft", "300", 0}};
            // No limits of its own: the rules alone give the levels.
            gFSAircraft = {ShuffleWorld::Aircraft("Old Aircraft", "Global Air", 7, 300)};
            gFSAircraft[0].MinFlightLevel = gFSAircraft[0].MaxFlightLevel = -1;
            gFLRules = {{0, 99999, 0, 359, 100, 300, 20}};
            modUndo::ClearUndoState();
            ReadLine(shape.Line);
            ASSERT_EQ(gFlights.size(), 1u);
            const tFlight before = gFlights[0];
            writer.Run();
            ASSERT_EQ(gFlights.size(), 1u);
            // The flight after the writer against the flight before it.
            tFlight after = gFlights[0];
            if (writer.AddedLeg >= 0 && after.Legs.size() == before.Legs.size() + 1)
                after.Legs.erase(after.Legs.begin() + writer.AddedLeg);
            tFlight kept = before;
            if (writer.DeletedLeg >= 0 && after.Legs.size() + 1 == before.Legs.size())
                kept.Legs.erase(kept.Legs.begin() + writer.DeletedLeg);
            const std::vector<std::string> unmeant = UnmeantChanges(kept, after, writer.MayChange);
            EXPECT_TRUE(unmeant.empty()) << Joined(unmeant) << "\n  before: " << modConfig::FlightLine(before)
                                         << "\n  after:  " << modConfig::FlightLine(gFlights[0]);
            // A flight the shuffle removed is written to its own file, in the same form.
            std::vector<tFlight> written = gFlights;
            for (tFlight& f : written) f.Removed = false;
            const std::vector<tFlight> back = ReadBack(written);
            EXPECT_EQ(back.size(), written.size()) << modConfig::FlightLine(written[0]);
            if (back.size() != written.size()) continue;
            for (size_t i = 0; i < back.size(); ++i)
                EXPECT_TRUE(SameFlight(back[i], written[i])) << modConfig::FlightLine(written[i]);
        }
        // The merge rewrites the line with the new id and copies the rest.
        SCOPED_TRACE("project merge");
        ReadLine(shape.Line);
        ASSERT_EQ(gFlights.size(), 1u);
        tFlight renumbered = gFlights[0];
        renumbered.AircraftId = "AC#10";
        const std::vector<tFlight> merged = MergedBack(shape.Line);
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_TRUE(SameFlight(merged[0], renumbered)) << modConfig::FlightLine(merged[0]);
    }
}

// The one predicate the writers ask, against the reader itself: each value,
// put into its field of a flight, reads back exactly when the predicate says so.
TEST_F(FlightLineWriters, AValueReadsBackExactlyWhenThePredicateSaysSo) {
    using modConfig::tFlightField;
    struct Case {
        const char* Field;
        const char* Value;
        bool ReadsBack;
    };
    const Case cases[] = {
        {"registration", "N1", true},          {"registration", "N 1", true},
        {"registration", " N1", false},        {"registration", "N1\t", false},
        {"registration", "N1;X", false},       {"registration", "N1,X", false},
        {"registration", "N/1/", true},        {"registration", "N//1", false},
        {"registration", "N1\rX", false},     {"registration", "", true},
        {"percent", "50%", true},              {"percent", "100%", false},
        {"percent", "100", true},              {"period", "WEEK", true},
        {"departure", "0//08:00:00", false},   {"departure", "/08:00:00", true},
        {"departure", "@08:00:00", true},      {"departure", "0/08:00:00;", false},
        {"level", "350", true},                {"level", "1000", false},
        {"level", "-005", false},              {"level", "01", true},
        {"level", "01 ", false},               {"number", "1234", true},
        {"number", "12345", false},            {"number", "123 ", false},
        {"number", "1 23", true},              {"destination", "ED;DM", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " '" + c.Value + "'");
        ReadLine(kShapes[0].Line);
        tFlight f = gFlights[0];
        const std::string field = c.Field;
        bool predicate = false;
        if (field == "registration") {
            f.Registration = c.Value;
            predicate = modConfig::FieldReadsBack(c.Value);
        } else if (field == "percent") {
            f.Percent = c.Value;
            predicate = modConfig::FieldReadsBack(c.Value, tFlightField::Percent);
        } else if (field == "period") {
            f.Period = c.Value;
            predicate = modConfig::FieldReadsBack(c.Value);
        } else if (field == "departure") {
            f.Legs[1].DepartureTime = c.Value;
            predicate = modConfig::FieldReadsBack(c.Value);
        } else if (field == "level") {
            f.Legs[1].FlightLevel = c.Value;
            predicate = modConfig::FieldReadsBack(c.Value, tFlightField::FlightLevel);
        } else if (field == "number") {
            f.Legs[1].FlightNumber = c.Value;
            predicate = modConfig::FieldReadsBack(c.Value, tFlightField::FlightNumber);
        } else {
            f.Legs[1].Destination = c.Value;
            predicate = modConfig::FieldReadsBack(c.Value);
        }
        EXPECT_EQ(predicate, c.ReadsBack);
        EXPECT_EQ(ReadsBackAsItIs(f), c.ReadsBack);
        EXPECT_EQ(modConfig::FlightReadsBack(f), c.ReadsBack);
    }

    // An arrival reads back with its flags, or not at all.
    struct ArrivalCase {
        const char* Time;
        bool FixedEta, TouchAndGo, ReadsBack;
    };
    const ArrivalCase arrivals[] = {
        {"07:00:00", false, false, true},    {"07:00:00", true, true, true},     {"/07:00:00", true, false, true},
        {"@07:00:00", false, false, false},  {"@07:00:00", true, false, true},   {"TNG07:00:00", true, false, false},
        {"tng07:00:00", false, false, false}, {"TNG07:00:00", false, true, true}, {"@07:00:00", false, true, true},
        {"/07:00:00", false, false, true},   {" 07:00:00", false, false, false}, {" 07:00:00", true, false, true},
        {"07:00:00 ", true, true, false},    {"/07//00", true, false, false},
    };
    for (const ArrivalCase& c : arrivals) {
        SCOPED_TRACE(std::string("arrival '") + c.Time + "' " + (c.FixedEta ? "@" : "") + (c.TouchAndGo ? "TNG" : ""));
        ReadLine(kShapes[0].Line);
        tFlight f = gFlights[0];
        f.Legs[0].ArrivalTime = c.Time;
        f.Legs[0].FixedEta = c.FixedEta;
        f.Legs[0].TouchAndGo = c.TouchAndGo;
        EXPECT_EQ(modConfig::ArrivalReadsBack(c.Time, c.FixedEta, c.TouchAndGo), c.ReadsBack);
        EXPECT_EQ(ReadsBackAsItIs(f), c.ReadsBack);
        EXPECT_EQ(modConfig::FlightReadsBack(f), c.ReadsBack);
    }
}

// The flight of the report, and its two neighbours, switched to WEEK in the
// flight editor with every question answered Yes, saved and opened again:
// every leg is there, a time that cannot be read as it stood.
TEST_F(FlightLineWriters, AFlightSwitchedToWeekKeepsEveryLegOverSaveAndOpen) {
    struct Case {
        const char* Line;
        size_t Legs;
        size_t Leg;           // the leg whose time cannot be read
        bool Arrival;         // that time is its arrival (else its departure)
        const char* Kept;     // that time after the switch, as stored
    };
    const Case cases[] = {
        {"AC#9,N1,50%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,/08:00:00,09:00:00,350,F,0002,EDDF", 2, 1, false,
         "/08:00:00"},
        // The leg shown stores its fixed arrival as its field shows it: the
        // time after the "/", on the leg's day.
        {"AC#9,N1,50%,24Hr,IFR,06:00:00,@/07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDF", 2, 0, true,
         "0/07:00:00"},
        {"AC#9,N1,50%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDH,"
         "/10:00:00,11:00:00,350,F,0003,EDDF",
         3, 2, false, "/10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        ReadLine(c.Line);
        ASSERT_EQ(gFlights.size(), 1u);
        const bool fixed = gFlights[0].Legs[0].FixedEta;
        {
            YesToEverything ui;
            const auto result = modFlightEdit::EditFlight(0, false, -1, [](modFlightEdit::FlightEditSession& s) {
                s.ChoosePeriod("WEEK");
                s.Ok();
            });
            EXPECT_TRUE(result.Accepted);
            for (const std::string& shown : ui.Shown())
                EXPECT_FALSE(shown.starts_with("The flight cannot be saved")) << shown;
        }
        ASSERT_TRUE(modConfig::WriteFlightPlansTxt(gPlanPath, gFlights, nullptr, &gFlightPlansComments));
        modConfig::ReadFlightPlansTxt();
        ASSERT_EQ(gFlights.size(), 1u);
        const tFlight& f = gFlights[0];
        EXPECT_EQ(f.Period, "WEEK");
        ASSERT_EQ(f.Legs.size(), c.Legs);
        EXPECT_EQ(f.Legs[0].FixedEta, fixed);
        const tLeg& odd = f.Legs[c.Leg];
        EXPECT_EQ(c.Arrival ? odd.ArrivalTime : odd.DepartureTime, c.Kept);
        // Every other time is on Sunday.
        for (const tLeg& leg : f.Legs) {
            for (const ShortText* t : {&leg.DepartureTime, &leg.ArrivalTime}) {
                if (*t == c.Kept) continue;
                const auto week = modFlightSim::ReadWeekTime(*t);
                ASSERT_TRUE(week.has_value()) << *t;
                EXPECT_EQ(week->Day, 0) << *t;
            }
        }
    }
}

// OK never accepts a flight whose line would be read otherwise: it names the
// value and its leg, shows that leg, and the plan keeps the flight it had.
TEST_F(FlightLineWriters, OkRefusesAFlightThatWouldNotReadBackAndNamesTheLeg) {
    struct Case {
        std::function<void(tFlight&)> Change;
        const char* Named;
        int32_t Row;  // the row OK shows, -1 for the one shown before
    };
    const Case cases[] = {
        {[](tFlight& f) { f.Legs[1].DepartureTime = "0//08:00:00"; }, "the departure time of leg 2 ('0//08:00:00')", 1},
        {[](tFlight& f) {
             f.Legs[0].FixedEta = true;
             f.Legs[0].ArrivalTime = "0/07:00;00";
         },
         "the arrival time of leg 1 ('0/07:00;00')", 0},
        {[](tFlight& f) {
             f.Legs[1].FixedEta = true;
             f.Legs[1].ArrivalTime = "TNG07:00:00";
         },
         "the arrival time of leg 2 ('TNG07:00:00')", 1},
        {[](tFlight& f) { f.Legs[1].FlightLevel = "1000"; }, "the flight level of leg 2 ('1000')", 1},
        {[](tFlight& f) { f.Legs[0].FlightNumber = "12345"; }, "the flight number of leg 1 ('12345')", 0},
        {[](tFlight& f) { f.Legs[1].Destination = "ED,DF"; }, "the destination of leg 2 ('ED,DF')", 1},
        // A value of the flight itself names no leg: the row shown stays.
        {[](tFlight& f) { f.Registration = " N1"; }, "the registration (' N1')", -1},
        {[](tFlight& f) { f.Percent = "100%"; }, "the percentage ('100%')", -1},
        {[](tFlight& f) { f.Legs.pop_back(); }, "a flight of fewer than two legs", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Named);
        ReadLine(kShapes[0].Line);
        c.Change(gFlights[0]);
        const tFlight before = gFlights[0];
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle("The flight cannot be saved: the flight plans file would not read back " +
                                  std::string(c.Named) + " as it is. Please correct it first.",
                              MsgStyle::vbExclamation, MsgResult::vbOK);
        const auto result = modFlightEdit::EditFlight(0, false, -1, [&](modFlightEdit::FlightEditSession& s) {
            s.CheckRange = s.CheckLevels = s.CheckTimes = false;
            // Another row than the one named is shown when OK is pressed.
            if (s.Rows().size() > 1) s.SelectRow(c.Row == 0 ? 1 : 0);
            const int32_t before = s.SelectedRow();
            EXPECT_FALSE(s.Ok());
            EXPECT_EQ(s.SelectedRow(), c.Row >= 0 ? c.Row : before);
        });
        EXPECT_FALSE(result.Accepted);
        EXPECT_TRUE(SameFlight(gFlights[0], before));
    }
}

// The shuffle stores a tail number without the blanks of its pattern; a tail
// number or a level that the file cannot hold leaves the flight its own, and
// the closing message says so.
TEST_F(FlightLineWriters, TheShuffleKeepsWhatTheFileCannotHoldAndSaysSo) {
    struct Case {
        const char* Config;
        int32_t Level;
        const char* Registration;  // what the registration starts with
        bool KeptRegistration;     // it is the flight's own ("N1")
        const char* Level0;        // the first leg's level after the shuffle
        std::vector<std::string> Said;
        bool RemoveMinus = false;  // "Remove char '-' from the Tail number"
    };
    const Case cases[] = {
        {"[GLOBAL]\n#  D-!!!!  \nGlobal Air,100\n", 200, "D-", false, "200", {}},
        {"[GLOBAL]\n#N!!;X\nGlobal Air,100\n", 200, "N1", true, "200",
         {" 1 flight kept its registration: the tail number 'N", ";X' made from a pattern of KLOD_AL.CFG holds a ',', ';', "
          "'//' or line break, which the flight plans file cannot hold."}},
        {"[GLOBAL]\n#N//!\nGlobal Air,100\n", 200, "N1", true, "200",
         {" 1 flight kept its registration: the tail number 'N//"}},
        // Without its "-" the tail number would hold "//": the flight keeps its own.
        {"[GLOBAL]\n#N/-/!\nGlobal Air,100\n", 200, "N1", true, "200",
         {" 1 flight kept its registration: the tail number 'N//"}, true},
        {"[GLOBAL]\n#N/-/!\nGlobal Air,100\n", 200, "N/-/", false, "200", {}},
        {"[GLOBAL]\n#N-/!\nGlobal Air,100\n", 200, "N/", false, "200", {}, true},
        {"[GLOBAL]\nGlobal Air,100\n", 1000, "N1", true, "350",
         {" 2 legs kept their flight level: the level '1000' that the flight level rules (KLOD_FL.CFG) and the "
          "aircraft's limits gave does not fit the three digits the flight plans file holds."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Config);
        gPlanAircraft = {{"AC#9", "Old Aircraft", "300", 0}};
        gFSAircraft[0].MinFlightLevel = gFSAircraft[0].MaxFlightLevel = -1;
        ReadLine(kShapes[0].Line);
        AirlineConfig(c.Config);
        gFLRules = {{0, 99999, 0, 359, c.Level, c.Level, 0}};
        YesToEverything ui;
        modShuffle::ShuffleRequest request = AllTicked();
        request.RemoveMinus = c.RemoveMinus;
        ASSERT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Ok);
        ASSERT_EQ(gFlights.size(), 1u);
        const tFlight& f = gFlights[0];
        if (c.KeptRegistration)
            EXPECT_EQ(f.Registration, c.Registration);
        else
            EXPECT_TRUE(f.Registration.view().starts_with(c.Registration)) << f.Registration;
        EXPECT_EQ(Trim(f.Registration), f.Registration.str());
        EXPECT_EQ(f.Legs[0].FlightLevel, c.Level0);
        EXPECT_TRUE(ReadsBackAsItIs(f));
        ASSERT_FALSE(ui.Shown().empty());
        const std::string& closing = ui.Shown().back();
        EXPECT_TRUE(closing.starts_with("0 flights removed from Flightplan. 1 flight remaining.")) << closing;
        if (c.Said.empty()) {
            EXPECT_EQ(closing.find("kept"), std::string::npos) << closing;
        }
        for (const std::string& part : c.Said) EXPECT_NE(closing.find(part), std::string::npos) << closing;
    }
}

// The batch tools leave a value that the file cannot hold as it was and say
// so in the sentence they return; Remove '-' takes the blanks it leaves at an end,
// and keeps the "-" of a registration that would hold "//" without them.
TEST_F(FlightLineWriters, TheBatchToolsKeepWhatTheFileCannotHoldAndSaySo) {
    gFSAircraft[0].MinFlightLevel = gFSAircraft[0].MaxFlightLevel = -1;
    struct Case {
        const char* Line;
        std::function<std::string()> Tool;
        std::function<void(const tFlight&)> Check;
        const char* Said;
    };
    const Case cases[] = {
        {kShapes[0].Line,
         [] {
             gFLRules = {{0, 99999, 0, 359, 1000, 1000, 0}};
             return modBatchTools::CorrectFlightLevels();
         },
         [](const tFlight& f) {
             EXPECT_EQ(f.Legs[0].FlightLevel, "350");
             EXPECT_EQ(f.Legs[1].FlightLevel, "350");
         },
         "2 legs kept their flight level: the level '1000' that the flight level rules (KLOD_FL.CFG) and the "
         "aircraft's limits gave does not fit the three digits the flight plans file holds."},
        {kShapes[0].Line,
         [] {
             gFLRules = {{0, 99999, 0, 359, 240, 240, 0}};
             return modBatchTools::CorrectFlightLevels();
         },
         [](const tFlight& f) { EXPECT_EQ(f.Legs[0].FlightLevel, "240"); }, ""},
        {"AC#9,N1,50%,24Hr,IFR,06:00:00,@@07:00:00,350,F,0001,EDDM,08:00:00,@TNG09:00:00,350,F,0002,EDDF",
         modBatchTools::RemoveFixedEta,
         [](const tFlight& f) {
             EXPECT_TRUE(f.Legs[0].FixedEta);
             EXPECT_FALSE(f.Legs[1].FixedEta);
             EXPECT_TRUE(f.Legs[1].TouchAndGo);
         },
         "1 leg kept its fixed ETA: without it the flight plans file would read the arrival time '@07:00:00' back as "
         "another one."},
        {"AC#9,- N1 -,50%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDF",
         modBatchTools::RemoveMinus, [](const tFlight& f) { EXPECT_EQ(f.Registration, "N1"); }, ""},
        {"AC#9,N/-/1,50%,24Hr,IFR,06:00:00,07:00:00,350,F,0001,EDDM,08:00:00,09:00:00,350,F,0002,EDDF",
         modBatchTools::RemoveMinus, [](const tFlight& f) { EXPECT_EQ(f.Registration, "N/-/1"); },
         "1 flight kept its registration: without its '-' chars the flight plans file would not read the "
         "registration 'N/-/1' back as it is."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        ReadLine(c.Line);
        EXPECT_EQ(c.Tool(), c.Said);
        c.Check(gFlights[0]);
        EXPECT_TRUE(ReadsBackAsItIs(gFlights[0]));
    }
}

}  // namespace
