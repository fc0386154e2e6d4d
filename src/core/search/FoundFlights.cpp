/*
 * Holds the last search result in three globals: each entry's position in gFlights, each entry's
 * own copy and removed mark, and the notes with each distinct text kept once. An entry reads its
 * plan flight live through its position. It holds a copy only after AppendFoundFlight or
 * SetOwnCopy, until CommitFoundToPlan writes that copy to the plan or a Refresh function drops it.
 * Refreshing drops the copy but keeps the removed mark, which lives in removed_. Truncating and
 * clearing keep the marks and notes no longer than the index.
 */
#include "core/search/FoundFlights.h"

#include "core/model/Undo.h"

std::vector<int32_t> gFoundFlightIndex;
tFoundFlights gFoundFlights;
tFoundNotes gFoundFlightNotes;

namespace {

// Gives -1 for an entry past the result, for the -1 of a flight not yet in the plan, and for a
// position beyond a plan that has since shrunk, so callers index gFlights only with a checked
// value.
int32_t PlanPositionOf(size_t entry) {
    if (entry >= gFoundFlightIndex.size()) return -1;
    const int32_t position = gFoundFlightIndex[entry];
    return position >= 0 && static_cast<size_t>(position) < gFlights.size() ? position : -1;
}

}  // namespace

// The static empty flight lets an entry with neither a copy nor a valid position still return a
// valid reference.
const tFlight& tFoundFlights::operator[](size_t entry) const {
    static const tFlight kNone;
    if (const auto it = own_.find(entry); it != own_.end()) return it->second;
    const int32_t position = PlanPositionOf(entry);
    return position < 0 ? kNone : gFlights[static_cast<size_t>(position)];
}

// Entries beyond removed_ carry no mark of their own, so only the flight's own Removed field
// counts for them.
bool tFoundFlights::Removed(size_t entry) const {
    return (entry < removed_.size() && removed_[entry]) || (*this)[entry].Removed;
}

tFlight tFoundFlights::CopyOf(size_t entry) const {
    tFlight flight = (*this)[entry];
    flight.Removed = Removed(entry);
    return flight;
}

std::vector<size_t> tFoundFlights::EntriesWithOwnCopy() const {
    std::vector<size_t> entries;
    entries.reserve(own_.size());
    for (const auto& own : own_) entries.push_back(own.first);
    return entries;
}

// removed_ grows on demand, filled with false. The copy's Removed is set too, so CopyOf and the
// copy agree.
void tFoundFlights::MarkRemoved(size_t entry) {
    if (entry >= removed_.size()) removed_.resize(entry + 1, false);
    removed_[entry] = true;
    if (const auto it = own_.find(entry); it != own_.end()) it->second.Removed = true;
}

void tFoundFlights::Truncate(size_t count) {
    if (removed_.size() > count) removed_.resize(count);
    std::erase_if(own_, [count](const auto& own) { return own.first >= count; });
}

void tFoundFlights::Clear() {
    own_.clear();
    // Swapping with an empty vector frees the storage, which clear() would keep.
    std::vector<bool>().swap(removed_);
}

std::string_view tFoundNotes::operator[](size_t entry) const {
    // Number 0 points at the empty text kept at texts_[0], so an entry without a note reads "".
    return entry < of_.size() ? std::string_view(texts_[static_cast<size_t>(of_[entry])]) : std::string_view();
}

void tFoundNotes::Set(size_t entry, std::string_view note) {
    // An empty note past the end changes nothing, so a report without notes leaves of_ empty.
    // Example: on an empty of_, Set(3, "x") resizes of_ to 4 zeros, then stores "x" as number 1 at
    // entry 3.
    if (note.empty() && entry >= of_.size()) return;
    int32_t number = 0;
    if (!note.empty()) {
        // A new text gets the next number, texts_.size(); a repeated text reuses its number, so a
        // note shared by 500 flights is stored once.
        const auto [it, added] = numberOf_.try_emplace(std::string(note), static_cast<int32_t>(texts_.size()));
        if (added) texts_.push_back(it->first);
        number = it->second;
    }
    if (entry >= of_.size()) of_.resize(entry + 1, 0);
    of_[entry] = number;
}

void tFoundNotes::Truncate(size_t count) {
    if (of_.size() > count) of_.resize(count);
}

void tFoundNotes::Clear() {
    std::vector<int32_t>().swap(of_);
    // Puts back the empty text at number 0, which every 0 in of_ refers to.
    texts_.assign(1, std::string());
    numberOf_.clear();
}

void ClearFoundFlights() {
    std::vector<int32_t>().swap(gFoundFlightIndex);
    gFoundFlights.Clear();
    gFoundFlightNotes.Clear();
}

