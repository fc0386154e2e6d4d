/*
 * Shows a FlightEditSession in widgets and feeds user actions back into it. Build creates and lays
 * out the controls and filters every child's events, and Connect wires the signals. Typed text
 * goes straight to the session's Set*Text and marks the field dirty. Every other action goes
 * through Act, which first runs CommitField (validate, then commit) on the dirty fields and runs
 * the action only if all pass. ShowSession then copies the session state back into every control
 * with syncing_ set, so the signals those updates raise are dropped. The event filter commits a
 * field when its focus leaves, and EditFlight chooses between the dialog and a test script.
 */
#include "ui/flightedit/frmFlightEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/model/TimeZones.h"
#include "core/shell/MsgBox.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

using modFlightEdit::FlightEditSession;

namespace {

// Function-local static shared by every EditFlight call; it is empty until SetScript stores a
// callable, and an empty std::function tests false.
frmFlightEdit::Script& TheScript() {
    static frmFlightEdit::Script script;
    return script;
}

// Sets the objectName and returns the same pointer with its own type, so a widget can be made,
// named and stored in one expression.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The buddy makes the & mnemonic in the label's text move focus to that control.
QLabel* Label(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setBuddy(buddy);
    return label;
}

void SetText(QLineEdit* edit, const std::string& text) {
    const QString shown = ToQString(text);
    // A field's own text is left alone, so typing keeps its cursor.
    if (edit->text() != shown) edit->setText(shown);
}

// Rebuilds only when the count or any text differs. For example, the same three airports in the
// same order leave the box, and its current index, untouched. clear() drops the selection, so
// callers select again afterwards.
void SetItems(QComboBox* box, const std::vector<std::string>& items) {
    bool same = box->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == ToQString(items[static_cast<size_t>(i)]);
    if (same) return;
    box->clear();
    for (const std::string& item : items) box->addItem(ToQString(item));
}

// Selects the item with this text; a text that is no item leaves none selected
// and shows it greyed, as the stored value it is.
void SelectText(QComboBox* box, const std::string& text) {
    // Case-sensitive and exact, so "kjfk" does not select "KJFK". When an item is found, the
    // placeholder is emptied so a stale one does not linger.
    const int index = box->findText(ToQString(text), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    box->setPlaceholderText(index < 0 ? ToQString(text) : QString());
    box->setCurrentIndex(index);
}

}  // namespace

void frmFlightEdit::SetScript(Script script) { TheScript() = std::move(script); }

// The session belongs to modFlightEdit::EditFlight. The default callback builds the window over
// the main window and runs it modally; the window lives only inside that callback, so its session
// reference never outlives the session.
modFlightEdit::tEditFlightResult frmFlightEdit::EditFlight(int32_t position, bool fromFound, int32_t leg) {
    if (TheScript()) return modFlightEdit::EditFlight(position, fromFound, leg, TheScript());
    return modFlightEdit::EditFlight(position, fromFound, leg, [](FlightEditSession& session) {
        frmFlightEdit dialog(session, WidgetOf(modMsgBox::MainWindow()));
        RunModal(&dialog);
    });
}

// The session gets this window as Owner before any handler is connected. ShowSession runs last,
// after Connect, and its syncing_ flag drops the signals raised while the controls are first
// filled.
frmFlightEdit::frmFlightEdit(FlightEditSession& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName("frmFlightEdit");
    setWindowTitle(modFlightEdit::DialogCaption);
    session_.Owner = RefOf(this);
    Build();
    Connect();
    ShowSession();
}

void frmFlightEdit::Build() {
    // ---- the flight ----
    frFlight = Named(new QGroupBox("Edit &Flight properties", this), "frFlight");
    cmAircraft = Named(new QComboBox(frFlight), "cmAircraft");
    // The width follows a fixed 30 characters rather than the longest aircraft title.
    cmAircraft->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmAircraft->setMinimumContentsLength(30);
    txtReg = Named(new QLineEdit(frFlight), "txtReg");
    cmPeriod = Named(new QComboBox(frFlight), "cmPeriod");
    // ShowSession selects the period by the session's PeriodItem index, so that index refers to
    // this list in modFlightEdit::Periods order.
    for (const char* p : modFlightEdit::Periods) cmPeriod->addItem(p);
    txtPercent = Named(new QLineEdit(frFlight), "txtPercent");
    cmZone = Named(new QComboBox(frFlight), "cmZone");
    // Zones are matched by text in SelectText, not by position.
    for (std::string_view z : modFlightSim::TimeZones) cmZone->addItem(ToQString(z));
    cmZone->setMaxVisibleItems(20);
    frFlightType = Named(new QGroupBox("Flight Type", frFlight), "frFlightType");
    opIFR = Named(new QRadioButton("&IFR", frFlightType), "opIFR");
    opVFR = Named(new QRadioButton("&VFR", frFlightType), "opVFR");
    auto* typeLayout = new QVBoxLayout(frFlightType);
    typeLayout->addWidget(opIFR);
    typeLayout->addWidget(opVFR);

    auto* flightGrid = new QGridLayout(frFlight);
    flightGrid->addWidget(Label(frFlight, "lblAircraft", "&Aircraft", cmAircraft), 0, 0);
    flightGrid->addWidget(cmAircraft, 0, 1, 1, 3);
    flightGrid->addWidget(Label(frFlight, "lblReg", "Re&gistration", txtReg), 1, 0);
    flightGrid->addWidget(txtReg, 1, 1);
    flightGrid->addWidget(Label(frFlight, "lblPercent", "Per&cent", txtPercent), 1, 2);
    flightGrid->addWidget(txtPercent, 1, 3);
    flightGrid->addWidget(Label(frFlight, "lblPeriod", "&Period", cmPeriod), 2, 0);
    flightGrid->addWidget(cmPeriod, 2, 1);
    flightGrid->addWidget(Label(frFlight, "lblZone", "Time &Zone", cmZone), 2, 2);
    flightGrid->addWidget(cmZone, 2, 3);
    flightGrid->addWidget(frFlightType, 0, 4, 3, 1);
    flightGrid->setColumnStretch(1, 1);
    flightGrid->setColumnStretch(3, 1);

    // ---- the legs ----
    lvLegs = Named(new QTreeWidget(this), "lvLegs");
    lvLegs->setRootIsDecorated(false);
    lvLegs->setUniformRowHeights(true);
    lvLegs->setSelectionMode(QAbstractItemView::SingleSelection);
    // Six columns, in the order ShowSession fills each row's cells.
    lvLegs->setHeaderLabels({"From", "To", "Depart", "Arrive", "Flight Number", "Flight Level"});
    lvLegs->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvLegs->header()->setStretchLastSection(true);
    lvLegs->setMinimumHeight(110);
    lblLegs = Label(this, "lblLegs", "&Legs", lvLegs);
    cmdAdd = Named(new QPushButton("Add", this), "cmdAdd");
    cmdDelete = Named(new QPushButton("Delete", this), "cmdDelete");
    cmdUndo = Named(new QPushButton("Undo", this), "cmdUndo");
    cmdPrint = Named(new QPushButton("Print", this), "cmdPrint");
    auto* legButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdUndo, cmdPrint}) {
        // With auto-default off, Enter pressed while a leg button has focus still goes to OK.
        b->setAutoDefault(false);
        legButtons->addWidget(b);
    }
    legButtons->addStretch(1);
    auto* legsRow = new QHBoxLayout;
    legsRow->addWidget(lvLegs, 1);
    legsRow->addLayout(legButtons);

    // ---- one leg ----
    frLeg = Named(new QGroupBox(modFlightEdit::LegFrameCaption, this), "frLeg");
    cmDeparture = Named(new QComboBox(frLeg), "cmDeparture");
    cmArrival = Named(new QComboBox(frLeg), "cmArrival");
    cmDay = Named(new QComboBox(frLeg), "cmDay");
    // The day is exchanged with the session as an index into modFlightEdit::Days, both in
    // ChooseDay and through f.Day.
    for (const char* d : modFlightEdit::Days) cmDay->addItem(d);
    txtTime = Named(new QLineEdit(frLeg), "txtTime");
    txtLevel = Named(new QLineEdit(frLeg), "txtLevel");
    txtNumber = Named(new QLineEdit(frLeg), "txtNumber");
    ckUseNumber = Named(new QCheckBox("Use Flight N&umber", frLeg), "ckUseNumber");
    ckFixedETA = Named(new QCheckBox("Fi&xed ETA", frLeg), "ckFixedETA");
    ckTNG = Named(new QCheckBox("TNG", frLeg), "ckTNG");
    txtETA = Named(new QLineEdit(frLeg), "txtETA");
    lblDeparture = Label(frLeg, "lblDeparture", "&From", cmDeparture);
    lblArrival = Label(frLeg, "lblArrival", "T&o", cmArrival);
    lblDay = Label(frLeg, "lblDay", "Da&y", cmDay);
    lblTime = Label(frLeg, "lblTime", "&Time", txtTime);
    lblLevel = Label(frLeg, "lblLevel", "Flig&ht Level", txtLevel);
    lblNumber = Label(frLeg, "lblNumber", "Flight &Number", txtNumber);
    lblETA = Label(frLeg, "lblETA", "&ETA", txtETA);

    auto* legGrid = new QGridLayout(frLeg);
    legGrid->addWidget(lblDeparture, 0, 0);
    legGrid->addWidget(cmDeparture, 0, 1);
    legGrid->addWidget(lblArrival, 0, 2);
    legGrid->addWidget(cmArrival, 0, 3);
    legGrid->addWidget(lblDay, 0, 4);
    legGrid->addWidget(cmDay, 0, 5);
    legGrid->addWidget(lblTime, 1, 0);
    legGrid->addWidget(txtTime, 1, 1);
    legGrid->addWidget(lblETA, 1, 2);
    legGrid->addWidget(txtETA, 1, 3);
    legGrid->addWidget(lblLevel, 1, 4);
    legGrid->addWidget(txtLevel, 1, 5);
    legGrid->addWidget(lblNumber, 2, 0);
    legGrid->addWidget(txtNumber, 2, 1);
    legGrid->addWidget(ckUseNumber, 2, 2, 1, 2);
    auto* flags = new QHBoxLayout;
    flags->addWidget(ckFixedETA);
    flags->addWidget(ckTNG);
    legGrid->addLayout(flags, 2, 4, 1, 2);
    for (int c : {1, 3, 5}) legGrid->setColumnStretch(c, 1);

    // ---- checks and the two buttons ----
    ckAircraftRange = Named(new QCheckBox("check Aircraft range", this), "ckAircraftRange");
    ckFlightLevel = Named(new QCheckBox("check Flight Levels", this), "ckFlightLevel");
    ckFlightTimes = Named(new QCheckBox("check Flight Times", this), "ckFlightTimes");
    cmdOK = Named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = Named(new QPushButton("Cancel", this), "cmdCancel");
    cmdOK->setDefault(true);
    cmdCancel->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ckAircraftRange);
    bottom->addWidget(ckFlightLevel);
    bottom->addWidget(ckFlightTimes);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frFlight);
    layout->addWidget(lblLegs);
    layout->addLayout(legsRow, 1);
    layout->addWidget(frLeg);
    layout->addLayout(bottom);

    // Tab goes through the fields as they are laid out.
    QWidget* order[] = {cmAircraft, txtReg,   txtPercent, cmPeriod, cmZone,  opIFR,       opVFR,
                        lvLegs,     cmdAdd,   cmdDelete,  cmdUndo,  cmdPrint, cmDeparture, cmArrival,
                        cmDay,      txtTime,  txtETA,     txtLevel, txtNumber, ckUseNumber, ckFixedETA,
                        ckTNG,      ckAircraftRange, ckFlightLevel, ckFlightTimes, cmdOK, cmdCancel};
    // Chains consecutive pairs: 27 widgets give 26 setTabOrder calls, from cmAircraft through to
    // cmdCancel.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    resize(720, 560);

    // The filter must see focus-outs of the line edits and mouse presses on any control. The
    // list's viewport, which receives clicks on rows, is named as well.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    lvLegs->viewport()->installEventFilter(this);
}

