#pragma once
// The EXPORT tab's outputs: the flights of the search result written to a
// flight-plans file of their own, the plan's other flights to a second one, and
// the text that prints the listed flights with their legs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"

namespace modFoundOutput {

inline constexpr const char* kExportFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// Writes every entry of gFoundFlights, each as its plan flight is now (deleted
// ones to "Removed Flights.txt" beside the file, or after the others when the
// file is itself "Removed Flights.txt"); the number of flights written to the
// file itself, or nothing when the writer failed (it has said why).
std::optional<int32_t> ExportFoundFlights(const std::filesystem::path& path);
// Writes every plan flight that is not in the search result; the number of
// flights written, those marked removed (which go to "Removed Flights.txt"
// beside the file, or into the file when it is that one) included, or nothing
// when the writer failed.
std::optional<int32_t> ExportRemainingFlights(const std::filesystem::path& path);
// The flights the search did not find, in plan order.
std::vector<tFlight> RemainingFlights();

// "Successfully exported <n> flights."
std::string ExportedMessage(int32_t count);

// The printed text of the result entries at these positions, in this order,
// each entry first brought up to date with its plan flight: a
// header line per flight (id, installed title and airline, or "# NOT FOUND #",
// tail number, percent, period, rules), one line per leg (from, to, number,
// level, distance, times as stored) and an empty line.
std::string ComposeFoundFlightsPrint(const std::vector<int32_t>& resultPositions);

}  // namespace modFoundOutput
