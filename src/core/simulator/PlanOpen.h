#pragma once
// The reading part of opening a plan set: the set's folder and suffix from the
// chosen flight plans file, the old set cleared, the airports, aircraft and
// flight plans files read and the installed aircraft scanned, each as a step
// of the progress window. The main window does the rest (questions, commands,
// views).

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/shell/StatusText.h"

namespace modPlanOpen {

// Where a read stopped: the first table that came back empty.
enum class OpenStop { None, Airports, Aircraft, Flights, FSAircraft };

// Reads the set of a flight plans file (steps "Cleaning Memory ...",
// "Reading Airport configuration ...", "Reading Aircraft configuration ...",
// "Reading Flightplan ...", "Detecting Flight Simulator Aircraft ...", with the
// bar's maximum 7). Sets gPlanPath and gPlanSuffix, clears gPlanLoaded and
// gPlanModified and drops the undo copy first. A stop keeps what the readers
// before it loaded; a reader that could not read its file has said so, and
// every other stop (a file without a valid line, no installed aircraft) is
// explained in one message naming the file or the simulator folder.
OpenStop ReadPlanSet(const std::filesystem::path& flightPlansFile);

// Why no installed aircraft were found: the simulator folder searched, or,
// when none is set, where that setting lives.
std::string NoInstalledAircraftText();

// The first plan aircraft (in order) whose title matches no installed
// aircraft's title, case ignored; -1 when every one is installed.
int32_t FirstMissingAircraft();

// "Flightplan loaded with <n> flights and <m> legs [<path>].", counting the
// plan as it is now: the flights not removed and their legs (after a shuffle,
// a delete, an add or an undo as after the open).
tStatusText LoadedStatusText();

}  // namespace modPlanOpen
