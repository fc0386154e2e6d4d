#include "core/simulator/FSAircraft.h"

#include "core/shell/AppState.h"
#include "core/shell/SettingsStore.h"
#include "core/util/Text.h"

std::vector<tFSAircraft> gFSAircraft;
bool gFSAircraftProblems = false;

namespace modFlightSim {

std::string GetFSPath() {
    // The simulator's installer records its folder machine-wide (32-bit view on Windows).
    const std::string key = gFSVersion == 2 ? "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0"
                                            : "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0";
    const auto value = Settings().GetMachine(key, "EXE Path");
    if (!value) return {};
    return Trim(*value);
}

}  // namespace modFlightSim
