#pragma once
// The program-wide switches of AppState.h read from and written to the
// settings. The window's own values (placement, recent lists, the compiler
// display switch) are read and written by the main window.

#include <cstdint>

namespace modRegistry {

// The minimum turn-around times offered (minutes) and the maximum ones (hours);
// any other stored value switches the rule off (999999).
bool IsOfferedTATime(int32_t minutes);
bool IsOfferedMaxTATime(int32_t hours);
inline constexpr int32_t TurnAroundOff = 999999;

// Reads the simulator mode, the master files of that mode, the option
// switches, the turn-around rules, the flight editor checks, the start number
// and the zones. A missing value takes its default; a value that does not
// convert leaves its switch as it was.
void ReadAppSettings();
// Writes the same switches back (the mode itself is written only when the user
// switches it). False when any value could not be stored.
bool SaveAppSettings();

}  // namespace modRegistry
