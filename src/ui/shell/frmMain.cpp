/*
 * The main window. It builds the menus, five tab pages and the status bar in their design state,
 * then wires the menu items to handlers, most of which forward to the pages, the shuffle and move
 * controllers or the core command modules. Form_Load reads the settings, loads the configuration
 * files in a fixed order and places the window. Form_Unload asks about unsaved changes, stores the
 * settings and empties the loaded tables. A mode switch runs Form_Unload, BuildWindow and
 * Form_Load in that order. Opening a plan resets every view, reads the set and refills the trees,
 * previews and lists. The plan, settings and undo copy live in globals; the recent lists live in
 * the window.
 */
#include "ui/shell/frmMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <memory>
#include <QMenuBar>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "core/model/AirlineConfig.h"
#include "core/model/ClassTable.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/NameLists.h"
#include "core/model/PlanFiles.h"
#include "core/simulator/PlanOpen.h"
#include "core/model/PlanSet.h"
#include "core/model/TimeZones.h"
#include "core/model/Undo.h"
#include "core/project/ProjectFile.h"
#include "core/shell/AppSettings.h"
#include "core/shell/DialogFolder.h"
#include "core/shell/Registry.h"
#include "core/simulator/AirportFiles.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Numbers.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/project/CompileCommands.h"
#include "ui/project/ProjectPage.h"
#include "ui/search/BatchToolCommands.h"
#include "ui/search/ExportCommands.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportSearch.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/ToolsMenu.h"
#include "ui/aircraftedit/PlanAircraftCommand.h"
#include "ui/aircraftedit/frmFSAircraftEdit.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmSplash.h"
#include "ui/shuffle/MoveController.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/timetable/TimetablePage.h"

namespace {

// A menu's access key wins over a control's with the same letter, as on
// Windows: Qt would take the two for an ambiguous shortcut and move the focus
// to the control. So the shortcut is overridden, for the main window's own
// widgets only, and the key press opens the menu.
class MenuAccessKeys : public QObject {
public:
    // The filter is a child of the window, so it is deleted with it; it keeps a reference to that
    // same window.
    explicit MenuAccessKeys(frmMain& main) : QObject(&main), main_(main) {}

protected:
    // Both event kinds are handled. Accepting the ShortcutOverride keeps Qt from treating Alt and
    // the letter as an ambiguous shortcut. The KeyPress that follows is caught here too and opens
    // the menu. Returning true keeps both events from the control.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only widgets inside this window count. While the window is disabled for a long
        // operation, or in a dialog or another window, keys pass through untouched.
        if (!widget || widget->window() != &main_ || !main_.isEnabled()) return false;
        QAction* menu = main_.MenuOfAccessKey(*static_cast<QKeyEvent*>(event));
        if (!menu) return false;
        event->accept();
        // setActiveAction opens that menu bar entry's menu, as a click on its title would.
        if (event->type() == QEvent::KeyPress) main_.menuBar()->setActiveAction(menu);
        return true;
    }

private:
    frmMain& main_;
};

}  // namespace

namespace {

// Tab keys, stored as tab data in the same order as the tabs array in BuildPages. SelectTab and
// tabMain_Click find pages by these keys, not by index or caption.
const char* const kTabKeys[] = {"SHUFFLE", "MOVE", "EXPORT", "TIMETABLE", "PROJECT"};

// Minimum turn-around choices: object name, caption and value in minutes. The value becomes the
// item's data and is written to gTATime when chosen.
const frmMain::MenuChoice kTurnAround[] = {
    {"mnuTAOff", "Off", 999999},         {"mnuTA5", "5 minutes", 5},       {"mnuTA10", "10 minutes", 10},
    {"mnuTA15", "15 minutes", 15},       {"mnuTA20", "20 Minutes", 20},    {"mnuTA30", "30 Minutes", 30},
    {"mnuTA45", "45 Minutes", 45},       {"mnuTA60", "60 Minutes", 60},    {"mnuTA90", "90 Minutes", 90},
    {"mnuTA120", "120 Minutes", 120},
};

// Maximum turn-around choices, valued in hours: "2 days" carries 48 and "6 days" carries 144. The
// chosen value is written to gMaxTATime.
const frmMain::MenuChoice kMaxTurnAround[] = {
    {"mnuMaxTAOff", "Off", 999999},    {"mnuMaxTA1", "1 hour", 1},         {"mnuMaxTA2", "2 Hours", 2},
    {"mnuMaxTA4", "4 Hours", 4},       {"mnuMaxTA8", "8 Hours", 8},        {"mnuMaxTA12", "12 Hours", 12},
    {"mnuMaxTA18", "18 Hours", 18},    {"mnuMaxTA24", "24 Hours", 24},     {"mnuMaxTA48", "2 days", 48},
    {"mnuMaxTA72", "3 days", 72},      {"mnuMaxTA96", "4 days", 96},       {"mnuMaxTA120", "5 Days", 120},
    {"mnuMaxTA144", "6 days", 144},
};

// Splash time in milliseconds. A value of 0 or less shows no splash at all, because Form_Load
// creates it only for values above zero.
int gSplashWaitMs = 3000;

}  // namespace

// Changes the splash time for every later Form_Load, including the one after a mode switch.
void frmMain::SetSplashWait(int milliseconds) { gSplashWaitMs = milliseconds; }

// The default tree refresh goes through the shuffle controller, which BuildWindow has just created
// by way of BuildPages. The hook is a member, so it can be replaced.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    BuildWindow();
    RefreshAircraftTrees = [this] { shuffle_->FillAircraftTrees(); };
}

// The message boxes' main window is cleared only when it is still this window, so a window
// registered later is left in place.
frmMain::~frmMain() {
    if (modMsgBox::MainWindow() == RefOf(this)) modMsgBox::SetMainWindow(nullptr);
}

// ---------------------------------------------------------------------------
// Building the window in its design state

void frmMain::BuildWindow() {
    // Runs from the constructor and again on every mode switch. The menus come first because
    // BuildPages hands mnuSelect to the shuffle controller, and ConnectMenus needs both the menus
    // and the pages.
    setWindowTitle("Quellmar v2.0 - Alpha Version");
    BuildMenus();
    BuildPages();
    ConnectMenus();
    // The size limits are lifted for the rebuild; Form_Load sets them to 550 by 400 up to 10000 by
    // 10000 after ApplyPlacement.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A window rebuilt while it is shown (a mode switch) keeps its state and
    // frame: taking it out of the maximized state and back makes the window
    // system move it twice, and Qt's record of the frame is left at the old
    // normal position, so that every box centred on it opened off-centre.
    if (isVisible()) return;
    // First build only: the hidden window starts in the normal state at 800 by 600, which
    // ApplyPlacement then centres or replaces with the stored frame.
    setWindowState(Qt::WindowNoState);
    resize(800, 600);
}

