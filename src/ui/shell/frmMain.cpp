#include "ui/shell/frmMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenuBar>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/util/Files.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/project/ProjectPage.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/timetable/TimetablePage.h"

namespace {

const char* const kTabKeys[] = {"SHUFFLE", "MOVE", "EXPORT", "TIMETABLE", "PROJECT"};

struct TurnAroundEntry {
    const char* Name;
    const char* Caption;
    int32_t Value;
};

const TurnAroundEntry kTurnAround[] = {
    {"mnuTAOff", "Off", 999999},         {"mnuTA5", "5 minutes", 5},       {"mnuTA10", "10 minutes", 10},
    {"mnuTA15", "15 minutes", 15},       {"mnuTA20", "20 Minutes", 20},    {"mnuTA30", "30 Minutes", 30},
    {"mnuTA45", "45 Minutes", 45},       {"mnuTA60", "60 Minutes", 60},    {"mnuTA90", "90 Minutes", 90},
    {"mnuTA120", "120 Minutes", 120},
};

const TurnAroundEntry kMaxTurnAround[] = {
    {"mnuMaxTAOff", "Off", 999999},    {"mnuMaxTA1", "1 hour", 1},         {"mnuMaxTA2", "2 Hours", 2},
    {"mnuMaxTA4", "4 Hours", 4},       {"mnuMaxTA8", "8 Hours", 8},        {"mnuMaxTA12", "12 Hours", 12},
    {"mnuMaxTA18", "18 Hours", 18},    {"mnuMaxTA24", "24 Hours", 24},     {"mnuMaxTA48", "2 days", 48},
    {"mnuMaxTA72", "3 days", 72},      {"mnuMaxTA96", "4 days", 96},       {"mnuMaxTA120", "5 Days", 120},
    {"mnuMaxTA144", "6 days", 144},
};

int gSplashWaitMs = 3000;

}  // namespace

void frmMain::SetSplashWait(int milliseconds) { gSplashWaitMs = milliseconds; }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    BuildWindow();
}

frmMain::~frmMain() {
    if (modMsgBox::MainWindow() == RefOf(this)) modMsgBox::SetMainWindow(nullptr);
}

// ---------------------------------------------------------------------------
// Building the window in its design state

void frmMain::BuildWindow() {
    setWindowTitle("Quellmar v2.0 - Alpha Version");
    BuildMenus();
    BuildPages();
    resize(800, 600);
}

QAction* frmMain::Item(QMenu* menu, const char* name, const QString& caption, bool enabled,
                       const QKeySequence& shortcut) {
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

QAction* frmMain::Separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

QMenu* frmMain::SubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(QString(name) + "Action");
    return m;
}

void frmMain::SetItemVisible(QAction* item, bool visible) {
    if (!item) return;
    item->setVisible(visible);
    if (!visible) item->setEnabled(false);
}

