#pragma once
// The rules of a class move, beside the class table they change: which entry
// gives a class key its class, where a moved entry goes and with which
// values, and which entries a class chosen back puts back. The
// installed-aircraft editor asks its questions from what these say and
// applies them; a test can follow them without the editor.
//
// Each entry of the table being edited carries where it stood when the
// editing began (its class, its place in that class's list, its values), so
// that a move back gives the table back exactly as it was: an entry that
// comes home stands at its own place again, among the entries of its class
// that never left, with its own values; an entry in another class stands
// after them, in the order it came.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassTable.h"

namespace modClassMoves {

// The entry that gives a class key its class: the first entry, class by class
// in AircraftClass::LookupOrder and in list order, whose id (not empty) occurs
// in the key without regard to case. Class 0 and Index -1 when none does.
struct tClassMatch {
    int32_t Class = AircraftClass::None;
    int32_t Index = -1;
    bool operator==(const tClassMatch&) const = default;
};
tClassMatch MatchClass(const tClassTable& table, std::string_view key);
// The entry of a match; nullptr for none.
const tClassEntry* MatchedEntry(const tClassTable& table, const tClassMatch& match);

// Where an entry stood when the editing began: its class (0 for an entry
// made since), its place in that class's list and its values then.
struct tEntryOrigin {
    int32_t Class = AircraftClass::None;
    int32_t Index = -1;
    tClassEntry Entry;
    bool operator==(const tEntryOrigin&) const = default;
};

// The origins of the entries of a table, one list per class parallel to the
// table's lists.
using tEntryOrigins = std::array<std::vector<tEntryOrigin>, 9>;

// The origins of a table whose editing begins: each entry at its own place.
tEntryOrigins OriginsOf(const tClassTable& table);
// True when `origins` has one origin for each entry of `table`.
bool FitsTable(const tEntryOrigins& origins, const tClassTable& table);

// Moves entry `index` of class `from` to class `to` (1..8, another class):
// - into the class it came from, it takes its own place again (before the
//   entries of that class that came from there after it, and before every
//   entry that came from elsewhere) and its own values;
// - into any other class it goes to the end of that class's list with the
//   values it holds, except that an entry read from a "Not Used" line
//   (which holds no values of its own) is its id alone outside "Not Used",
//   so the class's own values apply.
void MoveEntry(tClassTable& table, tEntryOrigins& origins, int32_t from, size_t index, int32_t to);

// Appends an entry made during the editing to class `to`.
void AddEntry(tClassTable& table, tEntryOrigins& origins, int32_t to, tClassEntry entry);

// Puts back every entry that stands outside the class it came from and whose
// id occurs in `key` (without regard to case), each to its own class, place
// and values: a class key then finds the entry it found when the editing
// began, unless an entry made since is found first. The ids of the entries put back, in the order they were put back.
std::vector<std::string> PutBackHolding(tClassTable& table, tEntryOrigins& origins, std::string_view key);

}  // namespace modClassMoves
