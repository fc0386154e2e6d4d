/*
 * Sets up a tab page at its design size and hands that size to the page's proportional layout,
 * which re-places the mapped controls on every resize. Enter pressed anywhere on the page is
 * routed to the page's default button, and at most one button carries the default mark at a time.
 */
#include "ui/shell/TabPage.h"

#include <QKeyEvent>

// The layout's reference size is the design size, the same size at which Map records each
// control's rectangle.
TabPage::TabPage(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    resize(DesignWidth, DesignHeight);
    resize_.hParam(DesignHeight);
    resize_.wParam(DesignWidth);
}

void TabPage::SetDefaultButton(QPushButton* button) {
    // The old button loses its default mark first, so two buttons never both show as default.
    if (defaultButton_) defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (defaultButton_) defaultButton_->setDefault(true);
}

QPushButton* TabPage::Button(const char* name, const QString& caption, int x, int y, int w, int h) {
    auto* b = Place(new QPushButton(caption, this), name, x, y, w, h);
    // A focused button takes Enter itself, as in a dialog.
    b->setAutoDefault(true);
    return b;
}

void TabPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resize_.rSize(this);
}

void TabPage::keyPressEvent(QKeyEvent* event) {
    // Only an enabled, visible default button takes Enter; in every other case the key goes on to
    // QWidget's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ &&
        defaultButton_->isEnabled() && defaultButton_->isVisible()) {
        defaultButton_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