void frmMain::BuildMenus() {
    menuBar()->clear();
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
    mnuRecentFlightPlan->menuAction()->setEnabled(false);
    for (int i = 0; i < RecentList::Size; ++i) {
        const QString n = QString::number(i + 1);
        mnuRecentFlightPlanN[i] = Item(mnuRecentFlightPlan, qPrintable("mnuRecentFlightPlan" + n), n, true,
                                       QKeySequence(QString("Ctrl+F%1").arg(5 + i)));
        if (i > 0) SetItemVisible(mnuRecentFlightPlanN[i], false);
    }
    mnuRecentProjects = SubMenu(mnuFile, "mnuRecentProjects", "&Recent Projects");
    mnuRecentProjects->menuAction()->setEnabled(false);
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
    SetItemVisible(mnuToolsShuffle, false);
    mnuToolsMove = Item(mnuTools, "mnuToolsMove", "&Move", false, QKeySequence("Ctrl+M"));
    SetItemVisible(mnuToolsMove, false);
    mnuTools_1 = Separator(mnuTools, "mnuTools_1");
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
    mnuToolsReports->menuAction()->setEnabled(false);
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
    taGroup_ = new QActionGroup(mnuTA);
    for (const auto& e : kTurnAround) {
        QAction* a = Item(mnuTA, e.Name, e.Caption);
        a->setCheckable(true);
        a->setData(e.Value);
        taGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            gTATime = a->data().toInt();
            a->setChecked(true);
        });
    }
    mnuMaxTA = SubMenu(mnuToolsSwitches, "mnuMaxTA", "Maximum Turn-Around");
    maxTaGroup_ = new QActionGroup(mnuMaxTA);
    for (const auto& e : kMaxTurnAround) {
        QAction* a = Item(mnuMaxTA, e.Name, e.Caption);
        a->setCheckable(true);
        a->setData(e.Value);
        maxTaGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            gMaxTATime = a->data().toInt();
            a->setChecked(true);
        });
    }
    Separator(mnuToolsSwitches, "mnuToolsSwitches_2");
    mnuToolsBackupPlan = Item(mnuToolsSwitches, "mnuToolsBackupPlan", "Backup Flightplan related files");
    mnuToolsBackupAircraft = Item(mnuToolsSwitches, "mnuToolsBackupAircraft", "Backup Aircraft related files");
    for (QAction* a : {mnuToolsShowCompiler, mnuToolsDebug, mnuToolsUndoOn, mnuToolsACCheck, mnuToolsBackupPlan,
                       mnuToolsBackupAircraft})
        a->setCheckable(true);

    // Flight Simulator
    mnuFS = SubMenu(nullptr, "mnuFS", "Flight &Simulator");
    mnuFS2002 = Item(mnuFS, "mnuFS2002", "FS200&2");
    mnuFS2004 = Item(mnuFS, "mnuFS2004", "FS200&4");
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
    SetItemVisible(mnuView->menuAction(), false);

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

    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuHelpContents, &QAction::triggered, this, &frmMain::mnuHelpContents_Click);
    connect(mnuToolsDebug, &QAction::triggered, this, &frmMain::mnuToolsDebug_Click);
    connect(mnuToolsUndoOn, &QAction::triggered, this, &frmMain::mnuToolsUndoOn_Click);
    connect(mnuToolsACCheck, &QAction::triggered, this, &frmMain::mnuToolsACCheck_Click);
    connect(mnuToolsBackupPlan, &QAction::triggered, this, &frmMain::mnuToolsBackupPlan_Click);
    connect(mnuToolsBackupAircraft, &QAction::triggered, this, &frmMain::mnuToolsBackupAircraft_Click);
}

void frmMain::BuildPages() {
    auto* central = new QWidget(this);
    central->setObjectName("frmMainClient");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 2);
    tabMain = new QTabWidget(central);
    tabMain->setObjectName("tabMain");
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
}

// ---------------------------------------------------------------------------
// Tabs and command states

QString frmMain::SelectedTabKey() const {
    const int i = tabMain->currentIndex();
    return i < 0 ? QString() : tabMain->tabBar()->tabData(i).toString();
}

void frmMain::SelectTab(const QString& key) {
    for (int i = 0; i < tabMain->count(); ++i)
        if (tabMain->tabBar()->tabData(i).toString() == key) tabMain->setCurrentIndex(i);
}

void frmMain::tabMain_Click() {
    const QString key = SelectedTabKey();
    TabPage* page = nullptr;
    if (key == "SHUFFLE") page = picShuffle;
    else if (key == "MOVE") page = picMove;
    else if (key == "EXPORT") page = picExport;
    else if (key == "PROJECT") page = picProject;
    else if (key == "TIMETABLE") page = picTimetable;
    if (!page) return;
    if (tabMain->currentWidget() != page) tabMain->setCurrentWidget(page);
    if (QWidget* first = page->FirstControl()) {
        if (page->FocusFirstControl()) {
            if (first->isEnabled()) first->setFocus(Qt::OtherFocusReason);
        } else {
            first->raise();
        }
    }
}

void frmMain::UpdateCommandStates() {
    mnuToolsFPAirportsTXT->setEnabled(true);
    mnuToolsCompileCurrent->setEnabled(true);
    picShuffle->cmdShuffle->setEnabled(true);
    picShuffle->cmdACTypeDat->setEnabled(true);
    picShuffle->cmdCalcStartNumber->setEnabled(true);
}

void frmMain::UnselectExportPreview() {
    if (auto* sel = picExport->lvExPreview->selectionModel()) sel->clearSelection();
}

void frmMain::UnselectTimetable() {
    if (auto* sel = picTimetable->lvTimetable->selectionModel()) sel->clearSelection();
}

void frmMain::UnselectProjectList() { picProject->lvProject->clearSelection(); }

void frmMain::ResetTimetablePreview() { picTimetable->ResetTimetablePreview(); }

void frmMain::ResetExportPreview() {
    std::vector<std::string> entries;
    entries.reserve(gPlanAircraft.size());
    for (const auto& a : gPlanAircraft) entries.push_back(a.Title + " (" + a.AircraftId + ")");
    picExport->ResetExportPreview(entries);
}

