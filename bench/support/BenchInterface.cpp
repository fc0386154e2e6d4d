#include "BenchInterface.h"

#include "BenchUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void ExpectedPrompts::Expect(std::string promptPart, int32_t answer) {
    messages_.push_back({std::move(promptPart), answer});
}

void ExpectedPrompts::ExpectInput(std::string promptPart, std::string text) {
    inputs_.push_back({std::move(promptPart), std::move(text)});
}

int32_t ExpectedPrompts::Answer(const std::string& prompt, const std::string& title) const {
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
    // On both streams: the standard output may be a pipe to a parent run that
    // prints it only when this one has ended.
    for (std::FILE* stream : {stdout, stderr}) {
        std::fprintf(stream, "BENCHMARK FAILED: %s showed %s that it did not expect, which would wait for a click: "
                     "\"%s\": %s\n",
                     program_invocation_short_name, what.c_str(), title.c_str(), text.c_str());
    }
    EndBenchmarkNow(3);
}

BenchCoreInterface& DefaultBenchInterface() {
    static BenchCoreInterface ui;
    return ui;
}

void UseDefaultBenchInterface() { SetUserInterface(&DefaultBenchInterface()); }
