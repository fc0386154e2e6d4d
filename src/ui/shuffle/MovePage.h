#pragma once
// The MOVE tab page: the tree of installed aircraft whose traffic moves, the
// source and destination airports and the move and action commands.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "ui/shell/TabPage.h"

class MovePage : public TabPage {
    Q_OBJECT
public:
    explicit MovePage(QWidget* parent = nullptr);

    // Puts the plan's airport codes into both lists and sets the commands by
    // whether there are any.
    void FillMoveAirportLists(const std::vector<std::string>& codes);

    QLabel* lblMoveView;
    QComboBox* cmMoveView;
    QLabel* lblMoveAircrafts;
    QTreeView* tvMoveAircrafts;
    QLabel* lblSource;
    QComboBox* cmSource;
    QLabel* lblDest;
    QComboBox* cmDest;
    QPushButton* cmdMove;
    QPushButton* cmdMovePercent;
    QPushButton* cmdMoveSave;
    QPushButton* cmdMoveLoad;
    QPushButton* cmdMoveExecute;
};
