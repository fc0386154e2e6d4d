/*
 * Implements a scripted user interface for tests. Each Expect* call queues one Expectation in
 * expected_, in the order the test expects the calls. Each interface call first logs an
 * Interaction. Next then checks the call against the front of the queue only, so the order holds
 * across all kinds. Finish pops the met expectation and runs its Then action. The constructor
 * installs the object through SetUserInterface and the destructor uninstalls it; every mismatch
 * adds a gtest failure and answers as if the user cancelled.
 */
#include "ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <algorithm>

// Names a kind for failure messages; "?" covers any value outside the enumerators.
const char* KindName(ScriptedUserInterface::Kind kind) {
    switch (kind) {
        case ScriptedUserInterface::Kind::Message: return "message";
        case ScriptedUserInterface::Kind::Open: return "open dialog";
        case ScriptedUserInterface::Kind::Save: return "save dialog";
        case ScriptedUserInterface::Kind::Folder: return "folder dialog";
        case ScriptedUserInterface::Kind::Input: return "input box";
        case ScriptedUserInterface::Kind::Print: return "print";
    }
    return "?";
}

ScriptedUserInterface::ScriptedUserInterface() { SetUserInterface(this); }

ScriptedUserInterface::~ScriptedUserInterface() {
    // Reports pending expectations before uninstalling. A test that already called VerifyAllMet
    // left the queue empty, so nothing is reported twice.
    VerifyAllMet();
    SetUserInterface(nullptr);
}

