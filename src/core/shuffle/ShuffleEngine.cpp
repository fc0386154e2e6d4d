/*
 * Reassigns the run's flights to the ticked aircraft and to the airline rules of KLOD_AL.CFG,
 * working only on copies held in a tShuffleRun. StartShuffleRun copies the flights.
 * ShuffleFlightPlans loads the scenery airports, pools the plan aircraft under the airline entries
 * of every location (MatchAircraft, PlanShares), and builds a RunIndex for cached look-ups. For
 * each flight that is not removed, it runs the location cascade with AssignAircraftToFlight as the
 * choice; that choice also adjusts the flight's rules, levels and arrival times. The caller then
 * hands the run to CommitShuffleRun, which moves the flights and aircraft into the plan and copies
 * the counts back into the configuration. The optional Shuffle.log and Shuffle Result.log are
 * written through atomic writers.
 */
#include "core/shuffle/ShuffleEngine.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/model/AirlineConfig.h"
#include "core/model/ArrivalTime.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/AirportPlaces.h"
#include "core/simulator/FlightLevels.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Cpu.h"
#include "core/util/Numbers.h"
#include "core/util/PathResolve.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modTraffic {

namespace {

// Hash maps from a text key that can be searched with a string_view.
struct TextHash {
    using is_transparent = void;
    // Together with is_transparent and std::equal_to<>, this hash lets find() take a string_view
    // directly, so no std::string has to be built for each look-up.
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using TextMap = std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>>;

// Returns the stored position, or -1 when the key is absent; callers treat -1 as "no such location
// or airport".
int32_t Find(const TextMap& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

// First entry of a key keeps it.
TextMap IndexLocations(const std::vector<tShuffleLocation>& locations) {
    // Keys are the case keys of the names. emplace does not overwrite, so with two locations named
    // alike the earlier position stays in the map.
    TextMap map;
    map.reserve(locations.size());
    for (size_t i = 0; i < locations.size(); ++i) map.emplace(CaseKey(locations[i].Name), static_cast<int32_t>(i));
    return map;
}

// Rounds r * (n - 1) for a draw among n items.
int32_t DrawIndex(size_t n) {
    // With zero or one item the only index is 0, and no random number is drawn.
    if (n <= 1) return 0;
    // Example: n = 3 and r = 0.3 give round(0.6) = 1. Because r * (n - 1) never exceeds n - 1, the
    // result stays within 0..n - 1.
    return RoundHalfEven(static_cast<double>(n - 1) * Random::Rnd());
}

// The locations of a scenery airport, found once per airport and run.
struct SceneryPlaces {
    // Places fills these on the first look-up of a scenery airport; after that, Ready makes later
    // calls return the cached copy.
    bool Ready = false;
    // Each field is a position in the run's table of that kind, or -1 when no rule names it.
    int32_t Airport = -1, City = -1, State = -1, Country = -1, Region = -1;
    int32_t CountryId = -1;  // same number for the same region and country (case ignored)
};

// The look-up tables of one run: the locations by name, the scenery airports
// by code, and what was found per code and per scenery airport.
class RunIndex {
public:
    // The location tables are indexed from the run's copies, so positions found here point into
    // run.Airports, run.Cities and the others. Those vectors must not grow or shrink while the
    // index is in use.
    explicit RunIndex(const tShuffleRun& run)
        : airports_(IndexLocations(run.Airports)),
          cities_(IndexLocations(run.Cities)),
          states_(IndexLocations(run.States)),
          countries_(IndexLocations(run.Countries)),
          regions_(IndexLocations(run.Regions)) {
        // gSceneryAirports must not change during the run: positions in scenery_ and the size of
        // places_ are both taken from it here.
        scenery_.reserve(gSceneryAirports.size());
        for (size_t i = 0; i < gSceneryAirports.size(); ++i)
            scenery_.emplace(CaseKey(gSceneryAirports[i].Icao), static_cast<int32_t>(i));
        places_.resize(gSceneryAirports.size());
    }

    // What is known of an airport code: its scenery airport, looked up once
    // per code and run.
    struct Code {
        // -1 also covers a code that has no scenery airport; RunCascade then marks the flight
        // Unknown.
        int32_t Scenery = -1;  // position in gSceneryAirports, -1 when unknown
    };
    // codes_ is keyed by the code exactly as given, while the scenery is searched by its case key.
    // Each new spelling of a code therefore gets its own entry, but it still finds the same
    // scenery airport.
    int32_t CodeIndex(std::string_view code) {
        const auto it = codes_.find(code);
        if (it != codes_.end()) return it->second;
        Code c;
        c.Scenery = Find(scenery_, CaseKey(code));
        // The entry's position in info_ serves as the code's handle. info_ only grows, so a handle
        // stays valid for the whole run.
        const int32_t index = static_cast<int32_t>(info_.size());
        info_.push_back(c);
        codes_.emplace(std::string(code), index);
        return index;
    }
    const Code& CodeAt(int32_t index) const { return info_[static_cast<size_t>(index)]; }
    int32_t Scenery(std::string_view code) { return CodeAt(CodeIndex(code)).Scenery; }
    // The plan airports, placed once per run.
    modMath::AirportPlaces& Airports() { return planAirports_; }

    // The caller must pass a valid scenery position (0 or more); RunCascade only calls this after
    // Scenery() returned one.
    const SceneryPlaces& Places(int32_t scenery) {
        SceneryPlaces& p = places_[static_cast<size_t>(scenery)];
        if (p.Ready) return p;
        const tSceneryAirport& a = gSceneryAirports[static_cast<size_t>(scenery)];
        // Cities and states are found under "region/country/name" keys, so a city of the same name
        // in two countries stays two locations. Example: region R, country C, city X are looked up
        // as key(R/C) + "/" + key(X).
        const std::string country = CaseKey(a.Region + "/" + a.Country);
        p.Airport = Find(airports_, CaseKey(a.Icao));
        p.City = Find(cities_, country + "/" + CaseKey(a.City));
        p.State = Find(states_, country + "/" + CaseKey(a.State));
        p.Country = Find(countries_, country);
        p.Region = Find(regions_, CaseKey(a.Region));
        // The first airport seen with a given region/country key gets the next free number, and
        // later airports with that key reuse it. Equal CountryIds therefore mean the same country
        // within the same region.
        p.CountryId = countryIds_.emplace(country, static_cast<int32_t>(countryIds_.size())).first->second;
        p.Ready = true;
        return p;
    }

private:
    TextMap airports_, cities_, states_, countries_, regions_, scenery_, codes_, countryIds_;
    std::vector<SceneryPlaces> places_;
    std::vector<Code> info_;
    modMath::AirportPlaces planAirports_;
};

// The legs' distances (and courses) as modMath gives them for the codes: 0
// between equal codes, -1 when an airport cannot be placed; the plan airports
// serve while a plan is loaded, as they do for every distance of the plan.
void MeasureLegs(RunIndex& index, const tFlight& flight, bool courses, tLegGeometry& geometry) {
    // Distances are filled per leg. Courses are asked for only when needed, which saves their
    // computation when the flight-level option is off.
    index.Airports().MeasureFlight(flight, geometry.Distance, courses ? &geometry.Course : nullptr);
    // An empty Course has a size that differs from the leg count, which tells AdjustFlightLevel to
    // compute courses itself.
    if (!courses) geometry.Course.clear();
}

std::string FlightLineFields(const tFlight& flight, const tFlightLimits& limits) {
    const int32_t n = flight.LegCount();
    // The last leg's destination is the flight's home airport. Example: legs to AAAA, BBBB, CCCC
    // give home CCCC and first AAAA.
    const std::string home = n > 0 ? flight.Legs[static_cast<size_t>(n - 1)].Destination.str() : std::string();
    const std::string first = n > 0 ? flight.Legs[0].Destination.str() : std::string();
    // These fields follow the "Aircraft Number / Tail Number / ..." format line of the Shuffle.log
    // header, after the aircraft id that the caller writes.
    return flight.Registration + "/" + flight.FlightRules + "/" + home + "/" + first + "/" +
           IntText(limits.LowestLevel) + "/" + IntText(limits.HighestLevel) + "/" + IntText(limits.ShortestLeg) + "/" +
           IntText(limits.LongestLeg);
}

tShuffleLocation CopyLocation(const tAirlineLocation& from) {
    // Only the rule data is copied: name, tail patterns, airline names and percents. Flight counts
    // and pools start empty, so the run counts from zero.
    tShuffleLocation to;
    to.Name = from.Name;
    to.RegistrationPatterns = from.RegistrationPatterns;
    to.Airlines.reserve(from.Airlines.size());
    for (const tAirlineEntry& e : from.Airlines) {
        tShuffleAirline a;
        a.Airline = e.Airline;
        a.ConfiguredPercent = e.Percent;
        a.PlannedPercent = e.PlannedPercent;
        to.Airlines.push_back(std::move(a));
    }
    return to;
}

std::vector<tShuffleLocation> CopyLocations(const std::vector<tAirlineLocation>& from) {
    std::vector<tShuffleLocation> to;
    to.reserve(from.size());
    for (const tAirlineLocation& l : from) to.push_back(CopyLocation(l));
    return to;
}

void CommitLocation(const tShuffleLocation& from, tAirlineLocation& to) {
    // Only the counts the run produced go back into the configuration. Entries are matched by
    // position, which holds because CopyLocation kept the same order.
    to.TotalFlights = from.TotalFlights;
    const size_t n = std::min(from.Airlines.size(), to.Airlines.size());
    for (size_t i = 0; i < n; ++i) {
        to.Airlines[i].PlannedPercent = from.Airlines[i].PlannedPercent;
        to.Airlines[i].FlightCount = from.Airlines[i].FlightCount;
    }
}

void CommitLocations(const std::vector<tShuffleLocation>& from, std::vector<tAirlineLocation>& to) {
    // Positions pair up because CopyLocations copied the tables in order. The shorter length
    // bounds the loop in case the two differ.
    const size_t n = std::min(from.size(), to.size());
    for (size_t i = 0; i < n; ++i) CommitLocation(from[i], to[i]);
}

// Calls fn(location) for the global location and then every location of the
// five tables, in the order the rules and the logs walk them.
template <class Run, class Fn>
void ForEachLocation(Run& run, Fn&& fn) {
    // MatchAircraft relies on this order to list each airline's entries in rule order, and
    // WriteShuffleResultLog writes the tables in the same order.
    fn(run.Global);
    for (auto* table : {&run.Regions, &run.Countries, &run.States, &run.Cities, &run.Airports})
        for (auto& location : *table) fn(location);
}

const tFSAircraft* InstalledOf(const tPoolAircraft& a) {
    // FSAircraft is a position in gFSAircraft. An out-of-range position gives nullptr, and the
    // callers skip such a pool aircraft.
    if (a.FSAircraft < 0 || static_cast<size_t>(a.FSAircraft) >= gFSAircraft.size()) return nullptr;
    return &gFSAircraft[static_cast<size_t>(a.FSAircraft)];
}

// Where the rules of KLOD_AL.CFG serve a flight: the airport, city and state
// of the airport tried (first the home airport, then, while all the flight's
// airports share its country, the next leg's airport), its country, then with
// the visited-airports option the flight's other airports in turn, then the
// region of the last airport tried and the global rule. `choose` runs the
// aircraft choice at a location. The no-airline rule is the caller's.
struct Cascade {
    // Points into run.Global or one of the run's location tables, so the caller can count the
    // flight there and use that location's tail patterns.
    tShuffleLocation* ServedAt = nullptr;
    bool NoAirline = false;  // set by the caller when the no-airline rule served
    bool Unknown = false;    // the airport tried is not in the scenery
    std::string Tried;       // the code of the last airport tried
    // Airport and region patterns are only taken when none were set yet, while city, state and
    // country patterns overwrite. The last location reached therefore decides, except for the
    // airport and region levels.
    std::string Patterns;    // the fallback tail patterns
};

template <class Choose>
Cascade RunCascade(tShuffleRun& run, RunIndex& index, const tFlight& flight, const std::vector<int32_t>& legScenery,
                   Choose&& choose) {
    // Example: legs to B, C, A with A as home. Tried starts at A: its airport, city and state
    // rules are asked. If every leg's airport shares A's country, the rules of B and then C are
    // tried next. After that come the country's rules, then, with the option on, the visited
    // airports again, and finally the region and Global.
    Cascade c;
    const int32_t n = flight.LegCount();
    std::string& patterns = c.Patterns;
    std::string& tried = c.Tried;
    tShuffleLocation*& servedAt = c.ServedAt;
    tried = n > 0 ? flight.Legs[static_cast<size_t>(n - 1)].Destination.str() : std::string();
    int32_t triedScenery = -1;
    int32_t sameCountry = 0, visited = 0;
    for (;;) {
        triedScenery = index.Scenery(tried);
        // An unknown home or visited airport ends the cascade at once. The caller then skips the
        // no-airline pool and removes the flight.
        if (triedScenery < 0) {
            c.Unknown = true;
            return c;
        }
        // Copied rather than referenced, because a later Places() call for another airport writes
        // into the same vector.
        const SceneryPlaces places = index.Places(triedScenery);
        if (places.Airport >= 0) {
            tShuffleLocation& l = run.Airports[static_cast<size_t>(places.Airport)];
            if (patterns.empty()) patterns = l.RegistrationPatterns;
            if (choose(l)) servedAt = &l;
        }
        if (!servedAt && places.City >= 0) {
            tShuffleLocation& l = run.Cities[static_cast<size_t>(places.City)];
            patterns = l.RegistrationPatterns;
            if (choose(l)) servedAt = &l;
        }
        if (!servedAt && places.State >= 0) {
            tShuffleLocation& l = run.States[static_cast<size_t>(places.State)];
            patterns = l.RegistrationPatterns;
            if (choose(l)) servedAt = &l;
        }
        if (servedAt) return c;
        // All airports of the flight in the tried airport's country: try
        // the next leg's airport's own rules before the country's.
        bool sameAsTried = true;
        // This is checked again for each airport tried. Any leg whose airport is unknown (s < 0)
        // stops the same-country retries.
        for (const int32_t s : legScenery) {
            if (s < 0 || index.Places(s).CountryId != places.CountryId) {
                sameAsTried = false;
                break;
            }
        }
        // sameCountry counts up to n - 1 at most, so the home leg (the last one) is never tried a
        // second time this way.
        if (sameAsTried && sameCountry < n - 1) {
            tried = flight.Legs[static_cast<size_t>(sameCountry++)].Destination.str();
            continue;
        }
        if (places.Country >= 0) {
            tShuffleLocation& l = run.Countries[static_cast<size_t>(places.Country)];
            patterns = l.RegistrationPatterns;
            if (choose(l)) {
                servedAt = &l;
                return c;
            }
        }
        // The visited retries start again at the first leg. The caller's failed list keeps
        // locations that were already asked from being asked again.
        if (gCheckVisitedAirports && visited < n - 1) {
            tried = flight.Legs[static_cast<size_t>(visited++)].Destination.str();
            continue;
        }
        break;
    }

    // The region comes from the last airport tried, which is not always the home airport.
    // triedScenery is known to be valid here, because an unknown airport returned earlier.
    const SceneryPlaces places = index.Places(triedScenery);
    if (places.Region >= 0) {
        tShuffleLocation& l = run.Regions[static_cast<size_t>(places.Region)];
        if (patterns.empty()) patterns = l.RegistrationPatterns;
        if (choose(l)) servedAt = &l;
    }
    if (!servedAt && choose(run.Global)) servedAt = &run.Global;
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shuffle.log

bool ShuffleLog::Open() {
    // When the writer cannot be opened, no header is written and the caller reports the writer's
    // error.
    if (!writer_.Open()) return false;
    // ";" followed by 81 dashes, the same width as the title line.
    const std::string rule = ";" + std::string(81, '-');
    for (const char* line :
         {rule.c_str(), ";------------------------------- K L O D  L O G ----------------------------------",
          rule.c_str(), ";Format:", ";  Airline / Aircraft Title / Aircraft Class / UI Manufacture / UI Type",
          ";  Runway: Min. Runway Length / Min. Parking Radius / Min. Runway Surface",
          ";      (only added if no aircraft could be found)",
          ";  Aircraft Number / Tail Number / IFR-VFR / Departure ICAO / Destination ICAO /",
          ";      Min. Flight Level / Max. Flight Level / Min. Distance / Max. Distance /",
          ";      Location (Region, Country, State, City, Airport)", ";", rule.c_str(), ""})
        writer_.WriteLine(line);
    return true;
}

// ---------------------------------------------------------------------------
// Preparing a run

tShuffleRun StartShuffleRun(std::vector<tPlanAircraft> planAircraft) {
    tShuffleRun run;
    // The engine works on a copy of gFlights. The plan therefore stays unchanged until
    // CommitShuffleRun, and a failed run leaves it as it was.
    run.Flights = gFlights;
    run.PlanAircraft = std::move(planAircraft);
    return run;
}

void PlanShares(tShuffleLocation& location) {
    // A configured percent below 1 means "no fixed share". A fixed share is only kept while the
    // running sum stays at or below 100 and the airline has aircraft.
    int32_t sum = 0, open = 0, fixed = 0;
    for (tShuffleAirline& e : location.Airlines) {
        const bool hasAircraft = !e.Aircraft.empty();
        const int32_t p = e.ConfiguredPercent;
        // Airlines without aircraft are counted neither as open nor as fixed, so they take no part
        // of the remainder.
        if (p < 1) {
            if (hasAircraft) ++open;
        } else if (sum + p <= 100 && hasAircraft) {
            sum += p;
            ++fixed;
        } else {
            if (hasAircraft) ++open;
            // A percent that does not fit, or an airline without aircraft, is marked -1 and
            // handled like an open share from here on.
            e.ConfiguredPercent = -1;
        }
    }
    if (open > 0) {
        // Example: 30, 50 and 40, all with aircraft, plus one entry of -1. The 40 would reach 120,
        // so it turns to -1; open = 2, and share = (100 - 80) / 2 = 10. The planned percents
        // become 30, 50, 10 and 10.
        const int32_t share = static_cast<int32_t>(DivTrunc(100 - sum, open));
        for (tShuffleAirline& e : location.Airlines) {
            const int32_t p = e.ConfiguredPercent;
            // An entry still at a configured 0 keeps 0 in this branch, and an entry without
            // aircraft gets 0.
            e.PlannedPercent = p != -1 ? p : (e.Aircraft.empty() ? 0 : share);
        }
    } else if (fixed > 0) {
        // Example: only 30 and 50 are fixed. The 20 left over is split as 10 each, giving planned
        // percents of 40 and 60. When neither open nor fixed shares exist, PlannedPercent stays as
        // copied from the configuration.
        const int32_t share = static_cast<int32_t>(DivTrunc(100 - sum, fixed));
        for (tShuffleAirline& e : location.Airlines) {
            const int32_t p = e.ConfiguredPercent;
            e.PlannedPercent = p < 1 ? 0 : p + share;
        }
    }
}

void MatchAircraft(tShuffleRun& run) {
    // Working copies: the run counts into these, never into the configuration.
    run.Global = CopyLocation(gAirlineGlobal);
    run.Regions = CopyLocations(gAirlineRegions);
    run.Countries = CopyLocations(gAirlineCountries);
    run.States = CopyLocations(gAirlineStates);
    run.Cities = CopyLocations(gAirlineCities);
    run.Airports = CopyLocations(gAirlineAirports);
    // The no-airline pool starts empty with a 100 percent plan; it serves aircraft whose airline
    // text gives no key.
    run.NoAirline = tShuffleAirline{};
    run.NoAirline.PlannedPercent = 100;
    run.NoAirline.ConfiguredPercent = 100;

    // Every airline entry by its key (the aircraft's airline is read alike), in rule order.
    std::unordered_map<std::string, std::vector<tShuffleAirline*>, TextHash, std::equal_to<>> entries;
    ForEachLocation(run, [&](tShuffleLocation& location) {
        for (tShuffleAirline& e : location.Airlines) {
            const std::string key = modConfig::AirlineKey(e.Airline);
            // These pointers point into the run's location vectors, which stay unchanged until the
            // end of the run. An airline named in several locations collects one pointer per
            // entry.
            if (!key.empty()) entries[key].push_back(&e);
        }
    });
    // The installed aircraft by title; the first of a title keeps it.
    TextMap titles;
    // Titles are matched by case key. An installed title that occurs twice keeps its first
    // position, because emplace does not overwrite.
    titles.reserve(gFSAircraft.size());
    for (size_t i = 0; i < gFSAircraft.size(); ++i)
        titles.emplace(CaseKey(gFSAircraft[i].Title), static_cast<int32_t>(i));

    run.AircraftWithoutRule.clear();
    for (size_t p = 0; p < run.PlanAircraft.size(); ++p) {
        const int32_t installed = Find(titles, CaseKey(run.PlanAircraft[p].Title));
        // A plan aircraft whose title is not installed joins no pool, so it can serve no flight.
        if (installed < 0) continue;
        // The limits are read once here and marked Ready, so AssignAircraftToFlight does not read
        // them again for every flight.
        const tPoolAircraft pooled{static_cast<int32_t>(p), installed, 0,
                                   LimitsOf(gFSAircraft[static_cast<size_t>(installed)])};
        const tFSAircraft& x = gFSAircraft[static_cast<size_t>(installed)];
        const std::string airline = modConfig::AirlineKey(x.AtcAirline);
        if (airline.empty()) {
            run.NoAirline.Aircraft.push_back(pooled);
            continue;
        }
        const auto it = entries.find(airline);
        if (it == entries.end()) {
            // Such an aircraft is kept out of every pool and reported to the user. Its airline is
            // trimmed so the message shows it cleanly.
            run.AircraftWithoutRule.push_back({run.PlanAircraft[p].Title, Trim(x.AtcAirline)});
            continue;
        }
        // The same aircraft joins every entry of its airline, in every location, so whichever
        // location serves a flight can choose it.
        for (tShuffleAirline* e : it->second) e->Aircraft.push_back(pooled);
    }

    // Shares are planned after the pools are filled, because PlanShares needs to know which
    // airlines have aircraft.
    ForEachLocation(run, [](tShuffleLocation& location) { PlanShares(location); });

}

// ---------------------------------------------------------------------------
// One flight

tFlightLimits GetFlightLimits(const tFlight& flight, const std::vector<int32_t>& legDistance) {
    tFlightLimits limits;
    const size_t n = flight.Legs.size();
    const auto level = [&](size_t i) {
        // A level that is not a number stops the whole run. ShuffleFlightPlans catches the error
        // and reports it with the flight's number.
        const std::optional<int32_t> value = TryParseInt32(flight.Legs[i].FlightLevel);
        if (!value)
            throw ShuffleError("The flight level '" + flight.Legs[i].FlightLevel.str() + "' of leg " +
                               IntText(static_cast<int64_t>(i) + 1) + " is not a number.");
        return *value;
    };
    const auto update = [&](int32_t d, int32_t f) {
        limits.LongestLeg = std::max(limits.LongestLeg, d);
        limits.HighestLevel = std::max(limits.HighestLevel, f);
        limits.ShortestLeg = std::min(limits.ShortestLeg, d);
        limits.LowestLevel = std::min(limits.LowestLevel, f);
    };
    // With no legs, or with fewer distances than legs, the defaults of tFlightLimits are returned
    // unchanged, and no level is parsed.
    if (n == 0 || legDistance.size() < n) return limits;
    // Destination i to destination i + 1 is leg i + 1; the last destination
    // to the first (the home airport to the first destination) is leg 0.
    for (size_t i = 0; i + 1 < n; ++i) update(legDistance[i + 1], level(i));
    update(legDistance[0], level(n - 1));
    return limits;
}

tFlightLimits GetFlightLimits(const tFlight& flight) {
    std::vector<int32_t> distance(flight.Legs.size());
    for (size_t j = 0; j < distance.size(); ++j)
        distance[j] = modMath::GetAirportDistance(DepartureOf(flight, j), flight.Legs[j].Destination);
    return GetFlightLimits(flight, distance);
}

tAirportNeeds GetAirportNeeds(const std::vector<int32_t>& legScenery) {
    // 999999 stands for "no airport seen yet". The flight needs the shortest runway, the smallest
    // parking radius and the highest surface code among its known airports.
    int32_t runway = 999999, surface = 0, parking = 999999;
    for (const int32_t s : legScenery) {
        // Unknown airports (-1) place no demand. A flight with no known airport gets 0 runway, 0
        // parking and the "1" surface word.
        if (s < 0 || static_cast<size_t>(s) >= gSceneryAirports.size()) continue;
        const tSceneryAirport& a = gSceneryAirports[static_cast<size_t>(s)];
        runway = std::min({runway, a.LongestRunway1, a.LongestRunway2});
        surface = std::max({surface, a.RunwaySurface1, a.RunwaySurface2});
        parking = std::min(parking, a.MaxParkingRadius);
    }
    tAirportNeeds needs;
    needs.Runway = runway == 999999 ? 0 : runway;
    needs.Parking = parking == 999999 ? 0 : parking;
    static const char* const kWords[] = {"HARD", "SOFT", "WATER", "SNOW"};
    // Codes 1 to 4 name a surface, and any other code gives the word "1". SurfaceBit maps each
    // word to a bit, which LimitsOf sets from the aircraft's RunwayTypes.
    needs.SurfaceWord = surface >= 1 && surface <= 4 ? kWords[surface - 1] : "1";
    return needs;
}

std::string MakeRandomTailNumber(std::string_view patterns) {
    if (patterns.empty()) return {};
    // The patterns are a comma-separated list, and one of them is drawn for each tail number.
    const std::vector<std::string_view> list = SplitFields(patterns, ',');
    // The pattern is drawn even from a list of one, as every tail number takes one draw for it.
    const int32_t drawn = RoundHalfEven(static_cast<double>(list.size() - 1) * Random::Rnd());
    // The clamp keeps the index inside the list even if the rounded draw were to reach past its
    // ends.
    const std::string_view pattern = list[static_cast<size_t>(std::clamp<int32_t>(drawn, 0, int32_t(list.size()) - 1))];
    const auto digit = [] { return static_cast<char>('0' + RoundHalfEven(9 * Random::Rnd())); };
    const auto letter = [] { return static_cast<char>('A' + RoundHalfEven(25 * Random::Rnd())); };
    std::string tail;
    tail.reserve(pattern.size());
    // '!' gives a digit 0-9, '.' a letter A-Z, and '?' a letter or a digit on a coin draw. A '-'
    // is dropped when the remove-minus option is on, and every other character is copied. Example:
    // "N!!." can give "N47K".
    for (const char c : pattern) {
        if (c == '!') {
            tail += digit();
        } else if (c == '.') {
            tail += letter();
        } else if (c == '?') {
            tail += RoundHalfEven(Random::Rnd()) == 0 ? letter() : digit();
        } else if (c != '-' || !gRemoveMinus) {
            tail += c;
        }
    }
    return tail;
}

void GiveTailNumber(tShuffleRun& run, tFlight& flight, std::string_view patterns) {
    const std::string made = MakeRandomTailNumber(patterns);
    // The tail number is trimmed before it is tested and stored. A number the flight plans file
    // cannot hold leaves the flight's registration as it was.
    const std::string_view tail = TrimView(made);
    if (modConfig::FieldReadsBack(tail)) {
        flight.Registration = tail;
    } else if (run.TailNumbersKept++ == 0) {
        run.FirstTailNumberKept = made;
    }
}

std::string TailNumbersKeptText(const tShuffleRun& run) {
    // An empty text tells RunShuffleCommand to leave this sentence out of its closing message.
    if (run.TailNumbersKept == 0) return {};
    return CountText(run.TailNumbersKept, "flight kept its registration", "flights kept their registration") +
           ": the tail number '" + run.FirstTailNumberKept +
           "' made from a pattern of KLOD_AL.CFG holds a ',', ';', '//' or line break, which the flight plans file "
           "cannot hold.";
}

void SetFlightRules(const tFSAircraft& aircraft, tFlight& flight) {
    if (!gChangeIFRVFR) return;
    // Only VFR flights are changed, whatever the case of the text; IFR flights keep their rules
    // and legs.
    if (UCase(flight.FlightRules) != "VFR") return;
    // Class indexes 2 and 3 ("Micro Prop" and "Mid Prop" in ClassName) stay VFR. Every other class
    // turns the flight to IFR, and all legs then get the matching NumberMode.
    const bool smallProp = aircraft.ClassIndex == 2 || aircraft.ClassIndex == 3;
    if (!smallProp) flight.FlightRules = "IFR";
    for (tLeg& leg : flight.Legs) leg.NumberMode = smallProp ? "R" : "F";
}

namespace {
// Legs 1 to the last, then leg 0.
template <class Fn>
void ForEachLegFromSecond(tFlight& flight, Fn&& fn) {
    // Leg 0 runs from the home airport, so it is handled last, after the legs that follow it.
    const size_t n = flight.Legs.size();
    for (size_t j = 1; j < n; ++j) fn(j);
    if (n > 0) fn(0);
}
}  // namespace

void AdjustFlightLevel(tFlight& flight, const tFSAircraft& aircraft, const tLegGeometry* geometry,
                       modFlightSim::LevelStore* levels) {
    if (!gCheckFL) return;
    // Without a store from the caller, the levels that cannot be kept go into this local store and
    // are not reported.
    modFlightSim::LevelStore unreported;
    modFlightSim::LevelStore& store = levels ? *levels : unreported;
    // Precomputed geometry is used only when both vectors match the leg count. MeasureLegs clears
    // Course when courses were not asked for, so in that case the courses are computed here.
    const bool known = geometry && geometry->Course.size() == flight.Legs.size() &&
                       geometry->Distance.size() == flight.Legs.size();
    ForEachLegFromSecond(flight, [&](size_t j) {
        const ShortText& from = DepartureOf(flight, j);
        const ShortText& to = flight.Legs[j].Destination;
        const int32_t d = known ? geometry->Distance[j] : modMath::GetAirportDistance(from, to);
        const int32_t c = known ? geometry->Course[j] : modMath::GetAirportCourse(from, to);
        store.Store(flight.Legs[j].FlightLevel,
                    modFlightSim::GetFlightLevel(flight.FlightRules, d, c, aircraft, -1, false));
    });
}

void AdjustFlightTime(tFlight& flight, int32_t cruiseSpeed, const tLegGeometry* geometry) {
    // Without matching distances, each arrival is computed from the two airport codes instead.
    const bool known = geometry && geometry->Distance.size() == flight.Legs.size();
    ForEachLegFromSecond(flight, [&](size_t j) {
        tLeg& leg = flight.Legs[j];
        modFlightSim::StoreComputedArrival(
            leg,
            known ? modFlightSim::CalcArrivalTimeOver(geometry->Distance[j], leg.DepartureTime, flight.Period,
                                                      cruiseSpeed)
                  : modFlightSim::CalcArrivalTime(DepartureOf(flight, j), leg.Destination, leg.DepartureTime,
                                                  flight.Period, -1, cruiseSpeed),
            flight.Period);
    });
}

namespace {
constexpr const char* kSurfaceWords[] = {"HARD", "SOFT", "WATER", "SNOW", "1"};
// Returns the bit of the word's position in kSurfaceWords: "HARD" is 1 and "1" is 16. An unknown
// word gives 0, which no aircraft's Surfaces can match.
uint8_t SurfaceBit(std::string_view word) {
    for (uint8_t i = 0; i < 5; ++i)
        if (word == kSurfaceWords[i]) return static_cast<uint8_t>(1u << i);
    return 0;
}
}  // namespace

tAircraftLimits LimitsOf(const tFSAircraft& x) {
    tAircraftLimits l;
    l.MinFlightLevel = x.MinFlightLevel;
    l.MaxFlightLevel = x.MaxFlightLevel;
    l.MinRange = x.MinRange;
    l.MaxRange = x.MaxRange;
    l.RunwayLength = x.RunwayLength;
    l.MinParkingRadius = x.MinParkingRadius;
    l.Ready = true;
    // Every surface word found anywhere in RunwayTypes, ignoring case, adds its bit, so an
    // aircraft can accept several surfaces.
    for (uint8_t i = 0; i < 5; ++i)
        if (FindNoCase(x.RunwayTypes, kSurfaceWords[i]) != std::string_view::npos)
            l.Surfaces = static_cast<uint8_t>(l.Surfaces | (1u << i));
    return l;
}

std::string ClassName(int32_t classIndex) {
    static const char* const kNames[] = {"Not Used",  "Micro Prop", "Mid Prop",  "Large Prop",
                                         "Micro Jet", "Small Jet",  "Large Jet", "Huge Jet"};
    // The index is 1-based, so 1 gives "Not Used". Values outside 1..8 give "Unknown".
    return classIndex >= 1 && classIndex <= 8 ? kNames[classIndex - 1] : "Unknown";
}

bool AssignAircraftToFlight(tShuffleRun& run, tFlight& flight, std::span<tShuffleAirline> entries, int32_t total,
                            const tFlightLimits& limits, const tAirportNeeds& needs, ShuffleLog* log,
                            bool runwayLine, const tLegGeometry* geometry) {
    struct Candidate {
        size_t Airline;
        size_t Aircraft;
        bool OverPlan;
    };
    // The buffer is reused across calls, so each flight does not have to allocate a new one.
    static thread_local std::vector<Candidate> candidates;
    candidates.clear();
    const uint8_t surface = SurfaceBit(needs.SurfaceWord);
    int32_t over = 0, atOrBelow = 0;
    for (size_t e = 0; e < entries.size(); ++e) {
        const tShuffleAirline& entry = entries[e];
        // The share achieved so far is truncated. Example: 3 of 10 flights gives 30, so an entry
        // planned at 25 is over its plan and an entry planned at 30 is not.
        const int64_t achieved = total == 0 ? 0 : DivTrunc(int64_t{entry.FlightCount} * 100, total);
        const bool overPlan = entry.PlannedPercent < achieved;
        for (size_t k = 0; k < entry.Aircraft.size(); ++k) {
            const tFSAircraft* installed = InstalledOf(entry.Aircraft[k]);
            if (!installed) continue;
            // Pool aircraft made by MatchAircraft carry Ready limits. Any other pool aircraft has
            // its limits read from the installed aircraft.
            const tAircraftLimits x =
                entry.Aircraft[k].Limits.Ready ? entry.Aircraft[k].Limits : LimitsOf(*installed);
            // One test of all limits (their outcomes vary from aircraft to aircraft).
            const bool levelsFit = limits.LowestLevel >= x.MinFlightLevel && limits.HighestLevel <= x.MaxFlightLevel;
            // The terms are combined with non-short-circuit & and |, so all are evaluated. With
            // the flight-level option on, levels never exclude an aircraft, because
            // AdjustFlightLevel sets them after the choice.
            const bool fits = (levelsFit | gCheckFL) & (limits.ShortestLeg >= x.MinRange) &
                              (limits.LongestLeg <= x.MaxRange) & (x.RunwayLength <= needs.Runway) &
                              (x.MinParkingRadius <= needs.Parking) & ((x.Surfaces & surface) != 0);
            if (!fits) continue;
            candidates.push_back({e, k, overPlan});
            ++(overPlan ? over : atOrBelow);
        }
    }
    if (candidates.empty()) {
        // The "Runway:" line is only written for the no-airline pool, the last attempt. This
        // matches the Shuffle.log header, which says the line is added only if no aircraft could
        // be found.
        if (runwayLine && log)
            log->WriteLine("Runway: " + IntText(needs.Runway) + "/" + IntText(needs.Parking) + "/" + needs.SurfaceWord);
        return false;
    }
    // When both kinds are present, only aircraft of airlines at or below their plan remain. This
    // steers the flights toward the planned shares.
    if (candidates.size() > 1 && over >= 1 && atOrBelow >= 1)
        std::erase_if(candidates, [](const Candidate& c) { return c.OverPlan; });
    // A single candidate is taken without a draw.
    const Candidate chosen = candidates.size() == 1 ? candidates[0]
                                                    : candidates[static_cast<size_t>(DrawIndex(candidates.size()))];

    tShuffleAirline& entry = entries[chosen.Airline];
    tPoolAircraft& pooled = entry.Aircraft[chosen.Aircraft];
    // A pool aircraft that is no plan aircraft cannot fly the flight.
    if (pooled.PlanAircraft < 0 || static_cast<size_t>(pooled.PlanAircraft) >= run.PlanAircraft.size()) return false;
    // InstalledOf returned non-null for every candidate in the loop above, so this dereference is
    // valid.
    const tFSAircraft& x = *InstalledOf(pooled);
    tPlanAircraft& plan = run.PlanAircraft[static_cast<size_t>(pooled.PlanAircraft)];
    // The use counts feed Shuffle Result.log, and FlightCount feeds the next flight's achieved
    // share at this location.
    ++plan.UseCount;
    ++pooled.UseCount;
    ++entry.FlightCount;
    flight.AircraftId = plan.AircraftId;
    // The rules are set first because GetFlightLevel reads flight.FlightRules; the arrival times
    // follow the chosen aircraft's cruise speed.
    SetFlightRules(x, flight);
    AdjustFlightLevel(flight, x, geometry, &run.Levels);
    AdjustFlightTime(flight, x.CruiseSpeed, geometry);
    if (log) {
        // An airline that is blank once trimmed is logged as "No Airline".
        const std::string airline = TrimView(x.AtcAirline).empty() ? std::string("No Airline") : x.AtcAirline;
        log->WriteLine(airline + "/" + x.Title + "/" + ClassName(x.ClassIndex) + "/" + x.UiManufacturer + "/" +
                       x.UiType);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The engine

ShuffleOutcome ShuffleFlightPlans(const fs::path& planPath, tShuffleRun& run, WindowRef owner) {
    UI().ProgressStep("Getting Flight Simulator Scenery ...", 4, 2);
    UI().DoEvents();
    // The scenery is loaded again on every run before any look-up. RunIndex and GetAirportNeeds
    // read gSceneryAirports afterwards.
    modAFDBGL::LoadAFDAirports(gSceneryAirports, gSceneryAirportCount);
    if (gSceneryAirports.empty()) {
        // Without airports every flight would be removed as unknown.
        modMsgBox::MsgBoxEx(
            "No airports of the Flight Simulator scenery are known, so no flight could be matched. Nothing was "
            "changed.",
            MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
        // NoScenery lets RunShuffleCommand report the run as cancelled rather than as an error,
        // because nothing was changed.
        return ShuffleOutcome::NoScenery;
    }

    int64_t current = -1;  // the flight being handled, for the error message
    std::unique_ptr<ShuffleLog> log;
    try {
        UI().ProgressStep("Matching Aircraft ...", 4, 2);
        UI().DoEvents();
        // Matching and the index come before the log and the loop: the index keys its positions on
        // the location tables this call has just copied.
        MatchAircraft(run);

        UI().ProgressStep("Preparing Cache ...", 4, 2);
        UI().DoEvents();
        RunIndex index(run);

        const fs::path folder = planPath.parent_path();
        // Shuffle.log is only written while debugging is on. A log that cannot be opened stops the
        // run before any flight is changed.
        if (gDebugOn) {
            const fs::path logFile = PathResolve::FileAsItLies(folder / "Shuffle.log");
            log = std::make_unique<ShuffleLog>(logFile, planPath);
            if (!log->Open()) {
                const std::string reason = log->Error();
                log.reset();
                throw ShuffleError(FileNotWrittenMessage(logFile, reason));
            }
        }

        Cpu::ClearUpperVectorState();
        const size_t count = run.Flights.size();
        // The bar runs over the flights plus one step and is capped to fit the int32 range of
        // ProgressStep.
        const int32_t barMax = static_cast<int32_t>(std::min<size_t>(count + 1, INT32_MAX));
        UI().ProgressStep("Rearranging Flightplan ...", barMax, 0);
        UI().DoEvents();

        std::vector<int32_t> legScenery;
        tLegGeometry geometry;
        std::vector<const tShuffleLocation*> failed;
        int32_t handled = 0;
        for (size_t i = 0; i < count; ++i) {
            tFlight& flight = run.Flights[i];
            if (flight.Removed) continue;
            // The position is 0-based here; the error message adds 1.
            current = static_cast<int64_t>(i);
            // The progress and the event loop are updated after every 1001 flights handled;
            // removed flights are not counted.
            if (++handled > 1000) {
                handled = 0;
                UI().ProgressStep("Rearranging Flightplan ...", barMax,
                                  static_cast<int32_t>(std::min<size_t>(i + 1, INT32_MAX)));
                UI().DoEvents();
                Cpu::ClearUpperVectorState();  // the events may have drawn
            }

            legScenery.clear();
            // Each leg's destination is looked up once per flight. The cascade, GetAirportNeeds
            // and the same-country test all share the result.
            for (const tLeg& leg : flight.Legs) legScenery.push_back(index.Scenery(leg.Destination));
            // Courses are measured only when the flight-level option will use them.
            MeasureLegs(index, flight, gCheckFL, geometry);
            const tFlightLimits limits = GetFlightLimits(flight, geometry.Distance);
            const tAirportNeeds needs = GetAirportNeeds(legScenery);
            // A location that found nothing for this flight finds nothing again
            // (a failed choice changes nothing and draws nothing): the retries of
            // the visited airports do not ask it twice.
            failed.clear();
            const auto choose = [&](tShuffleLocation& location) {
                if (std::find(failed.begin(), failed.end(), &location) != failed.end()) return false;
                if (AssignAircraftToFlight(run, flight, location.Airlines, location.TotalFlights, limits, needs,
                                           log.get(), false, &geometry))
                    return true;
                failed.push_back(&location);
                return false;
            };

            Cascade c = RunCascade(run, index, flight, legScenery, choose);
            // The no-airline pool is tried only when no location served the flight and no tried
            // airport was unknown. It is given a total of 0, so its achieved share is always 0 and
            // no candidate counts as over plan.
            if (!c.ServedAt && !c.Unknown)
                c.NoAirline = AssignAircraftToFlight(run, flight, std::span<tShuffleAirline>(&run.NoAirline, 1), 0,
                                                     limits, needs, log.get(), true, &geometry);
            tShuffleLocation* const servedAt = c.ServedAt;
            const std::string& patterns = c.Patterns;

            if (servedAt) {
                ++run.Remaining;
                // The flight is counted at the location that served it; this count becomes the
                // next flight's total there.
                ++servedAt->TotalFlights;
                // Tail numbers come only from the serving location's own patterns, not from the
                // cascade's fallback.
                if (gGenerateTailNumber && !servedAt->RegistrationPatterns.empty())
                    GiveTailNumber(run, flight, servedAt->RegistrationPatterns);
                if (log) {
                    const std::string& name = servedAt == &run.Global ? std::string("Global") : servedAt->Name;
                    log->WriteLine(flight.AircraftId + "/" + FlightLineFields(flight, limits) + "/" + name);
                    log->WriteLine("");
                }
            } else if (c.NoAirline) {
                ++run.Remaining;
                // A no-airline flight takes the patterns the cascade gathered on its way, or
                // Global's when there were none.
                if (gGenerateTailNumber) {
                    if (!patterns.empty())
                        GiveTailNumber(run, flight, patterns);
                    else if (!run.Global.RegistrationPatterns.empty())
                        GiveTailNumber(run, flight, run.Global.RegistrationPatterns);
                }
                if (log) {
                    log->WriteLine(flight.AircraftId + "/" + FlightLineFields(flight, limits) + "/No Airline");
                    log->WriteLine("");
                }
            } else {
                // A flight no aircraft could serve stays in the run, marked removed. Later runs
                // skip it, and the result counts it under Removed.
                flight.Removed = true;
                ++run.Removed;
                if (log) {
                    if (c.Unknown)
                        log->WriteLine("ICAO " + c.Tried + " unknown. Please check your Airport configuration.");
                    log->WriteLine("NO AIRCRAFT/" + FlightLineFields(flight, limits));
                    log->WriteLine("");
                }
            }
        }
        current = -1;

        if (log) {
            // Commit makes the log appear; a failure here fails the whole run, before the summary
            // is written.
            const bool written = log->Commit();
            const std::string reason = log->Error();
            log.reset();
            if (!written)
                throw ShuffleError(FileNotWrittenMessage(PathResolve::FileAsItLies(folder / "Shuffle.log"), reason));
            // The summary is a report on the run, not part of it: the run stands without it.
            std::string error;
            // The summary is only written when the debug log is on. A failure is only recorded,
            // and RunShuffleCommand adds it to its closing message.
            if (!WriteShuffleResultLog(planPath, run, &error)) run.SummaryError = error;
        }

        UI().ProgressStep("Cleaning Cache ...", 4, 2);
        UI().DoEvents();
        return ShuffleOutcome::Completed;
    } catch (const std::exception& e) {
        // The log of the flights handled so far is kept for the diagnosis.
        if (log) log->Commit();
        // The flight number is 1-based and is given only when the error came up while a flight was
        // being handled.
        const std::string where = current >= 0 ? "Error (Flight " + IntText(current + 1) + "):" : "Error:";
        modMsgBox::MsgBoxEx(where + "\r\n" + e.what(), MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
        return ShuffleOutcome::Failed;
    }
}

// ---------------------------------------------------------------------------
// Shuffle Result.log

namespace {

void WritePool(AtomicFileWriter& out, const std::string& indent, const tShuffleAirline& entry) {
    // Each pool aircraft gets its own line with its use count. An aircraft no longer installed is
    // written with an empty title.
    out.WriteLine(indent + "Aircraft (" + IntText(static_cast<int64_t>(entry.Aircraft.size())) + "):");
    for (const tPoolAircraft& a : entry.Aircraft) {
        const tFSAircraft* x = InstalledOf(a);
        out.WriteLine(indent + "\t" + (x ? x->Title : std::string()) + ": " + IntText(a.UseCount) + " flights");
    }
}

void WriteLocation(AtomicFileWriter& out, const std::string& heading, const tShuffleLocation& location) {
    const std::string d(66, '-');
    out.WriteLine(d);
    out.WriteLine(heading);
    out.WriteLine("Airlines: " + IntText(static_cast<int64_t>(location.Airlines.size())));
    out.WriteLine("Total flights: " + IntText(location.TotalFlights));
    out.WriteLine(d);
    out.WriteLine("");
    out.WriteLine("");
    for (const tShuffleAirline& e : location.Airlines) {
        out.WriteLine("\t" + d);
        out.WriteLine("\tAirline: " + e.Airline);
        out.WriteLine("\tTotal flights: " + IntText(e.FlightCount));
        out.WriteLine("\tPlaned Percent: " + IntText(e.PlannedPercent));
        // The achieved share is given to two decimals. Example: 3 of 8 flights writes 37.50. A
        // location with no flights writes 0, which avoids a division by zero.
        if (location.TotalFlights != 0) {
            char share[64];
            std::snprintf(share, sizeof share, "%.2f",
                          static_cast<double>(int64_t{e.FlightCount} * 100) / location.TotalFlights);
            out.WriteLine(std::string("\tAchieved Percent: ") + share);
        } else {
            out.WriteLine("\tAchieved Percent: 0");
        }
        WritePool(out, "\t", e);
        out.WriteLine("\t" + d);
        out.WriteLine("");
        out.WriteLine("");
    }
}

}  // namespace

bool WriteShuffleResultLog(const fs::path& planPath, const tShuffleRun& run, std::string* error) {
    // The file sits beside the plan. AtomicFileWriter only replaces an existing file when Commit
    // succeeds.
    const fs::path target = PathResolve::FileAsItLies(planPath.parent_path() / "Shuffle Result.log");
    AtomicFileWriter out(target);
    out.TakeAttributesOf(planPath);  // as private or shared as the plan it reports on
    // Fills in the error text for the caller, when one was asked for, and returns false so each
    // failure point can return it directly.
    const auto fail = [&] {
        if (error) *error = FileNotWrittenMessage(target, out.Error());
        return false;
    };
    if (!out.Open()) return fail();
    const std::string d(66, '-');
    out.WriteLine(d);
    // The no-airline pool comes first, then Global and the five tables in ForEachLocation's order.
    out.WriteLine("No Airline: ");
    out.WriteLine("Total flights: " + IntText(run.NoAirline.FlightCount));
    WritePool(out, "\t", run.NoAirline);
    out.WriteLine("\t" + d);
    out.WriteLine("");
    out.WriteLine("");
    WriteLocation(out, "Region: Global", run.Global);
    for (const auto& [table, heading] :
         {std::pair{&run.Regions, "Region: "}, std::pair{&run.Countries, "Country: "},
          std::pair{&run.States, "State: "}, std::pair{&run.Cities, "City: "}, std::pair{&run.Airports, "Airport: "}})
        for (const tShuffleLocation& location : *table) WriteLocation(out, heading + location.Name, location);
    // Write errors are left for Commit to report: only Open and Commit are checked.
    if (!out.Commit()) return fail();
    return true;
}

// ---------------------------------------------------------------------------
// Commit

void CommitShuffleRun(tShuffleRun&& run) {
    // The plan takes the run's flights and aircraft by move, so the run must not be used after
    // this call.
    gFlights = std::move(run.Flights);
    gPlanAircraft = std::move(run.PlanAircraft);
    // Only counts go back into the configuration; pools and the -1 marks that PlanShares set stay
    // in the run.
    CommitLocation(run.Global, gAirlineGlobal);
    CommitLocations(run.Regions, gAirlineRegions);
    CommitLocations(run.Countries, gAirlineCountries);
    CommitLocations(run.States, gAirlineStates);
    CommitLocations(run.Cities, gAirlineCities);
    CommitLocations(run.Airports, gAirlineAirports);
}

}  // namespace modTraffic
