/*
 * Serves the found flights to the EXPORT table as a flat Qt model. tags_ holds, in display order,
 * each row's index into gFoundFlights. Cell texts are built on demand from the tag with match_ and
 * zone_, and the last row built is kept in cached_ and cachedRow_. aircraft_ holds the aircraft
 * text given by an Add or Edit for a tag; it replaces the computed cell and, when there are any,
 * is used in sorting by that column. FillFromResult loads a whole result, AppendRow, RefreshRow
 * and RemoveRows change it row by row, and Retime and SortBy reorder it through Resort.
 */
#include "ui/search/ExportPreviewModel.h"

#include <algorithm>
#include <functional>

#include "core/search/FoundFlights.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"

using modSearch::tExportRow;

int ExportPreviewModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent never has child rows.
    return parent.isValid() ? 0 : static_cast<int>(tags_.size());
}

int ExportPreviewModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // While errors_ is set, the extra Errors column is counted as well.
    return errors_ ? modSearch::kExportColumnsWithErrors : modSearch::kExportColumns;
}

QVariant ExportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= tags_.size()) return {};
    if (index.column() < 0 || index.column() >= columnCount()) return {};
    if (role == Qt::DisplayRole) return Text(index.row(), index.column());
    // The user role gives the row's tag, its index into gFoundFlights.
    if (role == Qt::UserRole) return tags_[static_cast<size_t>(index.row())];
    return {};
}

QVariant ExportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return QString::fromLatin1(modSearch::ExportColumnTitle(section));
    return {};
}

// Null when no Add or Edit has given an aircraft text for this tag.
const ShortText* ExportPreviewModel::GivenAircraft(int32_t tag) const {
    const auto it = aircraft_.find(tag);
    return it == aircraft_.end() ? nullptr : &it->second;
}

const tExportRow* ExportPreviewModel::TextsOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= tags_.size()) return nullptr;
    // Only one row is kept, so painting the cells of one row builds that row once; moving to
    // another row builds it anew. A tag outside gFoundFlights gives null, and so empty cells.
    if (cachedRow_ != row) {
        const int32_t tag = tags_[static_cast<size_t>(row)];
        if (tag < 0 || static_cast<size_t>(tag) >= gFoundFlights.size()) return nullptr;
        cached_ = modSearch::MakeExportRow(tag, match_, zone_);
        if (const ShortText* given = GivenAircraft(tag)) cached_.Cells[modSearch::ColAircraft] = *given;
        cachedRow_ = row;
    }
    return &cached_;
}

QString ExportPreviewModel::Text(int row, int column) const {
    const tExportRow* r = TextsOf(row);
    // The column bound is the wider count with errors; columns past columnCount are filtered out
    // earlier by data.
    if (!r || column < 0 || column >= modSearch::kExportColumnsWithErrors) return {};
    return ToQString(r->Cells[static_cast<size_t>(column)]);
}

void ExportPreviewModel::FillFromResult(const std::string& zone, bool errors) {
    beginResetModel();
    Forget();
    match_.Build();
    aircraft_.clear();
    // Swapping with an empty vector also releases the old capacity, where clear would keep it.
    std::vector<int32_t>().swap(tags_);
    zone_ = zone;
    errors_ = errors;
    // A sort by the "Errors" column ends with the column.
    if (sortColumn_ >= columnCount()) {
        sortColumn_ = modSearch::ColAirline;
        ascending_ = true;
    }
    // In result order each row's tag is its position, so the order is the tags.
    tags_ = modSearch::ExportColumnOrder(gFoundFlights.size(), match_, zone_, sortColumn_, ascending_);
    endResetModel();
}

void ExportPreviewModel::Clear() {
    // An already empty list sends no reset, so the view keeps its state.
    if (tags_.empty()) return;
    beginResetModel();
    Forget();
    std::vector<int32_t>().swap(tags_);
    aircraft_.clear();
    endResetModel();
}

void ExportPreviewModel::Retime(const std::string& newZone) {
    // The times are shown from their stored GMT through the one re-timing
    // routine, so showing them in the new zone gives the texts that re-timing
    // the shown ones from the old zone would.
    zone_ = newZone;
    Forget();
    if (!tags_.empty())
        emit dataChanged(index(0, modSearch::ColDepart), index(rowCount() - 1, modSearch::ColArrive));
    Resort();
}

void ExportPreviewModel::SortBy(int32_t column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    Resort();
}

