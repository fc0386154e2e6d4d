/*
 * Builds the EXPORT tab page: the search criteria fields, the aircraft, class and zone combo
 * boxes, the flight-type and search-type groups, the found-flights table bound to an
 * ExportPreviewModel, and the command buttons below it. Every control is placed at fixed
 * coordinates with Place and then registered with Map. Labels are made buddies of their fields so
 * that their mnemonics move the focus there. All seven buttons start disabled. ResetExportPreview
 * later enables Add and Search and refills the aircraft filter, and EnableResultCommands switches
 * the five result commands by whether the list has rows.
 */
#include "ui/search/ExportPage.h"

#include <QHeaderView>

#include "platform/TextCodec.h"

ExportListView::ExportListView(QWidget* parent) : QTableView(parent) {
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list, as it leaves every other control.
    setTabKeyNavigation(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep a fixed height of the font's height plus 4 pixels (a 15-pixel font gives 19-pixel
    // rows) instead of being sized to their contents.
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

ExportPage::ExportPage(QWidget* parent) : TabPage("picExport", parent) {
    // Puts a caption and its field side by side: the label sits 2 pixels lower than the box and
    // the box starts 2 pixels after the label's width. For Departure that gives a label at (8,
    // 10), 100 wide, and a box at (110, 8), 164 wide.
    auto row = [this](QLabel*& label, const char* labelName, const QString& caption, QLineEdit*& box,
                      const char* boxName, int x, int y, int labelWidth, int boxWidth) {
        label = Place(new QLabel(caption, this), labelName, x, y + 2, labelWidth, 18);
        box = Place(new QLineEdit(this), boxName, x + labelWidth + 2, y, boxWidth, 22);
        label->setBuddy(box);
    };
    row(lblExDeparture, "lblExDeparture", "&Departure ICAO", txtExDeparture, "txtExDeparture", 8, 8, 100, 164);
    // Here the box starts at 284 + 90 + 2 = 376, the same x as the aircraft combo box two rows
    // below, so the right-hand column lines up.
    row(lblExLeg, "lblExLeg", "&Leg ICAO", txtExLeg, "txtExLeg", 284, 8, 90, 182);
    row(lblExContinent, "lblExContinent", "&Continent", txtExContinent, "txtExContinent", 8, 36, 100, 164);
    row(lblExCountry, "lblExCountry", "C&ountry", txtExCountry, "txtExCountry", 284, 36, 90, 182);
    row(lblExAirline, "lblExAirline", "&Airline", txtExAirline, "txtExAirline", 8, 64, 100, 164);
    lblExportAircraft = Place(new QLabel("Ai&rcraft", this), "lblExportAircraft", 284, 66, 90, 18);
    cmExportAircraft = Place(new QComboBox(this), "cmExportAircraft", 376, 63, 182, 24);
    lblExportAircraft->setBuddy(cmExportAircraft);
    lblExClass = Place(new QLabel("Ai&rcraft Class", this), "lblExClass", 8, 94, 100, 18);
    cmExClass = Place(new QComboBox(this), "cmExClass", 110, 91, 448, 24);
    lblExClass->setBuddy(cmExClass);
    const char* classes[] = {"#None#", "Micro Prop", "Mid Prop", "Large Prop", "Micro Jet", "Small Jet", "Large Jet",
                             "Huge Jet"};
    // The item data, not the position, carries the class value: "#None#" holds -1 and "Micro Prop"
    // at position 1 holds 2. The loop bound of 8 matches the length of both arrays.
    const int classData[] = {-1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i) cmExClass->addItem(classes[i], classData[i]);

    lblExZone = Place(new QLabel("&Time Zone", this), "lblExZone", 572, 10, 196, 18);
    cmExZone = Place(new QComboBox(this), "cmExZone", 572, 28, 196, 24);
    lblExZone->setBuddy(cmExZone);
    frIFRVFR = Place(new QGroupBox("Fli&ght Type", this), "frIFRVFR", 572, 56, 94, 60);
    ckExportIFR = Place(new QCheckBox("&IFR", frIFRVFR), "ckExportIFR", 10, 18, 76, 18);
    ckExportVFR = Place(new QCheckBox("&VFR", frIFRVFR), "ckExportVFR", 10, 38, 76, 18);
    frSearchType = Place(new QGroupBox("Search T&ype", this), "frSearchType", 674, 56, 94, 60);
    opANDSearch = Place(new QRadioButton("AND", frSearchType), "opANDSearch", 10, 18, 76, 18);
    opORSearch = Place(new QRadioButton("OR", frSearchType), "opORSearch", 10, 38, 76, 18);
    // AND starts checked, so the search type group always has one option chosen.
    opANDSearch->setChecked(true);

    lblExPreview = Place(new QLabel("Previe&w", this), "lblExPreview", 8, 124, 400, 18);
    lvExPreview = Place(new ExportListView(this), "lvExPreview", 8, 144, 760, 278);
    previewModel = new ExportPreviewModel(this);
    lvExPreview->setModel(previewModel);
    lvExPreview->header()->setSectionsClickable(true);
    lvExPreview->header()->setSortIndicatorShown(true);
    // The header shows the model's initial sort column as ascending from the start.
    lvExPreview->header()->setSortIndicator(previewModel->SortColumn(), Qt::AscendingOrder);
    lvExPreview->header()->setStretchLastSection(false);
    // This has to come after setModel, because the header's section count comes from the model's
    // columnCount.
    SizePreviewColumns();
    // Extended selection of whole rows lets Delete act on any set of rows; it reads them back as
    // the selection's ranges.
    lvExPreview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvExPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvExPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblExPreview->setBuddy(lvExPreview);

    // The two groups of buttons still clear each other at the smallest window.
    cmdEditFlight = Button("cmdEditFlight", "&Edit", 8, 430, 60, 30);
    cmdAddFlight = Button("cmdAddFlight", "Add", 74, 430, 60, 30);
    cmdDeleteFlight = Button("cmdDeleteFlight", "Delete", 140, 430, 60, 30);
    cmdPreview = Button("cmdPreview", "&Search", 454, 430, 66, 30);
    cmdExport = Button("cmdExport", "&Export", 526, 430, 66, 30);
    cmdExportRemainder = Button("cmdExportRemainder", "Export &remaining", 598, 430, 110, 30);
    cmdExportPrint = Button("cmdExportPrint", "Prin&t", 714, 430, 54, 30);
    // The commands come alive with a loaded plan (ResetExportPreview) and a result.
    for (QPushButton* b : {cmdEditFlight, cmdAddFlight, cmdDeleteFlight, cmdPreview, cmdExport, cmdExportRemainder,
                           cmdExportPrint})
        b->setEnabled(false);

    // Each row's label and field share their first three Map values and differ only in the last.
    Map(lblExDeparture, 0, 0, 0, 0);
    Map(txtExDeparture, 0, 0, 0, 2);
    Map(lblExLeg, 0, 2, 0, 0);
    Map(txtExLeg, 0, 2, 0, 1);
    Map(lblExContinent, 0, 0, 0, 0);
    Map(txtExContinent, 0, 0, 0, 2);
    Map(lblExCountry, 0, 2, 0, 0);
    Map(txtExCountry, 0, 2, 0, 1);
    Map(lblExAirline, 0, 0, 0, 0);
    Map(txtExAirline, 0, 0, 0, 2);
    Map(lblExportAircraft, 0, 2, 0, 0);
    Map(cmExportAircraft, 0, 2, 0, 1);
    Map(lblExClass, 0, 0, 0, 1);
    Map(cmExClass, 0, 0, 0, 1);
    // The frames carry their own check and option boxes along.
    for (QWidget* w : std::initializer_list<QWidget*>{lblExZone, cmExZone, frIFRVFR, frSearchType}) Map(w, 0, 1, 0, 1);
    Map(lblExPreview, 0, 0, 0, 0);
    Map(lvExPreview, 0, 0, 1, 1);
    for (QPushButton* b : {cmdEditFlight, cmdAddFlight, cmdDeleteFlight}) Map(b, 1, 0, 1, 0);
    for (QPushButton* b : {cmdPreview, cmdExport, cmdExportRemainder, cmdExportPrint}) Map(b, 1, 1, 1, 1);

    SetDefaultButton(cmdPreview);
    SetFirstControl(txtExDeparture, true);
}

// The count of top-level rows, which is the model's number of listed flights.
int ExportPage::PreviewRowCount() const { return previewModel->rowCount(); }

void ExportPage::ClearPreview() {
    previewModel->Clear();
    lblExPreview->setText("Previe&w");
}

void ExportPage::SizePreviewColumns() {
    // The loop stops at whichever is fewer, the header's sections or these 13 widths. Extra
    // columns keep their default width, and with fewer columns only the leading widths are used.
    static const int kWidths[] = {110, 170, 50, 90, 100, 160, 56, 80, 80, 76, 76, 60, 330};
    QHeaderView* header = lvExPreview->header();
    for (int i = 0; i < header->count() && i < static_cast<int>(std::size(kWidths)); ++i)
        header->resizeSection(i, kWidths[i]);
}

void ExportPage::EnableResultCommands() {
    // With no rows, all five commands go off; Add and Search are not touched here.
    const bool rows = PreviewRowCount() > 0;
    for (QPushButton* b : {cmdExport, cmdExportRemainder, cmdExportPrint, cmdEditFlight, cmdDeleteFlight})
        b->setEnabled(rows);
}

// Only the list, its commands, the aircraft filter and the class filter are reset. The text
// fields, the zone, the flight-type boxes and the search type keep their values.
void ExportPage::ResetExportPreview(const std::vector<std::string>& aircraftEntries) {
    ClearPreview();
    for (QPushButton* b : {cmdExport, cmdExportRemainder, cmdExportPrint, cmdEditFlight, cmdDeleteFlight})
        b->setEnabled(false);
    cmdAddFlight->setEnabled(true);
    cmdPreview->setEnabled(true);
    cmExportAircraft->clear();
    cmExportAircraft->addItem("#None#", -1);
    // Entries {"A", "B"} give the items "#None#" (-1), "A" (0) and "B" (1), so an item's data is
    // its entry's position.
    for (size_t i = 0; i < aircraftEntries.size(); ++i)
        cmExportAircraft->addItem(ToQString(aircraftEntries[i]), static_cast<int>(i));
    cmExportAircraft->setCurrentIndex(0);
    cmExClass->setCurrentIndex(0);
}
