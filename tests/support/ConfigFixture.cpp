/*
 * Supports configuration tests. A ProgramFolder points App's program path at a temporary folder
 * for as long as it lives, and tests write or copy configuration files into that folder.
 * ResetConfigTables empties the global tables those files fill. AnyMessageUserInterface records
 * each message box instead of needing it scripted. Crlf and SeededBytes make file contents: text
 * with CR LF line ends, and bytes that repeat from run to run.
 */
#include "ConfigFixture.h"

#include <random>

#include "core/model/AirlineConfig.h"
#include "core/model/ClassTable.h"
#include "core/model/FlightLevelRules.h"
#include "core/model/NameLists.h"
#include "core/shell/Services.h"

const std::vector<std::string> kConfigFileNames = {"KLOD_AC.CFG",  "KLOD_AL.CFG",  "KLOD_NAL.CFG", "KLOD_NMD.CFG",
                                                   "KLOD_NTP.CFG", "KLOD_FL.CFG", "KLOD_PS.cfg"};

std::filesystem::path ShippedConfigFolder() { return std::filesystem::path(QUELLMAR_SOURCE_DIR) / "config"; }

std::string Crlf(std::string_view text) {
    std::string out;
    // Reserves about one extra byte per 16 for the inserted CRs; this is only a hint, and the
    // string still grows if more are needed.
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A LF gets a CR only when one does not already come before it, so "a\r\nb\n" becomes
        // "a\r\nb\r\n", and text already in CR LF passes through unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string SeededBytes(uint32_t seed, size_t count) {
    std::mt19937 engine(seed);
    std::string out(count, '\0');
    // Keeps the low 8 bits of each 32-bit draw; the standard fixes mt19937's sequence, so a given
    // seed yields the same bytes on every platform.
    for (char& c : out) c = static_cast<char>(engine() & 0xFF);
    return out;
}

// previous_ takes App::Path() in the initializer, before the body changes it, so the destructor
// can restore the earlier folder.
ProgramFolder::ProgramFolder() : previous_(App::Path()) { App::SetPath(folder_.Path()); }

ProgramFolder::~ProgramFolder() { App::SetPath(previous_); }

std::filesystem::path ProgramFolder::WriteConfig(const std::string& name, std::string_view text) const {
    return folder_.Write(name, Crlf(text));
}

std::filesystem::path ProgramFolder::WriteRaw(const std::string& name, std::string_view bytes) const {
    return folder_.Write(name, bytes);
}

void ProgramFolder::CopyShipped() const {
    for (const std::string& name : kConfigFileNames)
        std::filesystem::copy_file(ShippedConfigFolder() / name, Path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

void ResetConfigTables() {
    gClassTable = {};
    gClassDefaults = {};
    gAirlineGlobal = {};
    gAirlineRegions.clear();
    gAirlineCountries.clear();
    gAirlineStates.clear();
    gAirlineCities.clear();
    gAirlineAirports.clear();
    gFLRules.clear();
    gAirlineNames.clear();
    gATCModelNames.clear();
    gATCTypeNames.clear();
    gKnownAirlines.clear();
    gKnownATCModels.clear();
    gKnownATCTypes.clear();
    gParkingSpecs.clear();
}

int32_t AnyMessageUserInterface::MessageBox(const std::string& prompt, int32_t buttons, const std::string&,
                                            WindowRef, bool, int32_t, int32_t) {
    // Records the prompt and buttons, and answers OK whatever buttons were offered.
    shown_.push_back({prompt, buttons});
    return MsgResult::vbOK;
}
