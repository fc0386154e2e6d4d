// The flight search, the five reports, the flight-time correction and the
// EXPORT list's model on a plan set of 100,000 flights (2,000 airports, 500
// plan aircraft) with 8,000 installed aircraft and a scenery of 25,000
// airports, and the flight-level report again on a set of 600,000 flights.
// Each search runs end to end through the main window (criteria, engine, list
// fill, sort); every figure is printed beside the end-to-end open of the same
// plan set, measured in the same run (for the searches, in turns with the
// open: the turn with the median ratio of CPU times), with wall time, CPU time
// and page faults. Bound: at most 1 time the open in CPU time (1.25 times for
// the flight-level reports at 600,000 flights, which a loaded machine slows
// more than the open), for the flight-level report at 100,000 flights and at
// 600,000 flights too: the open's fixed part weighs less in the larger set, so
// its line shows first a cost per flight that grows with the plan (a look-up
// or position rebuilt per leg). The bounds guard each command's own work
// against the open's (no pass over the plan per flight); the wall quotient
// without the run queue (the harness's) of each line guards against waiting,
// so that a load's stretch neither hides a wait nor passes for one.
// The flight-level reports at 600,000 flights measured 0.42 to 0.79 against
// the open in CPU time (quiet and beside a looping make -j8 at load about 9),
// so that a report of twice its cost could pass 1.25 under load. They hold a
// count too, which load does not move: their instructions against the open's,
// counted in a fresh process under callgrind, 0.91 (bound 1.25) and, listing
// every flight, 0.77 (bound 1.05). A report made to run twice broke both
// (1.81, 1.44) quiet and at load about 9; its CPU ratios, 1.60 and
// 1.32, broke the time bound only on the quiet machine.
// The generated plan is first given realistic shares of each problem the
// reports find (see MakePlanRealistic), so that each report lists what a
// user's plan would give it; the flight-level report runs once more under
// level rules the plan was not written for, so that it lists every flight (at
// 100,000 and at 600,000 flights, beside the search without criteria there).
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/search/ExportRows.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/model/TurnAround.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kLargeFlights = 600000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 500;
constexpr int kSearchTurns = 5;
constexpr int kAircraftFolders = 2000;
constexpr int kVariations = 4;
constexpr int kSceneryAirports = 25000;
// Level rules of another package: only the levels 10 and 20, which no leg of
// the generated plans flies.
const std::vector<tFLRule> kOtherLevelRules = {{0, 99999, 0, 359, 10, 20, 10}};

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

// Shares of the flights with each problem, as a plan that users have kept
// for a while may hold them; every other flight is clean.
constexpr double kAircraftNotInstalled = 0.02;  // of the plan aircraft (and so of the flights)
constexpr double kWrongLevel = 0.03;
constexpr double kWrongTime = 0.02;
constexpr double kDuplicate = 0.005;
constexpr double kUnknownAirport = 0.01;

std::string WeekTime(int day, int minutes) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%02d:%02d:00", day, minutes / 60, minutes % 60);
    return text;
}

// The generated flights fly a few legs and then wait: a weekly one for most of
// the week, a daily one past its period. Flown plans keep their aircraft busy:
// a weekly flight here flies every day of the week (one or two legs a day, the
// first at about 08:00, through its destinations in turn), and a flight that
// repeats within a day flies at most three legs, so its cycle fits a day.
void KeepAircraftBusy(std::mt19937& rng) {
    for (tFlight& f : gFlights) {
        if (!EqualsNoCase(f.Period.view(), "WEEK")) {
            if (f.Legs.size() > 3) f.Legs.resize(3);
            continue;
        }
        const std::vector<tLeg> stops = f.Legs;
        f.Legs.clear();
        for (int day = 0; day < 7; ++day) {
            int departure = 8 * 60 + static_cast<int>(rng() % 10);
            const int legsToday = 1 + static_cast<int>(rng() % 2);
            for (int k = 0; k < legsToday; ++k) {
                tLeg leg = stops[f.Legs.size() % stops.size()];
                const int arrival = departure + 45 + static_cast<int>(rng() % 300);
                leg.DepartureTime = WeekTime(day, departure);
                leg.ArrivalTime = WeekTime(day, arrival);
                leg.FixedEta = false;
                leg.TouchAndGo = false;
                f.Legs.push_back(leg);
                departure = arrival + 40 + static_cast<int>(rng() % 120);
            }
        }
    }
}

