/*
 * A single, reused editor window over the installed aircraft table gFSAircraft: a sortable list of
 * records above a panel of fields for the record shown, with an FSAircraftEditSession doing the
 * checks, changes, undo, parking assignment and saving. Moving to another row first commits every
 * typed field to the record shown until then, and then fills the panel from the new record. Each
 * box also commits when it loses focus, and speed and radius can refuse a value and take the focus
 * back. mFilling silences the handlers while the code itself writes into controls, leaving_ stops
 * a focus change from starting a second commit, and refusedLeave_ holds off row changes until a
 * refused box has the focus again.
 */
#include "ui/aircraftedit/frmFSAircraftEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "core/model/NameLists.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/aircraftedit/AircraftListModel.h"
#include "ui/aircraftedit/frmSelectATCParkingMode.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"
#include "ui/shell/frmTextEdit.h"

using AircraftEdit::NameEdit;
using AircraftEdit::TextField;

namespace {

// The file every typed text of the editor is written to.
constexpr std::string_view kCfgFile = "aircraft.cfg";

// gFSVersion is compared with this value: only there are the parking type and code fields and the
// parking assignment usable.
constexpr int32_t kFS2004 = 2;

// One window for the process. The guarded pointer reads as null once the window is deleted, so
// ShowDialog builds a new one.
QPointer<frmFSAircraftEdit>& TheInstance() {
    static QPointer<frmFSAircraftEdit> instance;
    return instance;
}

// Sets the object name and returns the same pointer, so that construction, naming and colouring
// can be chained.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A red caption marks a field whose value, as the frame's title says, applies to all variations.
QLabel* RedLabel(QLabel* label) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(p);
    return label;
}

// Editable with NoInsert: typed text stays in the edit line and never becomes a list entry, so
// each list keeps only the names it was filled with.
QComboBox* EditableCombo(QWidget* parent, const char* name) {
    auto* combo = Named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

}  // namespace

frmFSAircraftEdit::frmFSAircraftEdit(QWidget* owner) : QDialog(owner), session_(nullptr) {
    setObjectName("frmFSAircraftEdit");
    setWindowTitle("Flight Simulator - Aircraft Editor");
    session_.SetOwner(RefOf(this));
    BuildWindow();
}

frmFSAircraftEdit* frmFSAircraftEdit::Instance() { return TheInstance().data(); }

