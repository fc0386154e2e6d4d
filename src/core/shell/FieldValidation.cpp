/*
 * Turns a field's text into a FieldCheck and, for the window handlers, into a refusal message and
 * a keep-focus answer. The Check functions only judge the text. The Validate functions run them
 * and show any refusal through Refused; only the start number handler stores its accepted value.
 */
#include "core/shell/FieldValidation.h"

#include <cmath>

#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace FieldValidation {

namespace {

// Ok stays false and Value stays 0, so a refusal carries only its message.
FieldCheck Refuse(const char* message) {
    FieldCheck check;
    check.Message = message;
    return check;
}

FieldCheck Accept(int32_t value) {
    FieldCheck check;
    check.Ok = true;
    check.Value = value;
    return check;
}

// Reads one or two digits (the hours) or exactly two digits (minutes, seconds).
std::optional<int> TwoDigits(std::string_view part, bool oneAllowed) {
    // Example: "7" is accepted for hours but refused for minutes, "07" gives 7, and "123" or a
    // signed part is refused.
    if (part.empty() || part.size() > 2 || (part.size() == 1 && !oneAllowed)) return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool Refused(const FieldCheck& check, WindowRef owner) {
    if (check.Ok) return false;
    modMsgBox::MsgBoxEx(check.Message, MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
    return true;
}

}  // namespace

FieldCheck CheckStartNumber(std::string_view text) {
    const std::optional<double> number = TryParseDouble(text);
    if (!number) return Refuse(NumberNotNumeric);
    // Rounded as a double first, so that a value beyond 32 bits is refused
    // instead of being clamped or silently ignored.
    const double rounded = RoundHalfEvenDouble(*number);
    if (rounded < 1.0) return Refuse(NumberBelowOne);
    // Example: 2147483647.5 rounds to the even 2147483648 and is refused here.
    if (rounded > 2147483647.0) return Refuse(NumberTooLarge);
    return Accept(static_cast<int32_t>(rounded));
}

bool IsTimeOfDay(std::string_view text) {
    // Blanks are trimmed before splitting, so " 9:05 " passes, while "9:5" and "24:00" do not.
    const std::vector<std::string_view> parts = SplitFields(TrimView(text), ':');
    if (parts.size() != 2 && parts.size() != 3) return false;
    const std::optional<int> hours = TwoDigits(parts[0], true);
    if (!hours || *hours > 23) return false;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::optional<int> value = TwoDigits(parts[i], false);
        if (!value || *value > 59) return false;
    }
    return true;
}

FieldCheck CheckTimeOfDay(std::string_view text) {
    // A time has no value to report, so 0 is passed.
    return IsTimeOfDay(text) ? Accept(0) : Refuse(InvalidTime);
}

FieldCheck CheckPercent(std::string_view text) {
    const std::optional<double> number = TryParseDouble(text);
    if (!number) return Refuse(PercentNotNumeric);
    const double rounded = RoundHalfEvenDouble(*number);
    // Checked on the rounded value: 100.5 rounds to 100 and passes, 100.6 gives 101 and is
    // refused, and 0.5 gives 0 and is refused below.
    if (rounded >= 101.0) return Refuse(PercentAbove100);
    if (rounded < 1.0) return Refuse(PercentBelow1);
    return Accept(static_cast<int32_t>(rounded));
}

bool ValidateStartNumber(std::string_view text, WindowRef owner) {
    const FieldCheck check = CheckStartNumber(text);
    if (Refused(check, owner)) return true;
    // Stored only after acceptance, so a refused text leaves the previous start number in place.
    gStartNumber = check.Value;
    return false;
}

bool ValidateTimeField(std::string_view text, WindowRef owner) { return Refused(CheckTimeOfDay(text), owner); }

bool ValidatePercentField(std::string_view text, WindowRef owner) { return Refused(CheckPercent(text), owner); }

}  // namespace FieldValidation
