/*
 * Converts between the escaped one-line form of a value and editor text by chained ReplaceAll
 * passes, whose order decides how mixed sequences turn out.
 */
#include "core/shell/TextEscape.h"

#include "core/util/Text.h"

std::string UnescapeText(std::string_view text) {
    std::string out = ReplaceAll(text, "\\n", "\r\n");
    out = ReplaceAll(out, "\\t", "\t");
    return ReplaceAll(out, "\\/", "/");
}

std::string EscapeText(std::string_view text) {
    std::string out = ReplaceAll(text, "\r\n", "\\n");
    out = ReplaceAll(out, "\t", "\\t");
    return ReplaceAll(out, "/", "\\/");
}

// Unescaping yields CR LF, which is then folded to LF; a lone CR in the value stays.
std::string EditorTextFromValue(std::string_view value) { return ReplaceAll(UnescapeText(value), "\r\n", "\n"); }

std::string ValueFromEditorText(std::string_view text) {
    std::string crlf;
    crlf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An LF already preceded by CR gets no second CR, so "a\r\nb" and "a\nb" both become
        // "a\r\nb" before escaping.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf.push_back('\r');
        crlf.push_back(text[i]);
    }
    return EscapeText(crlf);
}