// Gives every item an object name, since ToolsMenu and the settings find items through findChild
// by that name. An empty key sequence leaves the item without a shortcut.
QAction* frmMain::Item(QMenu* menu, const char* name, const QString& caption, bool enabled,
                       const QKeySequence& shortcut) {
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

// Builds a submenu of checkable items in one exclusive group, bound by reference to value. The
// value has to outlive the group, which holds for the globals passed in here. accept may veto a
// choice before it is stored.
QActionGroup* frmMain::ChoiceGroup(QMenu* menu, std::span<const MenuChoice> choices, int32_t& value,
                                   std::function<bool(int32_t)> accept) {
    auto* group = new QActionGroup(menu);
    for (const MenuChoice& choice : choices) {
        QAction* a = Item(menu, choice.Name, choice.Caption);
        a->setCheckable(true);
        a->setData(choice.Value);
        group->addAction(a);
        // When accept refuses a choice, the item whose data equals the current value is checked
        // again, so the exclusive group does not keep showing the refused choice. Example: with
        // gTATime at 30, a refused 90 puts the mark back on mnuTA30, and gTATime stays 30.
        connect(a, &QAction::triggered, this, [a, group, &value, accept] {
            if (accept && !accept(a->data().toInt())) {
                for (QAction* kept : group->actions())
                    if (kept->data().toInt() == value) kept->setChecked(true);
                return;
            }
            value = a->data().toInt();
            a->setChecked(true);
        });
    }
    return group;
}

// Separators get names too; mnuTools_1 and mnuToolsMasterFiles_1 are kept so that they can be
// hidden later.
QAction* frmMain::Separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

QMenu* frmMain::SubMenu(QMenu* parent, const char* name, const QString& caption) {
    // A null parent makes a top-level menu in the menu bar. The menu's action is named after the
    // menu with "Action" added, e.g. "mnuToolsAction", so both the menu and its bar entry can be
    // found by name.
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(QString(name) + "Action");
    return m;
}

void frmMain::SetMenuEnabled(QMenu* menu, bool enabled) {
    // The menu widget itself carries the state, so that disabling and enabling
    // the whole window (during long operations) does not enable it again.
    menu->setEnabled(enabled);
    menu->menuAction()->setEnabled(enabled);
}

void frmMain::SetItemVisible(QAction* item, bool visible) {
    if (!item) return;
    item->setVisible(visible);
    // A hidden item is disabled as well, so showing it again needs an explicit setEnabled, as
    // RefreshRecentMenu does.
    if (!visible) item->setEnabled(false);
}

void frmMain::BuildMenus() {
    // A reload starts from fresh menus in their design state.
    setMenuBar(new QMenuBar(this));
    // mnuSelect belongs to the window, not to the menu bar, so replacing the bar leaves it alone.
    // Deleting it here keeps a reload from leaving the old pop-up behind.
    delete mnuSelect;

    // File
    mnuFile = SubMenu(nullptr, "mnuFile", "&File");
    mnuFileLoad = Item(mnuFile, "mnuFileLoad", "&Open Flightplan", true, QKeySequence("Ctrl+O"));
    mnuFileSave = Item(mnuFile, "mnuFileSave", "&Save Flightplan", false, QKeySequence("Ctrl+S"));
    mnuFileSaveAs = Item(mnuFile, "mnuFileSaveAs", "S&ave Flightplan as ...", false);
    Separator(mnuFile, "mnuFile_1");
    mnuFileNewProject = Item(mnuFile, "mnuFileNewProject", "&New Project", true, QKeySequence("Ctrl+N"));
    mnuFileOpenProject = Item(mnuFile, "mnuFileOpenProject", "Open &Project", true);
    mnuFileSaveProject = Item(mnuFile, "mnuFileSaveProject", "Sa&ve Project", false);
    mnuFileSaveProjectAs = Item(mnuFile, "mnuFileSaveProjectAs", "Sav&e Project as ...", false);
    Separator(mnuFile, "mnuFile_2");
    mnuRecentFlightPlan = SubMenu(mnuFile, "mnuRecentFlightPlan", "Recent Flightplans");
    SetMenuEnabled(mnuRecentFlightPlan, false);
    // Each recent slot gets an item captioned with its number and a shortcut from Ctrl+F5 on: slot
    // 0 is "1" with Ctrl+F5, and slot 1 is "2" with Ctrl+F6. Only the first item is visible, and
    // the submenu stays disabled until RefreshRecentMenu fills the slots.
    for (int i = 0; i < RecentList::Size; ++i) {
        const QString n = QString::number(i + 1);
        mnuRecentFlightPlanN[i] = Item(mnuRecentFlightPlan, qPrintable("mnuRecentFlightPlan" + n), n, true,
                                       QKeySequence(QString("Ctrl+F%1").arg(5 + i)));
        if (i > 0) SetItemVisible(mnuRecentFlightPlanN[i], false);
    }
    mnuRecentProjects = SubMenu(mnuFile, "mnuRecentProjects", "&Recent Projects");
    SetMenuEnabled(mnuRecentProjects, false);
    // The project slots follow the same pattern, with Shift+F5 onward.
    for (int i = 0; i < RecentList::Size; ++i) {
        const QString n = QString::number(i + 1);
        mnuRecentProjectsN[i] = Item(mnuRecentProjects, qPrintable("mnuRecentProjects" + n), n, true,
                                     QKeySequence(QString("Shift+F%1").arg(5 + i)));
        if (i > 0) SetItemVisible(mnuRecentProjectsN[i], false);
    }
    Separator(mnuFile, "mnuFile_3");
    mnuFileExit = Item(mnuFile, "mnuFileExit", "E&xit");

    // Tools
    mnuTools = SubMenu(nullptr, "mnuTools", "&Tools");
    mnuToolsUndo = Item(mnuTools, "mnuToolsUndo", "&Undo", false, QKeySequence("Ctrl+Z"));
    Separator(mnuTools, "mnuTools_5");
    mnuToolsShuffle = Item(mnuTools, "mnuToolsShuffle", "&Shuffle", false, QKeySequence("Ctrl+F"));
    // Shuffle and Move are built hidden and disabled, and nothing in this window shows them again.
    SetItemVisible(mnuToolsShuffle, false);
    mnuToolsMove = Item(mnuTools, "mnuToolsMove", "&Move", false, QKeySequence("Ctrl+M"));
    SetItemVisible(mnuToolsMove, false);
    mnuTools_1 = Separator(mnuTools, "mnuTools_1");
    // The separator between the two hidden items is hidden with them.
    mnuTools_1->setVisible(false);
    mnuToolsCompileCurrent =
        Item(mnuTools, "mnuToolsCompileCurrent", "&Compile current Flightplan", false, QKeySequence("Ctrl+P"));
    mnuToolsCompile = Item(mnuTools, "mnuToolsCompile", "Com&pile Flightplan(s)");
    mnuToolsDecompile = Item(mnuTools, "mnuToolsDecompile", "&Decompile Flightplan(s)", true, QKeySequence("Ctrl+D"));
    Separator(mnuTools, "mnuTools_2");
    mnuToolsEditPlanAircraft =
        Item(mnuTools, "mnuToolsEditPlanAircraft", "Flightplan Aircraft Editor", false, QKeySequence("F5"));
    mnuToolsAircraftEditor = Item(mnuTools, "mnuToolsAircraftEditor", "Aircraft &Editor", true, QKeySequence("F6"));
    Separator(mnuTools, "mnuTools_7");
    mnuToolsAirportDistance = Item(mnuTools, "mnuToolsAirportDistance", "Airport Distance", true, QKeySequence("F2"));
    mnuToolsAirportSearch = Item(mnuTools, "mnuToolsAirportSearch", "Airport Se&arch", true, QKeySequence("F3"));
    mnuToolsResizeGates = Item(mnuTools, "mnuToolsResizeGates", "Resi&ze Gates");
    Separator(mnuTools, "mnuTools_3");
    mnuToolsReports = SubMenu(mnuTools, "mnuToolsReports", "Analyze");
    SetMenuEnabled(mnuToolsReports, false);
    mnuReportsNotFound = Item(mnuToolsReports, "mnuReportsNotFound", "Aircraft not &found");
    mnuReportsDuplicateFlights = Item(mnuToolsReports, "mnuReportsDuplicateFlights", "&Duplicate Flights");
    mnuReportsUnknownAirports = Item(mnuToolsReports, "mnuReportsUnknownAirports", "&Unknown Airports");
    mnuReportsWrongFL = Item(mnuToolsReports, "mnuReportsWrongFL", "Incorrect Flight &Levels");
    mnuReportsWrongTime = Item(mnuToolsReports, "mnuReportsWrongTime", "Incorrect Flight &Times");
    Separator(mnuTools, "mnuTools_6");
    mnuToolsCheckFL = Item(mnuTools, "mnuToolsCheckFL", "Correct Flight Le&vels", false);
    mnuToolsCheckFT = Item(mnuTools, "mnuToolsCheckFT", "Correct Flight &Times", false);
    mnuToolsRemoveMinus = Item(mnuTools, "mnuToolsRemoveMinus", "&Remove char '-' from all Tail numbers", false);
    // Enabled only while a plan is loaded: it works on the plan's flights.
    mnuToolsRemoveFixedETA = Item(mnuTools, "mnuToolsRemoveFixedETA", "Remove fixed E&TA", false);
    Separator(mnuTools, "mnuTools_9");
    mnuToolsRandPlan = Item(mnuTools, "mnuToolsRandPlan", "Randomize Flight Plan order", false);
    mnuToolsRandPerc = Item(mnuTools, "mnuToolsRandPerc", "Randomize AI percentage", false);
    mnuToolsRandFlightNumbers = Item(mnuTools, "mnuToolsRandFlightNumbers", "Randomize Flight Numbers", false);
    Separator(mnuTools, "mnuTools_10");
    mnuToolsAirlinesCFG = Item(mnuTools, "mnuToolsAirlinesCFG", "&Create 'New KLOD_AL.CFG'");
    Separator(mnuTools, "mnuTools_11");
    mnuToolsAirportsTXT = Item(mnuTools, "mnuToolsAirportsTXT", "Create Airport file for all FS Airports");
    mnuToolsFPAirportsTXT = Item(mnuTools, "mnuToolsFPAirportsTXT", "Create Airport file from Flightplan", false);
    Separator(mnuTools, "mnuTools_4");
    mnuToolsDeleteCache = Item(mnuTools, "mnuToolsDeleteCache", "De&lete Cache");
    Separator(mnuTools, "mnuTools_8");
    mnuToolsSwitches = SubMenu(mnuTools, "mnuToolsSwitches", "&Switches");
    mnuToolsShowCompiler = Item(mnuToolsSwitches, "mnuToolsShowCompiler", "&Show Compiler");
    mnuToolsDebug = Item(mnuToolsSwitches, "mnuToolsDebug", "&Debug On/Off");
    mnuToolsUndoOn = Item(mnuToolsSwitches, "mnuToolsUndoOn", "&Undo On/Off");
    mnuToolsACCheck = Item(mnuToolsSwitches, "mnuToolsACCheck", "&Aircraft check On/Off");
    Separator(mnuToolsSwitches, "mnuToolsSwitches_1");
    mnuTA = SubMenu(mnuToolsSwitches, "mnuTA", "Minimum Turn-Around");
    // A minimum that is not shorter than the maximum is refused from either menu.
    const auto agree = [this](int32_t minMinutes, int32_t maxHours, bool minimumChosen) {
        if (modRegistry::TurnAroundLimitsAgree(minMinutes, maxHours)) return true;
        modMsgBox::MsgBoxEx(modRegistry::RefusedTurnAroundText(minMinutes, maxHours, minimumChosen,
                                                               minimumChosen ? gTATime : gMaxTATime),
                            MsgStyle::vbExclamation, modMsgBox::AppTitle, RefOf(this));
        return false;
    };
    // Each menu checks its new value against the other menu's current value: a new minimum against
    // gMaxTATime, and a new maximum against gTATime.
    taGroup_ = ChoiceGroup(mnuTA, kTurnAround, gTATime, [agree](int32_t m) { return agree(m, gMaxTATime, true); });
    mnuMaxTA = SubMenu(mnuToolsSwitches, "mnuMaxTA", "Maximum Turn-Around");
    maxTaGroup_ =
        ChoiceGroup(mnuMaxTA, kMaxTurnAround, gMaxTATime, [agree](int32_t h) { return agree(gTATime, h, false); });
    Separator(mnuToolsSwitches, "mnuToolsSwitches_2");
    mnuToolsBackupPlan = Item(mnuToolsSwitches, "mnuToolsBackupPlan", "Backup Flightplan related files");
    mnuToolsBackupAircraft = Item(mnuToolsSwitches, "mnuToolsBackupAircraft", "Backup Aircraft related files");
    // The switch items are checkable from the start. ShowSwitchChecks sets the option marks, and
    // ReadWindowSettings sets Show Compiler.
    for (QAction* a : {mnuToolsShowCompiler, mnuToolsDebug, mnuToolsUndoOn, mnuToolsACCheck, mnuToolsBackupPlan,
                       mnuToolsBackupAircraft})
        a->setCheckable(true);

    // Flight Simulator
    mnuFS = SubMenu(nullptr, "mnuFS", "Flight &Simulator");
    mnuFS2002 = Item(mnuFS, "mnuFS2002", "FS200&2");
    mnuFS2004 = Item(mnuFS, "mnuFS2004", "FS200&4");
    // The two mode items are not in an exclusive group; ShowModeChecks sets both marks after every
    // click.
    mnuFS2002->setCheckable(true);
    mnuFS2004->setCheckable(true);
    mnuFS2002->setChecked(true);
    Separator(mnuFS, "mnuFS_1");
    mnuToolsMasterFiles = SubMenu(mnuFS, "mnuToolsMasterFiles", "Master Files");
    mnuMFAircraft = Item(mnuToolsMasterFiles, "mnuMFAircraft", "Use Aircraft Master File");
    mnuMFAircraftOpen = Item(mnuToolsMasterFiles, "mnuMFAircraftOpen", "Select Aircraft Master File");
    mnuToolsMasterFiles_1 = Separator(mnuToolsMasterFiles, "mnuToolsMasterFiles_1");
    mnuMFAirports = Item(mnuToolsMasterFiles, "mnuMFAirports", "Use Airports Master File");
    mnuMFAirportsOpen = Item(mnuToolsMasterFiles, "mnuMFAirportsOpen", "Select Airports Master File");
    mnuMFAircraft->setCheckable(true);
    mnuMFAirports->setCheckable(true);

    // View: kept in the tree, never shown.
    mnuView = SubMenu(nullptr, "mnuView", "&View");
    QAction* toolbar = Item(mnuView, "mnuViewToolbar", "&Toolbar");
    QAction* statusBarItem = Item(mnuView, "mnuViewStatusBar", "Status &Bar");
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    Separator(mnuView, "mnuView_1");
    Item(mnuView, "mnuViewRefresh", "&Refresh");
    Item(mnuView, "mnuViewOptions", "&Options");
    // The View entry is hidden and disabled, and so is its menu, so neither a click nor Alt+V
    // (MenuOfAccessKey skips hidden or disabled entries) opens it.
    SetItemVisible(mnuView->menuAction(), false);
    SetMenuEnabled(mnuView, false);

    // Help
    mnuHelp = SubMenu(nullptr, "mnuHelp", "&Help");
    mnuHelpContents = Item(mnuHelp, "mnuHelpContents", "&Contents", true, QKeySequence("F1"));
    mnuHelpSearchForHelpOn = Item(mnuHelp, "mnuHelpSearchForHelpOn", "&Search ...", false, QKeySequence("Ctrl+F1"));
    SetItemVisible(mnuHelpSearchForHelpOn, false);
    Separator(mnuHelp, "mnuHelp_1");
    mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", "&About ");

    // The selection pop-up: never in the menu bar.
    mnuSelect = new QMenu("Select", this);
    mnuSelect->setObjectName("mnuSelect");
    mnuSelectAll = Item(mnuSelect, "mnuSelectAll", "Select &all");
    mnuDeselectAll = Item(mnuSelect, "mnuDeselectAll", "&Deselect all");
    mnuInverseSelection = Item(mnuSelect, "mnuInverseSelection", "&Inverse Selection");
}

void frmMain::BuildPages() {
    // Every build makes a new central widget and new pages. setCentralWidget below deletes the
    // previous ones, which is why the controllers are attached again afterwards.
    auto* central = new QWidget(this);
    central->setObjectName("frmMainClient");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 2);
    tabMain = new QTabWidget(central);
    tabMain->setObjectName("tabMain");
    // The pages are created without a parent; addTab gives them the tab widget as their parent.
    picShuffle = new ShufflePage();
    picMove = new MovePage();
    picExport = new ExportPage();
    picTimetable = new TimetablePage();
    picProject = new ProjectPage();
    const std::pair<QWidget*, const char*> tabs[] = {{picShuffle, "Shuffle"},
                                                     {picMove, "Move"},
                                                     {picExport, "Export/Search"},
                                                     {picTimetable, "Timetable"},
                                                     {picProject, "Project"}};
    for (int i = 0; i < 5; ++i) {
        tabMain->addTab(tabs[i].first, tabs[i].second);
        // Each tab carries its key as tab data, in the order of kTabKeys; the loop count of 5
        // matches both arrays.
        tabMain->tabBar()->setTabData(i, QString(kTabKeys[i]));
    }
    layout->addWidget(tabMain);
    setCentralWidget(central);  // deletes the pages of an earlier load

    sbMain = new QStatusBar(this);
    sbMain->setObjectName("sbMain");
    statusLabel_ = new QLabel(sbMain);
    statusLabel_->setObjectName("sbMainPanel");
    sbMain->addWidget(statusLabel_, 1);
    setStatusBar(sbMain);

    // The tab switch runs for programmatic changes too.
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int) { tabMain_Click(); });

    // Insert and Delete on the two lists that offer them.
    picExport->lvExPreview->installEventFilter(this);
    picProject->lvProject->installEventFilter(this);
    // Alt and a letter that a menu and a control both use: the menu wins.
    if (!accessKeys_) {
        accessKeys_ = new MenuAccessKeys(*this);
        qApp->installEventFilter(accessKeys_);
    }

    // The trees' and the SHUFFLE tab's handlers live as long as the window.
    if (!shuffle_) shuffle_ = new ShuffleController(*this);
    shuffle_->AttachPages(picShuffle, picMove, mnuSelect);
    if (!move_) move_ = new MoveController(*this, *shuffle_);
    move_->AttachPages(picMove);
    picProject->Attach(this);
    // What an edit from the TIMETABLE list asks of the main window.
    picTimetable->SetPlanModified = [this] {
        gPlanModified = true;
        EnablePlanSave();
    };
    picTimetable->PlanFlightEdited = [this](int32_t position, const std::string& aircraft) {
        ExportSearch::PlanFlightEdited(*picExport, position, aircraft);
    };
}