// Turns the generated plan, opened, into one with realistic shares of each
// problem the reports find, and writes it back: the aircraft are kept busy as
// in a flown plan and every level and time is made right by the program's own
// corrections; then a few aircraft get titles that no installed aircraft has,
// and a few flights get one fault each: a leg at a level no rule allows, a leg
// departing as the previous one lands, a copy of the flight before, a
// destination missing from the airports file.
void MakePlanRealistic(const fs::path& plans) {
    std::mt19937 rng(321);
    KeepAircraftBusy(rng);
    modTurnAround::CorrectAllFlightTimes(gFlights, modTurnAround::CurrentLimits());
    modBatchTools::CorrectFlightLevels();
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (tPlanAircraft& a : gPlanAircraft)
        if (share(rng) < kAircraftNotInstalled) a.Title = "Retired " + a.Title;
    for (size_t i = 1; i < gFlights.size(); ++i) {
        tFlight& f = gFlights[i];
        const double fault = share(rng);
        const size_t leg = 1 + rng() % (f.Legs.size() - 1);  // the generator gives every flight two legs or more
        double at = kWrongLevel;
        if (fault < at) {
            f.Legs[leg].FlightLevel = "15";
        } else if (fault < (at += kWrongTime)) {
            f.Legs[leg].DepartureTime = f.Legs[leg - 1].ArrivalTime;
        } else if (fault < (at += kDuplicate)) {
            f = gFlights[i - 1];
        } else if (fault < (at += kUnknownAirport)) {
            f.Legs[leg].Destination = "XZ" + std::to_string(10 + rng() % 90);
        }
    }
    gBackupPlan = false;
    if (!modConfig::WriteFlightPlansTxt(plans, gFlights) || !modConfig::WriteAircraftTxt())
        std::printf("the realistic plan could not be written\n");
}

// The program's level rules, shipped beside it: the correction and the
// flight-level report use them.
bool LoadLevelRules() {
    App::SetPath(FromQString(QCoreApplication::applicationDirPath()));
    return modConfig::LoadFlightLevelCfg();
}

