#pragma once
// The checks of the flight editor's typed fields. Each check says whether the
// text may leave its field and, when it may not, the message to show; the
// accepted value comes back in the form it is stored in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/PlanFiles.h"
#include "core/model/TimeZones.h"
#include "core/model/WeekTime.h"

namespace modFlightEdit {

inline constexpr const char* InvalidTimeText = "Invalid time format (hh:mm[:ss])";
inline constexpr const char* InvalidLevelText = "Flight Level has to be a value between 10 and 999";
inline constexpr const char* InvalidPercentText = "Percent has to be a value between 1 and 99.";
// A registration or flight number holding a field or comment separator would
// shift or cut the flight's line in the flight plans file.
inline constexpr const char* InvalidRegistrationText =
    "The registration must not contain \",\", \";\", \"//\" or line breaks.";
inline constexpr const char* InvalidNumberText =
    "The flight number must not contain \",\", \";\", \"//\" or line breaks.";
inline constexpr const char* NumberTooLongText = "The flight number can have at most 4 characters.";

// The flight plans file keeps this many characters of a flight number.
inline constexpr size_t MaxFlightNumberLength = 4;

// The outcome of one check: Ok with the value to store, or the refusal message.
struct tFieldCheck {
    bool Ok = false;
    std::string Message;
    std::string Value;
};

// A time of day typed as H:MM or H:MM:SS (one or two digits each). The value is
// "HH:MM:SS". A day part ("3/10:00") is not part of a typed time and is refused.
tFieldCheck CheckTime(std::string_view text);
// A flight level 10 to 999 after rounding half to even; the value has three
// digits ("035").
tFieldCheck CheckLevel(std::string_view text);
// A percentage 1 to 99 after rounding half to even, "%" signs allowed; the value
// is the whole number followed by "%" ("50%").
tFieldCheck CheckPercent(std::string_view text);
// A registration: anything but ",", ";", "//", CR and LF; the value is the text
// without blanks at its ends, which the flight plans file does not keep.
tFieldCheck CheckRegistration(std::string_view text);
// A flight number: as a registration, and at most MaxFlightNumberLength characters.
tFieldCheck CheckFlightNumber(std::string_view text);

// OK refused: a value of the flight (FlightLineFault) would not be read back
// from the flight plans file as it is.
std::string NotReadBackText(const modConfig::tFlightLineFault& fault);

// A stored weekly time "d/HH:MM:SS" read into its day (0 to 6) and time of day
// (the one reader of weekly times).
using modFlightSim::ReadWeekTime;
using modFlightSim::tWeekTime;

// Splits a stored or shown time at its first "/" into the day prefix (up to and
// including the "/") and the time; without "/" the prefix is empty.
void SplitDayPrefix(std::string_view text, std::string& prefix, std::string& time);

}  // namespace modFlightEdit
