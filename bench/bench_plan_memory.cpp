// The peak resident memory of opening a plan set of 100,000 and of 600,000
// flights (2 to 8 legs, 2,000 airports, 500 aircraft, with a small install of
// the plan's 500 aircraft), and of the open followed by one undo copy (every
// undoable command copies the plan first), as a ratio to the size of the set's
// three files. Each open runs in a fresh process, so that the peak is the
// open's own: the peak above what the process held before it. Bounds: about a
// fifth above the ratios measured, which the unchanged code never reached,
// so that a plan held in more memory breaks them.
//
// Then the first save after the open and a shuffle, which backs the old files
// up once, at 600,000 flights: its time against a later save of the same plan
// in the same process (the backup is a copy of files already in the file
// cache, so the first save may cost about twice a later one, not more: 1.17 at
// load 15 to 21, 0.49 to 1.74 beside a parallel build at load 17 to 27, as the
// later save's cost moves with the state of the system's write-back), the peak of
// the open, shuffle and first save against the files, and what the first save
// adds to the peak: a backup read whole into memory would add the size of the
// flight plans file.
//
// Then a report that lists every flight of 600,000 through the main window (the
// flight-level report under level rules the plan was not written for), and a
// shuffle after it, in one fresh process: what the report adds to the peak of
// the open (a list that held a copy of each flight would add about the flight
// plans file; 10.8 MB, 0.09; bound 0.13, which a list of twice the memory,
// 0.18, breaks; a report run twice, 13.4 MB, 0.11, is the search's count
// line's to catch), and the peak of open, report and shuffle against the
// files.
//
// The peaks are memory, not time: waiting does not show in them, and they have
// no wall bound. The first save's time against a later save is held on both
// bounds: its CPU ratio guards a backup read whole, its wall quotient waiting.
// That CPU ratio moves with load and with the write-back (1.34 and 1.43 quiet; 0.72,
// 1.47 and 1.40 beside a looping make -j8 at load about 9; bound 3.0), so a
// first save of twice its cost passed it (2.59 quiet, 2.77 loaded). Three
// counts that load does not move hold the first save too: the bytes it
// writes against a later save's (2.00: the plan and its backups against the
// plan alone; bound 2.5),
// and its instructions, counted in a fresh process under callgrind, against
// the open's (0.53, bound 0.75) and against a later save's (1.00, bound 1.4).
// A first save that wrote the plan twice broke all three (3.00, 1.07, 2.00),
// a backup made twice the bytes line (3.00), and every save made twice the
// line against the open (1.07), each quiet and at load about 9.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "BenchInterface.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanFiles.h"
#include "core/model/Undo.h"
#include "core/shuffle/ShuffleCommand.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/FileCopy.h"
#include "core/util/FileStatus.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/PlanOpen.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAirports = 2000;
constexpr int kAircraft = 500;
// The shuffle's closing message, which counts the flights it removed.
constexpr const char* kShuffleClosing = " removed from Flightplan. ";

// "open <flight plans file> <install> <undo copies>": the open in this fresh
// process, then as many undo copies, with the peak above the memory before.
int FreshRun(const std::vector<std::string>& args) {
    if (args.size() != 4 || args[0] != "open") return 2;
    MemorySettingsStore settings;
    settings.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", args[2]);
    SetSettingsStore(&settings);
    ResetAppState();
    gUndoOn = true;
    const size_t before = ResidentBytes();
    modPlanOpen::OpenStop stop = modPlanOpen::OpenStop::None;
    const Usage usage = Measure([&] {
        stop = modPlanOpen::ReadPlanSet(args[1]);
        for (int i = 0; i < std::stoi(args[3]); ++i) modUndo::SaveUndoState();
    });
    PrintUsageFigures(usage);
    PrintFigure("peak", static_cast<double>(ResidentPeakBytes()) - static_cast<double>(before));
    PrintFigure("flights", static_cast<double>(gFlights.size()));
    SetSettingsStore(nullptr);
    return stop == modPlanOpen::OpenStop::None ? 0 : 1;
}

