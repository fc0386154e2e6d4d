/*
 * Keeps a profile's text as raw bytes and beside it an index of sections and key lines, held as
 * 32-bit offsets into that text. Index rebuilds the index from scratch after every change
 * (SetText, Set, Remove), so spans are valid only until the next edit. Lookups go through
 * FindSection, which skips duplicate headers, and FindEntry, which takes the first key that
 * matches without regard to case. Set and Remove splice text_ in place, so the other lines and
 * their line ends are kept, and they take care that a lone CR and a following LF never merge into
 * one CR LF. The free functions unquote values and read or write one value through a short-lived
 * IniFile.
 */
#include "core/util/IniFile.h"

#include <limits>
#include <unordered_set>

#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/Text.h"

namespace {

// Only space and tab count as blanks, so any other whitespace stays part of a name or value.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Position just after the line end starting at pos (CR LF, CR or LF), or pos.
size_t SkipLineEnd(std::string_view text, size_t pos) {
    // For "a\r\nb", pos 1 gives 3 and pos 0 gives 0; at the end of the text, pos comes back
    // unchanged.
    if (pos < text.size() && text[pos] == '\r') {
        ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    } else if (pos < text.size() && text[pos] == '\n') {
        ++pos;
    }
    return pos;
}

}  // namespace

bool IniFile::Load(const std::filesystem::path& path, std::string* error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) {
        // A failed load empties the document, so no text from an earlier load survives it.
        SetText({});
        return false;
    }
    SetText(std::move(text));
    return true;
}

void IniFile::SetText(std::string text) {
    // A byte-order mark is no part of the profile; Save writes back the one the
    // replaced file has.
    if (text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
    text_ = std::move(text);
    Index();
}

void IniFile::Index() {
    sections_.clear();
    // Offsets are 32-bit; a profile file of 4 GB is not one we can mean.
    if (text_.size() >= std::numeric_limits<uint32_t>::max()) return;
    const std::string_view text(text_);
    const size_t n = text.size();
    size_t pos = 0;
    Section* current = nullptr;
    // Each pass takes one line: [pos, end) is its text without the line end, next is the start of
    // the following line, and [b, e) is the text with its blanks trimmed.
    while (pos < n) {
        size_t end = pos;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        const size_t next = SkipLineEnd(text, end);
        size_t b = pos, e = end;
        while (b < e && IsBlank(text[b])) ++b;
        while (e > b && IsBlank(text[e - 1])) --e;
        if (b < e && text[b] == '[') {
            const size_t close = text.find(']', b + 1);
            // The "]" must lie inside the trimmed line and anything after it is ignored: "  [ Gen
            // ] x" gives the name "Gen".
            if (close != std::string_view::npos && close < e) {
                size_t nb = b + 1, ne = close;
                while (nb < ne && IsBlank(text[nb])) ++nb;
                while (ne > nb && IsBlank(text[ne - 1])) --ne;
                Section s;
                s.Name = {static_cast<uint32_t>(nb), static_cast<uint32_t>(ne - nb)};
                // FindSection runs before push_back, so it sees only earlier headers; a repeated
                // header is marked and its keys can never be found.
                s.Duplicate = FindSection(text.substr(nb, ne - nb)) != nullptr;
                // A section with no keys yet gets new keys right after its header line.
                s.BodyEnd = s.AfterLastKey = static_cast<uint32_t>(next);
                sections_.push_back(std::move(s));
                // push_back can move earlier sections, but current is reset at once to the new
                // back element.
                current = &sections_.back();
            }
            // A "[" line without "]" is neither a header nor a key: it is kept as it stands.
        } else if (current && b < e && text[b] != ';') {
            const size_t eq = text.find('=', b);
            if (eq != std::string_view::npos && eq < e) {
                size_t ke = eq;
                while (ke > b && IsBlank(text[ke - 1])) --ke;
                size_t vb = eq + 1;
                while (vb < e && IsBlank(text[vb])) ++vb;
                // A line such as "=x" has an empty key and is skipped.
                if (ke > b) {
                    Entry entry;
                    entry.Key = {static_cast<uint32_t>(b), static_cast<uint32_t>(ke - b)};
                    // "Key = 5 " gives key "Key" and value "5"; a line ending in "=" gives an
                    // empty value because vb reaches e.
                    entry.Value = {static_cast<uint32_t>(vb), static_cast<uint32_t>(e - vb)};
                    entry.LineStart = static_cast<uint32_t>(pos);
                    entry.LineEnd = static_cast<uint32_t>(end);
                    current->Entries.push_back(entry);
                    current->AfterLastKey = static_cast<uint32_t>(next);
                }
            }
        }
        if (current) current->BodyEnd = static_cast<uint32_t>(next);
        pos = next;
    }
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    for (const auto& s : sections_)
        if (!s.Duplicate && EqualsNoCase(View(s.Name), name)) return &s;
    return nullptr;
}

const IniFile::Entry* IniFile::FindEntry(const Section& section, std::string_view key) const {
    for (const auto& e : section.Entries)
        if (EqualsNoCase(View(e.Key), key)) return &e;
    return nullptr;
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const auto& s : sections_)
        if (!s.Duplicate) names.emplace_back(View(s.Name));
    return names;
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const Section* s = FindSection(section);
    if (!s) return names;
    names.reserve(s->Entries.size());
    std::unordered_set<std::string> seen;
    for (const auto& e : s->Entries)
        if (seen.insert(CaseKey(View(e.Key))).second) names.emplace_back(View(e.Key));
    return names;
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const& {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    const Entry* e = FindEntry(*s, key);
    if (!e) return std::nullopt;
    return View(e->Value);
}

std::string IniFile::Get(std::string_view section, std::string_view key) const {
    auto v = Find(section, key);
    return v ? std::string(*v) : std::string();
}

// For "a\r\nb", p is 1 and text_[2] is LF, so the result is "\r\n".
std::string IniFile::LineEnd() const {
    // New lines follow the file's own line ends; a file without any gets CR LF.
    const size_t p = text_.find_first_of("\r\n");
    if (p == std::string::npos) return "\r\n";
    if (text_[p] == '\n') return "\n";
    if (p + 1 < text_.size() && text_[p + 1] == '\n') return "\r\n";
    return "\r";
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    auto hasLineEnd = [](std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; };
    if (hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value)) return false;
    const std::string_view k = TrimView(key);
    // The first character is checked on the trimmed key, but the "=" search runs over the whole
    // key as given.
    if (k.empty() || k.front() == ';' || k.front() == '[' || key.find('=') != std::string_view::npos) return false;
    if (TrimView(section).empty() || section.find(']') != std::string_view::npos) return false;
    const std::string eol = LineEnd();
    const Section* s = FindSection(section);
    if (s) {
        // Only [LineStart, LineEnd) is replaced, so the line end stays; "Key = 5" set to 7 becomes
        // "Key=7".
        if (const Entry* e = FindEntry(*s, key)) {
            std::string line(View(e->Key));
            line += '=';
            line.append(value);
            text_.replace(e->LineStart, e->LineEnd - e->LineStart, line);
        } else {
            std::string line;
            const size_t at = s->AfterLastKey;
            // When the last key line ends the text with no line end, the new line first gets one.
            if (at > 0 && text_[at - 1] != '\n' && text_[at - 1] != '\r') line += eol;
            line.append(key);
            line += '=';
            line.append(value);
            // A lone CR before a line that starts with LF would become one CR LF
            // with it, and the line after ours would be gone.
            line += eol == "\r" && at < text_.size() && text_[at] == '\n' ? std::string("\r\n") : eol;
            text_.insert(at, line);
        }
    } else {
        std::string block;
        if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r') block += eol;
        // The same at the front: a LF after the text's last lone CR would join it.
        if (!text_.empty()) block += eol == "\n" && text_.back() == '\r' ? std::string("\r\n") : eol;
        block += '[';
        block.append(section);
        block += ']';
        block += eol;
        block.append(key);
        block += '=';
        block.append(value);
        block += eol;
        text_ += block;
    }
    // Every splice shifts offsets, so the index must be rebuilt before any further lookup.
    Index();
    return true;
}

