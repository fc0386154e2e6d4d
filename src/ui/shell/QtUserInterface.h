#pragma once
// The Qt side of the user-interface seam: message boxes centred on their owner,
// the progress window, file and folder dialogs, the input box, printing.

#include <QPointer>
#include <QWidget>
#include <QDialog>
#include <functional>

#include "core/shell/UserInterface.h"

class QtUserInterface : public UserInterface {
public:
    int32_t MessageBox(const std::string& prompt, int32_t buttons, const std::string& title, WindowRef owner,
                       bool useXY, int32_t x, int32_t y) override;
    void ProgressStep(const std::string& text, int32_t maximum, int32_t value) override;
    void ProgressClose() override;
    void DoEvents() override;
    void SetBusy(bool busy) override;
    void SetWindowEnabled(WindowRef window, bool enabled) override;
    std::vector<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::string SaveFileDialog(const FileDialogRequest& request) override;
    std::string BrowseForFolder(WindowRef owner, const std::string& title, const std::string& initialFolder) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    using UserInterface::Print;
    int32_t Print(const PrintDocument& document, WindowRef owner, const PrintComposer& compose) override;

    // The progress window is created on demand; a factory lets the shell supply its own.
    using ProgressFactory = std::function<QWidget*()>;
    static void SetProgressFactory(ProgressFactory factory);

private:
    int busyDepth_ = 0;
};

class QPrinter;
// Lays a document's lines onto the printer's pages; the page count, -1 on failure.
// A line wider than the page continues on the next line (after its last blank
// that fits, else after the last character that fits): no text is cut off. Tabs
// stand for blanks up to the next multiple of eight characters.
int32_t PrintToPrinter(const PrintDocument& document, QPrinter& printer);

// The folder a file or folder dialog starts in: the folder it was given; else
// the folder the last chosen file lay in; before any was chosen, the user's home
// folder, never the folder the program happened to be started from.
QString DialogStartFolder(const std::string& folder);

// Turns the filter text "Description|Pattern|..." into Qt's "Description (Pattern)" list.
QString QtFilterFromPairs(const std::string& filter);

// Shows a dialog modally. Tests replace the runner to drive the dialog without
// a display; it returns the dialog's result code.
using ModalRunner = std::function<int(QDialog*)>;
int RunModal(QDialog* dialog);
void SetModalRunner(ModalRunner runner);

// The width of an input box (a QInputDialog): enough for its title in the
// caption bar and for its prompt.
class QInputDialog;
int InputBoxWidth(const QInputDialog& box);

// Opens a document with the program the desktop associates with it (the help
// in a web browser, aircraft.cfg in an editor). False when no program could be
// started for it, so the caller can tell the user where the file lies. Tests
// replace the opener.
using DocumentOpener = std::function<bool(const QString& file)>;
bool OpenDocument(const QString& file);
void SetDocumentOpener(DocumentOpener opener);
// The messages when nothing could open a document; the file's path follows on a
// line of its own.
inline constexpr const char* kHelpNotOpened =
    "The help could not be shown: no program to open it (a web browser) was found. Open this file in a web "
    "browser:";
inline constexpr const char* kFileNotOpened = "No program was found to open this file:";

// A QWidget* from the seam's opaque window reference, and back.
inline QWidget* WidgetOf(WindowRef ref) { return static_cast<QWidget*>(ref); }
inline WindowRef RefOf(QWidget* widget) { return static_cast<WindowRef>(widget); }
