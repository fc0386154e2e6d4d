#pragma once
// The EXPORT tab's commands on listed flights: Add, Edit (button, double
// click, Enter), Delete, the right-click "Select" pop-up, and the outputs
// "&Export", "Export &remaining" and "Prin&t". A change goes into the search
// result entry first and from there into the plan flight it stands for.
// frmMain forwards its named procedures here.

class frmMain;

namespace ExportCommands {

void cmdAddFlight_Click(frmMain& w);
void cmdEditFlight_Click(frmMain& w);
void lvExPreview_DblClick(frmMain& w);
void cmdDeleteFlight_Click(frmMain& w);
void cmdExport_Click(frmMain& w);
void cmdExportRemainder_Click(frmMain& w);
void cmdExportPrint_Click(frmMain& w);

// Connects the buttons, the list's double click, Enter and right-button
// release (called whenever the window builds its pages).
void ConnectExportCommands(frmMain& w);

}  // namespace ExportCommands
