// Distance, course, arrival time and flight-level choice and check over
// 1,000,000 generated legs between 2,000 airports, in nanoseconds per call,
// each beside a plain pass over the same legs, with wall time, CPU time and
// page faults.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "core/model/ArrivalTime.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/FlightLevels.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanSet.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"

namespace {

constexpr int kAirports = 2000;
constexpr int kLegs = 1000000;

// Builds a coordinate text from four draws: degrees in [0, maxDegrees), minutes in [0, 60), a
// four-digit fraction and the hemisphere letter by the parity of the last draw. One possible
// result is N12*34.0567'.
std::string Coordinate(std::mt19937& rng, char positive, char negative, int maxDegrees) {
    const int deg = static_cast<int>(rng() % static_cast<unsigned>(maxDegrees));
    const int min = static_cast<int>(rng() % 60);
    const int frac = static_cast<int>(rng() % 10000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%d*%d.%04d'", rng() % 2 ? positive : negative, deg, min, frac);
    return buf;
}

// Distance and Course stay 0 until the distance and course passes fill them in. The arrival and
// flight-level passes read them afterwards, so those passes must keep their order.
struct Leg {
    std::string From, To, Departure, Period;
    int32_t Distance = 0, Course = 0, Aircraft = 0, Level = 0;
};

}  // namespace

int main() {
    // The fixed seed makes the airports and legs the same on every run, so the printed checksum
    // can be compared between runs.
    std::mt19937 rng(2026);
    std::vector<tPlanAirport> airports;
    std::vector<tSceneryAirport> scenery;
    for (int i = 0; i < kAirports; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "K%03d", i);
        // The code is K000 to K999, then four digits up to K1999, which still fits code[8]. Each
        // scenery airport copies the same code and coordinates, so the scenery pass at the end
        // works on the same positions.
        tPlanAirport a{code, Coordinate(rng, 'N', 'S', 80), Coordinate(rng, 'W', 'E', 180), "100"};
        tSceneryAirport s;
        s.Icao = a.Icao;
        s.Latitude = a.Latitude;
        s.Longitude = a.Longitude;
        airports.push_back(a);
        scenery.push_back(std::move(s));
    }
    std::vector<Leg> legs(kLegs);
    for (auto& leg : legs) {
        // From and To are drawn independently, so a leg may start and end at the same airport.
        leg.From = airports[rng() % kAirports].Icao;
        leg.To = airports[rng() % kAirports].Icao;
        char t[16];
        std::snprintf(t, sizeof t, "%02u:%02u:00", static_cast<unsigned>(rng() % 24), static_cast<unsigned>(rng() % 60));
        // About one leg in four is weekly. Its departure carries a day prefix 0 to 6, as in
        // 3/14:05:00, while daily legs have the bare time.
        leg.Period = rng() % 4 == 0 ? "WEEK" : "24Hr";
        leg.Departure = leg.Period == "WEEK" ? std::to_string(rng() % 7) + "/" + t : t;
        leg.Aircraft = static_cast<int32_t>(rng() % 200);
        // The level runs from 50 to 440 in steps of 10.
        leg.Level = 50 + static_cast<int32_t>(rng() % 40) * 10;
    }

    // The plan set.
    gPlanAirports = airports;
    // The index is rebuilt after the airports are replaced and before any distance is taken.
    RebuildPlanAirportIndex();
    gPlanAircraft = {{"AC#1", "Bench", "452", 0}};
    gPlanLoaded = true;

    // A rule table like a user's: east- and westbound bands by distance, and VFR rows.
    gFLRules.clear();
    // Each band gets two rows, starting at level 60 and rising 50 per band. For 0 to 100, courses
    // 0 to 179 get 70 to 180 and courses 180 to 359 get 60 to 180. The last band (level 310) gets
    // 320 to 430 and 310 to 430.
    const int32_t bands[][2] = {{0, 100}, {101, 250}, {251, 500}, {501, 1000}, {1001, 3000}, {3001, 12000}};
    int32_t level = 60;
    for (const auto& b : bands) {
        gFLRules.push_back({b[0], b[1], 0, 179, level + 10, level + 120, 20});
        gFLRules.push_back({b[0], b[1], 180, 359, level, level + 120, 20});
        level += 50;
    }
    gFLRules.push_back({-1, -1, 0, 179, 35, 115, 20});
    gFLRules.push_back({-1, -1, 180, 359, 45, 125, 20});
    // Leg.Aircraft is drawn below 200, so it always indexes one of these entries.
    gFSAircraft.assign(200, tFSAircraft{});
    for (size_t i = 0; i < gFSAircraft.size(); ++i) {
        // Every fifth aircraft has -1 for both limits. The others range from 50 to 170 and from
        // 200 to 400; for example, i = 3 gives 110 and 260.
        gFSAircraft[i].MinFlightLevel = i % 5 == 0 ? -1 : 50 + static_cast<int32_t>(i % 7) * 20;
        gFSAircraft[i].MaxFlightLevel = i % 5 == 0 ? -1 : 200 + static_cast<int32_t>(i % 11) * 20;
    }
    Random::Seed(1);

