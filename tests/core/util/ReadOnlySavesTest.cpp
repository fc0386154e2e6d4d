// A file marked read-only is never replaced by a save, not even by a run as
// root that the kernel would let write it: each save ends through its own error
// message, and no success message follows. The saves of the plan set,
// aircraft.cfg, the model and .air patches are pinned beside their own tests;
// these are the single-file saves (the project, a Mover action, the airports
// file of the plan, the class table, and the reports: the timetable, its
// statistics and the airport information). Each message says why once, in the
// form of the plan saves ("File '<path>' could not be written: <why>."), after
// the save's own words, and names the file once.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SaveRefusals.h"
#include "ScopedState.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/ClassTable.h"
#include "core/project/ProjectFile.h"
#include "core/shell/ReportFile.h"
#include "core/shuffle/Mover.h"
#include "core/simulator/AirportFiles.h"
#include "core/simulator/AirportReport.h"
#include "core/timetable/TTStatistics.h"
#include "core/timetable/Timetable.h"
#include "core/util/AtomicWrite.h"

namespace fs = std::filesystem;

namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(ReadOnlySaves, EachSaveRefusesTheFileThroughItsOwnMessageNamingItOnce) {
    struct Case {
        const char* name;
        const char* file;
        bool asksForTheFile;  // the save dialog comes first and is answered with the file
        std::function<bool(const fs::path& path)> save;
        std::string lead;  // the save's own words before the reason
    };
    const std::string paragraph = "\r\n\r\n";
    const Case cases[] = {
        {"project", "traffic.aip", false,
         [](const fs::path& path) {
             gProjectHeader = {"1.1", 1};
             gProjectEntries = {{"a", "", "d", 0}};
             const bool saved = modProject::SaveProject(path.string());
             modProject::ResetProject();
             return saved;
         },
         "The Project could not be saved." + paragraph},
        {"mover action", "move.kloda", false,
         [](const fs::path& path) {
             return modMover::SaveMoverAction(path, modMover::MoverAction{30, "A", "B", {}}, nullptr);
         },
         "The Mover action could not be saved." + paragraph},
        {"report", "report.txt", true,
         [](const fs::path&) {
             tReportSave how;
             how.Title = "Save Report";
             how.FileName = "report.txt";
             how.FailedMessage = "The report could not be saved.";
             how.SavedMessage = "Saved.";
             return SaveReportFile(how, [] { return std::string("report\r\n"); });
         },
         "The report could not be saved." + paragraph},
        {"timetable", "Airport Timetable.txt", true,
         [](const fs::path&) { return Timetable::SaveTimetable({}, "KSFO", "now", "GMT", nullptr); },
         std::string(Timetable::SaveFailedMessage) + paragraph},
        {"timetable statistics", "Airport Timetable Statistics.txt", true,
         [](const fs::path&) { return TTStatistics::SaveReport("now", "Arrivals: 0", nullptr); },
         std::string(TTStatistics::SaveFailedMessage) + paragraph},
        {"airport information", "KSFO.txt", true,
         [](const fs::path&) { return AirportReport::SaveAirportInformation("KSFO", "KSFO", "now", "report", nullptr); },
         std::string(AirportReport::SaveFailedMessage) + paragraph},
        {"airports file of the plan", "Airports_New.txt", true,
         [](const fs::path&) {
             modAirportFiles::CreatePlanAirportsFile(nullptr);
             return false;  // tells its success by its message only
         },
         ""},
        {"class table", "KLOD_AC.CFG", false,
         [](const fs::path& path) {
             const ScopedAppPath program(path.parent_path());
             const auto table = gClassTable;
             const auto defaults = gClassDefaults;
             gClassDefaults = modConfig::BuiltInClassDefaults();
             gClassTable = {};
             const bool saved = modConfig::SaveAircraftClassCfg();
             gClassTable = table;
             gClassDefaults = defaults;
             return saved;
         },
         ""},
    };
    // Marked read-only, a FIFO, a folder: each refused with its reason, and
    // nothing in the folder changes.
    for (const SaveRefusals::Refusal& refusal : SaveRefusals::All()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + refusal.name);
            TempFolder tmp;
            const fs::path file = tmp.Write(c.file, "old bytes");
            SaveRefusals::Apply(file, refusal.kind);
            const auto before = SaveRefusals::Snapshot(tmp.Path());
            ScriptedUserInterface ui;  // fails the test on any message not expected, a success too
            if (c.asksForTheFile) ui.ExpectSave(file.string());
            const std::string message = c.lead + FileNotWrittenMessage(file, refusal.reason);
            ui.ExpectMessage(message);
            EXPECT_FALSE(c.save(file));
            ui.VerifyAllMet();
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(message, c.lead + "File '" + file.string() + "' could not be written: " + refusal.reason + ".");
            EXPECT_EQ(Occurrences(ui.Messages().back(), file.string()), 1u) << ui.Messages().back();
            EXPECT_EQ(SaveRefusals::Snapshot(tmp.Path()), before);
        }
    }
}

}  // namespace
