/*
 * Checks the statistics kept over timetable rows. Compute walks the rows in the order given, uses
 * each row's Tag as an index into the flights, and finds that flight's class through ClassLookup,
 * which matches plan aircraft titles to installed titles. It keeps the aircraft on the ground,
 * keyed by Tag, with a running count overall and per class, records the first time each maximum is
 * reached, and counts arrivals and departures in total and per hour. ReportText lays these out
 * under a header and limits the hour lines to the header's window; ComputeReport does the same
 * from the global plan set and installed list. Printing and saving go through the scripted user
 * interface with a title line placed first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanSet.h"
#include "core/simulator/FSAircraft.h"
#include "core/timetable/TTStatistics.h"
#include "core/util/FileFaults.h"

using namespace TTStatistics;
using Timetable::tTimetableRow;

namespace {

// Flights by position: 0 and 1 on AC#1 (Large Jet, class 7), 2 on AC#2 (Mid
// Prop, class 3), 3 on AC#3 (not installed), 4 on AC#4 ("Not Used", class 1).
std::vector<tFlight> Flights() {
    // Flights 0 and 1 share AC#1, yet the tests below count them as two separate aircraft on the
    // ground, because the key is the Tag.
    const char* ids[] = {"AC#1", "AC#1", "AC#2", "AC#3", "AC#4"};
    std::vector<tFlight> flights;
    for (const char* id : ids) flights.push_back(PlanFixtures::Flight(id, "N", "50%", "WEEK", "IFR", {}));
    return flights;
}

std::vector<tPlanAircraft> Aircraft() {
    // The plan titles differ from the installed titles only in case ("Jet" against "JET") and
    // still match. "Nowhere" has no installed title.
    return {{"AC#1", "Jet", "1", 0}, {"AC#2", "prop", "1", 0}, {"AC#3", "Nowhere", "1", 0}, {"AC#4", "Old", "1", 0}};
}

std::vector<tFSAircraft> Installed() {
    std::vector<tFSAircraft> a(3);
    a[0].Title = "JET";
    a[0].ClassIndex = 7;
    a[1].Title = "Prop";
    a[1].ClassIndex = 3;
    a[2].Title = "Old";
    a[2].ClassIndex = 1;
    return a;
}

// Sets only the time, the kind and the Tag. The Tag indexes the Flights() list above.
tTimetableRow R(const char* time, const char* kind, int32_t tag) {
    tTimetableRow r;
    r.Time = time;
    r.ArrDep = kind;
    r.Tag = tag;
    return r;
}

tStatistics Stats(const std::vector<tTimetableRow>& rows) {
    return Compute(rows, Flights(), ClassLookup(Aircraft(), Installed()));
}

// A departure of an aircraft not on the ground leaves the count unchanged but is checked as count
// + 1, here 0 + 1 = 1 at 06:10. The later arrival raises the count only to 1, which is not above
// the maximum, so the first time stays.
TEST(TTStatistics, DepartureBeforeArrivalMeansTheAircraftWasOnTheGround) {
    // Departs at 06:10 before any arrival, arrives again at 21:00.
    const tStatistics s = Stats({R("06:10:00", "Depart", 0), R("21:00:00", "Arrive", 0)});
    EXPECT_EQ(s.MaxAircraft, 1);
    EXPECT_EQ(s.MaxAircraftTime, "06:10:00");
    EXPECT_EQ(s.ClassMax[7], 1);
    EXPECT_EQ(s.ClassMaxTime[7], "06:10:00");
    EXPECT_EQ(s.Arrivals, 1);
    EXPECT_EQ(s.Departures, 1);
    EXPECT_EQ(s.HourDepartures[6], 1);
    EXPECT_EQ(s.HourArrivals[21], 1);
}

TEST(TTStatistics, GroundCountFollowsArrivalsAndDeparturesAndKeepsTheFirstMaximum) {
    const tStatistics s = Stats({
        R("08:00:00", "Arrive", 0),  // 1
        R("08:10:00", "Arrive", 2),  // 2 <- first maximum
        R("08:20:00", "Depart", 0),  // 1
        R("08:30:00", "Arrive", 1),  // 2, not above the maximum
        R("08:40:00", "Arrive", 0),  // 3 <- new maximum
        R("08:50:00", "Depart", 0),  // 2
        R("09:00:00", "Depart", 1),  // 1
        R("09:05:00", "Arrive", 1),  // 2
        R("09:06:00", "Arrive", 1),  // a repeated arrival counts again, the set keeps one key: 3
        R("09:07:00", "Depart", 1),  // 2 (key removed)
        R("09:08:00", "Depart", 1),  // not on the ground: a maximum check of 2 + 1, no change
    });
    EXPECT_EQ(s.MaxAircraft, 3);
    EXPECT_EQ(s.MaxAircraftTime, "08:40:00");
    // Class 7 holds flights 0 and 1. It drops to 0 after 08:20, rises to 1 at 08:30 and to 2 at
    // 08:40. Class 3 holds flight 2 alone and reaches 1 at 08:10.
    EXPECT_EQ(s.ClassMax[7], 2);
    EXPECT_EQ(s.ClassMaxTime[7], "08:40:00");
    EXPECT_EQ(s.ClassMax[3], 1);
    EXPECT_EQ(s.ClassMaxTime[3], "08:10:00");
    // Every row enters the totals, including the repeated arrival and the departure of an aircraft
    // not on the ground. That gives 6 arrivals and 5 departures: 4 arrivals in hour 8, 2 in hour
    // 9, and 3 departures in hour 9.
    EXPECT_EQ(s.Arrivals, 6);
    EXPECT_EQ(s.Departures, 5);
    EXPECT_EQ(s.HourArrivals[8], 4);
    EXPECT_EQ(s.HourArrivals[9], 2);
    EXPECT_EQ(s.HourDepartures[9], 3);
}

TEST(TTStatistics, ArrivalsOnlyAndDeparturesOnly) {
    const tStatistics arrivals =
        Stats({R("01:00:00", "Arrive", 0), R("02:00:00", "Arrive", 2), R("03:00:00", "Arrive", 3)});
    // Each of the three arrivals raises the count, so the maximum moves to the last one.
    EXPECT_EQ(arrivals.MaxAircraft, 3);
    EXPECT_EQ(arrivals.MaxAircraftTime, "03:00:00");

    const tStatistics departures =
        Stats({R("01:00:00", "Depart", 3), R("02:00:00", "Depart", 2), R("03:00:00", "Depart", 0)});
    // Each departure checks 0 + 1 and never raises the count, so the first one, at 01:00, keeps
    // the overall maximum. Class 3 first appears at 02:00, and class 8 never appears.
    EXPECT_EQ(departures.MaxAircraft, 1);
    EXPECT_EQ(departures.MaxAircraftTime, "01:00:00");
    EXPECT_EQ(departures.ClassMax[3], 1);
    EXPECT_EQ(departures.ClassMaxTime[3], "02:00:00");
    EXPECT_EQ(departures.ClassMax[7], 1);
    EXPECT_EQ(departures.ClassMax[8], 0);
}

TEST(TTStatistics, UnknownAndNotUsedAircraftCountOnlyInTheTotals) {
    // Tag 3 flies an uninstalled aircraft, Tag 4 one of class 1, and Tag 99 indexes no flight at
    // all. All three still raise the total to 3, while no class count moves.
    const tStatistics s = Stats({R("01:00:00", "Arrive", 3), R("02:00:00", "Arrive", 4), R("03:00:00", "Arrive", 99)});
    EXPECT_EQ(s.MaxAircraft, 3);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(s.ClassMax[static_cast<size_t>(c)], 0) << c;
}

TEST(TTStatistics, TwoPlanAircraftWithOneTitleBothTakeItsClass) {
    std::vector<tPlanAircraft> aircraft = Aircraft();
    aircraft.push_back({"AC#9", "jet", "1", 0});  // a second plan aircraft of the installed "JET"
    const ClassLookup classes(aircraft, Installed());
    // A second plan id with the same title takes the same installed class. An unknown id or an
    // empty id gives 0.
    EXPECT_EQ(classes.ClassOf("AC#1"), 7);
    EXPECT_EQ(classes.ClassOf("AC#9"), 7);
    EXPECT_EQ(classes.ClassOf("AC#2"), 3);
    EXPECT_EQ(classes.ClassOf("AC#3"), 0);  // not installed
    EXPECT_EQ(classes.ClassOf(""), 0);      // no plan aircraft
    std::vector<tFlight> flights = Flights();
    // Compute takes its class lookup as given, so the AC#9 entry added above is part of this
    // lookup.
    const tStatistics s = Compute({R("01:00:00", "Arrive", 0)}, flights, classes);
    EXPECT_EQ(s.MaxAircraft, 1);
    EXPECT_EQ(s.ClassMax[7], 1);
}

TEST(TTStatistics, WeeklyRowsKeepTheirDayInTheOverallTimeOnly) {
    // The overall maximum keeps the row's full time text, day included. The class maximum keeps
    // only the clock part, and the hour comes from the clock.
    const tStatistics s = Stats({R("10:00:00 (Monday)", "Arrive", 0)});
    EXPECT_EQ(s.MaxAircraftTime, "10:00:00 (Monday)");
    EXPECT_EQ(s.ClassMaxTime[7], "10:00:00");
    EXPECT_EQ(s.HourArrivals[10], 1);
}

TEST(TTStatistics, ARowTimeThatDoesNotReadIsPassedOver) {
    // Hour "xx", hour 99 and an empty time are all skipped entirely, even in the totals. Only the
    // 05:00 arrival remains.
    const tStatistics s = Stats({R("xx:00:00", "Arrive", 0), R("99:00:00 (Monday)", "Depart", 0), R("", "Arrive", 1),
                               R("05:00:00", "Arrive", 2)});
    EXPECT_EQ(s.Arrivals, 1);
    EXPECT_EQ(s.Departures, 0);
    EXPECT_EQ(s.MaxAircraft, 1);
    EXPECT_EQ(s.MaxAircraftTime, "05:00:00");
}

tStatisticsHeader Header(const char* start, const char* end) {
    // The airports are given in lower case; the report shows them upper-cased.
    return {"klax, ksfo", "Monday", start, end, "GMT +01:00"};
}

size_t HourLines(const std::string& report) {
    size_t n = 0;
    // Counts the hour lines by the text that each of them contains and no other report line does.
    for (size_t p = report.find("-> Arrivals"); p != std::string::npos; p = report.find("-> Arrivals", p + 1)) ++n;
    return n;
}

// Hour lines run from the hour of Start through the hour of End, both included, so 06:30 to 08:15
// gives hours 6, 7 and 8. An end before the start, or a start that does not read, gives no hour
// lines, while the totals still count every row.
TEST(TTStatistics, HourLinesRunFromTheStartHourToTheEndHour) {
    const tStatistics s = Stats({R("07:15:00", "Arrive", 0), R("23:00:00", "Depart", 2)});
    EXPECT_EQ(HourLines(ReportText(s, Header("00:00:00", "23:59:59"))), 24u);
    const std::string window = ReportText(s, Header("06:30:00", "08:15:00"));
    EXPECT_EQ(HourLines(window), 3u);
    EXPECT_NE(window.find("07:00:00-07:59:59 -> Arrivals 001 - Departures 000\r\n"), std::string::npos);
    EXPECT_NE(window.find("Departures:         1\r\n"), std::string::npos);  // counted outside the window too
    EXPECT_EQ(HourLines(ReportText(s, Header("09:00:00", "08:00:00"))), 0u);
    EXPECT_EQ(HourLines(ReportText(s, Header("soon", "08:00:00"))), 0u);
}

TEST(TTStatistics, ReportGolden) {
    // Trace: the 06:10 departure of flight 2 (class 3) checks 0 + 1, giving Mid Prop 1 and overall
    // 1 at 06:10. The arrivals of flights 0 and 1 (class 7) at 06:20 and 06:30 raise both the
    // overall and the Large Jet count to 2 at 06:30. The 07:00 departure lowers them again.
    const tStatistics s = Stats({R("06:10:00", "Depart", 2), R("06:20:00", "Arrive", 0), R("06:30:00", "Arrive", 1),
                               R("07:00:00", "Depart", 0)});
    tStatisticsHeader header = Header("06:00:00", "07:30:00");
    // The day text "#Week#" appears as "Week" in the time line.
    header.Day = "#Week#";
    const std::string golden =
        "Airport:            KLAX, KSFO\r\n"
        "Time:               Week 06:00:00 - 07:30:00 (GMT +01:00)\r\n"
        "\r\n"
        "Arrivals:           2\r\n"
        "Departures:         2\r\n"
        "\r\n"
        "Max. Aircraft:      2 at 06:30:00\r\n"
        "\r\n"
        "Max. Micro Prop:    0\r\n"
        "Max. Mid Prop:      1 at 06:10:00\r\n"
        "Max. Large Prop:    0\r\n"
        "Max. Micro Jet:     0\r\n"
        "Max. Small Jet:     0\r\n"
        "Max. Large Jet:     2 at 06:30:00\r\n"
        "Max. Huge Jet:      0\r\n"
        "\r\n"
        "06:00:00-06:59:59 -> Arrivals 002 - Departures 001\r\n"
        "07:00:00-07:59:59 -> Arrivals 000 - Departures 001\r\n";
    EXPECT_EQ(ReportText(s, header), golden);
}

TEST(TTStatistics, ComputeReportReadsThePlanSetAndTheInstalledAircraft) {
    // ComputeReport reads these globals, so they are set first. They are reset at the end so that
    // later tests do not see this plan set.
    gFlights = Flights();
    gPlanAircraft = Aircraft();
    gFSAircraft = Installed();
    const std::string report = ComputeReport({R("06:20:00", "Arrive", 2)}, Header("06:00:00", "06:59:59"));
    EXPECT_NE(report.find("Max. Mid Prop:      1 at 06:20:00\r\n"), std::string::npos);
    ResetPlanSet();
    gFSAircraft.clear();
}

TEST(TTStatistics, PrintAndSaveTheReport) {
    TempFolder tmp;
    const std::string report = "Airport:            KLAX\r\n";
    {
        ScriptedUserInterface ui;
        // The printed report is the title line, a blank line, and then one line per report line
        // with its CRLF removed.
        ui.ExpectPrint(1, [&](const PrintDocument& d) {
              ASSERT_EQ(d.Lines.size(), 3u);
              EXPECT_EQ(d.Lines[0].Text, "Airport Timetable Statistics - today");
              EXPECT_EQ(d.Lines[1].Text, "");
              EXPECT_EQ(d.Lines[2].Text, "Airport:            KLAX");
          })
            .ExpectMessageStyle(PrintedMessage, MsgStyle::vbQuestion, MsgResult::vbOK);
        // A successful print is confirmed with a question-styled message and returns true.
        EXPECT_TRUE(PrintReport("today", report, nullptr));
    }
    {
        ScriptedUserInterface ui;
        // A printer failure shows a critical message and returns false. A cancelled print also
        // returns false, with no message scripted.
        ui.ExpectPrint(PrintFailed).ExpectMessageStyle(PrintFailedMessage, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(PrintReport("today", report, nullptr));
        ui.ExpectPrint(PrintCancelled);
        EXPECT_FALSE(PrintReport("today", report, nullptr));
    }
    // The save dialog is scripted to return this path.
    const std::string path = (tmp / "Airport Timetable Statistics.txt").string();
    {
        ScriptedUserInterface ui;
        ui.ExpectSave(path).ExpectMessageStyle(SavedMessage, MsgStyle::vbQuestion, MsgResult::vbOK);
        EXPECT_TRUE(SaveReport("today", report, nullptr));
        // The saved file starts with the same title and blank line as the printout, followed by
        // the report unchanged.
        EXPECT_EQ(ReadFileText(path), "Airport Timetable Statistics - today\r\n\r\nAirport:            KLAX\r\n");
        EXPECT_EQ(ui.FileRequests().at(0).Title, SaveTitle);
        EXPECT_EQ(ui.FileRequests().at(0).FileName, SaveFileName);
    }
    {
        ScriptedUserInterface ui;
        // With writes denied, the save reports a message beginning with SaveFailedMessage and
        // returns false.
        ui.ExpectSave(path).ExpectMessage(std::string(SaveFailedMessage) + "*");
        auto deny = FileFaults::DenyWritesUnder(tmp.Path());
        EXPECT_FALSE(SaveReport("tomorrow", report, nullptr));
    }
    // The failed save leaves the earlier file's contents as they were.
    EXPECT_EQ(ReadFileText(path), "Airport Timetable Statistics - today\r\n\r\nAirport:            KLAX\r\n");
}

}  // namespace
