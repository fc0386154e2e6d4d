#include "core/search/FlightSearch.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/simulator/AirportPlaces.h"
#include "core/simulator/FlightLevels.h"
#include "core/model/GeoMath.h"
#include "core/search/FoundFlights.h"
#include "core/model/TurnAround.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Cpu.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modSearch {

namespace {

constexpr int32_t kProgressMax = 4;

bool Contains(std::string_view value, std::string_view typed) {
    return FindNoCase(value, typed) != std::string_view::npos;
}

const ShortText& HomeAirport(const tFlight& f) {
    static const ShortText kNone;
    return f.Legs.empty() ? kNone : f.Legs.back().Destination;
}

void Step(const char* text, int32_t value) {
    UI().ProgressStep(text, kProgressMax, value);
    UI().DoEvents();
}

// The criteria of mode 1, tested in their order; each filled criterion after
// the first is tested only while the decision still equals the AND state.
class CriteriaTest {
public:
    CriteriaTest(const tSearchCriteria& c, const AircraftMatchList& match, bool scenery)
        : c_(c), match_(match), scenery_(scenery) {
        if (!c_.AircraftId.empty()) {
            planAircraft_ = IndexPlanAircraft(gPlanAircraft);
            aircraft_ = FlownAircraftId(planAircraft_, gPlanAircraft, c_.AircraftId);
        }
    }

    bool Decide(const tFlight& f) const {
        bool d = c_.AndSearch;
        const ShortText& home = HomeAirport(f);
        if (!c_.Departure.empty()) d = Contains(home, c_.Departure);
        auto open = [&] { return d == c_.AndSearch; };
        if (!c_.Leg.empty() && open()) {
            d = false;
            for (size_t j = 0; j + 1 < f.Legs.size(); ++j) {
                if (Contains(f.Legs[j].Destination, c_.Leg)) {
                    d = true;
                    break;
                }
            }
        }
        if (!c_.Continent.empty() && open()) {
            const int32_t at = scenery_ ? modAFDBGL::FindSceneryAirportNoCase(home) : -1;
            d = at >= 0 && Contains(gSceneryAirports[static_cast<size_t>(at)].Region, c_.Continent);
        }
        if (!c_.Country.empty() && open()) {
            const int32_t at = scenery_ ? modAFDBGL::FindSceneryAirportNoCase(home) : -1;
            d = at >= 0 && Contains(gSceneryAirports[static_cast<size_t>(at)].Country, c_.Country);
        }
        if (!c_.Airline.empty() && open()) {
            const tFSAircraft* ac = match_.Find(f.AircraftId);
            d = ac && Contains(ac->AtcAirline, c_.Airline);
        }
        if (c_.IFR && open()) d = UCase(f.FlightRules) == "IFR";
        if (c_.VFR && open()) d = UCase(f.FlightRules) == "VFR";
        if (!c_.AircraftId.empty() && open())
            d = FlownAircraftId(planAircraft_, gPlanAircraft, f.AircraftId.view()) == aircraft_;
        if (c_.ClassIndex != -1 && open()) {
            // A flight without an installed aircraft leaves the decision as it was.
            if (const tFSAircraft* ac = match_.Find(f.AircraftId)) d = ac->ClassIndex == c_.ClassIndex;
        }
        return d;
    }

private:
    const tSearchCriteria& c_;
    const AircraftMatchList& match_;
    bool scenery_;
    PlanAircraftIndex<int32_t> planAircraft_;
    std::string_view aircraft_;  // the id of the aircraft sought, as the plan writes it
};

// Mode 3: a leg whose level breaks the level rules for its distance and course.
// Legs whose airports cannot be placed are passed over; a level that is not a
// number (or does not fit 32 bits) is a wrong level. The flight's legs are
// measured together: each code looked up once, each distinct leg measured once.
bool HasWrongLevel(const tFlight& f, int32_t fsIndex, modMath::AirportPlaces& places,
                   modFlightSim::tFLRuleIndex& levels, std::vector<int32_t>& distances,
                   std::vector<int32_t>& courses) {
    places.MeasureFlight(f, distances, &courses);
    levels.SetLimits(modFlightSim::FlightLevelLimitsOf(fsIndex));
    // Legs found right so far, by distance, course and level: a flight flown
    // day after day repeats them, and the check of a leg depends on nothing else.
    struct Passed {
        int32_t Distance, Course, Level;
    };
    std::array<Passed, 16> passed;
    size_t count = 0;
    for (size_t j = 0; j < f.Legs.size(); ++j) {
        const int32_t distance = distances[j], course = courses[j];
        if (distance == -1 || course == -1) continue;
        const std::optional<int32_t> level = TryParseInt32(f.Legs[j].FlightLevel.view());
        if (!level) return true;
        const auto same = [&](const Passed& p) {
            return p.Distance == distance && p.Course == course && p.Level == *level;
        };
        if (std::any_of(passed.begin(), passed.begin() + static_cast<std::ptrdiff_t>(count), same)) continue;
        if (!levels.Allows(f.FlightRules, distance, course, *level)) return true;
        if (count < passed.size()) passed[count++] = {distance, course, *level};
    }
    return false;
}

}  // namespace