void frmMain::FillMoveAirportLists() {
    std::vector<std::string> codes;
    codes.reserve(gPlanAirports.size());
    for (const auto& a : gPlanAirports) codes.push_back(a.Icao);
    picMove->FillMoveAirportLists(codes);
}

QAction* frmMain::TurnAroundItem(int32_t minutes) const {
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
void frmMain::SetStatusText(const QString& text) { statusLabel_->setText(text); }

// ---------------------------------------------------------------------------
// Open and save dialogs, recent lists

std::string frmMain::ShowOpenDialog(const std::string& title, const std::string& folder, const std::string& filter,
                                    int32_t filterIndex, const std::string& defaultFile, int32_t flags) {
    FileDialogRequest r;
    r.Owner = RefOf(this);
    r.Title = title;
    r.Filter = filter;
    r.FilterIndex = filterIndex;
    r.InitialDir = !folder.empty() ? folder : dialogFolder_;
    r.FileName = defaultFile;
    r.MultiSelect = (flags & cdlFlags::OFN_ALLOWMULTISELECT) != 0;
    r.FileMustExist = (flags & cdlFlags::OFN_FILEMUSTEXIST) != 0;
    r.OverwritePrompt = false;
    const std::vector<std::string> files = UI().OpenFileDialog(r);
    if (files.empty()) return {};
    // Without "no change of folder" the next dialog starts where this one ended.
    if (!(flags & cdlFlags::OFN_NOCHANGEDIR))
        dialogFolder_ = TextFromPath(PathFromText(files.front()).parent_path());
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
    r.InitialDir = !folder.empty() ? folder : dialogFolder_;
    r.FileName = defaultFile;
    r.DefaultExt = defaultExtension;
    r.OverwritePrompt = (flags & cdlFlags::OFN_OVERWRITEPROMPT) != 0;
    // A save dialog names new files too.
    r.FileMustExist = false;
    return UI().SaveFileDialog(r);
}

void frmMain::AddRecentFlightplan(const std::string& path) {
    recentPlans_.Add(path);
    RefreshRecentFlightplansMenu();
}

void frmMain::AddRecentProject(const std::string& path) {
    recentProjects_.Add(path);
    RefreshRecentProjectsMenu();
}

void frmMain::RefreshRecentMenu(const RecentList& list, QMenu* menu, QAction* const* items) {
    bool any = false;
    for (int i = 0; i < RecentList::Size; ++i) {
        const std::string& path = list.At(i);
        if (path.empty()) {
            SetItemVisible(items[i], false);
        } else {
            items[i]->setVisible(true);
            items[i]->setEnabled(true);
            // A path is shown as it is: "&" must not become an access key.
            items[i]->setText(ToQString(path).replace("&", "&&"));
            items[i]->setData(ToQString(path));
            any = true;
        }
    }
    menu->menuAction()->setEnabled(any);
}

void frmMain::RefreshRecentFlightplansMenu() { RefreshRecentMenu(recentPlans_, mnuRecentFlightPlan, mnuRecentFlightPlanN); }
void frmMain::RefreshRecentProjectsMenu() { RefreshRecentMenu(recentProjects_, mnuRecentProjects, mnuRecentProjectsN); }

// ---------------------------------------------------------------------------
// Menu handlers

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::mnuHelpContents_Click() {
    const std::filesystem::path help = App::Path() / "Help" / "index.html";
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(TextFromPath(help))));
}

void frmMain::mnuToolsDebug_Click() {
    // The item has toggled its own check mark; the switch follows it.
    gDebugOn = mnuToolsDebug->isChecked();
}

void frmMain::mnuToolsUndoOn_Click() {
    gUndoOn = !gUndoOn;
    mnuToolsUndoOn->setChecked(gUndoOn);
}

void frmMain::mnuToolsACCheck_Click() {
    gACCheck = !gACCheck;
    mnuToolsACCheck->setChecked(gACCheck);
}

void frmMain::mnuToolsBackupPlan_Click() {
    gBackupPlan = !gBackupPlan;
    mnuToolsBackupPlan->setChecked(gBackupPlan);
}

void frmMain::mnuToolsBackupAircraft_Click() {
    gBackupAircraft = !gBackupAircraft;
    mnuToolsBackupAircraft->setChecked(gBackupAircraft);
}

// ---------------------------------------------------------------------------
// Window events

void frmMain::closeEvent(QCloseEvent* event) { QMainWindow::closeEvent(event); }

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
        if (del && key == Qt::Key_Delete) {
            if (del->isEnabled()) del->click();
        } else if (ins && key == Qt::Key_Insert) {
            if (ins->isEnabled()) ins->click();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
