#pragma once
// Moving traffic between airports: the legs that ticked aircraft fly into a
// source airport get a new destination, all of them or a share, and the move's
// parameters kept in a mover action file (".kloda") to replay it later on
// another plan set. The MOVE tab collects the choice; the work is here.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/UserInterface.h"

namespace modMover {

inline constexpr const char* kSameAirports = "Source and destination should be different.";
inline constexpr const char* kPercentPrompt = "Please enter the percent of traffic you want to move:";
inline constexpr const char* kNotAnActionFile = "This is not a valid KLOD Mover action file.";
inline constexpr const char* kSaved = "Successfully saved Mover action.";
inline constexpr const char* kLoaded = "Successfully loaded Mover action.";
inline constexpr const char* kActionFilter = "KLOD Action Files (*.kloda)|*.kloda";
inline constexpr const char* kActionDefaultName = "KLOD Action.kloda";
// The percentage that marks a full move (every matching leg).
inline constexpr int32_t kFullMove = -1;

struct MoveCount {
    int64_t Seen = 0;   // matching legs
    int64_t Moved = 0;  // legs redirected
};

// Redirects the matching legs: for each ticked aircraft node in node order (its
// tag lists the ids of the plan aircraft it stands for, framed by commas:
// ",AC#1,AC#5,"), every flight of those ids in plan order, every leg arriving
// at `source` (exact) gets `destination`. A full move (no percent) redirects
// every matching leg; a percentage redirects a leg when moved * 100 / seen
// (whole-number division, over the whole walk) is below the percentage: the
// same choice every time, 0 or less moves nothing, 100 or more every leg.
MoveCount MoveLegs(const std::vector<std::string>& tickedTags, std::string_view source,
                   std::string_view destination, std::optional<int32_t> percent);

// The messages after a move (counts are legs).
std::string FullMoveMessage(const MoveCount& count, std::string_view source, std::string_view destination);
std::string PercentMoveMessage(const MoveCount& count, std::string_view source, std::string_view destination);

// A percentage answer: the whole number it rounds to (halves to even); nothing
// when it is no number, does not fit 32 bits, or is -1 (the full-move mark).
std::optional<int32_t> ParsePercentAnswer(std::string_view answer);

// What a mover action file holds.
struct MoverAction {
    int32_t Percent = kFullMove;
    std::string Source;
    std::string Destination;
    // Titles of the ticked aircraft that stand for plan aircraft, in node order.
    std::vector<std::string> Titles;
};

// The file's text; nothing (and the title in refusedTitle) when a title could
// not be read back as the same selection (a "=", a leading "[" or ";", blanks
// around it, a line break).
std::optional<std::string> ComposeActionFile(const MoverAction& action, std::string* refusedTitle = nullptr);
// Writes the file atomically; says why it could not, or which title cannot be
// stored, and otherwise "Successfully saved Mover action.". True when written.
bool SaveMoverAction(const std::filesystem::path& path, const MoverAction& action, WindowRef owner);

// Reads a file's text: false when its GENERAL TYPE is not a number rounding to 1.
// A PERCENT of -1 or one that is no number is a full move; any other whole
// number replays as the move that was made (0 moves nothing, 150 every leg).
bool ParseActionFile(const std::string& text, MoverAction& action);
// Reads a file; an unreadable file or one that is no action file is reported
// (naming the file) and gives false. The caller says "Successfully loaded ..."
// once it has applied the action.
bool LoadMoverAction(const std::filesystem::path& path, MoverAction& action, WindowRef owner);

// An action runs on the airports it names and on no others. When the plan has
// no airport of a code the file gives (or the file gives none), this says which
// and in which file, and asks the user to choose that airport; empty when both
// were found.
std::string LackingAirportsMessage(const std::filesystem::path& path, const MoverAction& action, bool sourceFound,
                                   bool destinationFound);

}  // namespace modMover
