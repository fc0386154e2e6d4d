#include "ui/shell/frmProgress.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/shell/MsgBox.h"
#include "core/shell/SplashLogic.h"
#include "ui/shell/QtUserInterface.h"

frmProgress::frmProgress(QWidget* owner)
    // The user cannot close the window, so it has no minimise, maximise or
    // close button. Window managers draw them on a title bar whatever the
    // window asks for (some ignore the hints that say otherwise), so the window
    // has no frame from the window manager and draws its caption bar itself.
    : QWidget(owner ? owner : WidgetOf(modMsgBox::MainWindow()), Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName("frmProgress");
    setWindowTitle("Progress");
    // The main window keeps the focus while the progress window is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    lblCaption = new QLabel(windowTitle(), frame);
    lblCaption->setObjectName("lblCaption");
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setAutoFillBackground(true);
    lblCaption->setBackgroundRole(QPalette::Highlight);
    lblCaption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    lblCaption->setContentsMargins(4, 3, 4, 3);
    lblCaption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblProgress = new QLabel(frame);
    lblProgress->setObjectName("lblProgress");
    pbProgress = new QProgressBar(frame);
    pbProgress->setObjectName("pbProgress");
    auto* inner = new QVBoxLayout();
    inner->setContentsMargins(10, 8, 10, 10);
    inner->addWidget(lblProgress);
    inner->addWidget(pbProgress);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(lblCaption);
    frameLayout->addLayout(inner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    resize(380, sizeHint().height());
}

void frmProgress::Install() {
    QtUserInterface::SetProgressFactory([] { return new frmProgress(); });
}

bool frmProgress::AcceptsClose(bool spontaneous, bool sessionEnding) { return !spontaneous || sessionEnding; }

void frmProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main) return;
    const QRect outer = main->frameGeometry();
    const QRect own = frameGeometry();
    const auto p = ProgressLogic::Place(outer.width(), outer.height(), own.width(), own.height());
    move(outer.left() + p.Left, outer.top() + p.Top);
}

void frmProgress::closeEvent(QCloseEvent* event) {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const bool sessionEnding = app && app->isSavingSession();
    if (AcceptsClose(event->spontaneous(), sessionEnding))
        event->accept();
    else
        event->ignore();
}
