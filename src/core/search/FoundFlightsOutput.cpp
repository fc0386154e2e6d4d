#include "core/search/FoundFlightsOutput.h"

#include "core/model/GeoMath.h"
#include "core/model/PlanFiles.h"
#include "core/search/FoundFlights.h"
#include "core/simulator/AirportPlaces.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/InstalledAircraftIndex.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFoundOutput {

std::optional<int32_t> ExportFoundFlights(const std::filesystem::path& path) {
    RefreshFoundFlightsFromPlan();
    // The flights that went into the chosen file: those deleted from the list
    // too when the file is itself "Removed Flights.txt".
    int32_t written = 0;
    if (!modConfig::WriteFlightPlansTxt(
            path, gFoundFlights.size(), [](size_t entry) -> const tFlight& { return gFoundFlights[entry]; },
            [](size_t entry) { return gFoundFlights.Removed(entry); }, &written))
        return std::nullopt;
    return written;
}

std::vector<tFlight> RemainingFlights() {
    // Membership by position: the result need not be in plan order (flights
    // added on the tab come last) nor hold each position once.
    std::vector<bool> found(gFlights.size(), false);
    for (int32_t p : gFoundFlightIndex)
        if (p >= 0 && static_cast<size_t>(p) < found.size()) found[static_cast<size_t>(p)] = true;
    std::vector<tFlight> rest;
    rest.reserve(gFlights.size());
    for (size_t p = 0; p < gFlights.size(); ++p)
        if (!found[p]) rest.push_back(gFlights[p]);
    return rest;
}

std::optional<int32_t> ExportRemainingFlights(const std::filesystem::path& path) {
    const std::vector<tFlight> rest = RemainingFlights();
    if (!modConfig::WriteFlightPlansTxt(path, rest)) return std::nullopt;
    // Every flight of the list counts, those that went to "Removed Flights.txt" too.
    return static_cast<int32_t>(rest.size());
}

std::string ExportedMessage(int32_t count) {
    return "Successfully exported " + CountText(count, "flight", "flights") + ".";
}

std::string ComposeFoundFlightsPrint(const std::vector<int32_t>& resultPositions) {
    const InstalledAircraftIndex match(gPlanAircraft, gFSAircraft);
    // The plan airports placed once: a leg's distance then costs no look-up by text.
    modMath::AirportPlaces places;
    std::vector<int32_t> distances;
    std::string out;
    for (int32_t position : resultPositions) {
        if (position < 0 || position >= FoundFlightCount()) continue;
        RefreshFoundFromPlan(position);
        const tFlight& f = gFoundFlights[static_cast<size_t>(position)];
        out += f.AircraftId.view();
        if (const int32_t at = match.InstalledIndexOf(f.AircraftId.view()); at < 0) {
            out += " # NOT FOUND #";
        } else {
            const tFSAircraft& installed = gFSAircraft[static_cast<size_t>(at)];
            out += " " + installed.Title;
            if (!installed.AtcAirline.empty()) out += " (" + installed.AtcAirline + ")";
        }
        out += " - " + f.Registration.str() + "/" + f.Percent.str() + "/" + f.Period.str() + "/" +
               f.FlightRules.str() + "\r\n";
        places.MeasureFlight(f, distances, nullptr);
        for (size_t l = 0; l < f.Legs.size(); ++l) {
            const tLeg& leg = f.Legs[l];
            const std::string from(DepartureOf(f, l).view());
            const std::string to(leg.Destination.view());
            out += "\t\t" + from + " - " + to + " No. " + leg.FlightNumber.str() + " FL" + leg.FlightLevel.str() + " " +
                   IntText(distances[l]) + "nm " + leg.DepartureTime.str() + " " + leg.ArrivalTime.str() + "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace modFoundOutput
