// A file marked read-only is never replaced by a save, not even by a run as
// root that the kernel would let write it: each save ends through its own error
// message, which names the file, and no success message follows. The saves of
// the plan set, aircraft.cfg, the model and .air patches and the class table
// are pinned beside their own tests; these are the single-file saves (the
// project, a Mover action, and the reports: the timetable and its statistics).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SaveRefusals.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/project/ProjectFile.h"
#include "core/shell/ReportFile.h"
#include "core/shuffle/Mover.h"
#include "core/util/Files.h"

namespace fs = std::filesystem;

namespace {

TEST(ReadOnlySaves, EachSaveRefusesTheFileThroughItsOwnMessage) {
    struct Case {
        const char* name;
        const char* file;
        bool asksForTheFile;  // the save dialog comes first and is answered with the file
        std::function<bool(const fs::path& path)> save;
        std::string message;  // the start of the refusal, before the file's name
    };
    const Case cases[] = {
        {"project", "traffic.aip", false,
         [](const fs::path& path) {
             gProjectHeader = {"1.1", 1};
             gProjectEntries = {{"a", "", "d", 0}};
             const bool saved = modProject::SaveProject(path.string());
             modProject::ResetProject();
             return saved;
         },
         "The Project could not be saved to '"},
        {"mover action", "move.kloda", false,
         [](const fs::path& path) {
             return modMover::SaveMoverAction(path, modMover::MoverAction{30, "A", "B", {}}, nullptr);
         },
         "The Mover action could not be saved to '"},
        {"report", "report.txt", true,
         [](const fs::path&) {
             tReportSave how;
             how.Title = "Save Report";
             how.FileName = "report.txt";
             how.FailedMessage = "The report could not be saved.";
             how.SavedMessage = "Saved.";
             return SaveReportFile(how, [] { return std::string("report\r\n"); });
         },
         "The report could not be saved.\r\n\r\n'"},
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
            ui.ExpectMessage(c.message + file.string() + "'*");
            EXPECT_FALSE(c.save(file));
            ui.VerifyAllMet();
            ASSERT_EQ(ui.Messages().size(), 1u);
            // "it is marked read-only" reads "'<file>' is marked read-only" here.
            EXPECT_NE(ui.Messages().back().find(std::string(refusal.reason).substr(3)), std::string::npos)
                << ui.Messages().back();
            EXPECT_EQ(SaveRefusals::Snapshot(tmp.Path()), before);
        }
    }
}

}  // namespace
