/*
 * Runs one report save from start to end. It builds the save dialog request, writes the produced
 * text to the chosen path atomically, and reports the outcome in a message box owned by the
 * caller's window.
 */
#include "core/shell/ReportFile.h"

#include "core/shell/DialogFolder.h"
#include "core/shell/MsgBox.h"
#include "core/util/AtomicWrite.h"
#include "core/util/PathText.h"

bool SaveReportFile(const tReportSave& how, const std::function<std::string()>& text) {
    FileDialogRequest request;
    request.Owner = how.Owner;
    request.Title = how.Title;
    // Like every other save dialog, it starts in the remembered folder unless told otherwise.
    request.InitialDir = !how.InitialDir.empty() ? how.InitialDir : DialogFolder::Current();
    request.Filter = how.Filter;
    request.FilterIndex = 1;
    request.FileName = how.FileName;
    request.OverwritePrompt = true;
    request.FileMustExist = false;
    const std::string path = UI().SaveFileDialog(request);
    // An empty path means the dialog was cancelled; text() is then never called.
    if (path.empty()) return false;

    BusyScope busy(how.Owner);
    UI().DoEvents();
    std::string error;
    // The report text is produced only here, under the busy scope and after the user has picked
    // the file; the path text is converted once for writing and again for the message.
    if (!WriteFileAtomic(PathFromText(path), text(), &error)) {
        modMsgBox::MsgBoxEx(how.FailedMessage + "\r\n\r\n" + FileNotWrittenMessage(PathFromText(path), error),
                            MsgStyle::vbCritical, modMsgBox::AppTitle, how.Owner);
        return false;
    }
    modMsgBox::MsgBoxEx(how.SavedMessage, MsgStyle::vbQuestion, modMsgBox::AppTitle, how.Owner);
    return true;
}
