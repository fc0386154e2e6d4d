/*
 * Checks the timetable. BuildTimetable first reads the query's start, end and percent, and refuses
 * a field that does not read by returning no rows. Otherwise each flight that is not removed and
 * passes the percent, IFR/VFR and arrival/departure filters is expanded, for every repetition of
 * its period within a day, into an arrival and a departure row for each visit to a listed airport.
 * Times are shifted into the query's zone, and the day and window filters test the shifted time.
 * AirportList normalises the airport field, SortRows and RetimeRows rework built rows,
 * TimetableText lays rows out in fixed columns, and PrintTimetable and SaveTimetable hand that
 * layout to the scripted user interface.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanSet.h"
#include "core/shell/FieldValidation.h"
#include "core/simulator/FSAircraft.h"
#include "core/timetable/Timetable.h"
#include "core/util/FileFaults.h"

using namespace Timetable;
using PlanFixtures::Flight;
using PlanFixtures::Leg;

namespace {

std::vector<tPlanAircraft> Aircraft() {
    // "Jet One" is installed as "JET ONE" and "Prop Two" under its own title; "Missing Three" is
    // not installed at all. AC#3 rows therefore show the not-found text and an empty airline.
    return {{"AC#1", "Jet One", "450", 0}, {"AC#2", "Prop Two", "270", 0}, {"AC#3", "Missing Three", "300", 0}};
}

std::vector<tFSAircraft> Installed() {
    tFSAircraft jet;
    jet.Title = "JET ONE";  // matched without regard to case
    jet.UiManufacturer = "Boeing";
    jet.UiType = "737";
    jet.AtcAirline = "Skyways";
    tFSAircraft prop;
    prop.Title = "Prop Two";
    prop.UiManufacturer = "Dash";
    prop.UiType = "8";
    prop.AtcAirline = "Regional";
    return {jet, prop};
}

// The flights of the table below. Legs: departure, arrival, level, number, destination.
std::vector<tFlight> Flights() {
    // A weekly leg time "d/hh:mm:ss" carries a day number, and 1 shows as Monday. An arrival row's
    // from/to is the previous leg's destination, wrapping from leg 0 to the last leg. A departure
    // row's from/to is its own leg's destination.
    return {
        // 0: hourly, arrives KAAA at 23:30 and leaves at 23:45 (leg 1, the last).
        Flight("AC#1", "N1", "50%", "1Hr", "IFR",
               {Leg("22:00:00", "23:30:00", "350", "101", "KAAA"), Leg("23:45:00", "01:00:00", "350", "102", "KBBB")}),
        // 1: weekly, Monday 03:00 GMT into KCCC, out on Monday 04:00.
        Flight("AC#2", "N2", "60%", "WEEK", "VFR",
               {Leg("1/01:00:00", "1/03:00:00", "120", "201", "KCCC"),
                Leg("1/04:00:00", "1/06:00:00", "120", "202", "KDDD")}),
        // 2: every 12 hours, visits KAAA twice.
        Flight("AC#3", "N3", "10%", "12Hr", "IFR",
               {Leg("06:00:00", "07:00:00", "200", "301", "KAAA"), Leg("08:00:00", "09:00:00", "200", "302", "KEEE"),
                Leg("10:00:00", "11:00:00", "200", "303", "KAAA"), Leg("12:00:00", "13:00:00", "200", "304", "KFFF")}),
    };
}

// One row as "time kind from/to number aircraft airline tag/leg".
std::string Show(const tTimetableRow& r) {
    return r.Time + " " + r.ArrDep + " " + r.FromTo + " " + r.FlightNumber + " " + r.Aircraft + " [" + r.Airline +
           "] " + std::to_string(r.Tag) + "/" + std::to_string(r.Leg);
}

std::vector<std::string> Shown(const std::vector<tTimetableRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(Show(r));
    return out;
}

// The defaults read cleanly and filter nothing on time: the whole day, 100 percent and zone GMT,
// so times stay unshifted.
tTimetableQuery Query(const std::string& airports) {
    tTimetableQuery q;
    q.Airports = airports;
    q.Percent = "100";
    q.Start = "00:00:00";
    q.End = "23:59:59";
    // Day -1 leaves the day filter off, which is why weekly rows show up in the default cases.
    q.Day = -1;
    q.Zone = "GMT";
    return q;
}

// One build scenario. Setup edits the default query, which starts with no airports, and the
// fixture flights; Count is the number of rows expected.
struct BuildCase {
    const char* Name;
    std::function<void(tTimetableQuery&, std::vector<tFlight>&)> Setup;
    size_t Count;
    std::vector<std::string> First;  // the first rows in build order
};

TEST(BuildTimetable, RowsForPeriodsFiltersZonesAndAirports) {
    // Hourly: 24 repetitions, each with an arrival and a departure at KAAA, give 48 rows, and
    // times wrap past midnight, so 23:30 is followed by 00:30. At KBBB the arrival is leg 1 and
    // the departure belongs to leg 0, because the leg after the last wraps to the first. The
    // 12-hour flight visits KAAA at legs 0 and 2, giving 2 visits × 2 rows × 2 repetitions = 8,
    // listed visit by visit.
    const std::vector<BuildCase> cases = {
        {"hourly flight repeats 24 times across midnight",
         [](tTimetableQuery& q, std::vector<tFlight>& f) { q.Airports = "KAAA"; f.resize(1); },
         48,
         {"23:30:00 Arrive KBBB 101 Boeing/737 [Skyways] 0/0", "23:45:00 Depart KBBB 102 Boeing/737 [Skyways] 0/1",
          "00:30:00 Arrive KBBB 101 Boeing/737 [Skyways] 0/0", "00:45:00 Depart KBBB 102 Boeing/737 [Skyways] 0/1"}},
        {"depart after the last leg belongs to leg 0",
         [](tTimetableQuery& q, std::vector<tFlight>& f) { q.Airports = "KBBB"; f.resize(1); },
         48,
         {"01:00:00 Arrive KAAA 102 Boeing/737 [Skyways] 0/1", "22:00:00 Depart KAAA 101 Boeing/737 [Skyways] 0/0"}},
        {"a flight visiting an airport twice gives two pairs per repetition",
         [](tTimetableQuery& q, std::vector<tFlight>& f) { q.Airports = "kaaa"; f.erase(f.begin(), f.begin() + 2); },
         8,
         {"07:00:00 Arrive KFFF 301 # NOT FOUND # [] 0/0", "08:00:00 Depart KEEE 302 # NOT FOUND # [] 0/1",
          "19:00:00 Arrive KFFF 301 # NOT FOUND # [] 0/0", "20:00:00 Depart KEEE 302 # NOT FOUND # [] 0/1",
          "11:00:00 Arrive KEEE 303 # NOT FOUND # [] 0/2", "12:00:00 Depart KFFF 304 # NOT FOUND # [] 0/3"}},
        {"weekly times carry their day, shifted with the zone",
         [](tTimetableQuery& q, std::vector<tFlight>&) {
             // Monday 03:00 GMT moves back five hours to Sunday 22:00, and the day text follows
             // the shift.
             q.Airports = "KCCC";
             q.Zone = "GMT -05:00";
         },
         2,
         {"22:00:00 (Sunday) Arrive KDDD 201 Dash/8 [Regional] 1/0", "23:00:00 (Sunday) Depart KDDD 202 Dash/8 [Regional] 1/1"}},
        {"the day filter tests the day in the zone",
         [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KCCC";
             q.Zone = "GMT -05:00";
             // Monday in GMT is Sunday in this zone, so a Monday filter drops both weekly rows.
             q.Day = 1;
         },
         0,
         {}},
        {"the day filter passes the shifted day and leaves hourly flights alone",
         [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KCCC,KAAA";
             q.Zone = "GMT -05:00";
             // Sunday passes the shifted weekly rows, while hourly and 12-hour rows carry no day
             // and pass as they are. Percent 60 keeps the 60% weekly flight, so a percent equal to
             // the limit passes: 2 + 48 + 8.
             q.Day = 0;
             q.Percent = "60";
         },
         2 + 48 + 8,
         {"18:30:00 Arrive KBBB 101 Boeing/737 [Skyways] 0/0"}},
        {"zone shift of an hourly row",
         [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KAAA";
             // 23:30 GMT plus two hours wraps to 01:30.
             q.Zone = "GMT +02:00";
             f.resize(1);
         },
         48,
         {"01:30:00 Arrive KBBB 101 Boeing/737 [Skyways] 0/0", "01:45:00 Depart KBBB 102 Boeing/737 [Skyways] 0/1"}},
        {"window holds both ends",
         [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KAAA";
             // The rows at 06:30 and 07:45 lie exactly on the window's ends and are kept.
             q.Start = "06:30:00";
             q.End = "07:45:00";
             f.resize(1);
         },
         4,
         {"06:30:00 Arrive KBBB 101 Boeing/737 [Skyways] 0/0", "06:45:00 Depart KBBB 102 Boeing/737 [Skyways] 0/1",
          "07:30:00 Arrive KBBB 101 Boeing/737 [Skyways] 0/0", "07:45:00 Depart KBBB 102 Boeing/737 [Skyways] 0/1"}},
        {"a window across midnight holds nothing",
         [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KAAA,KCCC";
             // A start after the end is not read as a window across midnight, so it holds no row.
             q.Start = "22:00:00";
             q.End = "02:00:00";
         },
         0,
         {}},
        {"several airports, blanks and lower case",
         [](tTimetableQuery& q, std::vector<tFlight>&) { q.Airports = " kccc , kbbb"; },
         50,
         {"01:00:00 Arrive KAAA 102 Boeing/737 [Skyways] 0/1"}},
        {"percent leaves out flights above it",
         [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KAAA,KCCC";
             // Flight 1 at 60% is above 50 and is left out; the flights at 50% and 10% stay.
             q.Percent = "50";
         },
         48 + 8,
         {"23:30:00 Arrive KBBB 101 Boeing/737 [Skyways] 0/0"}},
        {"VFR only", [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KAAA,KCCC";
             // Only flight 1 is VFR.
             q.IFR = false;
         },
         2,
         {"03:00:00 (Monday) Arrive KDDD 201 Dash/8 [Regional] 1/0"}},
        {"IFR only", [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KAAA,KCCC";
             q.VFR = false;
         },
         48 + 8,
         {}},
        {"arrivals only", [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KCCC";
             // Only the KCCC arrival of leg 0 remains.
             q.Departure = false;
         },
         1,
         {"03:00:00 (Monday) Arrive KDDD 201 Dash/8 [Regional] 1/0"}},
        {"departures only", [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KCCC";
             q.Arrival = false;
         },
         1,
         {"04:00:00 (Monday) Depart KDDD 202 Dash/8 [Regional] 1/1"}},
        {"neither arrivals nor departures", [](tTimetableQuery& q, std::vector<tFlight>&) {
             q.Airports = "KAAA,KCCC";
             q.Arrival = q.Departure = false;
         },
         0,
         {}},
        {"a removed flight gives no row", [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KCCC";
             f[1].Removed = true;
         },
         0,
         {}},
        {"a destination in lower case does not match", [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KCCC";
             // The query's airports are upper-cased, but leg destinations are compared as written.
             f[1].Legs[0].Destination = "kccc";
         },
         0,
         {}},
        {"an empty airport field lists nothing", [](tTimetableQuery& q, std::vector<tFlight>&) { q.Airports = ""; },
         0,
         {}},
        {"a zero period gives no row instead of dividing by zero", [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KAAA";
             // A period of zero or below gives no rows for that flight.
             f[0].Period = "0Hr";
             f[2].Period = "-12Hr";
         },
         0,
         {}},
        {"a period's number alone is hours, and so is one with \"hr\" in any case",
         [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KAAA";
             // A bare "24" counts as 24 hours, which is one repetition: flight 0's KAAA arrival
             // and departure give 2 rows. "12hr" still gives flight 2's 8 rows.
             f[0].Period = "24";
             f[2].Period = "12hr";
         },
         2 + 2 * 2 * 2,
         {}},
        {"a period of another unit gives no row", [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KAAA";
             // An unknown unit gives no rows. Only flight 2's bare "12" counts: 2 visits × 2 rows
             // × 2 repetitions.
             f[0].Period = "1Hx";
             f[2].Period = "12";
             f.resize(3);
         },
         2 * 2 * 2,
         {}},
        {"a time that does not read is passed over", [](tTimetableQuery& q, std::vector<tFlight>& f) {
             q.Airports = "KAAA,KCCC";
             // An arrival time that does not read drops only that arrival's rows. Flight 0 keeps
             // its 24 KAAA departures, and the weekly flight, whose arrival lacks its day, keeps
             // its single departure.
             f[0].Legs[0].ArrivalTime = "25:61:00";
             f[1].Legs[0].ArrivalTime = "03:00:00";  // weekly without its day
             f.resize(2);
         },
         24 + 1,
         {"23:45:00 Depart KBBB 102 Boeing/737 [Skyways] 0/1", "00:45:00 Depart KBBB 102 Boeing/737 [Skyways] 0/1"}},
    };
    // Each case starts from a fresh query and fresh fixtures. Only the listed first rows are
    // compared, in build order.
    for (const BuildCase& c : cases) {
        tTimetableQuery q = Query("");
        std::vector<tFlight> flights = Flights();
        c.Setup(q, flights);
        const tTimetableBuild build = BuildTimetable(q, flights, Aircraft(), Installed());
        EXPECT_EQ(build.Refused, Field::None) << c.Name;
        ASSERT_EQ(build.Rows.size(), c.Count) << c.Name;
        const std::vector<std::string> shown = Shown(build.Rows);
        for (size_t i = 0; i < c.First.size(); ++i) EXPECT_EQ(shown[i], c.First[i]) << c.Name << " row " << i;
    }
}

TEST(BuildTimetable, HourlyRowsCoverEveryHourOnce) {
    std::vector<tFlight> flights = Flights();
    flights.resize(1);
    // Sorting the 24 arrival times and finding no equal neighbours proves that each repetition
    // falls on a different hour. The last one in build order, 22:30, is one hour before the first.
    const tTimetableBuild build = BuildTimetable(Query("KAAA"), flights, Aircraft(), Installed());
    std::vector<std::string> arrivals;
    for (const auto& r : build.Rows)
        if (r.ArrDep == ArriveText) arrivals.push_back(r.Time);
    ASSERT_EQ(arrivals.size(), 24u);
    EXPECT_EQ(arrivals.back(), "22:30:00");
    std::sort(arrivals.begin(), arrivals.end());
    EXPECT_EQ(std::adjacent_find(arrivals.begin(), arrivals.end()), arrivals.end());
    // Rows also carry the flight's registration and plan aircraft id, which the columns and
    // statistics rely on.
    EXPECT_EQ(build.Rows.front().Registration, "N1");
    EXPECT_EQ(build.Rows.front().AircraftId, "AC#1");
}

TEST(BuildTimetable, RefusesFieldsThatDoNotHoldWhatTheyShould) {
    struct Case {
        const char* Start;
        const char* End;
        const char* Percent;
        Field Refused;
        const char* Message;
    };
    // Each case spoils one field. A refused build carries that field, its message and no rows,
    // while "0:00" and "23:59" still read as times.
    const Case cases[] = {
        {"25:00:00", "23:59:59", "100", Field::Start, FieldValidation::InvalidTime},
        {"00:00:00", "noon", "100", Field::End, FieldValidation::InvalidTime},
        {"00:00:00", "23:59:59", "abc", Field::Percent, FieldValidation::PercentNotNumeric},
        {"00:00:00", "23:59:59", "150", Field::Percent, FieldValidation::PercentAbove100},
        {"00:00:00", "23:59:59", "0", Field::Percent, FieldValidation::PercentBelow1},
        {"0:00", "23:59", "100", Field::None, ""},
    };
    for (const Case& c : cases) {
        tTimetableQuery q = Query("KAAA");
        q.Start = c.Start;
        q.End = c.End;
        q.Percent = c.Percent;
        const tTimetableBuild build = BuildTimetable(q, Flights(), Aircraft(), Installed());
        EXPECT_EQ(build.Refused, c.Refused) << c.Start << " " << c.End << " " << c.Percent;
        EXPECT_EQ(build.Message, c.Message);
        EXPECT_EQ(build.Rows.empty(), c.Refused != Field::None);
    }
}

TEST(BuildTimetable, AFlightFliesTheFirstPlanAircraftOfItsIdInstalledOrNot) {
    const std::vector<tFlight> flights = Flights();
    // The first of the id is installed.
    std::vector<tPlanAircraft> aircraft = {{"AC#1", "Prop Two", "1", 0}, {"AC#1", "Missing Three", "1", 0},
                                           {"AC#1", "Jet One", "1", 0}};
    // Only the first plan aircraft with the flight's id is used, and its installed title decides
    // the aircraft text and airline.
    tTimetableBuild build = BuildTimetable(Query("KAAA"), {flights[0]}, aircraft, Installed());
    ASSERT_FALSE(build.Rows.empty());
    EXPECT_EQ(build.Rows[0].Aircraft, "Dash/8");
    EXPECT_EQ(build.Rows[0].Airline, "Regional");
    // The first of the id is not: a later one of that id is not the flight's.
    aircraft = {{"AC#1", "Missing Three", "1", 0}, {"AC#1", "Prop Two", "1", 0}, {"AC#1", "Jet One", "1", 0}};
    // A later entry of that id is not tried when the first one is not installed.
    build = BuildTimetable(Query("KAAA"), {flights[0]}, aircraft, Installed());
    ASSERT_FALSE(build.Rows.empty());
    EXPECT_EQ(build.Rows[0].Aircraft, NotFoundText);
    EXPECT_EQ(build.Rows[0].Airline, "");
}

TEST(AirportList, CommasAroundUpperCaseCodesWithoutBlanks) {
    // Codes are upper-cased, stripped of blanks and each enclosed in commas. An empty or blank
    // field yields a single comma.
    EXPECT_EQ(AirportList("klax, ksfo"), ",KLAX,KSFO,");
    EXPECT_EQ(AirportList(",KLAX,"), ",KLAX,");
    EXPECT_EQ(AirportList(""), ",");
    EXPECT_EQ(AirportList("  "), ",");
}

TEST(SortRows, TextualWithoutRegardToCaseAndStable) {
    std::vector<tTimetableRow> rows(4);
    const char* numbers[] = {"20", "100", "b", "A"};
    for (int i = 0; i < 4; ++i) {
        rows[i].FlightNumber = numbers[i];
        rows[i].Tag = i;
        rows[i].Airline = "same";
    }
    // The comparison is on text, so "100" comes before "20". It ignores case, so "A" comes before
    // "b".
    SortRows(rows, ColFlightNumber, true);
    EXPECT_EQ(rows[0].FlightNumber, "100");
    EXPECT_EQ(rows[1].FlightNumber, "20");
    EXPECT_EQ(rows[2].FlightNumber, "A");
    EXPECT_EQ(rows[3].FlightNumber, "b");
    // Descending reverses the order.
    SortRows(rows, ColFlightNumber, false);
    EXPECT_EQ(rows[0].FlightNumber, "b");
    SortRows(rows, ColAirline, true);  // all equal: the order stays
    EXPECT_EQ(rows[0].FlightNumber, "b");
    EXPECT_EQ(rows[3].FlightNumber, "100");
}

// Each shift goes from the first zone to GMT and on to the second. Crossing midnight moves the
// day, so 23:00 Monday GMT becomes 01:00 Tuesday at +02:00. A time without a day only wraps its
// clock.
TEST(RetimeRows, MovesTimesAndDaysThroughGmtAndBack) {
    std::vector<tTimetableRow> rows(2);
    rows[0].Time = "23:00:00 (Monday)";
    rows[1].Time = "23:00:00";
    RetimeRows(rows, "GMT", "GMT +02:00");
    EXPECT_EQ(rows[0].Time, "01:00:00 (Tuesday)");
    EXPECT_EQ(rows[1].Time, "01:00:00");
    RetimeRows(rows, "GMT +02:00", "GMT");
    EXPECT_EQ(rows[0].Time, "23:00:00 (Monday)");
    EXPECT_EQ(rows[1].Time, "23:00:00");
    RetimeRows(rows, "", "GMT -05:00");  // an empty shown zone is GMT
    EXPECT_EQ(rows[0].Time, "18:00:00 (Monday)");
}

// ---- fixed columns ------------------------------------------------------------

tTimetableRow Row(const char* time, const char* kind, const char* fromTo, const char* airline, const char* number,
                  const char* aircraft, const char* registration, const char* id) {
    tTimetableRow r;
    r.Time = time;
    r.ArrDep = kind;
    r.FromTo = fromTo;
    r.Airline = airline;
    r.FlightNumber = number;
    r.Aircraft = aircraft;
    r.Registration = registration;
    r.AircraftId = id;
    return r;
}

// Each field starts at a fixed column: time at 0, kind at 21, from/to at 29, airline at 35, number
// at 54 and aircraft id at 60, followed by a blank, the aircraft and the registration in brackets.
// Text longer than its column is not cut, and the next field then follows at once. A 20-character
// airline puts the number at 55, which still pads to 60; a 34-character airline runs the number
// and id straight on.
TEST(TimetableText, FixedColumnsGolden) {
    const std::vector<tTimetableRow> rows = {
        Row("08:15:00", "Arrive", "KSFO", "Skyways", "101", "Boeing/737", "N123", "AC#1"),
        Row("09:00:00 (Wednesday)", "Depart", "EGLL", "Twenty Char Airline!", "9", "Dash/8", "G-ABC", "AC#7"),
        Row("10:00:00", "Arrive", "KLAX", "", "55", NotFoundText, "N9", "AC#12"),
        Row("11:00:00", "Depart", "KSEA", "An Airline Name Longer Than Twenty", "1234", "Airbus/A320", "D-AI", "AC#2"),
    };
    const std::string golden =
        "Airport timetable for KLAX, KSFO - 12/12/2026 23:59 (GMT +01:00)\r\n"
        "\r\n"
        "Time                 Ar./Dp. F/T   Airline            No.   AC# Aircraft (Registration)\r\n"
        "\r\n"
        "08:15:00             Arrive  KSFO  Skyways            101   AC#1 Boeing/737 (N123)\r\n"
        "09:00:00 (Wednesday) Depart  EGLL  Twenty Char Airline!9    AC#7 Dash/8 (G-ABC)\r\n"
        "10:00:00             Arrive  KLAX                     55    AC#12 # NOT FOUND # (N9)\r\n"
        "11:00:00             Depart  KSEA  An Airline Name Longer Than Twenty1234AC#2 Airbus/A320 (D-AI)\r\n";
    const std::string text = TimetableText(rows, "KLAX, ksfo", "12/12/2026 23:59", "GMT +01:00");
    // The airport text is upper-cased as typed, blanks and commas kept.
    EXPECT_EQ(text, golden);
    EXPECT_EQ(RowLine(rows[0]).find("Arrive"), 21u);
    // The 20-character airline ends with "!" at 54, one past the number column, so "9" lands at
    // 55.
    EXPECT_EQ(RowLine(rows[1]).substr(54, 2), "!9");
}

// ---- print and save -------------------------------------------------------------

std::vector<tTimetableRow> ManyRows(size_t n) {
    std::vector<tTimetableRow> rows;
    for (size_t i = 0; i < n; ++i) rows.push_back(Row("08:00:00", "Arrive", "KSFO", "A", "1", "B/C", "N1", "AC#1"));
    return rows;
}

TEST(PrintTimetable, PrintsTheLinesAndConfirmsWithTheRowCount) {
    ScriptedUserInterface ui;
    const auto rows = ManyRows(37);
    // The document is the title, a blank, the header and a blank, then one line per row: 4 + 37 =
    // 41 lines, with the rows in Courier New 10.
    ui.ExpectPrint(2, [](const PrintDocument& d) {
          EXPECT_EQ(d.Title, PrintTitle);
          ASSERT_EQ(d.Lines.size(), 41u);
          EXPECT_EQ(d.Lines[0].Text, "Airport timetable for KSFO - now (GMT)");
          EXPECT_EQ(d.Lines[2].Text, HeaderLine());
          EXPECT_EQ(d.Lines[4].FontName, "Courier New");
          EXPECT_EQ(d.Lines[4].FontSize, 10.0);
      })
        .ExpectMessageStyle("Successfully printed 37 flights.", MsgStyle::vbQuestion, MsgResult::vbOK);
    EXPECT_TRUE(PrintTimetable(rows, "ksfo", "now", "GMT", nullptr));
    // A progress text is shown while printing and closed afterwards, no window is left disabled,
    // and the confirmation counts the rows.
    EXPECT_EQ(ui.ProgressTexts().front(), "Printing ...");
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

TEST(PrintTimetable, CancelShowsNothingAndAPrinterFailureIsReported) {
    {
        ScriptedUserInterface ui;
        ui.ExpectPrint(PrintCancelled);
        // Cancelling returns false and shows no message.
        EXPECT_FALSE(PrintTimetable(ManyRows(3), "KSFO", "now", "GMT", nullptr));
        EXPECT_TRUE(ui.Messages().empty());
    }
    {
        ScriptedUserInterface ui;
        // A printer failure returns false after a critical message.
        ui.ExpectPrint(PrintFailed).ExpectMessageStyle(PrintFailedMessage, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(PrintTimetable(ManyRows(3), "KSFO", "now", "GMT", nullptr));
    }
}

TEST(SaveTimetable, WritesTheTextAndConfirms) {
    TempFolder tmp;
    const auto rows = ManyRows(3);
    ScriptedUserInterface ui;
    const std::string path = (tmp / "Airport Timetable.txt").string();
    ui.ExpectSave(path).ExpectMessageStyle("Successfully saved 3 flights.", MsgStyle::vbQuestion, MsgResult::vbOK);
    EXPECT_TRUE(SaveTimetable(rows, "KSFO", "now", "GMT", nullptr));
    // The saved file holds exactly what TimetableText returns for the same arguments.
    EXPECT_EQ(ReadFileText(path), TimetableText(rows, "KSFO", "now", "GMT"));
    ASSERT_EQ(ui.FileRequests().size(), 1u);
    EXPECT_EQ(ui.FileRequests()[0].Title, SaveTitle);
    EXPECT_EQ(ui.FileRequests()[0].FileName, SaveFileName);
    EXPECT_EQ(ui.FileRequests()[0].Filter, TextFilter);
    // The dialog is asked with the save title, the default name, the text filter and an overwrite
    // prompt.
    EXPECT_TRUE(ui.FileRequests()[0].OverwritePrompt);
}

TEST(SaveTimetable, AFailedWriteIsReportedAndLeavesTheOldFile) {
    TempFolder tmp;
    const auto target = tmp.Write("Airport Timetable.txt", "old contents");
    ScriptedUserInterface ui;
    ui.ExpectSave(target.string()).ExpectMessage(std::string(SaveFailedMessage) + "*");
    {
        auto deny = FileFaults::DenyWritesUnder(tmp.Path());
        // With writes denied, the save returns false and the message names the target path.
        EXPECT_FALSE(SaveTimetable(ManyRows(2), "KSFO", "now", "GMT", nullptr));
    }
    EXPECT_EQ(ReadFileText(target), "old contents");
    EXPECT_NE(ui.Messages().back().find(target.string()), std::string::npos);
    // The old contents stay, and no second file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(SaveTimetable, CancelWritesNothing) {
    ScriptedUserInterface ui;
    // An empty path from the dialog is a cancel: nothing is written, no message is shown and the
    // save returns false.
    ui.ExpectSave("");
    EXPECT_FALSE(SaveTimetable(ManyRows(2), "KSFO", "now", "GMT", nullptr));
    EXPECT_TRUE(ui.Messages().empty());
}

}  // namespace
