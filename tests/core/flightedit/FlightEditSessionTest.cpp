/*
 * Drives FlightEditSession against the in-memory plan from FlightEditFixture. Each test checks
 * what the dialog would show (rows, leg frame, caption, list items) and what lands in the working
 * flight or back in gFlights. Tests call the setters, then Validate and Commit, Choose, SelectRow,
 * Add, Delete and Ok, in the order a dialog would. A typed field reaches the flight only on
 * commit, while a computed arrival follows each accepted departure at once. Stored times stay in
 * GMT while rows and frame show the zone in gFEditZone. ScriptedUserInterface supplies the answers
 * to message boxes and print dialogs, and EditFlight runs a callback on a session and writes back
 * only an accepted edit.
 */
#include <gtest/gtest.h>

#include "FlightEditFixture.h"
#include "core/flightedit/FlightEditFields.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanFiles.h"
#include "core/shell/MsgBox.h"
#include "core/simulator/AirportDistance.h"

namespace {

using namespace modFlightEdit;
using PlanFixtures::SameFlight;

// InstallPlan runs before each test and ClearPlan after it, so the plan globals a test changes
// start again from the fixture in the next test.
class FlightEdit : public ::testing::Test {
protected:
    void SetUp() override { FlightEditFixture::InstallPlan(); }
    void TearDown() override { FlightEditFixture::ClearPlan(); }

    // Opens entry `index` of gFlights.
    FlightEditSession& Open(size_t index, int32_t leg = -1) {
        // The default -1 shows row 0, as does an index past the last leg (see the tests below).
        session.Open(gFlights[index], leg);
        return session;
    }
    // Reads the session's working copy and not gFlights, so it shows edits before OK writes
    // anything back.
    const tLeg& Leg(size_t i) const { return session.Working().Legs[i]; }

