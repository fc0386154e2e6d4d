#pragma once
// The main window: the five tab pages under one tab strip, the menu tree, the
// status bar, and the named procedures through which the rest of the program
// works on the window (open and save a plan set, undo, recent lists, command
// states). Loading the window (Form_Load) is the program's start-up, closing it
// (Form_Unload) its shutdown; a change of simulator mode runs both in turn.

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/shell/RecentList.h"
#include "ui/shell/MainWindowSeam.h"
#include "ui/shell/QtUserInterface.h"

class ShufflePage;
class ShuffleController;
class MoveController;
class MovePage;
class ExportPage;
class TimetablePage;
class ProjectPage;
class QAction;
class QActionGroup;

class QKeyEvent;
class frmMain : public QMainWindow, public MainWindowSeam {
    Q_OBJECT
public:
    // One item of a menu whose items are alternatives (the turn-around limits).
    struct MenuChoice {
        const char* Name;
        const char* Caption;
        int32_t Value;
    };

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- start-up and shutdown ----------------------------------------------
    // Runs the start-up: settings, simulator mode, configuration files, layout,
    // placement; shows the window. False when the program must end (a
    // configuration file could not be loaded; its loader has said why).
    bool Form_Load();
    // Runs the shutdown questions and, unless cancelled, writes the settings
    // and releases the tables. Returns false when the user cancelled.
    bool Form_Unload();
    // True once the window has been unloaded by a close that was not cancelled.
    bool IsUnloaded() const { return unloaded_; }

    // How long the start-up waits at most for the splash to fade in (tests set 0).
    static void SetSplashWait(int milliseconds);

    // ---- plan set ------------------------------------------------------------
    // Opens the set of a flight plans file; an empty path asks for the file.
    void OpenFlightplan(std::string path);
    // Writes the set to its files. False (after the writer's message, with the
    // set still marked as modified) when a file could not be written.
    bool SaveFlightplan(bool showMessage) override;
    static std::string GetFlightplanSuffix(const std::string& path);
    static std::string GetTrafficSuffix(const std::string& path);

    // ---- undo ------------------------------------------------------------------
    void SaveUndoState() override;
    void PerformUndo();
    void ClearUndoState();

    // Extension points for the subsystems whose views the open and the undo
    // refresh: the flight search (departure, leg, mode) that lists the flights
    // of missing aircraft, and the rebuild of the two aircraft trees (also told
    // to empty them, and to drop the results of the last search).
    std::function<void(const std::string&, const std::string&, int32_t)> SearchFlights;
    std::function<void()> RefreshAircraftTrees;
    std::function<void()> DropSearchResults;

    // ---- tabs and command states --------------------------------------------
    void tabMain_Click() override;
    // Selects the tab with this key ("SHUFFLE", "MOVE", "EXPORT", "TIMETABLE", "PROJECT").
    void SelectTab(const QString& key) override;
    // The top-level menu whose access key is the pressed Alt and letter, if any.
    QAction* MenuOfAccessKey(const QKeyEvent& key) const;
    QString SelectedTabKey() const;
    void UpdateCommandStates();
    void UnselectExportPreview() override;
    void UnselectTimetable();
    void UnselectProjectList() override;
    void ResetExportPreview() override;
    void ResetTimetablePreview() override;
    void FillMoveAirportLists();

    // ---- aircraft trees and the SHUFFLE tab (handlers in ui/shuffle/ShuffleController)
    ShuffleController* Shuffle() const { return shuffle_; }
    // Rebuilds both aircraft trees from the installed aircraft with the plan's
    // aircraft marked, then resets the TIMETABLE and EXPORT previews, the MOVE
    // airport lists and the command states.
    void RefreshPlanViews() override;
    void AddAircraftToTrees(const std::string& title, const std::string& airline, const std::string& manufacturer,
                            const std::string& uiType, int32_t index, bool skipShuffle, bool skipMove);
    void cmShufflerView_Click();
    void cmMoveView_Click();
    void mnuSelectAll_Click();
    void mnuDeselectAll_Click();
    void mnuInverseSelection_Click();
    void cmdShuffle_Click();
    void cmdCalcStartNumber_Click();
    void cmdACTypeDat_Click();

    // ---- the MOVE tab (handlers in ui/shuffle/MoveController)
    MoveController* Move() const { return move_; }
    void cmdMove_Click();
    void cmdMovePercent_Click();
    void cmdMoveExecute_Click();
    void cmdMoveSave_Click();
    void cmdMoveLoad_Click();
    // ---- the TIMETABLE tab (the handlers live in ui/timetable/TimetablePage) ----
    void cmdTTShow_Click();
    void cmTTZone_Click();
    void lvTimetable_ColumnClick(int column);
    void lvTimetable_DblClick();
    void lvTimetable_KeyPress(int keyAscii);
    void cmdTTPrint_Click();
    void cmdTTSave_Click();
    void cmdTTStatistics_Click();

