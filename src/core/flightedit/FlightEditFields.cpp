/*
 * Implements the checks of the flight editor's typed fields. Each check returns a tFieldCheck
 * built by Refused or Accepted, so a refusal carries only its message and an acceptance only the
 * value in stored form. Times and levels go through the simulator's parsers and formatters. Levels
 * and percentages are rounded half to even before their range test. Registration and flight number
 * are trimmed and must pass the read-back test of the flight plans file. SplitDayPrefix cuts a
 * weekly time into its day part and its time.
 */
#include "core/flightedit/FlightEditFields.h"

#include "core/simulator/FlightLevels.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFlightEdit {

namespace {

tFieldCheck Refused(const char* message) { return {false, message, {}}; }
tFieldCheck Accepted(std::string value) { return {true, {}, std::move(value)}; }

}  // namespace

tFieldCheck CheckTime(std::string_view text) {
    const auto value = modFlightSim::ParseTime(text);
    if (!value) return Refused(InvalidTimeText);
    return Accepted(modFlightSim::FormatTime(*value));
}

tFieldCheck CheckLevel(std::string_view text) {
    const auto number = TryParseDouble(text);
    if (!number) return Refused(InvalidLevelText);
    // Rounding comes before the range test: "9.5" rounds to 10 and passes, and "999.5" rounds to
    // 1000 and is refused.
    const int32_t level = RoundHalfEven(*number);
    if (level < 10 || level > 999) return Refused(InvalidLevelText);
    return Accepted(modFlightSim::FormatFlightLevel(level, false));
}

tFieldCheck CheckPercent(std::string_view text) {
    // Every "%" is removed wherever it stands, so "50%" is read as 50. Then 0.5 rounds to 0 and is
    // refused, 1.5 rounds to 2, and 99.5 rounds to 100 and is refused.
    const auto number = TryParseDouble(ReplaceAll(text, "%", ""));
    if (!number) return Refused(InvalidPercentText);
    const int32_t percent = RoundHalfEven(*number);
    if (percent < 1 || percent > 99) return Refused(InvalidPercentText);
    return Accepted(IntText(percent) + "%");
}

// The blanks at the ends go (the flight plans file keeps none); what is left
// must stay in its field of the line.
tFieldCheck CheckRegistration(std::string_view text) {
    const std::string_view registration = TrimView(text);
    if (!modConfig::FieldReadsBack(registration)) return Refused(InvalidRegistrationText);
    return Accepted(std::string(registration));
}

tFieldCheck CheckFlightNumber(std::string_view text) {
    const std::string_view number = TrimView(text);
    if (!modConfig::FieldReadsBack(number)) return Refused(InvalidNumberText);
    // The length is tested after trimming, so " AB12 " passes as the four characters "AB12".
    if (number.size() > MaxFlightNumberLength) return Refused(NumberTooLongText);
    return Accepted(std::string(number));
}

std::string NotReadBackText(const modConfig::tFlightLineFault& fault) {
    return "The flight cannot be saved: the flight plans file would not read back " +
           modConfig::FlightLineFaultText(fault) + " as it is. Please correct it first.";
}

void SplitDayPrefix(std::string_view text, std::string& prefix, std::string& time) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        prefix.clear();
        time = std::string(text);
    } else {
        // The prefix keeps its slash and only the first slash splits: "3/10:00:00" gives prefix
        // "3/" and time "10:00:00".
        prefix = std::string(text.substr(0, slash + 1));
        time = std::string(text.substr(slash + 1));
    }
}

}  // namespace modFlightEdit