void frmFlightEdit::Connect() {
    // textChanged also fires for setText from ShowSession; Typed ignores those calls through
    // syncing_.
    const auto fieldTyped = [this](QLineEdit* field) {
        connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) { Typed(field, text); });
    };
    for (QLineEdit* field : {txtReg, txtPercent, txtTime, txtETA, txtLevel, txtNumber}) fieldTyped(field);

    // activated is emitted only for the user's choice, not for setCurrentIndex in ShowSession, so
    // each choice reaches the session once.
    connect(cmAircraft, &QComboBox::activated, this, [this](int i) { Act([=, this] { session_.ChooseAircraft(i); }); });
    connect(cmPeriod, &QComboBox::activated, this,
            [this](int i) { Act([=, this] { session_.ChoosePeriod(FromQString(cmPeriod->itemText(i))); }); });
    connect(cmZone, &QComboBox::activated, this,
            [this](int i) { Act([=, this] { session_.ChooseZone(FromQString(cmZone->itemText(i))); }); });
    connect(cmDeparture, &QComboBox::activated, this,
            [this](int i) { Act([=, this] { session_.ChooseDeparture(FromQString(cmDeparture->itemText(i))); }); });
    connect(cmArrival, &QComboBox::activated, this,
            [this](int i) { Act([=, this] { session_.ChooseArrival(FromQString(cmArrival->itemText(i))); }); });
    connect(cmDay, &QComboBox::activated, this, [this](int i) { Act([=, this] { session_.ChooseDay(i); }); });
    // clicked, unlike toggled, is not emitted by setChecked, so ShowSession's updates do not call
    // these setters.
    connect(opIFR, &QRadioButton::clicked, this, [this] { Act([this] { session_.SetFlightRules(true); }); });
    connect(opVFR, &QRadioButton::clicked, this, [this] { Act([this] { session_.SetFlightRules(false); }); });
    connect(ckFixedETA, &QCheckBox::clicked, this, [this](bool on) { Act([=, this] { session_.SetFixedEta(on); }); });
    connect(ckTNG, &QCheckBox::clicked, this, [this](bool on) { Act([=, this] { session_.SetTouchAndGo(on); }); });
    connect(ckUseNumber, &QCheckBox::clicked, this, [this](bool on) { Act([=, this] { session_.SetUseNumber(on); }); });
    // These write the flag directly, without Act, so toggling a check does not force the field
    // being typed in to be checked. Calls raised by ShowSession write back the value it just read.
    connect(ckAircraftRange, &QCheckBox::toggled, this, [this](bool on) { session_.CheckRange = on; });
    connect(ckFlightLevel, &QCheckBox::toggled, this, [this](bool on) { session_.CheckLevels = on; });
    connect(ckFlightTimes, &QCheckBox::toggled, this, [this](bool on) { session_.CheckTimes = on; });
    // Fires when ShowSession rebuilds or selects rows, hence the syncing_ test. A null item gives
    // row -1.
    connect(lvLegs, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (syncing_) return;
        const int row = item ? lvLegs->indexOfTopLevelItem(item) : -1;
        Act([=, this] { session_.SelectRow(row); });
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Act([this] { session_.Add(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Act([this] { session_.Delete(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Act([this] { session_.Print(); }); });
    // Undo bypasses Act, so a refused text cannot block it. With dirty_ emptied, the restored
    // values overwrite every field through ShowSession.
    connect(cmdUndo, &QPushButton::clicked, this, [this] {
        // Undo throws away what is being typed as well.
        dirty_.clear();
        session_.Undo();
        ShowSession();
    });
    // The dialog stays open when Ok() refuses; Act then shows the session as it stands.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Act([this] {
            if (session_.Ok()) accept();
        });
    });
    // No commit runs here, and the focus-out filter also skips the check when focus moves to
    // cmdCancel.
    connect(cmdCancel, &QPushButton::clicked, this, &frmFlightEdit::reject);
}

