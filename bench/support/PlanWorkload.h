#pragma once
// A generated flight-plan set for the benchmarks: the airports, aircraft and
// flight plans files written line by line (weekly and hourly periods, fixed
// arrivals and touch-and-go legs, both number modes).

#include <filesystem>
#include <string>

struct PlanWorkload {
    int Flights = 100000;
    int Airports = 2000;
    int Aircraft = 500;
    unsigned Seed = 20021;
};

// "KAAA", "KAAB", ... one code per airport number.
std::string BenchAirportCode(int i);
// The title of plan aircraft number i (1-based): "Bench Aircraft <i> Paint".
std::string BenchAircraftTitle(int i);
// Writes Airports_Bench.txt, Aircraft_Bench.txt and FlightPlans_Bench.txt into
// the folder; returns the flight plans file.
std::filesystem::path GeneratePlanSet(const std::filesystem::path& folder, const PlanWorkload& workload);

// Makes set number `setIndex` of a project collide with the sets before it:
// every odd aircraft of its aircraft file gets a title of its own, so its id
// names another aircraft than the same id in the earlier sets (set 0 is left
// as it is). `extraLines` (CR LF ended) are added at the end.
void MakeAircraftIdsCollide(const std::filesystem::path& aircraftFile, int setIndex,
                            const std::string& extraLines = "");

// A generated simulator install whose aircraft the generated plans use:
// `Folders` aircraft.cfg files of `Variations` variations; variation v of
// folder a is titled BenchAircraftTitle(a * Variations + v + 1), so the plan's
// first aircraft are installed. Each variation has a random one of `Airlines`
// airlines, one of 40 manufacturers and 90 UI types; with Models, each folder
// has a small model and its model.cfg.
struct InstallWorkload {
    int Folders = 2000;
    int Variations = 4;
    int Airlines = 300;
    unsigned Seed = 8000;
    bool Models = true;
};
void GenerateInstall(const std::filesystem::path& install, const InstallWorkload& workload);
