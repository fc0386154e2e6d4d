// The airport tools over a generated scenery of 25,000 airports and a plan of
// 5,000 airports: search, sort, the search list's model under its view, the
// distance lists, and the information report. These work on tables in memory
// and have no stated bound: each time is printed with the size of its data.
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

    // Everything below works on the tables in memory: each figure is printed
    // with the size of its data, the searches beside a plain copy of the
    // scenery table, the dialogs and the report beside the search engine
    // listing every airport of the same table.
    const std::string all = Count(static_cast<long long>(airportCount)) + " scenery airports";
    const UsageBaseline table{"a plain copy of the table of the same " + all, BestUsage(3, [] {
                                  std::vector<tSceneryAirport> copy = gSceneryAirports;
                              })};
    // Each time is taken before its line is composed, so the line names what the run found.
    size_t found = 0;
    const Usage ab = BestUsage(5, [&] { found = AirportSearch::Search("ab", false).size(); });
    ReportUsage("search for \"ab\" (" + all + ", " + Count(static_cast<long long>(found)) + " rows found)", ab, table);
    const Usage every = BestUsage(5, [&] { found = AirportSearch::Search("", false).size(); });
    ReportUsage("search listing every airport (" + all + ", " + Count(static_cast<long long>(found)) + " rows)", every,
                table);
    const Usage planOnly = BestUsage(5, [&] { found = AirportSearch::Search("", true).size(); });
    ReportUsage("search plan airports only (" + Count(static_cast<long long>(gPlanAirports.size())) +
                    " plan airports, " + Count(static_cast<long long>(found)) + " rows)",
                planOnly, table);

    const std::vector<AirportSearch::tAirportSearchRow> rows = AirportSearch::Search("", false);
    std::vector<AirportSearch::tAirportSearchRow> copy;
    ReportUsage("sort every row by elevation (" + Count(static_cast<long long>(rows.size())) + " rows)",
                BestUsage(
                    5, [&] { copy = rows; },
                    [&] { AirportSearch::SortRows(copy, AirportSearch::ColElevation, false); }),
                table);

    frmAirportSearch search;
    search.show();
    search.txtSearch->setText("");
    search.ckAPOnly->setChecked(false);
    const UsageBaseline engine{"the search engine listing every airport", every};
    ReportUsage("search dialog: search, fill and show every row", BestUsage(3, [&] {
                    search.cmdSearch_Click();
                    QApplication::processEvents();
                }),
                engine);
    // Every run sorts the list from the airport order by latitude.
    ReportUsage("search dialog: header click sort by latitude (" + Count(static_cast<long long>(rows.size())) + " rows)",
               BestUsage(
                   3,
                   [&] {
                       search.lvSearch_ColumnClick(AirportSearch::ColElevation);
                       search.lvSearch_ColumnClick(AirportSearch::ColAirport);
                       QApplication::processEvents();
                   },
                   [&] {
                       search.lvSearch_ColumnClick(AirportSearch::ColLatitude);
                       QApplication::processEvents();
                   }),
               engine);

    // The distance lists are filled lazily: the load gives both lists the
    // airports' positions and each text is made when a list shows it. The fill
    // is that load and then every row's text read through each list, as both
    // lists show them when the user scrolls through them.
    gPlanLoaded = false;
    frmDistance distance;
    distance.show();
    size_t texts = 0;
    const Usage handOver = BestUsage(3, [&] {
        distance.Form_Load();
        QApplication::processEvents();
    });
    ReportUsage("distance dialog: load (positions handed to the lists, " + all + ")", handOver, engine);
    const Usage fill = BestUsage(3, [&] {
        distance.Form_Load();
        texts = 0;
        for (QComboBox* list : {distance.cmSource, distance.cmDest}) {
            const QAbstractItemModel* model = list->model();
            for (int r = 0; r < model->rowCount(); ++r)
                texts += static_cast<size_t>(model->data(model->index(r, list->modelColumn())).toString().size());
        }
        QApplication::processEvents();
    });
    ReportUsage("distance dialog: fill both lists (every row's text, 2 lists of " +
                    Count(distance.cmSource->count()) + " airports, " +
                    Megabytes(2.0 * static_cast<double>(texts)) + " of UTF-16 text)",
                fill, engine);
    gPlanLoaded = true;
    const Usage planLists = BestUsage(5, [&] { found = DistanceList::ListPositions(true, gPlanAirports).size(); });
    ReportUsage("distance lists of a plan (" + Count(static_cast<long long>(gPlanAirports.size())) +
                    " plan airports, " + Count(static_cast<long long>(found)) + " listed)",
                planLists, engine);

    std::string report;
    ReportUsage("report of 1,000 airports (of " + all + ")", BestUsage(3, [&] {
                    for (size_t i = 0; i < 1000; ++i) report = AirportReport::BuildReport(gSceneryAirports[i]);
                }),
                engine);
    std::printf("peak memory %.1f MB\n", static_cast<double>(PeakMemoryBytes()) / (1024.0 * 1024.0));
    return BoundsExitStatus();
}