    // Holds the scripted answers for message boxes and print dialogs; each test queues them before
    // the call that raises them.
    ScriptedUserInterface ui;
    FlightEditSession session;
};

// Guards the geometry every arrival below rests on: one degree of latitude along a meridian is 60
// nm, course 0 is north and course 180 is south.
TEST_F(FlightEdit, TheFixtureAirportsLieSixtyMilesApart) {
    EXPECT_EQ(modMath::GetAirportDistance("AAAA", "BBBB"), 60);
    EXPECT_EQ(modMath::GetAirportDistance("BBBB", "CCCC"), 60);
    EXPECT_EQ(modMath::GetAirportDistance("CCCC", "AAAA"), 120);
    EXPECT_EQ(modMath::GetAirportCourse("AAAA", "BBBB"), 0);
    EXPECT_EQ(modMath::GetAirportCourse("CCCC", "AAAA"), 180);
}

// ---- open and fill -----------------------------------------------------------------

TEST_F(FlightEdit, OpenFillsTheControlsAndComputesTheArrivals) {
    // Cleared before Open to show that the session copies the global into CheckLevels when it
    // opens.
    gCheckFlightLevels = false;
    Open(0);
    // Items read as title, then the id in brackets, in plan order, so AC#1 is item 0.
    EXPECT_EQ(session.AircraftItems(),
              (std::vector<std::string>{"Jet One (AC#1)", "Prop Two (AC#2)", "Ghost Three (AC#3)"}));
    EXPECT_EQ(session.AircraftItem(), 0);
    EXPECT_EQ(session.AirportItems(), (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
    EXPECT_EQ(session.RegistrationText(), "N1QM");
    // The percent box shows the stored value without its % sign.
    EXPECT_EQ(session.PercentText(), "50");
    EXPECT_EQ(session.PeriodText(), "24Hr");
    EXPECT_TRUE(session.Ifr());
    EXPECT_TRUE(session.CheckRange);
    EXPECT_FALSE(session.CheckLevels);
    // 60 nm at 240 kt: 15 minutes, and the 15 minutes every leg takes.
    EXPECT_EQ(session.Rows(), (std::vector<tLegRow>{{"AAAA", "BBBB", "10:00:00", "10:30:00", "101", "FL120"},
                                                    {"BBBB", "AAAA", "12:00:00", "12:30:00", "102", "FL140"}}));
    // The computed arrival is written into the working leg itself, not only into the row.
    EXPECT_EQ(Leg(0).ArrivalTime, "10:30:00");
    EXPECT_EQ(session.SelectedRow(), 0);
    const tLegFrame& f = session.Frame();
    EXPECT_TRUE(f.Enabled);
    EXPECT_EQ(f.Departure, "AAAA");
    EXPECT_EQ(f.Arrival, "BBBB");
    EXPECT_EQ(f.Time, "10:00:00");
    EXPECT_EQ(f.Eta, "10:30:00");
    // Day -1 with the day box disabled marks an hourly flight. The ETA box is disabled because the
    // leg has neither a fixed ETA nor a touch and go.
    EXPECT_EQ(f.Day, -1);
    EXPECT_FALSE(f.DayEnabled);
    EXPECT_FALSE(f.EtaEnabled);
    // Installed as the first aircraft of the title (limits 100 to 200).
    EXPECT_EQ(session.InstalledPosition(0), 1);
    EXPECT_EQ(session.InstalledPosition(1), 3);
    EXPECT_EQ(session.InstalledPosition(2), -1);
    // The suggestion shows even with the level check off. The IFR rule of 100 to 300 by 20,
    // clipped to the aircraft's 100 to 200, gives FL100-200 +020.
    EXPECT_EQ(f.Caption, "Edit Le&g properties - Distance 60nm - Course 0\xB0 - FL100-200 +020");
    EXPECT_TRUE(session.AddEnabled());
    // Delete is off on the first row; the delete test shows that only middle legs can go.
    EXPECT_FALSE(session.DeleteEnabled());
}

TEST_F(FlightEdit, PlanAircraftOfOneTitleShareTheFirstInstalledAircraftOfIt) {
    // A fourth plan aircraft whose title differs only in case resolves to the same installed
    // entry. There is no index 4, so it gives -1.
    gPlanAircraft.push_back({"AC#4", "jet ONE", "300", 0});
    Open(0);
    EXPECT_EQ(session.InstalledPosition(0), 1);
    EXPECT_EQ(session.InstalledPosition(3), 1);
    EXPECT_EQ(session.InstalledPosition(4), -1);
}

// Ids that differ only in case (a hand-edited file) keep their own installed aircraft.
TEST_F(FlightEdit, PlanAircraftWhoseIdsDifferOnlyInCaseKeepTheirOwnInstalledAircraft) {
    // Ids now equal but for case. Each plan aircraft still keeps its own entry, so AC#2's row
    // still maps to 'prop two' at 3.
    gPlanAircraft[1].AircraftId = "ac#1";
    Open(0);
    EXPECT_EQ(session.InstalledPosition(0), 1);
    EXPECT_EQ(session.InstalledPosition(1), 3);
}

TEST_F(FlightEdit, WithoutPlanAirportsTheListStillShowsTheStoredCodes) {
    // With no plan airports the list is empty, yet rows and frame still show the codes stored in
    // the legs.
    gPlanAirports.clear();
    RebuildPlanAirportIndex();
    Open(0);
    EXPECT_TRUE(session.AirportItems().empty());
    EXPECT_EQ(session.Rows()[0].From, "AAAA");
    EXPECT_EQ(session.Rows()[0].To, "BBBB");
    EXPECT_EQ(session.Frame().Departure, "AAAA");
    // No airport can be placed: 15 minutes a leg, and no distance in the caption.
    EXPECT_EQ(Leg(0).ArrivalTime, "10:15:00");
    EXPECT_EQ(session.Frame().Caption.find("Distance"), std::string::npos);
}

TEST_F(FlightEdit, TheLegToSelectIsShownAndOneBeyondTheLastShowsTheFirst) {
    // Row 2 is the weekly flight's last leg, which departs on day 6.
    Open(1, 2);
    EXPECT_EQ(session.SelectedRow(), 2);
    EXPECT_EQ(session.Frame().Departure, "CCCC");
    EXPECT_EQ(session.Frame().Day, 6);
    EXPECT_FALSE(session.DeleteEnabled());
    session.SelectRow(1);
    EXPECT_TRUE(session.DeleteEnabled());
    FlightEditSession other;
    // Index 7 is past the three legs, so the first row is shown.
    other.Open(gFlights[1], 7);
    EXPECT_EQ(other.SelectedRow(), 0);
}

TEST_F(FlightEdit, AWeeklyLegIsShownWithItsDayInTheZone) {
    // Set before Open so the rows are built in this zone.
    gFEditZone = "GMT +01:00";
    Open(1, 2);
    // Saturday 23:30 GMT is Sunday 00:30 one hour east; its arrival Sunday 00:45 GMT is 01:45.
    EXPECT_EQ(session.Rows()[2].Depart, "0/00:30:00");
    EXPECT_EQ(session.Rows()[2].Arrive, "0/01:45:00");
    // The stored arrival stays in GMT and wraps from day 6 to day 0 past midnight.
    EXPECT_EQ(Leg(2).ArrivalTime, "0/00:45:00");
    EXPECT_EQ(session.Frame().Time, "00:30:00");
    EXPECT_EQ(session.Frame().Day, 0);
    EXPECT_EQ(session.Frame().Eta, "01:45:00");
}

TEST_F(FlightEdit, AStoredWeeklyTimeWithoutADayShowsOnSunday) {
    // A weekly leg whose time has no day prefix is read as day 0.
    gFlights[1].Legs[0].DepartureTime = "07:00:00";
    Open(1);
    EXPECT_EQ(session.Frame().Day, 0);
    EXPECT_EQ(session.Frame().Time, "07:00:00");
}

TEST_F(FlightEdit, ShowingALegNeverChangesTheFlight) {
    // A fixed arrival followed by a touch and go (whose arrival a stale departure
    // would overwrite), and a number mode other than F or R.
    gFlights[1].Legs[1].NumberMode = "x";
    gFlights[1].Legs[2].TouchAndGo = true;
    Open(1);
    const tFlight opened = session.Working();
    // Row -1 is included: emptying the frame must not write its empty fields back into the leg.
    for (int32_t row : {1, 0, 2, 1, -1, 2, 0}) {
        session.SelectRow(row);
        EXPECT_TRUE(SameFlight(session.Working(), opened)) << "after showing row " << row;
    }
    // Leg 1's fixed arrival survives every row change, although recomputing it would move it.
    EXPECT_EQ(Leg(1).ArrivalTime, "1/10:00:00");
    session.SelectRow(1);
    EXPECT_TRUE(session.Frame().FixedEta);
    EXPECT_TRUE(session.Frame().EtaEnabled);
    EXPECT_FALSE(session.Frame().UseNumber);
}

// A leg the user only looks at keeps its flags and its arrival, whichever
// flags it was read with ("@TNG" sets both): OK with no change writes the
// flight as it was read, whether the leg was shown on open or by a click.
TEST_F(FlightEdit, OkWithNoChangeKeepsTheFlagsAndArrivalOfEveryLegShown) {
    // All checks are off, so Ok raises no warning box and needs no scripted answer.
    gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
    struct Case {
        const char* Name;
        size_t Flight;  // 0 hourly, 1 weekly
        size_t Leg;
        bool FixedEta, TouchAndGo;
        const char* Arrival;  // as read, without the flags
    };
    // The arrivals of the legs without a fixed ETA are those the editor
    // computes when it opens the flight (60 nm at 240 kt, 60 and 120 nm at
    // 120 kt, and 15 minutes each).
    const Case cases[] = {
        {"no flag", 0, 0, false, false, "10:30:00"},
        {"@", 0, 0, true, false, "10:40:00"},
        {"TNG", 0, 0, false, true, "10:30:00"},
        {"@TNG", 0, 0, true, true, "10:40:00"},
        {"@TNGTNG", 0, 0, true, true, "TNG10:40:00"},
        {"@@", 0, 0, true, false, "@10:40:00"},
        {"@TNG on the last leg", 0, 1, true, true, "12:40:00"},
        {"@TNGTNG on the last leg", 0, 1, true, true, "TNG12:40:00"},
        {"@TNG in a weekly flight", 1, 1, true, true, "1/10:00:00"},
        {"@TNGTNG in a weekly flight", 1, 1, true, true, "TNG1/10:00:00"},
    };
    // OnOpen selects the leg at Open. The other two open on another row and reach the leg by
    // clicks, so a stale frame has a chance to leak into it.
    enum class Shown { OnOpen, ByClick, EveryRowClicked };
    for (const Case& c : cases) {
        for (const Shown shown : {Shown::OnOpen, Shown::ByClick, Shown::EveryRowClicked}) {
            SCOPED_TRACE(std::string(c.Name) + (shown == Shown::OnOpen    ? ", shown on open"
                                                : shown == Shown::ByClick ? ", shown by a click"
                                                                          : ", every row clicked"));
            // Reinstalled for each run because an accepted edit writes into gFlights; the check
            // flags are then cleared again.
            FlightEditFixture::InstallPlan();
            gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
            // These are the arrivals Open computes, so a recompute of the untested legs leaves
            // them equal and only the flags under test could differ.
            gFlights[0].Legs[0].ArrivalTime = "10:30:00";
            gFlights[0].Legs[1].ArrivalTime = "12:30:00";
            gFlights[1].Legs[0].ArrivalTime = "1/07:45:00";
            gFlights[1].Legs[2].ArrivalTime = "0/00:45:00";
            tLeg& leg = gFlights[c.Flight].Legs[c.Leg];
            leg.FixedEta = c.FixedEta;
            leg.TouchAndGo = c.TouchAndGo;
            leg.ArrivalTime = c.Arrival;
            const tFlight read = gFlights[c.Flight];
            // Precondition: the flight survives a write and a reread with these flags, so any
            // difference after OK comes from the editor.
            ASSERT_TRUE(modConfig::FlightReadsBack(read)) << modConfig::FlightLine(read);
            const int32_t row = static_cast<int32_t>(c.Leg);
            // Some row other than the tested one, to open on when the leg is reached by a click.
            const int32_t other = row == 0 ? 1 : 0;
            const auto result = EditFlight(static_cast<int32_t>(c.Flight), false, shown == Shown::OnOpen ? row : other,
                                           [&](FlightEditSession& s) {
                                               if (shown == Shown::ByClick) s.SelectRow(row);
                                               if (shown == Shown::EveryRowClicked) {
                                                   for (int32_t r = 0; r < static_cast<int32_t>(s.Rows().size()); ++r)
                                                       s.SelectRow(r);
                                                   s.SelectRow(row);
                                               }
                                               ASSERT_EQ(s.SelectedRow(), row);
                                               EXPECT_EQ(s.Frame().FixedEta, c.FixedEta);
                                               EXPECT_EQ(s.Frame().TouchAndGo, c.TouchAndGo);
                                               // The ETA box is enabled exactly when one of the
                                               // flags is set.
                                               EXPECT_EQ(s.Frame().EtaEnabled, c.FixedEta || c.TouchAndGo);
                                               EXPECT_TRUE(s.Ok());
                                           });
            EXPECT_TRUE(result.Accepted);
            // The comparison includes flags and arrival; on failure the line as read is printed
            // against the line as saved.
            EXPECT_TRUE(SameFlight(gFlights[c.Flight], read))
                << modConfig::FlightLine(read) << "\n" << modConfig::FlightLine(gFlights[c.Flight]);
        }
    }
}

// The boxes decide once the user changes one: ticking one clears the other,
// unticking one of a leg read with both leaves the other (and the arrival,
// which stays typed while a box is ticked), unticking the last one computes
// the arrival again.
TEST_F(FlightEdit, AChangedFlagBoxDecidesTheFlagsOkSaves) {
    gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
    struct Case {
        const char* Name;
        bool FixedEta, TouchAndGo;                 // as read
        std::function<void(FlightEditSession&)> Click;
        bool SavedFixedEta, SavedTouchAndGo;
        const char* SavedArrival;
    };
    // Each case starts from 10:40 read with the flags. While a box stays ticked the typed 10:40 is
    // saved. With none ticked the arrival is recomputed to 10:30: 60 nm at 240 kt is 15 minutes,
    // plus 15.
    const Case cases[] = {
        {"@TNG, fixed ETA unticked", true, true, [](FlightEditSession& s) { s.SetFixedEta(false); }, false, true,
         "10:40:00"},
        {"@TNG, TNG unticked", true, true, [](FlightEditSession& s) { s.SetTouchAndGo(false); }, true, false,
         "10:40:00"},
        {"@TNG, both unticked", true, true,
         [](FlightEditSession& s) {
             s.SetTouchAndGo(false);
             s.SetFixedEta(false);
         },
         false, false, "10:30:00"},
        // A leg without a fixed ETA had its arrival computed on open.
        {"TNG, fixed ETA ticked", false, true, [](FlightEditSession& s) { s.SetFixedEta(true); }, true, false,
         "10:30:00"},
        {"@, TNG ticked", true, false, [](FlightEditSession& s) { s.SetTouchAndGo(true); }, false, true, "10:40:00"},
        {"no flag, fixed ETA ticked", false, false, [](FlightEditSession& s) { s.SetFixedEta(true); }, true, false,
         "10:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset from the fixture so that the flags saved by one case do not carry into the next.
        gFlights[0] = FlightEditFixture::HourlyFlight();
        gFlights[0].Legs[0].FixedEta = c.FixedEta;
        gFlights[0].Legs[0].TouchAndGo = c.TouchAndGo;
        gFlights[0].Legs[0].ArrivalTime = "10:40:00";
        const auto result = EditFlight(0, false, 0, [&](FlightEditSession& s) {
            c.Click(s);
            EXPECT_EQ(s.Frame().FixedEta, c.SavedFixedEta);
            EXPECT_EQ(s.Frame().TouchAndGo, c.SavedTouchAndGo);
            // The arrival can be typed exactly while a box is ticked.
            EXPECT_EQ(s.Frame().EtaEnabled, c.SavedFixedEta || c.SavedTouchAndGo);
            EXPECT_TRUE(s.Ok());
        });
        EXPECT_TRUE(result.Accepted);
        const tLeg& saved = gFlights[0].Legs[0];
        EXPECT_EQ(saved.FixedEta, c.SavedFixedEta);
        EXPECT_EQ(saved.TouchAndGo, c.SavedTouchAndGo);
        EXPECT_EQ(saved.ArrivalTime, c.SavedArrival);
    }
}

TEST_F(FlightEdit, ThePeriodBoxFindsTheStoredPeriodWithoutRegardToCase) {
    // The checks are off so Ok in the tail of this test asks nothing.
    gCheckFlightLevels = gCheckFlightTimes = gCheckAircraftRange = false;
    const struct {
        const char* stored;
        int32_t item;
    } cases[] = {{"week", 7}, {"WEEK", 7}, {"Week", 7}, {"1hr", 0}, {"24HR", 6}, {"12Hr", 5}, {"3Hr", -1}, {"", -1}};
    for (const auto& c : cases) {
        gFlights[1].Period = c.stored;
        Open(1);
        EXPECT_EQ(session.PeriodItem(), c.item) << c.stored;
        EXPECT_EQ(session.PeriodText(), c.stored);
    }
    // The stored spelling stays unless the user chooses another period.
    gFlights[1].Period = "week";
    Open(1);
    // 'week' in lower case is still weekly, so the day box shows leg 0's Monday.
    EXPECT_EQ(session.Frame().Day, 1);  // weekly: the day box shows Monday
    // The same period in other letters changes nothing, so the stored spelling 'week' survives OK.
    session.ChoosePeriod("WEEK");
    ASSERT_TRUE(session.Ok());
    EXPECT_EQ(session.Working().Period, "week");
}

TEST_F(FlightEdit, ShowingNoRowEmptiesAndDisablesTheLegFrame) {
    Open(0);
    // Row -1 empties the frame, drops the suffix from the caption and disables Add as well as
    // Delete.
    session.SelectRow(-1);
    EXPECT_FALSE(session.Frame().Enabled);
    EXPECT_EQ(session.Frame().Time, "");
    EXPECT_EQ(session.Frame().Caption, "Edit Le&g properties");
    EXPECT_FALSE(session.AddEnabled());
    EXPECT_FALSE(session.DeleteEnabled());
}

// ---- arrivals ------------------------------------------------------------------------

TEST_F(FlightEdit, ArrivalsFollowDistanceAndSpeedWithFifteenMinutesAlone) {
    struct Case {
        const char* name;
        const char* aircraft;
        const char* destination;
        const char* expected;
    };
    // The arrival is the departure plus distance over speed plus 15 minutes. 60 nm at 240 kt is 15
    // minutes, giving 10:30. An unknown destination or a speed of 0 leaves only the 15 minutes.
    const Case cases[] = {
        {"known airports", "AC#1", "BBBB", "10:30:00"},
        {"unknown airport", "AC#1", "ZZZZ", "10:15:00"},
        {"speed 0", "AC#3", "BBBB", "10:15:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gFlights[0].AircraftId = c.aircraft;
        gFlights[0].Legs[0].Destination = c.destination;
        FlightEditSession s;
        s.Open(gFlights[0], 0);
        EXPECT_EQ(s.Working().Legs[0].ArrivalTime, c.expected);
        EXPECT_EQ(s.Frame().Eta, c.expected);
    }
    // An unknown airport has no distance and course in the caption.
    gFlights[0].AircraftId = "AC#1";
    gFlights[0].Legs[0].Destination = "ZZZZ";
    FlightEditSession s;
    s.Open(gFlights[0], 0);
    // rfind at position 0 tests a prefix: the caption goes straight from the title to the level
    // part.
    EXPECT_EQ(s.Frame().Caption.rfind("Edit Le&g properties - FL", 0), 0u) << s.Frame().Caption;
}

TEST_F(FlightEdit, RecomputeKeepsFixedArrivalsAndComputesTouchAndGoLegsLegZeroLast) {
    // Touch and go on leg 0 does not fix its arrival; it is still computed.
    gFlights[1].Legs[0].TouchAndGo = true;
    Open(1);
    // At 120 kt, 60 nm takes 30 minutes plus 15, so leg 0 arrives at 07:45. Leg 2 is 120 nm, which
    // takes 75 minutes, so Saturday 23:30 wraps to 0/00:45.
    EXPECT_EQ(Leg(0).ArrivalTime, "1/07:45:00");
    EXPECT_EQ(Leg(1).ArrivalTime, "1/10:00:00");
    EXPECT_EQ(Leg(2).ArrivalTime, "0/00:45:00");
    // A faster aircraft: the fixed arrival stays.
    session.ChooseAircraft(0);
    EXPECT_EQ(session.Working().AircraftId, "AC#1");
    EXPECT_EQ(Leg(0).ArrivalTime, "1/07:30:00");
    EXPECT_EQ(Leg(1).ArrivalTime, "1/10:00:00");
    EXPECT_EQ(Leg(2).ArrivalTime, "0/00:15:00");
    // Leg 0 departs from the last leg's destination, which changes last.
    session.SelectRow(2);
    // Leg 0 now runs from BBBB to BBBB. The distance is zero, leaving 15 minutes, so it arrives at
    // 07:15.
    session.ChooseArrival("BBBB");
    EXPECT_EQ(Leg(0).ArrivalTime, "1/07:15:00");  // BBBB to BBBB: no distance
    EXPECT_EQ(session.Rows()[0].From, "BBBB");
    EXPECT_EQ(session.Rows()[0].Arrive, "1/07:15:00");
}

// ---- typed fields --------------------------------------------------------------------

TEST_F(FlightEdit, TypingADepartureStoresTheArrivalAndLeavingStoresTheDeparture) {
    Open(0);
    // Accepted at once for the arrival: 09:05 plus 30 minutes for this leg is 09:35.
    session.SetTimeText("9:5");
    // The arrival follows at once; the departure waits for the field to be left.
    EXPECT_EQ(Leg(0).ArrivalTime, "09:35:00");
    EXPECT_EQ(Leg(0).DepartureTime, "10:00:00");
    EXPECT_EQ(session.Rows()[0].Depart, "10:00:00");
    // Validate comes before Commit, as when the field is left. Commit stores the normalized text
    // and refreshes the frame and the row.
    ASSERT_TRUE(session.ValidateTime());
    session.CommitTime();
    EXPECT_EQ(Leg(0).DepartureTime, "09:05:00");
    EXPECT_EQ(session.Frame().Time, "09:05:00");
    EXPECT_EQ(session.Rows()[0].Depart, "09:05:00");
    // A text being typed computes nothing.
    session.SetTimeText("9:");
    EXPECT_EQ(Leg(0).ArrivalTime, "09:35:00");
}

TEST_F(FlightEdit, RefusedFieldsShowTheirMessageOwnedByTheDialog) {
    Open(0);
    // Any address will do as the owner; the test checks only that each box carries it.
    int owner = 0;
    session.Owner = &owner;
    // Answers are used in call order, matching the five Validate calls below.
    ui.ExpectMessageStyle(InvalidTimeText, MsgStyle::vbExclamation, MsgResult::vbOK)
        .ExpectMessageStyle(InvalidLevelText, MsgStyle::vbExclamation, MsgResult::vbOK)
        .ExpectMessageStyle(NumberTooLongText, MsgStyle::vbExclamation, MsgResult::vbOK)
        .ExpectMessageStyle(InvalidPercentText, MsgStyle::vbExclamation, MsgResult::vbOK)
        .ExpectMessageStyle(InvalidRegistrationText, MsgStyle::vbExclamation, MsgResult::vbOK);
    session.SetTimeText("25:00");
    EXPECT_FALSE(session.ValidateTime());
    session.SetLevelText("1000");
    EXPECT_FALSE(session.ValidateLevel());
    session.SetNumberText("12345");
    EXPECT_FALSE(session.ValidateNumber());
    session.SetPercentText("100");
    EXPECT_FALSE(session.ValidatePercent());
    session.SetRegistrationText("N1,QM");
    EXPECT_FALSE(session.ValidateRegistration());
    // Every box raised here must name the dialog as owner and use the application title.
    for (const auto& i : ui.Interactions()) {
        EXPECT_EQ(i.owner, &owner);
        EXPECT_EQ(i.title, modMsgBox::AppTitle);
    }
    // Nothing refused reaches the flight, even when committed anyway.
    session.CommitLevel();
    session.CommitNumber();
    session.CommitPercent();
    session.CommitRegistration();
    EXPECT_EQ(Leg(0).FlightLevel, "120");
    EXPECT_EQ(Leg(0).FlightNumber, "101");
    EXPECT_EQ(session.Working().Percent, "50%");
    EXPECT_EQ(session.Working().Registration, "N1QM");
}

TEST_F(FlightEdit, AcceptedFieldsAreStoredInTheirFileForm) {
    Open(0);
    session.SetLevelText("35");
    ASSERT_TRUE(session.ValidateLevel());
    session.CommitLevel();
    EXPECT_EQ(Leg(0).FlightLevel, "035");
    EXPECT_EQ(session.Frame().Level, "035");
    EXPECT_EQ(session.Rows()[0].FlightLevel, "FL035");
    session.SetNumberText("0815");
    session.CommitNumber();
    EXPECT_EQ(Leg(0).FlightNumber, "0815");
    EXPECT_EQ(session.Rows()[0].FlightNumber, "0815");
    // '33.4' is cut to 33; it is stored with its sign and shown without it.
    session.SetPercentText("33.4");
    ASSERT_TRUE(session.ValidatePercent());
    session.CommitPercent();
    EXPECT_EQ(session.Working().Percent, "33%");
    EXPECT_EQ(session.PercentText(), "33");
    session.SetRegistrationText("D-ABCD");
    ASSERT_TRUE(session.ValidateRegistration());
    session.CommitRegistration();
    EXPECT_EQ(session.Working().Registration, "D-ABCD");
    session.SetFlightRules(false);
    EXPECT_EQ(session.Working().FlightRules, "VFR");
    // The suggested level follows the rules: VFR legs are looked up without a distance.
    EXPECT_EQ(session.Frame().Caption, "Edit Le&g properties - Distance 60nm - Course 0\xB0 - FL110");
}

// A free text given up before its check (its letters do not fit the plan
// file) goes back to the stored value, a committed one included.
TEST_F(FlightEdit, AGivenUpFreeTextShowsTheStoredValueAgain) {
    // Member pointers let one loop test both free-text fields: set, commit and restore are called
    // through them, and shown reads the text back.
    struct Case {
        const char* name;
        void (FlightEditSession::*set)(std::string);
        void (FlightEditSession::*commit)();
        void (FlightEditSession::*restore)();
        std::string (*shown)(const FlightEditSession&);
    };
    const Case cases[] = {
        {"registration", &FlightEditSession::SetRegistrationText, &FlightEditSession::CommitRegistration,
         &FlightEditSession::RestoreRegistrationText, [](const FlightEditSession& s) { return s.RegistrationText(); }},
        {"flight number", &FlightEditSession::SetNumberText, &FlightEditSession::CommitNumber,
         &FlightEditSession::RestoreNumberText, [](const FlightEditSession& s) { return s.Frame().Number; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(0);
        // The text shown on open is the stored value that a restore must bring back.
        const std::string stored = c.shown(session);
        (session.*c.set)("Tu 154 typed");
        (session.*c.restore)();
        EXPECT_EQ(c.shown(session), stored);
        (session.*c.set)("42");
        (session.*c.commit)();
        (session.*c.set)("Tu 154 typed");
        (session.*c.restore)();
        EXPECT_EQ(c.shown(session), "42");
    }
    // The committed '42' reached the working leg, and the restored text put nothing else there.
    EXPECT_EQ(session.Working().Legs[0].FlightNumber, "42");
}

TEST_F(FlightEdit, WeeklyTimesAreStoredInGmtWithTheirDay) {
    gFEditZone = "GMT +01:00";
    Open(1, 0);
    // Monday 00:30 one hour east is Sunday 23:30 GMT.
    session.ChooseDay(1);
    session.SetTimeText("00:30");
    session.CommitTime();
    // Stored in GMT with its own day, while the row shows the zone's Monday.
    EXPECT_EQ(Leg(0).DepartureTime, "0/23:30:00");
    EXPECT_EQ(session.Rows()[0].Depart, "1/00:30:00");
    // 45 minutes later: Monday 00:15 GMT.
    EXPECT_EQ(Leg(0).ArrivalTime, "1/00:15:00");
    EXPECT_EQ(session.Rows()[0].Arrive, "1/01:15:00");

    // In GMT: Saturday 23:30, arriving after midnight on Sunday.
    session.ChooseZone("GMT");
    session.ChooseDay(6);
    session.SetTimeText("23:30");
    session.CommitTime();
    EXPECT_EQ(Leg(0).DepartureTime, "6/23:30:00");
    // Saturday 23:30 plus 45 minutes wraps past the end of the week to day 0.
    EXPECT_EQ(Leg(0).ArrivalTime, "0/00:15:00");
    EXPECT_EQ(session.Rows()[0].Arrive, "0/00:15:00");
    // An arrival at the departure's time of day keeps the departure's day.
    session.SelectRow(1);
    session.SetEtaText("09:00");
    EXPECT_EQ(Leg(1).ArrivalTime, "1/09:00:00");
}

TEST_F(FlightEdit, HourlyArrivalsEarlierInTheDayStoreOnlyTheTime) {
    Open(0, 1);
    session.SetTimeText("23:45");
    session.CommitTime();
    // 23:45 plus 30 minutes is 00:15. An hourly flight has no day to add, so only the time is
    // stored.
    EXPECT_EQ(Leg(1).ArrivalTime, "00:15:00");
}

TEST_F(FlightEdit, FixedArrivalAndTouchAndGoKeepTheTypedArrival) {
    Open(0);
    // Ticking the box writes the flag straight into the working leg and enables the ETA box.
    session.SetFixedEta(true);
    EXPECT_TRUE(Leg(0).FixedEta);
    EXPECT_TRUE(session.Frame().EtaEnabled);
    session.SetEtaText("11:00");
    EXPECT_EQ(Leg(0).ArrivalTime, "11:00:00");
    // With the arrival fixed, a new departure no longer moves it.
    session.SetTimeText("10:10");
    EXPECT_EQ(Leg(0).ArrivalTime, "11:00:00");
    // Touch and go takes over from the fixed arrival; the field stays enabled.
    session.SetTouchAndGo(true);
    EXPECT_TRUE(Leg(0).TouchAndGo);
    EXPECT_FALSE(Leg(0).FixedEta);
    EXPECT_FALSE(session.Frame().FixedEta);
    EXPECT_TRUE(session.Frame().EtaEnabled);
    // Cleared: the arrival is computed again from the departure typed.
    session.SetTouchAndGo(false);
    EXPECT_FALSE(session.Frame().EtaEnabled);
    // Recomputed from the 10:10 typed earlier: plus 30 minutes.
    EXPECT_EQ(Leg(0).ArrivalTime, "10:40:00");
    // Leaving the number box unticked sets mode R, and ticking it sets F.
    session.SetUseNumber(false);
    EXPECT_EQ(Leg(0).NumberMode, "R");
    session.SetUseNumber(true);
    EXPECT_EQ(Leg(0).NumberMode, "F");
}

TEST_F(FlightEdit, WithoutAnAircraftTypingChangesNoArrival) {
    // AC#9 is not in the plan. With no item and no speed, arrivals stay as stored and the caption
    // has no level part.
    gFlights[0].AircraftId = "AC#9";
    Open(0);
    EXPECT_EQ(session.AircraftItem(), -1);
    EXPECT_EQ(Leg(0).ArrivalTime, "10:00:00");
    session.SetTimeText("11:00");
    EXPECT_EQ(Leg(0).ArrivalTime, "10:00:00");
    EXPECT_EQ(session.Frame().Caption, "Edit Le&g properties - Distance 60nm - Course 0\xB0");
}

// ---- leg cascade ---------------------------------------------------------------------

TEST_F(FlightEdit, AddWithTheLastLegSelectedGoesInBeforeIt) {
    Open(0, 1);
    // With the last leg selected, Add goes in before it. The new leg starts and ends at the
    // previous leg's destination, with number 0000, mode F and the previous level.
    session.Add();
    ASSERT_EQ(session.Working().LegCount(), 3);
    EXPECT_EQ(Leg(1).Destination, "BBBB");  // starts and ends where leg 0 ends
    EXPECT_EQ(Leg(1).FlightNumber, "0000");
    EXPECT_EQ(Leg(1).NumberMode, "F");
    EXPECT_EQ(Leg(1).FlightLevel, "120");
    EXPECT_EQ(Leg(1).DepartureTime, "11:30:00");  // leg 0 arrives 10:30
    EXPECT_EQ(Leg(1).ArrivalTime, "11:45:00");     // no distance: 15 minutes
    EXPECT_EQ(Leg(2).Destination, "AAAA");
    EXPECT_EQ(session.SelectedRow(), 1);
    EXPECT_EQ(session.Rows()[1], (tLegRow{"BBBB", "BBBB", "11:30:00", "11:45:00", "0000", "FL120"}));
    // The following leg now departs from the new leg's destination.
    EXPECT_EQ(session.Rows()[2].From, "BBBB");
    EXPECT_TRUE(session.DeleteEnabled());
}

TEST_F(FlightEdit, AddedLegsDepartAnHourAfterTheArrivalBefore) {
    struct Case {
        const char* period;
        const char* arrival;
        const char* departure;
    };
    // Each added leg departs one hour after the arrival before it. In a week the day wraps from 6
    // to 0; in an hourly period only the time wraps. A weekly arrival without a day counts as day
    // 0.
    for (const Case& c : {Case{"WEEK", "3/23:30:00", "4/00:30:00"}, Case{"WEEK", "6/23:30:00", "0/00:30:00"},
                          Case{"WEEK", "2/10:00:00", "2/11:00:00"}, Case{"WEEK", "10:00:00", "0/11:00:00"},
                          Case{"24Hr", "23:30:00", "00:30:00"}}) {
        SCOPED_TRACE(c.arrival);
        tFlight f = FlightEditFixture::HourlyFlight();
        f.Period = c.period;
        f.Legs[0].ArrivalTime = c.arrival;
        f.Legs[0].FixedEta = true;  // keeps the arrival of the case
        FlightEditSession s;
        s.Open(f, 0);
        s.Add();
        EXPECT_EQ(s.Working().Legs[1].DepartureTime, c.departure);
        // The new leg takes the flags of the leg that stood in its place.
        EXPECT_FALSE(s.Working().Legs[1].FixedEta);
    }
}

TEST_F(FlightEdit, DeleteAsksAndOnlyMiddleLegsGo) {
    // Row 1 is the middle leg. The first answer, No, keeps it; the second, Yes, deletes it.
    Open(1, 1);
    ui.ExpectMessageStyle(DeleteLegText, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo)
        .ExpectMessageStyle(DeleteLegText, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    session.Delete();
    EXPECT_EQ(session.Working().LegCount(), 3);
    session.Delete();
    ASSERT_EQ(session.Working().LegCount(), 2);
    EXPECT_EQ(Leg(1).Destination, "AAAA");
    // The leg that followed is shown and now departs from BBBB: 60 nm, 45 minutes.
    EXPECT_EQ(session.SelectedRow(), 1);
    EXPECT_EQ(session.Rows()[1].From, "BBBB");
    // Saturday 23:30 plus 45 minutes wraps to day 0.
    EXPECT_EQ(Leg(1).ArrivalTime, "0/00:15:00");
    // Two legs: neither can go, and nothing is asked.
    for (int32_t row : {0, 1}) {
        session.SelectRow(row);
        EXPECT_FALSE(session.DeleteEnabled());
        // No answer is queued, so with two legs Delete must not ask anything.
        session.Delete();
    }
    EXPECT_EQ(session.Working().LegCount(), 2);
}

TEST_F(FlightEdit, ANewOriginOnTheFirstLegMovesTheHomeAirport) {
    Open(1, 0);
    // The first leg's origin is the last leg's destination, so changing it rewrites leg 2.
    session.ChooseDeparture("CCCC");
    EXPECT_EQ(Leg(2).Destination, "CCCC");
    EXPECT_EQ(session.Rows()[2].To, "CCCC");
    EXPECT_EQ(session.Rows()[0].From, "CCCC");
    // CCCC to BBBB runs south: 60 nm on course 180.
    EXPECT_EQ(session.Frame().Caption.substr(0, 55), "Edit Le&g properties - Distance 60nm - Course 180\xB0 - FL");
    session.SelectRow(1);
    // Leg 1's new destination becomes the departure shown for leg 2.
    session.ChooseArrival("AAAA");
    EXPECT_EQ(Leg(1).Destination, "AAAA");
    EXPECT_EQ(session.Rows()[2].From, "AAAA");
}

// ---- period, day, zone -------------------------------------------------------------------

TEST_F(FlightEdit, LeavingTheWeekAsksAndDropsOnlyTheDay) {
    Open(1);
    // The first answer, No, keeps WEEK and leaves the flight unchanged. The second answer, Yes, is
    // used only after 'week' has asked nothing.
    ui.ExpectMessageStyle(RemoveWeeklyText, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo)
        .ExpectMessageStyle(RemoveWeeklyText, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    const tFlight before = session.Working();
    session.ChoosePeriod("12Hr");
    EXPECT_EQ(session.PeriodText(), "WEEK");
    EXPECT_TRUE(SameFlight(session.Working(), before));
    session.ChoosePeriod("week");  // the same period in other letters: nothing happens
    session.ChoosePeriod("12Hr");
    EXPECT_EQ(session.Working().Period, "12Hr");
    // Leaving the week strips the day and keeps the time of day; the arrival is recomputed the
    // same way.
    EXPECT_EQ(Leg(2).DepartureTime, "23:30:00");
    EXPECT_EQ(Leg(2).ArrivalTime, "00:45:00");
    EXPECT_EQ(session.Rows()[2].Depart, "23:30:00");
    EXPECT_FALSE(session.Frame().DayEnabled);
    // From one hourly period to another: no time changes.
    session.ChoosePeriod("6Hr");
    EXPECT_EQ(session.Working().Period, "6Hr");
    EXPECT_EQ(Leg(2).DepartureTime, "23:30:00");
}

TEST_F(FlightEdit, EnteringTheWeekPutsEveryLegOnSunday) {
    gFEditZone = "GMT +01:00";
    Open(0, 1);
    // Entering the week asks nothing. Every leg gains day 0 in GMT, while the rows show the zone's
    // shift.
    session.ChoosePeriod("WEEK");
    EXPECT_EQ(Leg(0).DepartureTime, "0/10:00:00");
    EXPECT_EQ(Leg(1).DepartureTime, "0/12:00:00");
    EXPECT_EQ(Leg(1).ArrivalTime, "0/12:30:00");
    EXPECT_EQ(session.Rows()[0].Depart, "0/11:00:00");
    EXPECT_TRUE(session.Frame().DayEnabled);
    EXPECT_EQ(session.Frame().Day, 0);
}

TEST_F(FlightEdit, TheZoneShiftCarriesTheDayAcrossMidnightAndBack) {
    gFlights[1].Legs[2].DepartureTime = "6/23:00:00";
    Open(1, 2);
    // +2 moves Saturday 23:00 to Sunday 01:00 on screen only, and -3:30 gives 19:30 the same day.
    // Back in GMT the rows equal the first ones exactly.
    const std::vector<tLegRow> inGmt = session.Rows();
    EXPECT_EQ(inGmt[2].Depart, "6/23:00:00");
    session.ChooseZone("GMT +02:00");
    EXPECT_EQ(session.Rows()[2].Depart, "0/01:00:00");
    EXPECT_EQ(session.Frame().Time, "01:00:00");
    EXPECT_EQ(session.Frame().Day, 0);
    // Choosing a zone also writes the global, so the next session opens in that zone.
    EXPECT_EQ(gFEditZone, "GMT +02:00");
    EXPECT_EQ(Leg(2).DepartureTime, "6/23:00:00");  // stored times stay in GMT
    session.ChooseZone("GMT -03:30");
    EXPECT_EQ(session.Rows()[2].Depart, "6/19:30:00");
    session.ChooseZone("GMT");
    EXPECT_EQ(session.Rows(), inGmt);

    // An hourly cell shifts its time only.
    FlightEditSession hourly;
    // An hourly 23:00 at +2 shows 01:00, with no day to carry.
    gFlights[0].Legs[0].DepartureTime = "23:00:00";
    hourly.Open(gFlights[0], 0);
    hourly.ChooseZone("GMT +02:00");
    EXPECT_EQ(hourly.Rows()[0].Depart, "01:00:00");
}

TEST_F(FlightEdit, ChoosingADayConvertsTheShownTimeToGmt) {
    gFEditZone = "GMT +01:00";
    Open(1, 0);
    // The time is typed but not committed. Choosing the day converts the shown time and stores it
    // with the day in GMT.
    session.SetTimeText("00:30");
    session.ChooseDay(1);
    EXPECT_EQ(Leg(0).DepartureTime, "0/23:30:00");
    EXPECT_EQ(session.Rows()[0].Depart, "1/00:30:00");
}

// ---- OK --------------------------------------------------------------------------------

// The hourly flight with findings on both legs: leg 1 too long for the range
// (AAAA to CCCC, 120 nm) with a level off the grid, leg 2 a short ground time.
tFlight FlightWithFindings() {
    tFlight f = FlightEditFixture::HourlyFlight();
    f.Legs[0].Destination = "CCCC";
    f.Legs[0].FlightLevel = "130";
    // Leg 1 arrives at 10:45, since 120 nm at 240 kt is 30 minutes plus 15. A 10:50 departure then
    // leaves 5 minutes on the ground.
    f.Legs[1].DepartureTime = "10:50:00";
    return f;
}

// Expected in leg order: leg 1's range and off-grid level, then leg 2's 120 nm range and short
// ground time.
const std::vector<std::string> kFindings = {
    "Warning! Aircraft range limits reached for leg 1 (50nm - 100nm).",
    "Warning! Flight Level might be incorrect for leg 1. Suggestion: FL100-200 +020",
    "Warning! Aircraft range limits reached for leg 2 (50nm - 100nm).",
    "Warning! Stand time is less than 30 minutes for leg number 2.",
};

TEST_F(FlightEdit, OkAsksEveryFindingInOrderAndStopsAtTheFirstNo) {
    // The row expected to be selected after each No: the leg of that finding.
    const int32_t legOf[] = {0, 0, 1, 1};
    for (size_t k = 0; k <= kFindings.size(); ++k) {
        SCOPED_TRACE("No at warning " + std::to_string(k + 1));
        ScriptedUserInterface script;
        FlightEditSession s;
        gCheckFlightLevels = true;
        s.Open(FlightWithFindings(), 1);
        // On the last run k equals the count, the level finding is dropped, and the three that
        // remain are all answered Yes.
        s.CheckLevels = k != kFindings.size();  // the last run unchecks a box and answers Yes to all
        std::vector<std::string> asked;
        for (size_t j = 0; j < kFindings.size(); ++j) {
            if (!s.CheckLevels && j == 1) continue;
            asked.push_back(kFindings[j]);
        }
        // Answers are queued only up to the k-th question, which gets No; earlier ones get Yes.
        for (size_t j = 0; j < asked.size() && j <= k; ++j)
            script.ExpectMessageStyle(asked[j] + "\r\nContinue?", WarningStyle,
                                      j == k ? MsgResult::vbNo : MsgResult::vbYes);
        const bool saved = s.Ok();
        if (k < kFindings.size()) {
            EXPECT_FALSE(saved);
            EXPECT_FALSE(s.Accepted());
            EXPECT_EQ(s.SelectedRow(), legOf[k]);
            // A refused OK does not store the check options.
            EXPECT_TRUE(gCheckFlightLevels);
        } else {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(s.Accepted());
            EXPECT_EQ(s.Result(), "Jet One");
            EXPECT_FALSE(gCheckFlightLevels);  // stored by the save
        }
    }
}

TEST_F(FlightEdit, OkWithoutAnAircraftRefusesTheSave) {
    gFlights[0].AircraftId = "AC#9";
    Open(0);
    // Without an aircraft OK raises an exclamation box and refuses the save.
    ui.ExpectMessageStyle(NoAircraftText, MsgStyle::vbExclamation, MsgResult::vbOK);
    EXPECT_FALSE(session.Ok());
    EXPECT_FALSE(session.Accepted());
}

TEST_F(FlightEdit, RangeBoundsAreInclusiveAndLimitsOfMinusOneAreNone) {
    struct Case {
        const char* name;
        int32_t minRange, maxRange, minLevel, maxLevel;
        size_t warnings;
    };
    // Both legs are 60 nm at levels on the IFR grid, so limits equal to 60 pass. A minimum of 61
    // gives one range warning for each leg, and -1 means no limit.
    const Case cases[] = {
        {"distance equals the maximum", 50, 60, 100, 200, 0},
        {"distance equals the minimum", 60, 100, 100, 200, 0},
        {"one mile short", 61, 100, 100, 200, 2},
        {"no limits at all", -1, -1, -1, -1, 0},
        {"no upper range limit", 10, -1, -1, -1, 0},
    };
    // Ground-time warnings are off, so only range and level findings are counted.
    gCheckFlightTimes = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gFSAircraft[1] = FlightEditFixture::Installed("JET ONE", c.minRange, c.maxRange, c.minLevel, c.maxLevel);
        FlightEditSession s;
        s.Open(gFlights[0], 0);
        EXPECT_EQ(s.OkWarnings().size(), c.warnings);
    }
}

TEST_F(FlightEdit, ANotInstalledAircraftGetsOnlyTheTimeChecksAndReturnsItsId) {
    gFlights[0] = FlightWithFindings();
    gFlights[0].AircraftId = "AC#3";
    // At speed 0 every leg takes 15 minutes, so leg 1 arrives at 10:15. A 10:20 departure leaves
    // the short ground time as the only finding.
    gFlights[0].Legs[1].DepartureTime = "10:20:00";  // 15 minutes a leg at speed 0
    Open(0);
    EXPECT_EQ(session.OkWarnings(), (std::vector<tEditWarning>{{kFindings[3], 1}}));
    EXPECT_EQ(session.Frame().Caption, "Edit Le&g properties - Distance 120nm - Course 0\xB0");
    ui.ExpectMessage(kFindings[3] + "\r\nContinue?", MsgResult::vbYes);
    EXPECT_TRUE(session.Ok());
    // An aircraft that is not installed returns its id instead of a title.
    EXPECT_EQ(session.Result(), "AC#3");
}

TEST_F(FlightEdit, TheResultIsCutAtTheLastBracket) {
    // The result is cut at the last bracket of the item 'Jet One (Cargo) (AC#1)', so the bracket
    // inside the title survives. An aircraft that is not installed still returns its id.
    gPlanAircraft[0].Title = "Jet One (Cargo)";
    gFSAircraft[1].Title = "Jet One (Cargo)";
    gPlanAircraft[2].Title = "Ghost (old)";
    gCheckFlightTimes = false;
    Open(0);
    EXPECT_TRUE(session.Ok());
    EXPECT_EQ(session.Result(), "Jet One (Cargo)");
    gFlights[0].AircraftId = "AC#3";
    FlightEditSession ghost;
    ghost.Open(gFlights[0], -1);
    EXPECT_TRUE(ghost.Ok());
    EXPECT_EQ(ghost.Result(), "AC#3");
}

// ---- undo, cancel, close -------------------------------------------------------------

TEST_F(FlightEdit, UndoReturnsToTheFlightAsOpenedAndKeepsTheZone) {
    Open(1, 1);
    // Undo brings back the flight as opened and row 0, but keeps the zone chosen since.
    const tFlight opened = session.Working();
    session.Add();
    session.Add();
    session.ChooseZone("GMT +05:30");
    session.SetRegistrationText("X");
    session.CommitRegistration();
    ASSERT_EQ(session.Working().LegCount(), 5);
    session.Undo();
    EXPECT_TRUE(SameFlight(session.Working(), opened));
    EXPECT_EQ(session.ZoneText(), "GMT +05:30");
    EXPECT_EQ(session.RegistrationText(), "D-EQLM");
    // Leg 0, Monday 07:00 GMT, shows as 12:30 at +05:30.
    EXPECT_EQ(session.Rows()[0].Depart, "1/12:30:00");
    EXPECT_EQ(session.SelectedRow(), 0);
}

TEST_F(FlightEdit, CancelStoresTheCheckOptionsAndCloseStoresNothing) {
    Open(0);
    session.CheckLevels = false;
    // Close stores nothing. Cancel stores the check boxes in the globals, and the next Open reads
    // them back.
    session.Close();
    EXPECT_TRUE(gCheckFlightLevels);
    EXPECT_FALSE(session.Accepted());
    session.Cancel();
    EXPECT_FALSE(gCheckFlightLevels);
    EXPECT_TRUE(gCheckAircraftRange);
    EXPECT_EQ(session.Result(), "");
    FlightEditSession next;
    next.Open(gFlights[0], -1);
    EXPECT_FALSE(next.CheckLevels);
}

// ---- entry ------------------------------------------------------------------------------

TEST_F(FlightEdit, EditFlightWritesBackOnlyAnAcceptedEdit) {
    gCheckFlightTimes = false;
    const tFlight before = gFlights[0];
    // Builds a callback that changes the registration and then either OKs or cancels.
    auto edit = [](bool accept) {
        return [accept](FlightEditSession& s) {
            s.SetRegistrationText("CHANGED");
            s.CommitRegistration();
            if (accept)
                s.Ok();
            else
                s.Cancel();
        };
    };
    tEditFlightResult r = EditFlight(0, false, -1, edit(false));
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.Text, "");
    // A cancelled edit leaves gFlights as it was.
    EXPECT_TRUE(SameFlight(gFlights[0], before));
    // Closed without OK or Cancel: nothing either.
    r = EditFlight(0, false, -1, [](FlightEditSession& s) { s.Close(); });
    EXPECT_FALSE(r.Accepted);
    EXPECT_TRUE(SameFlight(gFlights[0], before));

    r = EditFlight(0, false, -1, edit(true));
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.Text, "Jet One");
    EXPECT_EQ(gFlights[0].Registration, "CHANGED");
    // A second accepted edit returns its own text; the result of a cancelled one never leaks.
    r = EditFlight(0, false, -1, [](FlightEditSession& s) {
        s.ChooseAircraft(1);
        s.Ok();
    });
    EXPECT_EQ(r.Text, "Prop Two");
    EXPECT_EQ(gFlights[0].AircraftId, "AC#2");
    r = EditFlight(0, false, -1, [](FlightEditSession& s) { s.Cancel(); });
    EXPECT_EQ(r.Text, "");
}

TEST_F(FlightEdit, EditFlightEditsASearchResultEntryAndIgnoresABadPosition) {
    gCheckFlightTimes = false;
    // Puts plan flight 1 in the found list. Editing found entry 0 writes into the found list's
    // copy and leaves the plan's flight alone.
    AddFoundFlight(1);
    const tFlight plan = gFlights[1];
    int32_t shown = -2;
    const tEditFlightResult r = EditFlight(0, true, 2, [&](FlightEditSession& s) {
        shown = s.SelectedRow();
        s.SetNumberText("9");
        s.CommitNumber();
        s.Ok();
    });
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(gFoundFlights[0].Legs[2].FlightNumber, "9");
    EXPECT_TRUE(gFoundFlights.HasOwnCopy(0));  // the plan takes the edit from the caller
    EXPECT_TRUE(SameFlight(gFlights[1], plan));
    bool ran = false;
    // Position 5 is past the single found entry and -1 is negative, so EditFlight returns not
    // accepted without running the callback.
    EXPECT_FALSE(EditFlight(5, true, -1, [&](FlightEditSession&) { ran = true; }).Accepted);
    EXPECT_FALSE(EditFlight(-1, false, -1, [&](FlightEditSession&) { ran = true; }).Accepted);
    EXPECT_FALSE(ran);
}

// ---- print ------------------------------------------------------------------------------

TEST_F(FlightEdit, ThePrintSheetListsTheLegsWithStoredTimes) {
    gFlights[1].Legs[2].Destination = "ZZZZ";
    gFEditZone = "GMT +03:00";  // the sheet prints GMT all the same
    Open(1);
    // Legs print their stored GMT times, and an unknown airport prints -1nm as its distance. Lines
    // end in CR LF, with an empty line last.
    const std::string golden =
        "Prop Two (AC#2) - D-EQLM/20%/WEEK/IFR\r\n"
        "\t\tZZZZ - BBBB No. 201 FL120 -1nm 1/07:00:00 1/07:15:00\r\n"
        "\t\tBBBB - CCCC No. 202 FL120 60nm 1/09:00:00 1/10:00:00\r\n"
        "\t\tCCCC - ZZZZ No. 203 FL140 -1nm 6/23:30:00 6/23:45:00\r\n"
        "\r\n";
    EXPECT_EQ(session.PrintSheet(), golden);
    // The document handed to the printer holds the sheet split into lines without their CR LF, set
    // in Courier New 10.
    ui.ExpectPrint(1, [](const PrintDocument& d) {
        EXPECT_EQ(d.Title, "Flight Editor - Print");
        ASSERT_EQ(d.Lines.size(), 5u);
        // Every line whole, the first one too.
        EXPECT_EQ(d.Lines[0].Text, "Prop Two (AC#2) - D-EQLM/20%/WEEK/IFR");
        EXPECT_EQ(d.Lines[1].Text, "\t\tZZZZ - BBBB No. 201 FL120 -1nm 1/07:00:00 1/07:15:00");
        EXPECT_EQ(d.Lines[2].Text, "\t\tBBBB - CCCC No. 202 FL120 60nm 1/09:00:00 1/10:00:00");
        EXPECT_EQ(d.Lines[3].Text, "\t\tCCCC - ZZZZ No. 203 FL140 -1nm 6/23:30:00 6/23:45:00");
        EXPECT_EQ(d.Lines[1].FontName, "Courier New");
        EXPECT_EQ(d.Lines[1].FontSize, 10.0);
        EXPECT_EQ(d.Lines[4].Text, "");
    });
    session.Print();
    // A cancelled print dialog ends the command without a word.
    ui.ExpectPrint(-1);
    EXPECT_FALSE(session.Print());
    EXPECT_EQ(ui.Messages().size(), 0u);
    // A printer that fails is reported, as the other prints report it.
    ui.ExpectPrint(PrintFailed).ExpectMessageStyle(PrintFailedText, MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(session.Print());

    gFlights[0].AircraftId = "AC#9";
    FlightEditSession none;
    none.Open(gFlights[0], -1);
    // With no aircraft the name part of the header is empty, so the sheet starts with ' - '.
    EXPECT_EQ(none.PrintSheet().substr(0, 3), " - ");
}

}  // namespace
