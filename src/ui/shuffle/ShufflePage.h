#pragma once
// The SHUFFLE tab page: the tree of installed aircraft to use, the start number
// of new aircraft ids, the shuffle options and the shuffle command.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <utility>
#include <vector>

#include "ui/shell/TabPage.h"

class ShufflePage : public TabPage {
    Q_OBJECT
public:
    explicit ShufflePage(QWidget* parent = nullptr);

    QLabel* lblShufflerView;
    QComboBox* cmShufflerView;
    // The caption above the shuffle tree while no plan is loaded (no count).
    static constexpr const char* kNoPlanCaption = "&Select Aircraft to use for the Flightplan";
    QLabel* lblShuffleAircraft;
    QTreeView* tvShuffleAircraft;
    QLabel* lblStartNumber;
    QLineEdit* txtStartNumber;
    QPushButton* cmdCalcStartNumber;
    QCheckBox* ckOverwriteTailNumber;
    QCheckBox* ckRemoveMinus;
    QCheckBox* ckCheckFL;
    QCheckBox* ckIFRVFR;
    QCheckBox* ckCheckVisitedAirports;
    QPushButton* cmdShuffle;
    QPushButton* cmdACTypeDat;

protected:
    // A page too narrow for the right-hand column of options puts those options
    // under the left-hand ones, so that no caption is cut.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The start number row and the options with their design rectangles.
    std::vector<std::pair<QWidget*, QRect>> optionRects_;
};
