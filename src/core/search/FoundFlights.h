#pragma once
// The result of the last flight search. An entry stands for a plan flight by
// its position in gFlights (gFoundFlightIndex) and reads that flight as it is
// now; it holds a flight of its own only while an edit needs one: a flight
// added on the EXPORT tab until it joins the plan, and an accepted edit until
// it is written to the plan. So a search that lists the whole plan costs a
// few bytes per flight, not a copy of the plan. The EXPORT list's rows, the
// EXPORT commands and the flight editor index the result by entry number;
// gFoundFlightIndex holds one position per entry (its size is the count).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/PlanSet.h"

extern std::vector<int32_t> gFoundFlightIndex;

// The flights of the entries, and the marks of the entries deleted from the list.
class tFoundFlights {
public:
    size_t size() const { return gFoundFlightIndex.size(); }
    bool empty() const { return gFoundFlightIndex.empty(); }
    // The flight of an entry: its own copy while it has one, else its plan
    // flight as it is now (an empty flight for an entry that has neither).
    const tFlight& operator[](size_t entry) const;
    // Deleted from the list, or its flight is marked removed.
    bool Removed(size_t entry) const;
    // The flight of an entry with its Removed mark as Removed() gives it.
    tFlight CopyOf(size_t entry) const;

    bool HasOwnCopy(size_t entry) const { return own_.count(entry) != 0; }
    void SetOwnCopy(size_t entry, tFlight flight) { own_[entry] = std::move(flight); }
    void DropOwnCopy(size_t entry) { own_.erase(entry); }
    // Entries that hold a copy of their own.
    std::vector<size_t> EntriesWithOwnCopy() const;
    void MarkRemoved(size_t entry);
    // Forgets every mark and copy of entries from `count` on.
    void Truncate(size_t count);
    void Clear();

private:
    std::unordered_map<size_t, tFlight> own_;
    std::vector<bool> removed_;  // by entry; shorter than the result while the last entries have no mark
};
extern tFoundFlights gFoundFlights;

// The problem texts of the entries (the "Errors" column of two reports). The
// reports repeat a few texts over many flights: each distinct text is kept
// once, and an entry holds its number.
class tFoundNotes {
public:
    // The note of an entry, "" when it has none.
    std::string_view operator[](size_t entry) const;
    void Set(size_t entry, std::string_view note);
    void Truncate(size_t count);
    void Clear();

private:
    std::vector<int32_t> of_;  // note number by entry (0 = none); empty while no entry has a note
    std::vector<std::string> texts_{std::string()};
    std::unordered_map<std::string, int32_t> numberOf_;
};
extern tFoundNotes gFoundFlightNotes;

// The number of result entries.
inline int32_t FoundFlightCount() { return static_cast<int32_t>(gFoundFlightIndex.size()); }

// Erases the result (a result never outlives the plan it was taken from).
void ClearFoundFlights();

// Appends an entry for the plan flight at `position`, with its note; returns
// its position in the result.
int32_t AddFoundFlight(int32_t position, std::string_view note = {});

// The flight that "Add" starts the editor from: the first plan aircraft, tail
// number "N700MS", 50 %, every 24 hours, IFR, two legs to the first plan
// airport departing 00:00:00 and 01:00:00.
tFlight DefaultNewFlight();

// Appends an entry that stands for no plan flight yet (position -1), holding
// the flight as its own; returns its position in the result.
int32_t AppendFoundFlight(tFlight flight);
// Drops the last entry again (an Add the user cancelled).
void DropLastFoundFlight();
// The position in gFlights of an entry's flight, -1 when it has none.
int32_t PlanPositionOfFound(int32_t entry);
// An entry's own copy (an accepted edit) may be older than its plan flight
// (the TIMETABLE list's editor, Remove fixed ETA). Before anything edits,
// writes or prints an entry, it takes its plan flight as it is now, keeping its
// own Removed mark (a flight deleted from the list stays deleted); an entry
// that stands for no plan flight stays as it is.
void RefreshFoundFromPlan(int32_t entry);
// The same for every entry.
void RefreshFoundFlightsFromPlan();
// The same for the entries that stand for the plan flight at `position` (after
// it was edited elsewhere); returns those entries.
std::vector<int32_t> RefreshFoundOfPlanFlight(int32_t position);
// After an edit: the plan flight takes the entry's flight; an entry without one
// is appended to the plan and remembers its new position. The entry then reads
// its plan flight again. A single-flight edit: the first of a run takes the
// undo copy (modUndo::SaveUndoStateBeforeSingleEdit).
void CommitFoundToPlan(int32_t entry);
// Marks entries removed, in the result and in the plan; a single-flight edit
// for the undo copy, as CommitFoundToPlan.
void RemoveFoundFlights(const std::vector<int32_t>& entries);
// How many flights RemoveFoundFlights(entries) removes: the entries of the
// result, each once, whose flight is not marked removed yet.
int32_t FoundFlightsToRemove(const std::vector<int32_t>& entries);
