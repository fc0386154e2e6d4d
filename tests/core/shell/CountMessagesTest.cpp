// Every message and caption that puts a count before its noun says "1 flight",
// never "1 flights", and the plural for every other count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScriptedUserInterface.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/model/PlanSet.h"
#include "core/model/TurnAround.h"
#include "core/search/ExportRows.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shuffle/Mover.h"
#include "core/shuffle/ShuffleCommand.h"
#include "core/simulator/AirportSearch.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/PlanOpen.h"
#include "core/timetable/Timetable.h"
#include "core/util/Numbers.h"

namespace {

// A plan of AC#1 "Plane A" and AC#2 "Plane B"; AC#1 flies `count` flights of
// `legs` legs each, AC#2 one flight.
void PlanWithFlights(int count, int legs = 2) {
    // Simulator aircraft are cleared too, so every case starts from only the two plan aircraft.
    // The loop runs count + 1 times, and the last flight belongs to AC#2. For example, count 2
    // gives two AC#1 flights followed by one AC#2 flight.
    gFlights.clear();
    gPlanAircraft = {{"AC#1", "Plane A", "300", 0}, {"AC#2", "Plane B", "300", 0}};
    gFSAircraft.clear();
    for (int i = 0; i < count + 1; ++i) {
        tFlight f;
        f.AircraftId = i < count ? "AC#1" : "AC#2";
        f.Registration = "N1";
        f.Legs.resize(static_cast<size_t>(legs));
        gFlights.push_back(f);
    }
}

// The last of the `messages` messages a plan aircraft command shows, each
// answered Yes, after the input box answered "7" when it asks for a number.
std::string EditorMessage(bool asksNumber, int messages,
                          const std::function<void(modPlanAircraftEdit::PlanAircraftSession&)>& command) {
    // The scripted interface answers in order: the input box gets "7" only when the command asks
    // for a number, and each expected message, matched by "*", gets Yes. The result is the last
    // message shown, or an empty string if none was shown.
    ScriptedUserInterface ui;
    if (asksNumber) ui.ExpectInput("7");
    for (int i = 0; i < messages; ++i) ui.ExpectMessage("*", MsgResult::vbYes);
    modPlanAircraftEdit::PlanAircraftSession s;
    s.Open();
    command(s);
    const std::vector<std::string> said = ui.Messages();
    return said.empty() ? std::string() : said.back();
}

// Each case turns a count into message text; one and two are the texts expected for counts 1 and
// 2.
struct CountCase {
    const char* name;
    std::function<std::string(int n)> message;
    std::string one, two;
};

class CountMessages : public ::testing::Test {
protected:
    // Cases that build a plan through PlanWithFlights leave flights and plan aircraft behind, so
    // they are cleared after the test.
    void TearDown() override {
        gFlights.clear();
        gPlanAircraft.clear();
    }
};

// Every case is run with 1 and with 2. Zero and a negative count are checked only through
// CountText, at the end.
TEST_F(CountMessages, OneFlightIsSingularAndEveryOtherCountPlural) {
    const std::vector<CountCase> cases = {
        {"the helper", [](int n) { return CountText(n, "flight was", "flights were"); }, "1 flight was",
         "2 flights were"},
        {"EXPORT list label", [](int n) { return modSearch::PreviewLabel(n); }, "Previe&w (1 flight found)",
         "Previe&w (2 flights found)"},
        {"EXPORT delete question", [](int n) { return modSearch::DeleteFlightsQuestion(n); },
         "Are you sure to remove the 1 selected flight from the Flightplan?",
         "Are you sure to remove the 2 selected flights from the Flightplan?"},
        {"TIMETABLE list label", [](int n) { return Timetable::PreviewCaption(static_cast<size_t>(n)); },
         "Previe&w (1 flight found)", "Previe&w (2 flights found)"},
        {"timetable printed", [](int n) { return Timetable::PrintedMessage(static_cast<size_t>(n)); },
         "Successfully printed 1 flight.", "Successfully printed 2 flights."},
        {"timetable saved", [](int n) { return Timetable::SavedMessage(static_cast<size_t>(n)); },
         "Successfully saved 1 flight.", "Successfully saved 2 flights."},
        {"airport search label", [](int n) { return AirportSearch::ResultCaption(static_cast<size_t>(n)); },
         "&Result (1 airport found)", "&Result (2 airports found)"},
        {"export of found flights", [](int n) { return modFoundOutput::ExportedMessage(n); },
         "Successfully exported 1 flight.", "Successfully exported 2 flights."},
        {"move of every leg", [](int n) { return modMover::FullMoveMessage({n, n}, "KLAX", "EGLL"); },
         "Successfully moved 1 flight from KLAX to EGLL.", "Successfully moved 2 flights from KLAX to EGLL."},
        {"move of a share", [](int n) { return modMover::PercentMoveMessage({n, 1}, "KLAX", "EGLL"); },
         "Successfully moved 1 of 1 flight from KLAX to EGLL.", "Successfully moved 1 of 2 flights from KLAX to EGLL."},
        {"shuffle result", [](int n) { return modShuffle::ShuffleResultText(n, n, n); },
         "1 flight removed from Flightplan. 1 flight remaining. 1 flight now departs before it arrives (see Tools > "
         "Analyze > Incorrect Flight Times).",
         "2 flights removed from Flightplan. 2 flights remaining. 2 flights now depart before they arrive (see Tools "
         "> Analyze > Incorrect Flight Times)."},
        {"flight-time correction", [](int n) { return modTurnAround::CorrectionMessage({n, n}); },
         "Checked Flight Timings. 1 flight was left unchanged because its times could not be read. 1 flight got a "
         "new period.",
         "Checked Flight Timings. 2 flights were left unchanged because their times could not be read. 2 flights got "
         "a new period."},
        {"status bar after an open",
         [](int n) {
             // PlanWithFlights(n - 1, 1) gives n one-leg flights. With n = 1 that is a single AC#2
             // flight with one leg; with n = 2 it is two flights and two legs.
             PlanWithFlights(n - 1, 1);
             return modPlanOpen::LoadedStatusText().Lead;
         },
         "Flightplan loaded with 1 flight and 1 leg [", "Flightplan loaded with 2 flights and 2 legs ["},
        {"plan aircraft deleted with its flights",
         [](int n) {
             // Deleting aircraft 0, AC#1, takes its n flights with it. Two messages are answered
             // Yes, and the second one carries the count.
             PlanWithFlights(n);
             return EditorMessage(false, 2, [](auto& s) { s.Delete({0}); });
         },
         "1 flight removed.", "2 flights removed."},
        {"flights given to a substitute",
         [](int n) {
             // Choice 1 picks AC#2 as the substitute, and AC#1's n flights are handed to it.
             PlanWithFlights(n);
             return EditorMessage(false, 2, [](auto& s) {
                 s.SetSubstituteChoice(1);
                 s.Substitute(0);
             });
         },
         "1 flight modified.", "2 flights modified."},
        {"renumber onto an id that flights use",
         [](int n) {
             // With zero AC#1 flights only the AC#2 flight remains. It is copied n times and each
             // copy is given AC#7, which is the id the renumber builds from the input "7".
             PlanWithFlights(0);
             for (int i = 0; i < n; ++i) {
                 gFlights.push_back(gFlights.back());
                 gFlights.back().AircraftId = "AC#7";
             }
             return EditorMessage(true, 1, [](auto& s) { s.Renumber(0); });
         },
         "1 flight already uses the id AC#7. It will belong to the selected aircraft as well. Renumber anyway?",
         "2 flights already use the id AC#7. They will belong to the selected aircraft as well. Renumber anyway?"},
    };
    // The trace names the failing case, because every case runs inside this single loop.
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message(1), c.one);
        EXPECT_EQ(c.message(2), c.two);
    }
    // Zero and negative counts take the plural form, like every count other than 1.
    EXPECT_EQ(CountText(0, "flight", "flights"), "0 flights");
    EXPECT_EQ(CountText(-1, "flight", "flights"), "-1 flights");
}

}  // namespace
