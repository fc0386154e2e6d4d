#pragma once
// The EXPORT tab page: the search criteria, the list of found flights and the
// commands on them.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/TabPage.h"

// The list of found flights: a table without grid or row headers, selected by
// whole rows. A table view keeps no item of its own per row (a tree view lays
// out one for every row it holds), so a list of the whole plan costs the view
// little more than the row heights of its vertical header.
class ExportListView : public QTableView {
    Q_OBJECT
public:
    explicit ExportListView(QWidget* parent = nullptr);
    // The column headers.
    QHeaderView* header() const { return horizontalHeader(); }
};

class ExportPage : public TabPage {
    Q_OBJECT
public:
    explicit ExportPage(QWidget* parent = nullptr);

    // Empties the list and resets its commands; the aircraft filter lists
    // "#None#" (item data -1) followed by the given entries (item data: their
    // position, the plan aircraft's position in gPlanAircraft).
    void ResetExportPreview(const std::vector<std::string>& aircraftEntries);
    int PreviewRowCount() const;
    // Empties the list (rows only) and sets the label back to "Previe&w".
    void ClearPreview();
    // Gives the list's columns their widths.
    void SizePreviewColumns();
    // Enables the five commands that work on listed flights when the list has rows.
    void EnableResultCommands();

    QLabel* lblExDeparture;
    QLineEdit* txtExDeparture;
    QLabel* lblExLeg;
    QLineEdit* txtExLeg;
    QLabel* lblExContinent;
    QLineEdit* txtExContinent;
    QLabel* lblExCountry;
    QLineEdit* txtExCountry;
    QLabel* lblExAirline;
    QLineEdit* txtExAirline;
    QLabel* lblExportAircraft;
    QComboBox* cmExportAircraft;
    QLabel* lblExClass;
    QComboBox* cmExClass;
    QLabel* lblExZone;
    QComboBox* cmExZone;
    QGroupBox* frIFRVFR;
    QCheckBox* ckExportIFR;
    QCheckBox* ckExportVFR;
    QGroupBox* frSearchType;
    QRadioButton* opANDSearch;
    QRadioButton* opORSearch;
    QLabel* lblExPreview;
    ExportListView* lvExPreview;
    ExportPreviewModel* previewModel;
    QPushButton* cmdEditFlight;
    QPushButton* cmdAddFlight;
    QPushButton* cmdDeleteFlight;
    QPushButton* cmdPreview;
    QPushButton* cmdExport;
    QPushButton* cmdExportRemainder;
    QPushButton* cmdExportPrint;
};