    // Every timed loop adds its results here, and the sum is printed at the end.
    long long sink = 0;
    std::printf("%d airports, %d legs\n", kAirports, kLegs);
    // This baseline runs before the distance pass, so each leg's Distance is still 0 here.
    const UsageBaseline pass{"a plain pass over the same " + Count(kLegs) + " legs", BestUsage(3, [&] {
                                 for (const auto& leg : legs) sink += leg.Distance + leg.Aircraft + leg.Level;
                             })};
    const auto perCall = [&](const std::string& name, const Usage& usage) {
        char each[48];
        // CPU seconds are spread over the legs; for example, 0.05 s gives 50.0 ns per call.
        std::snprintf(each, sizeof each, "%.1f ns per call", usage.Cpu * 1e9 / kLegs);
        ReportUsage(name + " (" + each + ")", usage, pass);
    };

    // What the per-airport cache saves: reading the two coordinate texts of one airport.
    const Usage parse = BestUsage(3, [&] {
        for (int i = 0; i < kLegs; ++i) {
            // The loop cycles through the airports, reading each one 500 times.
            const auto& a = airports[static_cast<size_t>(i) % kAirports];
            int32_t d, m;
            modMath::ParseCoordinate(a.Latitude, d, m);
            sink += d + m;
            modMath::ParseCoordinate(a.Longitude, d, m);
            sink += d + m;
        }
    });
    perCall("parse one airport's coordinates", parse);

    const Usage distance = BestUsage(3, [&] {
        // The assignment stores each distance in its leg for the passes that follow.
        for (auto& leg : legs) sink += leg.Distance = modMath::GetAirportDistance(leg.From, leg.To);
    });
    perCall("GetAirportDistance (plan airports)", distance);

    const Usage course = BestUsage(3, [&] {
        for (auto& leg : legs) sink += leg.Course = modMath::GetAirportCourse(leg.From, leg.To);
    });
    perCall("GetAirportCourse (plan airports)", course);

    const Usage arithmetic = BestUsage(3, [&] {
        // Only the distance varies between calls; the other two arguments are fixed.
        for (const auto& leg : legs) sink += modMath::GetArrivalTime(36000, leg.Distance, 452);
    });
    perCall("GetArrivalTime (arithmetic)", arithmetic);

    const Usage arrival = BestUsage(3, [&] {
        for (const auto& leg : legs)
            sink += static_cast<long long>(
                modFlightSim::CalcArrivalTime(leg.From, leg.To, leg.Departure, leg.Period, -1, 452).size());
    });
    perCall("CalcArrivalTime (distance included)", arrival);

    const tFSAircraft none;
    const Usage choose = BestUsage(3, [&] {
        for (const auto& leg : legs)
            sink += static_cast<long long>(
                modFlightSim::GetFlightLevel("IFR", leg.Distance, leg.Course, none, leg.Aircraft, false).size());
    });
    // The level to store and the band text differ only in the last argument, false here and true
    // below.
    perCall("GetFlightLevel (level to store)", choose);

    const Usage band = BestUsage(3, [&] {
        for (const auto& leg : legs)
            sink += static_cast<long long>(
                modFlightSim::GetFlightLevel("IFR", leg.Distance, leg.Course, none, leg.Aircraft, true).size());
    });
    perCall("GetFlightLevel (band text)", band);

    // A single suggestion string is reused by every check.
    std::string suggestion;
    const Usage check = BestUsage(3, [&] {
        for (const auto& leg : legs)
            sink += modFlightSim::CheckFlightLevel("IFR", leg.Distance, leg.Course, leg.Aircraft, leg.Level, suggestion);
    });
    perCall("CheckFlightLevel", check);

    // Without a plan set the distance comes from the scenery airports.
    gPlanLoaded = false;
    // The scenery list is moved in and not used afterwards. The count and index are set before
    // timing, and the legs keep the same codes.
    gSceneryAirports = std::move(scenery);
    gSceneryAirportCount = kAirports;
    modAFDBGL::BuildSceneryAirportIndex();
    const Usage sceneryDistance = BestUsage(3, [&] {
        for (const auto& leg : legs) sink += modMath::GetAirportDistance(leg.From, leg.To);
    });
    perCall("GetAirportDistance (scenery airports)", sceneryDistance);

    std::printf("checksum %lld\n", sink);
    return BoundsExitStatus();
}