ScriptedUserInterface& ScriptedUserInterface::ExpectMessage(const std::string& prompt, int32_t answer) {
    // Aggregate order is kind, prompt, buttons, answer, files, text, inspect, then; nullopt
    // buttons means MessageBox does not check the style.
    expected_.push_back({Kind::Message, prompt, std::nullopt, answer, {}, {}, {}, {}});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::ExpectMessageStyle(const std::string& prompt, int32_t buttons,
                                                                 int32_t answer) {
    expected_.push_back({Kind::Message, prompt, buttons, answer, {}, {}, {}, {}});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::ExpectOpen(std::vector<std::string> files) {
    // The files are returned whole by OpenFileDialog; an empty vector answers the dialog with no
    // choice.
    expected_.push_back({Kind::Open, "", std::nullopt, 0, std::move(files), {}, {}, {}});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::ExpectSave(std::string file) {
    // Save and folder answers are kept as a one-element files vector, which their handlers read
    // through files.front().
    expected_.push_back({Kind::Save, "", std::nullopt, 0, {std::move(file)}, {}, {}, {}});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::ExpectFolder(std::string folder) {
    expected_.push_back({Kind::Folder, "", std::nullopt, 0, {std::move(folder)}, {}, {}, {}});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::ExpectInput(std::optional<std::string> answer) {
    // A nullopt answer is returned from InputBox as it stands.
    expected_.push_back({Kind::Input, "", std::nullopt, 0, {}, std::move(answer), {}, {}});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::ExpectPrint(int32_t pages,
                                                          std::function<void(const PrintDocument&)> inspect) {
    // The page count is kept in answer: Print returns it, and compares it with PrintCancelled to
    // decide whether to compose.
    expected_.push_back({Kind::Print, "", std::nullopt, pages, {}, {}, std::move(inspect), {}});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::Then(std::function<void()> action) {
    // Then attaches to the last queued expectation, so it must follow the Expect* call it belongs
    // to; on an empty queue the action is dropped after the failure.
    if (expected_.empty()) {
        ADD_FAILURE() << "Then() needs an expectation before it";
    } else {
        expected_.back().then = std::move(action);
    }
    return *this;
}

void ScriptedUserInterface::VerifyAllMet() {
    // One failure for each pending expectation, naming its kind and prompt, which is empty for
    // dialogs, input boxes and prints.
    for (const auto& e : expected_)
        ADD_FAILURE() << "expected " << KindName(e.kind) << " never came: \"" << e.prompt << "\"";
    // Cleared so the destructor's own check reports nothing already reported.
    expected_.clear();
}

std::vector<std::string> ScriptedUserInterface::Messages() const {
    std::vector<std::string> out;
    // Every message shown counts, including unexpected ones, because the handlers log before they
    // check.
    for (const auto& i : log_)
        if (i.kind == Kind::Message) out.push_back(i.prompt);
    return out;
}

// Returns the front expectation when it has the asked kind, otherwise nullptr after a failure. A
// kind mismatch leaves the expectation queued, so a later call of the right kind can still meet
// it.
ScriptedUserInterface::Expectation* ScriptedUserInterface::Next(Kind kind, const std::string& what) {
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(kind) << ": \"" << what << "\"";
        return nullptr;
    }
    Expectation& e = expected_.front();
    if (e.kind != kind) {
        ADD_FAILURE() << "expected " << KindName(e.kind) << " \"" << e.prompt << "\" but got " << KindName(kind)
                      << ": \"" << what << "\"";
        return nullptr;
    }
    return &e;
}

// Precondition: Next has just returned the front entry. The action is moved out and the entry
// popped before the action runs, so interface calls made inside it meet the following expectations
// rather than this one.
void ScriptedUserInterface::Finish() {
    auto then = std::move(expected_.front().then);
    expected_.pop_front();
    if (then) then();
}

int32_t ScriptedUserInterface::MessageBox(const std::string& prompt, int32_t buttons, const std::string& title,
                                          WindowRef owner, bool, int32_t, int32_t) {
    // The position and coordinates are ignored; only prompt, style, title and owner are recorded.
    log_.push_back({Kind::Message, prompt, buttons, title, owner});
    Expectation* e = Next(Kind::Message, prompt);
    if (!e) return MsgResult::vbCancel;
    bool matches;
    // A trailing "*" turns the expectation into a prefix test: "Delete*" matches "Delete 3
    // flights?" because rfind at position 0 finds "Delete" only at the start. An empty expected
    // prompt matches only an empty prompt.
    if (!e->prompt.empty() && e->prompt.back() == '*')
        matches = prompt.rfind(e->prompt.substr(0, e->prompt.size() - 1), 0) == 0;
    else
        matches = prompt == e->prompt;
    if (!matches) {
        ADD_FAILURE() << "expected message \"" << e->prompt << "\" but got \"" << prompt << "\"";
        // Unlike a kind mismatch, a wrong text consumes the expectation, and its Then action never
        // runs.
        expected_.pop_front();
        return MsgResult::vbCancel;
    }
    // The style is checked only when ExpectMessageStyle set it; a wrong style fails the test but
    // is still answered.
    if (e->buttons && *e->buttons != buttons)
        ADD_FAILURE() << "message \"" << prompt << "\" has style " << buttons << ", expected " << *e->buttons;
    // Copied before Finish, because popping the front entry leaves e dangling.
    const int32_t answer = e->answer;
    Finish();
    return answer;
}

void ScriptedUserInterface::ProgressStep(const std::string& text, int32_t, int32_t) {
    progressOpen_ = true;
    // Consecutive repeats collapse: steps "A", "A", "B", "A" record A, B, A. Maximum and value are
    // ignored.
    if (progress_.empty() || progress_.back() != text) progress_.push_back(text);
}

void ScriptedUserInterface::ProgressClose() { progressOpen_ = false; }

void ScriptedUserInterface::DoEvents() {
    ++doEvents_;
    if (OnDoEvents) OnDoEvents();
}

// A depth counter: each true adds one and each false takes one away, so balanced calls end at 0
// and an extra false goes below 0.
void ScriptedUserInterface::SetBusy(bool busy) { busy_ += busy ? 1 : -1; }

// The list keeps one entry per disable call: a window disabled twice and enabled once stays
// listed.
void ScriptedUserInterface::SetWindowEnabled(WindowRef window, bool enabled) {
    if (!enabled) {
        disabled_.push_back(window);
    } else {
        auto it = std::find(disabled_.begin(), disabled_.end(), window);
        if (it != disabled_.end()) disabled_.erase(it);
    }
}

std::vector<std::string> ScriptedUserInterface::OpenFileDialog(const FileDialogRequest& request) {
    // Dialogs log their title as both prompt and title with style 0; open and save requests share
    // fileRequests_.
    log_.push_back({Kind::Open, request.Title, 0, request.Title, request.Owner});
    fileRequests_.push_back(request);
    Expectation* e = Next(Kind::Open, request.Title);
    if (!e) return {};
    // Copied before Finish pops the expectation.
    auto files = e->files;
    Finish();
    return files;
}

std::string ScriptedUserInterface::SaveFileDialog(const FileDialogRequest& request) {
    log_.push_back({Kind::Save, request.Title, 0, request.Title, request.Owner});
    fileRequests_.push_back(request);
    Expectation* e = Next(Kind::Save, request.Title);
    if (!e) return {};
    // An expectation without files answers with an empty path.
    std::string file = e->files.empty() ? std::string() : e->files.front();
    Finish();
    return file;
}

std::string ScriptedUserInterface::BrowseForFolder(WindowRef owner, const std::string& title,
                                                   const std::string& initialFolder) {
    log_.push_back({Kind::Folder, title, 0, title, owner});
    // The folder browser has no request of its own, so owner, title and start folder go into a
    // FileDialogRequest.
    FileDialogRequest request;
    request.Owner = owner;
    request.Title = title;
    request.InitialDir = initialFolder;
    folderRequests_.push_back(request);
    Expectation* e = Next(Kind::Folder, title);
    if (!e) return {};
    std::string folder = e->files.empty() ? std::string() : e->files.front();
    Finish();
    return folder;
}

std::optional<std::string> ScriptedUserInterface::InputBox(const std::string& prompt, const std::string& title,
                                                           const std::string&) {
    // Input boxes log no owner; the default text is ignored.
    log_.push_back({Kind::Input, prompt, 0, title, nullptr});
    Expectation* e = Next(Kind::Input, prompt);
    if (!e) return std::nullopt;
    auto text = e->text;
    Finish();
    return text;
}

int32_t ScriptedUserInterface::Print(const PrintDocument& document, WindowRef owner, const PrintComposer& compose) {
    log_.push_back({Kind::Print, document.Title, 0, document.Title, owner});
    Expectation* e = Next(Kind::Print, document.Title);
    // An unexpected print is still recorded, uncomposed, and reported as cancelled.
    if (!e) {
        printed_.push_back(document);
        return PrintCancelled;
    }
    // The dialog comes first: a cancelled print composes nothing.
    PrintDocument composed = document;
    if (compose && e->answer != PrintCancelled) {
        compose(composed);
        ProgressClose();  // as the program's print does once the pages are made
    }
    printed_.push_back(composed);
    // The inspector runs before Finish, so it sees the document before any Then action acts.
    if (e->inspect) e->inspect(composed);
    // Copied before Finish pops the expectation.
    const int32_t pages = e->answer;
    Finish();
    return pages;
}
