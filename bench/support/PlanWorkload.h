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
