#include "ui/shell/QtUserInterface.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include <QDesktopServices>
#include <QUrl>

#include "core/shell/DialogFolder.h"
#include "core/shell/MsgBox.h"
#include "core/util/Cpu.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/shell/ModalReturn.h"

namespace {

QtUserInterface::ProgressFactory& Factory() {
    static QtUserInterface::ProgressFactory factory;
    return factory;
}

// A plain progress window, used until the shell installs its own.
class SimpleProgress : public QWidget {
public:
    SimpleProgress() : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
        setObjectName("frmProgress");
        auto* layout = new QVBoxLayout(this);
        label_ = new QLabel(this);
        label_->setObjectName("lblProgress");
        bar_ = new QProgressBar(this);
        bar_->setObjectName("pbProgress");
        layout->addWidget(label_);
        layout->addWidget(bar_);
        resize(360, 80);
    }
    QLabel* label_;
    QProgressBar* bar_;
};

QPointer<QWidget> gProgress;

// Counts the paints a window has had.
class PaintCounter : public QObject {
public:
    using QObject::QObject;
    int Paints = 0;
    // The window has been waited for once: a window that cannot be painted
    // (its main window minimized) must not hold up every later step.
    bool Waited = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};
QPointer<PaintCounter> gProgressPaints;

// Paints a window at once. The step that follows a progress text may keep the
// event loop busy for a long time, and a window the window system has not shown
// yet (mapped late by a window manager or compositor) would stay an empty box
// until then: so paint it synchronously, and when it could not be painted yet,
// let the window system's events through (briefly, once per window) until it has been.
void PaintNow(QWidget* widget, PaintCounter* counter) {
    if (!counter) return widget->repaint();
    const int before = counter->Paints;
    QApplication::processEvents();
    widget->repaint();
    if (counter->Waited) return;
    counter->Waited = true;
    QElapsedTimer waited;
    waited.start();
    while (counter->Paints == before && widget->isVisible() && waited.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (counter->Paints == before) QThread::msleep(2);
    }
}

// The owner's outer rectangle; the screen's when there is no visible owner.
modMsgBox::ScreenRect OwnerScreenRect(QWidget* owner) {
    QRect r;
    if (owner && owner->isVisible())
        r = owner->window()->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        r = s->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A message box that places itself once, when it is first shown and its size
// is final: centred on its owner, or on the point it was given.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    modMsgBox::ScreenRect ownerRect;
    int32_t x = 0;
    int32_t y = 0;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (placed_) return;
        placed_ = true;
        const auto p = modMsgBox::CentredBoxPosition(ownerRect, width(), height(), x, y);
        move(p.Left, p.Top);
    }

private:
    bool placed_ = false;
};

ModalRunner& Runner() {
    static ModalRunner runner;
    return runner;
}

DocumentOpener& Opener() {
    static DocumentOpener opener;
    return opener;
}

}  // namespace

void QtUserInterface::SetProgressFactory(ProgressFactory factory) { Factory() = std::move(factory); }

int InputBoxWidth(const QInputDialog& box) {
    // The caption bar holds the title beside the window's icon and buttons,
    // which take about a hundred and sixty pixels; a box narrower than that
    // cuts its own title. The prompt's line must fit as well.
    constexpr int kCaptionFurniture = 160;
    const QFontMetrics caption(QApplication::font("QMdiSubWindowTitleBar"));
    const QFontMetrics text(box.font());
    int widest = 0;
    for (const QString& line : box.labelText().split('\n'))
        widest = std::max(widest, text.horizontalAdvance(line));
    return std::max({box.sizeHint().width(), caption.horizontalAdvance(box.windowTitle()) + kCaptionFurniture,
                     widest + 40});
}

bool OpenDocument(const QString& file) {
    if (Opener()) return Opener()(file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

int32_t QtUserInterface::MessageBox(const std::string& prompt, int32_t buttons, const std::string& title,
                                    WindowRef owner, bool useXY, int32_t x, int32_t y) {
    QWidget* parent = WidgetOf(owner);
    const ModalReturn back(parent);
    CentredMessageBox box(parent);
    box.setWindowTitle(ToQString(title));
    QString text = ToQString(prompt);
    text.replace("\r\n", "\n");
    box.setText(text);
    switch (buttons & 0x70) {
        case MsgStyle::vbCritical: box.setIcon(QMessageBox::Critical); break;
        case MsgStyle::vbQuestion: box.setIcon(QMessageBox::Question); break;
        case MsgStyle::vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgStyle::vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Btn { QMessageBox::StandardButton std; int32_t code; };
    std::vector<Btn> set;
    switch (buttons & 0x0F) {
        case MsgStyle::vbOKCancel: set = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}}; break;
        case MsgStyle::vbAbortRetryIgnore: set = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}}; break;
        case MsgStyle::vbYesNoCancel: set = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}}; break;
        case MsgStyle::vbYesNo: set = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}}; break;
        case MsgStyle::vbRetryCancel: set = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}}; break;
        default: set = {{QMessageBox::Ok, 1}}; break;
    }
    QMessageBox::StandardButtons std;
    for (auto& b : set) std |= b.std;
    box.setStandardButtons(std);
    const size_t defaultIndex = (buttons & MsgStyle::vbDefaultButton3) ? 2 : (buttons & MsgStyle::vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < set.size()) box.setDefaultButton(set[defaultIndex].std);

    box.ownerRect = OwnerScreenRect(parent);
    box.x = useXY ? x : 0;
    box.y = useXY ? y : 0;

    const int answer = box.exec();
    for (auto& b : set)
        if (answer == b.std) return b.code;
    // Closed without a button: the escape answer of the set.
    for (auto& b : set)
        if (b.code == MsgResult::vbCancel) return b.code;
    return set.size() == 1 ? set[0].code : 0;
}

