/*
 * Keeps one process-wide pointer to the installed UserInterface, which falls back to a built-in
 * silent implementation, and builds plain-text print documents. UI() dereferences that pointer and
 * SetUserInterface replaces it. BusyScope calls UI() separately in its constructor and its
 * destructor, so an interface installed during the scope is the one that receives the closing
 * calls.
 */
#include "core/shell/UserInterface.h"

#include "core/util/Text.h"

namespace {

class SilentUserInterface final : public UserInterface {
public:
    int32_t MessageBox(const std::string&, int32_t, const std::string&, WindowRef, bool, int32_t,
                       int32_t) override {
        // The silent interface answers Cancel (2), not vbNone, so callers that test for a refusal
        // take their cancel path when nothing is installed.
        return MsgResult::vbCancel;
    }
    void ProgressStep(const std::string&, int32_t, int32_t) override {}
    void ProgressClose() override {}
    void DoEvents() override {}
    void SetBusy(bool) override {}
    void SetWindowEnabled(WindowRef, bool) override {}
    std::vector<std::string> OpenFileDialog(const FileDialogRequest&) override { return {}; }
    std::string SaveFileDialog(const FileDialogRequest&) override { return {}; }
    std::string BrowseForFolder(WindowRef, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int32_t Print(const PrintDocument&, WindowRef, const PrintComposer&) override { return PrintCancelled; }
};

SilentUserInterface gSilent;
// Starts on the silent instance, so UI() has a target even before anything is installed.
UserInterface* gCurrent = &gSilent;

}  // namespace

UserInterface& UI() { return *gCurrent; }

PrintDocument TextPrintDocument(const std::string& title, std::string_view text) {
    PrintDocument document;
    document.Title = title;
    ForEachLine(text, [&](std::string_view line) {
        PrintLine printed;
        printed.Text = std::string(line);
        document.Lines.push_back(std::move(printed));
    });
    return document;
}

void SetUserInterface(UserInterface* ui) { gCurrent = ui ? ui : &gSilent; }

BusyScope::BusyScope(WindowRef window) : window_(window) {
    UI().SetWindowEnabled(window_, false);
    UI().SetBusy(true);
}

BusyScope::~BusyScope() {
    // The destructor undoes the constructor's steps in reverse order, and it also closes any
    // progress window left open.
    UI().ProgressClose();
    UI().SetBusy(false);
    UI().SetWindowEnabled(window_, true);
}
