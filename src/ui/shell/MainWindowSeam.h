#pragma once
// What the windows of the subsystems (the tab pages, their controllers and
// command modules, the aircraft editors) may ask of the main window, and no
// more. frmMain implements it and hands itself, as this interface, to each page
// or controller when it builds it; a test builds a subsystem's window against a
// small stand-in. The subsystems never see frmMain itself.

#include <QString>
#include <cstdint>
#include <string>

#include "core/shell/UserInterface.h"

class QPoint;
class QWidget;

// Option values of the open and save dialogs (the common-dialog flag values).
namespace cdlFlags {
constexpr int32_t OFN_OVERWRITEPROMPT = 0x2;
constexpr int32_t OFN_NOCHANGEDIR = 0x8;
constexpr int32_t OFN_ALLOWMULTISELECT = 0x200;
constexpr int32_t OFN_FILEMUSTEXIST = 0x1000;
// Hide read-only, file must exist, no read-only return, long names.
constexpr int32_t OpenOptions = 2134020;
// Overwrite prompt, hide read-only, no change of folder, file must exist, explorer, long names.
constexpr int32_t SaveOptions = 2625550;
// Hide read-only, several files, file must exist, no read-only return, explorer, long names.
constexpr int32_t MultiOpenOptions = 2658820;
}  // namespace cdlFlags

class MainWindowSeam {
public:
    virtual ~MainWindowSeam() = default;

    // The main window as a widget: the owner of the subsystems' messages,
    // dialogs and busy cursor, and the parent of their long-lived helpers.
    virtual QWidget* Window() = 0;

    // ---- dialogs ---------------------------------------------------------------
    // The open-file dialog (flags from cdlFlags); empty when cancelled.
    virtual std::string ShowOpenDialog(const std::string& title, const std::string& folder, const std::string& filter,
                                       int32_t filterIndex, const std::string& defaultFile, int32_t flags) = 0;
    // The save-file dialog (flags from cdlFlags); empty when cancelled.
    virtual std::string ShowSaveDialog(const std::string& title, const std::string& folder, const std::string& filter,
                                       int32_t filterIndex, const std::string& defaultFile,
                                       const std::string& defaultExtension, int32_t flags) = 0;

    // ---- recent lists ----------------------------------------------------------
    // Puts a project file at the top of the File menu's recent projects.
    virtual void AddRecentProject(const std::string& path) = 0;

    // ---- status bar ------------------------------------------------------------
    // The text of the status bar, and setting it (an empty text clears it).
    virtual QString StatusText() const = 0;
    virtual void SetStatusText(const QString& text) = 0;

    // ---- tab selection ---------------------------------------------------------
    // Selects the tab with this key ("SHUFFLE", "MOVE", "EXPORT", "TIMETABLE", "PROJECT").
    virtual void SelectTab(const QString& key) = 0;
    // The tab switch: shows the selected tab's page and gives its first control the focus.
    virtual void tabMain_Click() = 0;

    // ---- the plan set and the undo snapshot ------------------------------------
    // Writes the plan set to its files; false when a file could not be written.
    virtual bool SaveFlightplan(bool showMessage) = 0;
    // Takes the undo snapshot of the plan before a change to the whole plan;
    // Undo is enabled when it was taken. (A single-flight edit takes its own
    // in the plan's code: the first of a run.)
    virtual void SaveUndoState() = 0;
    // Enables Undo after a command that took its own snapshot.
    virtual void EnableUndo() = 0;
    // Enables File > Save after a change to the plan, Undo when the change left
    // an undo copy, and shows the plan's counts as they now are in the status
    // bar (ShowPlanCounts).
    virtual void EnablePlanSave() = 0;
    // The status bar states the loaded plan's flights and legs as they are now
    // (after a command that changed their number), or nothing without a plan.
    virtual void ShowPlanCounts() = 0;

    // ---- refresh of the plan views ---------------------------------------------
    // Rebuilds both aircraft trees with the plan's aircraft marked, then resets
    // the TIMETABLE and EXPORT previews, the MOVE airport lists and the command states.
    virtual void RefreshPlanViews() = 0;
    // Empties the TIMETABLE preview (its rows may name flights that changed).
    virtual void ResetTimetablePreview() = 0;
    // Empties the EXPORT preview and the search result behind it.
    virtual void ResetExportPreview() = 0;
    // Clears the selection of the EXPORT list.
    virtual void UnselectExportPreview() = 0;
    // Clears the selection of the PROJECT list.
    virtual void UnselectProjectList() = 0;
    // True when the aircraft trees hold no node (no plan has filled them).
    virtual bool AircraftTreesEmpty() const = 0;
    // Rebuilds both aircraft trees over the installed-aircraft table as it is
    // now, keeping the user's ticks by title (after the table was scanned again).
    virtual void RefillAircraftTreesKeepingTicks() = 0;
    // Opens the "Select" pop-up over a tree or list; its commands then act on that control.
    virtual void ShowSelectMenu(QWidget* target, const QPoint& globalPos) = 0;

    // ---- states of the menus ---------------------------------------------------
    // Enables or disables File > Save Project and File > Save Project As.
    virtual void EnableProjectSave(bool enabled) = 0;
    virtual void EnableProjectSaveAs(bool enabled) = 0;
    // True when Tools > Switches > Show Compiler is ticked (the compiler runs in a visible window).
    virtual bool ShowCompiler() const = 0;
};

// The owner of a message or dialog raised on behalf of the main window; null without one.
WindowRef RefOf(MainWindowSeam* main);
