#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../flightedit/FlightEditFixture.h"
#include "ScriptedUserInterface.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/model/PlanAircraftIndex.h"
#include "core/search/BatchTools.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shuffle/Mover.h"
#include "core/timetable/TTStatistics.h"
#include "core/timetable/Timetable.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace {

// The aircraft column of each flight's TIMETABLE rows at AAAA, as its title
// ("Jet A" from "Jet/A"); "" for one not found, "?" for a flight without rows.
std::vector<std::string> TimetableAircraftOfFlights() {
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
}

// The title of the installed aircraft the search's match list gives each flight, "" none.
std::vector<std::string> MatchListAircraftOfFlights() {
    modSearch::AircraftMatchList match;
    match.Build();
    std::vector<std::string> titles;
    for (const tFlight& f : gFlights) {
        const tFSAircraft* a = match.Find(f.AircraftId);
        titles.push_back(a ? a->Title : "");
    }
    return titles;
}

// A test's name from the description of the path it runs.
std::string PathTestName(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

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
    // The title of the aircraft each flight of the plan flies on this path.
    std::function<std::vector<std::string>()> TitlesOfFlights;
};
void PrintTo(const PathCase& path, std::ostream* out) { *out << path.Name; }

const PathCase kPaths[] = {
    {"installed aircraft of the search, the EXPORT list and its print", MatchListAircraftOfFlights},
    {"aircraft column of the TIMETABLE", TimetableAircraftOfFlights},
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
                 .ExpectMessage(CountText(flown, "flight", "flights") + " removed.");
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
             ui.ExpectMessage(CountText(flown, "flight", "flights") + " modified.");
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
                         [](const ::testing::TestParamInfo<PathCase>& info) { return PathTestName(info.param.Name); });