// The scenery knows every airport of the generated plans and every installed
// aircraft may fly every leg, so that the shuffle keeps every flight and the
// save writes a plan of the size opened.
void PrepareShuffle() {
    gSceneryAirports.clear();
    for (int i = 0; i < kAirports; ++i) {
        tSceneryAirport a;
        a.Icao = BenchAirportCode(i);
        a.Region = "Region" + std::to_string(i % 6);
        a.Country = "Country" + std::to_string(i % 50);
        a.LongestRunway1 = a.LongestRunway2 = 12000;
        a.RunwaySurface1 = a.RunwaySurface2 = 1;
        a.MaxParkingRadius = 60;
        gSceneryAirports.push_back(std::move(a));
    }
    gSceneryAirportCount = kAirports;
    modAFDBGL::BuildSceneryAirportIndex();
    gFLRules = {{0, 300, 0, 359, 50, 150, 10}, {301, 99999, 0, 359, 190, 410, 20}};
    for (tFSAircraft& a : gFSAircraft) {
        a.ClassIndex = 7;
        a.CruiseSpeed = 450;
        a.MinFlightLevel = 50;
        a.MaxFlightLevel = 450;
        a.MinRange = 0;
        a.MaxRange = 99999;
        a.RunwayLength = 1000;
        a.MinParkingRadius = 10;
        a.RunwayTypes = "HARD";
        a.AtcAirline.clear();  // no airline rules are loaded: every aircraft serves through the no-airline rule
    }
}

// "save <flight plans file> <install>": the open, a shuffle and two saves in
// this fresh process, with the backup option on; the usage of the first save
// and of the second, and the peaks above the memory before the open.
int FreshSave(const std::vector<std::string>& args) {
    MemorySettingsStore settings;
    settings.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", args[2]);
    SetSettingsStore(&settings);
    ResetAppState();
    const size_t before = ResidentBytes();
    modPlanOpen::OpenStop stop = modPlanOpen::OpenStop::None;
    CountInstructions("open", [&] { stop = modPlanOpen::ReadPlanSet(args[1]); });
    if (stop != modPlanOpen::OpenStop::None) return 1;
    gPlanLoaded = true;  // as the open through the main window leaves it
    PrepareShuffle();
    modShuffle::ShuffleRequest request;
    for (size_t i = 0; i < gFSAircraft.size(); ++i) request.TickedAircraft.push_back(static_cast<int32_t>(i));
    DefaultBenchInterface().Prompts.Expect(kShuffleClosing, MsgResult::vbOK);
    const modShuffle::ShuffleResult shuffled = modShuffle::RunShuffleCommand(request);
    const double beforeSave = static_cast<double>(ResidentPeakBytes()) - static_cast<double>(before);
    gBackupPlan = true;
    bool saved = true;
    const auto save = [&](const char* countAs) {
        return Measure([&] { CountInstructions(countAs, [&] { saved = modConfig::SavePlanFiles() && saved; }); });
    };
    const Usage first = save("first-save");
    const double afterFirst = static_cast<double>(ResidentPeakBytes()) - static_cast<double>(before);
    const Usage later = save("later-save");
    PrintUsageFigures(first);
    PrintUsageFigures("later-", later);
    PrintFigure("peak-before-save", beforeSave);
    PrintFigure("peak", afterFirst);
    PrintFigure("flights", static_cast<double>(gFlights.size()));
    PrintFigure("removed", shuffled.Removed);
    SetSettingsStore(nullptr);
    return saved && FileExists(BackupPathOf(args[1])) ? 0 : 1;
}

