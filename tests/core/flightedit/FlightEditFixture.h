#pragma once
// An in-memory plan for the flight editor's tests: three airports on one
// meridian, 60 nm apart (AAAA, BBBB 60 nm north, CCCC 120 nm north), three plan
// aircraft (AC#1 "Jet One" 240 kt, AC#2 "Prop Two" 120 kt, AC#3 "Ghost Three"
// 0 kt and not installed), four installed aircraft (the first two titles, a
// second "JET ONE", and one the plan does not use), one flight-level rule
// row per kind of flight, an hourly and a weekly flight, a seeded generator.

#include <gtest/gtest.h>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanSet.h"
#include "core/search/FoundFlights.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"

namespace FlightEditFixture {

inline tFSAircraft Installed(const std::string& title, int32_t minRange, int32_t maxRange, int32_t minLevel,
                             int32_t maxLevel) {
    tFSAircraft a;
    a.Title = title;
    a.MinRange = minRange;
    a.MaxRange = maxRange;
    a.MinFlightLevel = minLevel;
    a.MaxFlightLevel = maxLevel;
    return a;
}

// Hourly "24Hr" on AC#1: AAAA -> BBBB at 10:00, BBBB -> AAAA at 12:00.
inline tFlight HourlyFlight() {
    using PlanFixtures::Leg;
    return PlanFixtures::Flight("AC#1", "N1QM", "50%", "24Hr", "IFR",
                                {Leg("10:00:00", "10:00:00", "120", "101", "BBBB"),
                                 Leg("12:00:00", "12:00:00", "140", "102", "AAAA")});
}

// Weekly on AC#2: AAAA -> BBBB Monday 07:00, BBBB -> CCCC Monday 09:00 (fixed
// arrival 10:00), CCCC -> AAAA Saturday 23:30.
inline tFlight WeeklyFlight() {
    using PlanFixtures::Leg;
    return PlanFixtures::Flight("AC#2", "D-EQLM", "20%", "WEEK", "IFR",
                                {Leg("1/07:00:00", "1/07:00:00", "120", "201", "BBBB"),
                                 Leg("1/09:00:00", "1/10:00:00", "120", "202", "CCCC", "F", true),
                                 Leg("6/23:30:00", "6/23:30:00", "140", "203", "AAAA", "R")});
}

inline void InstallPlan() {
    ResetAppState();
    ResetPlanSet();
    gPlanAirports = {{"AAAA", "N10* 0.00'", "E10* 0.00'", "100"},
                     {"BBBB", "N11* 0.00'", "E10* 0.00'", "200"},
                     {"CCCC", "N12* 0.00'", "E10* 0.00'", "300"}};
    RebuildPlanAirportIndex();
    gPlanAircraft = {{"AC#1", "Jet One", "240", 0}, {"AC#2", "Prop Two", "120", 0}, {"AC#3", "Ghost Three", "0", 0}};
    gFSAircraft = {Installed("Other Four", -1, -1, -1, -1), Installed("JET ONE", 50, 100, 100, 200),
                   Installed("Jet One", 0, 10, 300, 400), Installed("prop two", -1, -1, -1, -1)};
    // IFR: any distance and course, levels 100 to 300 by 20; VFR: 30 or 50.
    gFLRules = {{0, 100000, 0, 359, 100, 300, 20}, {-1, -1, 0, 359, 30, 50, 20}};
    gFlights = {HourlyFlight(), WeeklyFlight()};
    gPlanLoaded = true;
    gTATime = 30;
    gMaxTATime = 24;
    ClearFoundFlights();
    Random::Seed(17);
}

inline void ClearPlan() {
    ResetPlanSet();
    ClearFoundFlights();
    gFSAircraft.clear();
    gFLRules.clear();
    ResetAppState();
}

}  // namespace FlightEditFixture
