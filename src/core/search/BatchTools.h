#pragma once
// The one-pass plan tools of the Tools menu: correct flight levels, randomize
// flight numbers, AI percentages and the plan order, remove fixed ETAs and "-"
// from tail numbers. Each changes every flight of gFlights in place (removed
// flights too); the prompts of the two randomizers come before any change.
// Draws come from the program-wide generator (Random), so a test seeds it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/UserInterface.h"

namespace modBatchTools {

inline constexpr const char* kLevelsChecked = "Successfully checked Flight Levels for all flights.";
inline constexpr const char* kNumbersRandomized = "Successfully randomized the Flight Numbers.";
inline constexpr const char* kPercentRandomized = "Successfully randomized the AI percentage.";
inline constexpr const char* kOrderRandomized = "Successfully randomized the Flight Plan order.";
inline constexpr const char* kFixedEtaRemoved = "Successfully removed fixed ETA from all legs.";
inline constexpr const char* kMinusRemoved = "Successfully removed all '-' chars.";

// A whole number drawn from start to end: the nearest to (end - start) * r +
// start, halves to even, so start and end come half as often as the others.
int32_t DrawWhole(int32_t start, int32_t end);

// New levels for every leg of every flight whose plan aircraft is installed
// (matched by title without regard to case). A leg whose airports cannot be
// placed (distance or course -1) keeps its level, and so does one whose new
// level the flight plans file cannot hold: the sentence that says so is the
// result ("" when every level was stored).
std::string CorrectFlightLevels();

// The largest flight number the plan file holds (four characters), and the
// refusal of a larger one (the flight editor's text for a typed number).
inline constexpr int32_t kMaxFlightNumber = 9999;
inline constexpr const char* kFlightNumberTooLong = "The flight number can have at most 4 characters.";

struct FlightNumberRange {
    int32_t Start = 1;
    int32_t End = 999;
    bool Pairs = false;  // odd and even numbers: legs 0/1, 2/3 ... get E and E + 1
};
// Asks for start, end and the pair mode, repeating a question after a refused
// answer; nothing when an answer is not a whole number (or cancelled).
std::optional<FlightNumberRange> AskFlightNumberRange(WindowRef owner);
void RandomizeFlightNumbers(const FlightNumberRange& range);

struct PercentRange {
    int32_t Start = 1;
    int32_t End = 99;
};
std::optional<PercentRange> AskPercentRange(WindowRef owner);
void RandomizePercent(const PercentRange& range);

// A random permutation of gFlights.
void RandomizePlanOrder();
// Clears the fixed arrival of every leg, but for a leg whose arrival time
// would be read back as another one without it (one that itself starts with
// "@", or with "TNG" on a leg that is no touch and go): the sentence that
// names it is the result ("" when there was none).
std::string RemoveFixedEta();
// Removes every "-" from every registration, and the blanks that leaves at its
// ends, but for a registration that the flight plans file would not read back
// without them ("N/-/1" would hold "//", which starts a comment): it keeps its
// "-" chars, and the sentence that names it is the result ("" when there was none).
std::string RemoveMinus();

// One whole-plan tool as its menu item runs it (the tools above, Correct
// Flight Times): the undo copy of the plan first (Tools > Undo takes the tool
// back), then the tool, after which the plan counts as modified. Gives what
// the tool gives.
template <class Tool>
auto RunWholePlanTool(Tool&& tool) {
    modUndo::SaveUndoState();
    gPlanModified = true;
    return std::forward<Tool>(tool)();
}

}  // namespace modBatchTools