// "count <install> <flight plans file>": the counted run of the flight-level
// reports on the large set (made realistic and written back by the run that
// starts this one): after an open that is not counted (the first window of a
// process builds what every later one reuses), the open, the report and the
// report under level rules the plan was not written for, each counted. Each
// report runs straight after an open, as in the turns its timed line takes
// (report, open, report, ...), so that each counts the work its timed line
// times, not the replacing of the list another report left.
int CountedRun(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0] != "count") return 2;
    BenchWindow shell(args[1]);
    frmMain& window = shell.Window();
    FillScenery();
    if (!LoadLevelRules()) FailBenchmark("the flight-level rules did not load");
    gACCheck = false;
    window.OpenFlightplan(args[2]);
    CountInstructions("open", [&] { window.OpenFlightplan(args[2]); });
    CountInstructions("report", [&] { window.SearchFlights("", "", modSearch::ModeWrongFlightLevel); });
    window.OpenFlightplan(args[2]);
    gFLRules = kOtherLevelRules;
    CountInstructions("report-other", [&] { window.SearchFlights("", "", modSearch::ModeWrongFlightLevel); });
    return gPlanLoaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const auto fresh = FreshArguments(argc, argv); !fresh.empty()) return CountedRun(fresh);

    BenchFolder folder("search");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kPlanAircraft, 20041});
    const fs::path install = folder.Path() / "FS";
    GenerateInstall(install, InstallWorkload{kAircraftFolders, kVariations, 300, 8000, true});

    BenchWindow shell(install);
    frmMain& window = shell.Window();

    FillScenery();
    if (!LoadLevelRules()) FailBenchmark("the flight-level rules did not load");
    window.OpenFlightplan(plans.string());
    MakePlanRealistic(plans);
    // Some plan aircraft are not installed now: the open would ask whether to
    // list their flights and wait for an answer.
    gACCheck = false;

    // The plan as the searches find it, opened end to end: the budget of every search below.
    const UsageBaseline open = OpenBaseline(BestUsage(2, [&] { window.OpenFlightplan(plans.string()); }));
    const std::string plan = Count(static_cast<long long>(gFlights.size())) + " flights";
    std::printf("plan: %zu flights, %d legs, %zu plan aircraft, %zu installed aircraft, %d scenery airports\n",
                gFlights.size(), gLegCount, gPlanAircraft.size(), gFSAircraft.size(), kSceneryAirports);
    ReportUsage("open plan set through OpenFlightplan (the budget)", open.Use,
                "a plain walk and read of the same files (" +
                    Megabytes(BytesOf(folder.Path())) + ")",
                PlainReadUsage({folder.Path()}));

    ExportPage& page = *window.picExport;
    // Returns the line's name, with the count found.
    auto searchIn = [&](const fs::path& set, const std::string& name, int32_t mode, const std::string& departure,
                        double bound) {
        // The search and the open in turns, so that both meet the machine in the same state.
        long long found = 0;
        const UsagePair pair = MedianPair(
            kSearchTurns,
            [&] {
                const Usage u = Measure([&] { window.SearchFlights(departure, "", mode); });
                found = FoundFlightCount();
                return u;
            },
            [&] { return Measure([&] { window.OpenFlightplan(set.string()); }); });
        const std::string line = name + " (" + Count(found) + " found)";
        ReportUsageOffQueue(line, pair.Figure, open.What, pair.Baseline, bound);
        return line;
    };
    auto search = [&](const std::string& name, int32_t mode, const std::string& departure) {
        searchIn(plans, name, mode, departure, 1.0);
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
    // The flight-level report on a plan written for other level rules: every
    // flight with an installed aircraft is listed. Guards the found list and
    // the list's model: they refer to the plan's flights instead of copying
    // them (a copy of each listed flight cost 1.08 to 1.39 times the open here,
    // 2.97 to 3.63 times at 600,000 flights).
    const auto otherRules = [&](const fs::path& set, const std::string& name, double bound) {
        const std::vector<tFLRule> rules = gFLRules;
        gFLRules = kOtherLevelRules;
        const std::string line = searchIn(set, name, modSearch::ModeWrongFlightLevel, "", bound);
        gFLRules = rules;
        return line;
    };
    otherRules(plans, "report: incorrect flight levels, every flight (other level rules)", 1.0);

    // The engines alone (no list), with the share of the plan each finds.
    std::printf("the engines alone:\n");
    for (int32_t mode = modSearch::ModeCriteria; mode <= modSearch::ModeUnknownAirports; ++mode) {
        const Usage engine = BestUsage(3, [&] { modSearch::SearchFlights(mode, modSearch::tSearchCriteria{}); });
        char share[48];
        std::snprintf(share, sizeof share, ", %.1f %% found",
                      100.0 * FoundFlightCount() / static_cast<double>(gFlights.size()));
        ReportUsage("  engine of mode " + std::to_string(mode) + " (" + Count(FoundFlightCount()) + " found, " + plan +
                        share + ")",
                    engine, open);
    }

    // The list's model: 100,000 rows filled, sorted by a column, shown in another zone.
    window.SearchFlights("", "", modSearch::ModeCriteria);
    ExportPreviewModel& model = *page.previewModel;
    const Usage fill = BestUsage(3, [&] {
        model.FillFromResult("GMT +01:00", false);
        model.SortBy(modSearch::ColRegistration, true);
    });
    ReportUsage("fill and sort " + Count(model.rowCount()) + " rows in the list's model", fill, open, 1.0);
    // Every run re-times the rows from GMT into the same other zone.
    const Usage retime = BestUsage(
        3, [&] { model.Retime("GMT"); }, [&] { model.Retime("GMT +05:30"); });
    ReportUsage("re-time " + Count(model.rowCount()) + " rows into another zone (and sort)", retime, open, 1.0);

    // The correction, on a fresh copy of the plan each time.
    // The list as a search leaves it after start (sorted by the airline), so
    // that the lines at 600,000 flights list it as those at 100,000 did.
    model.SortBy(modSearch::ColAirline, true);
    const std::vector<tFlight> original = gFlights;
    int32_t unreadable = 0;
    const Usage correct = BestUsage(3, [&] { gFlights = original; }, [&] {
        unreadable = modTurnAround::CorrectAllFlightTimes(gFlights, modTurnAround::CurrentLimits()).Unreadable;
    });
    ReportUsage("flight-time correction of every flight (" + Count(unreadable) + " unreadable)", correct, open, 1.0);
    gFlights = original;

    // The flight-level report on a set six times as large, made realistic the
    // same way, against the open of that set. The open of either set holds the
    // same fixed part (the scan of the installed aircraft), so this ratio grows
    // with the plan even while the report's cost per flight stays put: 2.46
    // with a look-up and both positions rebuilt per leg, 1.26 with the plan
    // airports placed once, 0.57 to 0.78 (idle and under a parallel build)
    // with the legs of a flight measured side by side and the level rules
    // indexed; 0.87 and 0.90 (single turns up to 1.49) beside a parallel build
    // at load 22 to 32, which the bound of 1.25 leaves room for. The report
    // listing every flight measured 0.69 and 0.78 there (a copy of each listed
    // flight, 2.97 to 3.63).
    {
        const fs::path large = folder.Path() / "large";
        fs::create_directories(large);
        const fs::path largePlans =
            GeneratePlanSet(large, PlanWorkload{kLargeFlights, kAirports, kPlanAircraft, 20041});
        window.OpenFlightplan(largePlans.string());
        MakePlanRealistic(largePlans);
        window.OpenFlightplan(largePlans.string());
        std::printf("large plan: %zu flights, %d legs\n", gFlights.size(), gLegCount);
        const Figures counted = RunCounted({"count", install.string(), largePlans.string()});
        const auto reportCount = [&](const std::string& name, const std::string& key, double bound) {
            ReportCount(name, "instructions", InstructionsOf(counted, key), "the open",
                        InstructionsOf(counted, "open"), bound);
        };
        reportCount(searchIn(largePlans, "report: incorrect flight levels, " + Count(kLargeFlights) + " flights",
                             modSearch::ModeWrongFlightLevel, "", 1.25),
                    "report", 1.25);
        // Every flight listed, by a search and by a report.
        searchIn(largePlans, "search without criteria, " + Count(kLargeFlights) + " flights",
                 modSearch::ModeCriteria, "", 1.0);
        reportCount(otherRules(largePlans,
                               "report: incorrect flight levels, every flight of " + Count(kLargeFlights) +
                                   " (other level rules)",
                               1.25),
                    "report-other", 1.05);
    }

    if (!gPlanLoaded) FailBenchmark("the open of the plan set did not load it");
    return BoundsExitStatus();
}
