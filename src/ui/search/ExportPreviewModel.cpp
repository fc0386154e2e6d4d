#include "ui/search/ExportPreviewModel.h"

#include <algorithm>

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
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= rows_.size()) return {};
    if (index.column() < 0 || index.column() >= columnCount()) return {};
    if (role == Qt::DisplayRole) return Text(index.row(), index.column());
    if (role == Qt::UserRole) return rows_[static_cast<size_t>(index.row())].Tag;
    return {};
}

QVariant ExportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return QString::fromLatin1(modSearch::ExportColumnTitle(section));
    return {};
}

const tExportRow* ExportPreviewModel::TextsOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
    if (cachedRow_ != row) {
        const Row& r = rows_[static_cast<size_t>(row)];
        if (r.Tag < 0 || static_cast<size_t>(r.Tag) >= gFoundFlights.size()) return nullptr;
        cached_ = modSearch::MakeExportRow(r.Tag, match_, zone_);
        if (r.HasAircraft) cached_.Cells[modSearch::ColAircraft] = r.Aircraft;
        cachedRow_ = row;
    }
    return &cached_;
}

QString ExportPreviewModel::Text(int row, int column) const {
    const tExportRow* r = TextsOf(row);
    if (!r || column < 0 || column >= modSearch::kExportColumnsWithErrors) return {};
    return ToQString(r->Cells[static_cast<size_t>(column)]);
}

void ExportPreviewModel::FillFromResult(const std::string& zone, bool errors) {
    beginResetModel();
    Forget();
    match_.Build();
    std::vector<Row>().swap(rows_);
    rows_.resize(gFoundFlights.size());
    for (size_t k = 0; k < rows_.size(); ++k) rows_[k].Tag = static_cast<int32_t>(k);
    zone_ = zone;
    errors_ = errors;
    // A sort by the "Errors" column ends with the column.
    if (sortColumn_ >= columnCount()) {
        sortColumn_ = modSearch::ColAirline;
        ascending_ = true;
    }
    const std::vector<ShortText> texts = SortTexts();
    std::vector<std::string_view> views(texts.begin(), texts.end());
    const std::vector<int32_t> order = modSearch::SortedTextOrder(views, ascending_);
    for (size_t i = 0; i < order.size(); ++i) rows_[i].Tag = order[i];
    endResetModel();
}

void ExportPreviewModel::Clear() {
    if (rows_.empty()) return;
    beginResetModel();
    Forget();
    std::vector<Row>().swap(rows_);
    endResetModel();
}

void ExportPreviewModel::Retime(const std::string& newZone) {
    // The times are shown from their stored GMT through the one re-timing
    // routine, so showing them in the new zone gives the texts that re-timing
    // the shown ones from the old zone would.
    zone_ = newZone;
    Forget();
    if (!rows_.empty())
        emit dataChanged(index(0, modSearch::ColDepart), index(rowCount() - 1, modSearch::ColArrive));
    Resort();
}

void ExportPreviewModel::SortBy(int32_t column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    Resort();
}

std::vector<ShortText> ExportPreviewModel::SortTexts() const {
    std::vector<int32_t> tags;
    tags.reserve(rows_.size());
    for (const Row& r : rows_) tags.push_back(r.Tag);
    std::vector<ShortText> texts = modSearch::ExportColumnTexts(tags, match_, zone_, sortColumn_);
    if (sortColumn_ == modSearch::ColAircraft)
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].HasAircraft) texts[i] = rows_[i].Aircraft;
    return texts;
}

void ExportPreviewModel::Resort() {
    if (rows_.empty()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    Forget();
    const std::vector<ShortText> texts = SortTexts();
    std::vector<std::string_view> views(texts.begin(), texts.end());
    const std::vector<int32_t> order = modSearch::SortedTextOrder(views, ascending_);
    std::vector<int32_t> newRowOf(rows_.size());
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRowOf[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
        sorted.push_back(std::move(rows_[static_cast<size_t>(order[i])]));
    }
    rows_ = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.push_back(i.isValid() ? index(newRowOf[static_cast<size_t>(i.row())], i.column()) : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int32_t ExportPreviewModel::TagOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return -1;
    return rows_[static_cast<size_t>(row)].Tag;
}

int ExportPreviewModel::RowOfTag(int32_t tag) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Tag == tag) return static_cast<int>(i);
    return -1;
}

void ExportPreviewModel::RefreshRow(int row, const std::string& aircraft) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    Row& r = rows_[static_cast<size_t>(row)];
    r.HasAircraft = true;
    r.Aircraft = aircraft;
    match_.Build();
    Forget();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int ExportPreviewModel::AppendRow(int32_t tag, const std::string& aircraft) {
    if (tag < 0 || static_cast<size_t>(tag) >= gFoundFlights.size()) return -1;
    match_.Build();
    Forget();
    // The new row goes after the rows whose text sorts before or equal to its own.
    const ShortText own = sortColumn_ == modSearch::ColAircraft
                              ? ShortText(aircraft)
                              : modSearch::ExportColumnTexts({tag}, match_, zone_, sortColumn_).front();
    auto textAt = [&](int row) {
        const Row& r = rows_[static_cast<size_t>(row)];
        if (sortColumn_ == modSearch::ColAircraft && r.HasAircraft) return r.Aircraft;
        return modSearch::ExportColumnTexts({r.Tag}, match_, zone_, sortColumn_).front();
    };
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
    rows_.insert(rows_.begin() + lo, Row{tag, true, ShortText(aircraft)});
    endInsertRows();
    return lo;
}

void ExportPreviewModel::RemoveRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    Forget();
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
