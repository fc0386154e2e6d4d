#pragma once
// "Flight Plan - Aircraft Editor": the plan's aircraft list beside the installed
// aircraft. A thin window over modPlanAircraftEdit::PlanAircraftSession, which
// holds the lists, the marks and every operation; the window shows the two
// lists over models of its own and forwards the buttons.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "core/aircraftedit/PlanAircraftEditor.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;
class PlanEditorListModel;

class frmAircraftEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmAircraftEdit(QWidget* parent = nullptr);
    ~frmAircraftEdit() override;

    // Opens the editor modally over `owner` (a fresh window each time); 1 when
    // the user accepted the changes, 0 otherwise (they are then put back).
    // When accepted, `opening` (if given) receives the tables as they were when
    // the editor opened.
    static int32_t ShowDialog(QWidget* owner, modPlanAircraftEdit::OpeningTables* opening = nullptr);

    modPlanAircraftEdit::PlanAircraftSession& Session() { return session_; }

    QPushButton* cmdTitle;
    QPushButton* cmdSpeed;
    QPushButton* cmdAddMissing;
    QComboBox* cmAircraft;
    QPushButton* cmdNumber;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdSubstitute;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QTreeView* lvAircrafts;
    QTreeView* lvFSAircraft;
    QLabel* lblFSAircraft;
    QLabel* lblProject;

    // The handlers of the buttons and lists.
    void cmdAdd_Click();
    void cmdAddMissing_Click();
    void cmdDelete_Click();
    void cmdNumber_Click();
    void cmdSpeed_Click();
    void cmdTitle_Click();
    void cmdSubstitute_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void lvAircrafts_ColumnClick(int column);
    void lvFSAircraft_ColumnClick(int column);

    // Rows of the session's lists selected in the views, in the order shown.
    std::vector<int32_t> SelectedPlanRows() const;
    std::vector<int32_t> SelectedInstalledRows() const;
    // Every installed row in the order shown.
    std::vector<int32_t> InstalledRowsInListOrder() const;
    // The plan row of the current item, -1 without one.
    int32_t CurrentPlanRow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape: Cancel.
    void reject() override;

private:
    void FillLists();
    void ShowTables();
    void FillSubstitutes();
    // Shows what a command changed: both lists' rows and marks, the substitute
    // list and the buttons, all read again from the session.
    void ShowChanges();
    void UpdateButtons();
    void SelectPlanRow(int32_t row);
    void SortBy(QSortFilterProxyModel* proxy, int column);

    modPlanAircraftEdit::PlanAircraftSession session_;
    PlanEditorListModel* planModel_;
    PlanEditorListModel* installedModel_;
    QSortFilterProxyModel* planProxy_;
    QSortFilterProxyModel* installedProxy_;
};
