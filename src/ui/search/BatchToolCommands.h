#pragma once
// The one-pass plan tools of the Tools menu, in their common frame: the main
// window disabled with the hourglass, the undo copy, the pass (core/search/
// BatchTools), the TIMETABLE and EXPORT lists reset, the plan marked modified
// and the success message.

class MainWindowSeam;

namespace BatchToolCommands {

void mnuToolsCheckFL_Click(MainWindowSeam& main);
void mnuToolsRandFlightNumbers_Click(MainWindowSeam& main);
void mnuToolsRandPerc_Click(MainWindowSeam& main);
void mnuToolsRandPlan_Click(MainWindowSeam& main);
void mnuToolsRemoveFixedETA_Click(MainWindowSeam& main);
void mnuToolsRemoveMinus_Click(MainWindowSeam& main);

}  // namespace BatchToolCommands