// "report <flight plans file> <install>": in this fresh process the main
// window opens the plan, runs the flight-level report under level rules that
// no leg of the plan keeps (a plan written for another rule set: every flight
// is listed), and then shuffles; the peaks above the memory before the open,
// after each step.
int FreshReport(int argc, char** argv, const std::vector<std::string>& args) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchWindow shell(args[2]);
    frmMain& window = shell.Window();
    gACCheck = false;
    const size_t before = ResidentBytes();
    const auto peak = [before] { return static_cast<double>(ResidentPeakBytes()) - static_cast<double>(before); };
    window.OpenFlightplan(args[1]);
    if (!gPlanLoaded) return 1;
    const double open = peak();
    gFLRules = {{0, 99999, 0, 359, 10, 20, 10}};
    const Usage report = Measure([&] { window.SearchFlights("", "", modSearch::ModeWrongFlightLevel); });
    const double afterReport = peak();
    const double listed = window.picExport->PreviewRowCount();
    PrepareShuffle();
    shell.Prompts().Expect(kShuffleClosing, MsgResult::vbOK);
    modShuffle::ShuffleRequest request;
    for (size_t i = 0; i < gFSAircraft.size(); ++i) request.TickedAircraft.push_back(static_cast<int32_t>(i));
    const modShuffle::ShuffleResult shuffled = modShuffle::RunShuffleCommand(request);
    PrintUsageFigures(report);
    PrintFigure("peak-open", open);
    PrintFigure("peak-report", afterReport);
    PrintFigure("peak", peak());
    PrintFigure("listed", listed);
    PrintFigure("flights", static_cast<double>(gFlights.size()));
    PrintFigure("removed", shuffled.Removed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fresh = FreshArguments(argc, argv); !fresh.empty()) {
        if (fresh.size() == 3 && fresh[0] == "report") return FreshReport(argc, argv, fresh);
        return fresh.size() == 3 && fresh[0] == "save" ? FreshSave(fresh) : FreshRun(fresh);
    }
    BenchFolder folder("planmemory");
    const fs::path install = folder.Path() / "FS";
    GenerateInstall(install, InstallWorkload{kAircraft / 4, 4, 300, 8000, false});
    struct Bound {
        int Flights;
        double Open;
        double OpenAndUndo;
    };
    for (const Bound& b : {Bound{100000, 2.7, 5.3}, Bound{600000, 2.7, 5.3}}) {
        const fs::path set = folder.Path() / std::to_string(b.Flights);
        fs::create_directories(set);
        const fs::path plans = GeneratePlanSet(set, PlanWorkload{b.Flights, kAirports, kAircraft, 20061});
        const double bytes = BytesOf(set);
        const std::string flights = Count(b.Flights) + " flights";
        for (const int undo : {0, 1}) {
            const Figures f = RunFresh({"open", plans.string(), install.string(), std::to_string(undo)});
            const std::string name =
                "peak memory of the open of " + flights + (undo ? " and one undo copy" : "");
            ReportRatio(name, Megabytes(f.at("peak")),
                        "above the fresh process's own; the set's three files " + Megabytes(bytes) + "; open " +
                            Count(static_cast<long long>(f.at("wall") * 1e3)) + " ms",
                        f.at("peak") / bytes, undo ? b.OpenAndUndo : b.Open);
        }
        if (b.Flights == 600000) {
            const Figures f = RunFresh({"report", plans.string(), install.string()});
            std::printf("the report listed %s of %s\n", Count(static_cast<long long>(f.at("listed"))).c_str(),
                        flights.c_str());
            // Guards the found list: it refers to the plan's flights, and the
            // list asks for its rows as they are shown.
            const double added = std::max(0.0, f.at("peak-report") - f.at("peak-open"));
            ReportRatio("peak memory a report of every flight adds (" + flights + ")", Megabytes(added),
                        "to the open's peak " + Megabytes(f.at("peak-open")) + "; the set's three files " +
                            Megabytes(bytes),
                        added / bytes, 0.13);
            // Guards the whole window: open, report and a shuffle with the list
            // still there. The peak is the shuffle's (586.7 to 587.0 MB from run
            // to run, 4.70; bound 5.6): a shuffle run twice, the first one's
            // result still held, measured 870.1 MB (6.97). A report run twice
            // leaves this peak as it was (587.0 MB).
            ReportRatio("peak memory of open, report and shuffle of " + flights, Megabytes(f.at("peak")),
                        "above the fresh process's own; the set's three files " + Megabytes(bytes),
                        f.at("peak") / bytes, 5.6);
        }
        fs::remove_all(set);
    }

    // The first save after the open and a shuffle, in fresh processes (each
    // on a set of its own, so that each first save makes its backups anew).
    {
        constexpr int kSaveFlights = 600000;
        constexpr int kSaveRuns = 3;
        const std::string flights = Count(kSaveFlights) + " flights";
        std::vector<UsagePair> saves;
        std::vector<Figures> runs;
        double bytes = 0;
        for (int run = 0; run < kSaveRuns; ++run) {
            const fs::path set = folder.Path() / ("save" + std::to_string(run));
            fs::create_directories(set);
            const fs::path plans = GeneratePlanSet(set, PlanWorkload{kSaveFlights, kAirports, kAircraft, 20061});
            bytes = BytesOf(set);
            runs.push_back(RunFresh({"save", plans.string(), install.string()}));
            const Figures& f = runs.back();
            saves.push_back({UsageOf(f), UsageOf(f, "later-")});
            fs::remove_all(set);
        }
        const UsagePair median = MedianPair(saves);
        const Figures* chosen = &runs.front();
        for (const Figures& f : runs)
            if (f.at("cpu") == median.Figure.Cpu) chosen = &f;
        std::printf("%s shuffled (%s removed); the set's three files %s\n",
                    Count(static_cast<long long>(chosen->at("flights"))).c_str(),
                    Count(static_cast<long long>(chosen->at("removed"))).c_str(), Megabytes(bytes).c_str());
        // Guards the backup: copied whole, or read whole first, it costs several later saves.
        const std::string name = "first save of " + flights + " after open and shuffle (with the backups)";
        const std::string later = "a later save of the same plan";
        ReportUsage(name, median.Figure, later, median.Baseline, 3.0);
        // The counts: what the first save writes (the plan and its backups)
        // against a later save (the plan alone), and its instructions against
        // the open's, which no change of the save moves.
        const fs::path set = folder.Path() / "save-counted";
        fs::create_directories(set);
        const Figures counted = RunCounted(
            {"save", GeneratePlanSet(set, PlanWorkload{kSaveFlights, kAirports, kAircraft, 20061}).string(),
             install.string()});
        fs::remove_all(set);
        ReportCount(name, "bytes written", median.Figure.Written, later, median.Baseline.Written, 2.5);
        ReportCount(name, "instructions", InstructionsOf(counted, "first-save"), "the open of the set",
                    InstructionsOf(counted, "open"), 0.75);
        ReportCount(name, "instructions", InstructionsOf(counted, "first-save"), later,
                    InstructionsOf(counted, "later-save"), 1.4);
        // Guards the peak of the whole window: open, shuffle and first save
        // (4.58; bound 5.6, which a shuffle that held its result twice, about
        // 6.9, breaks).
        ReportRatio("peak memory of open, shuffle and first save of " + flights, Megabytes(chosen->at("peak")),
                    "above the fresh process's own; the set's three files " + Megabytes(bytes),
                    chosen->at("peak") / bytes, 5.6);
        // Guards the first save's own share: a backup held in memory adds the flight plans file.
        const double added = std::max(0.0, chosen->at("peak") - chosen->at("peak-before-save"));
        ReportRatio("peak memory the first save adds", Megabytes(added),
                    "the set's three files " + Megabytes(bytes), added / bytes, 0.2);
    }
    return BoundsExitStatus();
}
