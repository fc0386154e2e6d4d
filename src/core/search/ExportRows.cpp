#include "core/search/ExportRows.h"

#include <algorithm>
#include <unordered_map>

#include "core/model/TimeZones.h"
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
    const std::string_view hours = period.substr(0, period.size() - 2);
    if (const auto n = TryParseInt32(hours)) return Padded(*n, 2) + "Hr";
    return std::string(hours) + "Hr";
}

std::string ZoneTimeText(std::string_view stored, std::string_view zone) {
    // Stored times are GMT: the list's one re-timing routine moves them from there.
    return modFlightSim::RetimeText(stored, "GMT", zone, modFlightSim::DayForm::DayPrefix);
}

namespace {

// Writes a row; the texts that need work are asked of `texts`, so that a fill
// of many rows can remember them (plans repeat their times, ids and periods).
template <class Texts>
tExportRow BuildRow(const tFlight& f, const tFSAircraft* installed, std::string_view note, int32_t tag, Texts& texts) {
    tExportRow row;
    row.Tag = tag;
    auto& c = row.Cells;
    c[ColAirline] = installed ? std::string_view(installed->AtcAirline) : std::string_view("# NOT FOUND #");
    if (installed) c[ColAircraft] = installed->Title;
    c[ColAcNumber] = texts.AcNumber(f.AircraftId);
    c[ColRegistration] = f.Registration;
    if (!f.Legs.empty()) {
        c[ColDeparture] = f.Legs.back().Destination;
        if (f.Legs.size() > 1) c[ColLegs] = texts.Legs(f);
        c[ColDepart] = texts.Time(f.Legs.front().DepartureTime);
        c[ColArrive] = texts.Time(f.Legs.back().ArrivalTime);
        c[ColFlightLevel] = f.Legs.back().FlightLevel;
    }
    c[ColPeriod] = texts.Period(f.Period);
    c[ColFlightType] = f.FlightRules;
    c[ColPercent] = f.Percent;
    c[ColErrors] = note;
    return row;
}

// Destinations of every leg but the last, joined by " - ".
void JoinLegs(const tFlight& f, std::string& out) {
    out.clear();
    for (size_t j = 0; j + 1 < f.Legs.size(); ++j) {
        if (j > 0) out += " - ";
        out.append(f.Legs[j].Destination);
    }
}

struct DirectTexts {
    std::string_view zone;
    ShortText AcNumber(std::string_view id) { return AcNumberText(id); }
    ShortText Period(std::string_view period) { return PeriodText(period); }
    ShortText Time(std::string_view stored) { return ZoneTimeText(stored, zone); }
    ShortText Legs(const tFlight& f) {
        std::string legs;
        JoinLegs(f, legs);
        return legs;
    }
};

// The same texts, each worked out once per distinct value. The keys point
// into the flights, which do not change while the rows are made.
struct RememberedTexts {
    std::string_view zone;
    std::unordered_map<std::string_view, ShortText> acNumbers, times;
    // A handful of periods.
    std::vector<std::pair<std::string_view, ShortText>> periods;
    // Reused, so that joining the legs needs no new buffer per row.
    std::string legs;

    template <class Make>
    static const ShortText& Remember(std::unordered_map<std::string_view, ShortText>& memo, std::string_view key,
                                     Make make) {
        auto it = memo.find(key);
        if (it == memo.end()) it = memo.emplace(key, make(key)).first;
        return it->second;
    }
    const ShortText& AcNumber(std::string_view id) {
        return Remember(acNumbers, id, [](auto k) { return ShortText(AcNumberText(k)); });
    }
    const ShortText& Time(std::string_view t) {
        return Remember(times, t, [this](auto k) { return ShortText(ZoneTimeText(k, zone)); });
    }
    const ShortText& Period(std::string_view p) {
        for (const auto& [key, text] : periods)
            if (key == p) return text;
        periods.emplace_back(p, ShortText(PeriodText(p)));
        return periods.back().second;
    }
    ShortText Legs(const tFlight& f) {
        JoinLegs(f, legs);
        return ShortText(std::string_view(legs));
    }
};

}  // namespace

tExportRow MakeExportRow(const tFlight& f, const tFSAircraft* installed, std::string_view zone, std::string_view note,
                         int32_t tag) {
    DirectTexts texts{zone};
    return BuildRow(f, installed, note, tag, texts);
}

tExportRow MakeExportRow(int32_t tag, const AircraftMatchList& match, std::string_view zone) {
    const size_t k = static_cast<size_t>(tag);
    const tFlight& f = gFoundFlights[k];
    const std::string_view note = k < gFoundFlightNotes.size() ? std::string_view(gFoundFlightNotes[k]) : "";
    return MakeExportRow(f, match.Find(f.AircraftId), zone, note, tag);
}

