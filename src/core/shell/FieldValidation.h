#pragma once
// Checks of the main window's entry fields, run when the focus is about to
// leave a field. A refused text is left as typed; the caller keeps the focus in
// the field so the user can correct it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/shell/UserInterface.h"

namespace FieldValidation {

// The messages of the checks.
inline constexpr const char* NumberNotNumeric = "Number should be a numeric value.";
inline constexpr const char* NumberBelowOne = "Number should be greater than 0.";
inline constexpr const char* NumberTooLarge = "Number should be not greater than 2147483647.";
inline constexpr const char* InvalidTime = "Invalid time format.";
inline constexpr const char* PercentNotNumeric = "Invalid numeric format.";
inline constexpr const char* PercentAbove100 = "Percent value should be not greater than 100.";
inline constexpr const char* PercentBelow1 = "Percent value should be not less than 1.";

// The outcome of one check: accepted (Message empty) or refused with its message.
struct FieldCheck {
    bool Ok = false;
    std::string Message;
    // The accepted whole number (start number and percentage).
    int32_t Value = 0;
};

// The start number of the aircraft ids the shuffle creates: a whole number of at
// least 1 that fits in 32 bits; a fraction rounds half to even (1.5 gives 2).
FieldCheck CheckStartNumber(std::string_view text);

// A time of day: H:MM or H:MM:SS with hours 0 to 23, minutes and seconds 00 to
// 59 (blanks around it allowed). Dates and other forms are refused.
bool IsTimeOfDay(std::string_view text);
FieldCheck CheckTimeOfDay(std::string_view text);

// A percentage: a whole number 1 to 100 after rounding half to even (100.5 is 100).
FieldCheck CheckPercent(std::string_view text);

// The field handlers: each runs its check, shows a refusal with the exclamation
// icon owned by `owner`, and returns true when the focus must stay in the field
// (the Cancel of a Validate event). The start number handler stores an accepted
// value into gStartNumber.
bool ValidateStartNumber(std::string_view text, WindowRef owner);
bool ValidateTimeField(std::string_view text, WindowRef owner);
bool ValidatePercentField(std::string_view text, WindowRef owner);

}  // namespace FieldValidation
