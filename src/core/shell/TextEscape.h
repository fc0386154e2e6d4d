#pragma once
// Single-line values of aircraft.cfg (description, performance text) write line
// breaks, tabs and slashes as the escapes "\n", "\t" and "\/".

#include <string>
#include <string_view>

// "\n" becomes CR LF, then "\t" a tab, then "\/" a slash (each over the whole text).
std::string UnescapeText(std::string_view text);
// CR LF becomes "\n", then a tab "\t", then a slash "\/". A lone CR or LF stays.
std::string EscapeText(std::string_view text);

// The text an editor box shows for a value: unescaped, line breaks as LF.
std::string EditorTextFromValue(std::string_view value);
// The value of an editor box's text (line breaks as LF): every line break
// becomes CR LF, then the text is escaped.
std::string ValueFromEditorText(std::string_view text);