// Only stores the raw text; nothing is validated until CommitField. For example, typing "25:0"
// into txtTime calls SetTimeText("25:0"), and the field stays dirty until it is left or an action
// runs.
void frmFlightEdit::Typed(QLineEdit* field, const QString& text) {
    if (syncing_) return;
    dirty_.insert(field);
    std::string value;
    if (!Windows1252FromQString(text, value)) {
        // The free texts keep what was typed until the field is left, where a
        // letter the plan file cannot hold is refused whole; in a number or a
        // time the "?" fails the field's own check.
        if (field == txtReg || field == txtNumber) return;
        value = FromQString(text);
    }
    if (field == txtReg)
        session_.SetRegistrationText(std::move(value));
    else if (field == txtPercent)
        session_.SetPercentText(std::move(value));
    else if (field == txtTime)
        session_.SetTimeText(std::move(value));
    else if (field == txtETA)
        session_.SetEtaText(std::move(value));
    else if (field == txtLevel)
        session_.SetLevelText(std::move(value));
    else if (field == txtNumber)
        session_.SetNumberText(std::move(value));
    // Other controls may depend on the typed text. SetText leaves this field alone while its text
    // equals the session's, so the cursor does not jump.
    ShowSession();
}

// Returns true at once for a field that is not dirty. checking_ stops focus changes and message
// boxes raised during the check from re-entering through the filter or Act.
bool frmFlightEdit::CommitField(QLineEdit* field) {
    if (!dirty_.count(field)) return true;
    checking_ = true;
    // The registration and the flight number are free texts: a letter the plan
    // file cannot hold is refused before their checks (as "?" it would be
    // written as another text), and the box shows the stored text again.
    if (field == txtReg || field == txtNumber) {
        const bool reg = field == txtReg;
        // On refusal the stored text comes back, the field is no longer dirty, and the focus
        // returns with the text selected. The false result drops the action that asked for the
        // commit.
        if (!StorableText(field->text(), reg ? "registration" : "flight number", "the flight plan file", RefOf(this))) {
            if (reg)
                session_.RestoreRegistrationText();
            else
                session_.RestoreNumberText();
            dirty_.erase(field);
            ShowSession();
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
            checking_ = false;
            return false;
        }
    }
    bool ok = true;
    if (field == txtReg) {
        ok = session_.ValidateRegistration();
        if (ok) session_.CommitRegistration();
    } else if (field == txtPercent) {
        ok = session_.ValidatePercent();
        if (ok) session_.CommitPercent();
    } else if (field == txtTime) {
        ok = session_.ValidateTime();
        if (ok) session_.CommitTime();
    } else if (field == txtETA) {
        ok = session_.ValidateEta();
    } else if (field == txtLevel) {
        ok = session_.ValidateLevel();
        if (ok) session_.CommitLevel();
    } else if (field == txtNumber) {
        ok = session_.ValidateNumber();
        if (ok) session_.CommitNumber();
    }
    // A refused field stays dirty and keeps the focus with its text selected, so typing replaces
    // it. An accepted field is shown again from the session.
    if (ok) {
        dirty_.erase(field);
        ShowSession();
    } else {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    checking_ = false;
    return ok;
}

// For example, with txtTime focused and txtLevel also dirty, txtTime is checked first. Each
// success erases its entry, so the loop ends, and the first failure returns false with the rest
// still dirty.
bool frmFlightEdit::CommitPending() {
    // The field being typed in first, then any other left unchecked.
    if (auto* focused = qobject_cast<QLineEdit*>(focusWidget()); focused && !CommitField(focused)) return false;
    while (!dirty_.empty())
        if (!CommitField(*dirty_.begin())) return false;
    return true;
}

// Calls raised by ShowSession or during a check are dropped. ShowSession runs even when the commit
// fails, so a control the user changed, such as cmAircraft after a refused time, returns to the
// session's value.
void frmFlightEdit::Act(const std::function<void()>& action) {
    if (syncing_ || checking_) return;
    if (CommitPending()) action();
    ShowSession();
}

bool frmFlightEdit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusOut: {
            auto* field = qobject_cast<QLineEdit*>(watched);
            // A field that is not dirty needs no check. During a check, the focus moves made by
            // messages and setFocus must not start another one.
            if (!field || checking_ || !dirty_.count(field)) break;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving the window (a message, a popup) is not leaving the field.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                reason == Qt::MenuBarFocusReason)
                break;
            // Cancel and Undo throw the typed text away: they need no check.
            QWidget* next = QApplication::focusWidget();
            if (next == cmdCancel || next == cmdUndo) break;
            // After a refusal caused by a click, the press that follows would otherwise act on the
            // clicked control. The zero timer clears the flag once the queued events are handled,
            // so a later press is not eaten.
            if (!CommitField(field) && reason == Qt::MouseFocusReason) {
                // The press that moved the focus follows at once; it is over when
                // the events in hand are.
                swallowPress_ = true;
                QTimer::singleShot(0, this, [this] { swallowPress_ = false; });
            }
            break;
        }
        // Returning true keeps the press, or double click, from reaching its widget.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (swallowPress_) {
                swallowPress_ = false;
                return true;
            }
            break;
        case QEvent::KeyRelease:
            // Delete and Insert on the list act as the buttons do, only while those buttons are
            // enabled, which follows the session's DeleteEnabled and AddEnabled.
            if (watched == lvLegs) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Delete && cmdDelete->isEnabled())
                    Act([this] { session_.Delete(); });
                else if (key == Qt::Key_Insert && cmdAdd->isEnabled())
                    Act([this] { session_.Add(); });
            }
            break;
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and cmdCancel call this directly with closedByFrame_ false. The close box reaches it
// through QDialog::closeEvent, which calls reject, while closeEvent below has set the flag.
void frmFlightEdit::reject() {
    // Escape and Cancel cancel; the close box only closes.
    if (!closedByFrame_)
        session_.Cancel();
    else
        session_.Close();
    QDialog::reject();
}

