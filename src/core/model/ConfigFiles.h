#pragma once
// The seven configuration files of the program folder, loaded together at
// start-up.

namespace modConfig {

// Loads KLOD_AC.CFG, KLOD_AL.CFG, KLOD_NAL.CFG, KLOD_NMD.CFG, KLOD_NTP.CFG,
// KLOD_FL.CFG and KLOD_PS.cfg in this order and stops at the first loader
// that fails; that loader has shown its own message, and the program should
// end. A missing KLOD_PS.cfg only warns.
bool LoadConfigurationFiles();

}  // namespace modConfig
