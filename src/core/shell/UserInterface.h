#pragma once
// The one seam through which core code talks to the user: messages, progress,
// file and folder dialogs, the input box, printing and the busy cursor. The
// program installs the Qt implementation at start; tests install a scripted one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An opaque reference to a window (a QWidget* on the Qt side). Core code only
// passes it on, so a message can be centred on its owner.
using WindowRef = void*;

// Message-box styles and results, with the values the callers compare against.
namespace MsgStyle {
constexpr int32_t vbOKOnly = 0;
constexpr int32_t vbOKCancel = 1;
constexpr int32_t vbAbortRetryIgnore = 2;
constexpr int32_t vbYesNoCancel = 3;
constexpr int32_t vbYesNo = 4;
constexpr int32_t vbRetryCancel = 5;
constexpr int32_t vbCritical = 16;
constexpr int32_t vbQuestion = 32;
constexpr int32_t vbExclamation = 48;
constexpr int32_t vbInformation = 64;
constexpr int32_t vbDefaultButton2 = 256;
constexpr int32_t vbDefaultButton3 = 512;
}  // namespace MsgStyle

namespace MsgResult {
constexpr int32_t vbNone = 0;
constexpr int32_t vbOK = 1;
constexpr int32_t vbCancel = 2;
constexpr int32_t vbAbort = 3;
constexpr int32_t vbRetry = 4;
constexpr int32_t vbIgnore = 5;
constexpr int32_t vbYes = 6;
constexpr int32_t vbNo = 7;
}  // namespace MsgResult

// What an open or save dialog is asked to show.
struct FileDialogRequest {
    WindowRef Owner = nullptr;
    std::string Title;
    // Filter pairs "Description|Pattern|Description|Pattern", patterns split by ";".
    std::string Filter;
    int32_t FilterIndex = 1;
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    bool MultiSelect = false;
    bool OverwritePrompt = true;
    bool FileMustExist = true;
};

// A document for the printer: lines of text in fonts, and page breaks.
struct PrintLine {
    std::string Text;
    std::string FontName = "Courier New";
    double FontSize = 10.0;
    bool Bold = false;
    bool PageBreakBefore = false;
};

// The results of UserInterface::Print below zero.
constexpr int32_t PrintCancelled = -1;
constexpr int32_t PrintFailed = -2;

struct PrintDocument {
    // The document's name (the print job's name).
    std::string Title;
    // The print dialog's caption; empty for the platform's own.
    std::string DialogTitle;
    std::vector<PrintLine> Lines;
    bool Landscape = false;
};

// A document whose lines are the lines of `text` (CR LF, CR or LF ends one), each
// in "Courier New" at 10 points. The document holds its own copies of the lines.
PrintDocument TextPrintDocument(const std::string& title, std::string_view text);

// Makes a document's lines once the print dialog was confirmed; it may show
// progress (the print closes the progress window when the pages are made).
using PrintComposer = std::function<void(PrintDocument&)>;

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a message box; returns the button code (MsgResult), 0 when none was shown.
    virtual int32_t MessageBox(const std::string& prompt, int32_t buttons, const std::string& title,
                               WindowRef owner, bool useXY, int32_t x, int32_t y) = 0;

    // Progress window: show (or update) the step text and bar; close it.
    virtual void ProgressStep(const std::string& text, int32_t maximum, int32_t value) = 0;
    virtual void ProgressClose() = 0;

    // Lets pending window events run (inside long loops).
    virtual void DoEvents() = 0;

    // The hourglass on or off.
    virtual void SetBusy(bool busy) = 0;

    // Enables or disables a window (the main window during long operations).
    virtual void SetWindowEnabled(WindowRef window, bool enabled) = 0;

    // Open dialog: the chosen files (several with MultiSelect), empty when cancelled.
    virtual std::vector<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
    // Save dialog: the chosen file, empty when cancelled.
    virtual std::string SaveFileDialog(const FileDialogRequest& request) = 0;
    // Folder browser: the chosen folder, empty when cancelled.
    virtual std::string BrowseForFolder(WindowRef owner, const std::string& title,
                                        const std::string& initialFolder) = 0;
    // Input box: the entered text (Windows-1252; a letter outside it is refused
    // with a message and the box asks again), nothing when cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // Print dialog, then printing (with the owner disabled and the busy cursor
    // while the pages are made): the number of pages printed, PrintCancelled (-1)
    // when the user cancelled, PrintFailed (-2) when the printer failed. With a
    // composer the document's lines are made only after the dialog was
    // confirmed, so nothing is worked out or shown for a cancelled print.
    virtual int32_t Print(const PrintDocument& document, WindowRef owner, const PrintComposer& compose) = 0;
    int32_t Print(const PrintDocument& document, WindowRef owner) { return Print(document, owner, PrintComposer()); }
};

// The installed user interface. Never null: until one is installed, a silent
// one answers every question with Cancel and every dialog as cancelled.
UserInterface& UI();
// Installs an implementation (the program's or a test's); null puts the silent one back.
void SetUserInterface(UserInterface* ui);

// Disables the owner, sets the hourglass and closes the progress window again on
// every way out of a long operation.
class BusyScope {
public:
    explicit BusyScope(WindowRef window);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    WindowRef window_;
};
