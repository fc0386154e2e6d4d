// The installed-aircraft editor over 8,000 variations (2,000 aircraft.cfg files
// with 4 variations each): opening it (full scan, list filled and sorted by
// title), sorting by another column and a save that rewrites every
// aircraft.cfg, each beside the full scan that the opening runs, measured in
// the same run, with wall time, CPU time and page faults.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeView>
#include <cstdio>
#include <string>

#include "AircraftWorkload.h"
#include "BenchInterface.h"
#include "BenchUtil.h"
#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/model/ClassTable.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "ui/aircraftedit/frmFSAircraftEdit.h"
#include "ui/shell/QtUserInterface.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchFolder folder("aircraft-editor");
    const int aircraftCount = 2000, variations = 4;
    AircraftWorkload::BuildInstall(folder.Path(), aircraftCount, variations);
    App::SetPath(folder.Path());
    auto entry = [](const char* id) {
        tClassEntry e;
        e.Id = id;
        return e;
    };
    gClassTable.List(AircraftClass::LargeJet).push_back(entry("B737"));
    gClassTable.List(AircraftClass::SmallJet).push_back(entry("CRJ"));
    MemorySettingsStore store;
    store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path", folder.Path().string());
    SetSettingsStore(&store);
    gFSVersion = 2;
    gBackupAircraft = false;

    // The opening runs the full scan of the install and then fills its list: the
    // full scan alone, measured here, is its like baseline.
    modFlightSim::DetectFSAircraft(true);
    const UsageBaseline scan{"the full scan of the same install",
                             BestUsage(3, [] { modFlightSim::DetectFSAircraft(true); })};

    // Opening: the window's scan, list and first row, closed at once.
    size_t rows = 0;
    Usage sort;
    SetModalRunner([&](QDialog* d) {
        auto* w = static_cast<frmFSAircraftEdit*>(d);
        rows = static_cast<size_t>(w->lvAircrafts->model()->rowCount());
        // Every run sorts the list from the title order by the airline column.
        sort = BestUsage(
            3,
            [w] {
                w->lvAircrafts_ColumnClick(1);
                w->lvAircrafts_ColumnClick(0);
            },
            [w] { w->lvAircrafts_ColumnClick(3); });
        w->cmdCancel->click();
        return 0;
    });
    const Usage open = BestUsage(3, [] { frmFSAircraftEdit::ShowDialog(nullptr); });
    ReportUsage("editor opened (" + Count(static_cast<long long>(rows)) + " rows)", open, scan);
    ReportUsage("list sorted by the airline column (" + Count(static_cast<long long>(rows)) + " rows)", sort, scan);

    // A save with one changed value in every variation: every aircraft.cfg is rewritten.
    const double bytes = BytesOf(folder.Path() / "Aircraft");
    AircraftEdit::FSAircraftEditSession session;
    session.Open();
    const Usage save = Measure([&session] {
        for (int32_t i : session.Listed())
            session.SetHeavy(i, !gFSAircraft[static_cast<size_t>(i)].AtcHeavy);
        session.Save();
    });
    ReportUsage("save of every variation (" + Count(static_cast<long long>(gFSAircraft.size())) + "; " +
                    Count(aircraftCount) + " aircraft.cfg rewritten, " + Megabytes(bytes) + " below Aircraft)",
                save, scan);
    std::printf("peak memory %.1f MB\n", static_cast<double>(PeakMemoryBytes()) / (1024.0 * 1024.0));
    FailOnEveryWindow();
    SetSettingsStore(nullptr);
    return BoundsExitStatus();
}
