#pragma once
// The airport search dialog: finds scenery airports by a piece of text and
// opens the information dialog of a listed airport on a double click. Modeless,
// one instance, owned by the main window.

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

#include "ui/simulator/AirportToolDialog.h"
#include "core/simulator/AirportSearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The found airports under the list view: sorted once per search and per header click.
class AirportSearchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces the rows and sorts them by the current sort column and direction.
    void SetRows(std::vector<AirportSearch::tAirportSearchRow> rows);
    // Sorts by a column (the header click).
    void SortBy(int32_t column, bool ascending);
    int32_t SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }
    // The scenery position kept with a row, -1 for none.
    int32_t TagOf(int row) const;
    // The row that holds a scenery position, -1 for none.
    int RowOfTag(int32_t tag) const;

private:
    std::vector<AirportSearch::tAirportSearchRow> rows_;
    int32_t sortColumn_ = AirportSearch::ColAirport;
    bool ascending_ = true;
};

class frmAirportSearch : public AirportToolDialog {
    Q_OBJECT
public:
    // Shows the single instance, creating and loading it on first use; a second
    // call brings the open instance forward.
    static frmAirportSearch* ShowTool(QWidget* owner);
    // The open instance, or null.
    static frmAirportSearch* Instance();

    explicit frmAirportSearch(QWidget* owner = nullptr);
    ~frmAirportSearch() override;

    QCheckBox* ckAPOnly;
    QLabel* lblSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QPushButton* cmdClose;
    QLabel* lblResult;
    QTreeView* lvSearch;
    AirportSearchModel* Model() const { return model_; }

    void Form_Load();
    void cmdSearch_Click();
    void lvSearch_ColumnClick(int column);
    void lvSearch_DblClick();
    void cmdClose_Click();

private:
    AirportSearchModel* model_;
    static QPointer<frmAirportSearch> instance_;
};
