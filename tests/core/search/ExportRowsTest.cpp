#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "PlanFixtures.h"
#include "core/search/ExportRows.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/simulator/FSAircraft.h"

namespace modSearch {
// Runs as their rows in a failure message.
void PrintTo(const tRowRun& r, std::ostream* os) { *os << r.First << ".." << r.Last; }
}  // namespace modSearch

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
    EXPECT_EQ(PeriodText("24"), "24Hr");  // the number alone is hours
    EXPECT_EQ(PeriodText("8hr"), "08Hr");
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

// The small plan's aircraft, one of them installed with an airline; a result
// is made in each test and everything is put back after it.
class ExportRowsOfResult : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlanSet();
        gPlanAircraft = PlanFixtures::SmallAircraft();
        tFSAircraft a;
        a.Title = "AIRBUS A320 PAINT2";
        a.AtcAirline = "Quell Air";
        gFSAircraft = {a};
    }
    void TearDown() override {
        ClearFoundFlights();
        gFSAircraft.clear();
        ResetPlanSet();
    }
};

TEST_F(ExportRowsOfResult, ResultRowsCarryTheirResultPositionAndNote) {
    gFlights = PlanFixtures::SmallFlights();
    AddFoundFlight(0);
    AddFoundFlight(1, "XXXX");
    AddFoundFlight(2);
    AircraftMatchList match;
    match.Build();
    std::vector<tExportRow> rows;
    for (int32_t k = 0; k < 3; ++k) rows.push_back(MakeExportRow(k, match, "GMT"));
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(rows[static_cast<size_t>(k)].Tag, k);
    // One column of several entries, as the list sorts by it.
    EXPECT_EQ(ExportColumnTexts({2, 0, 1}, match, "GMT +01:00", ColDepart),
              (std::vector<ShortText>{"07:00:00", "1/08:00:00", "11:00:00"}));
    EXPECT_EQ(ExportColumnTexts({1, 7}, match, "GMT", ColErrors), (std::vector<ShortText>{"XXXX", ""}));
    EXPECT_EQ(rows[0].Cells[ColAirline], "# NOT FOUND #");
    EXPECT_EQ(rows[1].Cells[ColAirline], "Quell Air");
    EXPECT_EQ(rows[1].Cells[ColAircraft], "AIRBUS A320 PAINT2");
    EXPECT_EQ(rows[1].Cells[ColErrors], "XXXX");
}

// The list sorts by a column's order without holding its texts: the order is
// that of the texts themselves, for every column, either way, with the texts
// a row command gave taking the place of an entry's own.
TEST_F(ExportRowsOfResult, AColumnOrderIsTheOrderOfItsTexts) {
    for (int copy = 0; copy < 3; ++copy)
        for (const tFlight& f : PlanFixtures::SmallFlights()) gFlights.push_back(f);
    gFlights[4].Registration = "a-first";
    gFlights[7].Legs.front().Destination = "AAAA";
    gFlights[5].Percent = "1%";
    for (int32_t p = 0; p < static_cast<int32_t>(gFlights.size()); ++p) AddFoundFlight(p, p % 3 == 1 ? "XXXX" : "");
    AircraftMatchList match;
    match.Build();
    const std::vector<int32_t> tags = {8, 3, 0, 5, 1, 7, 2, 6, 4};
    const ShortText typed("Typed Title");
    const auto given = [&](int32_t tag) { return tag == 5 ? &typed : nullptr; };
    for (int32_t column = 0; column < kExportColumnsWithErrors; ++column) {
        for (bool ascending : {true, false}) {
            std::vector<ShortText> texts = ExportColumnTexts(tags, match, "GMT +01:00", column);
            std::vector<std::string_view> views(texts.begin(), texts.end());
            EXPECT_EQ(ExportColumnOrder(tags, match, "GMT +01:00", column, ascending),
                      SortedTextOrder(views, ascending))
                << column << " " << ascending;
            std::vector<ShortText> all = ExportColumnTexts({0, 1, 2, 3, 4, 5, 6, 7, 8}, match, "GMT +01:00", column);
            std::vector<std::string_view> allViews(all.begin(), all.end());
            EXPECT_EQ(ExportColumnOrder(9, match, "GMT +01:00", column, ascending), SortedTextOrder(allViews, ascending))
                << column << " " << ascending;
            views[3] = typed.view();  // tag 5
            EXPECT_EQ(ExportColumnOrder(tags, match, "GMT +01:00", column, ascending, given),
                      SortedTextOrder(views, ascending))
                << column << " " << ascending;
        }
    }
}

