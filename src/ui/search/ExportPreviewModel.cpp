#include "ui/search/ExportPreviewModel.h"

#include <algorithm>

#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"

using modSearch::tExportRow;

int ExportPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ExportPreviewModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return errors_ ? modSearch::kExportColumnsWithErrors : modSearch::kExportColumns;
}

QVariant ExportPreviewModel::data(const QModelIndex& index, int role) const {
    const tExportRow* row = RowAt(index.row());
    if (!row || index.column() < 0 || index.column() >= columnCount()) return {};
    if (role == Qt::DisplayRole) return ToQString(row->Cells[static_cast<size_t>(index.column())]);
    if (role == Qt::UserRole) return row->Tag;
    return {};
}

QVariant ExportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return QString::fromLatin1(modSearch::ExportColumnTitle(section));
    return {};
}

void ExportPreviewModel::SetRows(std::vector<tExportRow> rows, const std::string& zone, bool errors) {
    beginResetModel();
    rows_ = std::move(rows);
    zone_ = zone;
    errors_ = errors;
    // A sort by the "Errors" column ends with the column.
    if (sortColumn_ >= columnCount()) {
        sortColumn_ = modSearch::ColAirline;
        ascending_ = true;
    }
    modSearch::SortExportRows(rows_, sortColumn_, ascending_);
    endResetModel();
}

void ExportPreviewModel::Clear() {
    if (rows_.empty()) return;
    beginResetModel();
    std::vector<tExportRow>().swap(rows_);
    endResetModel();
}

void ExportPreviewModel::Retime(const std::string& newZone) {
    modSearch::RetimeExportRows(rows_, zone_, newZone);
    zone_ = newZone;
    if (!rows_.empty()) emit dataChanged(index(0, modSearch::ColDepart), index(rowCount() - 1, modSearch::ColArrive));
    Resort();
}

void ExportPreviewModel::SortBy(int32_t column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    Resort();
}

void ExportPreviewModel::Resort() {
    if (rows_.empty()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sort positions rather than rows, so the old place of each row is known.
    const std::vector<int32_t> order = modSearch::SortedOrder(rows_, sortColumn_, ascending_);
    std::vector<int32_t> newRowOf(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) newRowOf[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
    modSearch::ApplyOrder(rows_, order);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.push_back(i.isValid() ? index(newRowOf[static_cast<size_t>(i.row())], i.column()) : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int32_t ExportPreviewModel::TagOf(int row) const {
    const tExportRow* r = RowAt(row);
    return r ? r->Tag : -1;
}

int ExportPreviewModel::RowOfTag(int32_t tag) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Tag == tag) return static_cast<int>(i);
    return -1;
}

const tExportRow* ExportPreviewModel::RowAt(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
    return &rows_[static_cast<size_t>(row)];
}

QString ExportPreviewModel::Text(int row, int column) const {
    const tExportRow* r = RowAt(row);
    if (!r || column < 0 || column >= modSearch::kExportColumnsWithErrors) return {};
    return ToQString(r->Cells[static_cast<size_t>(column)]);
}

void ExportPreviewModel::RefreshRow(int row, const std::string& aircraft) {
    if (!RowAt(row)) return;
    tExportRow* r = &rows_[static_cast<size_t>(row)];
    if (r->Tag < 0 || static_cast<size_t>(r->Tag) >= gFoundFlights.size()) return;
    modSearch::AircraftMatchList match;
    match.Build();
    *r = modSearch::MakeExportRow(r->Tag, match, zone_);
    r->Cells[modSearch::ColAircraft] = aircraft;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int ExportPreviewModel::AppendRow(int32_t tag, const std::string& aircraft) {
    if (tag < 0 || static_cast<size_t>(tag) >= gFoundFlights.size()) return -1;
    modSearch::AircraftMatchList match;
    match.Build();
    tExportRow row = modSearch::MakeExportRow(tag, match, zone_);
    row.Cells[modSearch::ColAircraft] = aircraft;
    const int at = static_cast<int>(modSearch::SortedPosition(rows_, row, sortColumn_, ascending_));
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, std::move(row));
    endInsertRows();
    return at;
}

void ExportPreviewModel::RemoveRow(int row) {
    if (!RowAt(row)) return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void ExportPreviewModel::RemoveRows(std::vector<int> rows) {
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) RemoveRow(*it);
}
