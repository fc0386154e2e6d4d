/*
 * Checks the main window as built: menu captions, shortcuts and first states, the tab order, the
 * Help page against the window, keyboard handling on pages, the recent lists, the file dialog
 * requests and the layout on resize. Most tests build a bare frmMain without loading a plan. They
 * read its children through findChild or public members. File dialogs go through
 * ScriptedUserInterface, which records each FileDialogRequest and returns scripted answers. The
 * last test drives the real QtUserInterface dialog from a timer, because that dialog runs modally.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>

#include "ScriptedUserInterface.h"
#include "ui/project/ProjectPage.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/timetable/TimetablePage.h"

namespace {

// A sub-menu is a QMenu object, so its caption and state live on its menuAction(). Null when
// neither kind carries the name.
QAction* FindItem(const frmMain& w, const QString& name) {
    if (auto* a = w.findChild<QAction*>(name)) return a;
    if (auto* m = w.findChild<QMenu*>(name)) return m->menuAction();
    return nullptr;
}

// One expected menu item. An empty shortcut means none, since an empty QKeySequence prints as "".
struct ItemCase {
    const char* name;
    const char* caption;
    bool enabled;
    bool visible;
    const char* shortcut;
};

TEST(frmMainFrame, MenuItemsHaveTheirCaptionsShortcutsAndInitialStates) {
    frmMain w;
    // Recent item 1 is listed as enabled and visible while its Recent Flightplans menu is
    // disabled; the higher recent positions start hidden and disabled.
    const ItemCase cases[] = {
        {"mnuFile", "&File", true, true, ""},
        {"mnuFileLoad", "&Open Flightplan", true, true, "Ctrl+O"},
        {"mnuFileSave", "&Save Flightplan", false, true, "Ctrl+S"},
        {"mnuFileSaveAs", "S&ave Flightplan as ...", false, true, ""},
        {"mnuFileNewProject", "&New Project", true, true, "Ctrl+N"},
        {"mnuFileOpenProject", "Open &Project", true, true, ""},
        {"mnuFileSaveProject", "Sa&ve Project", false, true, ""},
        {"mnuFileSaveProjectAs", "Sav&e Project as ...", false, true, ""},
        {"mnuRecentFlightPlan", "Recent Flightplans", false, true, ""},
        {"mnuRecentFlightPlan1", "1", true, true, "Ctrl+F5"},
        {"mnuRecentFlightPlan5", "5", false, false, "Ctrl+F9"},
        {"mnuRecentProjects", "&Recent Projects", false, true, ""},
        {"mnuRecentProjects2", "2", false, false, "Shift+F6"},
        {"mnuFileExit", "E&xit", true, true, ""},
        {"mnuTools", "&Tools", true, true, ""},
        {"mnuToolsUndo", "&Undo", false, true, "Ctrl+Z"},
        {"mnuToolsShuffle", "&Shuffle", false, false, "Ctrl+F"},
        {"mnuToolsMove", "&Move", false, false, "Ctrl+M"},
        {"mnuToolsCompileCurrent", "&Compile current Flightplan", false, true, "Ctrl+P"},
        {"mnuToolsCompile", "Com&pile Flightplan(s)", true, true, ""},
        {"mnuToolsDecompile", "&Decompile Flightplan(s)", true, true, "Ctrl+D"},
        {"mnuToolsEditPlanAircraft", "Flightplan Aircraft Editor", false, true, "F5"},
        {"mnuToolsAircraftEditor", "Aircraft &Editor", true, true, "F6"},
        {"mnuToolsAirportDistance", "Airport Distance", true, true, "F2"},
        {"mnuToolsAirportSearch", "Airport Se&arch", true, true, "F3"},
        {"mnuToolsResizeGates", "Resi&ze Gates", true, true, ""},
        {"mnuToolsReports", "Analyze", false, true, ""},
        {"mnuReportsNotFound", "Aircraft not &found", true, true, ""},
        {"mnuReportsWrongTime", "Incorrect Flight &Times", true, true, ""},
        {"mnuToolsCheckFL", "Correct Flight Le&vels", false, true, ""},
        {"mnuToolsCheckFT", "Correct Flight &Times", false, true, ""},
        {"mnuToolsRemoveMinus", "&Remove char '-' from all Tail numbers", false, true, ""},
        {"mnuToolsRemoveFixedETA", "Remove fixed E&TA", false, true, ""},
        {"mnuToolsRandPlan", "Randomize Flight Plan order", false, true, ""},
        {"mnuToolsRandPerc", "Randomize AI percentage", false, true, ""},
        {"mnuToolsRandFlightNumbers", "Randomize Flight Numbers", false, true, ""},
        {"mnuToolsAirlinesCFG", "&Create 'New KLOD_AL.CFG'", true, true, ""},
        {"mnuToolsAirportsTXT", "Create Airport file for all FS Airports", true, true, ""},
        {"mnuToolsFPAirportsTXT", "Create Airport file from Flightplan", false, true, ""},
        {"mnuToolsDeleteCache", "De&lete Cache", true, true, ""},
        {"mnuToolsSwitches", "&Switches", true, true, ""},
        {"mnuToolsShowCompiler", "&Show Compiler", true, true, ""},
        {"mnuToolsDebug", "&Debug On/Off", true, true, ""},
        {"mnuToolsUndoOn", "&Undo On/Off", true, true, ""},
        {"mnuToolsACCheck", "&Aircraft check On/Off", true, true, ""},
        {"mnuTA", "Minimum Turn-Around", true, true, ""},
        {"mnuTA20", "20 Minutes", true, true, ""},
        {"mnuMaxTA", "Maximum Turn-Around", true, true, ""},
        {"mnuMaxTA1", "1 hour", true, true, ""},
        {"mnuMaxTA144", "6 days", true, true, ""},
        {"mnuToolsBackupPlan", "Backup Flightplan related files", true, true, ""},
        {"mnuToolsBackupAircraft", "Backup Aircraft related files", true, true, ""},
        {"mnuFS", "Flight &Simulator", true, true, ""},
        {"mnuFS2002", "FS200&2", true, true, ""},
        {"mnuFS2004", "FS200&4", true, true, ""},
        {"mnuToolsMasterFiles", "Master Files", true, true, ""},
        {"mnuMFAirports", "Use Airports Master File", true, true, ""},
        {"mnuMFAirportsOpen", "Select Airports Master File", true, true, ""},
        {"mnuView", "&View", false, false, ""},
        {"mnuHelp", "&Help", true, true, ""},
        {"mnuHelpContents", "&Contents", true, true, "F1"},
        {"mnuHelpSearchForHelpOn", "&Search ...", false, false, "Ctrl+F1"},
        {"mnuHelpAbout", "&About ", true, true, ""},
        {"mnuSelectAll", "Select &all", true, true, ""},
    };
    for (const auto& c : cases) {
        QAction* a = FindItem(w, c.name);
        // An ASSERT, because a missing item would make the checks below dereference null.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), c.caption) << c.name;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
        // QKeySequence::toString uses the portable form by default, so "Ctrl+O" compares the same
        // on every platform.
        EXPECT_EQ(a->shortcut().toString(), c.shortcut) << c.name;
    }
    EXPECT_TRUE(w.mnuFS2002->isChecked());
    EXPECT_FALSE(w.mnuFS2004->isChecked());
    // The selection pop-up is never in the menu bar.
    EXPECT_FALSE(w.menuBar()->actions().contains(w.mnuSelect->menuAction()));
}

TEST(frmMainFrame, HiddenItemsAreDisabledToo) {
    frmMain w;
    // Every hidden item other than a separator must also be disabled, so a shortcut cannot run a
    // command the user cannot see.
    for (QAction* a : w.findChildren<QAction*>()) {
        if (!a->isVisible() && !a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    // SetItemVisible keeps that rule when it hides an item that is enabled at start.
    frmMain::SetItemVisible(w.mnuMFAirports, false);
    EXPECT_FALSE(w.mnuMFAirports->isEnabled());
}

TEST(frmMainFrame, TabsCarryTheirKeysInOrder) {
    frmMain w;
    // The keys are stored as tab data and are what SelectTab and SelectedTabKey use; captions can
    // differ from them, as in "Export/Search".
    const char* keys[] = {"SHUFFLE", "MOVE", "EXPORT", "TIMETABLE", "PROJECT"};
    const char* captions[] = {"Shuffle", "Move", "Export/Search", "Timetable", "Project"};
    const QWidget* pages[] = {w.picShuffle, w.picMove, w.picExport, w.picTimetable, w.picProject};
    ASSERT_EQ(w.tabMain->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.tabMain->tabBar()->tabData(i).toString(), keys[i]);
        EXPECT_EQ(w.tabMain->tabText(i), captions[i]);
        EXPECT_EQ(w.tabMain->widget(i), pages[i]);
    }
    EXPECT_EQ(w.SelectedTabKey(), "SHUFFLE");
}

// A caption as the user reads it: without its "&" marks and outer blanks.
QString Shown(const QString& caption) { return QString(caption).remove('&').trimmed(); }

// Only visible top-level menus count, so a Help path through a hidden menu such as View finds
// nothing.
QMenu* TopMenu(const frmMain& w, const QString& title) {
    for (QAction* a : w.menuBar()->actions())
        if (a->isVisible() && a->menu() && Shown(a->text()) == title) return a->menu();
    return nullptr;
}

// Finds an item by the caption the user reads, skipping hidden items and separators.
QAction* MenuItem(const QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator() && Shown(a->text()) == caption) return a;
    return nullptr;
}

// What a user could not find out without losing work: the Help says it, each
// in one paragraph or list item (markup left out).
TEST(frmMainFrame, TheHelpSaysWhatASaveReplacesAndKeepsAndWhatCtrlZUndoes) {
    // Reads the Help from the source tree, so the check follows the edited page and not an
    // installed copy.
    QFile file(QString::fromStdString((std::filesystem::path(QUELLMAR_SOURCE_DIR) / "Help" / "index.html").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    QStringList blocks;
    const QRegularExpression block("<(p|li)>(.*?)</\\1>", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression markup("<[^>]*>");
    for (auto it = block.globalMatch(help); it.hasNext();)
        blocks << it.next().captured(2).remove(markup).replace("&gt;", ">").simplified();
    struct Statement {
        const char* what;
        QStringList words;
    };
    const Statement statements[] = {
        {"a later save replaces or deletes the list of removed flights; copy it to keep it",
         {"Removed Flights.txt", "a later save of the plan, after it was opened again, replaces",
          "or deletes it", "copy it"}},
        {"comment lines above the first entry belong to the file and stay at its top",
         {"In all three", "are comments", "above the first entry belong to the file and stay at its top"}},
        {"Ctrl+Z in a text box undoes the typing, Tools > Undo the plan",
         {"text box", "Ctrl+Z undoes the typing", "Tools > Undo"}},
        {"Save Action keeps the airports and ticks shown when it is pressed, with the last move's share",
         {"Save Action", "the two airports chosen and the aircraft ticked when you press it",
          "with the share of the last move"}},
        {"an action runs only on the airports it names; Execute waits for the user's choice",
         {"An action only runs on the airports it names", "Load Action says which",
          "Execute Action stays greyed until you have chosen that airport"}},
        {"Undo takes back the Flightplan Aircraft Editor's OK and only that",
         {"OK keeps the changes", "Tools > Undo takes them back",
          "leaves a change made before the editor as it is"}},
    };
    for (const Statement& s : statements) {
        SCOPED_TRACE(s.what);
        bool said = false;
        for (const QString& b : blocks) {
            bool all = true;
            // All phrases of a statement must stand in the same block for it to count as said.
            for (const QString& w : s.words) all = all && b.contains(w);
            said = said || all;
        }
        EXPECT_TRUE(said);
    }
}

// The Help names menu commands as "<b>Menu &gt; Item</b>" paths and the tabs
// in headings "<name> tab": each must be what the window shows, so a user
// finds the command the Help sends them to.
TEST(frmMainFrame, TheHelpNamesMenuCommandsAndTabsAsTheWindowShowsThem) {
    QFile file(QString::fromStdString((std::filesystem::path(QUELLMAR_SOURCE_DIR) / "Help" / "index.html").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    frmMain w;

    int paths = 0;
    QRegularExpression bold("<b>(.*?)</b>", QRegularExpression::DotMatchesEverythingOption);
    for (auto it = bold.globalMatch(help); it.hasNext();) {
        QString text = it.next().captured(1).simplified();
        // Only bold text with " &gt; " is a menu path; for example "<b>Tools &gt; Undo</b>"
        // becomes the parts "Tools" and "Undo".
        if (!text.contains(" &gt; ")) continue;
        text.replace("&gt;", ">").replace("&amp;", "&");
        const QStringList parts = text.split(" > ");
        SCOPED_TRACE(text.toStdString());
        ++paths;
        const QMenu* menu = TopMenu(w, parts[0]);
        ASSERT_NE(menu, nullptr) << "no menu '" << parts[0].toStdString() << "'";
        // Every part except the last must be a sub-menu to step into; the last part may be a plain
        // item.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QAction* item = MenuItem(menu, parts[i]);
            ASSERT_NE(item, nullptr) << "no item '" << parts[i].toStdString() << "'";
            if (i + 1 < parts.size()) {
                menu = item->menu();
                ASSERT_NE(menu, nullptr) << "'" << parts[i].toStdString() << "' is no sub-menu";
            }
        }
    }
    // Guards against a pattern that finds no path at all and so passes with nothing checked.
    EXPECT_GE(paths, 20);  // the paths were found at all

    QStringList tabs;
    for (int i = 0; i < w.tabMain->count(); ++i) tabs << w.tabMain->tabText(i);
    QStringList named;
    // The headings are compared as a whole list, so the Help must name every tab, in tab order,
    // with none extra.
    QRegularExpression heading("<h2[^>]*>([^<]*) tab</h2>");
    for (auto it = heading.globalMatch(help); it.hasNext();) named << it.next().captured(1);
    EXPECT_EQ(named, tabs);
}

TEST(frmMainFrame, TabSwitchShowsThePageAndFocusesItsFirstControl) {
    frmMain w;
    w.show();
    // Keyboard focus lands only in the active window, so the focus checks need it.
    QApplication::setActiveWindow(&w);
    w.SelectTab("EXPORT");
    // Lets the show and focus events of the tab switch be handled before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(w.picExport->isVisible());
    EXPECT_FALSE(w.picShuffle->isVisible());
    EXPECT_EQ(w.picExport->DefaultButton(), w.picExport->cmdPreview);
    EXPECT_TRUE(w.picExport->txtExDeparture->hasFocus());
    EXPECT_TRUE(w.sbMain->isVisible());

    w.SelectTab("TIMETABLE");
    QApplication::processEvents();
    EXPECT_EQ(w.picTimetable->DefaultButton(), w.picTimetable->cmdTTShow);
    EXPECT_TRUE(w.picTimetable->txtTTAirport->hasFocus());
    // The default buttons of all five pages are checked; the pages not shown keep theirs too.
    EXPECT_EQ(w.picMove->DefaultButton(), w.picMove->cmdMove);
    EXPECT_EQ(w.picProject->DefaultButton(), w.picProject->cmdProjectCompile);
    EXPECT_EQ(w.picShuffle->DefaultButton(), w.picShuffle->cmdShuffle);
}

TEST(frmMainFrame, EnterOnAPagePressesItsDefaultButtonOnlyWhenEnabled) {
    frmMain w;
    int clicks = 0;
    QObject::connect(w.picExport->cmdPreview, &QPushButton::clicked, [&] { ++clicks; });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.picExport->txtExDeparture, &enter);
    // cmdPreview starts disabled, so Return on the page must not click it.
    EXPECT_EQ(clicks, 0);  // disabled until a plan is loaded

    // Resetting the preview enables cmdPreview, which makes it a button Return may press.
    w.ResetExportPreview();
    EXPECT_TRUE(w.picExport->cmdPreview->isEnabled());
    w.show();
    w.SelectTab("EXPORT");
    QKeyEvent enter2(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.picExport->txtExDeparture, &enter2);
    EXPECT_EQ(clicks, 1);
}

TEST(frmMainFrame, InsertAndDeleteOnTheListsRunEnabledButtonsOnly) {
    frmMain w;
    int adds = 0, deletes = 0;
    QObject::connect(w.picExport->cmdAddFlight, &QPushButton::clicked, [&] { ++adds; });
    QObject::connect(w.picExport->cmdDeleteFlight, &QPushButton::clicked, [&] { ++deletes; });
    auto key = [&](QWidget* target, int k) {
        // Only key releases are sent: the lists act on Insert and Delete when the key is let go.
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    };
    key(w.picExport->lvExPreview, Qt::Key_Insert);
    EXPECT_EQ(adds, 0);
    w.picExport->cmdAddFlight->setEnabled(true);
    // One Insert while cmdAddFlight is enabled is the only press that may count.
    key(w.picExport->lvExPreview, Qt::Key_Insert);
    key(w.picExport->lvExPreview, Qt::Key_Delete);  // delete still disabled
    // Insert in a text box is not a list command, so it adds nothing.
    key(w.picExport->txtExDeparture, Qt::Key_Insert);  // not the list
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(deletes, 0);
}

TEST(frmMainFrame, UpdateCommandStatesOnlyEnables) {
    frmMain w;
    // Called twice to show a repeated update keeps the items enabled, while Save, which it never
    // enables, stays off.
    w.UpdateCommandStates();
    w.UpdateCommandStates();
    for (QAction* a : {w.mnuToolsFPAirportsTXT, w.mnuToolsCompileCurrent}) EXPECT_TRUE(a->isEnabled());
    for (QPushButton* b : {w.picShuffle->cmdShuffle, w.picShuffle->cmdACTypeDat, w.picShuffle->cmdCalcStartNumber})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
}

TEST(frmMainFrame, RecentMenuShowsSetPositionsOnly) {
    frmMain w;
    w.AddRecentFlightplan("/plans/FlightPlans_A.txt");
    // One entry is enough to enable the Recent Flightplans menu.
    EXPECT_TRUE(w.mnuRecentFlightPlan->menuAction()->isEnabled());
    EXPECT_TRUE(w.mnuRecentFlightPlanN[0]->isVisible());
    EXPECT_EQ(w.mnuRecentFlightPlanN[0]->text(), "/plans/FlightPlans_A.txt");
    for (int i = 1; i < 5; ++i) {
        // Positions without an entry stay hidden and disabled, in line with the hidden-item rule.
        EXPECT_FALSE(w.mnuRecentFlightPlanN[i]->isVisible());
        EXPECT_FALSE(w.mnuRecentFlightPlanN[i]->isEnabled());
    }
    w.AddRecentFlightplan("/plans/Fancy & Co/FlightPlans_B.txt");
    // The "&" is doubled so Qt shows it as a character rather than a mnemonic; the older entry
    // moves down to position 2.
    EXPECT_EQ(w.mnuRecentFlightPlanN[0]->text(), "/plans/Fancy && Co/FlightPlans_B.txt");
    EXPECT_EQ(w.mnuRecentFlightPlanN[1]->text(), "/plans/FlightPlans_A.txt");
    EXPECT_TRUE(w.mnuRecentFlightPlanN[1]->isEnabled());
    // Adding a flight plan leaves the Recent Projects menu untouched.
    EXPECT_FALSE(w.mnuRecentProjects->menuAction()->isEnabled());
}

TEST(frmMainFrame, OpenDialogPassesTheRequestAndJoinsSeveralFiles) {
    frmMain w;
    ScriptedUserInterface ui;
    ui.ExpectOpen({"/data/set/FlightPlans_X.txt"});
    // The filter is given as description|pattern pairs, followed by a filter index of 1, a default
    // file name and the open flags.
    EXPECT_EQ(w.ShowOpenDialog("Open Flightplan", "", "Flightplan Files (FlightPlans*.txt)|FlightPlans*.txt", 1,
                               "/old/FlightPlans.txt", cdlFlags::OpenOptions),
              "/data/set/FlightPlans_X.txt");
    ASSERT_EQ(ui.FileRequests().size(), 1u);
    const FileDialogRequest& r = ui.FileRequests()[0];
    EXPECT_EQ(r.Title, "Open Flightplan");
    EXPECT_EQ(r.FileName, "/old/FlightPlans.txt");
    // OpenOptions asks for a file that exists and one file only.
    EXPECT_TRUE(r.FileMustExist);
    EXPECT_FALSE(r.MultiSelect);

    // The next dialog without a folder starts where the last one ended.
    ui.ExpectOpen({"/data/set/a.txt", "/data/set/b.txt"});
    const std::string several =
        w.ShowOpenDialog("Pick", "", "Text|*.txt", 1, "", cdlFlags::MultiOpenOptions);
    // Several files come back as the folder and then each name, split by NUL characters:
    // "/data/set" (9) + 1 + "a.txt" (5) + 1 + "b.txt" (5) = 21 bytes.
    EXPECT_EQ(several, std::string("/data/set\0a.txt\0b.txt", 21));
    // No folder was given, so the dialog starts in the folder of the file chosen before.
    EXPECT_EQ(ui.FileRequests()[1].InitialDir, "/data/set");
    EXPECT_TRUE(ui.FileRequests()[1].MultiSelect);

    // An empty answer stands for a cancelled dialog, which ShowSaveDialog returns as "".
    ui.ExpectSave("");
    EXPECT_EQ(w.ShowSaveDialog("Save Flightplan as ...", "", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*", 1,
                               "/data/set/FlightPlans_X.txt", "", cdlFlags::SaveOptions),
              "");
    // SaveOptions asks before an existing file is replaced and does not require the file to exist.
    EXPECT_TRUE(ui.FileRequests()[2].OverwritePrompt);
    EXPECT_FALSE(ui.FileRequests()[2].FileMustExist);
}

TEST(frmMainFrame, ControlsFollowTheWindowSize) {
    frmMain w;
    // The first size is the reference; every expected change below is measured from it.
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    const QRect shuffle0 = w.picShuffle->cmdShuffle->geometry();
    w.SelectTab("EXPORT");
    QApplication::processEvents();
    // Read while the Export page is shown, so its own layout is in place.
    const QRect list0 = w.picExport->lvExPreview->geometry();
    const QRect zone0 = w.picExport->cmExZone->geometry();
    const QRect leg0 = w.picExport->txtExLeg->geometry();
    w.resize(900, 660);
    QApplication::processEvents();
    w.SelectTab("SHUFFLE");
    // Export is shown again after the resize, so its geometry is read once the page has been shown
    // at the new size.
    QApplication::processEvents();
    w.SelectTab("EXPORT");
    QApplication::processEvents();
    const QRect list1 = w.picExport->lvExPreview->geometry();
    EXPECT_EQ(list1.topLeft(), list0.topLeft());
    // The list grows by the full size change: 900 - 800 = 100 wide and 660 - 600 = 60 high.
    EXPECT_EQ(list1.width() - list0.width(), 100);
    EXPECT_EQ(list1.height() - list0.height(), 60);
    // Centred buttons keep their size and move half the width change.
    const QRect shuffle1 = w.picShuffle->cmdShuffle->geometry();
    EXPECT_EQ(shuffle1.size(), shuffle0.size());
    // The centred button moves half of the 100 width change, 50, and moves down the full 60 height
    // change.
    EXPECT_EQ(shuffle1.left() - shuffle0.left(), 50);
    EXPECT_EQ(shuffle1.top() - shuffle0.top(), 60);
    // The zone list moves with the right edge; the leg box spans from the middle.
    EXPECT_EQ(w.picExport->cmExZone->geometry().left() - zone0.left(), 100);
    // The leg box keeps its right edge in step with the window while its left edge follows the
    // middle: both move by 50.
    EXPECT_EQ(w.picExport->txtExLeg->geometry().left() - leg0.left(), 50);
    EXPECT_EQ(w.picExport->txtExLeg->geometry().width() - leg0.width(), 50);
    // Back to the first size puts everything back.
    w.resize(800, 600);
    QApplication::processEvents();
    // Back at 800 x 600 the exact first rectangles return, so no rounding error builds up across
    // resizes.
    EXPECT_EQ(w.picExport->lvExPreview->geometry(), list0);
    w.SelectTab("SHUFFLE");
    QApplication::processEvents();
    EXPECT_EQ(w.picShuffle->cmdShuffle->geometry(), shuffle0);
}

}  // namespace

#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QScopeGuard>
#include <QTimer>

#include "TempFolder.h"
#include "ui/shell/QtUserInterface.h"

namespace {

// Uses the real Qt dialog: the file's name is lower case with an upper-case extension, while the
// filter pattern is mixed case.
TEST(frmMainFrame, FileDialogFiltersIgnoreLetterCase) {
    TempFolder tmp;
    tmp.Write("flightplans_lower.TXT", "x");
    QtUserInterface ui;
    FileDialogRequest r;
    r.Title = "Open Flightplan";
    r.Filter = "Flightplan Files (FlightPlans*.txt)|FlightPlans*.txt";
    r.InitialDir = tmp.Path().string();
    bool seen = false;
    QObject scope;  // the check dies with the test, even if no dialog ever ran it
    // A zero timer fires once the modal dialog's own event loop runs, which lets the lambda
    // inspect the open dialog.
    QTimer::singleShot(0, &scope, [&] {
        // The dialog is closed on every way out of the check, also when an
        // ASSERT ends it early: an open modal dialog would hang the test.
        const auto closeDialog = qScopeGuard([] {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
        });
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        seen = true;
        // The dialog's QDir filter must not contain CaseSensitive, or the pattern would miss the
        // file.
        EXPECT_FALSE(dlg->filter() & QDir::CaseSensitive);
#ifndef _WIN32
        // On platforms other than Windows the Qt-drawn dialog is required; the check is not made
        // on Windows.
        EXPECT_TRUE(dlg->testOption(QFileDialog::DontUseNativeDialog));
#endif
        EXPECT_TRUE(dlg->selectedNameFilter().endsWith("(FlightPlans*.txt)"));
        // The folder's one file is listed although its name differs in case.
        auto* model = dlg->findChild<QFileSystemModel*>();
        auto* list = dlg->findChild<QListView*>("listView");
        ASSERT_NE(model, nullptr);
        ASSERT_NE(list, nullptr);
        QEventLoop loop;
        // Waits for the folder to load, at most 3 seconds, and only while the list is still empty.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        if (list->model()->rowCount(list->rootIndex()) == 0) loop.exec();
        QApplication::processEvents();
        ASSERT_EQ(list->model()->rowCount(list->rootIndex()), 1);
        EXPECT_EQ(list->model()->index(0, 0, list->rootIndex()).data().toString(), "flightplans_lower.TXT");
    });
    // The scope guard rejects the dialog, so a cancelled dialog comes back as an empty result.
    EXPECT_TRUE(ui.OpenFileDialog(r).empty());
    // Shows that the timer found the dialog and ran the checks at all.
    EXPECT_TRUE(seen);
}

}  // namespace
