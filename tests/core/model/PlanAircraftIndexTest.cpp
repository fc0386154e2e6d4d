#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "../flightedit/FlightEditFixture.h"
#include "ScriptedUserInterface.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/model/PlanAircraftIndex.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/shuffle/Mover.h"
#include "core/timetable/TTStatistics.h"
#include "core/timetable/Timetable.h"
#include "core/util/Numbers.h"

namespace {

// A plan whose ids differ only in case, as hand-edited files hold them: "AC#1"
// (Jet A), "ac#1" (Jet B) and "AC#2" (Jet C), each installed. A flight finds
// its aircraft by its id as written first, else by the first aircraft of its id
// in any case.
struct FlightCase {
    const char* Id;
    const char* Flies;  // the title of the aircraft it flies, "" none
};
const FlightCase kFlights[] = {
    {"AC#1", "Jet A"},  // written exactly
    {"ac#1", "Jet B"},  // written exactly, beside "AC#1"
    {"Ac#1", "Jet A"},  // in no aircraft's case: the first of its id
    {"ac#2", "Jet C"},  // only in another case
    {"AC#3", ""},       // no aircraft
};

std::vector<tPlanAircraft> PlanAircraft() {
    return {{"AC#1", "Jet A", "240", 0}, {"ac#1", "Jet B", "240", 0}, {"AC#2", "Jet C", "240", 0}};
}

std::vector<tFlight> Flights() {
    std::vector<tFlight> flights;
    for (const FlightCase& c : kFlights) {
        flights.push_back(FlightEditFixture::HourlyFlight());
        flights.back().AircraftId = c.Id;
    }
    return flights;
}

void InstallPlan() {
    FlightEditFixture::InstallPlan();
    gCheckFlightLevels = false;
    gPlanAircraft = PlanAircraft();
    gFSAircraft.clear();
    for (const char* type : {"A", "B", "C"}) {
        tFSAircraft a;
        a.Title = std::string("Jet ") + type;
        a.UiManufacturer = "Jet";
        a.UiType = type;
        a.AtcAirline = "Skyways";
        a.ClassIndex = 1 + static_cast<int32_t>(gFSAircraft.size());
        gFSAircraft.push_back(a);
    }
    gFlights = Flights();
}

std::string TitleOfInstalled(const tFSAircraft* a) { return a ? a->Title : std::string(); }

// Runs `touches` once per plan aircraft (a fresh plan each time); each flight
// it reports as touched flies that aircraft.
std::vector<std::string> ByAircraft(const std::function<std::vector<bool>(size_t aircraft)>& touches) {
    std::vector<std::string> titles(std::size(kFlights));
    for (size_t k = 0; k < PlanAircraft().size(); ++k) {
        InstallPlan();
        const std::vector<bool> touched = touches(k);
        for (size_t f = 0; f < touched.size(); ++f) {
            if (!touched[f]) continue;
            EXPECT_EQ(titles[f], "") << kFlights[f].Id << " touched by two aircraft";
            titles[f] = PlanAircraft()[k].Title;
        }
    }
    return titles;
}

struct PathCase {
    const char* Name;
    // The title of the aircraft each flight of Flights() flies on this path.
    std::function<std::vector<std::string>()> TitlesOfFlights;
};

const PathCase kPaths[] = {
    {"installed aircraft of the search, the EXPORT list and its print",
     [] {
         modSearch::AircraftMatchList match;
         match.Build();
         std::vector<std::string> titles;
         for (const tFlight& f : gFlights) titles.push_back(TitleOfInstalled(match.Find(f.AircraftId)));
         return titles;
     }},
    {"aircraft column of the TIMETABLE",
     [] {
         Timetable::tTimetableQuery q;
         q.Airports = "AAAA";
         q.Percent = "100";
         q.Start = "00:00:00";
         q.End = "23:59:59";
         q.Zone = "GMT";
         const auto build = Timetable::BuildTimetable(q, gFlights, gPlanAircraft, gFSAircraft);
         std::vector<std::string> titles(gFlights.size(), "?");
         for (const auto& row : build.Rows)
             titles[static_cast<size_t>(row.Tag)] =
                 row.Aircraft == Timetable::NotFoundText ? "" : ReplaceAll(row.Aircraft, "/", " ");
         return titles;
     }},
    {"size classes of the TIMETABLE statistics",
     [] {
         const TTStatistics::ClassLookup classes(gPlanAircraft, gFSAircraft);
         std::vector<std::string> titles;
         for (const tFlight& f : gFlights) {
             const int32_t c = classes.ClassOf(f.AircraftId.view());
             titles.push_back(c >= 1 && c <= 3 ? gFSAircraft[static_cast<size_t>(c - 1)].Title : "");
         }
         return titles;
     }},
    {"aircraft of the flight editor",
     [] {
         std::vector<std::string> titles;
         for (const tFlight& f : gFlights) {
             modFlightEdit::FlightEditSession session;
             session.Open(f, -1);
             const int32_t item = session.AircraftItem();
             titles.push_back(item >= 0 ? gPlanAircraft[static_cast<size_t>(item)].Title : "");
         }
         return titles;
     }},
    {"flights moved for a ticked aircraft",
     [] {
         return ByAircraft([](size_t k) {
             modMover::MoveLegs({"," + gPlanAircraft[k].AircraftId + ","}, "AAAA", "CCCC", std::nullopt);
             std::vector<bool> moved;
             for (const tFlight& f : gFlights) moved.push_back(f.Legs[1].Destination == "CCCC");
             return moved;
         });
     }},
    {"flights found by the aircraft criterion",
     [] {
         return ByAircraft([](size_t k) {
             modSearch::tSearchCriteria c;
             c.AircraftId = gPlanAircraft[k].AircraftId;
             modSearch::SearchFlights(modSearch::ModeCriteria, c);
             std::vector<bool> found(gFlights.size(), false);
             for (int32_t p : gFoundFlightIndex) found[static_cast<size_t>(p)] = true;
             ClearFoundFlights();
             return found;
         });
     }},
    {"flights deleted with their aircraft",
     [] {
         return ByAircraft([](size_t k) {
             int flown = 0;
             for (const FlightCase& c : kFlights) flown += gPlanAircraft[k].Title == c.Flies;
             ScriptedUserInterface ui;
             ui.ExpectMessage(modPlanAircraftEdit::kDeleteQuestion, MsgResult::vbYes)
                 .ExpectMessage(IntText(flown) + " flights removed.");
             modPlanAircraftEdit::PlanAircraftSession s;
             s.Open();
             s.Delete({static_cast<int32_t>(k)});
             std::vector<bool> removed;
             for (const tFlight& f : gFlights) removed.push_back(f.Removed);
             return removed;
         });
     }},
    {"flights that follow a renumbered aircraft",
     [] {
         return ByAircraft([](size_t k) {
             ScriptedUserInterface ui;
             ui.ExpectInput("9");
             modPlanAircraftEdit::PlanAircraftSession s;
             s.Open();
             s.Renumber(static_cast<int32_t>(k));
             std::vector<bool> carried;
             for (const tFlight& f : gFlights) carried.push_back(f.AircraftId == "AC#9");
             return carried;
         });
     }},
    {"flights given to a substitute",
     [] {
         return ByAircraft([](size_t k) {
             ScriptedUserInterface ui;
             ui.ExpectMessage(modPlanAircraftEdit::kSubstituteQuestion, MsgResult::vbYes);
             int flown = 0;
             for (const FlightCase& c : kFlights) flown += gPlanAircraft[k].Title == c.Flies;
             ui.ExpectMessage(IntText(flown) + " flights modified.");
             gPlanAircraft.push_back({"AC#9", "Jet Z", "240", 0});
             modPlanAircraftEdit::PlanAircraftSession s;
             s.Open();
             s.SetSubstituteChoice(3);
             s.Substitute(static_cast<int32_t>(k));
             std::vector<bool> carried;
             for (const tFlight& f : gFlights) carried.push_back(f.AircraftId == "AC#9");
             return carried;
         });
     }},
};

class AircraftIdLookup : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override { InstallPlan(); }
    void TearDown() override { FlightEditFixture::ClearPlan(); }
};

TEST_P(AircraftIdLookup, EveryPathFindsAFlightsAircraftExactlyFirstThenWithoutRegardToCase) {
    const std::vector<std::string> titles = GetParam().TitlesOfFlights();
    ASSERT_EQ(titles.size(), std::size(kFlights));
    for (size_t f = 0; f < titles.size(); ++f) EXPECT_EQ(titles[f], kFlights[f].Flies) << kFlights[f].Id;
}

INSTANTIATE_TEST_SUITE_P(Paths, AircraftIdLookup, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             std::string name;
                             for (const char* c = info.param.Name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
