#pragma once
// Times of day across GMT offsets and week days. Every time in a plan set is
// stored in GMT; the windows show it in a zone the user picks and send typed
// times back to GMT through these helpers. They hold no state.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace modFlightSim {

// A time value: seconds counted from midnight of the zero day. Values made
// from "HH:MM:SS" texts lie within that day; arithmetic may leave it, and only
// the time of day of a result is ever written.
using TimeValue = int64_t;
constexpr TimeValue kSecondsPerDay = 86400;

// The zone texts of every zone list, west to east; "GMT" is the fifteenth.
inline constexpr std::array<std::string_view, 38> TimeZones = {
    "GMT -12:00", "GMT -11:00", "GMT -10:00", "GMT -09:00", "GMT -08:00", "GMT -07:00", "GMT -06:00",
    "GMT -05:00", "GMT -04:00", "GMT -03:30", "GMT -03:00", "GMT -02:30", "GMT -02:00", "GMT -01:00",
    "GMT",        "GMT +01:00", "GMT +02:00", "GMT +03:00", "GMT +03:30", "GMT +04:00", "GMT +04:30",
    "GMT +05:00", "GMT +05:30", "GMT +05:40", "GMT +06:00", "GMT +06:30", "GMT +06:45", "GMT +07:00",
    "GMT +07:30", "GMT +08:00", "GMT +09:00", "GMT +09:30", "GMT +10:00", "GMT +10:30", "GMT +11:00",
    "GMT +12:00", "GMT +13:00", "GMT +14:00"};

// Day names as the timetable appends them to a time (" (Sunday)" ...), and the
// weekly day prefixes ("0/" for Sunday ... "6/" for Saturday).
inline constexpr std::array<std::string_view, 7> DayNames = {" (Sunday)",   " (Monday)", " (Tuesday)",
                                                             " (Wednesday)", " (Thursday)", " (Friday)",
                                                             " (Saturday)"};
inline constexpr std::array<std::string_view, 7> DayPrefixes = {"0/", "1/", "2/", "3/", "4/", "5/", "6/"};

// Reads a time of day: "H:MM:SS" or "HH:MM:SS" (seconds may be left out),
// blanks around it allowed, hours 0 to 23, minutes and seconds 0 to 59.
// Nothing for any other text.
std::optional<TimeValue> ParseTime(std::string_view text);

// The time of day of a value as "HH:MM:SS"; the day part is ignored.
std::string FormatTime(TimeValue value);

// Shifts a time by a zone's offset. toGmt false: the time is GMT and the result
// is the time in the zone; true: the time is in the zone and the result is GMT.
// A zone text that is empty, "GMT" alone, or has no ":" shifts nothing; a part
// of the offset that is not a number is passed over.
std::string ShiftTime(TimeValue time, std::string_view zone, bool toGmt);

// The same, and when the shift crosses midnight the day text moves one day
// forward or back (" (Friday)" -> " (Saturday)", "0/" -> "6/"). A day text that
// is none of the seven of its kind stays as it is; a prefix whose day is read
// with leading zeros ("05/") becomes its one-digit prefix ("5/").
std::string ShiftTimeDayName(TimeValue time, std::string_view zone, std::string& dayName, bool toGmt);
std::string ShiftTimeDayPrefix(TimeValue time, std::string_view zone, std::string& dayPrefix, bool toGmt);

// Re-times a shown time from one zone into another through GMT: "old zone ->
// GMT -> new zone", the one routine every list and dialog uses when its zone
// changes. Two shapes of text are understood:
//   DayPrefix: "d/HH:MM:SS" (split at the first "/"; without "/" the whole text
//              is the time and no day moves) - the EXPORT list and the flight editor;
//   DayName:   "HH:MM:SS (Monday)" (split at the first " ("; without it the
//              whole text is the time) - the airport timetable.
// The day part rolls where a conversion crosses midnight. A time part that is
// not a time leaves the text unchanged.
enum class DayForm { DayPrefix, DayName };
std::string RetimeText(std::string_view text, std::string_view oldZone, std::string_view newZone, DayForm form);

}  // namespace modFlightSim
