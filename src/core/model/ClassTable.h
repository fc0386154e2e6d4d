#pragma once
// The aircraft class table of KLOD_AC.CFG: eight classes, each with the limits
// of its header line (gClassDefaults) and the list of aircraft ids that belong
// to it (gClassTable). The installed-aircraft scan finds an aircraft's class
// by looking for the entry ids inside its title; the installed-aircraft editor
// moves entries between classes and writes the file back.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Class numbers: 0 no class, 1 "Not Used", 2 "Micro Prop" ... 8 "Huge Jet".
namespace AircraftClass {
constexpr int32_t None = 0;
constexpr int32_t NotUsed = 1;
constexpr int32_t MicroProp = 2;
constexpr int32_t MidProp = 3;
constexpr int32_t LargeProp = 4;
constexpr int32_t MicroJet = 5;
constexpr int32_t SmallJet = 6;
constexpr int32_t LargeJet = 7;
constexpr int32_t HugeJet = 8;
constexpr int32_t First = 1;
constexpr int32_t Last = 8;

// The name shown to the user and written as the section header ("" for 0).
inline constexpr std::array<const char*, 9> Names = {"",          "Not Used",  "Micro Prop",
                                                     "Mid Prop",  "Large Prop", "Micro Jet",
                                                     "Small Jet", "Large Jet", "Huge Jet"};
// The order in which the class lookup searches the lists: the real classes
// first, "Not Used" last.
inline constexpr std::array<int32_t, 8> LookupOrder = {MicroProp, MidProp,  LargeProp, MicroJet,
                                                       SmallJet,  LargeJet, HugeJet,   NotUsed};

// The class name of a number, "" outside 1..8.
std::string_view Name(int32_t classNumber);
// The class number of a section keyword compared without regard to case
// ("micro prop" -> 2), 0 when it names none of the eight.
int32_t FromName(std::string_view name);
}  // namespace AircraftClass

// One aircraft line of a class. A number of -1 means "not given": the class's
// gClassDefaults stand in for it (an id-only line gives -1 in all eight numbers
// and empty texts). Entries of class 1 carry only an Id.
struct tClassEntry {
    std::string Id;  // found inside installed aircraft titles, case ignored
    int32_t MaxRange = 0;        // nautical miles
    int32_t MinRange = 0;        // nautical miles
    int32_t MaxFlightLevel = 0;  // hundreds of feet
    int32_t MinFlightLevel = 0;
    int32_t CruiseSpeed = 0;   // knots
    int32_t RunwayLength = 0;  // unit of the scenery runway lengths
    std::string RunwayTypes;   // holds the words HARD, SOFT, WATER, SNOW (any case)
    int32_t MinParkingRadius = 0;
    std::string ParkingTypes;  // separated by "|"
    int32_t IfrPercent = 0;

    // True when any of the five range, level and speed numbers is not given.
    bool IdOnly() const {
        return CruiseSpeed == -1 || MinFlightLevel == -1 || MaxFlightLevel == -1 || MinRange == -1 ||
               MaxRange == -1;
    }
    // True when the entry is what a line holding only the id gives (-1 in
    // every number, empty texts): the writer writes such an entry as its id
    // alone, and any other with its ten values, -1 numbers included, so that
    // a rewritten line reads back as the same entry.
    bool IsIdLine() const {
        return MaxRange == -1 && MinRange == -1 && MaxFlightLevel == -1 && MinFlightLevel == -1 &&
               CruiseSpeed == -1 && RunwayLength == -1 && RunwayTypes.empty() && MinParkingRadius == -1 &&
               ParkingTypes.empty() && IfrPercent == -1;
    }
    // The entry a line holding only `id` gives: -1 in every number, empty
    // texts, so that the class's own values apply.
    static tClassEntry IdLine(std::string id);
    bool operator==(const tClassEntry&) const = default;
};

// The whole file in memory: one list per class, in file order. Entries is
// indexed by the class number (1..8); Entries[0] (no class) stays empty. A
// list's size is its count.
struct tClassTable {
    std::array<std::vector<tClassEntry>, 9> Entries;

    std::vector<tClassEntry>& List(int32_t classNumber) { return Entries.at(static_cast<size_t>(classNumber)); }
    const std::vector<tClassEntry>& List(int32_t classNumber) const {
        return Entries.at(static_cast<size_t>(classNumber));
    }
    int32_t Count(int32_t classNumber) const { return static_cast<int32_t>(List(classNumber).size()); }
    bool operator==(const tClassTable&) const = default;
};

// The values of one class header line.
struct tClassDefaults {
    int32_t MaxFL = 0;
    int32_t MinFL = 0;
    int32_t MaxRange = 0;
    int32_t MinRange = 0;
    int32_t CruiseSpeed = 0;
    int32_t RunwayLength = 0;
    std::string RunwayTypes;
    int32_t MinParkingRadius = 0;
    std::string ParkingTypes;
    int32_t IFRPercent = 0;
    // The minimum flight level exactly as the header wrote it (blanks kept), so
    // that the writer gives it back unchanged; empty when MinFL was not read
    // from a header. Only the Mid Prop header keeps it; MinFL always holds the
    // converted number.
    std::string MinFLText;
    bool operator==(const tClassDefaults&) const = default;
};

