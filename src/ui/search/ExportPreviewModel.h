#pragma once
// The model under the EXPORT list (lvExPreview): one row per listed flight,
// read from the search result. Rows hold their column texts (modSearch::
// tExportRow) and their tag, the position of their flight in gFoundFlights /
// gFoundFlightIndex / gFoundFlightNotes; no widget item per row, so 100,000
// rows fill, sort and scroll at once.
//
// For the commands that work on listed flights:
//   TagOf(row)                  the result position of a view row (-1 for none);
//   RowOfTag(tag)               the row that shows a result position (-1 for none);
//   RefreshRow(row, aircraft)   rewrites a row from its result entry (after the
//                               flight editor changed gFoundFlights[tag]); the
//                               Aircraft column gets `aircraft`;
//   AppendRow(tag, aircraft)    adds a row for a new result entry (gFoundFlights
//                               already holds it) at its place in the sort order
//                               and returns that row;
//   RemoveRow(row) / RemoveRows(rows)  drops rows (the result entries stay).
// Rows are written with the installed aircraft of a fresh aircraft match list
// and in the zone the list shows (Zone()). Sorting is by a column's text
// without regard to case; rows added later take their place in that order.

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "core/search/ExportRows.h"

class ExportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row; the rows show their times in `zone`. With `errors`
    // the "Errors" column is shown after "Percent". The rows are then sorted by
    // the current sort column and order.
    void SetRows(std::vector<modSearch::tExportRow> rows, const std::string& zone, bool errors);
    // Removes every row (the columns and the zone stay).
    void Clear();

    // The "Errors" column is shown.
    bool HasErrorsColumn() const { return errors_; }
    // The zone in which the Depart and Arrive columns show their times.
    const std::string& Zone() const { return zone_; }
    // Re-times every row into another zone; the rows are re-sorted.
    void Retime(const std::string& newZone);

    // Sorting: the column and order, and a new sort.
    int32_t SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }
    void SortBy(int32_t column, bool ascending);

    int32_t TagOf(int row) const;
    int RowOfTag(int32_t tag) const;
    const modSearch::tExportRow* RowAt(int row) const;
    QString Text(int row, int column) const;

    void RefreshRow(int row, const std::string& aircraft);
    int AppendRow(int32_t tag, const std::string& aircraft);
    void RemoveRow(int row);
    void RemoveRows(std::vector<int> rows);

private:
    // Sorts the rows in place and moves the view's persistent indexes
    // (selection, current row) along with them.
    void Resort();

    std::vector<modSearch::tExportRow> rows_;
    std::string zone_ = "GMT";
    bool errors_ = false;
    int32_t sortColumn_ = modSearch::ColAirline;
    bool ascending_ = true;
};