void QtUserInterface::ProgressStep(const std::string& text, int32_t maximum, int32_t value) {
    if (!gProgress) {
        gProgress = Factory() ? Factory()() : new SimpleProgress();
        gProgress->setAttribute(Qt::WA_DeleteOnClose, false);
        // The step text is what must be on the screen: its paints are counted.
        gProgressPaints = new PaintCounter(gProgress);
        QWidget* text = gProgress->findChild<QLabel*>("lblProgress");
        (text ? text : gProgress.data())->installEventFilter(gProgressPaints);
    }
    bool changed = !gProgress->isVisible();
    if (auto* label = gProgress->findChild<QLabel*>("lblProgress")) {
        const QString shown = ToQString(text);
        changed = changed || label->text() != shown;
        label->setText(shown);
    }
    if (auto* bar = gProgress->findChild<QProgressBar*>("pbProgress")) {
        const int top = std::max(maximum, 1);
        const int at = std::clamp(value, 0, top);
        changed = changed || bar->maximum() != top || bar->value() != at;
        bar->setMaximum(top);
        bar->setValue(at);
    }
    gProgress->show();
    // A step that shows what is shown already only lets events through.
    if (changed)
        PaintNow(gProgress, gProgressPaints);
    else
        QApplication::processEvents();
    Cpu::ClearUpperVectorState();
}

void QtUserInterface::ProgressClose() {
    if (gProgress) {
        gProgress->hide();
        gProgress->deleteLater();
        gProgress = nullptr;
    }
}

void QtUserInterface::DoEvents() {
    QApplication::processEvents();
    // Drawing can leave the vector registers in a state that slows the numeric
    // work of the loop that let the events through.
    Cpu::ClearUpperVectorState();
}

void QtUserInterface::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
    }
}

void QtUserInterface::SetWindowEnabled(WindowRef window, bool enabled) {
    QWidget* w = WidgetOf(window);
    if (!w) return;
    // Disabling nests (a wait for a program inside a long operation): the window
    // comes back only when the outermost disabler enables it again.
    int count = w->property("quellmarDisabled").toInt();
    if (!enabled) {
        ++count;
    } else if (count > 0) {
        --count;
    }
    w->setProperty("quellmarDisabled", count);
    w->setEnabled(count == 0);
}

