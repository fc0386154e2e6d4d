#pragma once
// The PROJECT tab page: the project's flight plans and the edit frame of the
// current entry, and the project commands (File menu and buttons), which work
// on the project table of core (gProjectEntries) and keep the list in step.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <string>

#include "ui/shell/TabPage.h"

class MainWindowSeam;

class ProjectPage : public TabPage {
    Q_OBJECT
public:
    explicit ProjectPage(QWidget* parent = nullptr);

    // Columns of lvProject.
    enum Column { ColDescription = 0, ColFile = 1, ColAircraft = 2 };

    QLabel* lblProject;
    QTreeView* lvProject;
    QStandardItemModel* projectModel;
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

    // The key (flight-plan path) of the entry in the edit frame; empty when none.
    std::string mProjectKey;

    // Hooks the page to its main window (menus, status bar, dialogs) and shows
    // the project in memory (a reload of the window keeps the project).
    void Attach(MainWindowSeam* mainWindow);

    // How a save ended.
    enum class SaveOutcome { Saved, Cancelled, Failed };

    // ---- File menu -----------------------------------------------------------
    void mnuFileNewProject_Click();
    // Opens a project file; an empty path asks for one.
    void OpenProject(const std::string& path);
    SaveOutcome mnuFileSaveProject_Click();
    SaveOutcome mnuFileSaveProjectAs_Click();
    // Writes the project to gProjectPath and reports; false after a message.
    bool SaveProject();
    // "Save the modified Project?" while the project is modified; false when
    // the command must stop (Cancel, or a save that failed).
    bool AskSaveProject();

    // ---- the page's controls ---------------------------------------------------
    void cmdProjectAdd_Click();
    void cmdProjectDelete_Click();
    void cmdProjectFile_Click();
    void cmdProjectAC_Click();
    void cmdProjectMerge_Click();
    void cmdProjectCompile_Click();
    // Fills the edit frame from a row, or empties and disables it (row -1).
    void lvProject_ItemClick(int row);
    void lvProject_ColumnClick(int column);
    void txtProjectDescription_LostFocus();

    // The row of an entry's flight-plan path, -1 when none.
    int RowOfKey(const std::string& key) const;
    int CurrentRow() const;
    QString CellText(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AppendRow(const std::string& file, const std::string& aircraft, const std::string& description);
    void FillFromTable();
    void SetModified();
    void SetCurrentRow(int row);
    void SetListCommands(bool enabled);
    void ApplySort();

    MainWindowSeam* main_ = nullptr;
    bool sorted_ = false;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