void frmFSAircraftEdit::BuildWindow() {
    lblProject = Named(new QLabel("Available &Aircraft", this), "lblProject");
    lvAircrafts = Named(new QTreeView(this), "lvAircrafts");
    lvAircrafts->setRootIsDecorated(false);
    lvAircrafts->setUniformRowHeights(true);
    lvAircrafts->setAllColumnsShowFocus(true);
    lvAircrafts->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAircrafts->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvAircrafts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAircrafts->setMinimumHeight(140);
    lblProject->setBuddy(lvAircrafts);
    model_ = new AircraftListModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    // With the dynamic sort off, edits shown through RefreshRows do not move rows under the user;
    // the order changes only when sort() is called again.
    sorted_->setDynamicSortFilter(false);
    sorted_->setSortCaseSensitivity(Qt::CaseInsensitive);
    lvAircrafts->setModel(sorted_);
    lvAircrafts->header()->setSectionsClickable(true);
    lvAircrafts->header()->setSortIndicatorShown(true);
    lvAircrafts->header()->setStretchLastSection(true);

    frAircraft = Named(
        new QGroupBox("Edit Aircraft (red colored captions mean that their values are used for all variations)", this),
        "frAircraft");
    QFont tahoma("Tahoma");
    frAircraft->setFont(tahoma);

    lblTitle = Named(new QLabel("&Title", frAircraft), "lblTitle");
    txtTitle = Named(new QLineEdit(frAircraft), "txtTitle");
    lblAirline = Named(new QLabel("Air&line", frAircraft), "lblAirline");
    cmAirline = EditableCombo(frAircraft, "cmAirline");
    lblClass = RedLabel(Named(new QLabel("Aircraft &Class", frAircraft), "lblClass"));
    cmClass = Named(new QComboBox(frAircraft), "cmClass");
    const auto& classes = AircraftEdit::ClassChoices();
    // Each class entry carries its list position as its data.
    for (size_t k = 0; k < classes.size(); ++k) cmClass->addItem(ToQString(classes[k]), static_cast<int>(k));
    lblATCModel = RedLabel(Named(new QLabel("ATC &Model", frAircraft), "lblATCModel"));
    cmATCModel = EditableCombo(frAircraft, "cmATCModel");
    lblATCType = RedLabel(Named(new QLabel("ATC T&ype", frAircraft), "lblATCType"));
    cmATCType = EditableCombo(frAircraft, "cmATCType");
    lblATCID = Named(new QLabel("ATC &ID", frAircraft), "lblATCID");
    txtATCID = Named(new QLineEdit(frAircraft), "txtATCID");
    lblATCParkingTypes = Named(new QLabel("ATC Parking Types (Gate, Ramp, etc.)", frAircraft), "lblATCParkingTypes");
    cmATCParkingTypes = EditableCombo(frAircraft, "cmATCParkingTypes");
    lblATCParkingCodes = Named(new QLabel("ATC Parking Codes", frAircraft), "lblATCParkingCodes");
    cmATCParkingCodes = EditableCombo(frAircraft, "cmATCParkingCodes");
    lblFlightNumber = Named(new QLabel("ATC Flight &Number", frAircraft), "lblFlightNumber");
    txtFlightNumber = Named(new QLineEdit(frAircraft), "txtFlightNumber");
    lblManufacturer = Named(new QLabel("&UI Manufacturer", frAircraft), "lblManufacturer");
    txtManufacturer = Named(new QLineEdit(frAircraft), "txtManufacturer");
    lblType = Named(new QLabel("UI Typ&e", frAircraft), "lblType");
    txtType = Named(new QLineEdit(frAircraft), "txtType");
    lblVariation = Named(new QLabel("UI &Variation", frAircraft), "lblVariation");
    txtVariation = Named(new QLineEdit(frAircraft), "txtVariation");
    lblSpeed = RedLabel(Named(new QLabel("Cruise &Speed", frAircraft), "lblSpeed"));
    txtSpeed = Named(new QLineEdit(frAircraft), "txtSpeed");
    ckVisualDamage = Named(new QCheckBox("Visual Dama&ge", frAircraft), "ckVisualDamage");
    ckHeavy = Named(new QCheckBox("&Heavy", frAircraft), "ckHeavy");
    lblRadius = RedLabel(Named(new QLabel("&Radius (m)", frAircraft), "lblRadius"));
    txtRadius = Named(new QLineEdit(frAircraft), "txtRadius");
    lblModelFile = Named(new QLabel("M&odel", frAircraft), "lblModelFile");
    txtModelFile = Named(new QLineEdit(frAircraft), "txtModelFile");
    lblSim = Named(new QLabel("AIR &File", frAircraft), "lblSim");
    txtSim = Named(new QLineEdit(frAircraft), "txtSim");
    lblTexture = Named(new QLabel("Te&xture", frAircraft), "lblTexture");
    txtTexture = Named(new QLineEdit(frAircraft), "txtTexture");
    lblAIRType = RedLabel(Named(new QLabel("Aircraft Type (AIR File)", frAircraft), "lblAIRType"));
    cmAIRType = Named(new QComboBox(frAircraft), "cmAIRType");
    for (const std::string& t : AircraftEdit::AirTypeChoices()) cmAIRType->addItem(ToQString(t));

    auto* grid = new QGridLayout(frAircraft);
    grid->setVerticalSpacing(2);
    // Each field is its label above its control.
    auto field = [&](int row, int col, QLabel* label, QWidget* control, int span = 1) {
        if (label) {
            label->setBuddy(control);
            grid->addWidget(label, row * 2, col, 1, span);
        }
        grid->addWidget(control, row * 2 + 1, col, 1, span);
    };
    field(0, 0, lblTitle, txtTitle, 2);
    field(0, 2, lblClass, cmClass);
    field(1, 0, lblAirline, cmAirline);
    field(1, 1, lblATCModel, cmATCModel);
    field(1, 2, lblATCType, cmATCType);
    field(2, 0, lblATCID, txtATCID);
    field(2, 1, lblFlightNumber, txtFlightNumber);
    field(2, 2, lblSpeed, txtSpeed);
    field(3, 0, lblATCParkingTypes, cmATCParkingTypes);
    field(3, 1, lblATCParkingCodes, cmATCParkingCodes, 2);
    field(4, 0, lblManufacturer, txtManufacturer);
    field(4, 1, lblType, txtType);
    field(4, 2, lblVariation, txtVariation);
    field(5, 0, lblModelFile, txtModelFile);
    field(5, 1, lblTexture, txtTexture);
    field(5, 2, lblSim, txtSim);
    field(6, 0, lblRadius, txtRadius);
    field(6, 1, lblAIRType, cmAIRType);
    auto* checks = new QHBoxLayout;
    checks->addWidget(ckVisualDamage);
    checks->addWidget(ckHeavy);
    checks->addStretch(1);
    // Grid row 13 is the control row of field row 6, so the check boxes sit beside Radius and the
    // AIR type in column 2.
    grid->addLayout(checks, 13, 2);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);

    cmdEditDescription = Named(new QPushButton("&Description", this), "cmdEditDescription");
    cmdEditPerformance = Named(new QPushButton("&Performance", this), "cmdEditPerformance");
    cmdACTypeDat = Named(new QPushButton("Create 'AircraftTypes.dat'", this), "cmdACTypeDat");
    cmdATCParking = Named(new QPushButton("Assign Parking Codes/Types", this), "cmdATCParking");
    cmdSave = Named(new QPushButton("Save", this), "cmdSave");
    cmdUndo = Named(new QPushButton("Undo", this), "cmdUndo");
    cmdCancel = Named(new QPushButton("Close", this), "cmdCancel");
    cmdSave->setDefault(true);
    cmdSave->setEnabled(false);
    cmdUndo->setEnabled(false);
    // Save alone stays the Enter button; focusing another button does not make it the default.
    for (QPushButton* b : {cmdEditDescription, cmdEditPerformance, cmdACTypeDat, cmdATCParking, cmdUndo, cmdCancel})
        b->setAutoDefault(false);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {cmdEditDescription, cmdEditPerformance, cmdACTypeDat, cmdATCParking}) tools->addWidget(b);
    tools->addStretch(1);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdUndo, cmdCancel}) commands->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProject);
    layout->addWidget(lvAircrafts, 1);
    layout->addWidget(frAircraft);
    layout->addLayout(tools);
    layout->addLayout(commands);
    resize(900, 760);

    connect(lvAircrafts->header(), &QHeaderView::sectionClicked, this, &frmFSAircraftEdit::lvAircrafts_ColumnClick);
    // A double-click opens the cfg file of the shown record.
    connect(lvAircrafts, &QTreeView::doubleClicked, this, [this] { lvAircrafts_DblClick(); });
    connect(lvAircrafts->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Ignored while the code itself moves the current row, and while a refused box is
                // waiting to get the focus back. If committing fails, the panel keeps the old
                // record; KeepFocusIn then moves the list back to it.
                if (mFilling || refusedLeave_) return;
                // What was typed belongs to the record shown until now.
                if (!CommitFocusedEdit()) return;
                lvAircrafts_ItemClick(current.isValid() ? RecordAtRow(current.row()) : -1);
            });
    connect(cmdSave, &QPushButton::clicked, this, &frmFSAircraftEdit::cmdSave_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &frmFSAircraftEdit::cmdUndo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFSAircraftEdit::cmdCancel_Click);
    connect(cmdACTypeDat, &QPushButton::clicked, this, &frmFSAircraftEdit::cmdACTypeDat_Click);
    connect(cmdATCParking, &QPushButton::clicked, this, &frmFSAircraftEdit::cmdATCParking_Click);
    connect(cmdEditDescription, &QPushButton::clicked, this, &frmFSAircraftEdit::cmdEditDescription_Click);
    connect(cmdEditPerformance, &QPushButton::clicked, this, &frmFSAircraftEdit::cmdEditPerformance_Click);
    connect(ckHeavy, &QCheckBox::clicked, this, &frmFSAircraftEdit::ckHeavy_Click);
    connect(ckVisualDamage, &QCheckBox::clicked, this, &frmFSAircraftEdit::ckVisualDamage_Click);
    // activated is emitted only for the user's own choice, so setCurrentIndex calls made while
    // filling do not commit anything.
    connect(cmAIRType, &QComboBox::activated, this, &frmFSAircraftEdit::cmAIRType_Click);
    connect(cmClass, &QComboBox::activated, this, &frmFSAircraftEdit::cmClass_Click);
    connect(cmATCModel, &QComboBox::activated, this, &frmFSAircraftEdit::cmATCModel_Click);
    connect(cmATCType, &QComboBox::activated, this, &frmFSAircraftEdit::cmATCType_Click);
    connect(cmAirline, &QComboBox::activated, this, &frmFSAircraftEdit::cmAirline_Click);
    connect(cmATCParkingCodes, &QComboBox::activated, this, &frmFSAircraftEdit::cmATCParkingCodes_Click);
    connect(cmATCParkingTypes, &QComboBox::activated, this, &frmFSAircraftEdit::cmATCParkingTypes_Click);

    // Losing the focus in these controls reaches eventFilter, which commits their text to the
    // shown record. The check boxes and the class combo are not filtered; they commit when clicked
    // or chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{txtTitle, txtATCID, txtFlightNumber, txtManufacturer, txtType,
                                                      txtVariation, txtSpeed, txtRadius, txtModelFile, txtTexture,
                                                      txtSim, cmAIRType, cmATCModel, cmATCType, cmAirline,
                                                      cmATCParkingCodes, cmATCParkingTypes})
        w->installEventFilter(this);
    // The window starts with an empty, disabled panel until a record is shown.
    lvAircrafts_ItemClick(-1);
}

