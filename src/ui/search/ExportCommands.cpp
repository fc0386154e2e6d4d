#include "ui/search/ExportCommands.h"

#include <QAction>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "core/model/PlanSet.h"
#include "core/search/ExportRows.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shell/MsgBox.h"
#include "core/util/PathText.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/flightedit/frmFlightEdit.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"

namespace ExportCommands {

namespace {

// An accepted edit into the plan; the first edit of a run copies the whole
// plan for Undo.
void CommitToPlan(MainWindowSeam& w, int32_t entry) {
    BusyScope busy(RefOf(&w));
    UI().DoEvents();
    CommitFoundToPlan(entry);
}

void MarkModified(MainWindowSeam& w) {
    gPlanModified = true;
    w.EnablePlanSave();
}

// "Previe&w (<n> flights found)", or "Previe&w" and the five commands off for an empty list.
void ShowRowCount(ExportPage& page) {
    const int rows = page.PreviewRowCount();
    if (rows == 0) {
        for (QPushButton* b : {page.cmdDeleteFlight, page.cmdEditFlight, page.cmdExportPrint, page.cmdExportRemainder,
                               page.cmdExport})
            b->setEnabled(false);
        page.lblExPreview->setText(ToQString(modSearch::PreviewLabel()));
        return;
    }
    page.EnableResultCommands();
    page.lblExPreview->setText(ToQString(modSearch::PreviewLabel(rows)));
}

// The selected rows of the list, as the ranges the selection holds. The list
// selects whole rows; its selection holds ranges, not rows, so that a
// selection of every row costs as little as one of a single row (asking the
// selection row by row looks through all of its ranges for each row).
std::vector<modSearch::tRowRun> SelectedRanges(const ExportPage& page) {
    std::vector<modSearch::tRowRun> ranges;
    const QItemSelection selection = page.lvExPreview->selectionModel()->selection();
    ranges.reserve(static_cast<size_t>(selection.size()));
    for (const QItemSelectionRange& r : selection)
        if (r.isValid()) ranges.push_back({r.top(), r.bottom()});
    return ranges;
}

void SelectRow(ExportPage& page, int row) {
    const QModelIndex index = page.previewModel->index(row, 0);
    page.lvExPreview->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    page.lvExPreview->scrollTo(index);
}

std::string AskExportFile(MainWindowSeam& w, const char* title, const char* defaultFile) {
    return w.ShowSaveDialog(title, "", modFoundOutput::kExportFilter, 1, defaultFile, "", cdlFlags::SaveOptions);
}

void ReportExported(MainWindowSeam& w, int32_t count) {
    modMsgBox::MsgBoxEx(modFoundOutput::ExportedMessage(count), MsgStyle::vbQuestion, modMsgBox::AppTitle, RefOf(&w));
}

// Enter on the list edits; the right button's release opens the "Select" pop-up.
// The filter lives with the list, which the main window's destruction deletes
// after the window itself has ended: it knows the list by pointers of its own
// and reaches the window only for those two events, while the window lives.
class ListEvents : public QObject {
public:
    ListEvents(MainWindowSeam& w, ExportPage& page)
        : QObject(page.lvExPreview), w_(&w), window_(w.Window()), page_(&page), list_(page.lvExPreview),
          viewport_(page.lvExPreview->viewport()) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == list_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && window_ && page_) {
                lvExPreview_DblClick(*w_, *page_);
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease && watched == viewport_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton && FoundFlightCount() != 0 && window_) {
                w_->ShowSelectMenu(list_, mouse->globalPosition().toPoint());
                return true;
            }
        }
        return false;
    }

private:
    MainWindowSeam* w_;
    QPointer<QWidget> window_;
    QPointer<ExportPage> page_;
    QPointer<QTableView> list_;
    QPointer<QWidget> viewport_;
};

}  // namespace

void cmdAddFlight_Click(MainWindowSeam& w, ExportPage& page) {
    if (!gPlanLoaded) return;
    const int32_t n = AppendFoundFlight(DefaultNewFlight());
    const modFlightEdit::tEditFlightResult result = frmFlightEdit::EditFlight(n, true, -1);
    if (!result.Accepted) {
        DropLastFoundFlight();
        return;
    }
    CommitToPlan(w, n);
    w.UnselectExportPreview();
    const int row = page.previewModel->AppendRow(n, result.Text);
    SelectRow(page, row);
    ShowRowCount(page);
    MarkModified(w);
}