int32_t AddFoundFlight(int32_t position, std::string_view note) {
    gFoundFlightIndex.push_back(position);
    const int32_t entry = FoundFlightCount() - 1;
    gFoundFlightNotes.Set(static_cast<size_t>(entry), note);
    return entry;
}

tFlight DefaultNewFlight() {
    tFlight f;
    f.AircraftId = gPlanAircraft.empty() ? std::string() : gPlanAircraft.front().AircraftId;
    f.Registration = "N700MS";
    f.Percent = "50%";
    f.Period = "24Hr";
    f.FlightRules = "IFR";
    const std::string home = gPlanAirports.empty() ? std::string() : gPlanAirports.front().Icao;
    for (const char* time : {"00:00:00", "01:00:00"}) {
        tLeg leg;
        leg.DepartureTime = time;
        leg.ArrivalTime = time;
        leg.FlightLevel = "100";
        leg.NumberMode = "F";
        leg.FlightNumber = "0000";
        leg.Destination = home;
        f.Legs.push_back(leg);
    }
    return f;
}

int32_t AppendFoundFlight(tFlight flight) {
    // The entry has no plan position; its flight lives only in its copy until CommitFoundToPlan
    // appends it to gFlights.
    const int32_t entry = AddFoundFlight(-1);
    gFoundFlights.SetOwnCopy(static_cast<size_t>(entry), std::move(flight));
    return entry;
}

void DropLastFoundFlight() {
    if (gFoundFlightIndex.empty()) return;
    gFoundFlightIndex.pop_back();
    // Drops the removed entry's copy and mark, so a later append at the same entry number starts
    // clean.
    gFoundFlights.Truncate(gFoundFlightIndex.size());
    gFoundFlightNotes.Truncate(gFoundFlightIndex.size());
}

int32_t PlanPositionOfFound(int32_t entry) { return entry < 0 ? -1 : PlanPositionOf(static_cast<size_t>(entry)); }

void RefreshFoundFromPlan(int32_t entry) {
    // The Removed mark of an entry is kept apart from its flight, so taking
    // the plan flight is dropping the copy.
    if (PlanPositionOfFound(entry) >= 0) gFoundFlights.DropOwnCopy(static_cast<size_t>(entry));
}

void RefreshFoundFlightsFromPlan() {
    for (size_t entry : gFoundFlights.EntriesWithOwnCopy()) RefreshFoundFromPlan(static_cast<int32_t>(entry));
}

std::vector<int32_t> RefreshFoundOfPlanFlight(int32_t position) {
    std::vector<int32_t> entries;
    if (position < 0) return entries;
    // One plan position can stand in several entries, so every entry is checked.
    for (int32_t entry = 0; entry < FoundFlightCount(); ++entry) {
        if (gFoundFlightIndex[static_cast<size_t>(entry)] != position) continue;
        RefreshFoundFromPlan(entry);
        entries.push_back(entry);
    }
    return entries;
}

void CommitFoundToPlan(int32_t entry) {
    if (entry < 0 || entry >= FoundFlightCount()) return;
    const size_t k = static_cast<size_t>(entry);
    // Taken before the undo save, with the entry's own removed mark applied.
    tFlight flight = gFoundFlights.CopyOf(k);
    const int32_t position = PlanPositionOfFound(entry);
    modUndo::SaveUndoStateBeforeSingleEdit();
    if (position >= 0) {
        gFlights[static_cast<size_t>(position)] = std::move(flight);
    } else {
        // The entry records gFlights.size() before the push, which is the new flight's position,
        // so it reads that flight once its copy is dropped.
        gFoundFlightIndex[k] = static_cast<int32_t>(gFlights.size());
        gFlights.push_back(std::move(flight));
    }
    gFoundFlights.DropOwnCopy(k);
}

int32_t FoundFlightsToRemove(const std::vector<int32_t>& entries) {
    // Prevents an entry named twice in entries from being counted twice.
    std::vector<bool> counted(gFoundFlightIndex.size(), false);
    int32_t count = 0;
    for (int32_t entry : entries) {
        if (entry < 0 || entry >= FoundFlightCount()) continue;
        const size_t k = static_cast<size_t>(entry);
        if (counted[k] || gFoundFlights.Removed(k)) continue;
        counted[k] = true;
        ++count;
    }
    return count;
}

void RemoveFoundFlights(const std::vector<int32_t>& entries) {
    modUndo::SaveUndoStateBeforeSingleEdit();
    for (int32_t entry : entries) {
        if (entry < 0 || entry >= FoundFlightCount()) continue;
        gFoundFlights.MarkRemoved(static_cast<size_t>(entry));
        const int32_t position = PlanPositionOfFound(entry);
        // An entry without a plan position gets only the mark in the result.
        if (position >= 0) gFlights[static_cast<size_t>(position)].Removed = true;
    }
}