// ---------------------------------------------------------------------------
// Opening and the Tools menu

int32_t frmFSAircraftEdit::ShowDialog(QWidget* owner) {
    // The window from an earlier opening is reused; it is created on the first call with `owner`
    // as its parent.
    QPointer<frmFSAircraftEdit>& instance = TheInstance();
    if (!instance) instance = new frmFSAircraftEdit(owner);
    frmFSAircraftEdit* w = instance.data();
    w->closing_ = false;
    // The rows of the last opening name records of the table the scan replaces.
    w->model_->SetRows({}, false);
    // With no key, FillAircraftList starts at the top row instead of a record from the last
    // opening.
    w->mSelectedKey.clear();
    // When Open fails, the window is not shown and the result is 0.
    if (!w->session_.Open()) return 0;
    w->Form_Load();
    w->FillAircraftList();
    w->cmdSave->setEnabled(false);
    w->cmdUndo->setEnabled(false);
    RunModal(w);
    // 1 only when the session saved during this opening.
    return w->session_.Saved() ? 1 : 0;
}

void frmFSAircraftEdit::mnuToolsAircraftEditor_Click(MainWindowSeam* main) {
    const int32_t result = ShowDialog(main->Window());
    // The trees hold nodes only while a plan is open.
    if (main->AircraftTreesEmpty()) return;
    // Any result other than 1 means there was no save, and the trees still have to be rebuilt.
    if (result != 1) {
        // Opening the editor scanned the aircraft again: the trees' nodes point
        // into the table they were built from, so they are rebuilt over the new
        // one with the user's ticks kept by title, even without a save.
        main->RefillAircraftTreesKeepingTicks();
        return;
    }
    BusyScope busy(RefOf(main));
    UI().ProgressStep("Refreshing ...", 2, 1);
    UI().DoEvents();
    // The trees are built from the table as the editor left it: no new scan.
    main->RefreshPlanViews();
}

// Refills the name combos with no choice, so that a record's own text shows in the edit line.
// Parking choices exist only at kFS2004, and each parking code entry stores its rule number as
// data, which lvAircrafts_ItemClick and cmATCParkingCodes_Click read. mFilling is restored rather
// than cleared, so a call made during another fill keeps that fill's guard.
void frmFSAircraftEdit::Form_Load() {
    const bool wasFilling = mFilling;
    mFilling = true;
    auto fill = [](QComboBox* combo, const std::vector<std::string>& names) {
        combo->clear();
        for (const std::string& n : names) combo->addItem(ToQString(n));
        combo->setCurrentIndex(-1);
    };
    fill(cmAirline, gAirlineNames);
    fill(cmATCModel, gATCModelNames);
    fill(cmATCType, gATCTypeNames);
    const bool fs2004 = gFSVersion == kFS2004;
    cmATCParkingCodes->clear();
    cmATCParkingTypes->clear();
    if (fs2004) {
        for (const AircraftEdit::ParkingCodeChoice& c : AircraftEdit::ParkingCodeChoices())
            cmATCParkingCodes->addItem(ToQString(c.Text), static_cast<int>(c.Rule));
        for (const std::string& t : AircraftEdit::ParkingTypeChoices()) cmATCParkingTypes->addItem(ToQString(t));
        // The parking assignment also needs at least one parking rule loaded.
        cmdATCParking->setEnabled(!gParkingSpecs.empty());
    } else {
        cmdATCParking->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblATCParkingTypes, cmATCParkingTypes, lblATCParkingCodes,
                                                      cmATCParkingCodes})
        w->setEnabled(fs2004);
    mFilling = wasFilling;
}

// ---------------------------------------------------------------------------
// The list

int32_t frmFSAircraftEdit::RecordAtRow(int row) const {
    // A displayed row becomes a gFSAircraft index through the proxy and then the model; a row past
    // the end gives -1.
    const QModelIndex proxy = sorted_->index(row, 0);
    if (!proxy.isValid()) return -1;
    return model_->RecordOf(sorted_->mapToSource(proxy).row());
}

