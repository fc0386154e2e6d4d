#pragma once
// The TIMETABLE tab page: airports, day, time window, zone and the list of
// arrivals and departures.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "ui/shell/TabPage.h"

class TimetablePage : public TabPage {
    Q_OBJECT
public:
    explicit TimetablePage(QWidget* parent = nullptr);

    // Empties the list; only "Show" stays available.
    void ResetTimetablePreview();

    QLabel* lblTTAirport;
    QLineEdit* txtTTAirport;
    QLabel* lblTTZone;
    QComboBox* cmTTZone;
    QLabel* lblTTDay;
    QComboBox* cmTTDay;
    QLabel* lblTTStart;
    QLineEdit* txtTTStart;
    QLabel* lblTTEnd;
    QLineEdit* txtTTEnd;
    QLabel* lblTTPercent;
    QLineEdit* txtTTPercent;
    QCheckBox* ckTTIFR;
    QCheckBox* ckTTVFR;
    QCheckBox* ckTTArrival;
    QCheckBox* ckTTDeparture;
    QLabel* lblTTPreview;
    QTreeView* lvTimetable;
    QStandardItemModel* timetableModel;
    QPushButton* cmdTTShow;
    QPushButton* cmdTTPrint;
    QPushButton* cmdTTSave;
    QPushButton* cmdTTStatistics;
};
