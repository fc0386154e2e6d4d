/*
 * Reads, writes and shifts times of day between a zone offset and GMT. ParseTime reads "H:M" or
 * "H:M:S" into seconds, and FormatTime writes seconds back as "HH:MM:SS", folded into one day.
 * Shift applies a zone text such as "GMT+02:00" and records the hour before and after. MoveDay
 * uses those hours to step a day name or a "d/" prefix when the shift crosses midnight. RetimeText
 * chains them: it splits off the day, shifts from the old zone to GMT, then from GMT to the new
 * zone.
 */
#include "core/model/TimeZones.h"

#include "core/model/WeekTime.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFlightSim {

namespace {

bool ReadField(std::string_view text, size_t& pos, int32_t maximum, int32_t& value) {
    size_t digits = 0;
    int32_t v = 0;
    // Reads at most two digits. The caller rejects any character left over, so "123" fails.
    while (pos < text.size() && digits < 2 && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0 || v > maximum) return false;
    value = v;
    return true;
}

TimeValue TimeOfDay(TimeValue value) {
    // % keeps the sign of a negative value, so a day is added back: -1800 becomes 84600,
    // "23:30:00".
    const TimeValue r = value % kSecondsPerDay;
    return r < 0 ? r + kSecondsPerDay : r;
}

int32_t HourOf(TimeValue value) { return static_cast<int32_t>(TimeOfDay(value) / 3600); }

// What a shift did: the text, whether an offset was applied, and its direction.
struct ShiftOutcome {
    std::string Text;
    bool Shifted = false;
    bool Forward = true;
    int32_t OldHour = 0;
    int32_t NewHour = 0;
};

ShiftOutcome Shift(TimeValue time, std::string_view zone, bool toGmt) {
    ShiftOutcome out;
    out.Text = FormatTime(time);
    const std::string offset = Trim(ReplaceAll(zone, "GMT", ""));
    // With no offset (just "GMT" or blank), the time is only reformatted, and Shifted stays false,
    // so the day does not move.
    if (offset.empty()) return out;
    out.OldHour = HourOf(time);
    bool positive = offset[0] != '-';
    // Toward GMT the offset is undone: "+02:00" subtracts two hours.
    if (toGmt) positive = !positive;
    const std::string_view rest = std::string_view(offset).substr(1);
    const size_t colon = rest.find(':');
    // Without a colon in the offset, the time is not shifted.
    if (colon == std::string_view::npos) return out;
    const std::string sign = positive ? "+" : "-";
    TimeValue moved = time;
    // Hours and minutes each take the sign. A part that does not parse adds nothing.
    if (auto hours = TryParseInt32(sign + std::string(rest.substr(0, colon)))) moved += TimeValue{*hours} * 3600;
    if (auto minutes = TryParseInt32(sign + std::string(rest.substr(colon + 1)))) moved += TimeValue{*minutes} * 60;
    out.Text = FormatTime(moved);
    out.Shifted = true;
    out.Forward = positive;
    out.NewHour = HourOf(moved);
    return out;
}

// A shift of 01:30:00 by "GMT+02:00" toward GMT gives -1800, shown as 23:30:00. The hour goes from
// 1 to 23 while moving backward, so the day steps back by one. The step applies only when the hour
// wraps in the direction of the shift.
template <size_t N>
void MoveDay(const ShiftOutcome& shift, const std::array<std::string_view, N>& days, std::string& day) {
    if (!shift.Shifted) return;
    int step = 0;
    if (shift.Forward && shift.NewHour < shift.OldHour) step = 1;
    if (!shift.Forward && shift.NewHour > shift.OldHour) step = -1;
    if (step == 0) return;
    for (size_t i = 0; i < N; ++i) {
        if (day == days[i]) {
            // Adding N before the modulo lets a step of -1 from the first entry wrap to the last.
            day = std::string(days[(i + N + step) % N]);
            return;
        }
    }
}

}  // namespace

