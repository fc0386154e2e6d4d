#pragma once
// The Tools menu's "Flightplan Aircraft Editor": opens the editor and, when the
// user accepted changes, keeps the plan as it was before them as the undo copy,
// refreshes the main window's trees and lists and marks the plan modified.

class MainWindowSeam;

void RunPlanAircraftEditor(MainWindowSeam& main);
