// The flight search, the five reports, the flight-time correction and the
// EXPORT list's model on a plan set of 100,000 flights (2,000 airports, 500
// plan aircraft) with 8,000 installed aircraft and a scenery of 25,000
// airports. Each search runs end to end through the main window (criteria,
// engine, list fill, sort); every time is printed beside the end-to-end open
// of the same plan set, measured in the same run: the bound is a ratio of 1.
#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <cstdio>
#include <string>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanSet.h"
#include "core/search/ExportRows.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/search/TurnAround.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "platform/TextCodec.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 500;
constexpr int kAircraftFolders = 2000;
constexpr int kVariations = 4;
constexpr int kSceneryAirports = 25000;

// The scenery: the plan's airports first, then others with codes of their own.
void FillScenery() {
    const char* regions[] = {"Europe", "North America", "South America", "Asia", "Africa", "Oceania"};
    gSceneryAirports.clear();
    gSceneryAirports.reserve(kSceneryAirports);
    for (int i = 0; i < kSceneryAirports; ++i) {
        tSceneryAirport a;
        if (i < kAirports) {
            a.Icao = BenchAirportCode(i);
        } else {
            const int n = i - kAirports;
            a.Icao = std::string("S") + static_cast<char>('A' + n / 676 % 26) + static_cast<char>('A' + n / 26 % 26) +
                     static_cast<char>('A' + n % 26) + static_cast<char>('0' + n / 17576);
        }
        a.Region = regions[i % 6];
        a.Country = "Country" + std::to_string(i % 180);
        a.Name = a.Icao + " Bench Field";
        gSceneryAirports.push_back(std::move(a));
    }
    gSceneryAirportCount = kSceneryAirports;
    modAFDBGL::BuildSceneryAirportIndex();
}

// Every time is printed beside the open of the same plan set ("baseline"), so
// the ratio is the figure to hold against the bound of 1.
void Verdict(const std::string& name, double seconds, double open) {
    Report(name, seconds, open);
    std::printf("    %s the bound (1 x open)\n", seconds <= open ? "within" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchFolder folder("search");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kPlanAircraft, 20041});
    const fs::path install = folder.Path() / "FS";
    GenerateInstall(install, InstallWorkload{kAircraftFolders, kVariations, 300, 8000, true});

    BenchWindow shell(install);
    frmMain& window = shell.Window();

    double open = 1e300;
    for (int run = 0; run < 2; ++run)
        open = std::min(open, BestOf(1, [&] { window.OpenFlightplan(plans.string()); }));
    std::printf("plan: %zu flights, %zu installed aircraft, %d scenery airports\n", gFlights.size(),
                gFSAircraft.size(), kSceneryAirports);
    Report("open plan set through OpenFlightplan (the bound)", open, open);
    std::printf("(below, the figure in parentheses is this open, and the ratio is time / open)\n");
    FillScenery();
    // The level rules shipped beside the program, for the flight-level report.
    App::SetPath(FromQString(QCoreApplication::applicationDirPath()));
    if (!modConfig::LoadFlightLevelCfg()) return 1;

    ExportPage& page = *window.picExport;
    auto search = [&](const std::string& name, int32_t mode, const std::string& departure) {
        const double t = BestOf(3, [&] { window.SearchFlights(departure, "", mode); });
        Verdict(name + " (" + std::to_string(FoundFlightCount()) + " found)", t, open);
    };
    // Mode 1 with several criteria, then with none (every flight listed).
    page.txtExContinent->setText("o");
    page.txtExCountry->setText("Country1");
    page.txtExAirline->setText("Airline2");
    page.ckExportIFR->setChecked(true);
    search("search by departure, continent, country, airline, IFR", modSearch::ModeCriteria, "K");
    page.txtExContinent->clear();
    page.txtExCountry->clear();
    page.txtExAirline->clear();
    page.ckExportIFR->setChecked(false);
    search("search without criteria", modSearch::ModeCriteria, "");
    search("report: aircraft not found", modSearch::ModeAircraftNotFound, "");
    search("report: incorrect flight levels", modSearch::ModeWrongFlightLevel, "");
    search("report: incorrect flight times", modSearch::ModeWrongFlightTime, "");
    search("report: duplicate flights", modSearch::ModeDuplicates, "");
    search("report: unknown airports", modSearch::ModeUnknownAirports, "");

    // The engines alone (no list).
    std::printf("the engines alone:\n");
    for (int32_t mode = modSearch::ModeCriteria; mode <= modSearch::ModeUnknownAirports; ++mode) {
        const double engine = BestOf(3, [&] { modSearch::SearchFlights(mode, modSearch::tSearchCriteria{}); });
        Report("  engine of mode " + std::to_string(mode) + " (" + std::to_string(FoundFlightCount()) + " found)",
               engine, open);
    }

    // The list's model: 100,000 rows filled, sorted by a column, shown in another zone.
    window.SearchFlights("", "", modSearch::ModeCriteria);
    ExportPreviewModel& model = *page.previewModel;
    const double fill = BestOf(3, [&] {
        model.FillFromResult("GMT +01:00", false);
        model.SortBy(modSearch::ColRegistration, true);
    });
    Verdict("fill and sort " + std::to_string(model.rowCount()) + " rows in the list's model", fill, open);
    const double retime = BestOf(3, [&] { model.Retime(model.Zone() == "GMT" ? "GMT +05:30" : "GMT"); });
    Verdict("re-time " + std::to_string(model.rowCount()) + " rows into another zone (and sort)", retime, open);

    // The correction, on a fresh copy of the plan each time.
    const std::vector<tFlight> original = gFlights;
    int32_t unreadable = 0;
    double correct = 1e300;
    for (int run = 0; run < 3; ++run) {
        gFlights = original;
        correct = std::min(correct, BestOf(1, [&] {
            unreadable = modTurnAround::CorrectAllFlightTimes(gFlights, modTurnAround::CurrentLimits());
        }));
    }
    Verdict("flight-time correction of every flight (" + std::to_string(unreadable) + " unreadable)", correct, open);
    gFlights = original;

    return gPlanLoaded ? 0 : 1;
}
