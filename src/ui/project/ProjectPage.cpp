/*
 * The PROJECT tab: a three-column list mirroring gProjectEntries, an edit frame for the current
 * row, and the project's New/Open/Save commands and buttons. Each row stores its flight-plan path
 * under KeyRole on the column-0 item. That key, compared with SamePlanPath, links a row,
 * mProjectKey and an entry in gProjectEntries, because sorting changes row order. Edits change
 * both the model and the table and then call SetModified, which sets gProjectModified and enables
 * Save. Open, New and Delete rebuild one side from the other, and Attach must run first because
 * the handlers use main_.
 */
#include "ui/project/ProjectPage.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <filesystem>

#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/project/Compiler.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/MsgBox.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"
#include "core/util/Numbers.h"
#include "core/util/PathResolve.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"

namespace {
// Data role on a row's description item that holds the row's flight-plan path. Rows are found by
// this key rather than by position, because sorting moves them.
constexpr int KeyRole = Qt::UserRole + 1;
// Dialog filters are written as description|pattern pairs, one pair per entry, and passed as text
// to the window's file dialogs.
const char* const kPlanFilter = "Flightplan Files (FlightPlans*.txt)|FlightPlans*.txt|All Files (*.*)|*.*";
const char* const kAircraftFilter = "Aircraft Files (Aircraft*.txt)|Aircraft*.txt|All Files (*.*)|*.*";
}  // namespace

ProjectPage::ProjectPage(QWidget* parent) : TabPage("picProject", parent) {
    lblProject = Place(new QLabel("&Project Flightplans", this), "lblProject", 8, 10, 300, 18);
    lvProject = Place(new QTreeView(this), "lvProject", 8, 30, 760, 282);
    // Starts with no rows and three columns, in the order of the Column enum.
    projectModel = new QStandardItemModel(0, 3, this);
    projectModel->setHorizontalHeaderLabels({"Description", "Flightplan", "Aircraft file"});
    lvProject->setModel(projectModel);
    lvProject->setRootIsDecorated(false);
    lvProject->setUniformRowHeights(true);
    lvProject->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvProject->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list is read-only; every change goes through the edit frame or the buttons, so the model
    // and gProjectEntries are always changed together.
    lvProject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvProject->header()->setSectionsClickable(true);
    lvProject->header()->setStretchLastSection(true);
    lvProject->setColumnWidth(ColDescription, 180);
    lvProject->setColumnWidth(ColFile, 300);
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
    // The path labels' mnemonics lead to the browse buttons, since the buttons are how a path gets
    // changed.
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

// Connects the page's controls to their handlers. main_ is stored first because every handler
// reaches the window through it.
void ProjectPage::Attach(MainWindowSeam* mainWindow) {
    main_ = mainWindow;
    connect(cmdProjectAdd, &QPushButton::clicked, this, [this] { cmdProjectAdd_Click(); });
    connect(cmdProjectDelete, &QPushButton::clicked, this, [this] { cmdProjectDelete_Click(); });
    connect(cmdProjectFile, &QPushButton::clicked, this, [this] { cmdProjectFile_Click(); });
    connect(cmdProjectAC, &QPushButton::clicked, this, [this] { cmdProjectAC_Click(); });
    connect(cmdProjectMerge, &QPushButton::clicked, this, [this] { cmdProjectMerge_Click(); });
    connect(cmdProjectCompile, &QPushButton::clicked, this, [this] { cmdProjectCompile_Click(); });
    connect(lvProject->header(), &QHeaderView::sectionClicked, this, [this](int column) { lvProject_ColumnClick(column); });
    // A click on a row, or a move of the current row by the keyboard.
    connect(lvProject, &QTreeView::clicked, this, [this](const QModelIndex& index) { lvProject_ItemClick(index.row()); });
    // Keyboard moves change the current row without a click. An invalid current index maps to -1,
    // which empties the frame. When a click also moves the current row, the frame is filled twice
    // with the same values.
    connect(lvProject->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { lvProject_ItemClick(current.isValid() ? current.row() : -1); });
    // The description is committed when the box loses focus; see eventFilter.
    txtProjectDescription->installEventFilter(this);
    // A reload of the window (a change of simulator mode) keeps the project.
    if (!gProjectHeader.Version.empty()) {
        FillFromTable();
        cmdProjectAdd->setEnabled(true);
        main_->EnableProjectSaveAs(true);
        main_->EnableProjectSave(gProjectModified);
        SetCurrentRow(projectModel->rowCount() > 0 ? 0 : -1);
    }
}

// Commits a description edit on focus-out, then lets the base class handle the event as usual.
bool ProjectPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtProjectDescription && event->type() == QEvent::FocusOut) txtProjectDescription_LostFocus();
    return TabPage::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Rows