std::vector<tExportRow> MakeExportRows(const AircraftMatchList& match, std::string_view zone) {
    std::vector<tExportRow> rows;
    rows.reserve(gFoundFlights.size());
    RememberedTexts texts{zone, {}, {}, {}, {}};
    texts.times.reserve(4096);
    for (size_t k = 0; k < gFoundFlights.size(); ++k) {
        const tFlight& f = gFoundFlights[k];
        const std::string_view note = k < gFoundFlightNotes.size() ? std::string_view(gFoundFlightNotes[k]) : "";
        rows.push_back(BuildRow(f, match.Find(f.AircraftId), note, static_cast<int32_t>(k), texts));
    }
    return rows;
}

std::vector<int32_t> SortedOrder(const std::vector<tExportRow>& rows, int32_t column, bool ascending) {
    std::vector<int32_t> order(rows.size());
    if (column < 0 || column >= kExportColumnsWithErrors) {
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
        return order;
    }
    const size_t col = static_cast<size_t>(column);
    // Columns repeat their texts (airlines, periods, types): the distinct texts
    // are ranked once, then the rows are counted into place by rank, which
    // keeps rows of equal text in their order.
    std::unordered_map<std::string_view, int32_t> distinct;
    std::vector<int32_t> textOf(rows.size());
    std::vector<std::string_view> texts;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto [it, added] = distinct.try_emplace(rows[i].Cells[col].view(), static_cast<int32_t>(texts.size()));
        if (added) texts.push_back(it->first);
        textOf[i] = it->second;
    }
    std::vector<std::string> keys(texts.size());
    for (size_t t = 0; t < texts.size(); ++t) keys[t] = CaseKey(texts[t]);
    std::vector<int32_t> byKey(texts.size());
    for (size_t t = 0; t < byKey.size(); ++t) byKey[t] = static_cast<int32_t>(t);
    std::sort(byKey.begin(), byKey.end(), [&](int32_t a, int32_t b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    // Texts that differ only in case share a rank.
    std::vector<int32_t> rank(texts.size());
    int32_t ranks = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && keys[static_cast<size_t>(byKey[k])] != keys[static_cast<size_t>(byKey[k - 1])]) ++ranks;
        rank[static_cast<size_t>(byKey[k])] = ascending ? ranks : -ranks;
    }
    const int32_t lowest = ascending ? 0 : -ranks;
    std::vector<int32_t> start(static_cast<size_t>(ranks) + 2, 0);
    auto slot = [&](size_t row) { return static_cast<size_t>(rank[static_cast<size_t>(textOf[row])] - lowest); };
    for (size_t i = 0; i < rows.size(); ++i) ++start[slot(i) + 1];
    for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    for (size_t i = 0; i < rows.size(); ++i) order[static_cast<size_t>(start[slot(i)]++)] = static_cast<int32_t>(i);
    return order;
}

void ApplyOrder(std::vector<tExportRow>& rows, const std::vector<int32_t>& order) {
    std::vector<tExportRow> sorted;
    sorted.reserve(rows.size());
    for (int32_t i : order) sorted.push_back(std::move(rows[static_cast<size_t>(i)]));
    rows = std::move(sorted);
}

void SortExportRows(std::vector<tExportRow>& rows, int32_t column, bool ascending) {
    if (column < 0 || column >= kExportColumnsWithErrors) return;
    ApplyOrder(rows, SortedOrder(rows, column, ascending));
}

size_t SortedPosition(const std::vector<tExportRow>& rows, const tExportRow& row, int32_t column, bool ascending) {
    if (column < 0 || column >= kExportColumnsWithErrors) return rows.size();
    const size_t col = static_cast<size_t>(column);
    const auto it =
        std::upper_bound(rows.begin(), rows.end(), row, [col, ascending](const tExportRow& a, const tExportRow& b) {
            const int c = CompareNoCase(a.Cells[col], b.Cells[col]);
            return ascending ? c < 0 : c > 0;
        });
    return static_cast<size_t>(it - rows.begin());
}

void RetimeExportRows(std::vector<tExportRow>& rows, std::string_view oldZone, std::string_view newZone) {
    // Each distinct shown time is re-timed once.
    std::unordered_map<std::string, ShortText> retimed;
    for (tExportRow& row : rows) {
        for (size_t col : {size_t{ColDepart}, size_t{ColArrive}}) {
            ShortText& cell = row.Cells[col];
            if (cell.empty()) continue;
            auto it = retimed.find(std::string(cell.view()));
            if (it == retimed.end())
                it = retimed
                         .emplace(std::string(cell.view()),
                                  ShortText(modFlightSim::RetimeText(cell, oldZone, newZone,
                                                                     modFlightSim::DayForm::DayPrefix)))
                         .first;
            cell = it->second;
        }
    }
}

std::string PreviewLabel(int32_t rows) { return "Previe&w (" + IntText(rows) + " flights found)"; }
std::string PreviewLabel() { return "Previe&w"; }

}  // namespace modSearch