std::vector<int32_t> ExportPreviewModel::SortOrder() const {
    std::function<const ShortText*(int32_t)> given;
    // The given aircraft texts are passed only for a sort by Aircraft when some exist; otherwise
    // the function stays empty.
    if (sortColumn_ == modSearch::ColAircraft && !aircraft_.empty())
        given = [this](int32_t tag) { return GivenAircraft(tag); };
    return modSearch::ExportColumnOrder(tags_, match_, zone_, sortColumn_, ascending_, given);
}

void ExportPreviewModel::Resort() {
    if (tags_.empty()) return;
    // Views are told before tags_ changes, so the persistent indexes they keep (selection, current
    // row) can be moved with their flights.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    Forget();
    const std::vector<int32_t> order = SortOrder();
    std::vector<int32_t> newRowOf(tags_.size());
    std::vector<int32_t> sorted(tags_.size());
    // order[i] is the old row placed at i, and newRowOf inverts it. For tags {7, 3, 5} and order
    // {1, 2, 0}, tags_ becomes {3, 5, 7}, and an index on old row 0 (tag 7) moves to row 2.
    for (size_t i = 0; i < order.size(); ++i) {
        newRowOf[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
        sorted[i] = tags_[static_cast<size_t>(order[i])];
    }
    tags_ = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.push_back(i.isValid() ? index(newRowOf[static_cast<size_t>(i.row())], i.column()) : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int32_t ExportPreviewModel::TagOf(int row) const {
    // -1 for a row out of range; callers test for a negative tag.
    if (row < 0 || static_cast<size_t>(row) >= tags_.size()) return -1;
    return tags_[static_cast<size_t>(row)];
}

int ExportPreviewModel::RowOfTag(int32_t tag) const {
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i] == tag) return static_cast<int>(i);
    return -1;
}

void ExportPreviewModel::RefreshRow(int row, const std::string& aircraft) {
    if (row < 0 || static_cast<size_t>(row) >= tags_.size()) return;
    // The row is refreshed in place across every column and is not moved, even when its new text
    // would sort elsewhere.
    aircraft_[tags_[static_cast<size_t>(row)]] = aircraft;
    match_.Build();
    Forget();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int ExportPreviewModel::AppendRow(int32_t tag, const std::string& aircraft) {
    // Returns -1 and inserts nothing when the tag is outside gFoundFlights.
    if (tag < 0 || static_cast<size_t>(tag) >= gFoundFlights.size()) return -1;
    match_.Build();
    Forget();
    // The new row goes after the rows whose text sorts before or equal to its own.
    const ShortText own = sortColumn_ == modSearch::ColAircraft
                              ? ShortText(aircraft)
                              : modSearch::ExportColumnTexts({tag}, match_, zone_, sortColumn_).front();
    auto textAt = [&](int row) {
        const int32_t tag = tags_[static_cast<size_t>(row)];
        if (sortColumn_ == modSearch::ColAircraft)
            if (const ShortText* given = GivenAircraft(tag)) return *given;
        return modSearch::ExportColumnTexts({tag}, match_, zone_, sortColumn_).front();
    };
    // An upper-bound binary search that relies on tags_ already being in the current order,
    // comparing without case. Ascending, with texts {A, B, B, C} and own text B: mid 2 (B) sets lo
    // to 3, then mid 3 (C) sets hi to 3, so the new row goes in at 3, after both B rows.
    int lo = 0, hi = rowCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareNoCase(textAt(mid), own);
        if (ascending_ ? c <= 0 : c >= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    beginInsertRows({}, lo, lo);
    tags_.insert(tags_.begin() + lo, tag);
    aircraft_[tag] = aircraft;
    endInsertRows();
    return lo;
}

std::vector<int32_t> ExportPreviewModel::TagsOf(const std::vector<modSearch::tRowRun>& ranges) const {
    // The ranges are turned into runs bounded by rowCount before their tags are read.
    return modSearch::TagsOfRuns(tags_, modSearch::RowRuns(ranges, rowCount()));
}

void ExportPreviewModel::RemoveRows(const std::vector<modSearch::tRowRun>& ranges) {
    const std::vector<modSearch::tRowRun> runs = modSearch::RowRuns(ranges, rowCount());
    if (runs.empty()) return;
    Forget();
    // Each removal moves the rows below it and every index the view keeps:
    // a few are cheap, one per row of a scattered selection of many is not.
    constexpr size_t kFewRuns = 8;
    // With nine or more runs the model resets once instead; a reset drops every persistent index,
    // so the caller sets the current row again.
    if (runs.size() > kFewRuns) {
        beginResetModel();
        modSearch::DropRowRuns(tags_, runs);
        endResetModel();
        return;
    }
    // From the bottom up, so the runs still to go keep their rows.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        beginRemoveRows({}, it->First, it->Last);
        modSearch::DropRowRuns(tags_, {*it});
        endRemoveRows();
    }
}
