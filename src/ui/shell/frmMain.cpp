#include "ui/shell/frmMain.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle("Quellmar v2.0 - Alpha Version");
    resize(800, 600);
    setMinimumSize(550, 400);
}
