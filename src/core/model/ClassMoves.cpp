#include "core/model/ClassMoves.h"

#include <utility>

#include "core/util/Text.h"

namespace modClassMoves {

tClassMatch MatchClass(const tClassTable& table, std::string_view key) {
    for (const int32_t c : AircraftClass::LookupOrder) {
        const std::vector<tClassEntry>& list = table.List(c);
        for (size_t k = 0; k < list.size(); ++k) {
            // An empty id would be found inside every text; it names no aircraft.
            if (list[k].Id.empty() || FindNoCase(key, list[k].Id) == std::string_view::npos) continue;
            return {c, static_cast<int32_t>(k)};
        }
    }
    return {};
}

const tClassEntry* MatchedEntry(const tClassTable& table, const tClassMatch& match) {
    if (match.Class == AircraftClass::None || match.Index < 0) return nullptr;
    return &table.List(match.Class).at(static_cast<size_t>(match.Index));
}

tEntryOrigins OriginsOf(const tClassTable& table) {
    tEntryOrigins origins;
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c) {
        const std::vector<tClassEntry>& list = table.List(c);
        std::vector<tEntryOrigin>& out = origins.at(static_cast<size_t>(c));
        out.reserve(list.size());
        for (size_t k = 0; k < list.size(); ++k) out.push_back({c, static_cast<int32_t>(k), list[k]});
    }
    return origins;
}

bool FitsTable(const tEntryOrigins& origins, const tClassTable& table) {
    for (size_t c = 0; c < origins.size(); ++c)
        if (origins[c].size() != table.Entries[c].size()) return false;
    return true;
}

namespace {

// Takes entry `index` of class `from` out of the table and its origins.
std::pair<tClassEntry, tEntryOrigin> TakeOut(tClassTable& table, tEntryOrigins& origins, int32_t from,
                                             size_t index) {
    std::vector<tClassEntry>& list = table.List(from);
    std::vector<tEntryOrigin>& tags = origins.at(static_cast<size_t>(from));
    std::pair<tClassEntry, tEntryOrigin> out{std::move(list.at(index)), std::move(tags.at(index))};
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(index));
    return out;
}

// Puts an entry into class `to` by the rules of MoveEntry.
void PutInto(tClassTable& table, tEntryOrigins& origins, int32_t to, tClassEntry entry, tEntryOrigin origin) {
    std::vector<tClassEntry>& list = table.List(to);
    std::vector<tEntryOrigin>& tags = origins.at(static_cast<size_t>(to));
    size_t place = list.size();
    if (origin.Class == to) {
        // Home again: its own values, and its own place among the entries
        // that never left (they stand first, in their own order).
        entry = origin.Entry;
        for (size_t k = 0; k < tags.size(); ++k)
            if (tags[k].Class != to || tags[k].Index > origin.Index) {
                place = k;
                break;
            }
    } else if (origin.Class == AircraftClass::NotUsed) {
        // A "Not Used" line gives no values; elsewhere the class's own apply.
        entry = tClassEntry::IdLine(entry.Id);
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), std::move(entry));
    tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(place), std::move(origin));
}

}  // namespace

void MoveEntry(tClassTable& table, tEntryOrigins& origins, int32_t from, size_t index, int32_t to) {
    auto [entry, origin] = TakeOut(table, origins, from, index);
    PutInto(table, origins, to, std::move(entry), std::move(origin));
}

void AddEntry(tClassTable& table, tEntryOrigins& origins, int32_t to, tClassEntry entry) {
    table.List(to).push_back(std::move(entry));
    origins.at(static_cast<size_t>(to)).push_back(tEntryOrigin{});
}

std::vector<std::string> PutBackHolding(tClassTable& table, tEntryOrigins& origins, std::string_view key) {
    std::vector<std::string> ids;
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c) {
        std::vector<tEntryOrigin>& tags = origins.at(static_cast<size_t>(c));
        for (size_t k = 0; k < tags.size();) {
            const tClassEntry& e = table.List(c)[k];
            const int32_t home = tags[k].Class;
            if (home == c || home == AircraftClass::None || e.Id.empty() ||
                FindNoCase(key, e.Id) == std::string_view::npos) {
                ++k;
                continue;
            }
            ids.push_back(e.Id);
            MoveEntry(table, origins, c, k, home);  // leaves class c: the next one is at k now
        }
    }
    return ids;
}

}  // namespace modClassMoves