int32_t frmFSAircraftEdit::CurrentRecord() const {
    // mSelectedKey is "#" followed by the record number, written by lvAircrafts_ItemClick.
    // Example: "#12" gives 12 while the list still has a row for record 12. A short key, a missing
    // "#", a non-number or a record no longer listed gives -1, and every edit handler then does
    // nothing.
    if (mSelectedKey.size() < 2 || mSelectedKey[0] != '#') return -1;
    const auto record = TryParseInt32(std::string_view(mSelectedKey).substr(1));
    if (!record || model_->RowOf(*record) < 0) return -1;
    return *record;
}

void frmFSAircraftEdit::SelectRecord(int32_t record) {
    const int row = model_->RowOf(record);
    // A record not in the list leaves the current row as it is.
    if (row < 0) return;
    const QModelIndex index = sorted_->mapFromSource(model_->index(row, 0));
    lvAircrafts->setCurrentIndex(index);
    lvAircrafts->scrollTo(index);
}

void frmFSAircraftEdit::FillAircraftList() {
    mFilling = true;
    // The session rebuilds the list of records to show, and the model takes them with an error
    // column when gFSAircraftProblems is set.
    session_.RebuildListed();
    const bool hadErrors = model_->HasErrorColumn();
    model_->SetRows(session_.Listed(), gFSAircraftProblems);
    // The error column's width is set only when the column first appears, so a width the user set
    // is kept across refills.
    if (gFSAircraftProblems && !hadErrors) lvAircrafts->setColumnWidth(5, 233);
    // The default widths are applied only while the title column is narrower than 220, so wider
    // columns set by the user survive later refills.
    if (lvAircrafts->columnWidth(0) < 220) {
        lvAircrafts->setColumnWidth(0, 260);
        for (int c = 1; c <= 4; ++c) lvAircrafts->setColumnWidth(c, 95);
    }
    mFilling = false;
    // The chosen sort survives refills; with no chosen column, the model's own order is shown.
    if (sortOn_) {
        sorted_->sort(sortColumn_, sortOrder_);
        lvAircrafts->header()->setSortIndicator(sortColumn_, sortOrder_);
    } else {
        sorted_->sort(-1);
    }
    UI().DoEvents();
    // A refill after Undo or the parking assignment keeps the row the user was
    // on; the first opening (no row yet) starts at the top.
    int32_t shown = CurrentRecord();
    if (shown < 0) shown = RecordAtRow(0);
    // The row is selected under mFilling, so the currentRowChanged handler neither commits nor
    // fills; the panel is filled once by the call that follows.
    mFilling = true;
    if (shown >= 0) SelectRecord(shown);
    mFilling = false;
    lvAircrafts_ItemClick(shown);
}

void frmFSAircraftEdit::RefreshRows() { model_->RefreshAll(); }

void frmFSAircraftEdit::EnableEditControls(bool enabled) {
    frAircraft->setEnabled(enabled);
    for (QWidget* w : frAircraft->findChildren<QWidget*>()) w->setEnabled(enabled);
    const bool parking = enabled && gFSVersion == kFS2004;
    for (QWidget* w : std::initializer_list<QWidget*>{lblATCParkingTypes, cmATCParkingTypes, lblATCParkingCodes,
                                                      cmATCParkingCodes})
        w->setEnabled(parking);
    cmdEditDescription->setEnabled(enabled);
    cmdEditPerformance->setEnabled(enabled);
}

void frmFSAircraftEdit::ShowRadius(int32_t radius) {
    const bool known = radius != -1;
    lblRadius->setEnabled(known);
    txtRadius->setEnabled(known);
    txtRadius->setText(known ? QString::number(radius) : QString());
    txtRadius->setToolTip(ToQString(AircraftEdit::RadiusFeetText(radius)));
}

void frmFSAircraftEdit::ShowAirType(int32_t airType) {
    const bool known = airType >= 0 && airType < cmAIRType->count();
    lblAIRType->setEnabled(known);
    cmAIRType->setEnabled(known);
    cmAIRType->setCurrentIndex(known ? airType : -1);
}

void frmFSAircraftEdit::lvAircrafts_ItemClick(int32_t record) {
    const bool wasFilling = mFilling;
    mFilling = true;
    // An out-of-range record, or one that has no row in the list, clears and disables the panel
    // and empties Tag; mSelectedKey is left as it was.
    if (record < 0 || static_cast<size_t>(record) >= gFSAircraft.size() || model_->RowOf(record) < 0) {
        EnableEditControls(false);
        for (QLineEdit* box : {txtTitle, txtATCID, txtFlightNumber, txtManufacturer, txtType, txtVariation, txtRadius,
                               txtSpeed, txtModelFile, txtSim, txtTexture})
            box->clear();
        txtRadius->setToolTip({});
        for (QComboBox* combo : {cmATCType, cmATCModel, cmAirline}) combo->setEditText({});
        cmClass->setCurrentIndex(0);
        ckHeavy->setChecked(false);
        ckVisualDamage->setChecked(false);
        lvAircrafts->setProperty("Tag", QString());
        mFilling = wasFilling;
        return;
    }
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(record)];
    EnableEditControls(true);
    UI().DoEvents();
    txtTitle->setText(ToQString(r.Title));
    // Index -1 first, so the edit line shows the record's own text rather than a list entry that
    // happened to be chosen before.
    cmAirline->setCurrentIndex(-1);
    cmAirline->setEditText(ToQString(r.AtcAirline));
    // A class index from 1 to 8 selects that entry; any other value shows entry 0.
    cmClass->setCurrentIndex(r.ClassIndex >= 1 && r.ClassIndex <= 8 ? r.ClassIndex : 0);
    cmATCModel->setCurrentIndex(-1);
    cmATCModel->setEditText(ToQString(r.AtcModel));
    cmATCType->setCurrentIndex(-1);
    cmATCType->setEditText(ToQString(r.AtcType));
    txtATCID->setText(ToQString(r.AtcId));
    txtFlightNumber->setText(ToQString(r.AtcFlightNumber));
    txtManufacturer->setText(ToQString(r.UiManufacturer));
    txtType->setText(ToQString(r.UiType));
    txtVariation->setText(ToQString(r.UiVariation));
    txtSpeed->setText(QString::number(r.CfgCruiseSpeed));
    ckVisualDamage->setChecked(r.VisualDamage);
    ckHeavy->setChecked(r.AtcHeavy);
    txtModelFile->setText(ToQString(r.Model));
    txtSim->setText(ToQString(r.Sim));
    txtTexture->setText(ToQString(r.Texture));
    if (gFSVersion == kFS2004) {
        cmATCParkingTypes->setCurrentIndex(-1);
        cmATCParkingTypes->setEditText(ToQString(r.AtcParkingTypes));
        cmATCParkingCodes->setCurrentIndex(-1);
        // The record's codes are compared, ignoring case, with each entry's rule codes. The first
        // match is selected, so a later commit reads its rule; with no match the record's text is
        // shown without a rule.
        int match = -1;
        for (int k = 0; k < cmATCParkingCodes->count() && match < 0; ++k) {
            const int rule = cmATCParkingCodes->itemData(k).toInt();
            if (rule >= 0 && static_cast<size_t>(rule) < gParkingSpecs.size() &&
                EqualsNoCase(gParkingSpecs[static_cast<size_t>(rule)].ParkingCodes, r.AtcParkingCodes))
                match = k;
        }
        if (match >= 0)
            cmATCParkingCodes->setCurrentIndex(match);
        else
            cmATCParkingCodes->setEditText(ToQString(r.AtcParkingCodes));
    }
    ShowRadius(r.Radius);
    ShowAirType(r.AirType);
    // Only the box with the focus shows its text selected; the others select
    // theirs when the focus enters them.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget()); box && frAircraft->isAncestorOf(box)) box->selectAll();
    // Tag holds the record's cfg path, which the double-click handler opens.
    lvAircrafts->setProperty("Tag", QStringFromPath(r.CfgPath));
    // The key is written last, once the panel shows this record, so CurrentRecord names the record
    // the boxes were filled from.
    mSelectedKey = QString("#%1").arg(record).toStdString();
    mFilling = wasFilling;
}

