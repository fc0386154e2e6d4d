#pragma once
// Profile (INI) files as the simulator's aircraft files and our own action files
// use them: "[section]" headers and "key=value" lines. Section and key names
// match without regard to case; of two equal sections or keys the first wins;
// a value is the text after the first "=", with the blanks around it removed
// and nothing else changed (comments and quotes are the caller's business).
//
// The document keeps the file's bytes, so a write changes only the line of the
// value it sets and leaves every other line (comments, order, line ends) as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Text.h"

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string text) { SetText(std::move(text)); }

    // Reads a whole file; false (with an error text) when it cannot be read.
    bool Load(const std::filesystem::path& path, std::string* error = nullptr);
    // Replaces the document with a text.
    void SetText(std::string text);
    const std::string& Text() const { return text_; }

    // Section names in file order, each spelled as its first header; a section
    // that repeats an earlier name (caselessly) is left out.
    std::vector<std::string> SectionNames() const;
    bool HasSection(std::string_view section) const;

    // The key names of a section in file order, each spelled as its first line;
    // a key that repeats an earlier one (caselessly) is left out. Empty when the
    // section is missing.
    std::vector<std::string> KeyNames(std::string_view section) const;

    // The value of a key; nothing when the section or key is missing. The view
    // is into this file's text, so a temporary file cannot give one.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const&;
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const&& = delete;
    // The value of a key, empty when missing.
    std::string Get(std::string_view section, std::string_view key) const;
    // The value without its quotes (UnquoteProfileValue); empty when missing.
    std::string GetProfile(std::string_view section, std::string_view key) const;

    // Sets a value: the first matching key line becomes "key=value" (the key
    // spelled as in the file); a missing key is added after the last key line of
    // the section; a missing section is added at the end of the text. Refused (false,
    // nothing changed) when a name or the value holds a line end, the key an "="
    // or starts like a comment or header, or the section a "]", so that no value
    // can add lines of its own.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes the first matching key line; false when there was none.
    bool Remove(std::string_view section, std::string_view key);

    // Writes the document atomically (temp file and rename); the old file stays
    // untouched on failure. A byte-order mark the replaced file begins with is
    // kept, so a file saved with only taken-back edits is the same file.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    struct Span {
        uint32_t Start = 0;
        uint32_t Length = 0;
    };
    struct Entry {
        Span Key;
        Span Value;
        uint32_t LineStart = 0;  // first byte of the line
        uint32_t LineEnd = 0;    // first byte after the line's text (before its line end)
    };
    struct Section {
        Span Name;
        bool Duplicate = false;      // repeats an earlier section's name
        uint32_t BodyEnd = 0;        // first byte after the last line of the section (with its line end)
        uint32_t AfterLastKey = 0;   // first byte after the last key line (with its line end)
        std::vector<Entry> Entries;
    };

    std::string_view View(Span s) const { return std::string_view(text_).substr(s.Start, s.Length); }
    void Index();
    const Section* FindSection(std::string_view name) const;
    const Entry* FindEntry(const Section& section, std::string_view key) const;
    std::string LineEnd() const;

    std::string text_;
    std::vector<Section> sections_;
};

// A value that opens with a quote (" or ') and has its matching closing quote
// (the next one of its kind) followed only by blanks and an optional ";"
// comment: the text between the quotes, ";" included, the quote, and the
// blanks and comment after the closing quote. "AI; not flyable" ; by J. Doe
// gives AI; not flyable and the tail ' ; by J. Doe'. Nothing for any other value.
struct QuotedProfileValue {
    char Quote = 0;
    std::string_view Text;
    std::string_view Tail;
};
std::optional<QuotedProfileValue> FindQuotedProfileValue(std::string_view value);
template <TemporaryOwnedText T>
std::optional<QuotedProfileValue> FindQuotedProfileValue(T&&) = delete;

// A value without its quotes: the text between them when it is a quoted value
// (above), else without one pair of matching quotes (" or ') enclosing all of
// it, as the profile functions give it back. "Boeing" gives Boeing, and so
// does "Boeing" ; note, while the plain Boeing ; note stays as it is (no
// comment cut here).
std::string_view UnquoteProfileValue(std::string_view value);
template <TemporaryOwnedText T>
std::string_view UnquoteProfileValue(T&&) = delete;

// One value of a profile file, read the way the profile functions return it
// (empty when the file, section or key is missing).
std::string GetProfileValue(const std::filesystem::path& file, std::string_view section, std::string_view key);
// Sets one value of a profile file, rewriting the file atomically; other lines
// stay as they were. A missing file is created. False (with an error text) on failure.
bool WriteProfileValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                       std::string_view value, std::string* error = nullptr);