QString QtFilterFromPairs(const std::string& filter) {
    const QStringList parts = ToQString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // A description that already shows its patterns ("Text Files (*.txt)")
        // is the filter as it stands; Qt reads the patterns from its parentheses.
        if (parts[i].trimmed().endsWith("(" + patterns + ")", Qt::CaseInsensitive))
            out << parts[i].trimmed();
        else
            out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

namespace {
void Prepare(QFileDialog& dlg, const FileDialogRequest& r) {
    dlg.setWindowTitle(ToQString(r.Title));
    const QString filters = QtFilterFromPairs(r.Filter);
    if (!filters.isEmpty()) {
        const QStringList list = filters.split(";;");
        dlg.setNameFilters(list);
        if (r.FilterIndex >= 1 && r.FilterIndex <= list.size()) dlg.selectNameFilter(list[r.FilterIndex - 1]);
    }
    dlg.setDirectory(DialogStartFolder(r.InitialDir));
    if (!r.FileName.empty()) dlg.selectFile(QStringFromPathText(r.FileName));
    if (!r.DefaultExt.empty()) dlg.setDefaultSuffix(ToQString(r.DefaultExt));
    // Patterns such as "FlightPlans*.txt" must match "flightplans_x.TXT" on Linux too.
    // (QFileDialog matches name filters without regard to case unless told otherwise;
    // a desktop's own dialog may not, so off Windows Qt's dialog is used.)
    dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
#ifndef _WIN32
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
#endif
}
}  // namespace

std::vector<std::string> QtUserInterface::OpenFileDialog(const FileDialogRequest& request) {
    const ModalReturn back(WidgetOf(request.Owner));
    QFileDialog dlg(WidgetOf(request.Owner));
    Prepare(dlg, request);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(request.MultiSelect ? QFileDialog::ExistingFiles
                                        : (request.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    std::vector<std::string> out;
    if (dlg.exec() != QDialog::Accepted) return out;
    for (const QString& f : dlg.selectedFiles()) out.push_back(PathTextFromQString(f));
    return out;
}

std::string QtUserInterface::SaveFileDialog(const FileDialogRequest& request) {
    const ModalReturn back(WidgetOf(request.Owner));
    QFileDialog dlg(WidgetOf(request.Owner));
    Prepare(dlg, request);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!request.OverwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return PathTextFromQString(dlg.selectedFiles().front());
}

std::string QtUserInterface::BrowseForFolder(WindowRef owner, const std::string& title, const std::string& initialFolder) {
    const ModalReturn back(WidgetOf(owner));
    const QString dir =
        QFileDialog::getExistingDirectory(WidgetOf(owner), ToQString(title), DialogStartFolder(initialFolder));
    return dir.isEmpty() ? std::string() : PathTextFromQString(dir);
}

std::optional<std::string> QtUserInterface::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText) {
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setObjectName("InputBox");
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(ToQString(title));
    dlg.setLabelText(ToQString(prompt));
    dlg.setTextValue(ToQString(defaultText));
    dlg.resize(InputBoxWidth(dlg), dlg.sizeHint().height());
    // What is typed here ends up in a Windows-1252 file (a class entry, a title,
    // a suffix): a letter it cannot hold is refused and the box opens again
    // with the text it had.
    for (;;) {
        if (RunModal(&dlg) != QDialog::Accepted) return std::nullopt;
        if (auto typed = StorableText(dlg.textValue(), "text", "the file", RefOf(dlg.parentWidget()))) return typed;
        dlg.setTextValue(ToQString(defaultText));
    }
}

QString DialogStartFolder(const std::string& folder) {
    if (!folder.empty()) return QStringFromPathText(folder);
    const std::string& remembered = DialogFolder::Current();
    return !remembered.empty() ? QStringFromPathText(remembered) : QDir::homePath();
}

QString ProposedPdfFile(const std::string& title) {
    const QString folder = DialogStartFolder({});
    QString name = ToQString(title).trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("print");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

int32_t QtUserInterface::Print(const PrintDocument& document, WindowRef owner, const PrintComposer& compose) {
    const ModalReturn back(WidgetOf(owner));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQString(document.Title));
    if (document.Landscape) printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dlg(&printer, WidgetOf(owner));
    // The dialog is named after what it prints ("Flight Editor - Print").
    const std::string& caption = !document.DialogTitle.empty() ? document.DialogTitle : document.Title;
    if (!caption.empty()) dlg.setWindowTitle(ToQString(caption));
    // Printing to a file proposes the folder the file dialogs start in, not the
    // folder the program happened to be started from.
    if (auto* file = dlg.findChild<QLineEdit*>("filename")) file->setText(ProposedPdfFile(document.Title));
    if (dlg.exec() != QDialog::Accepted) return PrintCancelled;
    // Busy from the choice on, not while the user is still choosing.
    SetWindowEnabled(owner, false);
    SetBusy(true);
    QApplication::processEvents();
    int32_t pages = 0;
    if (compose) {
        PrintDocument composed = document;
        compose(composed);
        pages = PrintToPrinter(composed, printer);
        ProgressClose();
    } else {
        pages = PrintToPrinter(document, printer);
    }
    SetBusy(false);
    SetWindowEnabled(owner, true);
    return pages < 0 ? PrintFailed : pages;
}

namespace {

// The pieces a line is printed in: as many characters as fit the width on each
// printed line, broken after the last blank that fits where there is one.
std::vector<QString> WrappedPieces(const QString& line, const QFontMetrics& metrics, int width) {
    std::vector<QString> pieces;
    QString rest = line;
    while (metrics.horizontalAdvance(rest) > width && rest.size() > 1) {
        // The longest start that fits (at least one character, so the walk ends).
        qsizetype low = 1, high = rest.size() - 1;
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (metrics.horizontalAdvance(rest.left(mid)) <= width) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        qsizetype cut = low;
        const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), low - 1);
        if (blank > 0 && rest.left(blank).trimmed().size() > 0) cut = blank + 1;
        pieces.push_back(rest.left(cut));
        rest = rest.mid(cut);
    }
    pieces.push_back(rest);
    return pieces;
}

}  // namespace

// Lays the document's lines onto pages; returns the page count, -1 on failure.
int32_t PrintToPrinter(const PrintDocument& document, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return -1;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    int pages = 1;
    int y = 0;
    for (const auto& line : document.Lines) {
        QFont font(ToQString(line.FontName));
        font.setPointSizeF(line.FontSize > 0 ? line.FontSize : 10.0);
        font.setBold(line.Bold);
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        const int h = metrics.lineSpacing();
        bool breakBefore = line.PageBreakBefore;
        for (const QString& piece : WrappedPieces(ToQString(ExpandTabs(line.Text)), metrics, page.width())) {
            if ((breakBefore && y > 0) || y + h > page.height()) {
                if (!printer.newPage()) {
                    painter.end();
                    return -1;
                }
                ++pages;
                y = 0;
            }
            breakBefore = false;
            painter.drawText(0, y + metrics.ascent(), piece);
            y += h;
        }
    }
    if (!painter.end()) return -1;
    return pages;
}

int RunModal(QDialog* dialog) {
    const ModalReturn back(dialog->parentWidget());
    if (Runner()) return Runner()(dialog);
    return dialog->exec();
}

void SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }
