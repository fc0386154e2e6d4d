#include "core/search/ExportRows.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

#include "core/model/TimeZones.h"
#include "core/model/WeekTime.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modSearch {

namespace {

constexpr const char* kTitles[kExportColumnsWithErrors] = {
    "Airline", "Aircraft", "AC#",         "Registration", "Departure ICAO", "Legs",   "Period",
    "Depart",  "Arrive",   "Flight Type", "Flight Level", "Percent",        "Errors",
};

// A whole number with at least `digits` digits (the sign before them).
std::string Padded(int32_t value, size_t digits) {
    std::string n = IntText(value < 0 ? -int64_t{value} : int64_t{value});
    if (n.size() < digits) n.insert(0, digits - n.size(), '0');
    return value < 0 ? "-" + n : n;
}

}  // namespace

const char* ExportColumnTitle(int32_t column) {
    return column >= 0 && column < kExportColumnsWithErrors ? kTitles[column] : "";
}

std::string AcNumberText(std::string_view aircraftId) {
    const std::string_view number = aircraftId.size() > 3 ? aircraftId.substr(3) : std::string_view();
    if (const auto n = TryParseInt32(number)) return Padded(*n, 4);
    return std::string(number);
}

std::string PeriodText(std::string_view period) {
    if (EqualsNoCase(period, "WEEK")) return std::string(period);
    // A period too short to hold "Hr" is shown as it is.
    if (period.size() < 2) return std::string(period);
    if (const auto n = modFlightSim::ReadPeriodHours(period)) return Padded(*n, 2) + "Hr";
    return std::string(period.substr(0, period.size() - 2)) + "Hr";
}

std::string ZoneTimeText(std::string_view stored, std::string_view zone) {
    // Stored times are GMT: the list's one re-timing routine moves them from there.
    return modFlightSim::RetimeText(stored, "GMT", zone, modFlightSim::DayForm::DayPrefix);
}

namespace {

// The text of one column; the texts that need work are asked of `texts`, so
// that work on many rows can remember them (plans repeat times, ids, periods).
// Destinations of every leg but the last, joined by " - ".
void JoinLegs(const tFlight& f, std::string& out) {
    out.clear();
    for (size_t j = 0; j + 1 < f.Legs.size(); ++j) {
        if (j > 0) out += " - ";
        out.append(f.Legs[j].Destination);
    }
}

// The text of one column where it lies: in the flight, the installed
// aircraft, the note, or `texts`, which works out the others (a text of
// `texts` may last only until its next call).
template <class Texts>
std::string_view CellView(const tFlight& f, const tFSAircraft* installed, std::string_view note, int32_t column,
                          Texts& texts) {
    const bool legs = !f.Legs.empty();
    switch (column) {
        case ColAirline: return installed ? std::string_view(installed->AtcAirline) : "# NOT FOUND #";
        case ColAircraft: return installed ? std::string_view(installed->Title) : "";
        case ColAcNumber: return texts.AcNumber(f.AircraftId);
        case ColRegistration: return f.Registration.view();
        case ColDeparture: return legs ? f.Legs.back().Destination.view() : "";
        case ColLegs: return f.Legs.size() > 1 ? texts.Legs(f) : "";
        case ColPeriod: return texts.Period(f.Period);
        case ColDepart: return legs ? texts.Time(f.Legs.front().DepartureTime) : "";
        case ColArrive: return legs ? texts.Time(f.Legs.back().ArrivalTime) : "";
        case ColFlightType: return f.FlightRules.view();
        case ColFlightLevel: return legs ? f.Legs.back().FlightLevel.view() : "";
        case ColPercent: return f.Percent.view();
        case ColErrors: return note;
        default: return "";
    }
}

template <class Texts>
tExportRow BuildRow(const tFlight& f, const tFSAircraft* installed, std::string_view note, int32_t tag, Texts& texts) {
    tExportRow row;
    row.Tag = tag;
    for (int32_t col = 0; col < kExportColumnsWithErrors; ++col)
        row.Cells[static_cast<size_t>(col)] = CellView(f, installed, note, col, texts);
    return row;
}

// Each text worked out anew (one row); it lasts until the next call.
struct DirectTexts {
    std::string_view zone;
    std::string text;
    std::string_view AcNumber(std::string_view id) { return text = AcNumberText(id); }
    std::string_view Period(std::string_view period) { return text = PeriodText(period); }
    std::string_view Time(std::string_view stored) { return text = ZoneTimeText(stored, zone); }
    std::string_view Legs(const tFlight& f) {
        JoinLegs(f, text);
        return text;
    }
};

// The same texts, each worked out once per distinct value. The keys point
// into the flights, which do not change while the rows are made.
struct RememberedTexts {
    std::string_view zone;
    std::unordered_map<std::string_view, ShortText> acNumbers, times;
    // A handful of periods (in a deque, so that a text handed out stays where it is).
    std::deque<std::pair<std::string_view, ShortText>> periods;
    // Reused, so that joining the legs needs no new buffer per row.
    std::string legs;

    template <class Make>
    static const ShortText& Remember(std::unordered_map<std::string_view, ShortText>& memo, std::string_view key,
                                     Make make) {
        auto it = memo.find(key);
        if (it == memo.end()) it = memo.emplace(key, make(key)).first;
        return it->second;
    }
    std::string_view AcNumber(std::string_view id) {
        return Remember(acNumbers, id, [](auto k) { return ShortText(AcNumberText(k)); });
    }
    std::string_view Time(std::string_view t) {
        return Remember(times, t, [this](auto k) { return ShortText(ZoneTimeText(k, zone)); });
    }
    std::string_view Period(std::string_view p) {
        for (const auto& [key, text] : periods)
            if (key == p) return text;
        periods.emplace_back(p, ShortText(PeriodText(p)));
        return periods.back().second;
    }
    // Lasts until the next call.
    std::string_view Legs(const tFlight& f) {
        JoinLegs(f, legs);
        return legs;
    }
};

std::vector<int32_t> OrderByDistinctTexts(const std::vector<int32_t>& textOf, const std::vector<std::string_view>& values,
                                          bool ascending);

}  // namespace

tExportRow MakeExportRow(const tFlight& f, const tFSAircraft* installed, std::string_view zone, std::string_view note,
                         int32_t tag) {
    DirectTexts texts{zone, {}};
    return BuildRow(f, installed, note, tag, texts);
}

tExportRow MakeExportRow(int32_t tag, const AircraftMatchList& match, std::string_view zone) {
    const size_t k = static_cast<size_t>(tag);
    const tFlight& f = gFoundFlights[k];
    return MakeExportRow(f, match.Find(f.AircraftId), zone, gFoundFlightNotes[k], tag);
}

std::vector<ShortText> ExportColumnTexts(const std::vector<int32_t>& tags, const AircraftMatchList& match,
                                        std::string_view zone, int32_t column) {
    std::vector<ShortText> out;
    out.reserve(tags.size());
    RememberedTexts texts{zone, {}, {}, {}, {}};
    for (int32_t tag : tags) {
        const size_t k = static_cast<size_t>(tag);
        if (tag < 0 || k >= gFoundFlights.size()) {
            out.emplace_back();
            continue;
        }
        const tFlight& f = gFoundFlights[k];
        out.emplace_back(CellView(f, match.Find(f.AircraftId), gFoundFlightNotes[k], column, texts));
    }
    return out;
}