bool IniFile::Remove(std::string_view section, std::string_view key) {
    const Section* s = FindSection(section);
    if (!s) return false;
    const Entry* e = FindEntry(*s, key);
    if (!e) return false;
    const size_t next = SkipLineEnd(text_, e->LineEnd);
    if (e->LineStart > 0 && text_[e->LineStart - 1] == '\r' && next < text_.size() && text_[next] == '\n') {
        // The lone CR before the line and the LF after it would become one CR LF:
        // the line takes the CR with it and leaves its own line end.
        text_.erase(e->LineStart - 1, e->LineEnd - e->LineStart + 1);
    } else {
        // The line goes together with its own line end, for example "k=1\r\n".
        text_.erase(e->LineStart, next - e->LineStart);
    }
    Index();
    return true;
}

bool IniFile::Save(const std::filesystem::path& path, std::string* error) const {
    return WriteTextFileAtomic(path, text_, error);
}

std::optional<QuotedProfileValue> FindQuotedProfileValue(std::string_view value) {
    value = TrimView(value);
    // The value needs at least two characters and must open with a quote.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'')) return std::nullopt;
    // The closing quote is the next one of the same kind; there is no escaping.
    const size_t close = value.find(value.front(), 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tail = value.substr(close + 1);
    size_t b = 0;
    while (b < tail.size() && IsBlank(tail[b])) ++b;
    // Anything but blanks or a ";" comment after the closing quote makes it unquoted: "'a' b"
    // gives nothing.
    if (b < tail.size() && tail[b] != ';') return std::nullopt;
    return QuotedProfileValue{value.front(), value.substr(1, close - 1), tail};
}

std::string_view UnquoteProfileValue(std::string_view value) {
    if (const auto quoted = FindQuotedProfileValue(value)) return quoted->Text;
    // The fallback covers values whose inner text holds the quote: "\"a\"b\"" fails above but
    // gives a"b here.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string IniFile::GetProfile(std::string_view section, std::string_view key) const {
    const auto v = Find(section, key);
    return v ? std::string(UnquoteProfileValue(*v)) : std::string();
}

std::string GetProfileValue(const std::filesystem::path& file, std::string_view section, std::string_view key) {
    IniFile ini;
    // An unreadable or missing file gives the same empty string as a missing key.
    if (!ini.Load(file)) return {};
    return ini.GetProfile(section, key);
}

bool WriteProfileValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                       std::string_view value, std::string* error) {
    IniFile ini;
    // A missing file starts as an empty document so Set creates it, while an existing file that
    // cannot be read fails with Load's error.
    if (FileExists(file) && !ini.Load(file, error)) return false;
    if (!ini.Set(section, key, value)) {
        // Set fails only on input it refuses, so this is the one reason reported here.
        if (error) *error = "the section, key or value holds a character a profile line cannot carry";
        return false;
    }
    return ini.Save(file, error);
}
