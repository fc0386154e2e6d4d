#pragma once
// The statistics of a timetable: arrivals and departures in all and per hour of
// the time window, and the most aircraft on the ground at the listed airports at
// one time, in all and for each size class, with the time it was first reached.
// They are computed from the rows as the list shows them, sorted by time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/shell/UserInterface.h"
#include "core/simulator/InstalledAircraftIndex.h"
#include "core/timetable/Timetable.h"

struct tFlight;
struct tPlanAircraft;
struct tFSAircraft;

namespace TTStatistics {

// The texts of the tab the report's first two lines show, as they stand when
// the statistics open.
struct tStatisticsHeader {
    std::string Airports;  // as typed
    std::string Day;       // the day list's text, "#Week#" included
    std::string Start;
    std::string End;
    std::string Zone;
};

// The counts of one computation.
struct tStatistics {
    int32_t Arrivals = 0;
    int32_t Departures = 0;
    int32_t MaxAircraft = 0;
    std::string MaxAircraftTime;  // the row's whole text (a weekly row keeps its day)
    // Classes 2 ("Micro Prop") to 8 ("Huge Jet") at positions 2 to 8.
    std::array<int32_t, 9> ClassMax{};
    std::array<std::string, 9> ClassMaxTime;  // the time of day alone
    std::array<int32_t, 24> HourArrivals{};
    std::array<int32_t, 24> HourDepartures{};
};

// The size class of a flight's aircraft: the ClassIndex of the installed
// aircraft its id stands for (InstalledAircraftIndex); 0 for a flight whose
// plan aircraft is not installed or that has no plan aircraft.
class ClassLookup {
public:
    ClassLookup(const std::vector<tPlanAircraft>& planAircraft, const std::vector<tFSAircraft>& fsAircraft);
    int32_t ClassOf(std::string_view aircraftId) const;

private:
    InstalledAircraftIndex index_;
    std::vector<int32_t> classes_;  // of each installed aircraft, by its position
};

// Runs over the rows in the order given (by ascending time): an arrival adds
// its aircraft to the ground, a departure of an aircraft seen arriving takes it
// off; a departure of one that was on the ground before the first row raises
// the maximum by one at its time without changing the count. Rows whose time
// does not read as a time of day are passed over.
tStatistics Compute(const std::vector<Timetable::tTimetableRow>& rows, const std::vector<tFlight>& flights,
                    const ClassLookup& classes);

// The report: airports, day and window, totals, the maxima, one line per hour
// from the start hour to the end hour; every line ends in CR LF.
std::string ReportText(const tStatistics& statistics, const tStatisticsHeader& header);

// Both in one, over gFlights, gPlanAircraft and gFSAircraft.
std::string ComputeReport(const std::vector<Timetable::tTimetableRow>& rows, const tStatisticsHeader& header);

// ---- the dialog's commands ---------------------------------------------------

inline constexpr const char* Caption = "Airport Timetable Statistics";
inline constexpr const char* SaveTitle = "Save Airport Timetable Statistics";
inline constexpr const char* SaveFileName = "Airport Timetable Statistics.txt";
inline constexpr const char* PrintedMessage = "Successfully printed the Airport Timetable Statistics.";
inline constexpr const char* SavedMessage = "Successfully saved the Airport Timetable Statistics.";
inline constexpr const char* SaveFailedMessage = "An error occured during writing the Airport Timetable Statistics.";
inline constexpr const char* PrintFailedMessage = "An error occured during printing the Airport Timetable Statistics.";

// "<caption> - <date and time>", an empty line, then the report.
std::string DocumentText(std::string_view dateTime, std::string_view report);

// Print dialog, printing and its message; false when cancelled or failed.
bool PrintReport(std::string_view dateTime, std::string_view report, WindowRef owner);
// Save dialog, an atomic write and its message; false when cancelled or failed.
bool SaveReport(std::string_view dateTime, std::string_view report, WindowRef owner);

}  // namespace TTStatistics
