#pragma once
// The program-wide switches of AppState.h read from and written to the
// settings. The window's own values (placement, recent lists, the compiler
// display switch) are read and written by the main window.

#include <cstdint>
#include <string>

namespace modRegistry {

// The minimum turn-around times offered (minutes) and the maximum ones (hours);
// any other stored value switches the rule off (999999), and so does a stored
// minimum that does not agree with the stored maximum.
bool IsOfferedTATime(int32_t minutes);
bool IsOfferedMaxTATime(int32_t hours);
inline constexpr int32_t TurnAroundOff = 999999;

// A minimum turn-around (minutes) and a maximum (hours) agree when either is
// off or the minimum is shorter than the maximum. Limits that do not agree
// leave no ground time that keeps both, so each correction of flight times
// would move the same departures again.
bool TurnAroundLimitsAgree(int32_t minMinutes, int32_t maxHours);
// The message refusing a choice from the turn-around menus that does not agree
// with the other setting; the chosen setting keeps its value `kept`.
std::string RefusedTurnAroundText(int32_t minMinutes, int32_t maxHours, bool minimumChosen, int32_t kept);

// Reads the simulator mode, the master files of that mode, the option
// switches, the turn-around rules, the flight editor checks, the start number
// and the zones. A missing value takes its default; a value that does not
// convert leaves its switch as it was.
void ReadAppSettings();
// Writes the same switches back (the mode itself is written only when the user
// switches it). False when any value could not be stored.
bool SaveAppSettings();

}  // namespace modRegistry
