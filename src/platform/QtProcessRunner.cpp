#include "platform/QtProcessRunner.h"

#include <QProcess>
#include <QStringList>

#include "platform/TextCodec.h"

ProcessResult QtProcessRunner::Run(const ProcessRequest& request, const std::function<void()>& pump) {
    ProcessResult result;
    QProcess process;
    QStringList args;
    // Arguments are paths or plain ASCII switches: they go as Unicode, never
    // through the Windows-1252 conversion of texts.
    for (const auto& a : request.Arguments) args << QStringFromPathText(a);
#ifdef Q_OS_WIN
    if (request.RawCommandLine) {
        process.setNativeArguments(args.join(' '));
        args.clear();
    }
#endif
    if (!request.WorkFolder.empty()) process.setWorkingDirectory(QStringFromPathText(request.WorkFolder));
    // A hidden compiler's output is of no use to anyone; a shown one keeps the console.
    if (request.ShowWindow)
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    else
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringFromPathText(request.Program), args);
    if (!process.waitForStarted(30000)) {
        result.Error = FromQString(process.errorString());
        return result;
    }
    result.Started = true;
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning) break;
        if (pump) pump();
    }
    result.Crashed = process.exitStatus() == QProcess::CrashExit;
    if (result.Crashed) result.Error = FromQString(process.errorString());
    result.ExitCode = process.exitCode();
    return result;
}