void frmFlightEdit::closeEvent(QCloseEvent* event) {
    // spontaneous is true for a close that comes from the window system, such as the close box,
    // and false for close() called in code. The flag is cleared after the base handler, so a later
    // Escape counts as Cancel again.
    closedByFrame_ = event->spontaneous();
    QDialog::closeEvent(event);
    closedByFrame_ = false;
}

void frmFlightEdit::ShowSession() {
    // The previous value is restored at the end rather than cleared, so a nested call leaves an
    // outer ShowSession still marked as syncing.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    const FlightEditSession& s = session_;

    SetItems(cmAircraft, s.AircraftItems());
    // The index refers to the list SetItems has just made from AircraftItems.
    cmAircraft->setCurrentIndex(s.AircraftItem());
    SetText(txtReg, s.RegistrationText());
    SetText(txtPercent, s.PercentText());
    // The stored period in any case selects its item; one that is none of them shows as typed.
    cmPeriod->setPlaceholderText(s.PeriodItem() < 0 ? ToQString(s.PeriodText()) : QString());
    cmPeriod->setCurrentIndex(s.PeriodItem());
    SelectText(cmZone, s.ZoneText());
    opIFR->setChecked(s.Ifr());
    opVFR->setChecked(!s.Ifr());
    ckAircraftRange->setChecked(s.CheckRange);
    ckFlightLevel->setChecked(s.CheckLevels);
    ckFlightTimes->setChecked(s.CheckTimes);

    const auto& rows = s.Rows();
    // Items are recreated only when the row count changes; otherwise cells are updated in place,
    // keeping the current row. For example, going from 3 rows to 4 clears the list and makes 4
    // empty items, which the loop below fills.
    if (lvLegs->topLevelItemCount() != static_cast<int>(rows.size())) {
        lvLegs->clear();
        for (size_t i = 0; i < rows.size(); ++i) new QTreeWidgetItem(lvLegs);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = lvLegs->topLevelItem(static_cast<int>(i));
        const modFlightEdit::tLegRow& r = rows[i];
        int column = 0;
        // column++ compares column c, and then column - 1 is that same c for setText.
        for (const std::string* cell : {&r.From, &r.To, &r.Depart, &r.Arrive, &r.FlightNumber, &r.FlightLevel})
            if (item->text(column++) != ToQString(*cell)) item->setText(column - 1, ToQString(*cell));
    }
    // A row of -1 clears both the current item and the selection.
    if (s.SelectedRow() >= 0) {
        QTreeWidgetItem* item = lvLegs->topLevelItem(s.SelectedRow());
        lvLegs->setCurrentItem(item);
        lvLegs->scrollToItem(item);
    } else {
        lvLegs->setCurrentItem(nullptr);
        lvLegs->clearSelection();
    }

    const modFlightEdit::tLegFrame& f = s.Frame();
    frLeg->setEnabled(f.Enabled);
    frLeg->setTitle(ToQString(f.Caption));
    // Both boxes share one airport list. SelectText follows SetItems because a rebuild clears the
    // selection.
    SetItems(cmDeparture, s.AirportItems());
    SetItems(cmArrival, s.AirportItems());
    SelectText(cmDeparture, f.Departure);
    SelectText(cmArrival, f.Arrival);
    cmDay->setCurrentIndex(f.Day);
    lblDay->setEnabled(f.DayEnabled);
    cmDay->setEnabled(f.DayEnabled);
    SetText(txtTime, f.Time);
    SetText(txtETA, f.Eta);
    lblETA->setEnabled(f.EtaEnabled);
    txtETA->setEnabled(f.EtaEnabled);
    SetText(txtLevel, f.Level);
    SetText(txtNumber, f.Number);
    ckUseNumber->setChecked(f.UseNumber);
    ckFixedETA->setChecked(f.FixedEta);
    ckTNG->setChecked(f.TouchAndGo);
    // These enabled states also gate the Delete and Insert keys in eventFilter.
    cmdAdd->setEnabled(s.AddEnabled());
    cmdDelete->setEnabled(s.DeleteEnabled());
    syncing_ = wasSyncing;
}
