#pragma once
// The installed-aircraft editor: every installed variation in lvAircrafts, the
// one selected there in the frame of edit controls. The window shows the
// editing session of core/aircraftedit and forwards its events to it; the
// window object lives for the whole run.

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/aircraftedit/FSAircraftEditSession.h"

class AircraftListModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;
class MainWindowSeam;

class frmFSAircraftEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmFSAircraftEdit(QWidget* owner = nullptr);

    // Rescans the installed aircraft and shows the editor modally over the
    // owner. 1 when a save succeeded during this opening, else 0; 0 without a
    // window when no aircraft is installed.
    static int32_t ShowDialog(QWidget* owner);
    // The one window object (created by the first ShowDialog), null before.
    static frmFSAircraftEdit* Instance();
    // The Tools menu command: the editor, then the main window's trees and
    // previews rebuilt from the edited table when a save was made and a plan is open.
    static void mnuToolsAircraftEditor_Click(MainWindowSeam* main);

    // ---- the window's procedures ---------------------------------------------
    void Form_Load();
    void FillAircraftList();
    // Loads a record into the edit controls; -1 empties and disables them.
    void lvAircrafts_ItemClick(int32_t record);
    void lvAircrafts_ColumnClick(int column);
    void lvAircrafts_DblClick();
    void SetModified();
    void cmdUndo_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdACTypeDat_Click();
    void cmdATCParking_Click();
    void cmdEditDescription_Click();
    void cmdEditPerformance_Click();
    // Asks about unsaved changes before the window closes; false keeps it open.
    bool Form_QueryUnload();

    // The field handlers (leaving a box, choosing an entry).
    void txtTitle_LostFocus();
    void txtATCID_LostFocus();
    void txtFlightNumber_LostFocus();
    void txtManufacturer_LostFocus();
    void txtType_LostFocus();
    void txtVariation_LostFocus();
    void ckHeavy_Click();
    void ckVisualDamage_Click();
    bool txtSpeed_Validate();
    void txtSpeed_LostFocus();
    bool txtRadius_Validate();
    void txtRadius_LostFocus();
    void cmAIRType_Click();
    void txtModelFile_LostFocus();
    void txtTexture_LostFocus();
    void txtSim_LostFocus();
    void cmClass_Click();
    void cmATCModel_Click();
    void cmATCType_Click();
    void cmAirline_Click();
    void cmATCParkingCodes_Click();
    void cmATCParkingTypes_Click();

    // The record the edit controls show (-1 none), and its list key "#<index>".
    int32_t CurrentRecord() const;
    const std::string& SelectedKey() const { return mSelectedKey; }
    AircraftEdit::FSAircraftEditSession& Session() { return session_; }
    // Selects the list row of a record (and loads it).
    void SelectRecord(int32_t record);
    // The record shown in a row of the list as it is sorted now.
    int32_t RecordAtRow(int row) const;

    QLabel* lblProject = nullptr;
    QTreeView* lvAircrafts = nullptr;
    QGroupBox* frAircraft = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* lblAirline = nullptr;
    QComboBox* cmAirline = nullptr;
    QLabel* lblClass = nullptr;
    QComboBox* cmClass = nullptr;
    QLabel* lblATCModel = nullptr;
    QComboBox* cmATCModel = nullptr;
    QLabel* lblATCType = nullptr;
    QComboBox* cmATCType = nullptr;
    QLabel* lblATCID = nullptr;
    QLineEdit* txtATCID = nullptr;
    QLabel* lblATCParkingTypes = nullptr;
    QComboBox* cmATCParkingTypes = nullptr;
    QLabel* lblATCParkingCodes = nullptr;
    QComboBox* cmATCParkingCodes = nullptr;
    QLabel* lblFlightNumber = nullptr;
    QLineEdit* txtFlightNumber = nullptr;
    QLabel* lblManufacturer = nullptr;
    QLineEdit* txtManufacturer = nullptr;
    QLabel* lblType = nullptr;
    QLineEdit* txtType = nullptr;
    QLabel* lblVariation = nullptr;
    QLineEdit* txtVariation = nullptr;
    QLabel* lblSpeed = nullptr;
    QLineEdit* txtSpeed = nullptr;
    QCheckBox* ckVisualDamage = nullptr;
    QCheckBox* ckHeavy = nullptr;
    QLabel* lblRadius = nullptr;
    QLineEdit* txtRadius = nullptr;
    QLabel* lblModelFile = nullptr;
    QLineEdit* txtModelFile = nullptr;
    QLabel* lblSim = nullptr;
    QLineEdit* txtSim = nullptr;
    QLabel* lblTexture = nullptr;
    QLineEdit* txtTexture = nullptr;
    QLabel* lblAIRType = nullptr;
    QComboBox* cmAIRType = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdEditDescription = nullptr;
    QPushButton* cmdEditPerformance = nullptr;
    QPushButton* cmdACTypeDat = nullptr;
    QPushButton* cmdATCParking = nullptr;

    AircraftListModel* ListModel() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildWindow();
    // Runs the leave handler of the box that has the focus (before a command
    // that a key can start without moving the focus). False when its check refused the text.
    bool CommitFocusedEdit();
    // After a refused text: the focus goes back into the box, and the row or
    // command that the user clicked is not taken.
    void KeepFocusIn(QLineEdit* box);
    // Runs the leave handler of one control.
    bool LeaveControl(QObject* control);
    void RefreshRows();
    // A combo box's text into the shown record through one of the session's
    // setters; false when there is no record or nothing changed.
    // A refused text is replaced by the stored value, so the box never shows
    // a value that was not taken.
    // `what` names the value in the refusal of a letter aircraft.cfg cannot hold.
    bool ApplyComboText(QComboBox* box, std::string_view what,
                        bool (AircraftEdit::FSAircraftEditSession::*set)(int32_t, const std::string&),
                        std::string tFSAircraft::*stored);
    // Shows the record's class in cmClass without taking it as an edit.
    void ShowClassOf(int32_t record);
    // A plain text box left: its text goes into the shown record.
    void TakeText(QLineEdit* box, AircraftEdit::TextField field);
    void ShowRadius(int32_t radius);
    void ShowAirType(int32_t airType);
    void EnableEditControls(bool enabled);

    AircraftEdit::FSAircraftEditSession session_;
    AircraftListModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    std::string mSelectedKey;
    bool mFilling = false;
    bool closing_ = false;
    bool refusedLeave_ = false;
    bool leaving_ = false;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sortOn_ = true;
};
