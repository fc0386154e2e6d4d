/*
 * Finds configuration files in the program folder, splits their text into lines and shows the
 * messages a loader gives on a fault. SplitConfigLinesWithEnds does the splitting;
 * SplitConfigLines builds on it and drops leading byte-order marks. The Show functions build a
 * prompt and show it with a message box over the main window.
 */
#include "core/model/ConfigFileLines.h"

#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/LineMarks.h"
#include "core/util/PathText.h"

namespace modConfig {

std::filesystem::path ConfigFilePath(std::string_view fileName) { return App::Path() / PathFromText(fileName); }

std::vector<ConfigLine> SplitConfigLinesWithEnds(std::string_view text) {
    std::vector<ConfigLine> lines;
    size_t start = 0;
    // Each pass takes one line. A text ending in LF leaves start at its size, so no empty last
    // line is added; "a\r\nb" gives ("a", "\r\n") and ("b", "").
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back({text.substr(start), {}});
            break;
        }
        size_t end = lf;
        // A CR belongs to the line end only when it stands just before the LF; any other CR stays
        // text.
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back({text.substr(start, end - start), text.substr(end, lf + 1 - end)});
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitConfigLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Files joined end to end leave a byte-order mark where each began: no
    // part of the line, so a header, comment or name after one reads as such.
    for (const ConfigLine& l : SplitConfigLinesWithEnds(text)) lines.push_back(SkipLineStartMarks(l.Text));
    return lines;
}

ConfigRead ReadConfigFile(std::string_view fileName, std::string& text, std::string& error) {
    const std::filesystem::path path = ConfigFilePath(fileName);
    // A missing file is told apart from an unreadable one, so the caller can show ShowFileNotFound
    // instead.
    if (!FileExists(path)) return ConfigRead::Missing;
    if (!ReadTextFile(path, text, &error)) return ConfigRead::Unreadable;
    return ConfigRead::Ok;
}

void ShowFileNotFound(std::string_view fileName, std::string_view hint) {
    std::string prompt = "File '" + std::string(fileName) + "' not found.";
    // The path line is added only together with a hint.
    if (!hint.empty()) {
        prompt += ' ';
        prompt += hint;
        // Where the file has to go.
        prompt = modMsgBox::WithPathLine(prompt, ConfigFilePath(fileName));
    }
    modMsgBox::MsgBoxEx(prompt, MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
}

void ShowFileUnreadable(std::string_view fileName, const std::string& error, int32_t icon) {
    std::string prompt = "File '" + std::string(fileName) + "' could not be read.";
    if (!error.empty()) prompt += "\r\n" + error;
    modMsgBox::MsgBoxEx(prompt, icon, modMsgBox::AppTitle, modMsgBox::MainWindow());
}

void ShowLineError(std::string_view fileName, std::string_view line) {
    modMsgBox::MsgBoxEx("Error in file '" + std::string(fileName) + "' in line:\r\n" + std::string(line),
                        MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
}

}  // namespace modConfig
