#pragma once
// The Tools menu's "Flightplan Aircraft Editor": opens the editor and, when the
// user accepted changes, refreshes the main window's trees and lists and marks
// the plan modified.

class MainWindowSeam;

void RunPlanAircraftEditor(MainWindowSeam& main);
