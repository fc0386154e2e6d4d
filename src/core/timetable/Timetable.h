#pragma once
// The airport timetable: the arrivals at one or more airports and the
// departures that follow them, for a time window, a day and a time zone. The
// rows built here are what the TIMETABLE list shows, re-times, sorts, prints,
// saves and summarises; nothing else is kept between two builds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/UserInterface.h"

struct tFlight;
struct tPlanAircraft;
struct tFSAircraft;

namespace Timetable {

// One row of the list: an arrival at a listed airport ("Arrive") or the
// departure that follows it ("Depart").
struct tTimetableRow {
    // "HH:MM:SS" in the shown zone; weekly rows add " (" + day name + ")".
    std::string Time;
    std::string ArrDep;        // "Arrive" or "Depart"
    std::string FromTo;        // the airport the flight comes from or goes to
    std::string Airline;       // atc_airline of the installed aircraft, empty when none
    std::string FlightNumber;
    std::string Aircraft;      // "manufacturer/type", or "# NOT FOUND #"
    std::string Registration;
    std::string AircraftId;    // "AC#" and a number
    int32_t Tag = 0;           // position of the flight in gFlights
    int32_t Leg = 0;           // the leg the row's time belongs to
};

// The columns of the list, in order.
enum Column : int32_t {
    ColTime = 0,
    ColArrDep = 1,
    ColFromTo = 2,
    ColAirline = 3,
    ColFlightNumber = 4,
    ColAircraft = 5,
    ColRegistration = 6,
    ColAircraftId = 7
};
inline constexpr int32_t ColumnCount = 8;
const char* ColumnTitle(int32_t column);
const std::string& CellText(const tTimetableRow& row, int32_t column);

inline constexpr const char* ArriveText = "Arrive";
inline constexpr const char* DepartText = "Depart";
inline constexpr const char* NotFoundText = "# NOT FOUND #";

// The items of the day list with their day numbers (-1: every day).
struct DayItem {
    const char* Text;
    int32_t Day;
};
inline constexpr DayItem DayItems[] = {{"#Week#", -1},  {"Sunday", 0},   {"Monday", 1}, {"Tuesday", 2},
                                       {"Wednesday", 3}, {"Thursday", 4}, {"Friday", 5}, {"Saturday", 6}};

// What the tab's controls hold when Show is pressed.
struct tTimetableQuery {
    std::string Airports;   // as typed: codes separated by commas
    std::string Percent;    // "1" to "100"
    bool IFR = true;
    bool VFR = true;
    bool Arrival = true;
    bool Departure = true;
    std::string Start;      // "HH:MM:SS"
    std::string End;
    int32_t Day = -1;       // -1 every day, 0 Sunday .. 6 Saturday
    std::string Zone;       // one of the zone texts, handed to the zone shifts unchanged
};

// The field whose text stopped a build.
enum class Field { None, Start, End, Percent };

struct tTimetableBuild {
    std::vector<tTimetableRow> Rows;
    // A refused field and the validation message; Rows is then empty.
    Field Refused = Field::None;
    std::string Message;
};

// ",KLAX,KSFO," from " klax, ksfo": blanks removed, upper case, commas around.
std::string AirportList(std::string_view typed);

// Checks the query's start, end and percent texts the way their fields are
// checked when the focus leaves them: the refused field and its message, or
// Field::None.
tTimetableBuild CheckQuery(const tTimetableQuery& query);

// Checks the query's texts the way their fields are checked when the focus
// leaves them, then builds the rows in plan order (flights, legs, repetitions,
// arrival before departure). A flight whose period gives no repetition, or a
// time that does not read as one, gives no row for it; the build goes on.
tTimetableBuild BuildTimetable(const tTimetableQuery& query, const std::vector<tFlight>& flights,
                               const std::vector<tPlanAircraft>& planAircraft,
                               const std::vector<tFSAircraft>& fsAircraft);
// The same over gFlights, gPlanAircraft and gFSAircraft.
tTimetableBuild BuildTimetable(const tTimetableQuery& query);

// "Previe&w (<n> flights found)".
std::string PreviewCaption(size_t rowCount);

// Sorts by one column's text without regard to case; rows with equal texts keep
// their order.
void SortRows(std::vector<tTimetableRow>& rows, int32_t column, bool ascending);
// The order SortRows would give, as positions into rows.
std::vector<size_t> SortOrder(const std::vector<tTimetableRow>& rows, int32_t column, bool ascending);

// Re-times every row's time from the zone it is shown in into another zone;
// day labels roll across midnight. An empty old zone means the times are GMT.
void RetimeRows(std::vector<tTimetableRow>& rows, std::string_view oldZone, std::string_view newZone);

// ---- the printed and saved timetable ----------------------------------------

// Line 1: "Airport timetable for <AIRPORTS> - <date and time> (<zone>)".
std::string TitleLine(std::string_view airports, std::string_view dateTime, std::string_view zone);
std::string HeaderLine();
// One row in fixed columns (a long field pushes the rest to the right).
std::string RowLine(const tTimetableRow& row);
// The whole text: title, empty line, header, empty line, one line per row;
// every line ends in CR LF.
std::string TimetableText(const std::vector<tTimetableRow>& rows, std::string_view airports,
                          std::string_view dateTime, std::string_view zone);

inline constexpr const char* PrintTitle = "Print Airport Timetable";
inline constexpr const char* SaveTitle = "Save Airport Timetable";
inline constexpr const char* SaveFileName = "Airport Timetable.txt";
inline constexpr const char* TextFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
inline constexpr const char* SaveFailedMessage = "An error occured during writing the Airport Timetable.";
inline constexpr const char* PrintFailedMessage = "An error occured during printing the Airport Timetable.";
// "Successfully printed <n> flights." / "Successfully saved <n> flights."
std::string PrintedMessage(size_t rowCount);
std::string SavedMessage(size_t rowCount);

// Prints the rows in the given order: the print dialog, then (once it was
// confirmed) the progress window while the lines are composed, then the
// success or failure message. False
// when cancelled or failed.
bool PrintTimetable(const std::vector<tTimetableRow>& rows, std::string_view airports,
                    std::string_view dateTime, std::string_view zone, WindowRef owner);
// Asks for a file and writes the text there atomically; the success or failure
// message. False when cancelled or failed.
bool SaveTimetable(const std::vector<tTimetableRow>& rows, std::string_view airports,
                   std::string_view dateTime, std::string_view zone, WindowRef owner);

}  // namespace Timetable
