#pragma once
// The parsers as the fuzzers and their regression tests drive them: each
// target reads one input the way the program reads such a file. A target ends
// with a clean result or a clean error (the parser's own error); anything else
// (a crash, an exception of another kind) is a fault that the fuzzer reports.

#include <string>
#include <string_view>
#include <vector>

namespace FuzzTargets {

struct Outcome {
    bool Error = false;     // the parser refused the input in its own way
    std::string Detail;     // the error's text, or a short summary of the result
};

struct Target {
    const char* Name;
    Outcome (*Run)(std::string_view bytes);
};

// Every target, by name: "numbers", "airports", "aircraft", "flightplans",
// "classtable", "aircraftcfg", "modelfiles", "scenery", "resize", "cache".
const std::vector<Target>& All();
// The target of a name; null when there is none.
const Target* Find(std::string_view name);

}  // namespace FuzzTargets
