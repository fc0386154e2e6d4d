#pragma once
// The one place where the program's texts (Windows-1252 bytes) meet QString.

#include <QString>
#include <string>
#include <string_view>

QString ToQString(std::string_view text);
// Characters outside Windows-1252 become "?".
std::string FromQString(const QString& text);
