#pragma once
// The airport distance dialog: two airport lists over one shared model and a
// growing text of result lines. Modeless, one instance, owned by the main window.

#include <QAbstractListModel>
#include <QPointer>
#include <string>
#include <vector>

#include "ui/simulator/AirportToolDialog.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The airports both lists offer: positions in gSceneryAirports, shown as
// "code - name (city/country)", the position as item data.
class DistanceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void SetPositions(std::vector<int32_t> positions);
    int32_t PositionAt(int row) const;

private:
    std::vector<int32_t> positions_;
};

class frmDistance : public AirportToolDialog {
    Q_OBJECT
public:
    static frmDistance* ShowTool(QWidget* owner);
    static frmDistance* Instance();

    explicit frmDistance(QWidget* owner = nullptr);
    ~frmDistance() override;

    QLabel* lblSource;
    QComboBox* cmSource;
    QLabel* lblDest;
    QComboBox* cmDest;
    QPushButton* cmdDistance;
    QPushButton* cmdClose;
    QLabel* lblResult;
    QPlainTextEdit* txtResult;
    DistanceListModel* Model() const { return model_; }
    // The result lines (CR LF line ends).
    const std::string& ResultText() const { return result_; }

    void Form_Load();
    void cmdDistance_Click();
    void cmdClose_Click();

private:
    DistanceListModel* model_;
    std::string result_;
    static QPointer<frmDistance> instance_;
};
