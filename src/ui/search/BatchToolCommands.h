#pragma once
// The one-pass plan tools of the Tools menu, in their common frame: the main
// window disabled with the hourglass, the undo copy, the pass (core/search/
// BatchTools), the TIMETABLE and EXPORT lists reset, the plan marked modified
// and the success message.

class frmMain;

namespace BatchToolCommands {

void mnuToolsCheckFL_Click(frmMain& main);
void mnuToolsRandFlightNumbers_Click(frmMain& main);
void mnuToolsRandPerc_Click(frmMain& main);
void mnuToolsRandPlan_Click(frmMain& main);
void mnuToolsRemoveFixedETA_Click(frmMain& main);
void mnuToolsRemoveMinus_Click(frmMain& main);

}  // namespace BatchToolCommands
