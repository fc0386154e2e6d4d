#include "ui/project/ProjectPage.h"

ProjectPage::ProjectPage(QWidget* parent) : TabPage("picProject", parent) {
    lblProject = Place(new QLabel("&Project Flightplans", this), "lblProject", 8, 10, 300, 18);
    lvProject = Place(new QTreeWidget(this), "lvProject", 8, 30, 760, 282);
    lvProject->setHeaderLabels({"Description", "Flightplan", "Aircraft file"});
    lvProject->setRootIsDecorated(false);
    lvProject->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblProject->setBuddy(lvProject);

    frProject = Place(new QGroupBox("Edit Project Entry", this), "frProject", 8, 318, 760, 104);
    lblProjectFile = Place(new QLabel("&Flightplan", frProject), "lblProjectFile", 10, 24, 90, 18);
    txtProjectFile = Place(new QLineEdit(frProject), "txtProjectFile", 104, 22, 610, 22);
    cmdProjectFile = Place(new QPushButton("...", frProject), "cmdProjectFile", 720, 21, 30, 24);
    lblProjectAC = Place(new QLabel("&Aircraft file", frProject), "lblProjectAC", 10, 50, 90, 18);
    txtProjectAC = Place(new QLineEdit(frProject), "txtProjectAC", 104, 48, 610, 22);
    cmdProjectAC = Place(new QPushButton("...", frProject), "cmdProjectAC", 720, 47, 30, 24);
    lblProjectDescription = Place(new QLabel("&Description", frProject), "lblProjectDescription", 10, 76, 90, 18);
    txtProjectDescription = Place(new QLineEdit(frProject), "txtProjectDescription", 104, 74, 646, 22);
    lblProjectFile->setBuddy(cmdProjectFile);
    lblProjectAC->setBuddy(cmdProjectAC);
    lblProjectDescription->setBuddy(txtProjectDescription);

    cmdProjectAdd = Button("cmdProjectAdd", "Add", 193, 430, 90, 30);
    cmdProjectDelete = Button("cmdProjectDelete", "Delete", 293, 430, 90, 30);
    cmdProjectMerge = Button("cmdProjectMerge", "&Merge", 393, 430, 90, 30);
    cmdProjectCompile = Button("cmdProjectCompile", "&Compile", 493, 430, 90, 30);

    // Nothing to edit until a project is created or opened; the path boxes only show paths.
    for (QWidget* w : std::initializer_list<QWidget*>{frProject, lblProjectFile, txtProjectFile, cmdProjectFile,
                                                      lblProjectAC, txtProjectAC, cmdProjectAC, lblProjectDescription,
                                                      txtProjectDescription, cmdProjectAdd, cmdProjectDelete,
                                                      cmdProjectMerge, cmdProjectCompile})
        w->setEnabled(false);

    Map(lvProject, 0, 0, 1, 1);
    Map(frProject, 1, 0, 1, 1);
    Map(txtProjectFile, 0, 0, 0, 1);
    Map(cmdProjectFile, 0, 1, 0, 1);
    Map(txtProjectAC, 0, 0, 0, 1);
    Map(cmdProjectAC, 0, 1, 0, 1);
    Map(txtProjectDescription, 0, 0, 0, 1);
    for (QPushButton* b : {cmdProjectCompile, cmdProjectMerge, cmdProjectAdd, cmdProjectDelete}) Map(b, 1, 2, 1, 2);

    SetDefaultButton(cmdProjectCompile);
    SetFirstControl(lvProject, false);
}
