#include "ui/search/ExportCommands.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>

#include "core/model/PlanSet.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shell/MsgBox.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/flightedit/frmFlightEdit.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/ShuffleController.h"

namespace ExportCommands {

namespace {

inline constexpr const char* kDeleteQuestion = "Are you sure to remove the selected flights from the Flightplan?";

// A run of single-flight changes after one undo copy is undone as one.
void AskUndoSnapshot(frmMain& w) {
    if (!w.mnuToolsUndo->isEnabled()) w.SaveUndoState();
}

void MarkModified(frmMain& w) {
    gPlanModified = true;
    w.mnuFileSave->setEnabled(true);
}

// "Previe&w (<n> flights found)", or "Previe&w" and the five commands off for an empty list.
void ShowRowCount(frmMain& w) {
    ExportPage& page = *w.picExport;
    const int rows = page.PreviewRowCount();
    if (rows == 0) {
        for (QPushButton* b : {page.cmdDeleteFlight, page.cmdEditFlight, page.cmdExportPrint, page.cmdExportRemainder,
                               page.cmdExport})
            b->setEnabled(false);
        page.lblExPreview->setText("Previe&w");
        return;
    }
    page.EnableResultCommands();
    page.lblExPreview->setText(QString("Previe&w (%1 flights found)").arg(rows));
}

// The selected rows of the list, in the order it shows them.
std::vector<int> SelectedRows(const ExportPage& page) {
    std::vector<int> rows;
    for (const QModelIndex& i : page.lvExPreview->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SelectRow(ExportPage& page, int row) {
    const QModelIndex index = page.previewModel->index(row, 0);
    page.lvExPreview->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    page.lvExPreview->scrollTo(index);
}

std::string AskExportFile(frmMain& w, const char* title, const char* defaultFile) {
    return w.ShowSaveDialog(title, "", modFoundOutput::kExportFilter, 1, defaultFile, "", cdlFlags::SaveOptions);
}

void ReportExported(frmMain& w, int32_t count) {
    modMsgBox::MsgBoxEx(modFoundOutput::ExportedMessage(count), MsgStyle::vbQuestion, modMsgBox::AppTitle, RefOf(&w));
}

// Enter on the list edits; the right button's release opens the "Select" pop-up.
// The filter lives with the list, which the main window's destruction deletes
// after the window itself has ended: it knows the list by pointers of its own
// and reaches the window only for those two events, while the window lives.
class ListEvents : public QObject {
public:
    explicit ListEvents(frmMain& w)
        : QObject(w.picExport->lvExPreview), w_(&w), list_(w.picExport->lvExPreview),
          viewport_(w.picExport->lvExPreview->viewport()) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == list_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && w_) {
                lvExPreview_DblClick(*w_);
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease && watched == viewport_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton && FoundFlightCount() != 0 && w_) {
                w_->Shuffle()->ShowSelectMenu(list_, mouse->globalPosition().toPoint());
                return true;
            }
        }
        return false;
    }

private:
    QPointer<frmMain> w_;
    QPointer<QTreeView> list_;
    QPointer<QWidget> viewport_;
};

}  // namespace

void cmdAddFlight_Click(frmMain& w) {
    if (!gPlanLoaded) return;
    {
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        AskUndoSnapshot(w);
    }
    const int32_t n = AppendFoundFlight(DefaultNewFlight());
    const modFlightEdit::tEditFlightResult result = frmFlightEdit::EditFlight(n, true, -1);
    if (!result.Accepted) {
        DropLastFoundFlight();
        return;
    }
    CommitFoundToPlan(n);
    ExportPage& page = *w.picExport;
    w.UnselectExportPreview();
    const int row = page.previewModel->AppendRow(n, result.Text);
    SelectRow(page, row);
    ShowRowCount(w);
    MarkModified(w);
}

void cmdEditFlight_Click(frmMain& w) { lvExPreview_DblClick(w); }

void lvExPreview_DblClick(frmMain& w) {
    ExportPage& page = *w.picExport;
    const QModelIndex current = page.lvExPreview->currentIndex();
    if (!current.isValid() || !page.lvExPreview->selectionModel()->isRowSelected(current.row(), {})) return;
    const int row = current.row();
    const int32_t tag = page.previewModel->TagOf(row);
    if (tag < 0 || tag >= FoundFlightCount()) return;
    {
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        AskUndoSnapshot(w);
    }
    RefreshFoundFromPlan(tag);
    const modFlightEdit::tEditFlightResult result = frmFlightEdit::EditFlight(tag, true, -1);
    if (!result.Accepted) return;
    CommitFoundToPlan(tag);
    page.previewModel->RefreshRow(row, result.Text);
    MarkModified(w);
}

