#include "ui/shell/frmProgress.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/shell/MsgBox.h"
#include "core/shell/SplashLogic.h"
#include "ui/shell/QtUserInterface.h"

frmProgress::frmProgress(QWidget* owner)
    : QWidget(owner ? owner : WidgetOf(modMsgBox::MainWindow()),
              Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName("frmProgress");
    setWindowTitle("Progress");
    // The main window keeps the focus while the progress window is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName("lblProgress");
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName("pbProgress");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgress);
    layout->addWidget(pbProgress);
    resize(380, 90);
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