QString ProjectPage::CellText(int row, int column) const {
    const QStandardItem* item = projectModel->item(row, column);
    return item ? item->text() : QString();
}

// A linear scan comparing paths with SamePlanPath. An empty key returns -1 at once, so a cleared
// mProjectKey never matches a row.
int ProjectPage::RowOfKey(const std::string& key) const {
    if (key.empty()) return -1;
    for (int r = 0; r < projectModel->rowCount(); ++r)
        if (modProject::SamePlanPath(PathTextFromQString(projectModel->item(r, 0)->data(KeyRole).toString()), key)) return r;
    return -1;
}

int ProjectPage::CurrentRow() const {
    const QModelIndex current = lvProject->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The key is stored on the description item. The same path is also shown as the text of the
// Flightplan column.
void ProjectPage::AppendRow(const std::string& file, const std::string& aircraft, const std::string& description) {
    auto* text = new QStandardItem(ToQString(description));
    text->setData(QStringFromPathText(file), KeyRole);
    projectModel->appendRow(
        {text, new QStandardItem(QStringFromPathText(file)), new QStandardItem(QStringFromPathText(aircraft))});
}

void ProjectPage::FillFromTable() {
    // Appends rows in table order and does not re-sort the list.
    projectModel->removeRows(0, projectModel->rowCount());
    for (const tProjectEntry& e : gProjectEntries) AppendRow(e.FlightPlanPath, e.AircraftPath, e.Description);
}

// For a row out of range, the frame is cleared by a direct call. This is needed because setting an
// index that is already invalid emits no currentRowChanged signal.
void ProjectPage::SetCurrentRow(int row) {
    if (row < 0 || row >= projectModel->rowCount()) {
        lvProject->setCurrentIndex(QModelIndex());
        lvProject_ItemClick(-1);
        return;
    }
    const QModelIndex index = projectModel->index(row, 0);
    // ClearAndSelect with Rows replaces any multi-row selection with just this row.
    lvProject->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    lvProject->scrollTo(index);
    lvProject_ItemClick(row);
}

void ProjectPage::SetModified() {
    gProjectModified = true;
    if (main_) main_->EnableProjectSave(true);
}

// Add is left out: it stays enabled whenever a project exists, even when the project has no rows.
void ProjectPage::SetListCommands(bool enabled) {
    for (QPushButton* b : {cmdProjectCompile, cmdProjectMerge, cmdProjectDelete}) b->setEnabled(enabled);
}

void ProjectPage::ApplySort() {
    // Qt sorts on the display text of the column. The KeyRole data moves with the column-0 item,
    // so keys stay with their rows.
    projectModel->sort(sortColumn_, sortOrder_);
    lvProject->header()->setSortIndicatorShown(true);
    lvProject->header()->setSortIndicator(sortColumn_, sortOrder_);
}

// ---------------------------------------------------------------------------
// The edit frame

void ProjectPage::lvProject_ItemClick(int row) {
    // Any index outside 0..rowCount-1, including -1, counts as no row: the list commands and the
    // frame are disabled and the boxes cleared.
    const bool any = row >= 0 && row < projectModel->rowCount();
    SetListCommands(any);
    for (QWidget* w : std::initializer_list<QWidget*>{frProject, lblProjectFile, lblProjectAC, lblProjectDescription,
                                                      txtProjectDescription, cmdProjectFile, cmdProjectAC})
        w->setEnabled(any);
    if (!any) {
        txtProjectDescription->clear();
        txtProjectFile->clear();
        txtProjectAC->clear();
        mProjectKey.clear();
        return;
    }
    txtProjectDescription->setText(CellText(row, ColDescription));
    txtProjectFile->setText(CellText(row, ColFile));
    txtProjectAC->setText(CellText(row, ColAircraft));
    txtProjectDescription->selectAll();
    txtProjectAC->selectAll();
    // The key comes from KeyRole rather than from the Flightplan cell. cmdProjectFile_Click keeps
    // both in step.
    mProjectKey = PathTextFromQString(projectModel->item(row, 0)->data(KeyRole).toString());
}

// Writes the description box back into the row and the table entry of mProjectKey. Nothing happens
// without a current entry or when the text is unchanged.
void ProjectPage::txtProjectDescription_LostFocus() {
    const int row = RowOfKey(mProjectKey);
    if (row < 0) return;
    const QString text = txtProjectDescription->text();
    if (CellText(row, ColDescription) == text) return;
    // StorableText checks that the text can be stored in the project file. When it cannot, the box
    // is reset to the stored description and nothing is marked modified.
    const std::optional<std::string> description =
        StorableText(text, "description", "the project file", RefOf(main_));
    if (!description) {
        txtProjectDescription->setText(CellText(row, ColDescription));
        return;
    }
    SetModified();
    projectModel->item(row, ColDescription)->setText(text);
    // The list keeps the text as typed, while the table entry gets the converted string. Only the
    // first entry with a matching path is changed.
    for (tProjectEntry& e : gProjectEntries)
        if (modProject::SamePlanPath(e.FlightPlanPath, mProjectKey)) {
            e.Description = *description;
            break;
        }
}

// Clicking the sorted column again flips the order; any other column starts ascending. For
// example, clicking Flightplan sorts ascending, a second click sorts it descending, and then
// clicking Description sorts by description ascending.
void ProjectPage::lvProject_ColumnClick(int column) {
    if (sorted_ && column == sortColumn_) {
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        sortColumn_ = column;
        sortOrder_ = Qt::AscendingOrder;
        sorted_ = true;
    }
    ApplySort();
    // Scrolls so the current row is still visible after the rows moved.
    if (lvProject->currentIndex().isValid()) lvProject->scrollTo(lvProject->currentIndex());
}

// ---------------------------------------------------------------------------
// Entries

void ProjectPage::cmdProjectAdd_Click() {
    const std::string P =
        main_->ShowOpenDialog("Project - Choose Flightplan", "", kPlanFilter, 1, "", cdlFlags::OpenOptions);
    if (P.empty()) return;
    // Duplicates are detected with SamePlanPath, the same comparison used for keys.
    if (RowOfKey(P) >= 0) {
        modMsgBox::MsgBoxEx("Flighplan is already in Project.", MsgStyle::vbExclamation, modMsgBox::AppTitle,
                            RefOf(main_));
        return;
    }
    main_->UnselectProjectList();
    tProjectEntry entry;
    entry.FlightPlanPath = P;
    // The aircraft file of the same folder and suffix, when there is one.
    const std::filesystem::path plan = PathFromText(P);
    // Looks next to the plan for an aircraft file built from GetFlightplanSuffix; a suffix "_X"
    // gives "Aircraft_X.txt". When no such file exists, the aircraft path stays empty.
    if (plan.has_parent_path()) {
        const std::filesystem::path candidate =
            PathResolve::FileAsItLies(plan.parent_path() / ("Aircraft" + GetFlightplanSuffix(plan) + ".txt"));
        if (FileExists(candidate)) entry.AircraftPath = TextFromPath(candidate);
    }
    gProjectEntries.push_back(entry);
    // EntryCount is kept equal to the table size after every add and delete.
    gProjectHeader.EntryCount = static_cast<int32_t>(gProjectEntries.size());
    AppendRow(entry.FlightPlanPath, entry.AircraftPath, "");
    // A sorted list puts the new row in its sorted place.
    if (sorted_) ApplySort();
    // The row is found by key, because ApplySort may have moved the new row.
    SetCurrentRow(RowOfKey(P));
    SetModified();
}

void ProjectPage::cmdProjectDelete_Click() {
    // Anything but Yes leaves the project untouched.
    if (modMsgBox::MsgBoxEx("Are you sure to remove the selected Flightplans?", MsgStyle::vbYesNo | MsgStyle::vbQuestion,
                            modMsgBox::AppTitle, RefOf(main_)) != MsgResult::vbYes)
        return;
    std::vector<int> rows;
    for (const QModelIndex& index : lvProject->selectionModel()->selectedRows()) rows.push_back(index.row());
    // Rows are removed from the highest index down, so earlier indices stay valid. For example,
    // with rows 1 and 3 selected, removing 1 first would shift row 3 to index 2.
    std::sort(rows.rbegin(), rows.rend());
    for (int r : rows) projectModel->removeRow(r);
    // The table follows the list as it is shown now.
    std::vector<tProjectEntry> entries;
    entries.reserve(static_cast<size_t>(projectModel->rowCount()));
    for (int r = 0; r < projectModel->rowCount(); ++r)
        entries.push_back({PathTextFromQString(CellText(r, ColFile)), PathTextFromQString(CellText(r, ColAircraft)),
                           FromQString(CellText(r, ColDescription)), 0});
    gProjectEntries = std::move(entries);
    gProjectHeader.EntryCount = static_cast<int32_t>(gProjectEntries.size());
    // After removal the current row is wherever Qt left it. That row is selected again and the
    // frame refilled; -1 empties the frame.
    const int current = CurrentRow();
    if (current >= 0) lvProject->selectionModel()->select(projectModel->index(current, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    lvProject_ItemClick(current);
    SetModified();
}

// Replaces the current entry's flight-plan path. Nothing changes when the same path is picked
// again, and a path that is already another entry's is refused.
void ProjectPage::cmdProjectFile_Click() {
    const std::string P = main_->ShowOpenDialog("Project - Choose Flightplan", "", kPlanFilter, 1,
                                                PathTextFromQString(txtProjectFile->text()), cdlFlags::OpenOptions);
    if (P.empty()) return;
    if (modProject::SamePlanPath(P, PathTextFromQString(txtProjectFile->text()))) return;
    if (RowOfKey(P) >= 0) {
        modMsgBox::MsgBoxEx("Flighplan is already in Project.", MsgStyle::vbExclamation, modMsgBox::AppTitle,
                            RefOf(main_));
        return;
    }
    txtProjectFile->setText(QStringFromPathText(P));
    const int row = RowOfKey(mProjectKey);
    // The box is already updated here; the row and the table change only when the current row
    // holds a different path.
    if (row < 0 || PathTextFromQString(CellText(row, ColFile)) == P) return;
    SetModified();
    projectModel->item(row, ColFile)->setText(QStringFromPathText(P));
    // The key is updated on the model item and in mProjectKey. mProjectKey is set last because the
    // loop below still finds the entry by the old key.
    projectModel->item(row, 0)->setData(QStringFromPathText(P), KeyRole);
    for (tProjectEntry& e : gProjectEntries)
        if (modProject::SamePlanPath(e.FlightPlanPath, mProjectKey)) {
            e.FlightPlanPath = P;
            break;
        }
    mProjectKey = P;
}

// Replaces the current entry's aircraft path. Unlike the plan path, aircraft paths are not checked
// against other entries. The table entry is found by its plan key.
void ProjectPage::cmdProjectAC_Click() {
    const std::string A = main_->ShowOpenDialog("Project - Choose Aircraft file", "", kAircraftFilter, 1,
                                                PathTextFromQString(txtProjectAC->text()), cdlFlags::OpenOptions);
    if (A.empty()) return;
    if (modProject::SamePlanPath(A, PathTextFromQString(txtProjectAC->text()))) return;
    txtProjectAC->setText(QStringFromPathText(A));
    const int row = RowOfKey(mProjectKey);
    if (row < 0 || PathTextFromQString(CellText(row, ColAircraft)) == A) return;
    SetModified();
    projectModel->item(row, ColAircraft)->setText(QStringFromPathText(A));
    for (tProjectEntry& e : gProjectEntries)
        if (modProject::SamePlanPath(e.FlightPlanPath, mProjectKey)) {
            e.AircraftPath = A;
            break;
        }
}

// ---------------------------------------------------------------------------
// Merge and compile

void ProjectPage::cmdProjectMerge_Click() {
    bool ok = false;
    {
        BusyScope busy(RefOf(main_));
        UI().DoEvents();
        std::filesystem::path merged;
        // Passing true asks CompileProject to merge, and merged receives the path of the file it
        // wrote.
        ok = modProject::CompileProject(true, main_->ShowCompiler(), RefOf(main_), &merged);
        // A merge into the loaded set's own file leaves the plan in memory
        // other than its file: counts on the bar would no longer be the file's.
        if (ok && gPlanLoaded && SameFile(merged, gPlanPath) &&
            main_->StatusText().startsWith("Flightplan loaded with "))
            main_->SetStatusText(QString());
    }
    if (ok)
        modMsgBox::MsgBoxEx("Successfully merged AI Traffic Project.", MsgStyle::vbInformation, modMsgBox::AppTitle,
                            RefOf(main_));
}

// Compiles the whole project through CompileProject(false, ...) once the compiler is found.
void ProjectPage::cmdProjectCompile_Click() {
    if (!modCompiler::CompilerExists()) {
        modMsgBox::MsgBoxEx(modCompiler::CompilerMissingMessage(modCompiler::NotFoundCopy), MsgStyle::vbExclamation,
                            modMsgBox::AppTitle, RefOf(main_));
        return;
    }
    bool ok = false;
    {
        BusyScope busy(RefOf(main_));
        UI().DoEvents();
        ok = modProject::CompileProject(false, main_->ShowCompiler(), RefOf(main_));
    }
    if (ok)
        modMsgBox::MsgBoxEx("Successfully compiled AI Traffic Project.", MsgStyle::vbInformation, modMsgBox::AppTitle,
                            RefOf(main_));
}

// ---------------------------------------------------------------------------
// File menu

bool ProjectPage::AskSaveProject() {
    if (!gProjectModified) return true;
    const int32_t answer = modMsgBox::MsgBoxEx("Save the modified Project?", MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion,
                                               modMsgBox::AppTitle, RefOf(main_));
    if (answer == MsgResult::vbCancel) return false;
    // The user asked to save: a project that was not written (the save failed,
    // or its file dialog was cancelled) is not thrown away.
    if (answer == MsgResult::vbYes && mnuFileSaveProject_Click() != SaveOutcome::Saved) return false;
    return true;
}

void ProjectPage::mnuFileNewProject_Click() {
    if (!AskSaveProject()) return;
    projectModel->removeRows(0, projectModel->rowCount());
    gProjectEntries.clear();
    // The new header has version "1.1" and no entries. The project is marked modified, so Save is
    // enabled at once.
    gProjectHeader = {"1.1", 0};
    gProjectModified = true;
    main_->EnableProjectSave(true);
    main_->EnableProjectSaveAs(true);
    cmdProjectAdd->setEnabled(true);
    SetListCommands(false);
    main_->SelectTab("PROJECT");
    // With no path, Save goes through Save As.
    gProjectPath.clear();
    // The status bar no longer names the project that was loaded.
    if (main_->StatusText().startsWith("Project loaded with ")) main_->SetStatusText(QString());
    // The model is empty now, so CurrentRow is -1 and the frame is emptied.
    lvProject_ItemClick(CurrentRow());
}

// A given path must exist, otherwise a message is shown and nothing is opened. Without a path, the
// dialog starts at the current project's path.
void ProjectPage::OpenProject(const std::string& given) {
    if (!AskSaveProject()) return;
    std::string path = given;
    if (!path.empty()) {
        if (!FileExists(PathFromText(path))) {
            modMsgBox::MsgBoxEx("KLOD Project file not found.", MsgStyle::vbCritical, modMsgBox::AppTitle,
                                RefOf(main_));
            return;
        }
    } else {
        path = main_->ShowOpenDialog("Open Project", "", modProject::ProjectFilter, 1, gProjectPath,
                                     cdlFlags::OpenOptions);
        if (path.empty()) return;
    }
    {
        BusyScope busy(RefOf(main_));
        UI().DoEvents();
        // A file that cannot be read or is damaged leaves the open project as it was.
        if (!modProject::LoadProject(path)) return;
        // The count is taken from the loaded entries rather than from the file's header.
        gProjectHeader.EntryCount = static_cast<int32_t>(gProjectEntries.size());
        gProjectPath = path;
        gProjectModified = false;
        main_->EnableProjectSave(false);
        main_->EnableProjectSaveAs(true);
        // The rows appear in file order.
        sorted_ = false;
        lvProject->header()->setSortIndicatorShown(false);
        FillFromTable();
        cmdProjectAdd->setEnabled(true);
        SetListCommands(!gProjectEntries.empty());
        main_->SelectTab("PROJECT");
        main_->SetStatusText(QString("Project loaded with %1 [%2].")
                                 .arg(ToQString(CountText(gProjectHeader.EntryCount, "entry", "entries")),
                                      QStringFromPathText(gProjectPath)));
        // The first row becomes current so the frame shows it; an empty project empties the frame.
        SetCurrentRow(gProjectEntries.empty() ? -1 : 0);
        main_->AddRecentProject(gProjectPath);
        main_->tabMain_Click();
    }
}

ProjectPage::SaveOutcome ProjectPage::mnuFileSaveProject_Click() {
    // Without a path this is Save As, and Cancelled or Failed is passed back to the caller, which
    // AskSaveProject relies on.
    if (gProjectPath.empty()) return mnuFileSaveProjectAs_Click();
    BusyScope busy(RefOf(main_));
    UI().DoEvents();
    return SaveProject() ? SaveOutcome::Saved : SaveOutcome::Failed;
}

// gProjectPath is set before SaveProject because SaveProject writes to gProjectPath. The
// recent-files list is updated only after a successful write.
ProjectPage::SaveOutcome ProjectPage::mnuFileSaveProjectAs_Click() {
    const std::string chosen = main_->ShowSaveDialog("Save Project as ...", "", modProject::ProjectFilter, 1,
                                                     gProjectPath, "", cdlFlags::SaveOptions);
    if (chosen.empty()) return SaveOutcome::Cancelled;
    // The project keeps its old file when the new one could not be written.
    const std::string old = gProjectPath;
    gProjectPath = chosen;
    bool saved = false;
    {
        BusyScope busy(RefOf(main_));
        UI().DoEvents();
        saved = SaveProject();
    }
    if (!saved) {
        gProjectPath = old;
        return SaveOutcome::Failed;
    }
    main_->AddRecentProject(gProjectPath);
    return SaveOutcome::Saved;
}

bool ProjectPage::SaveProject() {
    // Commits a pending description edit, since a menu command may run while the box still has
    // focus. On a failed write the project stays marked modified.
    txtProjectDescription_LostFocus();
    UI().DoEvents();
    if (!modProject::SaveProject(gProjectPath)) return false;
    gProjectModified = false;
    main_->EnableProjectSave(false);
    modMsgBox::MsgBoxEx("Successfully saved modified Project.", MsgStyle::vbInformation, modMsgBox::AppTitle,
                        RefOf(main_));
    return true;
}