// The header values of classes 2 to 8 (class 1 has none).
struct tClassDefaultsSet {
    tClassDefaults MicroProp;
    tClassDefaults MidProp;
    tClassDefaults LargeProp;
    tClassDefaults MicroJet;
    tClassDefaults SmallJet;
    tClassDefaults LargeJet;
    tClassDefaults HugeJet;

    // The record of class 2..8; nullptr for 0, 1 and anything else.
    tClassDefaults* Of(int32_t classNumber);
    const tClassDefaults* Of(int32_t classNumber) const;
    bool operator==(const tClassDefaultsSet&) const = default;
};

extern tClassTable gClassTable;
extern tClassDefaultsSet gClassDefaults;

namespace modConfig {

// The built-in header values that stand until the file's headers replace them
// (cruise speed and the flight-level and range bands of classes 2..8; every
// other value 0 or empty).
tClassDefaultsSet BuiltInClassDefaults();

// Reads KLOD_AC.CFG from the program folder into gClassTable and
// gClassDefaults. False after a message of its own (file missing or
// unreadable, malformed line, header value that does not convert); both
// tables then keep what they held. Lines end at CR LF or LF (a lone CR is
// text of its line); byte-order marks at a line's start (files joined end to
// end) are no part of it; a line starting with ";" is a comment wherever it
// stands, also inside a class section. A malformed entry line's message says
// what an entry line holds and that a comment starts in the first column.
bool LoadAircraftClassCfg();

// Fills an entry from one entry line of a class section (an id alone, or the
// id and ten values). Any other field count leaves the entry unchanged.
void ParseAircraftClassLine(tClassEntry& entry, std::string_view line);

// Writes gClassTable and gClassDefaults into KLOD_AC.CFG in the program
// folder, atomically, through AircraftClassCfgText. False after a message when
// refused or when the file could not be written.
bool SaveAircraftClassCfg();

// For a save that writes KLOD_AC.CFG together with other files: its path, and
// the text SaveAircraftClassCfg would write. When the file exists, that is the
// file as it stands with only the lines changed that must change
// (RewriteAircraftClassCfg); otherwise the whole table in the writer's layout
// (FormatAircraftClassCfg). Nothing when the text could not be made: an entry
// to be written that would not read back, a file that cannot be read or
// holds a malformed line; the refusal SaveAircraftClassCfg shows is then left
// in `refusal` (shown by the caller, beside what it did not save).
// `changes`, when given, is set to whether the text differs from the file's
// (true where there is no file to read).
std::filesystem::path AircraftClassCfgPath();
std::optional<std::string> AircraftClassCfgText(std::string& refusal, bool* changes = nullptr);

// The text SaveAircraftClassCfg writes for the given tables when there is no
// file yet (CR LF line ends).
std::string FormatAircraftClassCfg(const tClassTable& table, const tClassDefaultsSet& defaults);

// The file text `old` (without a byte-order mark) changed so that it reads as
// the given tables: an entry line whose entry is gone is removed, a new entry
// is written after the entry before it in its class (or where its class's
// entries end), a class header whose values changed is written anew, and a
// class the file has no section for gets one at the end. Every other line
// (comments, blank lines, other sections, the entries that stay) keeps its
// bytes and its line end; the lines written anew end with CR LF. Nothing, with
// the reason in `problem`, when `old` holds a malformed line or a line to be
// written would not read back.
std::optional<std::string> RewriteAircraftClassCfg(std::string_view old, const tClassTable& table,
                                                   const tClassDefaultsSet& defaults, std::string& problem);

// What keeps an entry id from being written on a line of its own into a class
// and read back as the same entry of that class. A line ends at LF (a CR
// before it belongs to the line end, and the writer ends its lines with CR LF,
// so a lone CR, also one at the end of an id, stays text). A line that starts
// with "[" is a header (the lines after it leave the class) and one that
// starts with ";" a comment. An entry line of classes 2 to 8 is split at ",";
// a "Not Used" line is taken whole and trimmed of blanks, so a "," is text
// there, and blanks around an id are lost. Byte-order marks at the start of a
// line (after any blanks) are no part of it. An empty id is not written and
// has no fault.
enum class ClassEntryIdFault {
    None,
    LineBreak,
    OpensWithBracket,
    OpensWithSemicolon,
    Comma,
    BlanksAround,
    OpensWithMark
};
ClassEntryIdFault ClassEntryIdFaultOf(std::string_view id, int32_t classNumber);
// The fault in words, after "The entry '<id>' ...": "contains a line break",
// "begins with '['", "begins with ';'", "contains a ','", "begins or ends with
// a blank", "begins with a byte-order mark"; empty for None.
std::string_view ClassEntryIdFaultText(ClassEntryIdFault fault);

// Empty when the tables can be written whole (FormatAircraftClassCfg) and
// read back; otherwise the reason.
std::string CheckAircraftClassTable(const tClassTable& table, const tClassDefaultsSet& defaults);

}  // namespace modConfig