    // ---- dialogs and recent lists -------------------------------------------
    std::string ShowOpenDialog(const std::string& title, const std::string& folder, const std::string& filter,
                               int32_t filterIndex, const std::string& defaultFile, int32_t flags) override;
    std::string ShowSaveDialog(const std::string& title, const std::string& folder, const std::string& filter,
                               int32_t filterIndex, const std::string& defaultFile, const std::string& defaultExtension,
                               int32_t flags) override;
    void AddRecentFlightplan(const std::string& path);
    void AddRecentProject(const std::string& path) override;
    void RefreshRecentFlightplansMenu();
    void RefreshRecentProjectsMenu();
    const RecentList& RecentFlightplans() const { return recentPlans_; }
    const RecentList& RecentProjects() const { return recentProjects_; }

    // ---- status bar ----------------------------------------------------------
    QString StatusText() const override;
    void SetStatusText(const QString& text) override;

    // ---- the rest of the subsystems' seam (see MainWindowSeam) ---------------
    QWidget* Window() override { return this; }
    void EnableUndo() override;
    void EnablePlanSave() override;
    void ShowPlanCounts() override;
    bool AircraftTreesEmpty() const override;
    void RefillAircraftTreesKeepingTicks() override;
    void ShowSelectMenu(QWidget* target, const QPoint& globalPos) override;
    void EnableProjectSave(bool enabled) override;
    void EnableProjectSaveAs(bool enabled) override;
    bool ShowCompiler() const override;

    // ---- the pages and the menu items ---------------------------------------
    QTabWidget* tabMain = nullptr;
    ShufflePage* picShuffle = nullptr;
    MovePage* picMove = nullptr;
    ExportPage* picExport = nullptr;
    TimetablePage* picTimetable = nullptr;
    ProjectPage* picProject = nullptr;
    QStatusBar* sbMain = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileLoad = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileNewProject = nullptr;
    QAction* mnuFileOpenProject = nullptr;
    QAction* mnuFileSaveProject = nullptr;
    QAction* mnuFileSaveProjectAs = nullptr;
    QMenu* mnuRecentFlightPlan = nullptr;
    QAction* mnuRecentFlightPlanN[RecentList::Size] = {};
    QMenu* mnuRecentProjects = nullptr;
    QAction* mnuRecentProjectsN[RecentList::Size] = {};
    QAction* mnuFileExit = nullptr;

    QMenu* mnuTools = nullptr;
    QAction* mnuToolsUndo = nullptr;
    QAction* mnuToolsShuffle = nullptr;
    QAction* mnuToolsMove = nullptr;
    QAction* mnuTools_1 = nullptr;
    QAction* mnuToolsCompileCurrent = nullptr;
    QAction* mnuToolsCompile = nullptr;
    QAction* mnuToolsDecompile = nullptr;
    QAction* mnuToolsEditPlanAircraft = nullptr;
    QAction* mnuToolsAircraftEditor = nullptr;
    QAction* mnuToolsAirportDistance = nullptr;
    QAction* mnuToolsAirportSearch = nullptr;
    QAction* mnuToolsResizeGates = nullptr;
    QMenu* mnuToolsReports = nullptr;
    QAction* mnuReportsNotFound = nullptr;
    QAction* mnuReportsDuplicateFlights = nullptr;
    QAction* mnuReportsUnknownAirports = nullptr;
    QAction* mnuReportsWrongFL = nullptr;
    QAction* mnuReportsWrongTime = nullptr;
    QAction* mnuToolsCheckFL = nullptr;
    QAction* mnuToolsCheckFT = nullptr;
    QAction* mnuToolsRemoveMinus = nullptr;
    QAction* mnuToolsRemoveFixedETA = nullptr;
    QAction* mnuToolsRandPlan = nullptr;
    QAction* mnuToolsRandPerc = nullptr;
    QAction* mnuToolsRandFlightNumbers = nullptr;
    QAction* mnuToolsAirlinesCFG = nullptr;
    QAction* mnuToolsAirportsTXT = nullptr;
    QAction* mnuToolsFPAirportsTXT = nullptr;
    QAction* mnuToolsDeleteCache = nullptr;
    QMenu* mnuToolsSwitches = nullptr;
    QAction* mnuToolsShowCompiler = nullptr;
    QAction* mnuToolsDebug = nullptr;
    QAction* mnuToolsUndoOn = nullptr;
    QAction* mnuToolsACCheck = nullptr;
    QMenu* mnuTA = nullptr;
    QMenu* mnuMaxTA = nullptr;
    QAction* mnuToolsBackupPlan = nullptr;
    QAction* mnuToolsBackupAircraft = nullptr;

    QMenu* mnuFS = nullptr;
    QAction* mnuFS2002 = nullptr;
    QAction* mnuFS2004 = nullptr;
    QMenu* mnuToolsMasterFiles = nullptr;
    QAction* mnuMFAircraft = nullptr;
    QAction* mnuMFAircraftOpen = nullptr;
    QAction* mnuToolsMasterFiles_1 = nullptr;
    QAction* mnuMFAirports = nullptr;
    QAction* mnuMFAirportsOpen = nullptr;

    QMenu* mnuView = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpSearchForHelpOn = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // The pop-up menu over the aircraft trees and the EXPORT list.
    QMenu* mnuSelect = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuDeselectAll = nullptr;
    QAction* mnuInverseSelection = nullptr;

