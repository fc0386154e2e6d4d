#pragma once
// The flight editor: a modal dialog over one flight of the plan (gFlights) or
// of the last search result (gFoundFlights). Its state and every handler live
// in the headless session modFlightEdit::FlightEditSession; this window shows
// that state and forwards the user's actions.
//
// Entry:
//   auto r = frmFlightEdit::EditFlight(position, fromFound, leg);
//   if (r.Accepted) { ... the entry has been overwritten with the edited flight;
//                     r.Text is the chosen aircraft's title, or its AircraftId
//                     when the aircraft is not installed ... }
// `leg` is the leg whose row is selected first (-1 for the first). A fresh
// dialog is made for every call; Cancel, Escape and the close box leave the
// entry untouched and return Accepted false with an empty text. The editor
// does not set gPlanModified or take an undo snapshot: the caller does, as it
// does for its other single-flight commands. An edited gFoundFlights entry is
// written there only; copying it into gFlights is the caller's step too.
//
// Typed fields are checked when the focus leaves them (a refused value keeps
// the focus, with a message) and stored once they have been left; every
// button, list and box action first checks and stores the field being typed in.
//
// Tests:
//   - SetScript(fn) replaces the dialog: EditFlight opens the session, runs fn
//     on it instead of showing the window (fn calls Ok(), Cancel() ...), and
//     writes back an accepted edit as usual. SetScript(nullptr) restores the
//     dialog. For callers' tests (EXPORT commands, timetable).
//   - SetModalRunner (ui/shell/QtUserInterface.h) drives the real dialog
//     offscreen: the runner gets the frmFlightEdit* and clicks its controls,
//     found by their objectName (cmdOK, txtTime, lvLegs ...).

#include <QDialog>
#include <functional>
#include <set>

#include "core/flightedit/FlightEditSession.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmFlightEdit : public QDialog {
    Q_OBJECT
public:
    static modFlightEdit::tEditFlightResult EditFlight(int32_t position, bool fromFound, int32_t leg);

    using Script = std::function<void(modFlightEdit::FlightEditSession&)>;
    static void SetScript(Script script);

    // Shows an opened session.
    explicit frmFlightEdit(modFlightEdit::FlightEditSession& session, QWidget* owner = nullptr);

    modFlightEdit::FlightEditSession& Session() { return session_; }

    QGroupBox* frFlight = nullptr;
    QComboBox* cmAircraft = nullptr;
    QLineEdit* txtReg = nullptr;
    QComboBox* cmPeriod = nullptr;
    QLineEdit* txtPercent = nullptr;
    QComboBox* cmZone = nullptr;
    QGroupBox* frFlightType = nullptr;
    QRadioButton* opIFR = nullptr;
    QRadioButton* opVFR = nullptr;
    QLabel* lblLegs = nullptr;
    QTreeWidget* lvLegs = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdPrint = nullptr;
    QGroupBox* frLeg = nullptr;
    QLabel* lblDeparture = nullptr;
    QComboBox* cmDeparture = nullptr;
    QLabel* lblArrival = nullptr;
    QComboBox* cmArrival = nullptr;
    QLabel* lblDay = nullptr;
    QComboBox* cmDay = nullptr;
    QLabel* lblTime = nullptr;
    QLineEdit* txtTime = nullptr;
    QLabel* lblLevel = nullptr;
    QLineEdit* txtLevel = nullptr;
    QLabel* lblNumber = nullptr;
    QLineEdit* txtNumber = nullptr;
    QCheckBox* ckUseNumber = nullptr;
    QCheckBox* ckFixedETA = nullptr;
    QCheckBox* ckTNG = nullptr;
    QLabel* lblETA = nullptr;
    QLineEdit* txtETA = nullptr;
    QCheckBox* ckAircraftRange = nullptr;
    QCheckBox* ckFlightLevel = nullptr;
    QCheckBox* ckFlightTimes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Every control shown again from the session.
    void ShowSession();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void Connect();
    // Runs an action after the field being typed in has been checked and stored;
    // nothing runs when the field refuses its text.
    void Act(const std::function<void()>& action);
    bool CommitPending();
    bool CommitField(QLineEdit* field);
    void Typed(QLineEdit* field, const QString& text);

    modFlightEdit::FlightEditSession& session_;
    bool syncing_ = false;
    bool checking_ = false;
    bool closedByFrame_ = false;
    // A refusal caused by a mouse press elsewhere: that press is not acted on.
    bool swallowPress_ = false;
    std::set<QLineEdit*> dirty_;
};
