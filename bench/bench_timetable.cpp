// The airport timetable on the plan set of 100,000 flights: building the rows
// of the busiest airports (about 10,000 movements on one day), their statistics
// and a re-time into another zone, each beside the end-to-end open of the same
// plan in the same run (bound: at most 1 time the open, in CPU time, which
// guards the timetable's own work, no pass over the plan per row; and the wall
// quotient without the run queue, the harness's, against waiting); then the
// TIMETABLE list filling and sorting 20,000 rows through the tab's own
// commands, offscreen, beside the same open with its row count; each with wall
// time, CPU time and page faults.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unordered_map>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "core/timetable/TTStatistics.h"
#include "core/timetable/Timetable.h"
#include "core/util/Text.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/timetable/TimetablePage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 500;


// Airports by their movements on one day, busiest first: a weekly leg moves
// twice a week, one repeating every n hours twice every n hours.
std::vector<std::string> BusiestAirports() {
    std::unordered_map<std::string, double> movements;
    for (const tFlight& f : gFlights) {
        const bool weekly = EqualsNoCase(f.Period.view(), "WEEK");
        const double perDay = weekly ? 2.0 / 7.0 : 2.0 * 24.0 / std::max(1.0, std::stod(f.Period.substr(0, f.Period.size() - 2)));
        for (const tLeg& l : f.Legs) movements[l.Destination.str()] += perDay;
    }
    std::vector<std::pair<double, std::string>> order;
    for (auto& [code, n] : movements) order.emplace_back(n, code);
    std::sort(order.rbegin(), order.rend());
    std::vector<std::string> codes;
    for (auto& o : order) codes.push_back(o.second);
    return codes;
}

// The busiest airports, joined with commas, until a Monday list reaches `rows`.
Timetable::tTimetableQuery QueryFor(const std::vector<std::string>& busiest, size_t rows) {
    Timetable::tTimetableQuery q;
    q.Percent = "100";
    q.Start = "00:00:00";
    q.End = "23:59:59";
    q.Day = 1;
    q.Zone = "GMT";
    for (const std::string& code : busiest) {
        q.Airports += (q.Airports.empty() ? "" : ",") + code;
        if (Timetable::BuildTimetable(q).Rows.size() >= rows) break;
    }
    return q;
}


}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchFolder folder("timetable");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kPlanAircraft, 20041});
    // One installed aircraft per plan aircraft, so every row finds its airline and type.
    GenerateInstall(folder.Path() / "FS", InstallWorkload{kPlanAircraft, 1, 300, 500, false});

    BenchWindow shell(folder.Path() / "FS");
    frmMain& window = shell.Window();

    const UsageBaseline open = OpenBaseline(shell.OpenUsage(plans, 2));
    std::printf("plan: %zu flights, %zu installed aircraft; open end to end: %.1f ms\n", gFlights.size(),
                gFSAircraft.size(), open.Use.Wall * 1e3);

    const std::vector<std::string> busiest = BusiestAirports();
    const Timetable::tTimetableQuery day = QueryFor(busiest, 10000);
    std::vector<Timetable::tTimetableRow> rows;
    const Usage build = BestUsage(3, [&] { rows = Timetable::BuildTimetable(day).Rows; });
    std::printf("airports %s: %zu rows on Monday\n", day.Airports.c_str(), rows.size());
    ReportUsage("build the timetable", build, open, 1.0);

    Timetable::SortRows(rows, Timetable::ColTime, true);
    const TTStatistics::tStatisticsHeader header{day.Airports, "Monday", day.Start, day.End, day.Zone};
    std::string report;
    const Usage statistics = BestUsage(3, [&] { report = TTStatistics::ComputeReport(rows, header); });
    ReportUsage("statistics of those rows", statistics, open, 1.0);

    const Usage retime = BestUsage(3, [&] {
        Timetable::RetimeRows(rows, "GMT", "GMT +05:30");
        Timetable::RetimeRows(rows, "GMT +05:30", "GMT");
    });
    ReportUsage("re-time those rows there and back", retime, open, 1.0);

    // The list: 20,000 rows filled, sorted and selected through Show, then a
    // header sort and a zone change, each from the same state every run.
    TimetablePage& page = *window.picTimetable;
    const Timetable::tTimetableQuery many = QueryFor(busiest, 20000);
    page.txtTTAirport->setText(QString::fromStdString(many.Airports));
    page.cmTTDay->setCurrentIndex(2);
    page.txtTTStart->setText("00:00:00");
    page.txtTTEnd->setText("23:59:59");
    page.cmTTZone->addItems({"GMT", "GMT +05:30"});
    page.cmTTZone->setCurrentText("GMT");
    const Usage show = BestUsage(3, [&] { window.cmdTTShow_Click(); });
    const std::string listed = Count(page.timetableModel->rowCount()) + " rows";
    ReportUsage("Show fills and sorts the list (" + listed + ")", show, open);
    const Usage sort = BestUsage(
        3,
        [&] {
            window.lvTimetable_ColumnClick(Timetable::ColFlightNumber);
            window.lvTimetable_ColumnClick(Timetable::ColTime);
        },
        [&] { window.lvTimetable_ColumnClick(Timetable::ColAirline); });
    ReportUsage("header click sorts the list by airline (" + listed + ")", sort, open);
    const Usage zone = BestUsage(
        3, [&] { page.cmTTZone->setCurrentText("GMT"); }, [&] { page.cmTTZone->setCurrentText("GMT +05:30"); });
    ReportUsage("zone change re-times and re-sorts the list (" + listed + ")", zone, open);

    return report.empty() ? 1 : BoundsExitStatus();
}
