/*
 * Drives the main window's plan commands end to end: opening a plan set through the open dialog,
 * the recent list or a direct path; the question about aircraft that are not installed; Save, Save
 * As, Undo and the two Help items. Each test gets a fresh frmMainPlan fixture whose environment
 * has the small plan's aircraft installed, a plan set on disk and a loaded main window, with no
 * plan open yet. Dialogs and messages are scripted on env.UI before a command is triggered, and
 * the command's effect is then checked on the program globals (gPlanLoaded, gFlights,
 * gPlanModified and the rest) and on which menu items and page buttons are enabled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <fstream>
#include <map>
#include <vector>

#include "ScopedState.h"
#include "AircraftFixtures.h"
#include "PlanFixtures.h"
#include "ui/MainWindowFixture.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/search/FoundFlights.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/FileCopy.h"
#include "core/util/FileFaults.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/timetable/TimetablePage.h"

namespace fs = std::filesystem;

namespace {

// The status bar text for the fixture plan once it is fully loaded, with the plan's path in
// brackets at the end; the 3 flights agree with the three entries gFlights holds after an open.
std::string LoadedText(const fs::path& plan) {
    return "Flightplan loaded with 3 flights and 7 legs [" + plan.string() + "].";
}

// The commands that need a loaded plan.
std::vector<QAction*> PlanItems(const frmMain& w) {
    // The last entry is the Reports submenu's own action, so its enabled state stands for the
    // whole submenu. Tests loop over this list to require every entry on after a complete open and
    // off after an open that stops part way.
    return {w.mnuToolsEditPlanAircraft, w.mnuToolsRemoveMinus,       w.mnuToolsRemoveFixedETA,
            w.mnuToolsRandPerc,         w.mnuToolsRandFlightNumbers, w.mnuToolsRandPlan,
            w.mnuToolsCheckFL,          w.mnuToolsCheckFT,           w.mnuToolsCompileCurrent,
            w.mnuToolsFPAirportsTXT,    w.mnuToolsReports->menuAction()};
}

// Lists the plan's first flight as a search result row.
void ListOneFlight(frmMain& w) {
    // The flight is added to the found results first, so FoundFlightCount() - 1 is its index and
    // the new preview row points at it. Tests use the pair to show that a later open or undo
    // clears both the rows and the results.
    AddFoundFlight(0);
    w.picExport->previewModel->AppendRow(FoundFlightCount() - 1, "");
}

// SetUp installs the aircraft titles the small plan uses, writes the plan set and loads the
// window, but opens nothing; each test calls Open itself, or opens a path directly.
class frmMainPlan : public ::testing::Test {
protected:
    void SetUp() override {
        env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
        plan = env.WritePlan();
        ASSERT_TRUE(w.Form_Load());
    }

    // The open dialog is scripted to return the fixture plan before File > Open is triggered,
    // because the command asks for a file first.
    void Open() {
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
    }

    // Members are built in declaration order, so env exists before w is constructed and is
    // destroyed only after w.
    MainWindowEnv env;
    fs::path plan;
    frmMain w;
};

TEST_F(frmMainPlan, OpensASetThroughTheOpenDialog) {
    Open();
    // Every file dialog request is recorded, so back() is the one the File > Open just made.
    const FileDialogRequest& r = env.UI.FileRequests().back();
    EXPECT_EQ(r.Title, "Open Flightplan");
    EXPECT_EQ(r.Filter, "Flightplan Files (FlightPlans*.txt)|FlightPlans*.txt");
    EXPECT_EQ(w.StatusText().toStdString(), LoadedText(plan));
    EXPECT_EQ(gPlanPath, plan);
    EXPECT_EQ(gPlanSuffix, "_Test");
    EXPECT_EQ(gFlights.size(), 3u);
    EXPECT_EQ(gFSAircraft.size(), 3u);
    EXPECT_FALSE(gPlanModified);
    EXPECT_EQ(w.RecentFlightplans().At(0), plan.string());
    EXPECT_TRUE(w.mnuRecentFlightPlanN[0]->isVisible());
    // Command states after a complete open.
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveAs->isEnabled());
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
    for (QAction* a : PlanItems(w)) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.picShuffle->cmdShuffle->isEnabled());
    EXPECT_TRUE(w.picMove->cmdMove->isEnabled());
    // Move Execute stays off after a complete open even though Move itself is on.
    EXPECT_FALSE(w.picMove->cmdMoveExecute->isEnabled());
    // Four source entries, the same count as the four airports the small plan set reads in the
    // stop-at-each-step cases below; EGLL is listed first.
    EXPECT_EQ(w.picMove->cmSource->count(), 4);
    EXPECT_EQ(w.picMove->cmSource->itemText(0), "EGLL");
    EXPECT_TRUE(w.picExport->cmdPreview->isEnabled());
    // Four entries for the plan's three aircraft; the first aircraft sits at index 1, its text the
    // title followed by the plan's aircraft key.
    EXPECT_EQ(w.picExport->cmExportAircraft->count(), 4);
    EXPECT_EQ(w.picExport->cmExportAircraft->itemText(1), "Boeing 737-800 Paint1 (AC#1)");
    EXPECT_TRUE(w.picTimetable->cmdTTShow->isEnabled());
    EXPECT_EQ(w.picShuffle->lblShuffleAircraft->text(),
              "&Select Aircraft to use for the Flightplan (3 aircraft selected)");
    // The progress window went through its steps and is gone; the window is usable.
    const std::vector<std::string> steps = {"Cleaning Memory ...", "Reading Airport configuration ...",
                                            "Reading Aircraft configuration ...", "Reading Flightplan ...",
                                            "Detecting Flight Simulator Aircraft ...", "Refreshing ..."};
    // The progress window may show one step text several times in a row; runs of the same text
    // collapse so only the order of distinct steps is compared, e.g. A, A, B becomes A, B.
    std::vector<std::string> seen;
    for (const auto& t : env.UI.ProgressTexts())
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    EXPECT_EQ(seen, steps);
    // After the open the progress window is closed, no busy state is left nested and no window was
    // left disabled.
    EXPECT_FALSE(env.UI.ProgressOpen());
    EXPECT_EQ(env.UI.BusyDepth(), 0);
    EXPECT_TRUE(env.UI.DisabledWindows().empty());
    EXPECT_TRUE(w.isEnabled());
}

// Two ways of not opening a plan: a cancelled dialog (an empty answer) and a direct open of a path
// whose folder does not exist. Neither may touch the loaded set, the globals or the status bar;
// only the missing file gives a message.
TEST_F(frmMainPlan, CancelledDialogAndMissingFileLeaveTheLoadedSetAlone) {
    Open();
    env.UI.ExpectOpen({});
    w.mnuFileLoad->trigger();
    env.UI.ExpectMessageStyle("Flightplan file not found.", MsgStyle::vbExclamation, MsgResult::vbOK);
    w.OpenFlightplan((env.Work.Path() / "gone" / "FlightPlans_X.txt").string());
    EXPECT_TRUE(gPlanLoaded);
    EXPECT_EQ(gPlanPath, plan);
    EXPECT_EQ(gFlights.size(), 3u);
    EXPECT_EQ(w.StatusText().toStdString(), LoadedText(plan));
}

TEST_F(frmMainPlan, ARecentEntryOpensItsSet) {
    Open();
    // A second plan set in folder Other with suffix _Other; adding it to the recent list puts it
    // first and pushes the fixture plan to position 1.
    const fs::path other = env.WritePlan("Other", "_Other");
    w.AddRecentFlightplan(other.string());
    env.UI.ExpectOpen({});  // the File menu's open asks; the recent entry does not
    w.mnuFileLoad->trigger();
    // The recent entry opens its path directly, without a dialog; the plan it opens stays first
    // and the fixture plan stays second.
    w.mnuRecentFlightPlanN[0]->trigger();
    EXPECT_EQ(gPlanPath, other);
    EXPECT_EQ(gPlanSuffix, "_Other");
    EXPECT_EQ(w.RecentFlightplans().At(1), plan.string());
}

TEST_F(frmMainPlan, MissingAircraftAreOfferedAsAList) {
    // The plan's third aircraft is not installed.
    env.InstallAircraft({"Boeing 737-800 Paint1", "Airbus A320 Paint2"});
    std::vector<std::tuple<std::string, int, int>> searches;
    // The search is replaced by a lambda that records departure and leg joined by "|" together
    // with the mode (the third tuple value is always 0), then lists one flight so the export page
    // gets a row.
    w.SearchFlights = [&](const std::string& dep, const std::string& leg, int32_t mode) {
        searches.emplace_back(dep + "|" + leg, mode, 0);
        ListOneFlight(w);
    };
    const std::string question =
        "Some aircraft could not been found on your system. Would you like to see all related flights?";
    env.UI.ExpectOpen({plan.string()});
    env.UI.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbExclamation, MsgResult::vbYes);
    w.mnuFileLoad->trigger();
    ASSERT_EQ(searches.size(), 1u);
    // Both text arguments come in empty, so the joined key is a bare "|"; the mode the search
    // receives is expected to be 2.
    EXPECT_EQ(std::get<0>(searches[0]), "|");
    EXPECT_EQ(std::get<1>(searches[0]), 2);
    // Yes moves to the EXPORT tab, and with the row listed there Export and Delete are enabled.
    EXPECT_EQ(w.SelectedTabKey(), "EXPORT");
    EXPECT_TRUE(w.picExport->cmdExport->isEnabled());
    EXPECT_TRUE(w.picExport->cmdDeleteFlight->isEnabled());

    // No: the tab stays as it was.
    w.SelectTab("MOVE");
    env.UI.ExpectOpen({plan.string()});
    env.UI.ExpectMessage(question, MsgResult::vbNo);
    w.mnuFileLoad->trigger();
    EXPECT_EQ(w.SelectedTabKey(), "MOVE");
    EXPECT_EQ(searches.size(), 1u);

    // With the aircraft check off nobody is asked.
    w.mnuToolsACCheck->trigger();
    EXPECT_FALSE(gACCheck);
    env.UI.ExpectOpen({plan.string()});
    w.mnuFileLoad->trigger();
    EXPECT_TRUE(gPlanLoaded);
}

TEST_F(frmMainPlan, MissingAircraftThatNoFlightUsesAskNothing) {
    // A fourth plan aircraft, not installed, that no flight uses: Yes would
    // list no flight, so the question is not asked.
    auto aircraft = PlanFixtures::SmallAircraft();
    // A fourth aircraft, AC#9, is appended while the flights are written unchanged, so it is in
    // the aircraft file but no flight refers to it.
    aircraft.push_back({"AC#9", "Retired Jet", "430", 0});
    const fs::path unused = PlanFixtures::WritePlanFiles(env.Work.Path() / "Unused", "_U", PlanFixtures::SmallFlights(),
                                                         aircraft, PlanFixtures::SmallAirports());
    int searches = 0;
    w.SearchFlights = [&](const std::string&, const std::string&, int32_t) { ++searches; };
    w.SelectTab("MOVE");
    // Opened directly by path, so no open dialog needs scripting.
    w.OpenFlightplan(unused.string());
    ASSERT_TRUE(gPlanLoaded);
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(w.SelectedTabKey(), "MOVE");

    // The same plan with one used aircraft not installed asks again.
    env.InstallAircraft({"Boeing 737-800 Paint1", "Airbus A320 Paint2"});
    env.UI.ExpectMessage(
        "Some aircraft could not been found on your system. Would you like to see all related flights?",
        MsgResult::vbNo);
    w.OpenFlightplan(unused.string());
    EXPECT_TRUE(gPlanLoaded);
    EXPECT_EQ(searches, 0);
}

TEST_F(frmMainPlan, AStopAtEachReadStepLeavesNothingOfTheOldPlanUsable) {
    // spoil damages the freshly written Broken set; airports, aircraft and flights are the table
    // sizes expected after the stop and show how far reading got. For example, a missing aircraft
    // file stops with 4 airports read and no aircraft or flights.
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> spoil;
        std::string message;  // "" = none
        size_t airports, aircraft, flights;
    };
    const fs::path folder = env.Work.Path() / "Broken";
    const Case cases[] = {
        {"airports file missing", [](const fs::path& f) { fs::remove(f / "Airports_B.txt"); },
         "File '" + (folder / "Airports_B.txt").string() + "' not found.", 0, 0, 0},
        {"aircraft file missing", [](const fs::path& f) { fs::remove(f / "Aircraft_B.txt"); },
         "File '" + (folder / "Aircraft_B.txt").string() + "' not found*", 4, 0, 0},
        // Stops no reader explains get one message naming the file or folder.
        {"airports file without a valid line", [](const fs::path& f) {
             // A comment line and one line that the reader does not take as an airport line, so
             // the file yields none.
             std::ofstream(f / "Airports_B.txt", std::ios::binary) << "; nothing here\r\nKLAX,1\r\n";
         }, "The airports file '" + (folder / "Airports_B.txt").string() + "' holds no valid airport line*", 0, 0, 0},
        {"aircraft file without a valid line", [](const fs::path& f) {
             // A file holding a single empty line.
             std::ofstream(f / "Aircraft_B.txt", std::ios::binary) << "\r\n";
         }, "The aircraft file '" + (folder / "Aircraft_B.txt").string() + "' holds no valid aircraft line*", 4, 0, 0},
        {"no flight with two legs", [](const fs::path& f) {
             // Only a comment line, so no flight line with two legs is found.
             std::ofstream(f / "FlightPlans_B.txt", std::ios::binary) << "; nothing here\r\n";
         }, "The flight plans file '" + (folder / "FlightPlans_B.txt").string() + "' holds no flight line with two legs.*",
         4, 3, 0},
        {"no installed aircraft", [](const fs::path&) {},
         "No installed aircraft were found in the Flight Simulator folder '" + (env.Work.Path() / "FS" / "Aircraft").string() +
             "'.*",
         4, 3, 3},
        {"no simulator folder", [](const fs::path&) {},
         "The Flight Simulator folder is not set, so no installed aircraft could be found.\r\nIt is the value "
         "\"EXE Path\" of the machine key SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0.*",
         4, 3, 3},
    };
    // No Wine prefix lends an install to the unset folder.
    const fs::path noPrefix = env.Work.Path() / "no wine prefix";
    const ScopedEnv prefix("WINEPREFIX", noPrefix.string());
    for (const auto& c : cases) {
        // A complete plan first, with rows in the EXPORT list.
        env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
        Open();
        ListOneFlight(w);
        // Turned on by hand so that finding it off afterwards shows the failed open turned it off.
        w.picExport->cmdEditFlight->setEnabled(true);
        // Kept so the checks after the failed open can show the bar had text before and has none
        // after.
        const std::string status = w.StatusText().toStdString();
        ASSERT_NE(w.picShuffle->lblShuffleAircraft->text().toStdString().find("aircraft selected"), std::string::npos);

        // Removes the previous round's spoiled files before a fresh Broken set is written.
        fs::remove_all(folder);
        const fs::path broken = env.WritePlan("Broken", "_B");
        c.spoil(folder);
        // These two cases spoil nothing on disk: one empties the installed aircraft, the other
        // clears the simulator folder setting for both modes.
        if (std::string(c.what) == "no installed aircraft") env.InstallAircraft({});
        if (std::string(c.what) == "no simulator folder")
            for (int mode : {1, 2}) env.Store.SetMachine(AircraftFixtures::InstallKey(mode), "EXE Path", "");
        if (!c.message.empty()) env.UI.ExpectMessage(c.message);
        w.OpenFlightplan(broken.string());

        EXPECT_FALSE(gPlanLoaded) << c.what;
        EXPECT_FALSE(gPlanModified) << c.what;
        // The path of the broken set is kept although nothing from it is loaded.
        EXPECT_EQ(gPlanPath, broken) << c.what;
        EXPECT_EQ(gPlanAirports.size(), c.airports) << c.what;
        EXPECT_EQ(gPlanAircraft.size(), c.aircraft) << c.what;
        EXPECT_EQ(gFlights.size(), c.flights) << c.what;
        // The tables were cleared: the bar no longer names the old set.
        EXPECT_NE(status, "") << c.what;
        EXPECT_EQ(w.StatusText().toStdString(), "") << c.what;
        // The trees are empty: their caption counts no aircraft of the old plan.
        EXPECT_EQ(w.picShuffle->lblShuffleAircraft->text().toStdString(), ShufflePage::kNoPlanCaption) << c.what;
        // The recent list still starts with the complete plan; the broken path is not added.
        EXPECT_EQ(w.RecentFlightplans().At(0), plan.string()) << c.what;
        // Part of a set is never offered for saving.
        EXPECT_FALSE(w.mnuFileSaveAs->isEnabled()) << c.what;
        EXPECT_FALSE(w.mnuFileSave->isEnabled()) << c.what;
        for (QAction* a : PlanItems(w)) EXPECT_FALSE(a->isEnabled()) << c.what << " " << a->objectName().toStdString();
        // Nothing that works on rows or results of the old plan is left.
        EXPECT_EQ(w.picExport->PreviewRowCount(), 0) << c.what;
        EXPECT_EQ(FoundFlightCount(), 0) << c.what;
        for (QPushButton* b : {w.picExport->cmdEditFlight, w.picExport->cmdDeleteFlight, w.picExport->cmdAddFlight,
                               w.picExport->cmdPreview, w.picExport->cmdExport, w.picTimetable->cmdTTShow,
                               w.picMove->cmdMove, w.picShuffle->cmdShuffle})
            EXPECT_FALSE(b->isEnabled()) << c.what << " " << b->objectName().toStdString();
        EXPECT_EQ(w.picMove->cmSource->count(), 0) << c.what;
        EXPECT_FALSE(env.UI.ProgressOpen()) << c.what;
        EXPECT_EQ(env.UI.BusyDepth(), 0) << c.what;
        EXPECT_TRUE(w.isEnabled()) << c.what;
    }
}

// A save refused by one file of the set claims nothing: no success message,
// the set stays modified, Save stays enabled, and no file of the set is
// changed. The message names the file and why, then says that no file of the
// set was changed and the plan stays modified, also where the file it names
// is a backup (a full disk): that backup is not the only file left unsaved.
TEST_F(frmMainPlan, ASaveRefusedByOneFileSaysTheSetWasLeftAsItWasAndKeepsSaveEnabled) {
    Open();
    const fs::path folder = plan.parent_path();
    const fs::path aircraft = folder / "Aircraft_Test.txt";
    // Appended to each failure message in both cases.
    const std::string unchanged =
        "\r\n\r\nNo file of the plan set was changed; the plan stays modified for the next Save.";
    struct Case {
        const char* what;
        fs::path named;
        std::string reason;
    };
    for (const Case& c : {Case{"aircraft file marked read-only", aircraft, "it is marked read-only"},
                          Case{"full disk for the aircraft file's backup", BackupPathOf(aircraft),
                               "No space left on device"}}) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> before;
        for (const char* name : {"FlightPlans_Test.txt", "Aircraft_Test.txt", "Airports_Test.txt"})
            before[name] = ReadFileText(folder / name);
        std::vector<FileFaults::Guard> rules;
        // The read-only case leaves the owner only read permission on the aircraft file; the
        // full-disk case makes writing the aircraft file's backup fail instead.
        if (c.named == aircraft)
            fs::permissions(aircraft, fs::perms::owner_read, fs::perm_options::replace);
        else
            rules.push_back(FileFaults::FillDiskFor(c.named));
        // Backups are on, so the save writes backups, which is where the full-disk case fails.
        gBackupPlan = true;
        // A flight and an aircraft are changed so that more than one file of the set has changes
        // to write.
        gFlights[0].Registration = "N999QA";
        gPlanAircraft[0].CruiseSpeed = "455";
        gPlanModified = true;
        w.mnuFileSave->setEnabled(true);
        env.UI.ExpectMessageStyle("File '" + c.named.string() + "' could not be written: " + c.reason + "." + unchanged,
                                  MsgStyle::vbCritical, MsgResult::vbOK);
        w.mnuFileSave->trigger();
        env.UI.VerifyAllMet();
        EXPECT_TRUE(gPlanModified);
        EXPECT_TRUE(w.mnuFileSave->isEnabled());
        for (const auto& [name, text] : before) EXPECT_EQ(ReadFileText(folder / name), text) << name;
        // No backup of any set file is left behind by the refused save.
        for (const auto& [name, text] : before) EXPECT_FALSE(fs::exists(BackupPathOf(folder / name))) << name;
        EXPECT_TRUE(w.isEnabled());
        // Write permission is given back so the next case and the cleanup can write the file.
        fs::permissions(aircraft, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    }
}

TEST_F(frmMainPlan, SaveWritesTheSetWithBackupsMadeOnce) {
    Open();
    // The text before any save, compared later with the backup.
    const std::string original = ReadFileText(plan);
    gFlights[0].Registration = "N999QA";
    gPlanModified = true;
    w.mnuFileSave->setEnabled(true);
    env.UI.ExpectMessageStyle("Successfully saved modified Flightplan.", MsgStyle::vbInformation, MsgResult::vbOK);
    w.mnuFileSave->trigger();
    EXPECT_FALSE(gPlanModified);
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_NE(ReadFileText(plan).find("N999QA"), std::string::npos);
    const fs::path folder = plan.parent_path();
    // Every file of the set gets a backup, not only the plan file whose flight changed.
    for (const char* name : {"FlightPlans_Test.txt", "Aircraft_Test.txt", "Airports_Test.txt"})
        EXPECT_TRUE(FileExists(BackupPathOf(folder / name))) << name;
    EXPECT_EQ(ReadFileText(BackupPathOf(plan)), original);

    // A second save keeps the first backups.
    gFlights[0].Registration = "N888QA";
    env.UI.ExpectMessage("Successfully saved modified Flightplan.");
    // Save is enabled by hand again for the second save.
    w.mnuFileSave->setEnabled(true);
    w.mnuFileSave->trigger();
    // The second save leaves the backup alone: it still holds the text from before the first save.
    EXPECT_EQ(ReadFileText(BackupPathOf(plan)), original);
    EXPECT_NE(ReadFileText(plan).find("N888QA"), std::string::npos);
}

TEST_F(frmMainPlan, SaveAsWritesTheSetUnderTheNewNameAndSuffix) {
    Open();
    // The lower-case name is kept as given; the suffix _Copy is taken from the name after
    // "flightplans", and the aircraft and airport files are written beside it with the same
    // suffix.
    const fs::path target = env.Work.Path() / "Copy" / "flightplans_Copy.txt";
    fs::create_directories(target.parent_path());
    env.UI.ExpectSave(target.string());
    env.UI.ExpectMessageStyle("Successfully saved the Flightplan.", MsgStyle::vbInformation, MsgResult::vbOK);
    w.mnuFileSaveAs->trigger();
    const FileDialogRequest& r = env.UI.FileRequests().back();
    EXPECT_EQ(r.Title, "Save Flightplan as ...");
    // The save dialog proposes the current plan path as file name and sets no default extension.
    EXPECT_EQ(r.FileName, plan.string());
    EXPECT_TRUE(r.DefaultExt.empty());
    EXPECT_EQ(gPlanPath, target);
    EXPECT_EQ(gPlanSuffix, "_Copy");
    for (const char* name : {"flightplans_Copy.txt", "Aircraft_Copy.txt", "Airports_Copy.txt"})
        EXPECT_TRUE(FileExists(target.parent_path() / name)) << name;
    // The new name goes to the top of the recent list, the old one to second place.
    EXPECT_EQ(w.RecentFlightplans().At(0), target.string());
    EXPECT_EQ(w.RecentFlightplans().At(1), plan.string());
    // The status bar names the new file, no longer the old one.
    const std::string status = w.StatusText().toStdString();
    EXPECT_NE(status.find("[" + target.string() + "]"), std::string::npos) << status;
    EXPECT_EQ(status.find(plan.string()), std::string::npos) << status;
}

TEST_F(frmMainPlan, AFailedSaveAsKeepsTheOldNameAndClaimsNoSuccess) {
    Open();
    gPlanModified = true;
    // The folder does not exist, so no file of the set can be made there.
    const fs::path target = env.Work.Path() / "no such folder" / "FlightPlans_New.txt";
    env.UI.ExpectSave(target.string());
    env.UI.ExpectMessage("File '" + target.string() + "' could not be written: no file can be made in its folder (*");
    w.mnuFileSaveAs->trigger();
    // The path, the suffix, the modified flag and the recent list are all left as they were before
    // the failed Save As.
    EXPECT_EQ(gPlanPath, plan);
    EXPECT_EQ(gPlanSuffix, "_Test");
    EXPECT_TRUE(gPlanModified);
    EXPECT_EQ(w.RecentFlightplans().At(0), plan.string());
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(frmMainPlan, OpeningOverAModifiedSetAsksToSaveItFirst) {
    Open();
    gFlights[0].Registration = "N777QA";
    gPlanModified = true;
    // Cancel: nothing happens.
    env.UI.ExpectMessageStyle("Save the modified Flightplan?", MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                              MsgResult::vbCancel);
    // Cancel stops before the open dialog, so no dialog is scripted and the change stays in
    // memory.
    w.mnuFileLoad->trigger();
    EXPECT_TRUE(gPlanModified);
    EXPECT_EQ(gFlights[0].Registration, "N777QA");
    // Yes: saved under the old name, then the open goes on.
    env.UI.ExpectMessage("Save the modified Flightplan?", MsgResult::vbYes);
    env.UI.ExpectMessage("Successfully saved modified Flightplan.");
    env.UI.ExpectOpen({plan.string()});
    // Yes saves under the old name, then the open reloads that same file; finding N777QA after the
    // reload shows the save wrote it.
    w.mnuFileLoad->trigger();
    EXPECT_FALSE(gPlanModified);
    EXPECT_EQ(gFlights[0].Registration, "N777QA");
}

TEST_F(frmMainPlan, AnOpenWhoseSaveQuestionSaveFailsKeepsTheChanges) {
    Open();
    gFlights[0].Registration = "N666QA";
    gPlanModified = true;
    // The plan's folder is removed, so the save the question leads to must fail.
    fs::remove_all(plan.parent_path());
    env.UI.ExpectMessage("Save the modified Flightplan?", MsgResult::vbYes);
    env.UI.ExpectMessage("File '" + plan.string() + "' could not be written: no file can be made in its folder (*");
    // The failed save stops the open, so no open dialog is scripted.
    w.mnuFileLoad->trigger();  // no open dialog follows
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(gPlanLoaded);
    EXPECT_EQ(gFlights[0].Registration, "N666QA");
    gPlanModified = false;
}

TEST_F(frmMainPlan, UndoPutsTheCopyBackAndKeepsTheModifiedFlag) {
    Open();
    // Taking a copy of the plan is what turns Undo on.
    w.SaveUndoState();
    EXPECT_TRUE(w.mnuToolsUndo->isEnabled());
    // The last flight and aircraft are dropped and a result row is listed, so the undo has tables
    // to restore and rows to clear.
    gFlights.pop_back();
    gPlanAircraft.pop_back();
    gPlanModified = true;
    ListOneFlight(w);
    env.UI.ExpectMessageStyle("Successfully completed undo.", MsgStyle::vbInformation, MsgResult::vbOK);
    w.mnuToolsUndo->trigger();
    EXPECT_EQ(gFlights.size(), 3u);
    EXPECT_EQ(gPlanAircraft.size(), 3u);
    // The tables come back from the copy, but the modified flag stays set and Undo turns off once
    // the copy is used.
    EXPECT_TRUE(gPlanModified);
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
    EXPECT_EQ(w.picExport->PreviewRowCount(), 0);
    EXPECT_EQ(FoundFlightCount(), 0);
    // The export aircraft list is rebuilt from the restored aircraft, giving four entries again.
    EXPECT_EQ(w.picExport->cmExportAircraft->count(), 4);
    EXPECT_FALSE(env.UI.ProgressOpen());
    EXPECT_TRUE(w.isEnabled());
    // No copy: nothing happens, no message.
    w.PerformUndo();
    EXPECT_EQ(gFlights.size(), 3u);
}

TEST_F(frmMainPlan, HelpContentsSaysSoWhenNothingCanShowTheHelp) {
    // The expected help path, built from the program folder.
    const std::string help = TextFromPath(App::Path() / "Help" / "index.html");
    struct Case {
        bool opens;
        bool message;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.opens ? "a browser" : "no browser");
        QString asked;
        // The document opener is replaced by a lambda that records the requested file and reports
        // whether it opened; it is reset to nullptr after each case.
        SetDocumentOpener([&](const QString& file) {
            asked = file;
            return c.opens;
        });
        // Messages are counted before the command, so the check afterwards sees only the ones this
        // trigger added.
        const size_t before = env.UI.Messages().size();
        // When the opener fails the message is kHelpNotOpened, a line break, then the help file's
        // path.
        if (c.message)
            env.UI.ExpectMessageStyle(std::string(kHelpNotOpened) + "\r\n" + help, MsgStyle::vbExclamation,
                                      MsgResult::vbOK);
        w.mnuHelpContents->trigger();
        SetDocumentOpener(nullptr);
        EXPECT_EQ(asked.toStdString(), help);
        EXPECT_EQ(env.UI.Messages().size() - before, c.message ? 1u : 0u);
    }
}

TEST_F(frmMainPlan, HelpAboutShowsTheAboutBoxModally) {
    QString shown;
    // The modal runner records the dialog's class name and returns 0 instead of running the
    // dialog, so the test sees which box would be shown without waiting on it.
    SetModalRunner([&](QDialog* d) {
        shown = d->metaObject()->className();
        return 0;
    });
    w.mnuHelpAbout->trigger();
    SetModalRunner(nullptr);
    EXPECT_EQ(shown, "frmAbout");
}

}  // namespace
