#include <gtest/gtest.h>

#include "PlanFixtures.h"
#include "core/search/ExportRows.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/simulator/FSAircraft.h"

using namespace modSearch;
using PlanFixtures::Flight;
using PlanFixtures::Leg;

namespace {

std::vector<std::string> Texts(const tExportRow& row, int32_t columns = kExportColumnsWithErrors) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < columns; ++i) out.push_back(row.Cells[static_cast<size_t>(i)].str());
    return out;
}

}  // namespace

TEST(ExportRows, RowTextsInAZoneThatCrossesMidnight) {
    tFSAircraft installed;
    installed.Title = "Boeing 737-800 Paint1";
    installed.AtcAirline = "Quell Air";
    const tFlight weekly = Flight("AC#7", "N101QA", "75%", "WEEK", "IFR",
                                  {Leg("3/23:30:00", "4/00:30:00", "310", "101", "KSFO"),
                                   Leg("6/22:00:00", "6/23:45:00", "350", "102", "KSEA"),
                                   Leg("6/23:50:00", "0/01:00:00", "330", "103", "KLAX")});
    EXPECT_EQ(Texts(MakeExportRow(weekly, &installed, "GMT +01:00", "", 4)),
              (std::vector<std::string>{"Quell Air", "Boeing 737-800 Paint1", "0007", "N101QA", "KLAX",
                                        "KSFO - KSEA", "WEEK", "4/00:30:00", "0/02:00:00", "IFR", "330", "75%", ""}));
    EXPECT_EQ(MakeExportRow(weekly, &installed, "GMT +01:00", "", 4).Tag, 4);

    const tFlight daily = Flight("AC#12", "G-QLMA", "50%", "1Hr", "VFR",
                                 {Leg("00:15:00", "01:00:00", "095", "1", "EGLL")});
    EXPECT_EQ(Texts(MakeExportRow(daily, nullptr, "GMT -03:30", "EGLL", 0)),
              (std::vector<std::string>{"# NOT FOUND #", "", "0012", "G-QLMA", "EGLL", "", "01Hr", "20:45:00",
                                        "21:30:00", "VFR", "095", "50%", "EGLL"}));
}

TEST(ExportRows, SingleColumnTexts) {
    EXPECT_EQ(AcNumberText("AC#7"), "0007");
    EXPECT_EQ(AcNumberText("AC#12345"), "12345");
    EXPECT_EQ(AcNumberText("AC#x1"), "x1");
    EXPECT_EQ(AcNumberText("AC#99999999999"), "99999999999");  // no 32-bit number: shown as it is
    EXPECT_EQ(AcNumberText("AC"), "");
    EXPECT_EQ(PeriodText("1Hr"), "01Hr");
    EXPECT_EQ(PeriodText("24Hr"), "24Hr");
    EXPECT_EQ(PeriodText("week"), "week");
    EXPECT_EQ(PeriodText("H"), "H");  // too short to hold "Hr"
    EXPECT_EQ(PeriodText(""), "");
    EXPECT_EQ(ZoneTimeText("3/23:30:00", "GMT +01:00"), "4/00:30:00");
    EXPECT_EQ(ZoneTimeText("6/23:30:00", "GMT +01:00"), "0/00:30:00");
    EXPECT_EQ(ZoneTimeText("23:30:00", "GMT"), "23:30:00");
    EXPECT_EQ(ZoneTimeText("late", "GMT +01:00"), "late");
    EXPECT_EQ(PreviewLabel(0), "Previe&w (0 flights found)");
    EXPECT_EQ(PreviewLabel(), "Previe&w");
}

TEST(ExportRows, ResultRowsCarryTheirResultPositionAndNote) {
    ResetPlanSet();
    gPlanAircraft = PlanFixtures::SmallAircraft();
    tFSAircraft a;
    a.Title = "AIRBUS A320 PAINT2";
    a.AtcAirline = "Quell Air";
    gFSAircraft = {a};
    gFoundFlights = PlanFixtures::SmallFlights();
    gFoundFlightIndex = {4, 9, 11};
    gFoundFlightNotes = {"", "XXXX", ""};
    AircraftMatchList match;
    match.Build();
    const std::vector<tExportRow> rows = MakeExportRows(match, "GMT");
    ASSERT_EQ(rows.size(), 3u);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(rows[static_cast<size_t>(k)].Tag, k);
    EXPECT_EQ(rows[0].Cells[ColAirline], "# NOT FOUND #");
    EXPECT_EQ(rows[1].Cells[ColAirline], "Quell Air");
    EXPECT_EQ(rows[1].Cells[ColAircraft], "AIRBUS A320 PAINT2");
    EXPECT_EQ(rows[1].Cells[ColErrors], "XXXX");
    ClearFoundFlights();
    gFSAircraft.clear();
    ResetPlanSet();
}

TEST(ExportRows, SortByAnyColumnKeepsEqualTextsInOrder) {
    auto row = [](int32_t tag, const char* airline, const char* depart) {
        tExportRow r;
        r.Tag = tag;
        r.Cells[ColAirline] = airline;
        r.Cells[ColDepart] = depart;
        return r;
    };
    std::vector<tExportRow> rows = {row(0, "quell", "10:00:00"), row(1, "Alpha", "09:00:00"),
                                    row(2, "QUELL", "08:00:00"), row(3, "beta", "11:00:00")};
    auto tags = [&] {
        std::vector<int32_t> t;
        for (const auto& r : rows) t.push_back(r.Tag);
        return t;
    };
    SortExportRows(rows, ColAirline, true);
    EXPECT_EQ(tags(), (std::vector<int32_t>{1, 3, 0, 2}));
    SortExportRows(rows, ColAirline, false);
    EXPECT_EQ(tags(), (std::vector<int32_t>{0, 2, 3, 1}));
    SortExportRows(rows, ColDepart, true);
    EXPECT_EQ(tags(), (std::vector<int32_t>{2, 1, 0, 3}));
    EXPECT_EQ(SortedPosition(rows, row(9, "", "09:30:00"), ColDepart, true), 2u);
    EXPECT_EQ(SortedPosition(rows, row(9, "", "09:00:00"), ColDepart, true), 2u);  // after equal texts
    EXPECT_EQ(SortedPosition(rows, row(9, "", "23:00:00"), ColDepart, true), 4u);
}

TEST(ExportRows, RetimingMovesBothTimeColumnsThroughGmt) {
    tExportRow r;
    r.Cells[ColDepart] = "23:00:00";
    r.Cells[ColArrive] = "6/23:00:00";
    tExportRow empty;
    std::vector<tExportRow> rows = {r, empty};
    RetimeExportRows(rows, "GMT", "GMT +02:00");
    EXPECT_EQ(rows[0].Cells[ColDepart], "01:00:00");
    EXPECT_EQ(rows[0].Cells[ColArrive], "0/01:00:00");
    EXPECT_EQ(rows[1].Cells[ColDepart], "");
    RetimeExportRows(rows, "GMT +02:00", "GMT");
    EXPECT_EQ(rows[0].Cells[ColDepart], "23:00:00");
    EXPECT_EQ(rows[0].Cells[ColArrive], "6/23:00:00");
    // From +05:30 to -03:30 every time moves back by nine hours.
    RetimeExportRows(rows, "GMT +05:30", "GMT -03:30");
    EXPECT_EQ(rows[0].Cells[ColDepart], "14:00:00");
    EXPECT_EQ(rows[0].Cells[ColArrive], "6/14:00:00");
}
