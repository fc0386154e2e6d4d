#pragma once
// The EXPORT tab's search and the commands around it: the flight search that
// fills lvExPreview, the five reports of the "Analyze" menu, the reset of the
// list after bulk changes, the time zone of the list, sorting by a column, and
// the Tools command that corrects every flight's times. frmMain forwards its
// named procedures here.

#include <cstdint>
#include <string>

class ExportPage;
class MainWindowSeam;

namespace ExportSearch {

// frmMain.SearchFlights: searches (mode 1 with the criteria of the tab, modes
// 2 to 6 the problem reports) and lists the result in the tab's zone; the
// first row ends selected. A search that stops (no scenery) lists nothing.
void SearchFlights(MainWindowSeam& w, ExportPage& page, const std::string& departure, const std::string& leg,
                   int32_t mode);
// The "&Search" button.
void cmdPreview_Click(MainWindowSeam& w, ExportPage& page);
// A report of the "Analyze" menu: the search in its mode, then the EXPORT tab.
void RunReport(MainWindowSeam& w, ExportPage& page, int32_t mode);
// Empties the list and the search result, prepares the criteria lists.
void ResetExportPreview(ExportPage& page);
// A plan flight was edited outside the EXPORT tab: the result entries that
// stand for it take it as it is now, and their rows show it (the Aircraft
// column the editor's text).
void PlanFlightEdited(ExportPage& page, int32_t position, const std::string& aircraft);
// A new zone chosen in cmExZone: the listed times are re-timed into it.
void cmExZone_Click(ExportPage& page);
// A click on a column header: sorts by it (a second click reverses the order).
void lvExPreview_ColumnClick(ExportPage& page, int column);
// "Correct Flight &Times".
void mnuToolsCheckFT_Click(MainWindowSeam& w);

// Connects the tab's controls (called whenever the window builds its pages);
// the window connects its report and correction menu items and its search hooks.
void ConnectExportSearch(MainWindowSeam& w, ExportPage& page);

}  // namespace ExportSearch
