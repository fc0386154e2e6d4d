// The shipped KLOD_AL.CFG against a scenery read from facility files and an
// install of AI aircraft read from its aircraft.cfg. Its sections must be named
// as the shuffle looks them up (region/country, region/country/state,
// region/country/city, with the names the scenery reader gives), and its
// airline lines must equal the atc_airline texts that installs carry, or the
// sections never serve a flight. AI aircraft packages write atc_airline either
// as the airline's ATC call sign or as its name, so the file is tried against
// an install of each kind.

#include <gtest/gtest.h>

#include <ostream>

#include "AircraftFixtures.h"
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

const PlaceCase kPlaces[] = {
    {"KSEA", "North America", "United States", "Washington", "Seattle"},
    {"KJFK", "North America", "United States", "New York", "New York"},
    {"KATL", "North America", "United States", "Georgia", "Atlanta"},
    {"KDFW", "North America", "United States", "Texas", "Dallas-Fort Worth"},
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
    {"EGLL", "Europe", "United Kingdom", "England", "London"},
    {"LFPG", "Europe", "France", "Ile-de-France", "Paris"},
    {"LFML", "Europe", "France", "Provence", "Marseille"},
    {"RJTT", "Asia", "Japan", "Tokyo", "Tokyo"},
    {"RJBB", "Asia", "Japan", "Osaka", "Osaka"},
    {"YSSY", "Oceania", "Australia", "New South Wales", "Sydney"},
    {"YMML", "Oceania", "Australia", "Victoria", "Melbourne"},
};

// The flights, each from its home airport (the airport the rules try first) to
// another of its country: every country, state, city and airport section of
// the file is some flight's first rule.
const std::pair<const char*, const char*> kRoutes[] = {
    {"KSEA", "KJFK"}, {"KATL", "KJFK"}, {"KDFW", "KJFK"}, {"PANC", "PAFA"}, {"PHNL", "PHIK"},
    {"CYYZ", "CYVR"}, {"EDDF", "EDDM"}, {"EGCC", "EGPH"}, {"EGLL", "EGCC"}, {"LFPG", "LFML"},
    {"RJTT", "RJBB"}, {"YSSY", "YMML"},
};

// Airlines of a real install, each with its ATC call sign and its name (as
// ICAO publishes the call signs): broader than the file, as an install is.
struct RealAirline {
    const char* callSign;
    const char* name;
};
const RealAirline kAirlines[] = {
    {"AMERICAN", "American Airlines"},    {"UNITED", "United Airlines"},
    {"DELTA", "Delta Air Lines"},         {"SOUTHWEST", "Southwest Airlines"},
    {"ALASKA", "Alaska Airlines"},        {"CITRUS", "AirTran Airways"},
    {"HAWAIIAN", "Hawaiian Airlines"},    {"ALOHA", "Aloha Airlines"},
    {"ERAH", "Era Aviation"},             {"PENINSULA", "PenAir"},
    {"JETBLUE", "JetBlue Airways"},       {"CONTINENTAL", "Continental Airlines"},
    {"AIR CANADA", "Air Canada"},         {"WESTJET", "WestJet"},
    {"LUFTHANSA", "Lufthansa"},           {"CONDOR", "Condor"},
    {"AIR BERLIN", "Air Berlin"},         {"SPEEDBIRD", "British Airways"},
    {"EASY", "easyJet"},                  {"VIRGIN", "Virgin Atlantic"},
    {"MIDLAND", "bmi"},                   {"AIRFRANS", "Air France"},
    {"CORSAIR", "Corsair"},               {"KLM", "KLM"},
    {"IBERIA", "Iberia"},                 {"ALITALIA", "Alitalia"},
    {"SHAMROCK", "Aer Lingus"},           {"RYANAIR", "Ryanair"},
    {"JAPANAIR", "Japan Airlines"},       {"ALL NIPPON", "All Nippon Airways"},
    {"SINGAPORE", "Singapore Airlines"},  {"CATHAY", "Cathay Pacific"},
    {"KOREANAIR", "Korean Air"},          {"THAI", "Thai Airways"},
    {"EMIRATES", "Emirates"},             {"QANTAS", "Qantas"},
    {"VELOCITY", "Virgin Blue"},          {"SPRINGBOK", "South African Airways"},
};

enum class InstallForm { CallSign, Name };

void PrintTo(InstallForm form, std::ostream* os) {
    *os << (form == InstallForm::CallSign ? "atc_airline is the call sign" : "atc_airline is the name");
}

std::vector<const tAirlineLocation*> AllSections() {
    std::vector<const tAirlineLocation*> all = {&gAirlineGlobal};
    for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities,
                              &gAirlineAirports})
        for (const tAirlineLocation& l : *table) all.push_back(&l);
    return all;
}

