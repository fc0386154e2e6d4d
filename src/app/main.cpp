#include <QApplication>

#include "core/shell/MsgBox.h"
#include "core/util/Cpu.h"
#include "core/shell/ProcessRunner.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "platform/QtProcessRunner.h"
#include "platform/QtSettingsStore.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shell/frmProgress.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Starting the toolkit can leave the vector registers in a state that slows
    // every later floating-point instruction (distances, courses, levels).
    Cpu::ClearUpperVectorState();
    App::SetPath(PathFromQString(QCoreApplication::applicationDirPath()));
    Random::SeedFromClock();

    QtUserInterface ui;
    SetUserInterface(&ui);
    QtSettingsStore settings;
    SetSettingsStore(&settings);
    QtProcessRunner processes;
    SetProcessRunner(&processes);
    frmProgress::Install();

    int code = 1;
    {
        frmMain window;
        modMsgBox::SetMainWindow(RefOf(&window));
        // The window's load is the program's start-up (splash, settings,
        // configuration files); a configuration file that cannot be loaded
        // ends the program.
        if (window.Form_Load()) code = app.exec();
        modMsgBox::SetMainWindow(nullptr);
    }

    SetProcessRunner(nullptr);
    SetSettingsStore(nullptr);
    SetUserInterface(nullptr);
    return code;
}
