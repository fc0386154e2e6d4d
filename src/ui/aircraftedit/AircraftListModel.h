#pragma once
// The rows of the installed-aircraft list: one per listed record of
// gFSAircraft, read straight from the table (so 8,000 aircraft cost no widget
// items), with the problem marks of each cell as its text colour.

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

class AircraftListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The record index of a row (Qt::UserRole) and its key "#<index>" (KeyRole).
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit AircraftListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows these records; with errorColumn the "Errors" column is the sixth.
    void SetRows(const std::vector<int32_t>& records, bool errorColumn);
    bool HasErrorColumn() const { return errorColumn_; }
    // The record of a row of this model, -1 outside.
    int32_t RecordOf(int row) const;
    // The row of a record, -1 when it is not listed.
    int RowOf(int32_t record) const;
    // Every cell shows the table again (after an edit that may touch many rows).
    void RefreshAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<int32_t> records_;
    std::vector<int> rowOfRecord_;
    bool errorColumn_ = false;
};
