#include "core/flightedit/FlightEditFields.h"

#include "core/simulator/FlightLevels.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFlightEdit {

namespace {

tFieldCheck Refused(const char* message) { return {false, message, {}}; }
tFieldCheck Accepted(std::string value) { return {true, {}, std::move(value)}; }

bool BreaksTheLine(std::string_view text) {
    return text.find_first_of(",;\r\n") != std::string_view::npos || text.find("//") != std::string_view::npos;
}

}  // namespace

tFieldCheck CheckTime(std::string_view text) {
    const auto value = modFlightSim::ParseTime(text);
    if (!value) return Refused(InvalidTimeText);
    return Accepted(modFlightSim::FormatTime(*value));
}

tFieldCheck CheckLevel(std::string_view text) {
    const auto number = TryParseDouble(text);
    if (!number) return Refused(InvalidLevelText);
    const int32_t level = RoundHalfEven(*number);
    if (level < 10 || level > 999) return Refused(InvalidLevelText);
    return Accepted(modFlightSim::FormatFlightLevel(level, false));
}

tFieldCheck CheckPercent(std::string_view text) {
    const auto number = TryParseDouble(ReplaceAll(text, "%", ""));
    if (!number) return Refused(InvalidPercentText);
    const int32_t percent = RoundHalfEven(*number);
    if (percent < 1 || percent > 99) return Refused(InvalidPercentText);
    return Accepted(IntText(percent) + "%");
}

tFieldCheck CheckRegistration(std::string_view text) {
    if (BreaksTheLine(text)) return Refused(InvalidRegistrationText);
    return Accepted(std::string(text));
}

tFieldCheck CheckFlightNumber(std::string_view text) {
    if (BreaksTheLine(text)) return Refused(InvalidNumberText);
    if (text.size() > MaxFlightNumberLength) return Refused(NumberTooLongText);
    return Accepted(std::string(text));
}

void SplitDayPrefix(std::string_view text, std::string& prefix, std::string& time) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        prefix.clear();
        time = std::string(text);
    } else {
        prefix = std::string(text.substr(0, slash + 1));
        time = std::string(text.substr(slash + 1));
    }
}

}  // namespace modFlightEdit
