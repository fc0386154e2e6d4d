// The shuffle of a plan set of 100,000 flights (about 500,000 legs) with
// 8,000 installed aircraft of which 2,000 are ticked across 300 airlines, a
// KLOD_AL.CFG of 200 countries and 500 airports, cities and states, and a
// scenery table of 25,000 airports; measured beside the end-to-end open of the
// same set through the main window, then again at 200,000 and (logs off only)
// 600,000 flights. Each line prints wall time, CPU time, page faults and the
// time in the run queue. The figures are taken in turns, and in each turn the
// sizes in alternation, as the project merge takes its figures: a round opens
// each set and shuffles it (the open also puts back the plan the next shuffle
// starts from), the 100,000 flights between the other two, so that each
// shuffle stands next to the one it is held against; a turn sums two rounds
// (and then takes the shuffles with the log once), and the turn with the
// median ratio of CPU times is printed, as the mean of its rounds.
// What the bounds guard. Times alone could not: a loaded machine slows the
// shuffle more than the open (at 600,000 flights 3.96 quiet, up to 6.72 at
// load 22 to 30), so a bound above the loaded figures let a shuffle of twice
// its cost pass on a quiet machine and on a loaded one. Each line therefore
// also holds a count that load does not move: the instructions the shuffle
// executes, counted in a run of its own under callgrind (the same plans, one
// shuffle each, against the open counted in that run), the same to a
// thousandth run to run, quiet or loaded:
// - shuffle against the open, logs off and on: the shuffle's own work, list
//   rebuild and engine. The open has a fixed part (the scan of the installed
//   aircraft), so this ratio grows with the plan, and each size has a bound of
//   its own. Instructions, logs off and on: 2.75 and 3.21 at 100,000 flights
//   (bounds 3.9 and 4.5), 3.98 and 4.62 at 200,000 (5.6, 6.5), 5.88 at 600,000
//   (8.2); each bound about 1.4 times the figure. CPU times against the
//   open keep their old bounds (2.2, 3.0; 4.0, 5.5; 8.2), which hold under
//   load: in two quiet runs 0.99 to 1.11, 1.05 to 1.11; 1.63 to 1.88, 1.84
//   to 2.56; 3.98 to 4.00; in three runs beside a looping make -j8 at load
//   about 9, 1.06 to 1.12, 1.02 to 1.24; 1.76 to 1.88, 2.07 to 2.31; 3.82 to
//   4.34;
// - the shuffle per 100,000 flights at 200,000 and 600,000 flights against the
//   shuffle of 100,000: the shuffle grows linearly with the flights, so a
//   change that makes it grow faster breaks this at any size. Instructions
//   0.99 and 0.98 (bound 1.4); CPU 0.89 to 1.03 quiet and loaded (bound 1.5).
//   A uniform slowdown cancels here by design; the lines against the open
//   catch it;
// - on each line the wall quotient without the run queue (the harness's),
//   against waiting in the shuffle (a flush of the log, a lock) that its CPU
//   time and its count do not show: on the lines against the open, any such
//   wait; on the lines per 100,000 flights, a wait that grows faster than the
//   flights.
// A shuffle made to run its engine twice broke the five instruction lines
// against the open (5.18, 6.12, 7.51, 8.79, 11.07) on a quiet machine and at
// load about 9, where its CPU ratios (2.05 to 7.85 quiet) passed all but the
// 600,000 line under load (8.68).
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <random>
#include <string>