void cmdEditFlight_Click(MainWindowSeam& w, ExportPage& page) { lvExPreview_DblClick(w, page); }

void lvExPreview_DblClick(MainWindowSeam& w, ExportPage& page) {
    const QModelIndex current = page.lvExPreview->currentIndex();
    if (!current.isValid() || !page.lvExPreview->selectionModel()->isRowSelected(current.row(), {})) return;
    const int row = current.row();
    const int32_t tag = page.previewModel->TagOf(row);
    if (tag < 0 || tag >= FoundFlightCount()) return;
    RefreshFoundFromPlan(tag);
    const modFlightEdit::tEditFlightResult result = frmFlightEdit::EditFlight(tag, true, -1);
    if (!result.Accepted) return;
    CommitToPlan(w, tag);
    page.previewModel->RefreshRow(row, result.Text);
    MarkModified(w);
}

void cmdDeleteFlight_Click(MainWindowSeam& w, ExportPage& page) {
    // The question counts the flights that the answer Yes removes.
    const std::vector<modSearch::tRowRun> rows = SelectedRanges(page);
    const std::vector<int32_t> entries = page.previewModel->TagsOf(rows);
    if (modMsgBox::MsgBoxEx(modSearch::DeleteFlightsQuestion(FoundFlightsToRemove(entries)),
                            MsgStyle::vbYesNo | MsgStyle::vbQuestion, modMsgBox::AppTitle,
                            RefOf(&w)) != MsgResult::vbYes)
        return;
    {
        BusyScope busy(RefOf(&w));
        UI().DoEvents();
        // The first edit of a run copies the whole plan for Undo.
        RemoveFoundFlights(entries);
        page.previewModel->RemoveRows(rows);
        // The first row still in view becomes the selected one; the list does not scroll.
        if (page.PreviewRowCount() > 0) {
            QModelIndex first = page.lvExPreview->indexAt(QPoint(0, 0));
            if (!first.isValid()) first = page.previewModel->index(0, 0);
            page.lvExPreview->selectionModel()->setCurrentIndex(
                page.previewModel->index(first.row(), 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        ShowRowCount(page);
    }
    MarkModified(w);
}

void cmdExport_Click(MainWindowSeam& w) {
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

void cmdExportRemainder_Click(MainWindowSeam& w) {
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

void cmdExportPrint_Click(MainWindowSeam& w, ExportPage& page) {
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
    modMsgBox::MsgBoxEx("Successfully printed " + CountText(rows, "flight", "flights") + ".", MsgStyle::vbQuestion,
                        modMsgBox::AppTitle, RefOf(&w));
}

void ConnectExportCommands(MainWindowSeam& w, ExportPage& page) {
    QObject* window = w.Window();
    QObject::connect(page.cmdAddFlight, &QPushButton::clicked, window, [&w, &page] { cmdAddFlight_Click(w, page); });
    QObject::connect(page.cmdEditFlight, &QPushButton::clicked, window, [&w, &page] { cmdEditFlight_Click(w, page); });
    QObject::connect(page.cmdDeleteFlight, &QPushButton::clicked, window,
                     [&w, &page] { cmdDeleteFlight_Click(w, page); });
    QObject::connect(page.cmdExport, &QPushButton::clicked, window, [&w] { cmdExport_Click(w); });
    QObject::connect(page.cmdExportRemainder, &QPushButton::clicked, window,
                     [&w] { cmdExportRemainder_Click(w); });
    QObject::connect(page.cmdExportPrint, &QPushButton::clicked, window, [&w, &page] { cmdExportPrint_Click(w, page); });
    QObject::connect(page.lvExPreview, &QTableView::doubleClicked, window, [&w, &page] { lvExPreview_DblClick(w, page); });
    auto* events = new ListEvents(w, page);
    page.lvExPreview->installEventFilter(events);
    page.lvExPreview->viewport()->installEventFilter(events);
}

}  // namespace ExportCommands
