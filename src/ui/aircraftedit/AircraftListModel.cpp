/*
 * A table model over gFSAircraft: records_ holds the record index of each row and rowOfRecord_
 * maps back from record to row, both rebuilt by SetRows inside a model reset. data reads each cell
 * from the global table on demand. It colours the type, model, airline and class cells by their
 * marks, and the error cell red when it holds text. RefreshAll repaints every cell after edits to
 * the table without changing which records are listed.
 */
#include "ui/aircraftedit/AircraftListModel.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/simulator/FSAircraft.h"
#include "platform/TextCodec.h"

using AircraftEdit::Mark;

namespace {
const char* const kHeaders[] = {"Title", "ATC Type", "ATC Model", "Airline", "Class", "Errors"};

QVariant MarkColour(Mark mark) {
    switch (mark) {
        case Mark::Red: return QBrush(QColor(255, 0, 0));
        case Mark::Orange: return QBrush(QColor(255, 112, 0));
        case Mark::Normal: break;
    }
    // Normal gives an empty value, so the view keeps its palette's own text colour.
    return {};
}
}  // namespace

void AircraftListModel::SetRows(const std::vector<int32_t>& records, bool errorColumn) {
    beginResetModel();
    records_ = records;
    errorColumn_ = errorColumn;
    // Sized to the table, not to the rows: a record added to gFSAircraft after this call gets -1
    // from RowOf until SetRows runs again, and a record listed twice keeps its last row.
    rowOfRecord_.assign(gFSAircraft.size(), -1);
    for (size_t row = 0; row < records_.size(); ++row) {
        const auto r = static_cast<size_t>(records_[row]);
        if (r < rowOfRecord_.size()) rowOfRecord_[r] = static_cast<int>(row);
    }
    endResetModel();
}

int32_t AircraftListModel::RecordOf(int row) const {
    return row >= 0 && static_cast<size_t>(row) < records_.size() ? records_[static_cast<size_t>(row)] : -1;
}

int AircraftListModel::RowOf(int32_t record) const {
    return record >= 0 && static_cast<size_t>(record) < rowOfRecord_.size() ? rowOfRecord_[static_cast<size_t>(record)]
                                                                            : -1;
}

void AircraftListModel::RefreshAll() {
    // With no rows, index(rowCount() - 1, ...) would be invalid.
    if (records_.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int AircraftListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int AircraftListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (errorColumn_ ? 6 : 5);
}

QVariant AircraftListModel::data(const QModelIndex& index, int role) const {
    const int32_t record = RecordOf(index.row());
    // Checked against the table's current size, which may have shrunk since SetRows.
    if (record < 0 || static_cast<size_t>(record) >= gFSAircraft.size()) return {};
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(record)];
    // These two roles answer for every column of the row, e.g. "#12" for record 12.
    if (role == Qt::UserRole) return record;
    if (role == KeyRole) return QString("#%1").arg(record);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
            case 0: return ToQString(r.Title);
            case 1: return ToQString(r.AtcType);
            case 2: return ToQString(r.AtcModel);
            case 3: return ToQString(r.AtcAirline);
            case 4: return ToQString(AircraftEdit::ClassName(r.ClassIndex));
            case 5: return ToQString(r.ErrorText);
            default: return {};
        }
    }
    if (role == Qt::ForegroundRole) {
        switch (index.column()) {
            case 1: return MarkColour(AircraftEdit::AtcTypeMark(r));
            case 2: return MarkColour(AircraftEdit::AtcModelMark(r));
            case 3: return MarkColour(AircraftEdit::AirlineMark(r));
            case 4: return MarkColour(AircraftEdit::ClassMark(r));
            case 5: return MarkColour(r.ErrorText.empty() ? Mark::Normal : Mark::Red);
            default: return {};
        }
    }
    return {};
}

QVariant AircraftListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    // section is below columnCount(), so kHeaders holds it; the sixth header appears only with the
    // error column.
    return QString(kHeaders[section]);
}
