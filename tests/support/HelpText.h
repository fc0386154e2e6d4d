#pragma once
// The Help (Help/index.html) as a test reads it: its paragraphs and list
// items, markup left out, so that a test can find the words it follows.

#include <functional>
#include <string>
#include <vector>

// The paragraphs and list items of the Help, markup left out, blanks joined.
std::vector<std::string> HelpBlocks();

// True when one block holds every one of `words`.
bool HelpSays(const std::vector<std::string>& blocks, const std::vector<std::string>& words);

// One row of a table that follows the Help: the words it follows (found
// together in one block, HelpSays) and `follow`, which does what they say
// with the fixture's parts (Args) and checks what they promise.
template <class... Args>
struct HelpRow {
    const char* what;
    std::vector<std::string> words;  // of the Help, in one block
    std::function<void(Args...)> follow;
};
