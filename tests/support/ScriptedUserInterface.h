#pragma once
// A user interface for tests: told in advance which interactions to expect and
// how to answer them, it records everything and fails the test on any
// interaction it was not told of, or on an expected one that never came.
//
//   ScriptedUserInterface ui;                    // installs itself
//   ui.ExpectMessage("Save the modified Flightplan?", MsgResult::vbNo);
//   ui.ExpectOpen({"/tmp/x/FlightPlans_x.txt"});
//   ... run the code ...
//   // the destructor checks that every expectation was met and uninstalls it

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/UserInterface.h"

class ScriptedUserInterface : public UserInterface {
public:
    enum class Kind { Message, Open, Save, Folder, Input, Print };

    struct Interaction {
        Kind kind;
        std::string prompt;  // message prompt, dialog title, input prompt, print title
        int32_t buttons = 0;
        std::string title;
        WindowRef owner = nullptr;
    };

    ScriptedUserInterface();
    ~ScriptedUserInterface() override;

    // A message whose prompt equals `prompt` exactly (or, with a trailing "*",
    // starts with the text before it), answered with `answer`.
    ScriptedUserInterface& ExpectMessage(const std::string& prompt, int32_t answer = MsgResult::vbOK);
    // The same, also checking the style.
    ScriptedUserInterface& ExpectMessageStyle(const std::string& prompt, int32_t buttons, int32_t answer);
    ScriptedUserInterface& ExpectOpen(std::vector<std::string> files);
    ScriptedUserInterface& ExpectSave(std::string file);
    ScriptedUserInterface& ExpectFolder(std::string folder);
    ScriptedUserInterface& ExpectInput(std::optional<std::string> answer);
    // A print request answered with a page count (-1 = cancelled); the callback sees the document
    // (composed, when the print composes it after the dialog and was not cancelled).
    ScriptedUserInterface& ExpectPrint(int32_t pages, std::function<void(const PrintDocument&)> inspect = {});
    // Runs when the next expectation of any kind is met (to act inside a modal step).
    ScriptedUserInterface& Then(std::function<void()> action);

    // Fails the test for every expectation still pending.
    void VerifyAllMet();
    bool AllMet() const { return expected_.empty(); }

    const std::vector<Interaction>& Interactions() const { return log_; }
    std::vector<std::string> Messages() const;
    const std::vector<std::string>& ProgressTexts() const { return progress_; }
    const std::vector<FileDialogRequest>& FileRequests() const { return fileRequests_; }
    // The folder browsers shown: owner, title and the folder they were to start in.
    const std::vector<FileDialogRequest>& FolderRequests() const { return folderRequests_; }
    const std::vector<PrintDocument>& Printed() const { return printed_; }
    bool ProgressOpen() const { return progressOpen_; }
    int BusyDepth() const { return busy_; }
    int DoEventsCount() const { return doEvents_; }
    // Windows disabled and not yet enabled again.
    const std::vector<WindowRef>& DisabledWindows() const { return disabled_; }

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

    // Called on each DoEvents (a test can cancel or act in the middle of a loop).
    std::function<void()> OnDoEvents;

private:
    struct Expectation {
        Kind kind;
        std::string prompt;
        std::optional<int32_t> buttons;
        int32_t answer = 0;
        std::vector<std::string> files;
        std::optional<std::string> text;
        std::function<void(const PrintDocument&)> inspect;
        std::function<void()> then;
    };
    Expectation* Next(Kind kind, const std::string& what);
    void Finish();

    std::deque<Expectation> expected_;
    std::vector<Interaction> log_;
    std::vector<std::string> progress_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<FileDialogRequest> folderRequests_;
    std::vector<PrintDocument> printed_;
    std::vector<WindowRef> disabled_;
    bool progressOpen_ = false;
    int busy_ = 0;
    int doEvents_ = 0;
};

const char* KindName(ScriptedUserInterface::Kind kind);
