#pragma once
// The TIMETABLE tab page: airports, day, time window, zone and the list of
// arrivals and departures, with its commands (show, re-time, sort, edit a
// flight, print, save, statistics).

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/timetable/Timetable.h"
#include "ui/shell/TabPage.h"

// The rows of lvTimetable, kept in the order the list shows them.
class TimetableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the cell's text; tool tip: the leg; Qt::UserRole: the tag.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces the rows (appended in build order) and sorts them once.
    void SetRows(std::vector<Timetable::tTimetableRow> rows);
    void Clear();
    // Sorts by a column; returns where each old row went (new position by old one).
    std::vector<int> SortBy(int32_t column, bool ascending);
    // Sorts again by the current column and direction.
    std::vector<int> Resort() { return SortBy(sortColumn_, ascending_); }
    // Re-times every row from one zone into another (rows keep their places).
    void Retime(const std::string& oldZone, const std::string& newZone);

    int32_t SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }
    const std::vector<Timetable::tTimetableRow>& Rows() const { return rows_; }

private:
    std::vector<Timetable::tTimetableRow> rows_;
    int32_t sortColumn_ = Timetable::ColTime;
    bool ascending_ = true;
};

class TimetablePage : public TabPage {
    Q_OBJECT
public:
    explicit TimetablePage(QWidget* parent = nullptr);

    // Empties the list; only "Show" stays available.
    void ResetTimetablePreview();

    // ---- the tab's commands -------------------------------------------------
    void cmdTTShow_Click();
    void cmTTZone_Click();
    // Header click: the clicked column (0 = "Time" .. 7 = "AC#").
    void lvTimetable_ColumnClick(int column);
    void lvTimetable_DblClick();
    // Enter (13) edits like a double click; other keys are ignored.
    void lvTimetable_KeyPress(int keyAscii);
    void cmdTTPrint_Click();
    void cmdTTSave_Click();
    void cmdTTStatistics_Click();

    // Sorts the list by a column and direction, keeping the selected row.
    void lvTimetable_SortBy(int32_t column, bool ascending) { SortKeepingSelection(column, ascending); }

    // The row selected in the list, -1 for none.
    int SelectedRow() const;
    // The zone the rows' times are written in ("" until the first zone change or build).
    const std::string& ShownZone() const { return shownZone_; }
    // The typed airports for the list and the files made from it (timetable,
    // statistics): nothing after the refusal of a letter those Windows-1252
    // files cannot hold, and the box then shows the airports of the list shown.
    std::optional<std::string> TakeAirports();

    // ---- what the page asks of the rest of the program ------------------------
    // Marks the plan as modified and enables saving (and Undo, which the
    // edit's undo copy makes available).
    std::function<void()> SetPlanModified;
    // Tells the rest of the program that the plan flight at a position was
    // edited here (so the EXPORT list's copy of it shows the edit); the text is
    // what the editor returned for the chosen aircraft.
    std::function<void(int32_t position, const std::string& aircraft)> PlanFlightEdited;
    // The date and time in the first printed or saved line.
    std::function<std::string()> DateTimeText;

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
    TimetableModel* timetableModel;
    QPushButton* cmdTTShow;
    QPushButton* cmdTTPrint;
    QPushButton* cmdTTSave;
    QPushButton* cmdTTStatistics;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window that owns messages and is disabled during the commands.
    WindowRef Owner();
    void SelectRow(int row);
    // Sorts and keeps the selected row selected and in view.
    void SortKeepingSelection(int32_t column, bool ascending);
    std::string Now() const;

    std::string shownZone_;
    // The airports the list shown was built for.
    std::string shownAirports_;
};