void AircraftMatchList::Build() { index_ = InstalledAircraftIndex(gPlanAircraft, gFSAircraft); }

int32_t AircraftMatchList::FSIndexOf(std::string_view aircraftId) const { return index_.InstalledIndexOf(aircraftId); }

const tFSAircraft* AircraftMatchList::Find(std::string_view aircraftId) const {
    const int32_t i = FSIndexOf(aircraftId);
    // A table scanned anew since the list was built holds no entry there any more.
    return i < 0 || static_cast<size_t>(i) >= gFSAircraft.size() ? nullptr : &gFSAircraft[static_cast<size_t>(i)];
}

bool AnyFlightWithoutInstalledAircraft() {
    AircraftMatchList match;
    match.Build();
    for (const tFlight& f : gFlights)
        if (!f.Removed && match.Find(f.AircraftId) == nullptr) return true;
    return false;
}

std::string DuplicateKey(const tFlight& f) {
    std::string key;
    key.reserve(40 + f.Legs.size() * 40);
    auto put = [&key](std::string_view field) {
        if (!key.empty()) key += ',';
        key.append(field);
    };
    put(f.AircraftId);
    put(f.Registration);
    put(f.Percent);
    put(f.Period);
    put(f.FlightRules);
    for (const tLeg& leg : f.Legs) {
        put(leg.DepartureTime);
        put(leg.ArrivalTime);
        put(leg.FlightLevel);
        put(leg.NumberMode);
        put(leg.FlightNumber);
        put(leg.Destination);
    }
    // The caseless form, folded in place.
    for (char& ch : key) ch = static_cast<char>(FoldCase(static_cast<unsigned char>(ch)));
    return key;
}

bool SearchFlights(int32_t mode, const tSearchCriteria& c) {
    ClearFoundFlights();

    AircraftMatchList match;
    std::vector<std::string> keys;  // mode 5: every flight's duplicate key
    std::unordered_map<std::string_view, int32_t> firstOfKey;
    std::optional<modMath::AirportPlaces> places;  // mode 3: the plan airports, placed once
    std::optional<modFlightSim::tFLRuleIndex> levels;  // mode 3: the level rules, indexed once
    std::vector<int32_t> distances, courses;       // mode 3: of the legs of one flight
    bool scenery = false;

    if (mode == ModeCriteria) {
        if (!c.Continent.empty() || !c.Country.empty()) {
            Step("Getting Flight Simulator Scenery ...", 1);
            modAFDBGL::LoadAFDAirports(gSceneryAirports, gSceneryAirportCount);
            if (gSceneryAirportCount == 0 || gSceneryAirports.empty()) return false;
            scenery = true;
        }
        if (!c.Airline.empty()) Step("Matching Aircraft ...", 1);
    } else if (mode == ModeWrongFlightLevel) {
        Step("Matching Aircraft ...", 1);
        places.emplace();
        levels.emplace(gFLRules);
    } else if (mode == ModeDuplicates) {
        Step("Preparing Flights...", 1);
        keys.reserve(gFlights.size());
        for (const tFlight& f : gFlights) keys.push_back(DuplicateKey(f));
        firstOfKey.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) firstOfKey.try_emplace(keys[i], static_cast<int32_t>(i));
    }

    // Every mode's installed aircraft of a flight (the airline and class
    // criteria, the not-found and level reports) come from this one list.
    match.Build();

    Step("Searching in Flights ...", 2);
    // Room for every flight once, so that a result of the whole plan is never
    // copied while it grows; a small one gives the room back below.
    gFoundFlightIndex.reserve(gFlights.size());
    // The flight-level report's distances and courses: see Cpu::ClearUpperVectorState.
    Cpu::ClearUpperVectorState();
    const CriteriaTest criteria(c, match, scenery);

    for (size_t i = 0; i < gFlights.size(); ++i) {
        const tFlight& f = gFlights[i];
        const int32_t position = static_cast<int32_t>(i);
        if (f.Removed) continue;
        std::string note;
        bool d = false;
        switch (mode) {
            case ModeCriteria:
                d = criteria.Decide(f);
                break;
            case ModeAircraftNotFound:
                d = match.Find(f.AircraftId) == nullptr;
                break;
            case ModeWrongFlightLevel:
                if (const int32_t x = match.FSIndexOf(f.AircraftId); x >= 0)
                    d = HasWrongLevel(f, x, *places, *levels, distances, courses);
                break;
            case ModeWrongFlightTime:
                d = !modTurnAround::CheckFlightTimes(f, note);
                break;
            case ModeDuplicates: {
                const auto it = firstOfKey.find(keys[i]);
                d = it != firstOfKey.end() && it->second != position;
                break;
            }
            case ModeUnknownAirports:
                for (const tLeg& leg : f.Legs) {
                    if (PlanAirportIndexOf(leg.Destination) >= 0) continue;
                    d = true;
                    if (!note.empty()) note += " | ";
                    note += leg.Destination;
                }
                break;
            default:
                break;
        }
        if (d) AddFoundFlight(position, ModeHasNotes(mode) ? std::string_view(note) : std::string_view());
    }
    if (gFoundFlightIndex.capacity() / 2 > gFoundFlightIndex.size()) gFoundFlightIndex.shrink_to_fit();
    return true;
}

}  // namespace modSearch