#include "BenchUtil.h"
#include "PlanWorkload.h"
#include "core/model/AirlineConfig.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/shuffle/ShuffleCommand.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "BenchInterface.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 500;
constexpr int kAircraftFolders = 2000;
constexpr int kVariations = 4;
constexpr int kAirlines = 300;
constexpr int kSceneryAirports = 25000;
constexpr int kCountries = 200;
constexpr int kPlaces = 500;  // airports, cities and states with rules

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Prefix and number (built by appending: GCC 12 warns wrongly on "literal" + std::string).
std::string Num(const char* prefix, long long n) {
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

std::string Airline(unsigned k) { return Num("Airline", k % kAirlines); }


// Region, country, state and city of scenery airport i.
std::string RegionOf(int i) { return Num("Region", i % kCountries % 6); }
std::string CountryOf(int i) { return Num("Country", i % kCountries); }
std::string StateOf(int i) { return Num("State", i % 1000); }
std::string CityOf(int i) { return Num("City", i % 1500); }

// The first 2,000 scenery airports are the plan's; the rest fill the table.
void FillScenery() {
    std::mt19937 rng(25000);
    gSceneryAirports.clear();
    gSceneryAirports.reserve(kSceneryAirports);
    for (int i = 0; i < kSceneryAirports; ++i) {
        tSceneryAirport a;
        a.Icao = i < kAirports ? BenchAirportCode(i) : Num("S", i);
        a.Region = RegionOf(i);
        a.Country = CountryOf(i);
        a.State = StateOf(i);
        a.City = CityOf(i);
        a.LongestRunway1 = a.LongestRunway2 = 4000 + static_cast<int32_t>(rng() % 8000);
        a.RunwaySurface1 = a.RunwaySurface2 = 1 + static_cast<int32_t>(rng() % 2);
        a.MaxParkingRadius = 20 + static_cast<int32_t>(rng() % 40);
        gSceneryAirports.push_back(std::move(a));
    }
    gSceneryAirportCount = kSceneryAirports;
}

std::string AirlineConfigText() {
    std::mt19937 rng(200);
    std::string text = "[GLOBAL]\r\n#N!!!..\r\n";
    const auto airlines = [&](int n) {
        for (int k = 0; k < n; ++k) text += Airline(rng()) + (k % 2 ? Num(",", 10 + rng() % 30) : std::string()) + "\r\n";
    };
    airlines(20);
    for (int r = 0; r < 6; ++r) {
        text += Num("[REGION:Region", r) + "]\r\n#R?-!!!!\r\n";
        airlines(10);
    }
    for (int c = 0; c < kCountries; ++c) {
        text += "[COUNTRY:" + RegionOf(c) + "/" + CountryOf(c) + "]\r\n#C-.!!!\r\n";
        airlines(6);
    }
    for (int p = 0; p < kPlaces; ++p) {
        const int i = p * 4;  // among the plan's airports
        text += "[STATE:" + RegionOf(i) + "/" + CountryOf(i) + "/" + StateOf(i) + "]\r\n";
        airlines(3);
        text += "[CITY:" + RegionOf(i + 1) + "/" + CountryOf(i + 1) + "/" + CityOf(i + 1) + "]\r\n#CT-!!!\r\n";
        airlines(3);
        text += "[AIRPORT:" + BenchAirportCode(i + 2) + "]\r\n#A-..!!\r\n";
        airlines(3);
    }
    return text;
}

// Class limits as the class table would give them.
void SetClassLimits() {
    std::mt19937 rng(7);
    for (tFSAircraft& a : gFSAircraft) {
        a.ClassIndex = 2 + static_cast<int32_t>(rng() % 7);
        a.CruiseSpeed = 150 + static_cast<int32_t>(rng() % 350);
        a.MinFlightLevel = 50;
        a.MaxFlightLevel = 200 + static_cast<int32_t>(rng() % 250);
        a.MinRange = 0;
        a.MaxRange = 1500 + static_cast<int32_t>(rng() % 6000);
        a.RunwayLength = 3000 + static_cast<int32_t>(rng() % 6000);
        a.MinParkingRadius = 15 + static_cast<int32_t>(rng() % 30);
        a.RunwayTypes = rng() % 5 ? "HARD" : "HARD,SOFT";
    }
}

modShuffle::ShuffleRequest Request() {
    modShuffle::ShuffleRequest request;
    for (int i = 0; i < static_cast<int>(gFSAircraft.size()); i += 4) request.TickedAircraft.push_back(i);
    return request;
}

constexpr int kTurns = 5;
constexpr int kRounds = 2;

struct SizeBounds {
    int Flights;
    double LogsOff;  // shuffle against the open of the same set
    double LogsOn;   // kNoBound: logs on is not measured at this size
    double PerFlight;  // per flight against the first size's; kNoBound for the first
    // The same of the instructions counted.
    double CountOff, CountOn, CountPerFlight;
};
constexpr SizeBounds kBounds[] = {{100000, 2.2, 3.0, kNoBound, 3.9, 4.5, kNoBound},
                                  {200000, 4.0, 5.5, 1.5, 5.6, 6.5, 1.4},
                                  {600000, 8.2, kNoBound, 1.5, 8.2, kNoBound, 1.4}};

// The end-to-end open of a set through a main window of its own; its
// instructions counted under `countAs` in a counted run (none when empty).
Usage OpenThroughWindow(const fs::path& plans, const std::string& countAs = "") {
    BenchQtInterface ui;
    SetUserInterface(&ui);
    Usage usage;
    {
        frmMain window;
        modMsgBox::SetMainWindow(RefOf(&window));
        window.show();
        usage = Measure([&] { CountInstructions(countAs, [&] { window.OpenFlightplan(plans.string()); }); });
        modMsgBox::SetMainWindow(nullptr);
    }
    UseDefaultBenchInterface();
    if (!gPlanLoaded) FailBenchmark("the open of " + plans.string() + " did not load it");
    SetClassLimits();
    return usage;
}

// One shuffle of the plan as opened, counted as OpenThroughWindow's open.
Usage Shuffle(bool logs, modShuffle::ShuffleResult& result, const std::string& countAs = "") {
    gDebugOn = logs;
    modUndo::ClearUndoState();
    Random::Seed(1);
    const modShuffle::ShuffleRequest request = Request();
    const Usage usage =
        Measure([&] { CountInstructions(countAs, [&] { result = modShuffle::RunShuffleCommand(request); }); });
    gDebugOn = false;
    gPlanModified = false;
    return usage;
}

// One turn's figures of one size: with the log off, the mean of its rounds.
struct Turn {
    Usage OpenBeforeOff, Off, OpenBeforeOn, On;
};

// The program's state before the first open: its folder (with KLOD_AL.CFG),
// the install in the settings, the airline and level rules, the scenery; and
// the shuffle's closing message, which counts what it removed, answered OK.
bool Prepare(MemorySettingsStore& settings, const fs::path& install, const fs::path& program) {
    DefaultBenchInterface().Prompts.Expect(" removed from Flightplan. ", MsgResult::vbOK);
    App::SetPath(program);
    settings.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", install.string());
    SetSettingsStore(&settings);
    ResetAppState();
    if (!modConfig::LoadAirlineCfg()) return false;
    gFLRules = {{0, 300, 0, 359, 50, 150, 10}, {301, 99999, 0, 179, 190, 410, 20}, {301, 99999, 180, 359, 180, 400, 20}};
    FillScenery();
    return true;
}

std::string OpenKey(int flights) { return Num("open-", flights); }
std::string ShuffleKey(int flights, bool logs) { return Num(logs ? "shuffle-log-" : "shuffle-", flights); }

// "count <install> <program folder> <flight plans file>...": the counted run.
// After an open that is not counted (the first window of a process builds
// what every later one reuses), each set is opened and shuffled with the
// logs off, each counted, and where logs on is measured, opened again and
// shuffled with them.
int CountedRun(const std::vector<std::string>& args) {
    MemorySettingsStore settings;
    if (args.size() != 3 + std::size(kBounds) || args[0] != "count" || !Prepare(settings, args[1], args[2])) return 2;
    OpenThroughWindow(args[3]);
    for (size_t s = 0; s < std::size(kBounds); ++s) {
        const int flights = kBounds[s].Flights;
        modShuffle::ShuffleResult result;
        OpenThroughWindow(args[3 + s], OpenKey(flights));
        Shuffle(false, result, ShuffleKey(flights, false));
        if (kBounds[s].LogsOn == kNoBound) continue;
        OpenThroughWindow(args[3 + s]);
        Shuffle(true, result, ShuffleKey(flights, true));
    }
    SetSettingsStore(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const auto fresh = FreshArguments(argc, argv); !fresh.empty()) return CountedRun(fresh);

    BenchFolder folder("shuffle");
    const fs::path install = folder.Path() / "FS";
    GenerateInstall(install, InstallWorkload{kAircraftFolders, kVariations, kAirlines, 8000, false});
    const fs::path program = folder.Path() / "program";
    fs::create_directories(program);
    Write(program / "KLOD_AL.CFG", AirlineConfigText());
    MemorySettingsStore settings;
    if (!Prepare(settings, install, program)) FailBenchmark("the airline rules (KLOD_AL.CFG) did not load");
    std::printf("airline rules: %zu regions, %zu countries, %zu states, %zu cities, %zu airports; scenery %d airports\n",
                gAirlineRegions.size(), gAirlineCountries.size(), gAirlineStates.size(), gAirlineCities.size(),
                gAirlineAirports.size(), gSceneryAirportCount);

    std::vector<int> sizes;
    for (const SizeBounds& b : kBounds) sizes.push_back(b.Flights);
    std::vector<fs::path> sets, plans;
    for (const int flights : sizes) {
        sets.push_back(folder.Path() / Num("plan", flights));
        fs::create_directories(sets.back());
        plans.push_back(GeneratePlanSet(sets.back(), PlanWorkload{flights, kAirports, kPlanAircraft, 20041}));
        // Untimed: the first open of a set also pages its files and the heap in.
        OpenThroughWindow(plans.back());
    }
    std::vector<std::vector<Turn>> turns(sizes.size());
    std::vector<modShuffle::ShuffleResult> off(sizes.size()), on(sizes.size());
    std::vector<int> legs(sizes.size());
    // The first size, which the others are held against per 100,000 flights, between them.
    const size_t order[] = {1, 0, 2};
    for (int t = 0; t < kTurns; ++t) {
        std::vector<std::vector<Usage>> opens(sizes.size()), shuffles(sizes.size());
        for (int r = 0; r < kRounds; ++r) {
            for (const size_t s : order) {
                opens[s].push_back(OpenThroughWindow(plans[s]));
                legs[s] = gLegCount;
                shuffles[s].push_back(Shuffle(false, off[s]));
            }
        }
        for (size_t s = 0; s < sizes.size(); ++s) {
            Turn turn;
            turn.OpenBeforeOff = Scaled(SumOf(opens[s]), 1.0 / kRounds);
            turn.Off = Scaled(SumOf(shuffles[s]), 1.0 / kRounds);
            if (kBounds[s].LogsOn != kNoBound) {
                turn.OpenBeforeOn = OpenThroughWindow(plans[s]);
                turn.On = Shuffle(true, on[s]);
            }
            turns[s].push_back(turn);
        }
    }

    std::vector<std::string> countArgs{"count", install.string(), program.string()};
    for (const fs::path& p : plans) countArgs.push_back(p.string());
    const Figures counts = RunCounted(countArgs);
    const auto instructions = [&](const std::string& key) { return InstructionsOf(counts, key); };

    const std::string theOpen = "end-to-end open of the same plan set";
    for (size_t s = 0; s < sizes.size(); ++s) {
        std::printf("\n%d flights, %d legs, %zu installed aircraft (%zu ticked)\n", sizes[s], legs[s],
                    gFSAircraft.size(), Request().TickedAircraft.size());
        std::vector<UsagePair> offPairs, onPairs;
        for (const Turn& turn : turns[s]) {
            offPairs.push_back({turn.Off, turn.OpenBeforeOff});
            onPairs.push_back({turn.On, turn.OpenBeforeOn});
        }
        const UsagePair offPair = MedianPair(offPairs);
        const std::vector<fs::path> read{sets[s], install};
        const std::string flights = Count(sizes[s]) + " flights";
        ReportUsage("open of " + flights + " through OpenFlightplan", offPair.Baseline,
                    "a plain walk and read of the same files (" + Megabytes(BytesOf(sets[s]) + BytesOf(install)) + ")",
                    PlainReadUsage(read));
        const std::string offName = "shuffle of " + flights + " (list rebuild + engine), logs off";
        ReportUsage(offName, offPair.Figure, theOpen, offPair.Baseline, kBounds[s].LogsOff);
        ReportCount(offName, "instructions", instructions(ShuffleKey(sizes[s], false)), "the open",
                    instructions(OpenKey(sizes[s])), kBounds[s].CountOff);
        std::printf("  %d flights removed, %d remaining\n", off[s].Removed, off[s].Remaining);
        if (kBounds[s].LogsOn == kNoBound) continue;
        const UsagePair onPair = MedianPair(onPairs);
        const std::string onName = "shuffle of " + flights + " (list rebuild + engine), logs on";
        ReportUsage(onName, onPair.Figure, theOpen, onPair.Baseline, kBounds[s].LogsOn);
        ReportCount(onName, "instructions", instructions(ShuffleKey(sizes[s], true)), "the open",
                    instructions(OpenKey(sizes[s])), kBounds[s].CountOn);
        std::printf("  Shuffle.log %.1f MB\n", static_cast<double>(fs::file_size(sets[s] / "Shuffle.log")) / 1e6);
    }
    // Per 100,000 flights: the figure scaled to the first size's flights.
    std::printf("\n");
    for (size_t s = 1; s < sizes.size(); ++s) {
        const double scale = static_cast<double>(sizes[0]) / sizes[s];
        std::vector<UsagePair> perFlight;
        for (int t = 0; t < kTurns; ++t) perFlight.push_back({Scaled(turns[s][t].Off, scale), turns[0][t].Off});
        const UsagePair pair = MedianPair(perFlight);
        const std::string name = "shuffle of " + Count(sizes[s]) + " flights per " + Count(sizes[0]) + ", logs off";
        const std::string against = "the shuffle of " + Count(sizes[0]) + " flights";
        ReportUsage(name, pair.Figure, against, pair.Baseline, kBounds[s].PerFlight);
        const double counted = instructions(ShuffleKey(sizes[s], false));
        ReportCount(name, "instructions", counted < 0 ? counted : counted * scale, against,
                    instructions(ShuffleKey(sizes[0], false)), kBounds[s].CountPerFlight);
    }
    std::printf("\npeak memory %.0f MB\n", static_cast<double>(PeakMemoryBytes()) / 1e6);
    SetSettingsStore(nullptr);
    return BoundsExitStatus();
}
