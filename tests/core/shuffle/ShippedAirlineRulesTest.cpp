// The shipped KLOD_AL.CFG against a scenery read from facility files: its
// country, state and city sections must be named as the shuffle looks them up
// (region/country, region/country/state, region/country/city, with the names
// the scenery reader gives), or they never serve a flight.

#include <gtest/gtest.h>

#include <set>

#include "BglBuilder.h"
#include "ShuffleWorld.h"
#include "core/util/Numbers.h"

using namespace ShuffleWorld;

namespace {

struct PlaceCase {
    const char* icao;
    const char* region;
    const char* country;
    const char* state;
    const char* city;
};

// Two airports per place: the flights fly between them, away from the airports
// the shipped file names by code (so no airport section serves them first).
const PlaceCase kPlaces[] = {
    {"KSEA", "North America", "United States", "Washington", "Seattle"},
    {"KJFK", "North America", "United States", "New York", "New York"},
    {"PANC", "North America", "United States", "Alaska", "Anchorage"},
    {"PAFA", "North America", "United States", "Alaska", "Fairbanks"},
    {"PHNL", "North America", "United States", "Hawaii", "Honolulu"},
    {"PHIK", "North America", "United States", "Hawaii", "Honolulu"},
    {"CYYZ", "North America", "Canada", "Ontario", "Toronto"},
    {"CYVR", "North America", "Canada", "British Columbia", "Vancouver"},
    {"EDDF", "Europe", "Germany", "Hessen", "Frankfurt"},
    {"EDDM", "Europe", "Germany", "Bavaria", "Munich"},
    {"EGCC", "Europe", "United Kingdom", "England", "Manchester"},
    {"EGPH", "Europe", "United Kingdom", "Scotland", "Edinburgh"},
    {"LFPG", "Europe", "France", "Ile-de-France", "Paris"},
    {"LFML", "Europe", "France", "Provence", "Marseille"},
    {"RJTT", "Asia", "Japan", "Tokyo", "Tokyo"},
    {"RJBB", "Asia", "Japan", "Osaka", "Osaka"},
    {"YSSY", "Oceania", "Australia", "New South Wales", "Sydney"},
    {"YMML", "Oceania", "Australia", "Victoria", "Melbourne"},
};

class ShippedAirlineRules : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        program.CopyShipped();
        ASSERT_TRUE(modConfig::LoadAirlineCfg());
        // The scenery, one facility file with the record nesting of the real
        // ones, read by the scenery reader.
        bgl::File file;
        for (const PlaceCase& p : kPlaces) {
            file.Region(p.region).Country(p.country).State(p.state).City(p.city);
            bgl::Body body;
            body.Position(bgl::LatitudeRaw(45.0), bgl::CircleRaw(0.0), 100)
                .Ident(p.icao)
                .AddRunway(bgl::Runway{})
                .Parkings({bgl::Parking{}})
                .End();
            file.Airport(std::string(p.icao) + " Airport", body);
        }
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        modAFDBGL::ReadAFDBytes(file.Bytes(), "test.bgl", gSceneryAirports, gSceneryAirportCount);
        ASSERT_EQ(gSceneryAirports.size(), std::size(kPlaces));
        modAFDBGL::BuildSceneryAirportIndex();
        // The plan's airports, a little apart on one meridian.
        gPlanAirports.clear();
        for (size_t i = 0; i < std::size(kPlaces); ++i)
            gPlanAirports.push_back({kPlaces[i].icao, "N" + std::to_string(40 + i) + "*00.0000'", "W0*00.0000'", "0"});
        RebuildPlanAirportIndex();
        // One installed aircraft for every airline the file names.
        std::set<std::string> airlines;
        auto add = [&](const tAirlineLocation& l) {
            for (const tAirlineEntry& e : l.Airlines) airlines.insert(e.Airline);
        };
        add(gAirlineGlobal);
        for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities,
                                  &gAirlineAirports})
            for (const tAirlineLocation& l : *table) add(l);
        gFSAircraft.clear();
        for (const std::string& airline : airlines) gFSAircraft.push_back(Aircraft(airline + " Jet", airline));
        // Flights between the two airports of each place, several per place.
        gFlights.clear();
        for (int round = 0; round < 4; ++round)
            for (size_t i = 0; i + 1 < std::size(kPlaces); i += 2)
                gFlights.push_back(RoundTrip("N" + std::to_string(gFlights.size()), kPlaces[i].icao,
                                             kPlaces[i + 1].icao));
    }
};

TEST_F(ShippedAirlineRules, EveryCountryStateAndCitySectionServesFlights) {
    ScriptedUserInterface ui;
    ui.ExpectMessage("0 flights removed from Flightplan. " + IntText(static_cast<int64_t>(gFlights.size())) +
                     " flights remaining.");
    modShuffle::ShuffleRequest request = AllTicked();
    request.GenerateTailNumber = true;
    modShuffle::RunShuffleCommand(request);

    ASSERT_FALSE(gAirlineCountries.empty());
    ASSERT_FALSE(gAirlineStates.empty());
    ASSERT_FALSE(gAirlineCities.empty());
    for (const auto* table : {&gAirlineCountries, &gAirlineStates, &gAirlineCities})
        for (const tAirlineLocation& l : *table) EXPECT_GT(l.TotalFlights, 0) << "[" << l.Name << "] served nothing";
    // The US rules give US tail numbers.
    for (const tFlight& f : gFlights) {
        if (f.Legs.back().Destination.str() == "KSEA") {
            EXPECT_EQ(f.Registration.str().substr(0, 1), "N");
        }
    }
}

}  // namespace
