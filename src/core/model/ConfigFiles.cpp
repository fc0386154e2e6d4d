/*
 * Runs the configuration loaders in a fixed order; && short-circuits, so the first loader that
 * fails skips every later one.
 */
#include "core/model/ConfigFiles.h"

#include "core/model/AirlineConfig.h"
#include "core/model/ClassTable.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/NameLists.h"

namespace modConfig {

bool LoadConfigurationFiles() {
    return LoadAircraftClassCfg() && LoadAirlineCfg() && LoadNalCfg() && LoadNmdCfg() && LoadNtpCfg() &&
           LoadFlightLevelCfg() && LoadParkingCfg();
}

}  // namespace modConfig
