/*
 * Answers prompts in the order they were named and ends the program with status 3 on anything
 * unexpected, through FailBenchmark; the default interface without windows is made once and
 * installed on request.
 */
#include "BenchInterface.h"

#include "BenchUtil.h"

#include <QDialog>

void ExpectedPrompts::Expect(std::string promptPart, int32_t answer) {
    messages_.push_back({std::move(promptPart), answer});
}

void ExpectedPrompts::ExpectInput(std::string promptPart, std::string text) {
    inputs_.push_back({std::move(promptPart), std::move(text)});
}

int32_t ExpectedPrompts::Answer(const std::string& prompt, const std::string& title) const {
    // The first entry whose part occurs anywhere in the prompt wins, so an earlier, shorter part
    // shadows a later one; the title plays no part in matching.
    for (const Message& m : messages_)
        if (prompt.find(m.Part) != std::string::npos) return m.Answer;
    FailOnShown("a message", title, prompt);
}

std::string ExpectedPrompts::Input(const std::string& prompt, const std::string& title) const {
    for (const Input_& i : inputs_)
        if (prompt.find(i.Part) != std::string::npos) return i.Text;
    FailOnShown("an input box", title, prompt);
}

void FailOnShown(const std::string& what, const std::string& title, const std::string& text) {
    FailBenchmark("showed " + what + " that it did not expect, which would wait for a click: \"" + title + "\": " + text,
                  3);
}

void FailOnEveryWindow() {
    // FailOnShown never returns, so the runner gives no dialog result.
    SetModalRunner([](QDialog* dialog) -> int {
        FailOnShown("a window", dialog->windowTitle().toStdString(), dialog->metaObject()->className());
    });
}

BenchCoreInterface& DefaultBenchInterface() {
    // Made on the first call and the same object afterwards.
    static BenchCoreInterface ui;
    return ui;
}

void UseDefaultBenchInterface() { SetUserInterface(&DefaultBenchInterface()); }
