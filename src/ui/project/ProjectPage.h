#pragma once
// The PROJECT tab page: the project's flight plans and the edit frame of the
// current entry.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/shell/TabPage.h"

class ProjectPage : public TabPage {
    Q_OBJECT
public:
    explicit ProjectPage(QWidget* parent = nullptr);

    QLabel* lblProject;
    QTreeWidget* lvProject;
    QGroupBox* frProject;
    QLabel* lblProjectFile;
    QLineEdit* txtProjectFile;
    QPushButton* cmdProjectFile;
    QLabel* lblProjectAC;
    QLineEdit* txtProjectAC;
    QPushButton* cmdProjectAC;
    QLabel* lblProjectDescription;
    QLineEdit* txtProjectDescription;
    QPushButton* cmdProjectAdd;
    QPushButton* cmdProjectDelete;
    QPushButton* cmdProjectMerge;
    QPushButton* cmdProjectCompile;
};
