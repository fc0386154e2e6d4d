// The airport tools over a generated scenery of 25,000 airports and a plan of
// 5,000 airports: search, sort, the search list's model under its view, the
// distance lists, and the information report.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>
#include <cstdio>
#include <random>

#include "BenchUtil.h"
#include "core/model/PlanSet.h"
#include "core/simulator/AirportReport.h"
#include "core/simulator/AirportSearch.h"
#include "core/simulator/DistanceList.h"
#include "core/simulator/SceneryAirports.h"
#include "ui/simulator/frmAirportSearch.h"
#include "ui/simulator/frmDistance.h"

namespace {

std::string Word(std::mt19937& rng, size_t length) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::string w;
    w += static_cast<char>('A' + rng() % 26);
    for (size_t i = 1; i < length; ++i) w += letters[rng() % 26];
    return w;
}

std::string Code(size_t i) {
    std::string c = "K";
    for (int k = 0; k < 3; ++k) {
        c += static_cast<char>('A' + i % 26);
        i /= 26;
    }
    return c + static_cast<char>('A' + i % 26);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::mt19937 rng(7);
    const size_t airportCount = 25000;
    gSceneryAirports.reserve(airportCount);
    for (size_t i = 0; i < airportCount; ++i) {
        tSceneryAirport a;
        a.Icao = Code(i);
        a.Name = Word(rng, 8) + " " + Word(rng, 6) + " Intl";
        a.City = Word(rng, 9);
        a.Country = Word(rng, 10);
        a.Region = Word(rng, 7);
        a.State = i % 3 ? Word(rng, 8) : std::string();
        a.Latitude = "N" + std::to_string(rng() % 90) + "*" + std::to_string(rng() % 60) + ".0000'";
        a.Longitude = "W" + std::to_string(rng() % 180) + "*" + std::to_string(rng() % 60) + ".0000'";
        a.Altitude = static_cast<int32_t>(rng() % 4000);
        for (int r = 0; r < 3; ++r) {
            tSceneryRunway runway;
            runway.Number = static_cast<int32_t>(1 + rng() % 36);
            runway.Heading = static_cast<float>(rng() % 3600) / 10.0f;
            runway.PrimaryIlsIdent = r == 0 ? "IABC" : "";
            a.Runways.push_back(runway);
        }
        for (int p = 0; p < 40; ++p) {
            tSceneryParking parking;
            parking.Name = "Gate " + std::to_string(p);
            parking.ParkingType = static_cast<int32_t>(2 + rng() % 10);
            parking.Radius = 18.0f;
            a.Parkings.push_back(parking);
        }
        a.Frequencies.push_back({"TOWER", "118.30", 6});
        gSceneryAirports.push_back(std::move(a));
    }
    gSceneryAirportCount = static_cast<int32_t>(airportCount);
    modAFDBGL::BuildSceneryAirportIndex();
    for (size_t i = 0; i < 5000; ++i)
        gPlanAirports.push_back({Code(i * 5), "N10*00.00'", "W10*00.00'", "100"});
    RebuildPlanAirportIndex();

    // The baseline: a plain read of the same table as a cache file.
    BenchFolder folder("airport_tools");
    const auto cache = folder.Path() / "AFDCache.dat";
    tAFDCacheHeader header;
    modAFDBGL::SaveAFDCache(cache, gSceneryAirports, header);
    const double plain = PlainReadSeconds(cache);

    size_t found = 0;
    Report("search 25,000 airports for \"ab\"", BestOf(5, [&] { found = AirportSearch::Search("ab", false).size(); }),
           plain);
    std::printf("  %zu rows\n", found);
    Report("search listing every airport", BestOf(5, [&] { found = AirportSearch::Search("", false).size(); }), plain);
    Report("search plan airports only", BestOf(5, [&] { found = AirportSearch::Search("", true).size(); }), plain);
    std::printf("  %zu rows\n", found);

    std::vector<AirportSearch::tAirportSearchRow> rows = AirportSearch::Search("", false);
    Report("sort 25,000 rows by elevation", BestOf(5, [&] {
               auto copy = rows;
               AirportSearch::SortRows(copy, AirportSearch::ColElevation, false);
           }),
           plain);

    frmAirportSearch search;
    search.show();
    search.txtSearch->setText("");
    search.ckAPOnly->setChecked(false);
    Report("search dialog: search, fill and show 25,000 rows", BestOf(3, [&] {
               search.cmdSearch_Click();
               QApplication::processEvents();
           }),
           plain);
    Report("search dialog: header click sort", BestOf(3, [&] {
               search.lvSearch_ColumnClick(AirportSearch::ColLatitude);
               QApplication::processEvents();
           }),
           plain);

    gPlanLoaded = false;
    frmDistance distance;
    distance.show();
    Report("distance dialog: fill both lists with 25,000 airports", BestOf(3, [&] {
               distance.Form_Load();
               QApplication::processEvents();
           }),
           plain);
    gPlanLoaded = true;
    Report("distance lists of a 5,000-airport plan", BestOf(5, [&] {
               found = DistanceList::ListPositions(true, gPlanAirports).size();
           }),
           plain);

    std::string report;
    Report("report of 1,000 airports", BestOf(3, [&] {
               for (size_t i = 0; i < 1000; ++i) report = AirportReport::BuildReport(gSceneryAirports[i]);
           }),
           plain);
    std::printf("peak memory %.1f MB\n", static_cast<double>(PeakMemoryBytes()) / (1024.0 * 1024.0));
    return 0;
}
