#pragma once
// Readers and writers of the three traffic files of a plan set:
// FlightPlans<suffix>.txt, Aircraft<suffix>.txt and Airports<suffix>.txt, with
// "Removed Flights.txt" and the ".klod.bak" backups, and the save of a set.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PlanSet.h"

class MultiFileSave;

namespace modConfig {

// Reads the flight plans file named by gPlanPath into gFlights and gLegCount,
// moving the progress bar (maximum 100). A missing or unreadable file shows
// "Flightplan file not found or access denied." and leaves gFlights empty;
// false then (the file was reported), true when the file was read.
bool ReadFlightPlansTxt();

// Lines of a file whose trimmed text is not empty (byte-order marks at the
// start of a line are no text, as to the reader); 0 when it cannot be read.
int32_t CountFileLines(const std::filesystem::path& path);
// The same count over text already in memory.
int32_t CountNonBlankLines(std::string_view text);

// Writes every flight to `path` (removed flights to "Removed Flights.txt" in
// the same folder), after the ".klod.bak" backup when gBackupPlan is on. When
// `path` is itself that folder's "Removed Flights.txt", the removed flights go
// into it after the others. The two files are saved as one (MultiFileSave):
// returns false, after a message naming the file and why and then saying
// that no file of the export was changed, when either could not be written;
// neither file has then changed.
// writtenToPath, when given, gets the number of flights written to `path`.
// Each flight's line ends in its line comment (gFlightPlansComments, named by
// its CommentsEntry), in whichever file the line goes. With `comments` (the
// save of the set: gFlightPlansComments) the file's comment lines are written
// back in their places too: the head first, each flight's own above it, the
// tail last; without them (exports) no comment line is written.
bool WriteFlightPlansTxt(const std::filesystem::path& path, const std::vector<tFlight>& flights,
                         int32_t* writtenToPath = nullptr, const tFlightPlansComments* comments = nullptr);
// The same for `count` flights handed out one by one (flightAt), each going to
// "Removed Flights.txt" as removedAt says: a list that refers to flights held
// elsewhere is written without a copy of them. It writes no comment lines
// (the flights' line comments, as above).
bool WriteFlightPlansTxt(const std::filesystem::path& path, size_t count,
                         const std::function<const tFlight&(size_t)>& flightAt,
                         const std::function<bool(size_t)>& removedAt, int32_t* writtenToPath = nullptr);

// The parts of WriteFlightPlansTxt, for a save that writes more files with it:
// AddFlightPlansTxt gives the save the flight plans file, its list of removed
// flights and the backup; CommitPlanSave commits the save, showing its message
// when it is refused, with `unchanged` after it where no file of the set was
// changed (MultiFileSave::Message); AfterPlanSave, once it is committed, removes a list of
// removed flights that no flight belongs in any more.
struct tPlanFileWrite {
    int32_t InPlan = 0;                         // the flights written to the plan file itself
    std::filesystem::path StaleRemovedList;     // removed after the save, when set
};
tPlanFileWrite AddFlightPlansTxt(MultiFileSave& save, const std::filesystem::path& path,
                                 const std::vector<tFlight>& flights, const tFlightPlansComments* comments = nullptr);
tPlanFileWrite AddFlightPlansTxt(MultiFileSave& save, const std::filesystem::path& path, size_t count,
                                 const std::function<const tFlight&(size_t)>& flightAt,
                                 const std::function<bool(size_t)>& removedAt,
                                 const tFlightPlansComments* comments = nullptr);
bool CommitPlanSave(MultiFileSave& save, std::string_view unchanged);
void AfterPlanSave(const tPlanFileWrite& written);

// The line of a flight as the flight plans file holds it (without line end),
// its line comment after its fields.
std::string FlightLine(const tFlight& flight);

// ---- Values that read back as themselves ------------------------------------
//
// The writer puts every value of a flight into its field as it is held (an
// arrival time after the prefix of its flags); the reader splits the line at
// every ",", cuts it at the first ";" or "//", trims each field and reads a
// few fields in a way of its own. A value "reads back" when that reader gives
// the same value again. Every command that writes a flight's fields stores
// only values that read back (or leaves the field as it stood), so that a
// save and the next open give the same plan: a flight never loses a leg, or
// the whole line, to a field that turned into a comment.

// How the reader takes a field.
enum class tFlightField {
    Text,          // trimmed (registration, period, rules, times, mode, destination)
    LineStart,     // the line's first field (the aircraft id): trimmed, and byte-order marks at the
                   // start of a line are no part of it, so a value that starts with one does not read back
    Percent,       // a percentage that reads as 100 comes back as "99%"
    FlightLevel,   // four characters give "0" and their first two, longer ones their first three
    FlightNumber,  // longer than four characters: cut to four
};
// True when `value`, written into a field read as `field`, comes back as
// `value`: it holds no ",", ";", "//" or line end, no blank at either end, and
// nothing the reader would shorten or change.
bool FieldReadsBack(std::string_view value, tFlightField field = tFlightField::Text);
// The same for an arrival time written after the prefix of its flags.
bool ArrivalReadsBack(std::string_view time, bool fixedEta, bool touchAndGo);

// The first value of a flight that would not read back, in the order of the
// line: the leg (-1 for the flight's own fields), a name for the field
// ("registration", "arrival time" ...) and the value. A flight of fewer than
// two legs, which the reader does not take as a flight, is a fault too.
inline constexpr const char* kTooFewLegs = "legs";
struct tFlightLineFault {
    int32_t Leg = -1;
    std::string Field;
    std::string Value;
};
std::optional<tFlightLineFault> FlightLineFault(const tFlight& flight);
// No fault: the line FlightLine writes reads back as this flight.
bool FlightReadsBack(const tFlight& flight);
// The fault in words: "the arrival time of leg 2 ('@07:00:00')", "the
// registration (' N1')", "a flight of fewer than two legs".
std::string FlightLineFaultText(const tFlightLineFault& fault);

// A file of a plan set as it lies in its folder: the path itself when it
// exists, else the file of that name in any case (installs and sets copied
// from Windows mix cases), else the path unchanged.
std::filesystem::path FindPlanFile(const std::filesystem::path& path);

// The files of the set (found as FindPlanFile finds them): the plan's own Aircraft<suffix>.txt / Airports<suffix>.txt
// beside gPlanPath, or the master file while it is switched on.
std::filesystem::path AircraftTxtPath();
std::filesystem::path AirportsTxtPath();

// Fill gPlanAircraft (and gMaxAircraftNumber) / gPlanAirports (and its index),
// with the file's comments: the lines above each entry in its Comments, the
// comment after its fields in its LineComment, the lines above the first and
// below the last in gPlanAircraftComments / gPlanAirportsComments.
// A missing file shows its message naming the file and leaves the table empty;
// false then (the file was reported), true when the file was read.
bool ReadAircraftTxt();
bool ReadAirportsTxt();

// A line the readers of the aircraft and airports files keep as a comment line:
// blank, or starting with ";" or "//" after its leading blanks.
bool IsCommentLine(std::string_view line);

// One line of an aircraft file as ReadAircraftTxt takes it: trimmed, comments
// cut, exactly three fields; id and speed trimmed, the title trimmed, then
// without its enclosing double quotes, then trimmed again; the comment cut off
// in LineComment. Nothing for a blank line, a comment or a line of another
// number of fields.
std::optional<tPlanAircraft> ParseAircraftLine(std::string_view line);
// The number after "AC#" of an id (blanks around the id allowed); nothing when
// it is not a whole 32-bit number.
std::optional<int32_t> AircraftNumberOf(std::string_view aircraftId);
// The number for a new aircraft id: the first one above `highest` that is not
// taken, or, once the 32-bit top is reached, the lowest one that is not taken.
// Nothing when every number is taken. A caller that hands out many numbers
// passes `below` (starting at 0) to every call: the search under the top then
// goes on where the last one ended, instead of starting at 1 each time, and
// looks at the numbers before it only when none is left above it.
std::optional<int32_t> NextFreeAircraftNumber(int32_t highest, const std::function<bool(int32_t)>& taken,
                                              int32_t* below = nullptr);

// Give a save the tables' files, with the ".klod.bak" backup when gBackupPlan
// is on, each with its comment lines in their places and each entry's line
// comment after its fields. AddAirportsTxt gives nothing while the master
// airports file is switched on. Ok() of the save after it.
bool AddAircraftTxt(MultiFileSave& save);
bool AddAirportsTxt(MultiFileSave& save);
// Each file saved alone; false, after a message naming the file and why and
// then saying that no file was changed, when it could not be written.
bool WriteAircraftTxt();
bool WriteAirportsTxt();

// True when the aircraft file holds the title of a plan aircraft and reads it
// back whole: the title stands between quotes on a comma-separated line, so it
// must hold no comma, no double quote, no line break, and no ";" or "//" (which
// start a comment). Every path that makes or renames a plan aircraft refuses a
// title that does not fit, rather than writing one that comes back cut.
bool PlanTitleFitsTheFile(std::string_view title);
inline constexpr const char* kPlanTitleRefused =
    "A title must not contain a comma, a double quote, a ';', a '//' or a line break: the aircraft file could "
    "not hold it.";
// One message naming the installed aircraft that were left out for that reason.
std::string PlanTitlesLeftOutText(const std::vector<std::string>& titles);

// Saves the set's files as one: flights (with "Removed Flights.txt"),
// aircraft, airports. Either every file is replaced or, after a message naming
// the file that refused and why, none is; the message then says so, and that
// a modified plan stays modified for the next Save, so that a refused backup
// is never read as the only file not saved. Clears gPlanModified only when
// every file was written.
bool SavePlanFiles();

}  // namespace modConfig

// The suffix of a flight plans file name: the text between "FlightPlans" (any
// case) and the next "." in the file name; "" when either is missing.
std::string GetFlightplanSuffix(const std::filesystem::path& path);
// The same with "Traffic" (decompiled traffic file names).
std::string GetTrafficSuffix(const std::filesystem::path& path);