void frmFSAircraftEdit::lvAircrafts_ColumnClick(int column) {
    // Clicking the column that is already sorted flips the order; another column starts ascending
    // and turns sorting on, and that choice stays for later refills. Example: click 2 gives
    // ascending, click 2 again gives descending, click 0 gives ascending on column 0.
    if (column == sortColumn_ && sortOn_) {
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        sortColumn_ = column;
        sortOrder_ = Qt::AscendingOrder;
        sortOn_ = true;
    }
    sorted_->sort(sortColumn_, sortOrder_);
    lvAircrafts->header()->setSortIndicator(sortColumn_, sortOrder_);
    if (lvAircrafts->currentIndex().isValid()) lvAircrafts->scrollTo(lvAircrafts->currentIndex());
}

void frmFSAircraftEdit::lvAircrafts_DblClick() {
    // An empty Tag means no record is shown, and a double-click then does nothing.
    const QString path = lvAircrafts->property("Tag").toString();
    if (path.isEmpty()) return;
    if (!OpenDocument(path))
        modMsgBox::MsgBoxEx(std::string(kFileNotOpened) + "\r\n" + FromQString(path), MsgStyle::vbExclamation,
                            modMsgBox::AppTitle, RefOf(this));
}

// Save and Undo become available together; the Save button's enabled state is what
// Form_QueryUnload reads as "unsaved changes".
void frmFSAircraftEdit::SetModified() {
    session_.SetModified();
    cmdSave->setEnabled(true);
    cmdUndo->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Commands

void frmFSAircraftEdit::cmdUndo_Click() {
    // After the session's undo, the list is refilled with the same record kept current, and both
    // buttons are turned off.
    session_.Undo();
    FillAircraftList();
    cmdUndo->setEnabled(false);
    cmdSave->setEnabled(false);
}

// A disabled Save means nothing is unsaved: the session restores its snapshots and the window may
// close. Yes saves, and the window closes only when the save succeeded; No restores; Cancel keeps
// the window open.
bool frmFSAircraftEdit::Form_QueryUnload() {
    if (!cmdSave->isEnabled()) {
        session_.RestoreSnapshots();
        return true;
    }
    const int32_t answer = modMsgBox::MsgBoxEx("Do you want to save your changes?",
                                               MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, modMsgBox::AppTitle,
                                               RefOf(this));
    if (answer == MsgResult::vbYes) {
        cmdSave_Click();
        // A failed save keeps the window open with the changes.
        return !cmdSave->isEnabled();
    }
    if (answer == MsgResult::vbNo) {
        // Nothing unsaved stays in memory for a later save to write.
        session_.RestoreSnapshots();
        return true;
    }
    return false;
}

void frmFSAircraftEdit::cmdCancel_Click() {
    // A refused box keeps the window open before any question is asked.
    if (!CommitFocusedEdit()) return;
    if (!Form_QueryUnload()) return;
    // closing_ tells closeEvent that the commit and the question have already run.
    closing_ = true;
    done(QDialog::Rejected);
}

void frmFSAircraftEdit::reject() { cmdCancel_Click(); }

void frmFSAircraftEdit::closeEvent(QCloseEvent* event) {
    // A close that was already agreed to is accepted without asking again.
    if (closing_) {
        event->accept();
        return;
    }
    // Otherwise the typed values are committed and the user is asked; either refusal keeps the
    // window open.
    if (CommitFocusedEdit() && Form_QueryUnload()) {
        closing_ = true;
        event->accept();
        return;
    }
    event->ignore();
}

void frmFSAircraftEdit::cmdSave_Click() {
    // Typed values are committed first, so the save includes the text still in the focused box.
    if (!CommitFocusedEdit()) return;
    const bool ok = session_.Save();
    // After a failed save, Save and Undo stay on, so the changes can still be saved or undone.
    cmdSave->setEnabled(!ok);
    cmdUndo->setEnabled(!ok);
    activateWindow();
}

void frmFSAircraftEdit::cmdACTypeDat_Click() {
    if (!CommitFocusedEdit()) return;
    session_.WriteAircraftTypes();
    activateWindow();
}

void frmFSAircraftEdit::cmdATCParking_Click() {
    if (!CommitFocusedEdit()) return;
    // The first callback asks for the mode and the unassigned-only flag and returns false when the
    // user backs out of the choice. The second is given whether anything changed: the panel is
    // always refilled from the shown record, while marking modified and refilling the list happen
    // only after a change.
    session_.AssignParkingToAll(
        [this](AircraftEdit::ParkingMode& mode, bool& onlyUnassigned) {
            int32_t chosen = 0;
            if (!frmSelectATCParkingMode::GetMode(chosen, onlyUnassigned, this)) return false;
            mode = static_cast<AircraftEdit::ParkingMode>(chosen);
            return true;
        },
        [this](bool changed) {
            lvAircrafts_ItemClick(CurrentRecord());
            if (changed) {
                SetModified();
                FillAircraftList();
            }
        });
    activateWindow();
}

void frmFSAircraftEdit::cmdEditDescription_Click() {
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    const std::optional<std::string> text =
        frmTextEdit::EditText(gFSAircraft[static_cast<size_t>(record)].Description, "Description", kCfgFile, this);
    // A missing text from the editor is passed as an empty one; SetModified runs only when the
    // session reports a change.
    if (session_.SetDescription(record, text.value_or(""))) SetModified();
}

void frmFSAircraftEdit::cmdEditPerformance_Click() {
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    const std::optional<std::string> text =
        frmTextEdit::EditText(gFSAircraft[static_cast<size_t>(record)].Performance, "Performance", kCfgFile, this);
    // As for the description: SetModified runs only when the session reports a change.
    if (session_.SetPerformance(record, text.value_or(""))) SetModified();
}

// ---------------------------------------------------------------------------
// Leaving a box

bool frmFSAircraftEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // A combo's own pop-up list taking the focus is not leaving the box; a
        // message shown by a leave handler is not a second leave.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !leaving_) {
            leaving_ = true;
            LeaveControl(watched);
            leaving_ = false;
        }
    }
    // The event always goes on to the default handling, so the box loses the focus as usual.
    return QDialog::eventFilter(watched, event);
}

