#pragma once
// A tiny world for the shuffle tests, built in code: scenery airports in two
// countries of one region, plan airports on one meridian (so a leg's distance
// is its difference of latitude in minutes), installed aircraft with classes
// and airlines, a KLOD_AL.CFG text, one flight-level rule, a seeded generator.
//
//   EDDF N50 Frankfurt/Hessen   EDDM N49 Munich/Bavaria   EDDH N53 Hamburg/Hamburg
//   LFPG N48 Paris/Ile-de-France (France)                  ZZZZ N47 (no scenery)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/AirlineConfig.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shuffle/ShuffleCommand.h"
#include "core/shuffle/ShuffleEngine.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Text.h"

namespace ShuffleWorld {

inline tSceneryAirport Scenery(const std::string& icao, const std::string& country, const std::string& state,
                               const std::string& city, int32_t runway = 8000, int32_t surface = 1,
                               int32_t parking = 40) {
    tSceneryAirport a;
    a.Icao = icao;
    a.Region = "Europe";
    a.Country = country;
    a.State = state;
    a.City = city;
    a.LongestRunway1 = runway;
    a.LongestRunway2 = runway;
    a.RunwaySurface1 = surface;
    a.RunwaySurface2 = surface;
    a.MaxParkingRadius = parking;
    return a;
}

// An installed aircraft with wide limits unless told otherwise.
inline tFSAircraft Aircraft(const std::string& title, const std::string& airline, int32_t classIndex = 7,
                            int32_t cruise = 240) {
    tFSAircraft a;
    a.Title = title;
    a.AtcAirline = airline;
    a.ClassIndex = classIndex;
    a.CruiseSpeed = cruise;
    a.UiManufacturer = "Maker";
    a.UiType = "Type " + title;
    a.MinFlightLevel = 0;
    a.MaxFlightLevel = 999;
    a.MinRange = 0;
    a.MaxRange = 5000;
    a.RunwayLength = 0;
    a.MinParkingRadius = 0;
    a.RunwayTypes = "HARD,SOFT";
    return a;
}

using PlanFixtures::Flight;
using PlanFixtures::Leg;

// A round trip home -> away -> home, FL 200, daily.
inline tFlight RoundTrip(const std::string& registration, const std::string& home, const std::string& away,
                         const std::string& rules = "IFR") {
    return Flight("AC#9", registration, "50%", "24Hr", rules,
                  {Leg("08:00:00", "09:00:00", "200", "11", away), Leg("10:00:00", "11:00:00", "200", "12", home)});
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string_view line : SplitLines(text)) lines.emplace_back(line);
    return lines;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        ResetConfigTables();
        ResetPlanSet();
        modUndo::ClearUndoState();
        gDebugOn = true;
        gSceneryAirports = {Scenery("EDDF", "Germany", "Hessen", "Frankfurt"),
                            Scenery("EDDM", "Germany", "Bavaria", "Munich"),
                            Scenery("EDDH", "Germany", "Hamburg", "Hamburg"),
                            Scenery("LFPG", "France", "Ile-de-France", "Paris")};
        gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
        gPlanAirports = {{"EDDF", "N50*00.0000'", "W0*00.0000'", "300"}, {"EDDM", "N49*00.0000'", "W0*00.0000'", "1400"},
                         {"EDDH", "N53*00.0000'", "W0*00.0000'", "50"},  {"LFPG", "N48*00.0000'", "W0*00.0000'", "390"},
                         {"ZZZZ", "N47*00.0000'", "W0*00.0000'", "0"}};
        RebuildPlanAirportIndex();
        gPlanPath = plans.Path() / "FlightPlans_T.txt";
        gPlanSuffix = "_T";
        gPlanLoaded = true;
        gMaxAircraftNumber = 9;
        gPlanAircraft = {{"AC#9", "Old Aircraft", "300", 0}};
        gFLRules = {{0, 99999, 0, 359, 100, 300, 20}};
        Random::Seed(20021);
    }
    void TearDown() override {
        modUndo::ClearUndoState();
        ResetPlanSet();
        ResetConfigTables();
        gFSAircraft.clear();
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        ResetAppState();
    }

    void AirlineConfig(const std::string& text) {
        program.WriteConfig("KLOD_AL.CFG", text);
        ASSERT_TRUE(modConfig::LoadAirlineCfg());
    }

    // The request of the tab with its default options and every aircraft ticked.
    modShuffle::ShuffleRequest AllTicked() const {
        modShuffle::ShuffleRequest request;
        for (size_t i = 0; i < gFSAircraft.size(); ++i) request.TickedAircraft.push_back(static_cast<int32_t>(i));
        return request;
    }

    std::string ShuffleLogText() const { return plans.Read("Shuffle.log"); }
    std::string ResultLogText() const { return plans.Read("Shuffle Result.log"); }

    ProgramFolder program;
    TempFolder plans;
};

}  // namespace ShuffleWorld
