#pragma once
// The shuffle engine: every flight of the plan gets a new aircraft (and with it
// an airline, possibly a tail number, flight rules, flight levels and arrival
// times) from the ticked installed aircraft, by the airline rules of
// KLOD_AL.CFG for the places the flight visits and by the limits of the
// aircraft's class; a flight that nothing fits is marked removed.
//
// A run is transactional: it works on a tShuffleRun holding copies of the
// flights, the new plan aircraft list and the airline counters, and only
// CommitShuffleRun puts them into the plan set and the airline tables. A run
// that stops on an error leaves the plan set exactly as it was.
//
// Random draws come from the program-wide generator (Random::Rnd), which the
// program seeds once at start; a test seeds it and gets the same run twice.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/FlightLevels.h"
#include "core/util/AtomicWrite.h"

struct tFSAircraft;
struct tSceneryAirport;

namespace modTraffic {

// The class limits of an installed aircraft as the choice tests them.
struct tAircraftLimits {
    int32_t MinFlightLevel = -1, MaxFlightLevel = -1, MinRange = -1, MaxRange = -1;
    int32_t RunwayLength = -1, MinParkingRadius = -1;
    uint8_t Surfaces = 0;  // bit per surface word found in RunwayTypes: HARD, SOFT, WATER, SNOW, "1"
    bool Ready = false;    // filled from an installed aircraft
};
tAircraftLimits LimitsOf(const tFSAircraft& aircraft);

// One aircraft in an airline's pool: the plan aircraft it became (position in
// the run's PlanAircraft, whose AircraftId the flight receives), the installed
// aircraft it stands for (position in gFSAircraft, whose class limits are
// tested), and the flights given to it through this pool in this run.
struct tPoolAircraft {
    int32_t PlanAircraft = -1;
    int32_t FSAircraft = -1;
    int32_t UseCount = 0;
    tAircraftLimits Limits;  // of the installed aircraft, kept beside it for the choice
};

// One airline of a location for one run.
struct tShuffleAirline {
    std::string Airline;            // as configured
    int32_t ConfiguredPercent = -1;  // this run's working copy of the configured share
    int32_t PlannedPercent = 0;     // share planned for this run
    int32_t FlightCount = 0;        // flights given to the airline in this run
    std::vector<tPoolAircraft> Aircraft;
};

// One location (global, region, country, state, city or airport) for one run.
struct tShuffleLocation {
    std::string Name;
    std::string RegistrationPatterns;
    int32_t TotalFlights = 0;
    std::vector<tShuffleAirline> Airlines;
};

// The flight's measure: levels and leg distances over its circle of legs.
struct tFlightLimits {
    int32_t HighestLevel = -1;
    int32_t LongestLeg = -1;
    int32_t LowestLevel = 999999;
    int32_t ShortestLeg = 999999;
};

// What the flight's known airports ask of an aircraft: the shortest of their
// longest runways, the hardest surface group (as its word), the smallest of
// their largest parking radii.
struct tAirportNeeds {
    int32_t Runway = 0;
    int32_t Parking = 0;
    std::string SurfaceWord = "1";  // "HARD", "SOFT", "WATER", "SNOW", or "1"
};

// The distance (and, when levels are corrected, the course) of every leg of a
// flight, from its departure airport to its destination, worked out once per
// flight and shared by the measure, the levels and the arrival times.
struct tLegGeometry {
    std::vector<int32_t> Distance;
    std::vector<int32_t> Course;  // empty when not needed
};


// An error that ends the run (shown as "Error (Flight n):" and its text).
class ShuffleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shuffle.log, written while the run goes and committed when it ends. It lies
// beside the plan and tells of its flights, so it takes the plan file's bits
// and group: a private plan leaves a private log.
class ShuffleLog {
public:
    ShuffleLog(std::filesystem::path target, std::filesystem::path planPath) : writer_(std::move(target)) {
        writer_.TakeAttributesOf(std::move(planPath));
    }
    // Creates the file and writes its header; false (with Error()) when it cannot.
    bool Open();
    void WriteLine(std::string_view line) { writer_.WriteLine(line); }
    bool Commit() { return writer_.Commit(); }
    const std::string& Error() const { return writer_.Error(); }
    const std::filesystem::path& Target() const { return writer_.Target(); }

private:
    AtomicFileWriter writer_;
};

// A ticked aircraft whose airline no airline rule names: its title and its
// atc_airline as the aircraft writes it (blanks at the ends taken off).
struct tAircraftWithoutRule {
    std::string Title;
    std::string Airline;
};

// The state of one run.
struct tShuffleRun {
    std::vector<tFlight> Flights;             // working copy of gFlights
    std::vector<tPlanAircraft> PlanAircraft;  // the new plan aircraft list
    tShuffleLocation Global;
    std::vector<tShuffleLocation> Regions, Countries, States, Cities, Airports;
    tShuffleAirline NoAirline;  // the ticked aircraft without airline
    int32_t Removed = 0;        // flights marked removed in this run
    int32_t Remaining = 0;      // flights that got an aircraft in this run
    // Plan aircraft with an airline that no rule of KLOD_AL.CFG names, in plan
    // aircraft order: they are in no pool and serve no flight (found by
    // MatchAircraft).
    std::vector<tAircraftWithoutRule> AircraftWithoutRule;
    // Why "Shuffle Result.log" could not be written (file and reason); empty
    // when it was, or was not asked for. The summary is only a report: a run
    // that could not write it is still complete.
    std::string SummaryError;
    // Levels and tail numbers the flight plans file could not hold: the legs
    // and flights kept theirs (AdjustFlightLevel, GiveTailNumber).
    modFlightSim::LevelStore Levels;
    int32_t TailNumbersKept = 0;
    std::string FirstTailNumberKept;
};

// A run over copies of the current plan set: the flights of gFlights and the
// given plan aircraft list.
tShuffleRun StartShuffleRun(std::vector<tPlanAircraft> planAircraft);

// Prepares the airline rules for a run: working copies of the six location
// tables of KLOD_AL.CFG with their counters at 0, every plan aircraft pooled
// under each airline entry named by its installed aircraft's atc_airline
// (both read as modConfig::AirlineKey reads them), the aircraft without
// airline in the no-airline pool, and the planned shares of every location.
// An aircraft whose airline no entry names is listed in AircraftWithoutRule.
void MatchAircraft(tShuffleRun& run);

// The planned shares of one location from the working copies of the
// configured shares and the pool sizes. An entry whose share cannot be
// granted gets -1 in its working copy (the configuration keeps its value).
void PlanShares(tShuffleLocation& location);

// The flight's measure. A leg level that is not a number throws ShuffleError.
tFlightLimits GetFlightLimits(const tFlight& flight);
// The same from the legs' own distances (leg j from its departure airport).
tFlightLimits GetFlightLimits(const tFlight& flight, const std::vector<int32_t>& legDistance);

// The requirements of the airports among the flight's leg destinations that
// the scenery knows (position in gSceneryAirports per leg, -1 = unknown).
tAirportNeeds GetAirportNeeds(const std::vector<int32_t>& legScenery);

// A tail number from a pattern list ("D-!!!!,N!!!.."): one pattern drawn,
// "!" a digit, "." a capital letter, "?" either; "-" removed with gRemoveMinus.
std::string MakeRandomTailNumber(std::string_view patterns);
// Gives the flight a tail number from the pattern list, as the flight plans
// file will read it back: without blanks at its ends. One that would still be
// read otherwise (a pattern holding ";", "//" ...) leaves the flight its
// registration and is counted in the run; TailNumbersKeptText says so ("" when
// none was kept).
void GiveTailNumber(tShuffleRun& run, tFlight& flight, std::string_view patterns);
std::string TailNumbersKeptText(const tShuffleRun& run);

// With gChangeIFRVFR: a VFR flight given a micro or mid prop keeps VFR and
// every leg gets number mode "R"; given any other class it becomes IFR with
// every leg "F". Other flights stay as they are.
void SetFlightRules(const tFSAircraft& aircraft, tFlight& flight);

// With gCheckFL, new flight levels for the aircraft on every leg (legs 1 to
// the last, then leg 0).
// The legs' distances and courses come from `geometry` when given.
// A level the flight plans file cannot hold leaves the leg its level, counted in
// `levels` when given.
void AdjustFlightLevel(tFlight& flight, const tFSAircraft& aircraft, const tLegGeometry* geometry = nullptr,
                       modFlightSim::LevelStore* levels = nullptr);

// New arrival times from the cruise speed on every leg (legs 1 to the last,
// then leg 0); departure times stay.
void AdjustFlightTime(tFlight& flight, int32_t cruiseSpeed, const tLegGeometry* geometry = nullptr);

// Chooses an aircraft for the flight among the pools of `entries` (their
// pools, `total` flights of their location so far) that passes the class
// limits, keeping the planned shares. On success the flight, the plan
// aircraft's and pool's use counts and the entry's flight count change, the
// aircraft line is logged, and the result is true. Nothing passing (or a pool
// aircraft that is no plan aircraft) gives false; with `runwayLine` the
// runway line is logged then.
bool AssignAircraftToFlight(tShuffleRun& run, tFlight& flight, std::span<tShuffleAirline> entries, int32_t total,
                            const tFlightLimits& limits, const tAirportNeeds& needs, ShuffleLog* log,
                            bool runwayLine, const tLegGeometry* geometry = nullptr);

// The class name of a class index ("Large Jet"), "Unknown" for none.
std::string ClassName(int32_t classIndex);

// How a run ended.
enum class ShuffleOutcome {
    Completed,  // every flight handled, logs written: ready to commit
    NoScenery,  // the scenery table is empty: stopped before anything, after a message
    Failed,     // an error, after its message; nothing is to be committed
};

// The engine: loads the scenery (on first use), matches the aircraft, and
// handles every flight of the run not already removed; with gDebugOn writes
// Shuffle.log and "Shuffle Result.log" into the folder of planPath (a summary
// that cannot be written is noted in run.SummaryError, and the run completes).
// Messages are centred on `owner`.
ShuffleOutcome ShuffleFlightPlans(const std::filesystem::path& planPath, tShuffleRun& run, WindowRef owner);

// Writes "Shuffle Result.log" into the folder of planPath from the run's
// counters and pools. False (with the reason in `error`) when it cannot.
bool WriteShuffleResultLog(const std::filesystem::path& planPath, const tShuffleRun& run,
                           std::string* error = nullptr);

// Puts a completed run into the plan set (gFlights, gPlanAircraft) and its
// counters (TotalFlights, PlannedPercent, FlightCount) into the airline
// tables. The configured shares stay.
void CommitShuffleRun(tShuffleRun&& run);

}  // namespace modTraffic