bool frmFSAircraftEdit::LeaveControl(QObject* control) {
    // Sends a left control to its commit handler. Speed and radius are checked first: a refused
    // value returns false and takes the focus back. All other controls return true, even when
    // their text was refused and put back.
    if (control == txtTitle) txtTitle_LostFocus();
    else if (control == txtATCID) txtATCID_LostFocus();
    else if (control == txtFlightNumber) txtFlightNumber_LostFocus();
    else if (control == txtManufacturer) txtManufacturer_LostFocus();
    else if (control == txtType) txtType_LostFocus();
    else if (control == txtVariation) txtVariation_LostFocus();
    else if (control == txtSpeed) {
        if (!txtSpeed_Validate()) {
            KeepFocusIn(txtSpeed);
            return false;
        }
        txtSpeed_LostFocus();
    } else if (control == txtRadius) {
        if (!txtRadius_Validate()) {
            KeepFocusIn(txtRadius);
            return false;
        }
        txtRadius_LostFocus();
    } else if (control == txtModelFile) txtModelFile_LostFocus();
    else if (control == txtTexture) txtTexture_LostFocus();
    else if (control == txtSim) txtSim_LostFocus();
    else if (control == cmAIRType) cmAIRType_Click();
    else if (control == cmATCModel) cmATCModel_Click();
    else if (control == cmATCType) cmATCType_Click();
    else if (control == cmAirline) cmAirline_Click();
    else if (control == cmATCParkingCodes) cmATCParkingCodes_Click();
    else if (control == cmATCParkingTypes) cmATCParkingTypes_Click();
    return true;
}

// The work is deferred with a zero-delay timer so that it runs after the focus change in progress.
void frmFSAircraftEdit::KeepFocusIn(QLineEdit* box) {
    // The click that took the focus away must not go on to show another row
    // or run a command: the refused text stays in its box.
    refusedLeave_ = true;
    QTimer::singleShot(0, this, [this, box] {
        refusedLeave_ = false;
        const int32_t shown = CurrentRecord();
        // If the list's current row moved to another record meanwhile, it is moved back under
        // mFilling, so the panel is not filled again.
        if (shown >= 0 && RecordAtRow(lvAircrafts->currentIndex().row()) != shown) {
            const bool wasFilling = mFilling;
            mFilling = true;
            SelectRecord(shown);
            mFilling = wasFilling;
        }
        activateWindow();
        box->setFocus();
    });
}

bool frmFSAircraftEdit::CommitFocusedEdit() {
    // While a refused box is waiting, the result is false; during a commit already in progress, it
    // is true without committing again.
    if (refusedLeave_ || leaving_) return !refusedLeave_;
    // Every typed value, not only the focused one: a window that was not
    // active when the user clicked gets no focus change, and a typed text
    // must still land on the record it was typed for. A box whose text equals
    // its value changes nothing. The parking code and AIR type choices take
    // effect when chosen or left, not here.
    leaving_ = true;
    bool ok = true;
    for (QObject* control : std::initializer_list<QObject*>{txtTitle, txtATCID, txtFlightNumber, txtManufacturer,
                                                            txtType, txtVariation, txtSpeed, txtRadius, txtModelFile,
                                                            txtTexture, txtSim, cmATCModel, cmATCType, cmAirline,
                                                            cmATCParkingTypes})
        if (!(ok = LeaveControl(control))) break;
    leaving_ = false;
    return ok;
}

