#include "ui/simulator/AirportToolDialog.h"

#include <QCloseEvent>

#include "core/shell/MsgBox.h"
#include "ui/shell/QtUserInterface.h"

void AirportToolDialog::reject() { close(); }

void AirportToolDialog::closeEvent(QCloseEvent* event) {
    // Not QDialog's own handler, which would run reject() and so close() again.
    event->accept();
    if (QWidget* main = WidgetOf(modMsgBox::MainWindow())) main->activateWindow();
}
