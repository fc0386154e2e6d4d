/*
 * Turns the Help page into plain-text blocks for tests. HelpBlocks reads Help/index.html from the
 * source tree and cuts out each p and li element. It strips the inner tags, decodes three entities
 * and collapses whitespace. HelpSays then looks for a single block that holds every given word.
 */
#include "HelpText.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

// The paragraphs and list items of the Help, markup left out, blanks joined.
std::vector<std::string> HelpBlocks() {
    // A missing file leaves the buffer empty, which yields no blocks.
    std::ifstream in(fs::path(QUELLMAR_SOURCE_DIR) / "Help" / "index.html", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string help = buffer.str();
    std::vector<std::string> blocks;
    // Each <p ...> or <li ...> up to the first close of its own kind, its
    // tags left out (a hand scan: std::regex draws warnings from GCC 12).
    for (size_t at = help.find('<'); at != std::string::npos; at = help.find('<', at + 1)) {
        std::string close;
        for (const char* tag : {"p", "li"}) {
            const size_t n = std::char_traits<char>::length(tag);
            // The character after the tag name must be '>' or a space, so tags such as pre or link
            // are not taken for p or li; past the end, '\0' fails the test.
            const char after = at + 1 + n < help.size() ? help[at + 1 + n] : '\0';
            if (help.compare(at + 1, n, tag) == 0 && (after == '>' || after == ' ')) close = std::string("</") + tag + ">";
        }
        if (close.empty()) continue;
        const size_t open = help.find('>', at);
        const size_t end = open == std::string::npos ? std::string::npos : help.find(close, open);
        // An element with no close ends the whole scan, and later elements are not read.
        if (end == std::string::npos) break;
        std::string text;
        bool inTag = false;
        // inTag is set on '<' before the copy and cleared on '>' after it, so both brackets and
        // everything between them drop out: "a <b>bold</b> word" becomes "a bold word".
        for (size_t i = open + 1; i < end; ++i) {
            if (help[i] == '<') inTag = true;
            if (!inTag) text += help[i];
            if (help[i] == '>') inTag = false;
        }
        // The scan resumes after this element's close, so an element nested inside it is not found
        // again as a block of its own.
        at = end;
        // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and not "<".
        for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&gt;", ">"}, {"&lt;", "<"},
                                                {"&amp;", "&"}}) {
            for (size_t e = text.find(entity); e != std::string::npos; e = text.find(entity, e))
                text.replace(e, entity.size(), character);
        }
        std::string joined;
        for (const char ch : text) {
            const bool blank = std::isspace(static_cast<unsigned char>(ch)) != 0;
            // Leading whitespace is dropped and each run of blanks becomes one space; a single
            // trailing space can remain.
            if (blank && (joined.empty() || joined.back() == ' ')) continue;
            joined += blank ? ' ' : ch;
        }
        blocks.push_back(joined);
    }
    return blocks;
}

bool HelpSays(const std::vector<std::string>& blocks, const std::vector<std::string>& words) {
    for (const std::string& b : blocks) {
        bool all = true;
        // Every word must be in the same block; with an empty list of words, the first block (if
        // there is one) matches.
        for (const std::string& w : words) all = all && b.find(w) != std::string::npos;
        if (all) return true;
    }
    return false;
}
