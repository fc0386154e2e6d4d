#pragma once
// The Tools menu's option switches and airport tools, and the checks of the
// main window's entry fields, hooked into a main window by the object names of
// its menu items and fields (so the window itself needs one call only).

#include <functional>

class QLineEdit;
class QWidget;

struct ToolsMenuHooks {
    // Drops the undo copy and disables "&Undo" (switching the undo option off).
    std::function<void()> ClearUndoState;
};

// Connects "&Debug On/Off", "&Undo On/Off", "&Aircraft check On/Off" and the two
// backup items to their switches, and "Airport Distance" (F2) and "Airport
// Se&arch" (F3) and "Resi&ze Gates" to their dialogs. After "De&lete Cache" has run, the airport
// dialogs are closed when the scenery table was emptied. Items the window lacks
// are passed over.
void ConnectToolsMenu(QWidget* mainWindow, ToolsMenuHooks hooks = {});

// Closes the airport search and distance dialogs, whose lists hold positions in
// the scenery table: done when the table is emptied (the cache deleted, parking
// radii rewritten), so that their next opening loads it anew.
void UnloadAirportTools();

// Sets each switch item's check mark to its value (after the settings are read).
void ShowSwitchChecks(QWidget* mainWindow);

// The tool launchers: create the dialog on first use, otherwise bring it forward.
void mnuToolsAirportSearch_Click(QWidget* mainWindow);
void mnuToolsAirportDistance_Click(QWidget* mainWindow);
// "Resi&ze Gates": the modal gate-resize dialog; returns when it has closed.
void mnuToolsResizeGates_Click(QWidget* mainWindow);

// The main window's checked entry fields, taken from its pages (not looked up
// by name: after a mode switch the old pages still exist until deleted).
struct ValidatedFields {
    QLineEdit* txtStartNumber = nullptr;
    QLineEdit* txtTTStart = nullptr;
    QLineEdit* txtTTEnd = nullptr;
    QLineEdit* txtTTPercent = nullptr;
};

// Checks txtStartNumber, txtTTStart, txtTTEnd and txtTTPercent when the focus is
// about to leave them for another control of the window; a refused text shows
// its message and the focus goes back to the field. Fields left null are passed over.
void InstallFieldValidation(QWidget* mainWindow, const ValidatedFields& fields);
