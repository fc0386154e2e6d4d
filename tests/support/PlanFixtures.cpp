/*
 * Builds a small fixed plan set for tests. Leg and Flight assemble the records, and the Small
 * functions supply four airports, three aircraft and three flights. InstallSmallPlan puts these
 * straight into the plan-set globals. WritePlanFiles writes them as the three traffic files with
 * CR LF line ends. SameFlight compares flights field by field, including Removed.
 */
#include "PlanFixtures.h"

#include <fstream>

#include "core/model/PlanFiles.h"

namespace PlanFixtures {

tLeg Leg(const std::string& departure, const std::string& arrival, const std::string& level,
         const std::string& number, const std::string& destination, const std::string& mode, bool fixedEta,
         bool touchAndGo) {
    tLeg leg;
    leg.DepartureTime = departure;
    leg.ArrivalTime = arrival;
    leg.FixedEta = fixedEta;
    leg.TouchAndGo = touchAndGo;
    leg.FlightLevel = level;
    leg.NumberMode = mode;
    leg.FlightNumber = number;
    leg.Destination = destination;
    return leg;
}

tFlight Flight(const std::string& aircraftId, const std::string& registration, const std::string& percent,
               const std::string& period, const std::string& rules, std::vector<tLeg> legs) {
    tFlight f;
    f.AircraftId = aircraftId;
    f.Registration = registration;
    f.Percent = percent;
    f.Period = period;
    f.FlightRules = rules;
    f.Legs = std::move(legs);
    return f;
}

std::vector<tPlanAirport> SmallAirports() {
    // Coordinates stay as text, with '*' for the degree sign, and are written to the file
    // unchanged.
    return {
        {"KLAX", "N33* 56.55'", "W118* 24.48'", "126"},
        {"KSFO", "N37* 37.17'", "W122* 22.49'", "13"},
        {"KSEA", "N47* 26.99'", "W122* 18.47'", "433"},
        {"EGLL", "N51* 28.65'", "W0* 27.68'", "83"},
    };
}

std::vector<tPlanAircraft> SmallAircraft() {
    // The ids skip AC#3 to AC#6, so the highest aircraft number (7) differs from the count of
    // aircraft (3).
    return {
        {"AC#1", "Boeing 737-800 Paint1", "450", 0},
        {"AC#2", "Airbus A320 Paint2", "447", 0},
        {"AC#7", "Dash 8 Paint3", "270", 0},
    };
}

std::vector<tFlight> SmallFlights() {
    // The weekly flight uses day-prefixed times such as "1/07:00:00", and the others use clock
    // times. AC#2's second leg runs from 20:00 to 06:00 across midnight. AC#2's first leg has a
    // fixed ETA, and AC#7's first leg is a touch and go.
    return {
        Flight("AC#1", "N101QA", "75%", "WEEK", "IFR",
               {Leg("1/07:00:00", "1/08:30:00", "310", "101", "KSFO"),
                Leg("1/09:30:00", "1/11:30:00", "350", "102", "KSEA"),
                Leg("1/13:00:00", "1/16:00:00", "330", "103", "KLAX")}),
        Flight("AC#2", "G-QLMA", "50%", "24Hr", "IFR",
               {Leg("10:00:00", "18:00:00", "370", "201", "EGLL", "R", true, false),
                Leg("20:00:00", "06:00:00", "360", "202", "KLAX", "R")}),
        Flight("AC#7", "C-GQLM", "20%", "12Hr", "VFR",
               {Leg("06:00:00", "07:15:00", "095", "3301", "KSEA", "F", false, true),
                Leg("08:00:00", "09:15:00", "085", "3302", "KSFO")}),
    };
}

void UsePlanPath(const std::filesystem::path& flightPlansFile) {
    gPlanPath = flightPlansFile;
    // The suffix is derived from the same path, so gPlanPath and gPlanSuffix stay in step.
    gPlanSuffix = GetFlightplanSuffix(flightPlansFile);
}

void InstallSmallPlan(const std::filesystem::path& folder, const std::string& suffix) {
    // Resets first so nothing from an earlier test remains.
    ResetPlanSet();
    gPlanAirports = SmallAirports();
    // Rebuilt once gPlanAirports is replaced, so the index reflects the new list.
    RebuildPlanAirportIndex();
    gPlanAircraft = SmallAircraft();
    // 7 is the highest aircraft number (AC#7), not the number of aircraft.
    gMaxAircraftNumber = 7;
    gFlights = SmallFlights();
    // 3 + 2 + 2 legs across the three small flights.
    gLegCount = 7;
    UsePlanPath(folder / ("FlightPlans" + suffix + ".txt"));
}

std::filesystem::path WritePlanFiles(const std::filesystem::path& folder, const std::string& suffix,
                                     const std::vector<tFlight>& flights, const std::vector<tPlanAircraft>& aircraft,
                                     const std::vector<tPlanAirport>& airports) {
    // Creates the folder and its parents, so the folder may not yet exist.
    std::filesystem::create_directories(folder);
    const auto plans = folder / ("FlightPlans" + suffix + ".txt");
    {
        std::ofstream out(plans, std::ios::binary);
        // Flight lines come from modConfig::FlightLine, so they follow the program's own format
        // for that file.
        for (const auto& f : flights) out << modConfig::FlightLine(f) << "\r\n";
    }
    {
        std::ofstream out(folder / ("Aircraft" + suffix + ".txt"), std::ios::binary);
        // For example: AC#1,450,"Boeing 737-800 Paint1" followed by CR LF.
        for (const auto& a : aircraft) out << a.AircraftId << "," << a.CruiseSpeed << ",\"" << a.Title << "\"\r\n";
    }
    {
        std::ofstream out(folder / ("Airports" + suffix + ".txt"), std::ios::binary);
        for (const auto& a : airports)
            out << a.Icao << "," << a.Latitude << "," << a.Longitude << "," << a.Altitude << "\r\n";
    }
    return plans;
}

std::filesystem::path WriteSmallPlan(const std::filesystem::path& folder, const std::string& suffix) {
    return WritePlanFiles(folder, suffix, SmallFlights(), SmallAircraft(), SmallAirports());
}

bool SameFlight(const tFlight& a, const tFlight& b) {
    // Removed is compared, though Flight never sets it, so flights built alike match only when
    // neither has had it changed.
    if (a.AircraftId != b.AircraftId || a.Registration != b.Registration || a.Percent != b.Percent ||
        a.Period != b.Period || a.FlightRules != b.FlightRules || a.Removed != b.Removed ||
        a.Legs.size() != b.Legs.size())
        return false;
    // Legs are compared in order, so the same legs in a different order count as different
    // flights.
    for (size_t i = 0; i < a.Legs.size(); ++i) {
        const tLeg& x = a.Legs[i];
        const tLeg& y = b.Legs[i];
        if (x.DepartureTime != y.DepartureTime || x.ArrivalTime != y.ArrivalTime || x.FixedEta != y.FixedEta ||
            x.TouchAndGo != y.TouchAndGo || x.FlightLevel != y.FlightLevel || x.NumberMode != y.NumberMode ||
            x.FlightNumber != y.FlightNumber || x.Destination != y.Destination)
            return false;
    }
    return true;
}

}  // namespace PlanFixtures