// ---------------------------------------------------------------------------
// Tabs and command states

QString frmMain::SelectedTabKey() const {
    // Index -1, when the tab widget has no tabs, gives an empty key.
    const int i = tabMain->currentIndex();
    return i < 0 ? QString() : tabMain->tabBar()->tabData(i).toString();
}

void frmMain::SelectTab(const QString& key) {
    // Only the tab whose key matches becomes current; with no match nothing changes. An index
    // change runs tabMain_Click through currentChanged.
    for (int i = 0; i < tabMain->count(); ++i)
        if (tabMain->tabBar()->tabData(i).toString() == key) tabMain->setCurrentIndex(i);
}

void frmMain::tabMain_Click() {
    const QString key = SelectedTabKey();
    TabPage* page = nullptr;
    // Pages are picked by key, not by index; an unknown or empty key ends the handler.
    if (key == "SHUFFLE") page = picShuffle;
    else if (key == "MOVE") page = picMove;
    else if (key == "EXPORT") page = picExport;
    else if (key == "PROJECT") page = picProject;
    else if (key == "TIMETABLE") page = picTimetable;
    if (!page) return;
    if (tabMain->currentWidget() != page) tabMain->setCurrentWidget(page);
    if (QWidget* first = page->FirstControl()) {
        // A page either focuses its first control, which is skipped when that control is disabled,
        // or only raises it above its neighbours.
        if (page->FocusFirstControl()) {
            if (first->isEnabled()) first->setFocus(Qt::OtherFocusReason);
        } else {
            first->raise();
        }
    }
}

void frmMain::UpdateCommandStates() {
    // Enables the commands that need a loaded plan. Nothing here disables them; ResetPlanViews
    // does that.
    mnuToolsFPAirportsTXT->setEnabled(true);
    mnuToolsCompileCurrent->setEnabled(true);
    picShuffle->cmdShuffle->setEnabled(true);
    picShuffle->cmdACTypeDat->setEnabled(true);
    picShuffle->cmdCalcStartNumber->setEnabled(true);
}

void frmMain::UnselectExportPreview() {
    // The selection model is null when no model has been set, so there is nothing to clear.
    if (auto* sel = picExport->lvExPreview->selectionModel()) sel->clearSelection();
}

void frmMain::UnselectTimetable() {
    if (auto* sel = picTimetable->lvTimetable->selectionModel()) sel->clearSelection();
}

void frmMain::UnselectProjectList() { picProject->lvProject->clearSelection(); }

void frmMain::ResetTimetablePreview() { picTimetable->ResetTimetablePreview(); }

// The TIMETABLE handlers live in the timetable page; the window only forwards to it.
void frmMain::cmdTTShow_Click() { picTimetable->cmdTTShow_Click(); }
void frmMain::cmTTZone_Click() { picTimetable->cmTTZone_Click(); }
void frmMain::lvTimetable_ColumnClick(int column) { picTimetable->lvTimetable_ColumnClick(column); }
void frmMain::lvTimetable_DblClick() { picTimetable->lvTimetable_DblClick(); }
void frmMain::lvTimetable_KeyPress(int keyAscii) { picTimetable->lvTimetable_KeyPress(keyAscii); }
void frmMain::cmdTTPrint_Click() { picTimetable->cmdTTPrint_Click(); }
void frmMain::cmdTTSave_Click() { picTimetable->cmdTTSave_Click(); }
void frmMain::cmdTTStatistics_Click() { picTimetable->cmdTTStatistics_Click(); }

void frmMain::ResetExportPreview() { ExportSearch::ResetExportPreview(*picExport); }

void frmMain::RefreshPlanViews() {
    // Same sequence as the end of OpenFlightplan: the trees are emptied and refilled, both
    // previews reset, the Move lists rebuilt from gPlanAirports, and the plan commands enabled.
    ClearAircraftTrees();
    if (RefreshAircraftTrees) RefreshAircraftTrees();
    ResetTimetablePreview();
    ResetExportPreview();
    FillMoveAirportLists();
    UpdateCommandStates();
}

