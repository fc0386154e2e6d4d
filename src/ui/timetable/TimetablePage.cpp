#include "ui/timetable/TimetablePage.h"

TimetablePage::TimetablePage(QWidget* parent) : TabPage("picTimetable", parent) {
    // The airport label and box end where the time zone begins, at every width:
    // at the smallest window the label's text still fits before "Time Zone".
    lblTTAirport = Place(new QLabel("&Airport ICAO (Enter multiple overlays separated by commas)", this),
                         "lblTTAirport", 8, 10, 612, 18);
    txtTTAirport = Place(new QLineEdit(this), "txtTTAirport", 8, 30, 612, 22);
    lblTTAirport->setBuddy(txtTTAirport);
    lblTTZone = Place(new QLabel("&Time Zone", this), "lblTTZone", 632, 10, 136, 18);
    cmTTZone = Place(new QComboBox(this), "cmTTZone", 632, 29, 136, 24);
    lblTTZone->setBuddy(cmTTZone);

    lblTTDay = Place(new QLabel("Da&y", this), "lblTTDay", 8, 64, 36, 18);
    cmTTDay = Place(new QComboBox(this), "cmTTDay", 46, 60, 130, 24);
    cmTTDay->addItems({"#Week#", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    lblTTDay->setBuddy(cmTTDay);
    lblTTStart = Place(new QLabel("Start Ti&me", this), "lblTTStart", 192, 64, 70, 18);
    txtTTStart = Place(new QLineEdit(this), "txtTTStart", 264, 61, 80, 22);
    lblTTStart->setBuddy(txtTTStart);
    lblTTEnd = Place(new QLabel("&End Time", this), "lblTTEnd", 360, 64, 64, 18);
    txtTTEnd = Place(new QLineEdit(this), "txtTTEnd", 426, 61, 80, 22);
    lblTTEnd->setBuddy(txtTTEnd);
    // With the filters of the row below, so that the row of times fits the smallest window.
    lblTTPercent = Place(new QLabel("A&I Percent", this), "lblTTPercent", 380, 93, 70, 18);
    txtTTPercent = Place(new QLineEdit("100", this), "txtTTPercent", 452, 90, 50, 22);
    lblTTPercent->setBuddy(txtTTPercent);

    ckTTIFR = Place(new QCheckBox("&IFR", this), "ckTTIFR", 8, 92, 70, 20);
    ckTTVFR = Place(new QCheckBox("&VFR", this), "ckTTVFR", 80, 92, 70, 20);
    ckTTArrival = Place(new QCheckBox("A&rrival", this), "ckTTArrival", 170, 92, 90, 20);
    ckTTDeparture = Place(new QCheckBox("&Departure", this), "ckTTDeparture", 262, 92, 100, 20);
    for (QCheckBox* c : {ckTTIFR, ckTTVFR, ckTTArrival, ckTTDeparture}) c->setChecked(true);

    lblTTPreview = Place(new QLabel("Previe&w", this), "lblTTPreview", 8, 120, 400, 18);
    lvTimetable = Place(new QTreeView(this), "lvTimetable", 8, 140, 760, 282);
    timetableModel = new QStandardItemModel(this);
    lvTimetable->setModel(timetableModel);
    lvTimetable->setRootIsDecorated(false);
    lvTimetable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvTimetable->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTimetable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblTTPreview->setBuddy(lvTimetable);

    cmdTTShow = Button("cmdTTShow", "&Show", 193, 430, 90, 30);
    cmdTTPrint = Button("cmdTTPrint", "&Print", 293, 430, 90, 30);
    cmdTTSave = Button("cmdTTSave", "&Save", 393, 430, 90, 30);
    cmdTTStatistics = Button("cmdTTStatistics", "Statistics", 493, 430, 90, 30);
    for (QPushButton* b : {cmdTTShow, cmdTTPrint, cmdTTSave, cmdTTStatistics}) b->setEnabled(false);

    Map(lblTTAirport, 0, 0, 0, 1);
    Map(txtTTAirport, 0, 0, 0, 1);
    Map(lblTTZone, 0, 1, 0, 1);
    Map(cmTTZone, 0, 1, 0, 1);
    Map(lvTimetable, 0, 0, 1, 1);
    for (QPushButton* b : {cmdTTShow, cmdTTPrint, cmdTTSave, cmdTTStatistics}) Map(b, 1, 2, 1, 2);

    SetDefaultButton(cmdTTShow);
    SetFirstControl(txtTTAirport, true);
}

void TimetablePage::ResetTimetablePreview() {
    timetableModel->removeRows(0, timetableModel->rowCount());
    lblTTPreview->setText("Previe&w");
    cmdTTPrint->setEnabled(false);
    cmdTTSave->setEnabled(false);
    cmdTTStatistics->setEnabled(false);
    cmdTTShow->setEnabled(true);
}
