#pragma once
// The Help (Help/index.html) as a test reads it: its paragraphs and list
// items, markup left out, so that a test can find the words it follows.

#include <string>
#include <vector>

// The paragraphs and list items of the Help, markup left out, blanks joined.
std::vector<std::string> HelpBlocks();

// True when one block holds every one of `words`.
bool HelpSays(const std::vector<std::string>& blocks, const std::vector<std::string>& words);
