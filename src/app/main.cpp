#include <QApplication>

#include "core/shell/MsgBox.h"
#include "core/shell/ProcessRunner.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "platform/QtProcessRunner.h"
#include "platform/QtSettingsStore.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shell/frmProgress.h"
#include "ui/shell/frmSplash.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    App::SetPath(FromQString(QCoreApplication::applicationDirPath()));

    QtUserInterface ui;
    SetUserInterface(&ui);
    QtSettingsStore settings;
    SetSettingsStore(&settings);
    QtProcessRunner processes;
    SetProcessRunner(&processes);

    frmProgress::Install();

    frmMain window;
    modMsgBox::SetMainWindow(RefOf(&window));
    {
        // The splash stays up until the main window is on the screen.
        frmSplash splash;
        splash.show();
        splash.WaitForFade();
        window.show();
        QApplication::processEvents();
    }
    const int code = app.exec();

    modMsgBox::SetMainWindow(nullptr);
    SetProcessRunner(nullptr);
    SetSettingsStore(nullptr);
    SetUserInterface(nullptr);
    return code;
}