TEST(ExportRows, SortedOrderIgnoresCaseAndKeepsEqualTextsInOrder) {
    const std::vector<std::string_view> airlines = {"quell", "Alpha", "QUELL", "beta", "alpha"};
    EXPECT_EQ(SortedTextOrder(airlines, true), (std::vector<int32_t>{1, 4, 3, 0, 2}));
    EXPECT_EQ(SortedTextOrder(airlines, false), (std::vector<int32_t>{0, 2, 3, 1, 4}));
    const std::vector<std::string_view> departs = {"10:00:00", "09:00:00", "08:00:00", "11:00:00"};
    EXPECT_EQ(SortedTextOrder(departs, true), (std::vector<int32_t>{2, 1, 0, 3}));
    EXPECT_EQ(SortedTextOrder({}, true), std::vector<int32_t>{});
    // Texts that agree in their first eight letters are told apart after them.
    const std::vector<std::string_view> long_ = {"AIRLINE-B", "airline-a", "Airline-A", "AIRLINE", "airlines", "AIRLINE-"};
    EXPECT_EQ(SortedTextOrder(long_, true), (std::vector<int32_t>{3, 5, 1, 2, 0, 4}));
    EXPECT_EQ(SortedTextOrder(long_, false), (std::vector<int32_t>{4, 0, 1, 2, 5, 3}));
}

// The selected ranges of a list as runs of rows, and the rows dropped in one
// pass: the runs join ranges that overlap or touch, in any order, and leave out
// rows the list does not have, so that every run holds rows of the list (an
// empty list has none); dropping them keeps the other rows in order. The tags
// and the drop of runs that were not cut to the list (given straight, not
// through RowRuns) take only the rows the list has, too.
TEST(ExportRows, SelectedRangesBecomeRunsThatDropTheirRowsOnly) {
    struct Case {
        const char* name;
        size_t listRows;
        std::vector<tRowRun> ranges;
        std::vector<tRowRun> runs;
    };
    const std::vector<Case> cases = {
        {"none", 8, {}, {}},
        {"one row", 8, {{3, 3}}, {{3, 3}}},
        {"first and last", 8, {{7, 7}, {0, 0}}, {{0, 0}, {7, 7}}},
        {"overlapping and touching", 8, {{4, 6}, {2, 4}, {7, 7}}, {{2, 7}}},
        {"the same row twice", 8, {{5, 5}, {5, 5}}, {{5, 5}}},
        {"inside another", 8, {{1, 6}, {2, 3}}, {{1, 6}}},
        {"scattered", 8, {{6, 6}, {0, 1}, {3, 3}}, {{0, 1}, {3, 3}, {6, 6}}},
        {"past the end or before the start", 8, {{6, 12}, {-3, 0}, {9, 11}, {4, 2}}, {{0, 0}, {6, 7}}},
        {"all", 8, {{0, 7}}, {{0, 7}}},
        {"over the whole list and beyond both ends", 8, {{-5, 20}}, {{0, 7}}},
        {"wholly before the start", 8, {{-5, -1}, {-9, -9}}, {}},
        {"wholly past the end", 8, {{8, 8}, {10, 30}}, {}},
        {"an empty list, a range across its start", 0, {{-5, 3}}, {}},
        {"an empty list, its first row", 0, {{0, 0}, {0, 3}}, {}},
        {"an empty list, nothing selected", 0, {}, {}},
        {"one row, ranges around it", 1, {{-5, 3}, {1, 4}}, {{0, 0}}},
        {"at the ends of the numbers", 8, {{INT32_MIN, 1}, {6, INT32_MAX}}, {{0, 1}, {6, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> tags;
        for (size_t row = 0; row < c.listRows; ++row) tags.push_back(static_cast<int32_t>(70 + row));
        const std::vector<tRowRun> runs = RowRuns(c.ranges, static_cast<int32_t>(tags.size()));
        EXPECT_EQ(runs, c.runs);
        for (const tRowRun& r : runs) {
            EXPECT_LE(0, r.First);
            EXPECT_LE(r.First, r.Last);
            EXPECT_LT(r.Last, static_cast<int32_t>(tags.size()));
        }
        // The rows the ranges select, as the list has them.
        std::vector<int32_t> gone, kept;
        for (size_t row = 0; row < tags.size(); ++row) {
            const bool inRun = std::any_of(c.ranges.begin(), c.ranges.end(), [&](const tRowRun& r) {
                return static_cast<int32_t>(row) >= r.First && static_cast<int32_t>(row) <= r.Last;
            });
            (inRun ? gone : kept).push_back(tags[row]);
        }
        EXPECT_EQ(TagsOfRuns(tags, runs), gone);
        std::vector<int32_t> dropped = tags;
        DropRowRuns(dropped, runs);
        EXPECT_EQ(dropped, kept);
        // The ranges given straight, in order, as runs: each row of the list
        // once, none it has not.
        std::vector<tRowRun> straight = c.ranges;
        std::erase_if(straight, [](const tRowRun& r) { return r.Last < r.First; });
        std::sort(straight.begin(), straight.end(), [](const tRowRun& a, const tRowRun& b) { return a.First < b.First; });
        const bool apart = std::adjacent_find(straight.begin(), straight.end(), [](const tRowRun& a, const tRowRun& b) {
                               return b.First <= a.Last;
                           }) == straight.end();
        if (apart) {
            EXPECT_EQ(TagsOfRuns(tags, straight), gone);
            std::vector<int32_t> droppedStraight = tags;
            DropRowRuns(droppedStraight, straight);
            EXPECT_EQ(droppedStraight, kept);
        }
    }
}