namespace {

template <class TagAt>
std::vector<int32_t> ColumnOrder(size_t rows, TagAt tagAt, const AircraftMatchList& match, std::string_view zone,
                                 int32_t column, bool ascending,
                                 const std::function<const ShortText*(int32_t tag)>& given) {
    // Each row's text is taken to its number among the distinct texts at
    // once, so that no text is held per row: the texts worked out are
    // remembered once per distinct value, the others are read where they lie
    // (the flights, the installed aircraft, the notes), and only a text that
    // lies nowhere (the joined legs) is copied, once per distinct value.
    RememberedTexts texts{zone, {}, {}, {}, {}};
    std::unordered_map<std::string_view, int32_t> distinct;
    std::vector<std::string_view> values;
    std::deque<std::string> kept;
    std::vector<int32_t> textOf(rows);
    for (size_t row = 0; row < rows; ++row) {
        const int32_t tag = tagAt(row);
        std::string_view text;
        bool lasting = true;
        if (const ShortText* own = given ? given(tag) : nullptr) {
            text = own->view();
        } else if (tag >= 0 && static_cast<size_t>(tag) < gFoundFlights.size()) {
            const size_t k = static_cast<size_t>(tag);
            const tFlight& f = gFoundFlights[k];
            text = CellView(f, match.Find(f.AircraftId), gFoundFlightNotes[k], column, texts);
            lasting = column != ColLegs;
        }
        auto it = distinct.find(text);
        if (it == distinct.end()) {
            if (!lasting) text = kept.emplace_back(text);
            it = distinct.emplace(text, static_cast<int32_t>(values.size())).first;
            values.push_back(text);
        }
        textOf[row] = it->second;
    }
    return OrderByDistinctTexts(textOf, values, ascending);
}

}  // namespace

std::vector<int32_t> ExportColumnOrder(const std::vector<int32_t>& tags, const AircraftMatchList& match,
                                       std::string_view zone, int32_t column, bool ascending,
                                       const std::function<const ShortText*(int32_t tag)>& given) {
    return ColumnOrder(
        tags.size(), [&tags](size_t row) { return tags[row]; }, match, zone, column, ascending, given);
}

std::vector<int32_t> ExportColumnOrder(size_t entries, const AircraftMatchList& match, std::string_view zone,
                                       int32_t column, bool ascending) {
    return ColumnOrder(
        entries, [](size_t row) { return static_cast<int32_t>(row); }, match, zone, column, ascending, {});
}

std::vector<int32_t> SortedTextOrder(const std::vector<std::string_view>& texts, bool ascending) {
    const size_t n = texts.size();
    // Columns repeat their texts (airlines, periods, types): the distinct texts
    // are ranked once, then the rows are counted into place by rank, which
    // keeps rows of equal text in their order.
    std::unordered_map<std::string_view, int32_t> distinct;
    std::vector<int32_t> textOf(n);
    std::vector<std::string_view> values;
    for (size_t i = 0; i < n; ++i) {
        const auto [it, added] = distinct.try_emplace(texts[i], static_cast<int32_t>(values.size()));
        if (added) values.push_back(it->first);
        textOf[i] = it->second;
    }
    return OrderByDistinctTexts(textOf, values, ascending);
}

namespace {

std::vector<int32_t> OrderByDistinctTexts(const std::vector<int32_t>& textOf, const std::vector<std::string_view>& values,
                                          bool ascending) {
    const size_t n = textOf.size();
    std::vector<int32_t> order(n);
    // The distinct texts in caseless order. A column of tail numbers holds a
    // distinct text per row: each text carries its first eight caseless bytes
    // as one number, so that most comparisons are of two numbers side by side,
    // and only texts that agree in those bytes are compared further.
    struct Keyed {
        uint64_t Prefix;
        int32_t Text;
    };
    const auto folded = [&](int32_t text, size_t i) -> unsigned char {
        const std::string_view v = values[static_cast<size_t>(text)];
        return i < v.size() ? FoldCase(static_cast<unsigned char>(v[i])) : 0;
    };
    // Compares the caseless forms byte by byte, unsigned, a shorter text first.
    const auto compare = [&](int32_t a, int32_t b) {
        const size_t na = values[static_cast<size_t>(a)].size(), nb = values[static_cast<size_t>(b)].size();
        for (size_t i = 0; i < std::min(na, nb); ++i)
            if (const int d = int{folded(a, i)} - int{folded(b, i)}; d != 0) return d;
        return na < nb ? -1 : na > nb ? 1 : 0;
    };
    std::vector<Keyed> byKey(values.size());
    for (size_t t = 0; t < byKey.size(); ++t) {
        uint64_t prefix = 0;
        for (size_t i = 0; i < 8; ++i) prefix = prefix << 8 | folded(static_cast<int32_t>(t), i);
        byKey[t] = {prefix, static_cast<int32_t>(t)};
    }
    std::sort(byKey.begin(), byKey.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
        return compare(a.Text, b.Text) < 0;
    });
    // Texts that differ only in case share a rank.
    std::vector<int32_t> rank(values.size());
    int32_t ranks = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && (byKey[k].Prefix != byKey[k - 1].Prefix || compare(byKey[k].Text, byKey[k - 1].Text) != 0))
            ++ranks;
        rank[static_cast<size_t>(byKey[k].Text)] = ascending ? ranks : -ranks;
    }
    const int32_t lowest = ascending ? 0 : -ranks;
    std::vector<int32_t> start(static_cast<size_t>(ranks) + 2, 0);
    auto slot = [&](size_t row) { return static_cast<size_t>(rank[static_cast<size_t>(textOf[row])] - lowest); };
    for (size_t i = 0; i < n; ++i) ++start[slot(i) + 1];
    for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    for (size_t i = 0; i < n; ++i) order[static_cast<size_t>(start[slot(i)]++)] = static_cast<int32_t>(i);
    return order;
}

}  // namespace

