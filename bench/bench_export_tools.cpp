// The EXPORT tab's outputs and the one-pass plan tools on the 100,000-flight
// plan, each beside the end-to-end open of the same plan in the same run
// (bound: at most 1 time the open, in CPU time, which guards each tool's own
// work, and the wall quotient without the run queue, the harness's, against
// waiting): the six tools, Export of
// 50,000 found flights and Export remaining; and the print of 1,000 listed
// flights to a PDF file, with its page count; each with wall time, CPU time
// and page faults.
#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 2000;


}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchFolder folder("exporttools");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kPlanAircraft, 20120});
    GenerateInstall(folder.Path() / "FS", InstallWorkload{kPlanAircraft, 1, 300, 520, false});
    BenchWindow shell(folder.Path() / "FS");

    const UsageBaseline open = OpenBaseline(shell.OpenUsage(plans, 2));
    std::printf("plan: %zu flights; open end to end: %.1f ms\n", gFlights.size(), open.Use.Wall * 1e3);
    const std::vector<tFlight> original = gFlights;

    // The shipped flight-level rules, so that Correct Flight Levels chooses from real bands.
    App::SetPath(FromQString(QCoreApplication::applicationDirPath()));
    if (!modConfig::LoadFlightLevelCfg()) std::printf("KLOD_FL.CFG not loaded: levels fall back to 100\n");
    std::printf("flight-level rules: %zu\n", gFLRules.size());
    // Every run starts from the plan as opened and the same random sequence;
    // putting them back is not timed.
    const auto tool = [&](const char* name, const std::function<void()>& pass) {
        ReportUsage(name, BestUsage(
                         3,
                         [&] {
                             gFlights = original;
                             Random::Seed(7);
                         },
                         pass),
               open, 1.0);
    };
    tool("Correct Flight Levels", modBatchTools::CorrectFlightLevels);
    tool("Randomize Flight Numbers (pairs)", [] { modBatchTools::RandomizeFlightNumbers({1, 9999, true}); });
    tool("Randomize AI percentage", [] { modBatchTools::RandomizePercent({1, 99}); });
    tool("Randomize Flight Plan order", modBatchTools::RandomizePlanOrder);
    tool("Remove fixed ETA", modBatchTools::RemoveFixedEta);
    tool("Remove '-' from tail numbers", modBatchTools::RemoveMinus);
    gFlights = original;

    // Every other flight found.
    ClearFoundFlights();
    for (size_t i = 0; i < gFlights.size(); i += 2) AddFoundFlight(static_cast<int32_t>(i));
    const fs::path out = folder.Path() / "out";
    fs::create_directories(out);
    ReportUsage("Export of 50,000 found flights",
           BestUsage(3, [&] { modFoundOutput::ExportFoundFlights(out / "Export FlightPlans.txt"); }), open, 1.0);
    ReportUsage("Export remaining (50,000 flights)",
           BestUsage(3, [&] { modFoundOutput::ExportRemainingFlights(out / "Remaining FlightPlans.txt"); }), open, 1.0);

    std::vector<int32_t> listed(1000);
    for (int32_t i = 0; i < 1000; ++i) listed[static_cast<size_t>(i)] = i;
    int32_t pages = 0;
    const Usage print = BestUsage(2, [&] {
        PrintDocument document;
        const std::string text = modFoundOutput::ComposeFoundFlightsPrint(listed);
        for (std::string_view line : SplitLines(text)) {
            PrintLine l;
            l.Text = std::string(line);
            document.Lines.push_back(std::move(l));
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((out / "found.pdf").string()));
        pages = PrintToPrinter(document, printer);
    });
    ReportUsage("print of 1,000 listed flights to PDF (" + Count(pages) + " pages)", print, open);

    return BoundsExitStatus();
}