class ShippedAirlineRules : public Fixture, public ::testing::WithParamInterface<InstallForm> {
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
        // The install: one AI package, as such packages come, with a [fltsim.N]
        // per airline, read by the installed-aircraft scan.
        std::string cfg = "[General]\r\natc_type=BOEING\r\natc_model=B738\r\n";
        for (size_t i = 0; i < std::size(kAirlines); ++i) {
            const RealAirline& a = kAirlines[i];
            cfg += "[fltsim." + std::to_string(i) + "]\r\ntitle=AI Boeing 737-800 " + a.name + "\r\natc_airline=" +
                   (GetParam() == InstallForm::CallSign ? a.callSign : a.name) + "\r\n";
        }
        cfg += "[Reference Speeds]\r\ncruise_speed=450\r\n";
        AircraftFixtures::WriteFile(install.Path() / "AI Boeing 737-800" / "aircraft.cfg", cfg);
        gFSAircraft.clear();
        modFlightSim::ReadAircraftCfg(install.Path() / "AI Boeing 737-800", false);
        ASSERT_EQ(gFSAircraft.size(), std::size(kAirlines));
        // Only the airlines are tried here (the class table has its own tests):
        // every aircraft gets limits that fit every flight.
        for (tFSAircraft& a : gFSAircraft) a = Aircraft(a.Title, a.AtcAirline);
        // Flights of every route, several each.
        gFlights.clear();
        for (int round = 0; round < 4; ++round)
            for (const auto& [home, away] : kRoutes)
                gFlights.push_back(RoundTrip("N" + std::to_string(gFlights.size()), home, away));
    }

    // The airline of the installed aircraft that flies a flight.
    static std::string AirlineOf(const tFlight& flight) {
        for (const tPlanAircraft& p : gPlanAircraft) {
            if (p.AircraftId != flight.AircraftId.str()) continue;
            for (const tFSAircraft& a : gFSAircraft)
                if (a.Title == p.Title) return a.AtcAirline;
        }
        return {};
    }

    TempFolder install;
};

TEST_P(ShippedAirlineRules, EverySectionServesFlightsWithSharesThatAddUpToOneHundred) {
    ScriptedUserInterface ui;
    ui.ExpectMessage("0 flights removed from Flightplan. " + IntText(static_cast<int64_t>(gFlights.size())) +
                     " flights remaining.");
    modShuffle::ShuffleRequest request = AllTicked();
    request.GenerateTailNumber = true;
    modShuffle::RunShuffleCommand(request);

    ASSERT_FALSE(gAirlineRegions.empty());
    ASSERT_FALSE(gAirlineCountries.empty());
    ASSERT_FALSE(gAirlineStates.empty());
    ASSERT_FALSE(gAirlineCities.empty());
    ASSERT_FALSE(gAirlineAirports.empty());
    // Every place's own rule served its flights.
    for (const auto* table : {&gAirlineCountries, &gAirlineStates, &gAirlineCities, &gAirlineAirports})
        for (const tAirlineLocation& l : *table) EXPECT_GT(l.TotalFlights, 0) << "[" << l.Name << "] served nothing";
    // In every section the airlines that have aircraft plan the whole 100 %:
    // the lines of the other form take no share, and none is missing.
    for (const tAirlineLocation* l : AllSections()) {
        int32_t planned = 0;
        for (const tAirlineEntry& e : l->Airlines) planned += e.PlannedPercent;
        EXPECT_EQ(planned, 100) << "[" << l->Name << "]";
    }
    // US flights fly for the airlines of the US rule, with US tail numbers.
    const tAirlineLocation* us = nullptr;
    for (const tAirlineLocation& l : gAirlineCountries)
        if (l.Name == "North America/United States") us = &l;
    ASSERT_NE(us, nullptr);
    int32_t seattle = 0;
    for (const tFlight& f : gFlights) {
        if (f.Legs.back().Destination.str() != "KSEA") continue;
        ++seattle;
        EXPECT_EQ(f.Registration.str().substr(0, 1), "N");
        const std::string airline = AirlineOf(f);
        bool named = false;
        for (const tAirlineEntry& e : us->Airlines) named = named || EqualsNoCase(e.Airline, airline);
        EXPECT_TRUE(named) << f.Registration.str() << " flies for '" << airline << "'";
    }
    EXPECT_GT(seattle, 0);
}

INSTANTIATE_TEST_SUITE_P(Installs, ShippedAirlineRules, ::testing::Values(InstallForm::CallSign, InstallForm::Name));

}  // namespace
