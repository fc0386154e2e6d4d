#pragma once
// The user interface of a benchmark. Nobody sits at a benchmark to click: a
// message box, an input box, a dialog or a modal window that the benchmark did
// not say it expects would wait for ever, so it ends the program at once instead, naming
// the benchmark and what was shown ("BENCHMARK FAILED: ..."). Every benchmark
// program starts with the interface without windows installed (BenchUtil
// installs it before main); one that works through windows installs the Qt one
// (BenchWindow does). A message a benchmark means to meet (the closing count of
// a command, a question it answers) is named in advance with its answer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/UserInterface.h"
#include "ui/shell/QtUserInterface.h"

// The messages and input boxes a benchmark expects, with their answers.
class ExpectedPrompts {
public:
    // A message whose prompt holds `promptPart` is answered `answer`, as
    // often as it comes.
    void Expect(std::string promptPart, int32_t answer);
    // An input box whose prompt holds `promptPart` is answered `text`.
    void ExpectInput(std::string promptPart, std::string text);
    // The answer to a message; a message not expected ends the program.
    int32_t Answer(const std::string& prompt, const std::string& title) const;
    // The answer to an input box; one not expected ends the program.
    std::string Input(const std::string& prompt, const std::string& title) const;

private:
    struct Message {
        std::string Part;
        int32_t Answer;
    };
    struct Input_ {
        std::string Part;
        std::string Text;
    };
    std::vector<Message> messages_;
    std::vector<Input_> inputs_;
};

// Ends the program at once with status 3 after a "BENCHMARK FAILED" line that names the
// benchmark and what it showed.
[[noreturn]] void FailOnShown(const std::string& what, const std::string& title, const std::string& text);

// Every window shown through the modal runner (the about box, the editors,
// the statistics...) fails the benchmark at once, naming the window, instead
// of waiting for a click until the time limit. Installed before main; a
// benchmark that drives a window through a runner of its own puts this back
// afterwards.
void FailOnEveryWindow();

// The answers of a benchmark's interface over `Base`: a message or input box
// is answered as Prompts says (one not expected fails the benchmark), and
// every file or folder dialog and print fails it.
template <class Base>
class BenchPrompting : public Base {
public:
    ExpectedPrompts Prompts;

    int32_t MessageBox(const std::string& prompt, int32_t, const std::string& title, WindowRef, bool, int32_t,
                       int32_t) override {
        return Prompts.Answer(prompt, title);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string&) override {
        return Prompts.Input(prompt, title);
    }
    std::vector<std::string> OpenFileDialog(const FileDialogRequest& request) override {
        FailOnShown("an open dialog", request.Title, "");
    }
    std::string SaveFileDialog(const FileDialogRequest& request) override {
        FailOnShown("a save dialog", request.Title, "");
    }
    std::string BrowseForFolder(WindowRef, const std::string& title, const std::string&) override {
        FailOnShown("a folder dialog", title, "");
    }
    using UserInterface::Print;
    int32_t Print(const PrintDocument& document, WindowRef, const PrintComposer&) override {
        FailOnShown("a print dialog", document.Title, "");
    }
};

// Without windows: progress and the busy cursor do nothing.
class BenchCoreInterface final : public BenchPrompting<UserInterface> {
public:
    void ProgressStep(const std::string&, int32_t, int32_t) override {}
    void ProgressClose() override {}
    void DoEvents() override {}
    void SetBusy(bool) override {}
    void SetWindowEnabled(WindowRef, bool) override {}
};

// The program's Qt interface (its progress window, busy cursor, events), with
// messages, input boxes, dialogs and prints answered as above.
using BenchQtInterface = BenchPrompting<QtUserInterface>;

// The interface every benchmark program starts with, and the one to put back
// where a benchmark installed another (instead of the silent default, which
// answers every message unseen).
BenchCoreInterface& DefaultBenchInterface();
void UseDefaultBenchInterface();