void frmMain::AddAircraftToTrees(const std::string& title, const std::string& airline, const std::string& manufacturer,
                                 const std::string& uiType, int32_t index, bool skipShuffle, bool skipMove) {
    // The tree and Select handlers live in the shuffle controller, and the Move buttons in the
    // move controller.
    shuffle_->AddAircraftToTrees(title, airline, manufacturer, uiType, index, skipShuffle, skipMove);
}
void frmMain::cmShufflerView_Click() { shuffle_->cmShufflerView_Click(); }
void frmMain::cmMoveView_Click() { shuffle_->cmMoveView_Click(); }
void frmMain::mnuSelectAll_Click() { shuffle_->mnuSelectAll_Click(); }
void frmMain::mnuDeselectAll_Click() { shuffle_->mnuDeselectAll_Click(); }
void frmMain::mnuInverseSelection_Click() { shuffle_->mnuInverseSelection_Click(); }
void frmMain::cmdShuffle_Click() { shuffle_->cmdShuffle_Click(); }
void frmMain::cmdCalcStartNumber_Click() { shuffle_->cmdCalcStartNumber_Click(); }
void frmMain::cmdACTypeDat_Click() { shuffle_->cmdACTypeDat_Click(); }
void frmMain::cmdMove_Click() { move_->cmdMove_Click(); }
void frmMain::cmdMovePercent_Click() { move_->cmdMovePercent_Click(); }
void frmMain::cmdMoveExecute_Click() { move_->cmdMoveExecute_Click(); }
void frmMain::cmdMoveSave_Click() { move_->cmdMoveSave_Click(); }
void frmMain::cmdMoveLoad_Click() { move_->cmdMoveLoad_Click(); }

void frmMain::FillMoveAirportLists() {
    // The Move lists get the airport codes in the order of gPlanAirports; AfterListsFilled runs
    // only when the move controller exists.
    std::vector<std::string> codes;
    codes.reserve(gPlanAirports.size());
    for (const auto& a : gPlanAirports) codes.push_back(a.Icao);
    picMove->FillMoveAirportLists(codes);
    if (move_) move_->AfterListsFilled();
}

QAction* frmMain::TurnAroundItem(int32_t minutes) const {
    // Returns the item whose data equals the value, or null when the value is none of the menu's
    // choices; ShowSettings then leaves the marks as they are.
    for (QAction* a : taGroup_->actions())
        if (a->data().toInt() == minutes) return a;
    return nullptr;
}