namespace {
std::string BoxText(const QLineEdit* box) { return FromQString(box->text()); }
std::string ComboText(const QComboBox* combo) { return FromQString(combo->currentText()); }

// A typed text for aircraft.cfg: its bytes, or nothing after the refusal of a
// letter the file cannot hold (as "?" it would be written as another text,
// and in a model, texture or AIR file name would name another folder or file).
std::optional<std::string> CfgText(const QString& text, std::string_view what, QWidget* owner) {
    return StorableText(text, what, kCfgFile, RefOf(owner));
}

// The name shown in refusal messages; an unlisted value gives "text".
std::string_view TextFieldName(TextField field) {
    switch (field) {
        case TextField::Title: return "title";
        case TextField::AtcId: return "ATC id";
        case TextField::FlightNumber: return "flight number";
        case TextField::Manufacturer: return "manufacturer";
        case TextField::UiType: return "type";
        case TextField::Variation: return "variation";
    }
    return "text";
}

NameEdit TakeName(AircraftEdit::FSAircraftEditSession& session, const QLineEdit* box, std::string_view what,
                  NameEdit (AircraftEdit::FSAircraftEditSession::*set)(int32_t, const std::string&), int32_t record,
                  QWidget* owner) {
    const std::optional<std::string> typed = CfgText(box->text(), what, owner);
    // A refused text returns Kept without calling the setter.
    if (!typed) return NameEdit::Kept;
    return (session.*set)(record, *typed);
}
}  // namespace

void frmFSAircraftEdit::TakeText(QLineEdit* box, TextField field) {
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    const std::optional<std::string> typed = CfgText(box->text(), TextFieldName(field), this);
    // An accepted change marks the record modified and redraws the row texts.
    if (typed && session_.SetText(record, field, *typed)) {
        SetModified();
        RefreshRows();
        return;
    }
    // A refused text (a letter aircraft.cfg cannot hold, a line break,
    // enclosing quotes) goes back to the stored value.
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(record)];
    // Title, ATC id, flight number, manufacturer and type map to their members; any other field
    // maps to the variation.
    const std::string* stored = field == TextField::Title          ? &r.Title
                                : field == TextField::AtcId        ? &r.AtcId
                                : field == TextField::FlightNumber ? &r.AtcFlightNumber
                                : field == TextField::Manufacturer ? &r.UiManufacturer
                                : field == TextField::UiType       ? &r.UiType
                                                                   : &r.UiVariation;
    // The box is written only when its text differs, which also covers a text the session accepted
    // without a change.
    if (box->text() != ToQString(*stored)) box->setText(ToQString(*stored));
}

void frmFSAircraftEdit::txtTitle_LostFocus() { TakeText(txtTitle, TextField::Title); }
void frmFSAircraftEdit::txtATCID_LostFocus() { TakeText(txtATCID, TextField::AtcId); }
void frmFSAircraftEdit::txtFlightNumber_LostFocus() { TakeText(txtFlightNumber, TextField::FlightNumber); }
void frmFSAircraftEdit::txtManufacturer_LostFocus() { TakeText(txtManufacturer, TextField::Manufacturer); }
void frmFSAircraftEdit::txtType_LostFocus() { TakeText(txtType, TextField::UiType); }
void frmFSAircraftEdit::txtVariation_LostFocus() { TakeText(txtVariation, TextField::Variation); }

void frmFSAircraftEdit::ckHeavy_Click() {
    const int32_t record = CurrentRecord();
    // No edit while the panel is being filled or no record is shown.
    if (mFilling || record < 0) return;
    if (session_.SetHeavy(record, ckHeavy->isChecked())) SetModified();
}

void frmFSAircraftEdit::ckVisualDamage_Click() {
    const int32_t record = CurrentRecord();
    if (mFilling || record < 0) return;
    if (session_.SetVisualDamage(record, ckVisualDamage->isChecked())) SetModified();
}

bool frmFSAircraftEdit::txtSpeed_Validate() {
    const int32_t record = CurrentRecord();
    if (record < 0) return true;
    // The value read from the file passes as it is (an aircraft.cfg without a
    // cruise speed shows 0); only a typed text is checked.
    if (BoxText(txtSpeed) == IntText(gFSAircraft[static_cast<size_t>(record)].CfgCruiseSpeed)) return true;
    // A changed text is judged by the session; false refuses the leave.
    return session_.CheckSpeed(BoxText(txtSpeed));
}

void frmFSAircraftEdit::txtSpeed_LostFocus() {
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    if (session_.SetSpeed(record, BoxText(txtSpeed))) SetModified();
}

bool frmFSAircraftEdit::txtRadius_Validate() {
    const int32_t record = CurrentRecord();
    // A disabled box means the radius is unknown, and then nothing is refused.
    if (record < 0 || !txtRadius->isEnabled()) return true;
    // An unchanged value passes without a check.
    const auto number = TryParseDouble(BoxText(txtRadius));
    // Example: a stored radius of 25 and a typed "25.0" parse to the same number, so the text
    // passes without the session's check.
    if (number && *number == gFSAircraft[static_cast<size_t>(record)].Radius) return true;
    return session_.CheckRadius(BoxText(txtRadius));
}

void frmFSAircraftEdit::txtRadius_LostFocus() {
    const int32_t record = CurrentRecord();
    if (record < 0 || !txtRadius->isEnabled()) return;
    if (session_.SetRadius(record, BoxText(txtRadius))) SetModified();
    // The box and its tooltip are shown again from the stored radius after every attempt, accepted
    // or not.
    const bool wasFilling = mFilling;
    mFilling = true;
    ShowRadius(gFSAircraft[static_cast<size_t>(record)].Radius);
    mFilling = wasFilling;
}

void frmFSAircraftEdit::cmAIRType_Click() {
    const int32_t record = CurrentRecord();
    // Needs a chosen entry; -1 leaves the AIR type as it is.
    if (mFilling || record < 0 || cmAIRType->currentIndex() < 0) return;
    if (session_.SetAirType(record, cmAIRType->currentIndex())) SetModified();
}

void frmFSAircraftEdit::txtModelFile_LostFocus() {
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    // After any attempt the box shows the stored model name; after a change the radius is also
    // shown again from the record.
    const NameEdit result = TakeName(session_, txtModelFile, "model name",
                                       &AircraftEdit::FSAircraftEditSession::SetModel, record, this);
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(record)];
    const bool wasFilling = mFilling;
    mFilling = true;
    txtModelFile->setText(ToQString(r.Model));
    if (result == NameEdit::Changed) {
        ShowRadius(r.Radius);
        SetModified();
    }
    mFilling = wasFilling;
}

