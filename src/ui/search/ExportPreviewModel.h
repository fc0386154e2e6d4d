#pragma once
// The model under the EXPORT list (lvExPreview): one row per listed flight.
// A row holds only its tag, the number of its result entry (gFoundFlights /
// gFoundFlightIndex / gFoundFlightNotes); the Aircraft text the row commands
// may give a row is kept apart, by tag. Its texts are worked out from that
// result entry when they are shown or sorted, in the zone the list shows (Zone()). So no
// widget item and no stored text per row: 100,000 rows fill, sort and scroll
// at once.
//
// For the commands that work on listed flights:
//   TagOf(row)                  the result position of a view row (-1 for none);
//   RowOfTag(tag)               the row that shows a result position (-1 for none);
//   RefreshRow(row, aircraft)   shows a row again from its result entry (after the
//                               flight editor changed gFoundFlights[tag]); the
//                               Aircraft column gets `aircraft`;
//   AppendRow(tag, aircraft)    adds a row for a new result entry (gFoundFlights
//                               already holds it) at its place in the sort order
//                               and returns that row;
//   TagsOf(runs) / RemoveRows(runs)  the result positions of rows, and drops
//                               those rows (the result entries stay).
// The installed aircraft come from an aircraft match list built when rows are
// filled, added or refreshed. Sorting is by a column's text without regard to
// case; rows added later take their place in that order.

#include <QAbstractTableModel>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/ShortText.h"
#include "core/search/ExportRows.h"
#include "core/search/FlightSearch.h"

class ExportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row by one per result entry, in result order, showing
    // times in `zone`. With `errors` the "Errors" column is shown after
    // "Percent". The rows are then sorted by the current sort column and order.
    void FillFromResult(const std::string& zone, bool errors);
    // Removes every row (the columns and the zone stay).
    void Clear();

    // The "Errors" column is shown.
    bool HasErrorsColumn() const { return errors_; }
    // The zone in which the Depart and Arrive columns show their times.
    const std::string& Zone() const { return zone_; }
    // Shows the times in another zone; the rows are re-sorted.
    void Retime(const std::string& newZone);

    // Sorting: the column and order, and a new sort.
    int32_t SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }
    void SortBy(int32_t column, bool ascending);

    int32_t TagOf(int row) const;
    int RowOfTag(int32_t tag) const;
    // The text a cell shows.
    QString Text(int row, int column) const;

    void RefreshRow(int row, const std::string& aircraft);
    int AppendRow(int32_t tag, const std::string& aircraft);
    // The result positions of the rows `ranges` cover (modSearch::RowRuns), in row order.
    std::vector<int32_t> TagsOf(const std::vector<modSearch::tRowRun>& ranges) const;
    // Drops the rows `ranges` cover in one pass over the list: a few runs of
    // rows go as one removal each, more at once (one reset of the model,
    // which the view's selection and current row do not survive).
    void RemoveRows(const std::vector<modSearch::tRowRun>& ranges);

private:
    // The Aircraft text a row command gave the row of a tag, null when none did.
    const ShortText* GivenAircraft(int32_t tag) const;
    // The texts of one row (the last one asked for is kept: a view asks for
    // the cells of a row one after the other).
    const modSearch::tExportRow* TextsOf(int row) const;
    void Forget() const { cachedRow_ = -1; }
    // The rows in the order of the sort column's texts (positions in tags_).
    std::vector<int32_t> SortOrder() const;
    // Sorts the rows and moves the view's persistent indexes (selection,
    // current row) along with them.
    void Resort();

    // The tag of each row, in row order: four bytes a row, so that a list of
    // the whole plan costs little beside the plan.
    std::vector<int32_t> tags_;
    // The Aircraft texts the row commands gave, by tag (a few rows).
    std::unordered_map<int32_t, ShortText> aircraft_;
    modSearch::AircraftMatchList match_;
    std::string zone_ = "GMT";
    bool errors_ = false;
    int32_t sortColumn_ = modSearch::ColAirline;
    bool ascending_ = true;
    mutable int cachedRow_ = -1;
    mutable modSearch::tExportRow cached_;
};