// The installed aircraft of a flight where some plan aircraft are not
// installed: every path finds the flight's own plan aircraft first.
namespace installed {

// A plan whose ids differ only in case, as hand-edited files hold them, where
// only some of the aircraft are installed: "AC#1" (Jet A, installed) beside
// "ac#1" (Jet B, not installed), "aC#2" (Jet D, not installed) before "AC#2"
// (Jet C, installed), "AC#4" twice (Jet E, not installed, then Jet C). A
// flight finds its plan aircraft among all of them (as written first, else the
// first of its id in any case); an installed aircraft of another plan aircraft
// of its id is not its own.
struct FlightCase {
    const char* Id;
    const char* Flies;  // the title of the installed aircraft it flies, "" none
};
const FlightCase kFlights[] = {
    {"AC#1", "Jet A"},  // written exactly
    {"ac#1", ""},       // written exactly; its Jet B is not installed, AC#1's Jet A is
    {"Ac#1", "Jet A"},  // in no aircraft's case: the first of its id, AC#1
    {"AC#2", "Jet C"},  // written exactly, after an aircraft of its id in another case
    {"ac#2", ""},       // the first of its id is aC#2, whose Jet D is not installed
    {"AC#3", ""},       // no plan aircraft
    {"AC#4", ""},       // the first of its id, Jet E, is not installed; the second is
};

// The two installed aircraft, each told apart on every path: its title, its
// make and type (the timetable), its airline, its class, and one level its
// limits allow (IFR rows give 100 to 300 by 20).
struct InstalledCase {
    const char* Title;
    const char* Type;
    const char* Airline;
    int32_t Class;
    int32_t Level;
};
const InstalledCase kInstalled[] = {
    {"Jet A", "A", "Air A", 2, 200},
    {"Jet C", "C", "Air C", 4, 260},
};

void InstallPlan() {
    FlightEditFixture::InstallPlan();
    gCheckFlightLevels = false;
    gPlanAircraft = {{"AC#1", "Jet A", "240", 0},
                     {"ac#1", "Jet B", "240", 0},
                     {"aC#2", "Jet D", "240", 0},
                     {"AC#2", "Jet C", "240", 0},
                     {"AC#4", "Jet E", "240", 0},
                     {"AC#4", "Jet C", "240", 0}};
    gFSAircraft.clear();
    gFSAircraft.push_back(FlightEditFixture::Installed("Other", -1, -1, -1, -1));
    for (const InstalledCase& c : kInstalled) {
        tFSAircraft a = FlightEditFixture::Installed(c.Title, -1, -1, c.Level, c.Level);
        a.UiManufacturer = "Jet";
        a.UiType = c.Type;
        a.AtcAirline = c.Airline;
        a.ClassIndex = c.Class;
        gFSAircraft.push_back(a);
    }
    gFlights.clear();
    for (const FlightCase& c : kFlights) {
        gFlights.push_back(FlightEditFixture::HourlyFlight());
        gFlights.back().AircraftId = c.Id;
    }
}

// Every flight's legs at one level.
void SetLevels(int32_t level) {
    for (tFlight& f : gFlights)
        for (tLeg& leg : f.Legs) leg.FlightLevel = IntText(level);
}

// The plan positions a search lists.
std::vector<bool> Listed(int32_t mode, const modSearch::tSearchCriteria& criteria) {
    modSearch::SearchFlights(mode, criteria);
    std::vector<bool> listed(gFlights.size(), false);
    for (int32_t p : gFoundFlightIndex) listed[static_cast<size_t>(p)] = true;
    ClearFoundFlights();
    return listed;
}

// Runs `picks` once per installed aircraft (on a fresh plan each time); each
// flight it picks out flies that aircraft.
std::vector<std::string> ByInstalled(const std::function<std::vector<bool>(const InstalledCase&)>& picks) {
    std::vector<std::string> titles(std::size(kFlights));
    for (const InstalledCase& c : kInstalled) {
        InstallPlan();
        const std::vector<bool> picked = picks(c);
        for (size_t f = 0; f < picked.size(); ++f) {
            if (!picked[f]) continue;
            EXPECT_EQ(titles[f], "") << kFlights[f].Id << " picked out for two aircraft";
            titles[f] = c.Title;
        }
    }
    return titles;
}

// What each flight of the plan is given on a path: the installed aircraft's
// title, or "" for none; a path that only tells whether a flight has an
// installed aircraft gives this for one that has.
constexpr const char* kSome = "(installed)";

const PathCase kPaths[] = {
    {"installed aircraft of the search and the EXPORT list", MatchListAircraftOfFlights},
    {"flights found by the airline criterion",
     [] {
         return ByInstalled([](const InstalledCase& c) {
             modSearch::tSearchCriteria criteria;
             criteria.Airline = c.Airline;
             return Listed(modSearch::ModeCriteria, criteria);
         });
     }},
    {"flights found by the class criterion",
     [] {
         return ByInstalled([](const InstalledCase& c) {
             modSearch::tSearchCriteria criteria;
             criteria.ClassIndex = c.Class;
             criteria.AndSearch = false;  // a flight without an aircraft is then not listed
             return Listed(modSearch::ModeCriteria, criteria);
         });
     }},
    {"flights of the aircraft not found report",
     [] {
         const std::vector<bool> listed = Listed(modSearch::ModeAircraftNotFound, {});
         std::vector<std::string> given;
         for (bool notFound : listed) given.push_back(notFound ? "" : kSome);
         return given;
     }},
    {"flights the plan is checked for before that report",
     [] {
         const std::vector<tFlight> all = gFlights;
         std::vector<std::string> given;
         for (const tFlight& f : all) {
             gFlights = {f};
             given.push_back(modSearch::AnyFlightWithoutInstalledAircraft() ? "" : kSome);
         }
         return given;
     }},
    {"flights of the flight level report",
     [] {
         // A level only the other aircraft allows is wrong for this one.
         return ByInstalled([](const InstalledCase& c) {
             SetLevels(c.Level == kInstalled[0].Level ? kInstalled[1].Level : kInstalled[0].Level);
             return Listed(modSearch::ModeWrongFlightLevel, {});
         });
     }},
    {"levels given by the flight level correction",
     [] {
         SetLevels(120);
         modBatchTools::CorrectFlightLevels();
         std::vector<std::string> titles;
         for (const tFlight& f : gFlights) {
             std::string title;
             for (const InstalledCase& c : kInstalled)
                 if (f.Legs[0].FlightLevel == IntText(c.Level) && f.Legs[1].FlightLevel == IntText(c.Level))
                     title = c.Title;
             titles.push_back(title);
         }
         return titles;
     }},
    {"aircraft named in the found flights print",
     [] {
         modSearch::SearchFlights(modSearch::ModeCriteria, {});
         std::vector<std::string> titles(gFlights.size(), "?");
         for (int32_t entry = 0; entry < FoundFlightCount(); ++entry) {
             const std::string text = modFoundOutput::ComposeFoundFlightsPrint({entry});
             const std::string head = text.substr(0, text.find("\r\n"));
             std::string& title = titles[static_cast<size_t>(gFoundFlightIndex[static_cast<size_t>(entry)])];
             title = head.find("# NOT FOUND #") != std::string::npos ? "" : "?";
             for (const InstalledCase& c : kInstalled)
                 if (head.find(std::string(" ") + c.Title + " (" + c.Airline + ") - ") != std::string::npos)
                     title = c.Title;
         }
         ClearFoundFlights();
         return titles;
     }},
    {"aircraft column of the TIMETABLE", TimetableAircraftOfFlights},
    {"installed aircraft whose level limits the flight editor applies",
     [] {
         std::vector<std::string> titles;
         for (const tFlight& f : gFlights) {
             modFlightEdit::FlightEditSession session;
             session.Open(f, -1);
             const int32_t at = session.InstalledPosition(session.AircraftItem());
             titles.push_back(at >= 0 ? gFSAircraft[static_cast<size_t>(at)].Title : "");
         }
         return titles;
     }},
    {"size classes of the TIMETABLE statistics",
     [] {
         const TTStatistics::ClassLookup classes(gPlanAircraft, gFSAircraft);
         std::vector<std::string> titles;
         for (const tFlight& f : gFlights) {
             const int32_t k = classes.ClassOf(f.AircraftId.view());
             std::string title = k == 0 ? "" : "?";
             for (const InstalledCase& c : kInstalled)
                 if (c.Class == k) title = c.Title;
             titles.push_back(title);
         }
         return titles;
     }},
};

class InstalledAircraftOfAFlight : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override { InstallPlan(); }
    void TearDown() override { FlightEditFixture::ClearPlan(); }
};

TEST_P(InstalledAircraftOfAFlight, IsTheInstalledAircraftOfItsOwnPlanAircraftOrNone) {
    const std::vector<std::string> given = GetParam().TitlesOfFlights();
    ASSERT_EQ(given.size(), std::size(kFlights));
    for (size_t f = 0; f < given.size(); ++f) {
        const std::string expected = given[f] == kSome && *kFlights[f].Flies ? kSome : kFlights[f].Flies;
        EXPECT_EQ(given[f], expected) << kFlights[f].Id;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, InstalledAircraftOfAFlight, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return PathTestName(info.param.Name); });

}  // namespace installed

}  // namespace
