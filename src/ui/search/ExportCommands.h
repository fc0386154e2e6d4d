#pragma once
// The EXPORT tab's commands on listed flights: Add, Edit (button, double
// click, Enter), Delete, the right-click "Select" pop-up, and the outputs
// "&Export", "Export &remaining" and "Prin&t". A change goes into the search
// result entry first and from there into the plan flight it stands for.
// frmMain forwards its named procedures here.

class ExportPage;
class MainWindowSeam;

namespace ExportCommands {

void cmdAddFlight_Click(MainWindowSeam& w, ExportPage& page);
void cmdEditFlight_Click(MainWindowSeam& w, ExportPage& page);
void lvExPreview_DblClick(MainWindowSeam& w, ExportPage& page);
void cmdDeleteFlight_Click(MainWindowSeam& w, ExportPage& page);
void cmdExport_Click(MainWindowSeam& w);
void cmdExportRemainder_Click(MainWindowSeam& w);
void cmdExportPrint_Click(MainWindowSeam& w, ExportPage& page);

// Connects the buttons, the list's double click, Enter and right-button
// release (called whenever the window builds its pages).
void ConnectExportCommands(MainWindowSeam& w, ExportPage& page);

}  // namespace ExportCommands
