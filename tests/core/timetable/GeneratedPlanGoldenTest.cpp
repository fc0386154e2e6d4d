// The timetable and its statistics of the generated small plan set, end to end
// through the build, the list's time order, the fixed columns and the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "core/model/PlanSet.h"
#include "core/simulator/FSAircraft.h"
#include "core/timetable/TTStatistics.h"
#include "core/timetable/Timetable.h"

namespace {

// Fills only the fields the timetable and the class lookup use: the title a plan aircraft's title
// is matched against, the maker and type shown together as "Maker/Type", the airline, and the
// class index. In the report below, class 3 counts as Mid Prop and class 7 as Large Jet.
tFSAircraft Installed(const char* title, const char* maker, const char* type, const char* airline, int32_t cls) {
    tFSAircraft a;
    a.Title = title;
    a.UiManufacturer = maker;
    a.UiType = type;
    a.AtcAirline = airline;
    a.ClassIndex = cls;
    return a;
}

TEST(GeneratedPlanGolden, TimetableAndStatisticsOfTwoAirportsOnMonday) {
    // AC#2 ("Airbus A320 Paint2") is not installed.
    const std::vector<tFSAircraft> installed = {
        Installed("Dash 8 Paint3", "Dash", "8", "Coastal", 3),
        Installed("boeing 737-800 paint1", "Boeing", "737-800", "Quellmar Air", 7)};
    Timetable::tTimetableQuery q;
    q.Airports = "KLAX, ksfo";
    q.Percent = "100";
    q.Start = "00:00:00";
    q.End = "23:59:59";
    // Day 1 keeps weekly rows that fall on Monday and shows them with "(Monday)". Rows whose time
    // carries no day, such as the Coastal and EGLL rows, pass as they are.
    q.Day = 1;
    // Every row time is shifted into this zone before the day filter and the window test it.
    q.Zone = "GMT +01:00";
    const std::vector<tFlight> flights = PlanFixtures::SmallFlights();
    const std::vector<tPlanAircraft> aircraft = PlanFixtures::SmallAircraft();
    Timetable::tTimetableBuild build = Timetable::BuildTimetable(q, flights, aircraft, installed);
    // Refused stays None only when start, end and percent all read. A refused build has no rows,
    // so the comparisons below would mean nothing.
    ASSERT_EQ(build.Refused, Timetable::Field::None);
    // The sort compares the time text in ascending order. The two rows at 07:00:00 have equal text
    // and keep their build order, arrival first.
    Timetable::SortRows(build.Rows, Timetable::ColTime, true);

    const std::string timetable =
        "Airport timetable for KLAX, KSFO - 12/12/2026 23:59 (GMT +01:00)\r\n"
        "\r\n"
        "Time                 Ar./Dp. F/T   Airline            No.   AC# Aircraft (Registration)\r\n"
        "\r\n"
        "07:00:00             Arrive  EGLL                     202   AC#2 # NOT FOUND # (G-QLMA)\r\n"
        "07:00:00             Depart  KSEA  Coastal            3301  AC#7 Dash/8 (C-GQLM)\r\n"
        "08:00:00 (Monday)    Depart  KSFO  Quellmar Air       101   AC#1 Boeing/737-800 (N101QA)\r\n"
        "09:30:00 (Monday)    Arrive  KLAX  Quellmar Air       101   AC#1 Boeing/737-800 (N101QA)\r\n"
        "10:15:00             Arrive  KSEA  Coastal            3302  AC#7 Dash/8 (C-GQLM)\r\n"
        "10:30:00 (Monday)    Depart  KSEA  Quellmar Air       102   AC#1 Boeing/737-800 (N101QA)\r\n"
        "11:00:00             Depart  EGLL                     201   AC#2 # NOT FOUND # (G-QLMA)\r\n"
        "17:00:00 (Monday)    Arrive  KSEA  Quellmar Air       103   AC#1 Boeing/737-800 (N101QA)\r\n"
        "19:00:00             Depart  KSEA  Coastal            3301  AC#7 Dash/8 (C-GQLM)\r\n"
        "22:15:00             Arrive  KSEA  Coastal            3302  AC#7 Dash/8 (C-GQLM)\r\n";
    // The print stamp goes into the title line exactly as given. The airport text is upper-cased
    // there.
    EXPECT_EQ(Timetable::TimetableText(build.Rows, q.Airports, "12/12/2026 23:59", q.Zone), timetable);

    const TTStatistics::tStatisticsHeader header{q.Airports, "Monday", q.Start, q.End, q.Zone};
    const TTStatistics::ClassLookup classes(aircraft, installed);
    // Trace of the ground count: the 07:00 arrival of AC#2 gives 1. The AC#7 departure at 07:00
    // finds that aircraft not on the ground and checks 1 + 1 = 2. The 08:00 departure checks 2
    // again with no change. The 09:30 arrival gives 2 and the 10:15 arrival gives 3, the maximum.
    // AC#2 has no installed class, so only Mid Prop (AC#7) and Large Jet (AC#1) reach 1, each at
    // its first departure.
    const std::string report = TTStatistics::ReportText(TTStatistics::Compute(build.Rows, flights, classes), header);
    std::string hours;
    // Counts read off the sorted timetable by the hour of each shown time. Arrivals fall at 07,
    // 09, 10, 17 and 22, departures at 07, 08, 10, 11 and 19, five of each.
    const int arrivals[24] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    const int departures[24] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    for (int h = 0; h < 24; ++h) {
        char line[80];
        // The full-day window gives one line for each of the 24 hours, with both counts
        // zero-padded to three digits.
        std::snprintf(line, sizeof line, "%02d:00:00-%02d:59:59 -> Arrivals %03d - Departures %03d\r\n", h, h,
                      arrivals[h], departures[h]);
        hours += line;
    }
    const std::string golden =
        "Airport:            KLAX, KSFO\r\n"
        "Time:               Monday 00:00:00 - 23:59:59 (GMT +01:00)\r\n"
        "\r\n"
        "Arrivals:           5\r\n"
        "Departures:         5\r\n"
        "\r\n"
        "Max. Aircraft:      3 at 10:15:00\r\n"
        "\r\n"
        "Max. Micro Prop:    0\r\n"
        "Max. Mid Prop:      1 at 07:00:00\r\n"
        "Max. Large Prop:    0\r\n"
        "Max. Micro Jet:     0\r\n"
        "Max. Small Jet:     0\r\n"
        "Max. Large Jet:     1 at 08:00:00\r\n"
        "Max. Huge Jet:      0\r\n"
        "\r\n" +
        hours;
    EXPECT_EQ(report, golden);
}

}  // namespace
