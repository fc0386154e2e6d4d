/*
 * Drives the PROJECT page inside the full main window. Tests write small flight plan and aircraft
 * files into a work folder, then click the page's buttons or trigger the window's menu items,
 * while the scripted user interface answers open, save and message prompts in the order they were
 * queued. Each result is checked where it must agree: in the page's list model, in the global
 * project state (gProjectEntries, gProjectHeader, gProjectModified, gProjectPath) and in the saved
 * .aip file, which is read back with modProject::ParseProject. Some tests skip the menus and set
 * the globals or call page handlers directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QHeaderView>
#include <QMenu>
#include <QtGlobal>
#include <filesystem>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/project/ProjectFile.h"
#include "core/shell/AppState.h"
#include "core/util/FileRead.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"
#include "platform/QtProcessRunner.h"
#include "platform/TextCodec.h"
#include "ui/project/ProjectPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

// Loads the window and takes its PROJECT page. It then writes two plan sets: planX, with an
// Aircraft_X.txt beside it in Plans, and planY, alone in Other. Adding X therefore finds an
// aircraft file, and adding Y finds none.
class ProjectTab : public ::testing::Test {
protected:
    void SetUp() override {
        // The ASSERT ends SetUp on a failed load, so p is never read from a half-built window and
        // the test body does not run.
        ASSERT_TRUE(w.Form_Load());
        p = w.picProject;
        planX = env.Work.Write("Plans/FlightPlans_X.txt", "AC#1,N1,1%,1Hr,IFR,00:10:00,00:50:00,100,F,1,KSEA\r\n");
        aircraftX = env.Work.Write("Plans/Aircraft_X.txt", "AC#1,450,\"Boeing 737\"\r\n");
        planY = env.Work.Write("Other/FlightPlans_Y.txt", "AC#1,N2\r\n");
    }
    // The open answer has to be queued before the click, because the page asks its dialog during
    // the click.
    void Add(const fs::path& plan) {
        env.UI.ExpectOpen({plan.string()});
        p->cmdProjectAdd->click();
    }
    // The texts of a column, top to bottom.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        // Reads the displayed model, so the order is the list's sort order. TablePlans gives the
        // order of the global table.
        for (int r = 0; r < p->projectModel->rowCount(); ++r) out.push_back(FromQString(p->CellText(r, column)));
        return out;
    }
    // The entries of a saved project file; none when it cannot be read or parsed.
    static std::vector<tProjectEntry> SavedEntries(const fs::path& file) {
        std::string bytes;
        tProjectHeader header;
        std::vector<tProjectEntry> entries;
        std::string error;
        // EXPECT rather than ASSERT: a failed read or parse is reported, the entries gathered so
        // far (none) are still returned, and the caller's size check then fails.
        EXPECT_TRUE(ReadWholeFile(file, bytes));
        EXPECT_TRUE(modProject::ParseProject(bytes, header, entries, error)) << error;
        return entries;
    }
    std::vector<std::string> TablePlans() {
        std::vector<std::string> out;
        // Plan paths in gProjectEntries order, which a sort of the list leaves unchanged.
        for (const auto& e : gProjectEntries) out.push_back(e.FlightPlanPath);
        return out;
    }

    MainWindowEnv env;
    frmMain w;
    ProjectPage* p = nullptr;
    fs::path planX, aircraftX, planY;
};

// The state before any project exists: Add, both Save items and the edit box are off. New Project
// is triggered from another tab to show that it switches to PROJECT.
TEST_F(ProjectTab, StartsDisabledAndNewProjectOffersAddAndSave) {
    EXPECT_FALSE(p->cmdProjectAdd->isEnabled());
    EXPECT_FALSE(w.mnuFileSaveProject->isEnabled());
    EXPECT_FALSE(w.mnuFileSaveProjectAs->isEnabled());
    EXPECT_FALSE(p->txtProjectFile->isEnabled());
    w.SelectTab("SHUFFLE");
    w.mnuFileNewProject->trigger();
    EXPECT_EQ(w.SelectedTabKey(), "PROJECT");
    EXPECT_TRUE(p->cmdProjectAdd->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveProject->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveProjectAs->isEnabled());
    // A new project that has no rows offers nothing to delete, merge, compile or describe.
    for (QWidget* off : std::initializer_list<QWidget*>{p->cmdProjectDelete, p->cmdProjectMerge, p->cmdProjectCompile,
                                                        p->frProject, p->txtProjectDescription})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // A new project gets header version "1.1" and counts as modified at once, which is why both
    // Save items come on.
    EXPECT_EQ(gProjectHeader.Version, "1.1");
    EXPECT_TRUE(gProjectModified);
}

TEST_F(ProjectTab, AddAssignsTheAircraftFileOfTheSameFolderAndRefusesADuplicate) {
    w.mnuFileNewProject->trigger();
    Add(planX);
    Add(planY);
    // Rows appear in the order they were added. Only X gets an aircraft path, because Other holds
    // no aircraft file.
    EXPECT_EQ(Column(ProjectPage::ColFile), (std::vector<std::string>{planX.string(), planY.string()}));
    EXPECT_EQ(Column(ProjectPage::ColAircraft), (std::vector<std::string>{aircraftX.string(), ""}));
    EXPECT_EQ(Column(ProjectPage::ColDescription), (std::vector<std::string>{"", ""}));
    ASSERT_EQ(gProjectEntries.size(), 2u);
    EXPECT_EQ(gProjectHeader.EntryCount, 2);
    EXPECT_EQ(gProjectEntries[0].AircraftPath, aircraftX.string());
    EXPECT_EQ(gProjectEntries[1].AircraftPath, "");
    // The new row is the current one, in the edit frame.
    EXPECT_EQ(p->CurrentRow(), 1);
    EXPECT_EQ(p->txtProjectFile->text().toStdString(), planY.string());
    EXPECT_TRUE(p->cmdProjectDelete->isEnabled());
    EXPECT_FALSE(p->txtProjectFile->isEnabled());

    // Adding a plan path that is already in the project brings a warning answered with OK. The row
    // count stays 2, and the dialog title is the same one a first add uses.
    env.UI.ExpectOpen({planX.string()});
    env.UI.ExpectMessageStyle("Flighplan is already in Project.", MsgStyle::vbExclamation, MsgResult::vbOK);
    p->cmdProjectAdd->click();
    EXPECT_EQ(p->projectModel->rowCount(), 2);
    EXPECT_EQ(env.UI.FileRequests().back().Title, "Project - Choose Flightplan");
}

TEST_F(ProjectTab, EditsOfPathsAndDescriptionReachTheTableAndMarkTheProject) {
    w.mnuFileNewProject->trigger();
    Add(planX);
    // Cleared so the next step can show that choosing the same path again leaves the flag alone.
    gProjectModified = false;
    // Choosing the path the entry already has changes nothing.
    env.UI.ExpectOpen({planX.string()});
    p->cmdProjectFile->click();
    EXPECT_FALSE(gProjectModified);

    const fs::path planZ = env.Work.Write("Plans/FlightPlans_Z.txt", "x\r\n");
    env.UI.ExpectOpen({planZ.string()});
    p->cmdProjectFile->click();
    EXPECT_TRUE(gProjectModified);
    EXPECT_EQ(gProjectEntries[0].FlightPlanPath, planZ.string());
    // The page's key follows the new path, and RowOfKey finds the row by it. The aircraft path is
    // not derived again from the new plan's folder.
    EXPECT_EQ(p->mProjectKey, planZ.string());
    EXPECT_EQ(p->RowOfKey(planZ.string()), 0);
    EXPECT_EQ(gProjectEntries[0].AircraftPath, aircraftX.string());  // kept

    const fs::path other = env.Work.Write("Plans/Aircraft_Other.txt", "x\r\n");
    env.UI.ExpectOpen({other.string()});
    p->cmdProjectAC->click();
    EXPECT_EQ(gProjectEntries[0].AircraftPath, other.string());
    EXPECT_EQ(FromQString(p->CellText(0, ProjectPage::ColAircraft)), other.string());

    // The description is committed when its box loses the focus.
    w.show();
    QApplication::setActiveWindow(&w);
    p->txtProjectDescription->setFocus();
    QApplication::processEvents();
    p->txtProjectDescription->setText("Summer schedule");
    p->lvProject->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gProjectEntries[0].Description, "Summer schedule");
    EXPECT_EQ(FromQString(p->CellText(0, ProjectPage::ColDescription)), "Summer schedule");
}

// The project file holds descriptions in Windows-1252: a letter it cannot hold
// is refused (as "?" it would be saved as another text), the box shows the
// old description again, and the saved file keeps it.
TEST_F(ProjectTab, ADescriptionTheProjectFileCannotHoldIsRefusedAndTheBoxGoesBack) {
    w.mnuFileNewProject->trigger();
    Add(planX);
    // Calling the handler directly commits "Summer" without any focus changes.
    p->txtProjectDescription->setText("Summer");
    p->txtProjectDescription_LostFocus();
    // Queued before the refused text's focus loss, which is when the message is shown.
    // VerifyAllMet below confirms that it was.
    env.UI.ExpectMessage(TextNotStorableMessage("description", "the project file"));
    p->txtProjectDescription->setText(QString::fromUtf8("\xD0\x9B\xD0\xB5\xD1\x82\xD0\xBE"));  // Cyrillic "Leto"
    p->txtProjectDescription_LostFocus();
    env.UI.VerifyAllMet();
    EXPECT_EQ(p->txtProjectDescription->text(), "Summer");
    EXPECT_EQ(Column(ProjectPage::ColDescription), (std::vector<std::string>{"Summer"}));
    const fs::path file = env.Work.Path() / "Refused.aip";
    env.UI.ExpectSave(file.string());
    env.UI.ExpectMessage("Successfully saved modified Project.");
    // The project has no path yet, so Save asks for a file through the save dialog.
    w.mnuFileSaveProject->trigger();
    const std::vector<tProjectEntry> entries = SavedEntries(file);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Description, "Summer");
}

TEST_F(ProjectTab, DeleteRemovesTheSelectedRowsAndRebuildsTheTableInDisplayOrder) {
    w.mnuFileNewProject->trigger();
    const fs::path planA = env.Work.Write("A/FlightPlans_A.txt", "x");
    Add(planY);
    Add(planX);
    Add(planA);
    // Marks planY's entry, the first one added. Y is among the deleted rows, so the one survivor
    // must be X's entry with its own Reserved of 0.
    gProjectEntries[0].Reserved = 9;
    // With the sort applied, rows 0 and 1 are A and Y. These are not the first two added (Y and
    // X), so the delete must go by display rows.
    p->lvProject_ColumnClick(ProjectPage::ColFile);  // sorted by path: A, Other(Y), Plans(X)
    EXPECT_EQ(Column(ProjectPage::ColFile), (std::vector<std::string>{planA.string(), planY.string(), planX.string()}));
    p->lvProject->selectionModel()->clearSelection();
    for (int r : {0, 1})
        p->lvProject->selectionModel()->select(p->projectModel->index(r, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Answered No: all three rows stay.
    env.UI.ExpectMessage("Are you sure to remove the selected Flightplans?", MsgResult::vbNo);
    p->cmdProjectDelete->click();
    EXPECT_EQ(p->projectModel->rowCount(), 3);
    env.UI.ExpectMessageStyle("Are you sure to remove the selected Flightplans?",
                              MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    p->cmdProjectDelete->click();
    // Only X is left; it keeps its aircraft path, and EntryCount follows the table.
    EXPECT_EQ(TablePlans(), std::vector<std::string>{planX.string()});
    EXPECT_EQ(gProjectEntries[0].AircraftPath, aircraftX.string());
    EXPECT_EQ(gProjectEntries[0].Reserved, 0);
    EXPECT_EQ(gProjectHeader.EntryCount, 1);
}

TEST_F(ProjectTab, HeaderClicksSortAscendingThenDescendingThenAscendingAndTheTableKeepsItsOrder) {
    w.mnuFileNewProject->trigger();
    Add(planX);
    Add(planY);
    const std::vector<std::string> ascending{planY.string(), planX.string()};  // ".../Other" before ".../Plans"
    const std::vector<std::string> descending{planX.string(), planY.string()};
    for (const auto* expected : {&ascending, &descending, &ascending}) {
        // The header's signal is emitted directly, just as a click would emit it. Each emission
        // flips the direction, starting with ascending.
        p->lvProject->header()->sectionClicked(ProjectPage::ColFile);
        EXPECT_EQ(Column(ProjectPage::ColFile), *expected);
    }
    // Sorting reorders only the view; the global table keeps the order in which rows were added.
    EXPECT_EQ(TablePlans(), (std::vector<std::string>{planX.string(), planY.string()}));
}

TEST_F(ProjectTab, SaveAsWritesTheFileAndTheRecentListReopensIt) {
    w.mnuFileNewProject->trigger();
    Add(planX);
    Add(planY);
    // Typed into the box of the current (second) row and not yet committed: the save commits it.
    ASSERT_EQ(p->CurrentRow(), 1);
    // Typed but not committed by a focus change. The saved file shows the save committed it.
    p->txtProjectDescription->setText("second");
    const fs::path file = env.Work.Path() / "My Project.aip";
    env.UI.ExpectSave(file.string());
    env.UI.ExpectMessage("Successfully saved modified Project.");
    // The project has never been saved, so Save behaves as Save As and asks for the file.
    w.mnuFileSaveProject->trigger();  // never saved: Save As
    EXPECT_EQ(gProjectPath, file.string());
    EXPECT_FALSE(gProjectModified);
    EXPECT_FALSE(w.mnuFileSaveProject->isEnabled());
    // The saved file becomes recent entry 0, and the first recent menu item is shown.
    EXPECT_EQ(w.RecentProjects().At(0), file.string());
    EXPECT_TRUE(w.mnuRecentProjectsN[0]->isVisible());
    const std::vector<tProjectEntry> entries = SavedEntries(file);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Description, "second");

    // Nothing is modified after the save, so New Project asks no question here. The new project
    // itself counts as modified.
    w.mnuFileNewProject->trigger();
    EXPECT_EQ(p->projectModel->rowCount(), 0);
    // Because of that, opening the recent file asks whether to save; No discards the empty
    // project.
    env.UI.ExpectMessageStyle("Save the modified Project?", MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                              MsgResult::vbNo);
    w.SelectTab("SHUFFLE");
    w.mnuRecentProjectsN[0]->trigger();
    EXPECT_EQ(w.SelectedTabKey(), "PROJECT");
    EXPECT_EQ(Column(ProjectPage::ColFile), (std::vector<std::string>{planX.string(), planY.string()}));
    EXPECT_EQ(Column(ProjectPage::ColDescription), (std::vector<std::string>{"", "second"}));
    // "2 entries" here, against "1 entry" for a single row.
    EXPECT_EQ(w.StatusText().toStdString(), "Project loaded with 2 entries [" + file.string() + "].");
    EXPECT_FALSE(gProjectModified);
    EXPECT_FALSE(w.mnuFileSaveProject->isEnabled());
    EXPECT_TRUE(p->cmdProjectMerge->isEnabled());
    // After loading, the first row is current.
    EXPECT_EQ(p->CurrentRow(), 0);
    // A new project: the status bar no longer names the file that was loaded.
    w.mnuFileNewProject->trigger();
    EXPECT_EQ(w.StatusText(), "");
}

TEST_F(ProjectTab, AGoneOrDamagedRecentFileLeavesTheOpenProjectAsItWas) {
    // The length 9 is passed explicitly because the bytes contain a NUL, which a C string would
    // end at.
    const fs::path damaged = env.Work.Write("bad.aip", std::string("\x03\x00" "1.1\xFF\xFF\xFF\x7F", 9));
    // Each addition goes to the front of the recent list, so item 0 is the damaged file and item 1
    // is the missing one.
    w.AddRecentProject((env.Work.Path() / "gone.aip").string());
    w.AddRecentProject(damaged.string());
    w.mnuFileNewProject->trigger();
    Add(planX);
    // Every open first asks whether to save the modified project. No lets the open go ahead to its
    // error.
    env.UI.ExpectMessage("Save the modified Project?", MsgResult::vbNo);
    env.UI.ExpectMessageStyle("KLOD Project file not found.", MsgStyle::vbCritical, MsgResult::vbOK);
    w.mnuRecentProjectsN[1]->trigger();
    env.UI.ExpectMessage("Save the modified Project?", MsgResult::vbNo);
    // The trailing * lets the rest of the message vary, so only the start naming the file is
    // matched.
    env.UI.ExpectMessage("The KLOD Project file '" + damaged.string() + "' is damaged: *");
    w.mnuRecentProjectsN[0]->trigger();
    // After both failures, the open project, its table and its list are as they were.
    EXPECT_EQ(TablePlans(), std::vector<std::string>{planX.string()});
    EXPECT_EQ(p->projectModel->rowCount(), 1);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(ProjectTab, ASwitchOfSimulatorModeKeepsTheProjectOnItsTab) {
    w.mnuFileNewProject->trigger();
    Add(planX);
    Add(planY);
    env.UI.ExpectMessage("Save the modified Project?", MsgResult::vbNo);
    // Switching the simulator asks the save question (answered No) and sets gFSVersion to 2.
    w.mnuFS2004->trigger();
    ASSERT_EQ(gFSVersion, 2);
    // picProject is read again in case the switch replaced the page; the rows, commands and key
    // must have carried over to it.
    p = w.picProject;
    EXPECT_EQ(Column(ProjectPage::ColFile), (std::vector<std::string>{planX.string(), planY.string()}));
    EXPECT_TRUE(p->cmdProjectAdd->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveProject->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveProjectAs->isEnabled());
    EXPECT_EQ(p->CurrentRow(), 0);
    EXPECT_EQ(p->mProjectKey, planX.string());
}

TEST_F(ProjectTab, TheSaveQuestionAtExit) {
    w.mnuFileNewProject->trigger();
    Add(planX);
    env.UI.ExpectMessageStyle("Save the modified Project?", MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                              MsgResult::vbCancel);
    // Cancel at the save question makes Form_Unload return false, so the program stays open.
    EXPECT_FALSE(w.Form_Unload());
    // Yes for a project never saved asks for its file; cancelling that keeps the program running.
    env.UI.ExpectMessage("Save the modified Project?", MsgResult::vbYes);
    // An empty save answer is a cancelled file dialog. Yes followed by this cancel also keeps the
    // program open.
    env.UI.ExpectSave("");
    EXPECT_FALSE(w.Form_Unload());
    const fs::path file = env.Work.Path() / "exit.aip";
    env.UI.ExpectMessage("Save the modified Project?", MsgResult::vbYes);
    env.UI.ExpectSave(file.string());
    env.UI.ExpectMessage("Successfully saved modified Project.");
    // Yes followed by a file name saves the project and lets the unload finish.
    EXPECT_TRUE(w.Form_Unload());
    EXPECT_TRUE(fs::exists(file));
}

// Add finds the entry's aircraft file the way the plan open finds it: the
// exact spelling first, else the name in any case.
TEST_F(ProjectTab, AddFindsTheAircraftFileOfALowerCaseSet) {
    // A folder with non-ASCII bytes in its name and lower-case file names, so the exact spelling
    // Aircraft_z.txt is not there.
    const fs::path plan = env.Work.Write("Flugpl\xC3\xA4ne/flightplans_z.txt", "AC#1,N1\r\n");
    const fs::path aircraft = env.Work.Write("Flugpl\xC3\xA4ne/aircraft_z.txt", "AC#1,450,\"B\"\r\n");
    w.mnuFileNewProject->trigger();
    Add(plan);
    ASSERT_EQ(gProjectEntries.size(), 1u);
    // The stored text is compared as a path through PathFromText, so the encoding of the folder
    // name is taken into account.
    EXPECT_EQ(PathFromText(gProjectEntries[0].AircraftPath), aircraft);
    // The list shows the folder's own name.
    EXPECT_EQ(p->CellText(0, ProjectPage::ColAircraft), QStringFromPath(aircraft));
}

// Yes to "Save the modified Project?" and then Cancel in its file dialog keeps
// the project, for New Project and Open Project alike, as the exit does.
TEST_F(ProjectTab, ACancelledSaveAsBeforeNewOrOpenKeepsTheProject) {
    for (const char* command : {"New Project", "Open Project"}) {
        SCOPED_TRACE(command);
        // Resets the project state between the two passes so the second one starts from the same
        // empty project.
        modProject::ResetProject();
        w.mnuFileNewProject->trigger();
        Add(planX);
        Add(planY);
        env.UI.ExpectMessage("Save the modified Project?", MsgResult::vbYes);
        // Yes and then a cancelled save dialog. The project, its rows, the modified flag and Save
        // must all stay for both commands.
        env.UI.ExpectSave("");
        if (std::string(command) == "New Project")
            w.mnuFileNewProject->trigger();
        else
            w.mnuFileOpenProject->trigger();
        EXPECT_EQ(TablePlans(), (std::vector<std::string>{planX.string(), planY.string()}));
        EXPECT_EQ(p->projectModel->rowCount(), 2);
        EXPECT_TRUE(gProjectModified);
        EXPECT_TRUE(w.mnuFileSaveProject->isEnabled());
    }
}

// A merge that rewrites the loaded set's own flight plans file leaves the
// file other than the plan in memory: the bar's counts go. A merge elsewhere
// leaves them, still true.
TEST_F(ProjectTab, AMergeIntoTheLoadedSetsFileEmptiesTheStatusBar) {
    env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
    struct Case {
        const char* Folder;  // of the loaded set
        bool Emptied;
    };
    // "Elsewhere" loads the plan set away from the project. "Project" loads it into the folder
    // where the merge writes FlightPlans.txt.
    for (const Case c : {Case{"Elsewhere", false}, Case{"Project", true}}) {
        SCOPED_TRACE(c.Folder);
        const fs::path plan = env.WritePlan(c.Folder, "");
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
        const QString loaded = w.StatusText();
        ASSERT_TRUE(loaded.startsWith("Flightplan loaded with 3 flights"));
        env.Work.Write("Project/Airports.txt", "KSEA,x\r\n");
        // The project is placed directly in the globals, its file in Project, beside the
        // Airports.txt written above.
        gProjectPath = (env.Work.Path() / "Project" / "p.aip").string();
        gProjectEntries = {{planX.string(), aircraftX.string(), "", 0}, {planY.string(), "", "", 0}};
        env.UI.ExpectMessage("Successfully merged AI Traffic Project.");
        p->cmdProjectMerge_Click();
        EXPECT_TRUE(fs::exists(env.Work.Path() / "Project" / "FlightPlans.txt"));
        // The status text is emptied only when the merge overwrote the loaded set's own file;
        // otherwise it stays as the load left it.
        EXPECT_EQ(w.StatusText(), c.Emptied ? QString() : loaded);
    }
}

TEST_F(ProjectTab, AMergedProjectCompilesAgainstTheStandIn) {
    env.Work.Write("Project/Airports.txt", "KSEA,x\r\n");
    const fs::path file = env.Work.Path() / "Project" / "p.aip";
    // Saved straight through modProject and then opened with the menu, so the open path fills the
    // list.
    gProjectHeader = {"1.1", 2};
    gProjectEntries = {{planX.string(), aircraftX.string(), "", 0}, {planY.string(), "", "", 0}};
    ASSERT_TRUE(modProject::SaveProject(file.string()));
    env.UI.ExpectOpen({file.string()});
    w.mnuFileOpenProject->trigger();
    ASSERT_EQ(p->projectModel->rowCount(), 2);

    env.UI.ExpectMessage("Successfully merged AI Traffic Project.");
    p->cmdProjectMerge->click();
    // The merge joins the entries' flight plan lines in entry order: X's line, then Y's.
    EXPECT_EQ(ReadFileText(env.Work.Path() / "Project" / "FlightPlans.txt"),
              "AC#1,N1,1%,1Hr,IFR,00:10:00,00:50:00,100,F,1,KSEA\r\nAC#1,N2\r\n");

    // Without the compiler program, Compile names the path where it looks for it, under the
    // program folder.
    env.UI.ExpectMessage("File 'TTools.exe' not found. Copy the file to the KLOD program sub folder 'TTools'.\r\n" +
                         TextFromPath(env.Program.Path() / "TTools" / "TTools.exe"));
    p->cmdProjectCompile->click();

    const fs::path compiler = env.Program.Path() / "TTools" / "TTools.exe";
    fs::create_directories(compiler.parent_path());
    // The program named by QUELLMAR_STANDIN is copied to that path, and a real process runner is
    // installed so Compile actually starts it.
    fs::copy_file(QUELLMAR_STANDIN, compiler);
    QtProcessRunner runner;
    SetProcessRunner(&runner);
    const fs::path list = env.Work.Path() / "list.txt";
    // These environment variables tell the copied program where to write its log and its list.
    // They are removed and the runner reset afterwards, so later tests see neither.
    qputenv("QUELLMAR_STANDIN_LOG", QByteArray::fromStdString((env.Work.Path() / "log.txt").string()));
    qputenv("QUELLMAR_STANDIN_LIST", QByteArray::fromStdString(list.string()));
    env.UI.ExpectMessage("Successfully compiled AI Traffic Project.");
    p->cmdProjectCompile->click();
    qunsetenv("QUELLMAR_STANDIN_LOG");
    qunsetenv("QUELLMAR_STANDIN_LIST");
    SetProcessRunner(nullptr);
    EXPECT_EQ(ReadFileText(list), "Aircraft.txt\nAirports.txt\nFlightPlans.txt\n--\n");
    EXPECT_TRUE(w.isEnabled());
    // After the run, the window is enabled again and no progress window is left open.
    EXPECT_FALSE(env.UI.ProgressOpen());
}

}  // namespace
