#pragma once
// Small plan sets for tests: named airports and aircraft, weekly and hourly
// flights, written to a folder as the three traffic files or installed straight
// into the globals of the plan set.

#include <filesystem>
#include <string>
#include <vector>

#include "core/model/PlanSet.h"

namespace PlanFixtures {

// A leg from its fields as held in memory.
tLeg Leg(const std::string& departure, const std::string& arrival, const std::string& level,
         const std::string& number, const std::string& destination, const std::string& mode = "F",
         bool fixedEta = false, bool touchAndGo = false);

// A flight from its fields and legs.
tFlight Flight(const std::string& aircraftId, const std::string& registration, const std::string& percent,
               const std::string& period, const std::string& rules, std::vector<tLeg> legs);

// Four airports: KLAX, KSFO, KSEA, EGLL (with positions and altitudes).
std::vector<tPlanAirport> SmallAirports();
// Three aircraft: AC#1 "Boeing 737-800 Paint1" 450, AC#2 "Airbus A320 Paint2" 447,
// AC#7 "Dash 8 Paint3" 270.
std::vector<tPlanAircraft> SmallAircraft();
// Three flights over the small airports: one weekly with three legs on AC#1,
// one 24Hr with two legs on AC#2 (a fixed ETA and a touch and go), one 12Hr on AC#7.
std::vector<tFlight> SmallFlights();

// Fills the globals with the small plan; gPlanPath is folder/FlightPlans<suffix>.txt.
void InstallSmallPlan(const std::filesystem::path& folder, const std::string& suffix = "_Test");

// Writes the three files of a set in the traffic file format (CR LF line ends)
// and returns the flight plans file's path.
std::filesystem::path WritePlanFiles(const std::filesystem::path& folder, const std::string& suffix,
                                     const std::vector<tFlight>& flights, const std::vector<tPlanAircraft>& aircraft,
                                     const std::vector<tPlanAirport>& airports);

// The small plan written to a folder.
std::filesystem::path WriteSmallPlan(const std::filesystem::path& folder, const std::string& suffix = "_Test");

// Points gPlanPath and gPlanSuffix at a flight plans file.
void UsePlanPath(const std::filesystem::path& flightPlansFile);

// True when two flights hold the same values field by field.
bool SameFlight(const tFlight& a, const tFlight& b);

}  // namespace PlanFixtures