    // The items of the turn-around menus by their value (minutes / hours; 999999 = off).
    QAction* TurnAroundItem(int32_t minutes) const;
    QAction* MaxTurnAroundItem(int32_t hours) const;

    // Shows or hides a menu item; a hidden item is disabled too, so that its
    // shortcut cannot fire.
    static void SetItemVisible(QAction* item, bool visible);
    // Enables or disables a sub-menu.
    static void SetMenuEnabled(QMenu* menu, bool enabled);

    // ---- menu handlers --------------------------------------------------------
    void mnuFileLoad_Click();
    void mnuRecentFlightPlan_Click(int index);
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuFS2002_Click();
    void mnuFS2004_Click();
    void mnuMFAircraft_Click();
    void mnuMFAirports_Click();
    void ToggleMasterFile(const std::string& file, bool& on, QAction* item, void (frmMain::*choose)());
    void mnuMFAircraftOpen_Click();
    void mnuMFAirportsOpen_Click();
    void mnuHelpAbout_Click();
    void mnuHelpContents_Click();
    void mnuToolsDeleteCache_Click();
    void mnuToolsAirportsTXT_Click();
    void mnuToolsFPAirportsTXT_Click();
    void mnuToolsAirlinesCFG_Click();
    void mnuToolsEditPlanAircraft_Click();
    // The one-pass plan tools (ui/search/BatchToolCommands).
    void mnuToolsCheckFL_Click();
    void mnuToolsRandFlightNumbers_Click();
    void mnuToolsRandPerc_Click();
    void mnuToolsRandPlan_Click();
    void mnuToolsRemoveFixedETA_Click();
    void mnuToolsRemoveMinus_Click();
    // The traffic compiler (ui/project/CompileCommands).
    void mnuToolsCompile_Click();
    void mnuToolsCompileCurrent_Click();
    void mnuToolsDecompile_Click();
    // The project commands (ui/project/ProjectPage).
    void mnuFileNewProject_Click();
    void mnuFileOpenProject_Click();
    void mnuRecentProjects_Click(int index);
    void OpenProject(const std::string& path);
    void mnuFileSaveProject_Click();
    void mnuFileSaveProjectAs_Click();
    bool SaveProject();
    void txtProjectDescription_LostFocus();
    void mnuToolsAircraftEditor_Click();

    // ---- EXPORT tab search, reports and flight-time correction (ui/search) ----
    void cmdPreview_Click();
    void cmExZone_Click();
    void lvExPreview_ColumnClick(int column);
    // The EXPORT tab's commands on listed flights (ui/search/ExportCommands).
    void cmdAddFlight_Click();
    void cmdEditFlight_Click();
    void lvExPreview_DblClick();
    void cmdDeleteFlight_Click();
    void cmdExport_Click();
    void cmdExportRemainder_Click();
    void cmdExportPrint_Click();
    void mnuReportsNotFound_Click();
    void mnuReportsDuplicateFlights_Click();
    void mnuReportsUnknownAirports_Click();
    void mnuReportsWrongFL_Click();
    void mnuReportsWrongTime_Click();
    void mnuToolsCheckFT_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creates the menus and pages in their design state (also when a mode
    // switch reloads the window).
    void BuildWindow();
    void BuildMenus();
    void BuildPages();
    QAction* Item(QMenu* menu, const char* name, const QString& caption, bool enabled = true,
                  const QKeySequence& shortcut = {});
    QAction* Separator(QMenu* menu, const char* name);
    // Checkable items of which one is checked; choosing one stores its value.
    // A group of exclusive items setting `value`; `accept` (when given) may
    // refuse a choice, which then leaves the value and its check mark as they were.
    QActionGroup* ChoiceGroup(QMenu* menu, std::span<const MenuChoice> choices, int32_t& value,
                              std::function<bool(int32_t)> accept = {});
    QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption);
    void RefreshRecentMenu(const RecentList& list, QMenu* menu, QAction* const* items);
    void ConnectMenus();
    // Switches the simulator mode: unload, store the mode, load again.
    void SwitchMode(int32_t mode);
    void ShowModeChecks();
    // Shows the settings just read in the menus and the pages.
    void ShowSettings();
    void ReadWindowSettings();
    void WriteWindowSettings();
    void ApplyPlacement();
    // Puts the plan's commands and lists back to "nothing loaded".
    void ResetPlanViews();
    // Empties the two aircraft trees.
    void ClearAircraftTrees();
    int CountSelectedShuffleAircraft() const;

    RecentList recentPlans_;
    RecentList recentProjects_;
    QLabel* statusLabel_ = nullptr;
    QActionGroup* taGroup_ = nullptr;
    QActionGroup* maxTaGroup_ = nullptr;
    bool unloaded_ = false;
    ShuffleController* shuffle_ = nullptr;
    MoveController* move_ = nullptr;
    QObject* accessKeys_ = nullptr;  // the filter that gives menus' access keys precedence
};

// The main window as the owner of a message (the seam's and the widget's look-ups agree).
inline WindowRef RefOf(frmMain* window) { return RefOf(static_cast<QWidget*>(window)); }
