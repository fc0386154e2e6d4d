#include "core/model/WeekTime.h"

#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFlightSim {

bool IsWeekly(std::string_view period) { return EqualsNoCase(period, "WEEK"); }

std::optional<int32_t> ReadPeriodHours(std::string_view period) {
    if (period.size() >= 2 && EqualsNoCase(period.substr(period.size() - 2), "HR"))
        period.remove_suffix(2);
    if (period.empty()) return std::nullopt;
    return TryParseInt32(period);
}

std::optional<tWeekTime> ReadWeekTime(std::string_view text) {
    if (text.size() < 2 || text[0] < '0' || text[0] > '6' || text[1] != '/') return std::nullopt;
    const auto time = ParseTime(text.substr(2));
    if (!time) return std::nullopt;
    return tWeekTime{text[0] - '0', *time};
}

std::string WeekTimeText(int64_t day, TimeValue time) {
    const auto inWeek = static_cast<size_t>(((day % 7) + 7) % 7);
    return std::string(DayPrefixes[inWeek]) + FormatTime(time);
}

}  // namespace modFlightSim