QAction* frmMain::MaxTurnAroundItem(int32_t hours) const {
    for (QAction* a : maxTaGroup_->actions())
        if (a->data().toInt() == hours) return a;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Status bar

QString frmMain::StatusText() const { return statusLabel_->text(); }
// The status text sits in one stretching label, not in the bar's temporary message.
void frmMain::SetStatusText(const QString& text) { statusLabel_->setText(text); }

void frmMain::EnableUndo() { mnuToolsUndo->setEnabled(true); }
void frmMain::EnablePlanSave() {
    mnuFileSave->setEnabled(true);
    // A single-flight edit takes its undo copy in the plan's own code.
    mnuToolsUndo->setEnabled(modUndo::HasUndoCopy());
    // A change may have removed, added or reshaped flights.
    ShowPlanCounts();
}
void frmMain::ShowPlanCounts() {
    // With no plan loaded the bar is emptied rather than left naming an old set.
    SetStatusText(gPlanLoaded ? StatusQString(modPlanOpen::LoadedStatusText()) : QString());
}
// Emptiness is judged by the SHUFFLE tree's size alone.
bool frmMain::AircraftTreesEmpty() const { return shuffle_->ShuffleTree().Size() == 0; }
void frmMain::RefillAircraftTreesKeepingTicks() { shuffle_->RefillAircraftTreesKeepingTicks(); }
void frmMain::ShowSelectMenu(QWidget* target, const QPoint& globalPos) { shuffle_->ShowSelectMenu(target, globalPos); }
void frmMain::EnableProjectSave(bool enabled) { mnuFileSaveProject->setEnabled(enabled); }
void frmMain::EnableProjectSaveAs(bool enabled) { mnuFileSaveProjectAs->setEnabled(enabled); }
// The Show Compiler switch is read from its check mark, which WriteWindowSettings stores.
bool frmMain::ShowCompiler() const { return mnuToolsShowCompiler->isChecked(); }

// ---------------------------------------------------------------------------
// Open and save dialogs, recent lists

std::string frmMain::ShowOpenDialog(const std::string& title, const std::string& folder, const std::string& filter,
                                    int32_t filterIndex, const std::string& defaultFile, int32_t flags) {
    // Translates the common-dialog style arguments into a FileDialogRequest. An empty folder falls
    // back to the folder DialogFolder remembers.
    FileDialogRequest r;
    r.Owner = RefOf(this);
    r.Title = title;
    r.Filter = filter;
    r.FilterIndex = filterIndex;
    r.InitialDir = !folder.empty() ? folder : DialogFolder::Current();
    r.FileName = defaultFile;
    // Only the multi-select and must-exist flags are carried over.
    r.MultiSelect = (flags & cdlFlags::OFN_ALLOWMULTISELECT) != 0;
    r.FileMustExist = (flags & cdlFlags::OFN_FILEMUSTEXIST) != 0;
    r.OverwritePrompt = false;
    const std::vector<std::string> files = UI().OpenFileDialog(r);
    // A cancelled dialog returns no files, and the caller gets an empty string.
    if (files.empty()) return {};
    // Without "no change of folder" the next dialog starts where this one ended.
    if (!(flags & cdlFlags::OFN_NOCHANGEDIR))
        DialogFolder::Remember(TextFromPath(PathFromText(files.front()).parent_path()));
    // A single file comes back as its full path.
    if (files.size() == 1) return files.front();
    // Several files: the folder, then the names, each after a zero character.
    std::string out = TextFromPath(PathFromText(files.front()).parent_path());
    for (const auto& f : files) {
        out.push_back('\0');
        out += TextFromPath(PathFromText(f).filename());
    }
    return out;
}

std::string frmMain::ShowSaveDialog(const std::string& title, const std::string& folder, const std::string& filter,
                                    int32_t filterIndex, const std::string& defaultFile,
                                    const std::string& defaultExtension, int32_t flags) {
    FileDialogRequest r;
    r.Owner = RefOf(this);
    r.Title = title;
    r.Filter = filter;
    r.FilterIndex = filterIndex;
    // Same folder fallback as the open dialog.
    r.InitialDir = !folder.empty() ? folder : DialogFolder::Current();
    r.FileName = defaultFile;
    r.DefaultExt = defaultExtension;
    // Overwrite is asked only when the caller passes the flag.
    r.OverwritePrompt = (flags & cdlFlags::OFN_OVERWRITEPROMPT) != 0;
    // A save dialog names new files too.
    r.FileMustExist = false;
    // The callers treat an empty result as a cancel.
    return UI().SaveFileDialog(r);
}

void frmMain::AddRecentFlightplan(const std::string& path) {
    // The list's own Add decides the order; the menu is rebuilt from it right away.
    recentPlans_.Add(path);
    RefreshRecentFlightplansMenu();
}

void frmMain::AddRecentProject(const std::string& path) {
    recentProjects_.Add(path);
    RefreshRecentProjectsMenu();
}

void frmMain::RefreshRecentMenu(const RecentList& list, QMenu* menu, QAction* const* items) {
    // Empty slots are hidden and disabled. Filled ones are shown with their path as the caption
    // and as the item data. The submenu is enabled only when at least one slot is filled.
    bool any = false;
    for (int i = 0; i < RecentList::Size; ++i) {
        const std::string& path = list.At(i);
        if (path.empty()) {
            SetItemVisible(items[i], false);
        } else {
            items[i]->setVisible(true);
            items[i]->setEnabled(true);
            // A path is shown as it is: "&" must not become an access key.
            items[i]->setText(QStringFromPathText(path).replace("&", "&&"));
            // The click handlers read the list by slot index rather than this data.
            items[i]->setData(QStringFromPathText(path));
            any = true;
        }
    }
    SetMenuEnabled(menu, any);
}

void frmMain::RefreshRecentFlightplansMenu() { RefreshRecentMenu(recentPlans_, mnuRecentFlightPlan, mnuRecentFlightPlanN); }
void frmMain::RefreshRecentProjectsMenu() { RefreshRecentMenu(recentProjects_, mnuRecentProjects, mnuRecentProjectsN); }

// ---------------------------------------------------------------------------
// Menu handlers

void frmMain::ConnectMenus() {
    // Runs after every build. The connections of the old items went away with the old menu bar and
    // pages.
    connect(mnuFileLoad, &QAction::triggered, this, &frmMain::mnuFileLoad_Click);
    for (int i = 0; i < RecentList::Size; ++i)
        connect(mnuRecentFlightPlanN[i], &QAction::triggered, this, [this, i] { mnuRecentFlightPlan_Click(i); });
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmMain::mnuFileSaveAs_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuToolsUndo, &QAction::triggered, this, &frmMain::PerformUndo);
    connect(mnuFS2002, &QAction::triggered, this, &frmMain::mnuFS2002_Click);
    connect(mnuFS2004, &QAction::triggered, this, &frmMain::mnuFS2004_Click);
    connect(mnuMFAircraft, &QAction::triggered, this, &frmMain::mnuMFAircraft_Click);
    connect(mnuMFAirports, &QAction::triggered, this, &frmMain::mnuMFAirports_Click);
    connect(mnuMFAircraftOpen, &QAction::triggered, this, &frmMain::mnuMFAircraftOpen_Click);
    connect(mnuMFAirportsOpen, &QAction::triggered, this, &frmMain::mnuMFAirportsOpen_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(mnuHelpContents, &QAction::triggered, this, &frmMain::mnuHelpContents_Click);
    connect(mnuToolsDeleteCache, &QAction::triggered, this, &frmMain::mnuToolsDeleteCache_Click);
    connect(mnuToolsAirportsTXT, &QAction::triggered, this, &frmMain::mnuToolsAirportsTXT_Click);
    connect(mnuToolsFPAirportsTXT, &QAction::triggered, this, &frmMain::mnuToolsFPAirportsTXT_Click);
    connect(mnuToolsAirlinesCFG, &QAction::triggered, this, &frmMain::mnuToolsAirlinesCFG_Click);
    connect(mnuToolsEditPlanAircraft, &QAction::triggered, this, &frmMain::mnuToolsEditPlanAircraft_Click);
    connect(mnuToolsCheckFL, &QAction::triggered, this, &frmMain::mnuToolsCheckFL_Click);
    connect(mnuToolsRandFlightNumbers, &QAction::triggered, this, &frmMain::mnuToolsRandFlightNumbers_Click);
    connect(mnuToolsRandPerc, &QAction::triggered, this, &frmMain::mnuToolsRandPerc_Click);
    connect(mnuToolsRandPlan, &QAction::triggered, this, &frmMain::mnuToolsRandPlan_Click);
    connect(mnuToolsRemoveFixedETA, &QAction::triggered, this, &frmMain::mnuToolsRemoveFixedETA_Click);
    connect(mnuToolsRemoveMinus, &QAction::triggered, this, &frmMain::mnuToolsRemoveMinus_Click);
    // The traffic compiler. Show Compiler is a plain check mark: a click inverts it.
    connect(mnuToolsCompile, &QAction::triggered, this, &frmMain::mnuToolsCompile_Click);
    connect(mnuToolsCompileCurrent, &QAction::triggered, this, &frmMain::mnuToolsCompileCurrent_Click);
    connect(mnuToolsDecompile, &QAction::triggered, this, &frmMain::mnuToolsDecompile_Click);
    // Projects.
    connect(mnuFileNewProject, &QAction::triggered, this, &frmMain::mnuFileNewProject_Click);
    connect(mnuFileOpenProject, &QAction::triggered, this, &frmMain::mnuFileOpenProject_Click);
    connect(mnuFileSaveProject, &QAction::triggered, this, &frmMain::mnuFileSaveProject_Click);
    connect(mnuFileSaveProjectAs, &QAction::triggered, this, &frmMain::mnuFileSaveProjectAs_Click);
    for (int i = 0; i < RecentList::Size; ++i)
        connect(mnuRecentProjectsN[i], &QAction::triggered, this, [this, i] { mnuRecentProjects_Click(i); });
    connect(mnuToolsAircraftEditor, &QAction::triggered, this, &frmMain::mnuToolsAircraftEditor_Click);
    // The option switches and the airport tools.
    ConnectToolsMenu(this, ToolsMenuHooks{[this] { ClearUndoState(); }});
    // The fields come straight from the new pages, not from a search by name.
    InstallFieldValidation(this, {picShuffle->txtStartNumber, picTimetable->txtTTStart, picTimetable->txtTTEnd,
                                  picTimetable->txtTTPercent});
    // The EXPORT tab: its controls, the reports and the flight-time correction,
    // and the search hooks of the open and the undo.
    ExportSearch::ConnectExportSearch(*this, *picExport);
    ExportCommands::ConnectExportCommands(*this, *picExport);
    // OpenFlightplan's search for flights without installed aircraft goes through this hook.
    SearchFlights = [this](const std::string& departure, const std::string& leg, int32_t mode) {
        ExportSearch::SearchFlights(*this, *picExport, departure, leg, mode);
    };
    // ResetPlanViews and PerformUndo drop the found flights through this hook before the tables
    // change.
    DropSearchResults = [] { ClearFoundFlights(); };
    // The five reports and the flight-time correction, paired with their handlers and connected in
    // one loop.
    const std::pair<QAction*, void (frmMain::*)()> reports[] = {
        {mnuReportsNotFound, &frmMain::mnuReportsNotFound_Click},
        {mnuReportsDuplicateFlights, &frmMain::mnuReportsDuplicateFlights_Click},
        {mnuReportsUnknownAirports, &frmMain::mnuReportsUnknownAirports_Click},
        {mnuReportsWrongFL, &frmMain::mnuReportsWrongFL_Click},
        {mnuReportsWrongTime, &frmMain::mnuReportsWrongTime_Click},
        {mnuToolsCheckFT, &frmMain::mnuToolsCheckFT_Click},
    };
    for (const auto& [item, handler] : reports) connect(item, &QAction::triggered, this, handler);
    // The "Select" pop-up of the aircraft trees and the EXPORT list.
    connect(mnuSelectAll, &QAction::triggered, this, &frmMain::mnuSelectAll_Click);
    connect(mnuDeselectAll, &QAction::triggered, this, &frmMain::mnuDeselectAll_Click);
    connect(mnuInverseSelection, &QAction::triggered, this, &frmMain::mnuInverseSelection_Click);
}

// An empty path makes OpenFlightplan ask for the file.
void frmMain::mnuFileLoad_Click() { OpenFlightplan(""); }

// The scenery commands: the work and its messages live in core. Deleting the
// cache empties the scenery table; the airport tools close themselves then.
void frmMain::mnuToolsDeleteCache_Click() { modAFDBGL::DeleteAFDCache(RefOf(this)); }
// These commands take the window only as the owner of their dialogs and messages.
void frmMain::mnuToolsAirportsTXT_Click() { modAirportFiles::CreateAllAirportsFile(RefOf(this)); }
void frmMain::mnuToolsFPAirportsTXT_Click() { modAirportFiles::CreatePlanAirportsFile(RefOf(this)); }
void frmMain::mnuToolsAirlinesCFG_Click() { modAirportFiles::CreateAirlinesCfg(RefOf(this)); }
void frmMain::mnuToolsEditPlanAircraft_Click() { RunPlanAircraftEditor(*this); }
// The batch commands get the whole window, so they can change its views and command states.
void frmMain::mnuToolsCheckFL_Click() { BatchToolCommands::mnuToolsCheckFL_Click(*this); }
void frmMain::mnuToolsRandFlightNumbers_Click() { BatchToolCommands::mnuToolsRandFlightNumbers_Click(*this); }
void frmMain::mnuToolsRandPerc_Click() { BatchToolCommands::mnuToolsRandPerc_Click(*this); }
void frmMain::mnuToolsRandPlan_Click() { BatchToolCommands::mnuToolsRandPlan_Click(*this); }
void frmMain::mnuToolsRemoveFixedETA_Click() { BatchToolCommands::mnuToolsRemoveFixedETA_Click(*this); }
void frmMain::mnuToolsRemoveMinus_Click() { BatchToolCommands::mnuToolsRemoveMinus_Click(*this); }

void frmMain::mnuToolsCompile_Click() { CompileCommands::mnuToolsCompile_Click(*this); }
void frmMain::mnuToolsCompileCurrent_Click() { CompileCommands::mnuToolsCompileCurrent_Click(*this); }
void frmMain::mnuToolsDecompile_Click() { CompileCommands::mnuToolsDecompile_Click(*this); }

// Project commands are forwarded to the project page.
void frmMain::mnuFileNewProject_Click() { picProject->mnuFileNewProject_Click(); }
void frmMain::mnuFileOpenProject_Click() { picProject->OpenProject(""); }
void frmMain::OpenProject(const std::string& path) { picProject->OpenProject(path); }
void frmMain::mnuFileSaveProject_Click() { picProject->mnuFileSaveProject_Click(); }
void frmMain::mnuFileSaveProjectAs_Click() { picProject->mnuFileSaveProjectAs_Click(); }
bool frmMain::SaveProject() { return picProject->SaveProject(); }
void frmMain::txtProjectDescription_LostFocus() { picProject->txtProjectDescription_LostFocus(); }

void frmMain::mnuRecentProjects_Click(int index) {
    // Out-of-range indices are ignored, and an empty slot opens nothing.
    if (index < 0 || index >= RecentList::Size) return;
    // A copy: the open changes the list.
    const std::string path = recentProjects_.At(index);
    if (!path.empty()) OpenProject(path);
}
// The installed-aircraft editor, then the refresh of the trees and previews after a save.
void frmMain::mnuToolsAircraftEditor_Click() { frmFSAircraftEdit::mnuToolsAircraftEditor_Click(this); }

// The EXPORT tab's search, the reports and the flight-time correction.
void frmMain::cmdPreview_Click() { ExportSearch::cmdPreview_Click(*this, *picExport); }
// The EXPORT handlers live in ExportSearch and ExportCommands; the window only passes itself and
// the page.
void frmMain::cmExZone_Click() { ExportSearch::cmExZone_Click(*picExport); }
void frmMain::lvExPreview_ColumnClick(int column) { ExportSearch::lvExPreview_ColumnClick(*picExport, column); }
void frmMain::cmdAddFlight_Click() { ExportCommands::cmdAddFlight_Click(*this, *picExport); }
void frmMain::cmdEditFlight_Click() { ExportCommands::cmdEditFlight_Click(*this, *picExport); }
void frmMain::lvExPreview_DblClick() { ExportCommands::lvExPreview_DblClick(*this, *picExport); }
void frmMain::cmdDeleteFlight_Click() { ExportCommands::cmdDeleteFlight_Click(*this, *picExport); }
void frmMain::cmdExport_Click() { ExportCommands::cmdExport_Click(*this); }
void frmMain::cmdExportRemainder_Click() { ExportCommands::cmdExportRemainder_Click(*this); }
void frmMain::cmdExportPrint_Click() { ExportCommands::cmdExportPrint_Click(*this, *picExport); }
void frmMain::mnuReportsNotFound_Click() { ExportSearch::RunReport(*this, *picExport, modSearch::ModeAircraftNotFound); }
void frmMain::mnuReportsDuplicateFlights_Click() { ExportSearch::RunReport(*this, *picExport, modSearch::ModeDuplicates); }
void frmMain::mnuReportsUnknownAirports_Click() { ExportSearch::RunReport(*this, *picExport, modSearch::ModeUnknownAirports); }
void frmMain::mnuReportsWrongFL_Click() { ExportSearch::RunReport(*this, *picExport, modSearch::ModeWrongFlightLevel); }
void frmMain::mnuReportsWrongTime_Click() { ExportSearch::RunReport(*this, *picExport, modSearch::ModeWrongFlightTime); }
void frmMain::mnuToolsCheckFT_Click() { ExportSearch::mnuToolsCheckFT_Click(*this); }

void frmMain::mnuRecentFlightPlan_Click(int index) {
    if (index < 0 || index >= RecentList::Size) return;
    // The item stands for its list position; a copy, since the open changes the list.
    const std::string path = recentPlans_.At(index);
    if (!path.empty()) OpenFlightplan(path);
}

void frmMain::mnuFileSave_Click() {
    // The busy state lasts until the save returns; DoEvents lets pending events run before the
    // save starts.
    BusyScope busy(RefOf(this));
    UI().DoEvents();
    SaveFlightplan(true);
}

void frmMain::mnuFileSaveAs_Click() {
    // The dialog suggests the current plan's path, and cancelling it changes nothing.
    const std::string chosen = ShowSaveDialog("Save Flightplan as ...", "", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
                                              1, TextFromPath(gPlanPath), "", cdlFlags::SaveOptions);
    if (chosen.empty()) return;
    // The writers find the set's files through the path and the suffix; the
    // old ones come back when the set could not be written under the new name.
    const std::filesystem::path oldPath = gPlanPath;
    const std::string oldSuffix = gPlanSuffix;
    gPlanPath = PathFromText(chosen);
    gPlanSuffix = ::GetFlightplanSuffix(gPlanPath);
    bool saved = false;
    {
        // The busy scope ends before the success message appears.
        BusyScope busy(RefOf(this));
        UI().DoEvents();
        saved = SaveFlightplan(false);
    }
    if (!saved) {
        gPlanPath = oldPath;
        gPlanSuffix = oldSuffix;
        return;
    }
    // Only a set that was actually written under the new name enters the recent list.
    AddRecentFlightplan(TextFromPath(gPlanPath));
    // The bar names the set's file, which is now the new one.
    SetStatusText(StatusQString(modPlanOpen::LoadedStatusText()));
    modMsgBox::MsgBoxEx("Successfully saved the Flightplan.", MsgStyle::vbInformation, modMsgBox::AppTitle,
                        RefOf(this));
}

// close() reaches closeEvent, which asks about unsaved changes through Form_Unload.
void frmMain::mnuFileExit_Click() { close(); }

// Mode 1 is the mnuFS2002 item and mode 2 the mnuFS2004 item.
void frmMain::mnuFS2002_Click() { SwitchMode(1); }
void frmMain::mnuFS2004_Click() { SwitchMode(2); }

// Using a master file needs one: without a path the file is asked for first,
// and the switch only flips once there is one.
void frmMain::ToggleMasterFile(const std::string& file, bool& on, QAction* item, void (frmMain::*choose)()) {
    // file is a reference to the global, so a path chosen in the dialog is seen on the next line.
    // Example: with no file, a cancelled dialog leaves it empty, on stays as it was, and the mark
    // is reset to it.
    if (file.empty()) (this->*choose)();
    if (!file.empty()) on = !on;
    // Qt has already flipped the checkable item's mark on the click; setting it from on keeps the
    // mark and the switch the same.
    item->setChecked(on);
}

void frmMain::mnuMFAircraft_Click() {
    ToggleMasterFile(gMasterAircraftFile, gMasterAircraftOn, mnuMFAircraft, &frmMain::mnuMFAircraftOpen_Click);
}

void frmMain::mnuMFAirports_Click() {
    ToggleMasterFile(gMasterAirportsFile, gMasterAirportsOn, mnuMFAirports, &frmMain::mnuMFAirportsOpen_Click);
}

void frmMain::mnuMFAircraftOpen_Click() {
    const std::string chosen =
        ShowOpenDialog("Please select the Aircraft Master File", "",
                       "Aircraft Files (Aircraft*.txt)|aircraft*.txt|Text Files (*.txt)|*.txt", 1, gMasterAircraftFile,
                       cdlFlags::OpenOptions);
    // A cancelled dialog keeps the previous file.
    if (!chosen.empty()) gMasterAircraftFile = chosen;
}

void frmMain::mnuMFAirportsOpen_Click() {
    const std::string chosen =
        ShowOpenDialog("Please select the Airports Master File", "",
                       "Airport Files (Airports*.txt)|airports*.txt|Text Files (*.txt)|*.txt", 1, gMasterAirportsFile,
                       cdlFlags::OpenOptions);
    // Same for the airports file: the old path stays when nothing is chosen.
    if (!chosen.empty()) gMasterAirportsFile = chosen;
}

void frmMain::mnuHelpAbout_Click() { frmAbout::ShowDialog(this); }

void frmMain::mnuHelpContents_Click() {
    // The help is looked for under the program's own folder, not the current folder.
    const std::filesystem::path help = App::Path() / "Help" / "index.html";
    // Without a program to show it (no web browser) the desktop opens nothing
    // and says nothing: say so, and where the help lies.
    if (!OpenDocument(QStringFromPath(help)))
        modMsgBox::MsgBoxEx(modMsgBox::WithPathLine(kHelpNotOpened, help), MsgStyle::vbExclamation,
                            modMsgBox::AppTitle, RefOf(this));
}

// ---------------------------------------------------------------------------
// Simulator mode

void frmMain::ShowModeChecks() {
    // Any version other than 2 shows mnuFS2002 as checked.
    mnuFS2002->setChecked(gFSVersion != 2);
    mnuFS2004->setChecked(gFSVersion == 2);
}

void frmMain::SwitchMode(int32_t mode) {
    // Picking the current mode changes nothing; the marks are reset because Qt has already flipped
    // the clicked item.
    if (gFSVersion == mode) {
        ShowModeChecks();
        return;
    }
    // A switch whose save question was cancelled does not switch.
    if (!Form_Unload()) {
        ShowModeChecks();
        return;
    }
    // The scenery table was emptied: the airport tools' lists went with it.
    UnloadAirportTools();
    gFSVersion = mode;
    // The new mode is stored under "FSVersion" before the window is rebuilt and reloaded.
    modRegistry::SaveIntSetting(modRegistry::SectionSettings, "FSVersion", mode);
    // Form_Unload set unloaded_. It is cleared so that closing the rebuilt window asks about
    // changes again.
    unloaded_ = false;
    // The window is visible, so BuildWindow keeps its state and frame and only replaces the menus
    // and pages.
    BuildWindow();
    if (!Form_Load()) {
        // A configuration file of the new mode could not be loaded: the
        // program ends, as it does at start-up.
        // Closing the last window ends the event loop (and with it the program).
        unloaded_ = true;
        close();
    }
}

// ---------------------------------------------------------------------------
// Start-up and shutdown

void frmMain::ShowSettings() {
    // Resize Gates and Delete Cache are disabled in mode 2.
    const bool fs2004 = gFSVersion == 2;
    ShowModeChecks();
    mnuToolsResizeGates->setEnabled(!fs2004);
    mnuToolsDeleteCache->setEnabled(!fs2004);
    setWindowTitle(QString("Quellmar v2.0 - Alpha Version") + (fs2004 ? " [FS2004 Mode]" : " [FS2002 Mode]"));

    // The aircraft master file is switched off for the whole run.
    SetItemVisible(mnuMFAircraft, false);
    SetItemVisible(mnuMFAircraftOpen, false);
    mnuToolsMasterFiles_1->setVisible(false);
    // A master file counts as in use only with a path and the switch on.
    mnuMFAircraft->setChecked(!gMasterAircraftFile.empty() && gMasterAircraftOn);
    mnuMFAirports->setChecked(!gMasterAirportsFile.empty() && gMasterAirportsOn);

    // The option switch marks come from the values that ReadAppSettings has just read.
    ShowSwitchChecks(this);
    picShuffle->ckOverwriteTailNumber->setChecked(gGenerateTailNumber);
    picShuffle->ckRemoveMinus->setChecked(gRemoveMinus);
    picShuffle->ckCheckFL->setChecked(gCheckFL);
    picShuffle->ckIFRVFR->setChecked(gChangeIFRVFR);
    picShuffle->ckCheckVisitedAirports->setChecked(gCheckVisitedAirports);
    // Marks the stored turn-around choices. A stored value that is not in a menu leaves that menu
    // without a mark.
    if (QAction* a = TurnAroundItem(gTATime)) a->setChecked(true);
    if (QAction* a = MaxTurnAroundItem(gMaxTATime)) a->setChecked(true);
    // The start number is shown selected, so typing replaces it.
    picShuffle->txtStartNumber->setText(QString::number(gStartNumber));
    picShuffle->txtStartNumber->selectAll();
}

void frmMain::ReadWindowSettings() {
    using namespace modRegistry;
    bool showCompiler = false;
    // Show Compiler defaults to off when nothing is stored.
    ReadBoolSetting(SectionSettings, "ShowCompiler", false, showCompiler);
    mnuToolsShowCompiler->setChecked(showCompiler);
    for (int i = 0; i < RecentList::Size; ++i) {
        const std::string n = std::to_string(i + 1);
        // Recent slots are stored under the keys "1", "2" and so on; a missing key leaves its slot
        // empty.
        recentPlans_.Set(i, GetSetting(SectionRecentFlightplans, n, ""));
        recentProjects_.Set(i, GetSetting(SectionRecentProjects, n, ""));
    }
    RefreshRecentFlightplansMenu();
    RefreshRecentProjectsMenu();
}

void frmMain::ApplyPlacement() {
    using namespace modRegistry;
    // Stored states: 0 normal, 1 minimized, 2 maximized. Every state other than 2 opens the window
    // normal.
    int32_t state = 0;
    ReadIntSetting(SectionSettings, "MainState", 0, state);
    // Without a screen, a 1024 by 768 area stands in for placement.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Example: an available area of 1920 by 1040 at 0,0 with an 800 by 600 window gives left (1920
    // - 800) / 2 = 560 and top (1040 - 600) / 2 = 220.
    const int32_t centredLeft = area.left() + static_cast<int32_t>(DivTrunc(area.width() - width(), 2));
    const int32_t centredTop = area.top() + static_cast<int32_t>(DivTrunc(area.height() - height(), 2));
    int32_t height = -1;
    // -1 means no frame was ever stored; the window then stays at its current size, centred.
    ReadIntSetting(SectionSettings, "MainHeight", -1, height);
    QRect g(centredLeft, centredTop, this->width(), this->height());
    if (height != -1) {
        int32_t left = centredLeft, top = centredTop, w = this->width(), h = this->height();
        // Each part of the frame defaults to the centred one when its own key is missing. A stored
        // width of 300 is raised to 550 by the clamp.
        ReadIntSetting(SectionSettings, "MainLeft", centredLeft, left);
        ReadIntSetting(SectionSettings, "MainTop", centredTop, top);
        ReadIntSetting(SectionSettings, "MainWidth", w, w);
        ReadIntSetting(SectionSettings, "MainHeight", h, h);
        // The limits apply to a stored size as they do to a dragged one.
        g = QRect(left, top, std::clamp(w, 550, 10000), std::clamp(h, 400, 10000));
    }
    if (state == 2) {
        // A window that is maximized already (a mode switch reloads it in
        // place) keeps its frame: a geometry set now would stand as the frame
        // in Qt's record while the window system keeps the window maximized,
        // and every box centred on the frame would open off-centre.
        if (isMaximized()) return;
        setGeometry(g);
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // A window that ended minimized opens normal. The state goes first, so
    // that leaving a maximized state does not put back the old normal frame.
    setWindowState(Qt::WindowNoState);
    setGeometry(g);
}

void frmMain::WriteWindowSettings() {
    using namespace modRegistry;
    // The same codes that ApplyPlacement reads back.
    const int32_t state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    SaveIntSetting(SectionSettings, "MainState", state);
    // Only a normal frame is stored. A maximized or minimized window leaves the last stored normal
    // frame in place.
    if (state == 0) {
        const QRect g = geometry();
        SaveIntSetting(SectionSettings, "MainLeft", g.left());
        SaveIntSetting(SectionSettings, "MainTop", g.top());
        SaveIntSetting(SectionSettings, "MainWidth", g.width());
        SaveIntSetting(SectionSettings, "MainHeight", g.height());
    }
    SaveBoolSetting(SectionSettings, "ShowCompiler", mnuToolsShowCompiler->isChecked());
    for (int i = 0; i < RecentList::Size; ++i) {
        const std::string n = std::to_string(i + 1);
        SaveSetting(SectionRecentFlightplans, n, recentPlans_.At(i));
    }
    for (int i = 0; i < RecentList::Size; ++i) {
        const std::string n = std::to_string(i + 1);
        SaveSetting(SectionRecentProjects, n, recentProjects_.At(i));
    }
}

bool frmMain::Form_Load() {
    // The window is disabled and the busy state set for the whole load. Every return path goes
    // through endLoad, which undoes both.
    unloaded_ = false;
    UI().SetBusy(true);
    setEnabled(false);
    UI().DoEvents();

    // The splash stays up while the program loads.
    std::unique_ptr<frmSplash> splash;
    if (gSplashWaitMs > 0) {
        splash = std::make_unique<frmSplash>(this);
        splash->show();
        // The fade gets at most 1500 ms of the wait: with 3000 it is 1500 of 3000, and with 1000
        // it is 1000 of 1000.
        splash->WaitForFade(std::min(1500, gSplashWaitMs), gSplashWaitMs);
    }
    // The splash is closed first, then the busy state and the window are released.
    auto endLoad = [&] {
        splash.reset();
        UI().SetBusy(false);
        setEnabled(true);
    };

    setWindowTitle("Quellmar v2.0 - Alpha Version");
    // Settings are read before ShowSettings and ReadWindowSettings put them on the menus and
    // pages.
    modRegistry::ReadAppSettings();
    ShowSettings();
    ReadWindowSettings();

    // The view lists remember the view their tree was built with; the
    // remembered view is set first, so that selecting it rebuilds nothing.
    picMove->cmMoveView->setProperty("Tag", "1");
    picMove->cmMoveView->setCurrentIndex(1);
    picShuffle->cmShufflerView->setProperty("Tag", "2");
    picShuffle->cmShufflerView->setCurrentIndex(2);

    // The configuration files, in this order; a loader that fails has said why
    // and the program ends.
    bool (*const loaders[])() = {modConfig::LoadAircraftClassCfg, modConfig::LoadAirlineCfg, modConfig::LoadNalCfg,
                                 modConfig::LoadNmdCfg,           modConfig::LoadNtpCfg,     modConfig::LoadFlightLevelCfg,
                                 modConfig::LoadParkingCfg};
    // The first loader that fails stops the load; the later files are not read.
    for (auto loader : loaders) {
        if (!loader()) {
            endLoad();
            return false;
        }
    }

    // Time zones and the timetable's filters.
    QStringList zones;
    for (std::string_view z : modFlightSim::TimeZones) zones << ToQString(z);
    // Selecting the stored EXPORT zone runs its handler once, on the empty list.
    QSignalBlocker quietZone(picExport->cmExZone);
    for (QComboBox* box : {picTimetable->cmTTZone, picExport->cmExZone}) {
        // Filling the list is no choice of a zone; the saved zone is chosen below.
        const QSignalBlocker filling(box);
        box->clear();
        box->addItems(zones);
    }
    // findText gives -1 for a stored zone not in the list, and the box then has no zone selected.
    picTimetable->cmTTZone->setCurrentIndex(picTimetable->cmTTZone->findText(ToQString(gTTZone)));
    picExport->cmExZone->setCurrentIndex(picExport->cmExZone->findText(ToQString(gEXZone)));
    quietZone.unblock();
    // After the blocker is released, the EXPORT zone handler runs exactly once, with the zone now
    // chosen.
    cmExZone_Click();
    picTimetable->cmTTDay->setCurrentIndex(0);
    // The timetable starts with the whole day as its range.
    picTimetable->txtTTStart->setText("00:00:00");
    picTimetable->txtTTStart->selectAll();
    picTimetable->txtTTEnd->setText("23:59:59");
    picTimetable->txtTTEnd->selectAll();

    // Placement comes before the size limits and before show(). A stored frame was already clamped
    // to the same limits.
    ApplyPlacement();
    setMinimumSize(550, 400);
    setMaximumSize(10000, 10000);
    show();
    UI().DoEvents();
    // The window is shown and events are processed first, so the focus lands on the current page's
    // first control in a visible window.
    tabMain_Click();

    // The final DoEvents lets the re-enabled window repaint before the caller goes on.
    endLoad();
    UI().DoEvents();
    return true;
}

bool frmMain::Form_Unload() {
    // Any false return leaves the plan, the settings and the tables untouched, and the callers
    // then keep the window open.
    if (gPlanModified) {
        const int32_t answer = modMsgBox::MsgBoxEx("Save the modified Flightplan?",
                                                   MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                                                   modMsgBox::AppTitle, RefOf(this));
        if (answer == MsgResult::vbCancel) return false;
        if (answer == MsgResult::vbYes) {
            bool saved = false;
            {
                // The busy scope ends before any message about the save appears.
                BusyScope busy(RefOf(this));
                UI().DoEvents();
                saved = SaveFlightplan(true);
            }
            if (!saved) {
                // Closing now would lose the changes: the program keeps running.
                modMsgBox::MsgBoxEx("The Flightplan could not be saved. Quellmar keeps running, so that you can "
                                    "save it under another name.",
                                    MsgStyle::vbExclamation, modMsgBox::AppTitle, RefOf(this));
                return false;
            }
        }
    }

    if (gProjectModified) {
        const int32_t answer = modMsgBox::MsgBoxEx("Save the modified Project?",
                                                   MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                                                   modMsgBox::AppTitle, RefOf(this));
        if (answer == MsgResult::vbCancel) return false;
        // A project that was not saved (its file not chosen, or not written) keeps the program running.
        if (answer == MsgResult::vbYes && picProject->mnuFileSaveProject_Click() != ProjectPage::SaveOutcome::Saved)
            return false;
    }

    // From here on the unload runs to the end: the settings are written and the tables emptied.
    BusyScope busy(RefOf(this));
    UI().DoEvents();

    // The shuffle options live in their check boxes until the window closes.
    gGenerateTailNumber = picShuffle->ckOverwriteTailNumber->isChecked();
    gRemoveMinus = picShuffle->ckRemoveMinus->isChecked();
    gCheckFL = picShuffle->ckCheckFL->isChecked();
    gChangeIFRVFR = picShuffle->ckIFRVFR->isChecked();
    gCheckVisitedAirports = picShuffle->ckCheckVisitedAirports->isChecked();
    // The debug switch is taken from its menu mark, like the other globals above, before
    // SaveAppSettings writes them.
    gDebugOn = mnuToolsDebug->isChecked();
    modRegistry::SaveAppSettings();
    WriteWindowSettings();

    // A progress step of 1 out of 2 while the memory is released.
    UI().ProgressStep("Cleaning Memory ...", 2, 1);
    UI().DoEvents();
    // The undo copy goes first, and Undo is disabled along with it.
    ClearUndoState();
    // Nothing loaded any more: a later save (after a mode switch reloaded
    // the window) can never write the emptied tables over the user's files.
    std::vector<tSceneryAirport>().swap(gSceneryAirports);
    gSceneryAirportCount = 0;
    std::vector<tAirlineLocation>().swap(gAirlineRegions);
    std::vector<tAirlineLocation>().swap(gAirlineCountries);
    ResetPlanSet();
    std::vector<tFSAircraft>().swap(gFSAircraft);
    std::vector<tParkingSpec>().swap(gParkingSpecs);
    // Marks the unload as done, so closeEvent does not run it, and its questions, a second time.
    unloaded_ = true;
    return true;
}

// ---------------------------------------------------------------------------
// Opening and saving the plan set

std::string frmMain::GetFlightplanSuffix(const std::string& path) { return ::GetFlightplanSuffix(PathFromText(path)); }
std::string frmMain::GetTrafficSuffix(const std::string& path) { return ::GetTrafficSuffix(PathFromText(path)); }

void frmMain::ClearAircraftTrees() { shuffle_->ClearAircraftTrees(); }

int frmMain::CountSelectedShuffleAircraft() const { return shuffle_->SelectedShuffleAircraft(); }

void frmMain::ResetPlanViews() {
    // Called before a plan is read. The Save and plan commands stay disabled until a read
    // completes.
    mnuFileSave->setEnabled(false);
    // Save As comes back with a complete load: a stopped one holds only part
    // of a set, which must not be written anywhere as if it were whole.
    mnuFileSaveAs->setEnabled(false);
    for (QPushButton* b : {picMove->cmdMove, picMove->cmdMovePercent, picMove->cmdMoveSave, picMove->cmdMoveExecute,
                           picMove->cmdMoveLoad, picShuffle->cmdShuffle, picShuffle->cmdACTypeDat,
                           picShuffle->cmdCalcStartNumber})
        b->setEnabled(false);
    for (QAction* a : {mnuToolsCompileCurrent, mnuToolsFPAirportsTXT, mnuToolsRemoveMinus, mnuToolsRemoveFixedETA,
                       mnuToolsRandPerc, mnuToolsRandFlightNumbers, mnuToolsRandPlan, mnuToolsCheckFL, mnuToolsCheckFT,
                       mnuToolsEditPlanAircraft})
        a->setEnabled(false);
    SetMenuEnabled(mnuToolsReports, false);
    // The lists of the old plan go, and with them every command that would
    // work on their rows, so that a stopped open leaves nothing that points
    // into the tables being replaced.
    if (DropSearchResults) DropSearchResults();
    picExport->ClearPreview();
    for (QPushButton* b : {picExport->cmdExport, picExport->cmdExportRemainder, picExport->cmdExportPrint,
                           picExport->cmdEditFlight, picExport->cmdDeleteFlight, picExport->cmdAddFlight,
                           picExport->cmdPreview})
        b->setEnabled(false);
    picTimetable->ResetTimetablePreview();
    picTimetable->cmdTTShow->setEnabled(false);
    picMove->cmSource->clear();
    picMove->cmDest->clear();
}

void frmMain::OpenFlightplan(std::string path) {
    // The save question comes before the file choice, so cancelling it opens nothing.
    if (gPlanModified) {
        const int32_t answer = modMsgBox::MsgBoxEx("Save the modified Flightplan?",
                                                   MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                                                   modMsgBox::AppTitle, RefOf(this));
        if (answer == MsgResult::vbCancel) return;
        // Changes that could not be saved are not thrown away.
        if (answer == MsgResult::vbYes && !SaveFlightplan(true)) return;
    }
    if (path.empty()) {
        // The dialog suggests the current plan's path, and cancelling it opens nothing.
        path = ShowOpenDialog("Open Flightplan", "", "Flightplan Files (FlightPlans*.txt)|FlightPlans*.txt", 1,
                              TextFromPath(gPlanPath), cdlFlags::OpenOptions);
        if (path.empty()) return;
    }
    // The file to read is the one FindPlanFile returns for the chosen path; a missing file stops
    // here, before any view is reset.
    const std::filesystem::path file = modConfig::FindPlanFile(PathFromText(path));
    if (!FileExists(file)) {
        modMsgBox::MsgBoxEx("Flightplan file not found.", MsgStyle::vbExclamation, modMsgBox::AppTitle, RefOf(this));
        return;
    }

    // The views are reset before the tables are cleared and read.
    ResetPlanViews();
    // The tables are cleared next: the bar must not go on naming the old set.
    SetStatusText(QString());
    // The busy scope lasts to the end of the open, including the messages below.
    BusyScope busy(RefOf(this));
    UI().DoEvents();
    ClearAircraftTrees();
    ClearUndoState();
    // On a stopped read the progress window closes and the views stay reset, so Save As and the
    // plan commands remain disabled.
    const modPlanOpen::OpenStop stop = modPlanOpen::ReadPlanSet(file);
    if (stop != modPlanOpen::OpenStop::None) {
        UI().ProgressClose();
        activateWindow();
        return;
    }

    // Step 6 of 7 while the views are filled.
    UI().ProgressStep("Refreshing ...", 7, 6);
    UI().DoEvents();
    if (RefreshAircraftTrees) RefreshAircraftTrees();
    ResetTimetablePreview();
    ResetExportPreview();
    FillMoveAirportLists();
    UpdateCommandStates();
    // Save As and the plan commands come back only after a complete read.
    for (QAction* a : {mnuFileSaveAs, mnuToolsEditPlanAircraft, mnuToolsRemoveMinus, mnuToolsRemoveFixedETA,
                       mnuToolsRandPerc, mnuToolsRandFlightNumbers, mnuToolsRandPlan, mnuToolsCheckFL, mnuToolsCheckFT})
        a->setEnabled(true);
    SetMenuEnabled(mnuToolsReports, true);
    // Sorting is turned on after the trees are filled.
    picShuffle->tvShuffleAircraft->setSortingEnabled(true);
    picMove->tvMoveAircrafts->setSortingEnabled(true);
    gPlanLoaded = true;

    picShuffle->lblShuffleAircraft->setText(
        QString("&Select Aircraft to use for the Flightplan (%1 aircraft selected)").arg(CountSelectedShuffleAircraft()));
    SetStatusText(StatusQString(modPlanOpen::LoadedStatusText()));
    // Asked only when the answer Yes has flights to show: a plan aircraft that
    // is not installed but serves no flight leaves nothing to look at.
    const bool missing = gACCheck && modPlanOpen::FirstMissingAircraft() >= 0 &&
                         modSearch::AnyFlightWithoutInstalledAircraft();
    // The progress window closes before any question is asked.
    UI().ProgressClose();
    // The recent entry uses gPlanPath as the read left it.
    AddRecentFlightplan(TextFromPath(gPlanPath));

    if (missing) {
        const int32_t answer = modMsgBox::MsgBoxEx(
            "Some aircraft could not been found on your system. Would you like to see all related flights?",
            MsgStyle::vbYesNo | MsgStyle::vbExclamation, modMsgBox::AppTitle, RefOf(this));
        if (answer == MsgResult::vbYes) {
            // Search mode 2 with no airports fills the EXPORT preview. The row commands are
            // enabled only when the search found rows.
            if (SearchFlights) SearchFlights("", "", 2);
            const bool rows = picExport->PreviewRowCount() > 0;
            for (QPushButton* b : {picExport->cmdExport, picExport->cmdExportRemainder, picExport->cmdExportPrint,
                                   picExport->cmdEditFlight, picExport->cmdDeleteFlight})
                b->setEnabled(rows);
            // SelectTab runs tabMain_Click only when the index changes; the explicit call covers
            // the case where EXPORT was already current.
            SelectTab("EXPORT");
            tabMain_Click();
        }
    } else {
        tabMain_Click();
    }
    activateWindow();
}

bool frmMain::SaveFlightplan(bool showMessage) {
    // A failed save leaves Save enabled and shows no message here.
    if (!modConfig::SavePlanFiles()) return false;
    mnuFileSave->setEnabled(false);
    if (showMessage)
        modMsgBox::MsgBoxEx("Successfully saved modified Flightplan.", MsgStyle::vbInformation, modMsgBox::AppTitle,
                            RefOf(this));
    return true;
}

// ---------------------------------------------------------------------------
// Undo

void frmMain::SaveUndoState() {
    // Undo is enabled only when a copy was actually taken.
    if (modUndo::SaveUndoState()) mnuToolsUndo->setEnabled(true);
}

void frmMain::ClearUndoState() {
    modUndo::ClearUndoState();
    mnuToolsUndo->setEnabled(false);
}

void frmMain::PerformUndo() {
    // Without an undo copy the command does nothing.
    if (!modUndo::HasUndoCopy()) return;
    {
        BusyScope busy(RefOf(this));
        UI().DoEvents();
        UI().ProgressStep("Undo ...", 3, 1);
        UI().DoEvents();
        // The found flights are dropped before the tables are restored, so no list row still
        // points into the old data.
        if (DropSearchResults) DropSearchResults();
        modUndo::RestoreUndoState();
        // There is a single undo level: the restored copy is discarded and Undo is disabled.
        ClearUndoState();
        // A plan saved after the copy was taken differs from its file again.
        if (gPlanModified) mnuFileSave->setEnabled(true);
        UI().ProgressStep("Refreshing ...", 3, 2);
        UI().DoEvents();
        ClearAircraftTrees();
        if (RefreshAircraftTrees) RefreshAircraftTrees();
        // Sorting is turned back on for the refilled trees, as after an open.
        picShuffle->tvShuffleAircraft->setSortingEnabled(true);
        picMove->tvMoveAircrafts->setSortingEnabled(true);
        ResetTimetablePreview();
        ResetExportPreview();
        FillMoveAirportLists();
        UpdateCommandStates();
        ShowPlanCounts();
        UI().ProgressClose();
        activateWindow();
        modMsgBox::MsgBoxEx("Successfully completed undo.", MsgStyle::vbInformation, modMsgBox::AppTitle,
                            RefOf(this));
    }
}

// ---------------------------------------------------------------------------
// Window events

void frmMain::closeEvent(QCloseEvent* event) {
    // An open progress window is closed before any question appears.
    UI().ProgressClose();
    // When unloaded_ is set (a failed mode-switch load), Form_Unload has already run, so the
    // window closes without asking again.
    if (unloaded_ || Form_Unload()) {
        event->accept();
        QMainWindow::closeEvent(event);
    } else {
        // An ignored event keeps the window open, for example after a cancelled save question.
        event->ignore();
    }
}

QAction* frmMain::MenuOfAccessKey(const QKeyEvent& key) const {
    // Only Alt alone with a letter A to Z counts; Alt with Shift or Ctrl, and digits, return null.
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z) return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
    for (QAction* a : menuBar()->actions())
        if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == pressed) return a;
    return nullptr;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Insert adds and Delete removes on the EXPORT list and the project list,
    // while the matching button is enabled.
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QPushButton* del = nullptr;
        QPushButton* ins = nullptr;
        if (watched == picExport->lvExPreview) {
            del = picExport->cmdDeleteFlight;
            ins = picExport->cmdAddFlight;
        } else if (watched == picProject->lvProject) {
            del = picProject->cmdProjectDelete;
            ins = picProject->cmdProjectAdd;
        }
        // A key does nothing when its button is disabled.
        if (del && key == Qt::Key_Delete) {
            if (del->isEnabled()) del->click();
        } else if (ins && key == Qt::Key_Insert) {
            if (ins->isEnabled()) ins->click();
        }
    }
    // The event is never consumed here; it always continues to its target.
    return QMainWindow::eventFilter(watched, event);
}
