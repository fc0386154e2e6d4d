/*
 * Loads three name lists and the parking sets from their config files into the globals declared
 * above. LoadNameList reads one file through ReadConfigFile and keeps each data line twice: in its
 * vector and in a "*"-wrapped joined text that IsKnownName searches. LoadParkingCfg turns each
 * data line into a tParkingSpec by splitting it at commas. Both walk the file through
 * ForEachDataLine, which skips blank lines and ";" lines.
 */
#include "core/model/NameLists.h"

#include "core/model/ConfigFileLines.h"
#include "core/shell/MsgBox.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

std::vector<std::string> gAirlineNames;
std::vector<std::string> gATCModelNames;
std::vector<std::string> gATCTypeNames;
std::string gKnownAirlines;
std::string gKnownATCModels;
std::string gKnownATCTypes;
std::vector<tParkingSpec> gParkingSpecs;

namespace modConfig {

namespace {

// The lines that carry data: trimmed, neither empty nor a ";" comment. Each
// comes with the line as read, for messages.
template <typename Fn>
void ForEachDataLine(std::string_view text, Fn&& fn) {
    for (const std::string_view raw : SplitConfigLines(text)) {
        const std::string_view line = TrimView(raw);
        if (line.empty() || line[0] == ';') continue;
        // Returning false from fn ends the walk; the parking loader does this at its first bad
        // row.
        if (!fn(line, raw)) return;
    }
}

bool LoadNameList(const char* fileName, std::vector<std::string>& names, std::string& known) {
    names.clear();
    std::string text, error;
    switch (ReadConfigFile(fileName, text, error)) {
        case ConfigRead::Missing: ShowFileNotFound(fileName); return false;
        case ConfigRead::Unreadable: ShowFileUnreadable(fileName, error, MsgStyle::vbCritical); return false;
        case ConfigRead::Ok: break;
    }
    known.clear();
    ForEachDataLine(text, [&](std::string_view line, std::string_view) {
        names.emplace_back(line);
        // Wrapping each name in "*" on both sides stops one name from matching part of another:
        // "Air" is sought as "*Air*", which "*Air France*" does not contain.
        known += '*';
        known += line;
        known += '*';
        return true;
    });
    return true;
}

}  // namespace

bool LoadNalCfg() { return LoadNameList("KLOD_NAL.CFG", gAirlineNames, gKnownAirlines); }
bool LoadNmdCfg() { return LoadNameList("KLOD_NMD.CFG", gATCModelNames, gKnownATCModels); }
bool LoadNtpCfg() { return LoadNameList("KLOD_NTP.CFG", gATCTypeNames, gKnownATCTypes); }

bool LoadParkingCfg() {
    constexpr const char* kFileName = "KLOD_PS.cfg";
    gParkingSpecs.clear();
    std::string text, error;
    switch (ReadConfigFile(kFileName, text, error)) {
        case ConfigRead::Missing:
            // The parking sets are optional: the program goes on without them.
            modMsgBox::MsgBoxEx("Warning: The config file 'KLOD_PS.cfg' is missing.", MsgStyle::vbExclamation,
                                modMsgBox::AppTitle, modMsgBox::MainWindow());
            return true;
        case ConfigRead::Unreadable:
            ShowFileUnreadable(kFileName, error, MsgStyle::vbExclamation);
            return true;
        case ConfigRead::Ok: break;
    }
    bool ok = true;
    ForEachDataLine(text, [&](std::string_view line, std::string_view raw) {
        const std::vector<std::string_view> f = SplitFields(line, ',');
        if (f.size() < 6) {
            ShowLineError(kFileName, raw);
            ok = false;
            // Rows read before the bad one stay in gParkingSpecs, and later rows are never read.
            return false;
        }
        // A field that is not a number gives 0, with no message.
        auto num = [&f](size_t i) { return TryParseInt32(f[i]).value_or(0); };
        tParkingSpec row;
        row.Name = Trim(f[0]);
        row.Value1 = num(1);
        row.Value2 = num(2);
        row.Value3 = num(3);
        row.Airline = Trim(f[4]);
        // The sixth field and every one after it are parking codes, trimmed and joined again with
        // ",": " A1 , B2" becomes "A1,B2".
        for (size_t i = 5; i < f.size(); ++i) {
            if (!row.ParkingCodes.empty()) row.ParkingCodes += ',';
            row.ParkingCodes += TrimView(f[i]);
        }
        gParkingSpecs.push_back(std::move(row));
        return true;
    });
    return ok;
}

bool IsKnownName(const std::string& joined, const std::string& name) {
    return FindNoCase(joined, "*" + name + "*") != std::string::npos;
}

}  // namespace modConfig
