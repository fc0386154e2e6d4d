#pragma once
// Text files made from the scenery and the plan: an airports file with every
// scenery airport ("Airports_All.txt"), an airports file with every airport the
// loaded plan visits ("Airports<suffix>.txt"), and the airline-rules skeleton
// "New KLOD_AL.CFG" with one section per scenery region and country.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/shell/UserInterface.h"
#include "core/simulator/SceneryAirports.h"

namespace modAirportFiles {

// The texts, every line ended by CR LF.
// One line per airport: code,latitude,longitude,feet (metres x 3.281, halves to even).
std::string AllAirportsText(const std::vector<tSceneryAirport>& airports);
// One line per plan airport in the order the flights first arrive there, with
// the comment after its fields; codes of legs missing from the plan's airports
// list go to `missing` (once each).
std::string PlanAirportsText(std::vector<std::string>* missing = nullptr);
// The skeleton of the airline-rules file.
std::string AirlinesSkeletonText(const std::vector<tSceneryAirport>& airports);

// Altitude in feet as written: metres x 3.281, rounded half to even.
int32_t FeetOf(int32_t metres);

// The three Tools menu commands without their window. Each runs under the busy
// pattern (owner disabled, hourglass, progress window) and reports through
// message boxes; a file that cannot be written is reported, never followed by
// the success message.
void CreateAllAirportsFile(WindowRef owner);
void CreatePlanAirportsFile(WindowRef owner);
void CreateAirlinesCfg(WindowRef owner);

}  // namespace modAirportFiles