std::optional<TimeValue> ParseTime(std::string_view text) {
    // Split by hand: lists and checks read millions of times.
    const std::string_view t = TrimView(text);
    const int32_t maxima[] = {23, 59, 59};
    int32_t parts[] = {0, 0, 0};
    size_t fields = 0;
    size_t start = 0;
    for (;;) {
        const size_t colon = t.find(':', start);
        const std::string_view field =
            t.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
        // A fourth field rejects the text.
        if (fields >= 3) return std::nullopt;
        size_t pos = 0;
        // An empty field, a value over its maximum, or extra characters reject the whole text.
        if (!ReadField(field, pos, maxima[fields], parts[fields]) || pos != field.size()) return std::nullopt;
        ++fields;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    // A lone "12" is rejected. "12:30" gives 45000 seconds.
    if (fields < 2) return std::nullopt;
    return TimeValue{parts[0]} * 3600 + TimeValue{parts[1]} * 60 + parts[2];
}

std::string FormatTime(TimeValue value) {
    const TimeValue t = TimeOfDay(value);
    const int h = static_cast<int>(t / 3600), m = static_cast<int>(t / 60 % 60), s = static_cast<int>(t % 60);
    std::string out(8, ':');
    out[0] = static_cast<char>('0' + h / 10);
    out[1] = static_cast<char>('0' + h % 10);
    out[3] = static_cast<char>('0' + m / 10);
    out[4] = static_cast<char>('0' + m % 10);
    out[6] = static_cast<char>('0' + s / 10);
    out[7] = static_cast<char>('0' + s % 10);
    return out;
}

std::string ShiftTime(TimeValue time, std::string_view zone, bool toGmt) { return Shift(time, zone, toGmt).Text; }

std::string ShiftTimeDayName(TimeValue time, std::string_view zone, std::string& dayName, bool toGmt) {
    ShiftOutcome shift = Shift(time, zone, toGmt);
    MoveDay(shift, DayNames, dayName);
    return std::move(shift.Text);
}

std::string ShiftTimeDayPrefix(TimeValue time, std::string_view zone, std::string& dayPrefix, bool toGmt) {
    // A day written with leading zeros ("05/") is the same day: it moves, and
    // is written back, as the one-digit prefix.
    if (!dayPrefix.empty() && dayPrefix.back() == '/') {
        // A prefix that does not read as a week day is left as it is, and MoveDay then finds no
        // match, so it does not move.
        if (const auto day = ReadWeekDay(std::string_view(dayPrefix).substr(0, dayPrefix.size() - 1)))
            dayPrefix = std::string(DayPrefixes[static_cast<size_t>(*day)]);
    }
    ShiftOutcome shift = Shift(time, zone, toGmt);
    MoveDay(shift, DayPrefixes, dayPrefix);
    return std::move(shift.Text);
}

std::string RetimeText(std::string_view text, std::string_view oldZone, std::string_view newZone, DayForm form) {
    std::string day;
    std::string_view time = text;
    if (form == DayForm::DayPrefix) {
        // "3/08:15:00" splits into "3/" and "08:15:00". Without a slash, the whole text is the
        // time.
        const size_t slash = text.find('/');
        if (slash != std::string_view::npos) {
            day = std::string(text.substr(0, slash + 1));
            time = text.substr(slash + 1);
        }
    } else {
        const size_t label = text.find(" (");
        if (label != std::string_view::npos) {
            // The label keeps its " (" and runs to the end of the text.
            day = std::string(text.substr(label));
            time = text.substr(0, label);
        }
    }
    const std::optional<TimeValue> value = ParseTime(time);
    // A time that does not parse comes back unchanged, with no shift.
    if (!value) return std::string(text);
    const bool prefix = form == DayForm::DayPrefix;
    const std::string gmt = prefix ? ShiftTimeDayPrefix(*value, oldZone, day, true)
                                   : ShiftTimeDayName(*value, oldZone, day, true);
    // gmt comes from FormatTime, so it always parses.
    const TimeValue gmtValue = *ParseTime(gmt);
    const std::string shown = prefix ? ShiftTimeDayPrefix(gmtValue, newZone, day, false)
                                     : ShiftTimeDayName(gmtValue, newZone, day, false);
    // A prefix goes before the time and a name label after it, each in the place it was read from.
    return prefix ? day + shown : shown + day;
}

}  // namespace modFlightSim
