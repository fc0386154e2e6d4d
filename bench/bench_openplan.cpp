// Opening a plan set of 100,000 flights (2,000 airports, 500 plan aircraft)
// with 8,000 installed aircraft (2,000 aircraft.cfg of four variations, each
// with its model) end to end through the main window's open, offscreen with
// the real progress window, beside a plain read of the same bytes.
#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "BenchUtil.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 500;
constexpr int kAircraftFolders = 2000;
constexpr int kVariations = 4;

std::string AirportCode(int i) {
    std::string code = "K";
    code += static_cast<char>('A' + i / 676 % 26);
    code += static_cast<char>('A' + i / 26 % 26);
    code += static_cast<char>('A' + i % 26);
    return code;
}

std::string Time(int minutes) {
    char buf[16];
    minutes = ((minutes % 1440) + 1440) % 1440;
    std::snprintf(buf, sizeof buf, "%02d:%02d:00", minutes / 60, minutes % 60);
    return buf;
}

// The title of variation v of aircraft folder a; the first 500 are the plan's.
std::string Title(int a, int v) { return "Bench Aircraft " + std::to_string(a * kVariations + v + 1) + " Paint"; }

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path GeneratePlan(const fs::path& folder) {
    std::mt19937 rng(20041);
    {
        std::ofstream out(folder / "Airports_Bench.txt", std::ios::binary);
        for (int i = 0; i < kAirports; ++i)
            out << AirportCode(i) << ",N" << rng() % 80 << "* " << rng() % 60 << ".00',W" << rng() % 180 << "* "
                << rng() % 60 << ".00'," << rng() % 9000 << "\r\n";
    }
    {
        std::ofstream out(folder / "Aircraft_Bench.txt", std::ios::binary);
        for (int i = 0; i < kPlanAircraft; ++i)
            out << "AC#" << i + 1 << "," << 250 + rng() % 250 << ",\"" << Title(i / kVariations, i % kVariations)
                << "\"\r\n";
    }
    const fs::path plans = folder / "FlightPlans_Bench.txt";
    std::ofstream out(plans, std::ios::binary);
    const char* periods[] = {"1Hr", "2Hr", "4Hr", "6Hr", "8Hr", "12Hr", "24Hr"};
    std::string line;
    for (int f = 0; f < kFlights; ++f) {
        const int legs = 2 + static_cast<int>(rng() % 7);
        line = "AC#" + std::to_string(1 + rng() % kPlanAircraft) + ",N" + std::to_string(10000 + rng() % 90000) +
               "," + std::to_string(10 + rng() % 90) + "%," + periods[rng() % 7] + "," + (rng() % 10 ? "IFR" : "VFR");
        int t = static_cast<int>(rng() % 1440);
        for (int l = 0; l < legs; ++l) {
            const int duration = 45 + static_cast<int>(rng() % 300);
            line.append(",").append(Time(t)).append(",").append(Time(t + duration));
            line.append(",").append(std::to_string(100 + rng() % 300)).append(",F,");
            line.append(std::to_string(1 + rng() % 9999)).append(",");
            line.append(AirportCode(static_cast<int>(rng() % kAirports)));
            t += duration + 30 + static_cast<int>(rng() % 120);
        }
        line += "\r\n";
        out << line;
    }
    return plans;
}

fs::path GenerateInstall(const fs::path& install) {
    std::mt19937 rng(8000);
    for (int a = 0; a < kAircraftFolders; ++a) {
        const fs::path folder = install / "Aircraft" / ("Bench" + std::to_string(a));
        std::string cfg;
        for (int v = 0; v < kVariations; ++v) {
            const std::string n = std::to_string(v);
            cfg += "[fltsim." + n + "]\r\ntitle=" + Title(a, v) + "\r\nsim=bench\r\nmodel=\r\ntexture=" + n +
                   "\r\natc_airline=Airline" + std::to_string(rng() % 300) +
                   "\r\nui_manufacturer=Maker" + std::to_string(rng() % 40) + "\r\nui_type=Type" +
                   std::to_string(rng() % 90) + "\r\nui_variation=Livery " + n + "\r\n\r\n";
        }
        cfg += "[General]\r\natc_type=MAKER\r\natc_model=B7" + std::to_string(rng() % 10) + "\r\n\r\n";
        cfg += "[Reference Speeds]\r\ncruise_speed=" + std::to_string(200 + rng() % 300) + "\r\n";
        Write(folder / "aircraft.cfg", cfg);
        Write(folder / "model" / "model.cfg", "[models]\r\nnormal=bench\r\n");
        Write(folder / "model" / "bench.mdl", std::string(5000, '\x22'));
    }
    return install;
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchFolder folder("openplan");
    const fs::path plans = GeneratePlan(folder.Path());
    const fs::path install = GenerateInstall(folder.Path() / "FS");
    std::printf("plan: %d flights, %.1f MB; installed: %d aircraft in %d folders\n", kFlights,
                static_cast<double>(fs::file_size(plans)) / 1e6, kAircraftFolders * kVariations, kAircraftFolders);

    MemorySettingsStore settings;
    settings.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", install.string());
    SetSettingsStore(&settings);
    QtUserInterface ui;
    SetUserInterface(&ui);
    ResetAppState();

    // The plain read of every byte the open reads: the three plan files and the install.
    const double plain = PlainReadSeconds(folder.Path());

    frmMain window;
    modMsgBox::SetMainWindow(RefOf(&window));
    window.show();
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const double t = BestOf(1, [&] { window.OpenFlightplan(plans.string()); });
        if (run == 0) Report("open plan set (first run)", t, plain);
        best = std::min(best, t);
    }
    Report("open plan set through OpenFlightplan", best, plain);
    std::printf("loaded %zu flights, %d legs, %zu installed aircraft; status: %s\n\n", gFlights.size(), gLegCount,
                gFSAircraft.size(), window.StatusText().toUtf8().constData());

    modMsgBox::SetMainWindow(nullptr);
    SetUserInterface(nullptr);
    SetSettingsStore(nullptr);
    return gPlanLoaded ? 0 : 1;
}
