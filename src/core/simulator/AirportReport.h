#pragma once
// The airport information report: everything the scenery table knows about one
// airport as a fixed-width text (head, runways with both ends, ILS, radio
// frequencies, parking counted by type and listed), and its printing and saving.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/shell/UserInterface.h"

struct tSceneryAirport;

namespace AirportReport {

// Texts of the report's codes. Unknown codes give "Unknown" for a surface,
// "Unkown" for a frequency kind (the report's own spelling), "" for a parking
// type or a traffic pattern.
std::string SurfaceText(int32_t surface);
std::string FrequencyKindText(int32_t kind);
std::string ParkingTypeText(int32_t parkingType);
std::string PatternText(int32_t pattern);

// The names of a runway's two ends: "9L" and "27R", "Helipad" for a helipad.
std::string PrimaryEndName(int32_t number, int32_t designator);
std::string SecondaryEndName(int32_t number, int32_t designator);

// Metres to whole feet (times 3.281, halves to even), computed in 32 bits.
int32_t MetresToFeet(int32_t metres);

// A 32-bit float in a fixed form with `decimals` places ("0.00"): the value's
// shortest text of at most seven significant digits, rounded half away from
// zero. "." is the decimal separator.
std::string FormatFixed(float value, int decimals);
// The shortest text of a 32-bit float, at most seven significant digits, no
// trailing zeros ("109.5", "270").
std::string FormatSingle(float value);

// "Airport Information for <name> (<code>)".
std::string Caption(const tSceneryAirport& airport);
// The whole report; every line ends with CR LF.
std::string BuildReport(const tSceneryAirport& airport);

// What is printed and saved: the caption, " - ", the date and time, an empty
// line, then the report as shown.
std::string DocumentText(const std::string& caption, const std::string& dateTime, const std::string& report);

// The printer document of that text: one line per text line in Courier New 10,
// tabs expanded to stops every eight columns.
PrintDocument MakePrintDocument(const std::string& title, const std::string& text);

// Messages of the two commands.
inline constexpr const char* PrintedMessage = "Successfully printed the Airport Information.";
inline constexpr const char* SavedMessage = "Successfully saved the Airport Information.";
inline constexpr const char* SaveFailedMessage = "An error occured during writing the Airport Information.";
inline constexpr const char* PrintFailedMessage = "An error occured during printing the Airport Information.";

// Print: the print dialog titled "Print Airport Information", then the text;
// confirms with a message. A cancelled print dialog ends silently; a printer
// failure is reported.
// True when printed.
bool PrintAirportInformation(const std::string& caption, const std::string& dateTime, const std::string& report,
                             WindowRef owner);

// Save: asks for a file (default "<code>.txt" in the current folder) and writes
// the text atomically; a failed write is reported and never followed by the
// success message. A cancelled dialog ends silently. True when saved.
bool SaveAirportInformation(const std::string& code, const std::string& caption, const std::string& dateTime,
                            const std::string& report, WindowRef owner);

}  // namespace AirportReport
