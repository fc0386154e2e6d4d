/*
 * Reads KLOD_FL.CFG line by line into the global gFLRules table, one tFLRule per line of seven
 * comma-separated numbers, skipping blank lines and comment lines.
 */
#include "core/model/FlightLevelRules.h"

#include "core/model/ConfigFileLines.h"
#include "core/shell/UserInterface.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

std::vector<tFLRule> gFLRules;

namespace modConfig {

bool LoadFlightLevelCfg() {
    constexpr const char* kFileName = "KLOD_FL.CFG";
    gFLRules.clear();

    std::string text, error;
    switch (ReadConfigFile(kFileName, text, error)) {
        case ConfigRead::Missing: ShowFileNotFound(kFileName); return false;
        case ConfigRead::Unreadable: ShowFileUnreadable(kFileName, error, MsgStyle::vbCritical); return false;
        case ConfigRead::Ok: break;
    }

    for (const std::string_view raw : SplitConfigLines(text)) {
        const std::string_view line = TrimView(raw);
        // The line is trimmed before this check, so an indented ';' line is skipped as a comment
        // too.
        if (line.empty() || line[0] == ';') continue;
        const std::vector<std::string_view> f = SplitFields(line, ',');
        if (f.size() != 7) {
            ShowLineError(kFileName, raw);
            return false;
        }
        // A field that is not a number (a trailing comment after the step,
        // for instance) counts as 0.
        auto num = [&f](size_t i) { return TryParseInt32(f[i]).value_or(0); };
        // Fields map in struct order; for example, "0,500,0,179,100,240,20" gives distances 0 to
        // 500, courses 0 to 179, levels 100 to 240, step 20.
        gFLRules.push_back(tFLRule{num(0), num(1), num(2), num(3), num(4), num(5), num(6)});
    }
    return true;
}

}  // namespace modConfig