void frmFSAircraftEdit::txtTexture_LostFocus() {
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    // The box always shows the stored texture name afterwards, whether the typed one was taken or
    // not.
    const NameEdit result = TakeName(session_, txtTexture, "texture name",
                                       &AircraftEdit::FSAircraftEditSession::SetTexture, record, this);
    txtTexture->setText(ToQString(gFSAircraft[static_cast<size_t>(record)].Texture));
    if (result == NameEdit::Changed) SetModified();
}

void frmFSAircraftEdit::txtSim_LostFocus() {
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    // After a change the AIR type is also shown again from the record.
    const NameEdit result = TakeName(session_, txtSim, "AIR file name",
                                       &AircraftEdit::FSAircraftEditSession::SetSim, record, this);
    const tFSAircraft& r = gFSAircraft[static_cast<size_t>(record)];
    const bool wasFilling = mFilling;
    mFilling = true;
    txtSim->setText(ToQString(r.Sim));
    if (result == NameEdit::Changed) {
        ShowAirType(r.AirType);
        SetModified();
    }
    mFilling = wasFilling;
}

// ---------------------------------------------------------------------------
// Class, ATC and parking

void frmFSAircraftEdit::cmClass_Click() {
    if (mFilling) return;
    const int32_t record = CurrentRecord();
    if (record < 0) return;
    const int32_t old = gFSAircraft[static_cast<size_t>(record)].ClassIndex;
    const int32_t chosen = cmClass->currentIndex();
    // Choosing the class already held does nothing, because the chosen text equals its name.
    if (AircraftEdit::ClassName(old) == FromQString(cmClass->currentText())) return;
    // Entry 0 or no choice is refused, and the combo returns to the stored class.
    if (chosen <= 0) {
        mFilling = true;
        cmClass->setCurrentIndex(old >= 1 && old <= 8 ? old : 0);
        mFilling = false;
        return;
    }
    if (session_.SetClass(record, chosen)) SetModified();
    // The rows and the whole panel are shown again from the record after the session's attempt.
    RefreshRows();
    lvAircrafts_ItemClick(record);
}

bool frmFSAircraftEdit::ApplyComboText(QComboBox* box, std::string_view what,
                                       bool (AircraftEdit::FSAircraftEditSession::*set)(int32_t, const std::string&),
                                       std::string tFSAircraft::*stored) {
    // Shared by the text combos. A refused text or a failed set returns false and puts the stored
    // value back in the edit line; an accepted one marks the record modified, redraws the rows and
    // returns true.
    if (mFilling) return false;
    const int32_t record = CurrentRecord();
    if (record < 0) return false;
    const std::optional<std::string> typed = CfgText(box->currentText(), what, this);
    if (!typed || !(session_.*set)(record, *typed)) {
        const std::string& value = gFSAircraft[static_cast<size_t>(record)].*stored;
        if (box->currentText() != ToQString(value)) {
            const bool wasFilling = mFilling;
            mFilling = true;
            box->setEditText(ToQString(value));
            mFilling = wasFilling;
        }
        return false;
    }
    SetModified();
    RefreshRows();
    return true;
}

void frmFSAircraftEdit::ShowClassOf(int32_t record) {
    // The same 1 to 8 range as the panel fill; any other value shows entry 0, written under
    // mFilling so the class handler does not run.
    const int32_t c = gFSAircraft[static_cast<size_t>(record)].ClassIndex;
    mFilling = true;
    cmClass->setCurrentIndex(c >= 1 && c <= 8 ? c : 0);
    mFilling = false;
}

// A new ATC model or type can put the aircraft into another class.
void frmFSAircraftEdit::cmATCModel_Click() {
    // On success the class is shown again from the record.
    if (ApplyComboText(cmATCModel, "ATC model", &AircraftEdit::FSAircraftEditSession::SetAtcModel, &tFSAircraft::AtcModel)) ShowClassOf(CurrentRecord());
}

void frmFSAircraftEdit::cmATCType_Click() {
    if (ApplyComboText(cmATCType, "ATC type", &AircraftEdit::FSAircraftEditSession::SetAtcType, &tFSAircraft::AtcType)) ShowClassOf(CurrentRecord());
}

void frmFSAircraftEdit::cmAirline_Click() {
    // The airline has no effect on the class shown, so only the text is committed.
    ApplyComboText(cmAirline, "airline", &AircraftEdit::FSAircraftEditSession::SetAirline, &tFSAircraft::AtcAirline);
}

void frmFSAircraftEdit::cmATCParkingCodes_Click() {
    if (mFilling) return;
    const int32_t record = CurrentRecord();
    if (record < 0 || gFSVersion != kFS2004) return;
    std::optional<int32_t> rule;
    const int current = cmATCParkingCodes->currentIndex();
    // A list entry stands for its rule only while its text is what the box shows.
    if (current >= 0 && cmATCParkingCodes->itemText(current) == cmATCParkingCodes->currentText())
        rule = cmATCParkingCodes->itemData(current).toInt();
    // A rule's codes come from the rules file; only a typed text is checked.
    const std::optional<std::string> codes = rule ? std::optional<std::string>(ComboText(cmATCParkingCodes))
                                                  : CfgText(cmATCParkingCodes->currentText(), "parking codes", this);
    if (!codes || !session_.SetParkingCodes(record, *codes, rule)) {
        const std::string& value = gFSAircraft[static_cast<size_t>(record)].AtcParkingCodes;
        // On failure only a typed text is put back; an entry chosen from the list stays as chosen.
        if (!rule && cmATCParkingCodes->currentText() != ToQString(value)) {
            mFilling = true;
            cmATCParkingCodes->setEditText(ToQString(value));
            mFilling = false;
        }
        return;
    }
    SetModified();
    RefreshRows();
}

void frmFSAircraftEdit::cmATCParkingTypes_Click() {
    // Parking types are committed only at kFS2004, where the box is enabled.
    if (gFSVersion != kFS2004) return;
    ApplyComboText(cmATCParkingTypes, "parking types", &AircraftEdit::FSAircraftEditSession::SetParkingTypes, &tFSAircraft::AtcParkingTypes);
}