void cmdDeleteFlight_Click(frmMain& w) {
    if (modMsgBox::MsgBoxEx(kDeleteQuestion, MsgStyle::vbYesNo | MsgStyle::vbQuestion, modMsgBox::AppTitle,
                            RefOf(&w)) != MsgResult::vbYes)
        return;
    AskUndoSnapshot(w);
    ExportPage& page = *w.picExport;
    const std::vector<int> rows = SelectedRows(page);
    std::vector<int32_t> entries;
    for (int row : rows) entries.push_back(page.previewModel->TagOf(row));
    RemoveFoundFlights(entries);
    {
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        page.previewModel->RemoveRows(rows);
        // The first row still in view becomes the selected one; the list does not scroll.
        if (page.PreviewRowCount() > 0) {
            QModelIndex first = page.lvExPreview->indexAt(QPoint(0, 0));
            if (!first.isValid()) first = page.previewModel->index(0, 0);
            page.lvExPreview->selectionModel()->setCurrentIndex(
                page.previewModel->index(first.row(), 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        ShowRowCount(w);
    }
    MarkModified(w);
}

void cmdExport_Click(frmMain& w) {
    const std::string path = AskExportFile(w, "Export - Save Flightplan", "Export FlightPlans.txt");
    if (path.empty()) return;
    std::optional<int32_t> written;
    {
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        written = modFoundOutput::ExportFoundFlights(PathFromText(path));
    }
    // A file that could not be written has been reported by the writer.
    if (written) ReportExported(w, *written);
}

void cmdExportRemainder_Click(frmMain& w) {
    const std::string path =
        AskExportFile(w, "Export remaining flights - Save Flightplan", "Remaining FlightPlans.txt");
    if (path.empty()) return;
    std::optional<int32_t> written;
    {
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        written = modFoundOutput::ExportRemainingFlights(PathFromText(path));
    }
    if (written) ReportExported(w, *written);
}

void cmdExportPrint_Click(frmMain& w) {
    ExportPage& page = *w.picExport;
    const int rows = page.PreviewRowCount();
    if (rows == 0) return;
    PrintDocument document;
    document.Title = "Export - Print";
    // The print dialog first; the flights are worked out once it was confirmed.
    const int32_t pages = UI().Print(document, RefOf(&w), [&page, rows](PrintDocument& d) {
        UI().ProgressStep("Matching Aircraft ...", 3, 1);
        UI().DoEvents();
        std::vector<int32_t> tags;
        tags.reserve(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row) tags.push_back(page.previewModel->TagOf(row));
        UI().ProgressStep("Printing ...", 3, 2);
        UI().DoEvents();
        d = TextPrintDocument(d.Title, modFoundOutput::ComposeFoundFlightsPrint(tags));
    });
    if (pages == PrintCancelled) return;
    if (pages < 0) {
        modMsgBox::MsgBoxEx("The found flights could not be printed: the printer reported an error.",
                            MsgStyle::vbCritical, modMsgBox::AppTitle, RefOf(&w));
        return;
    }
    modMsgBox::MsgBoxEx("Successfully printed " + IntText(rows) + " flights.", MsgStyle::vbQuestion,
                        modMsgBox::AppTitle, RefOf(&w));
}

void ConnectExportCommands(frmMain& w) {
    ExportPage& page = *w.picExport;
    QObject::connect(page.cmdAddFlight, &QPushButton::clicked, &w, [&w] { w.cmdAddFlight_Click(); });
    QObject::connect(page.cmdEditFlight, &QPushButton::clicked, &w, [&w] { w.cmdEditFlight_Click(); });
    QObject::connect(page.cmdDeleteFlight, &QPushButton::clicked, &w, [&w] { w.cmdDeleteFlight_Click(); });
    QObject::connect(page.cmdExport, &QPushButton::clicked, &w, [&w] { w.cmdExport_Click(); });
    QObject::connect(page.cmdExportRemainder, &QPushButton::clicked, &w, [&w] { w.cmdExportRemainder_Click(); });
    QObject::connect(page.cmdExportPrint, &QPushButton::clicked, &w, [&w] { w.cmdExportPrint_Click(); });
    QObject::connect(page.lvExPreview, &QTreeView::doubleClicked, &w, [&w] { w.lvExPreview_DblClick(); });
    auto* events = new ListEvents(w);
    page.lvExPreview->installEventFilter(events);
    page.lvExPreview->viewport()->installEventFilter(events);
}

}  // namespace ExportCommands