namespace {

// The rows of a range that a list of `rowCount` rows has, as a half-open
// span [first, end): empty (first == end) when it has none of them.
std::pair<size_t, size_t> RowsInList(const tRowRun& r, size_t rowCount) {
    const auto clip = [rowCount](int64_t row) {
        return static_cast<size_t>(std::clamp<int64_t>(row, 0, static_cast<int64_t>(rowCount)));
    };
    const size_t first = clip(r.First);
    return {first, std::max(first, clip(int64_t{r.Last} + 1))};
}

}  // namespace

std::vector<tRowRun> RowRuns(std::vector<tRowRun> ranges, int32_t rowCount) {
    // Each range cut to the rows of the list; one that keeps none goes.
    const size_t rows = static_cast<size_t>(std::max(rowCount, 0));
    std::vector<tRowRun> clipped;
    clipped.reserve(ranges.size());
    for (const tRowRun& r : ranges) {
        const auto [first, end] = RowsInList(r, rows);
        if (first < end) clipped.push_back({static_cast<int32_t>(first), static_cast<int32_t>(end - 1)});
    }
    std::sort(clipped.begin(), clipped.end(), [](const tRowRun& a, const tRowRun& b) { return a.First < b.First; });
    std::vector<tRowRun> runs;
    for (const tRowRun& r : clipped) {
        // A range that overlaps or touches the run before lengthens it.
        if (!runs.empty() && r.First <= runs.back().Last + 1)
            runs.back().Last = std::max(runs.back().Last, r.Last);
        else
            runs.push_back(r);
    }
    return runs;
}

std::vector<int32_t> TagsOfRuns(const std::vector<int32_t>& tags, const std::vector<tRowRun>& runs) {
    std::vector<int32_t> out;
    size_t count = 0;
    for (const tRowRun& r : runs) {
        const auto [first, end] = RowsInList(r, tags.size());
        count += end - first;
    }
    out.reserve(count);
    for (const tRowRun& r : runs) {
        const auto [first, end] = RowsInList(r, tags.size());
        out.insert(out.end(), tags.begin() + static_cast<ptrdiff_t>(first), tags.begin() + static_cast<ptrdiff_t>(end));
    }
    return out;
}

void DropRowRuns(std::vector<int32_t>& tags, const std::vector<tRowRun>& runs) {
    // Each row that stays moves up once, past the rows gone above it.
    size_t to = 0, from = 0;
    for (const tRowRun& r : runs) {
        const auto [first, end] = RowsInList(r, tags.size());
        const size_t gone = std::max(first, from);
        while (from < gone) tags[to++] = tags[from++];
        from = std::max(from, end);
    }
    while (from < tags.size()) tags[to++] = tags[from++];
    tags.resize(to);
}

std::string DeleteFlightsQuestion(int32_t flights) {
    return "Are you sure to remove the " + CountText(flights, "selected flight", "selected flights") +
           " from the Flightplan?";
}

std::string PreviewLabel(int32_t rows) { return "Previe&w (" + CountText(rows, "flight", "flights") + " found)"; }
std::string PreviewLabel() { return "Previe&w"; }

}  // namespace modSearch
