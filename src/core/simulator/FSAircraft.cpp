#include "core/simulator/FSAircraft.h"

#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "core/model/ClassMoves.h"
#include "core/model/ClassTable.h"
#include "core/shell/AppState.h"
#include "core/shell/Registry.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/ModelFiles.h"
#include "core/simulator/WineRegistry.h"
#include "core/util/FileStatus.h"
#include "core/util/IniFile.h"
#include "core/util/Numbers.h"
#include "core/util/PathResolve.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

std::vector<tFSAircraft> gFSAircraft;
bool gFSAircraftProblems = false;

namespace modFlightSim {

namespace {

// The values one class lookup hands back.
struct tClassLookup {
    int32_t ClassIndex = 0;
    int32_t MinFlightLevel = -1;
    int32_t MaxFlightLevel = -1;
    int32_t MinRange = -1;
    int32_t MaxRange = -1;
    int32_t CruiseSpeed = -1;
    int32_t RunwayLength = -1;
    std::string RunwayTypes;
    int32_t MinParkingRadius = -1;
    std::string ParkingTypes;
    int32_t IfrPercent = -1;
    std::string EntryId;

    void Run(const std::string& text) {
        ClassIndex = GetAircraftClass(text, MinFlightLevel, MaxFlightLevel, MinRange, MaxRange, CruiseSpeed,
                                      RunwayLength, RunwayTypes, MinParkingRadius, ParkingTypes, IfrPercent,
                                      EntryId);
    }
};

// Model results of one scan, per model folder: variations of one aircraft (and
// aircraft that share a model folder) read model.cfg and the model file once.
using ModelCache = std::unordered_map<std::string, tModelInfo>;

// A value as aircraft.cfg spells it after "=": the text it stands for (before
// trimming), the quote it stands between (0 for none) and the blanks and ";"
// comment after the closing quote, which an edit keeps.
struct CfgSpelling {
    char Quote = 0;
    std::string_view Text;
    std::string_view Tail;
};

CfgSpelling SpellingOf(std::string_view raw) {
    raw = TrimView(raw);
    // Between quotes a ";" is text: descriptions and variations hold sentences,
    // and a comment may follow the closing quote.
    if (const auto quoted = FindQuotedProfileValue(raw)) return {quoted->Quote, quoted->Text, quoted->Tail};
    // Otherwise the profile functions drop enclosing quotes before the comment
    // cut; such quotes hold quotes of their own kind, and no comment follows them.
    const std::string_view unquoted = UnquoteProfileValue(raw);
    if (unquoted.size() != raw.size()) return {0, unquoted.substr(0, unquoted.find(';')), {}};
    return {0, raw.substr(0, raw.find(';')), {}};
}

std::string ReadValue(const IniFile& ini, std::string_view section, std::string_view key) {
    return CfgValue(ini, section, key);
}

// cruise_speed as whole knots: the value before its first "." (452.5 gives
// 452); 0 when that is not a number.
int32_t CruiseSpeedOf(std::string_view raw) {
    std::string value = CfgValueOf(raw);
    const size_t dot = value.find('.');
    if (dot != std::string::npos) value.resize(dot);
    return TryParseInt32(Trim(value)).value_or(0);
}

// A number gives true unless it is 0; "True" and "False" in any case give their
// value; anything else, the empty text included, gives false.
bool BoolOf(const std::string& text) { return TryParseBool(text).value_or(false); }

void ApplyClassValues(tFSAircraft& r, const tClassLookup& lk, int32_t cfgCruiseSpeed) {
    // "Not Used" entries carry no limits of their own (the reader leaves 0 in
    // their numbers), so such an aircraft flies like one without a class: at the
    // speed of its own aircraft.cfg, never at 0 knots.
    const bool classed = lk.ClassIndex != AircraftClass::None && lk.ClassIndex != AircraftClass::NotUsed;
    if (classed && !(lk.MinFlightLevel == -1 && lk.MaxFlightLevel == -1 && lk.MinRange == -1 && lk.MaxRange == -1)) {
        r.MaxFlightLevel = lk.MaxFlightLevel;
        r.MinFlightLevel = lk.MinFlightLevel;
        r.MaxRange = lk.MaxRange;
        r.MinRange = lk.MinRange;
        r.CruiseSpeed = lk.CruiseSpeed;
        r.RunwayLength = lk.RunwayLength;
        r.RunwayTypes = lk.RunwayTypes;
        r.MinParkingRadius = lk.MinParkingRadius;
        r.ParkingTypes = lk.ParkingTypes;
        r.IfrPercent = lk.IfrPercent;
        return;
    }
    if (const tClassDefaults* d = gClassDefaults.Of(lk.ClassIndex)) {
        r.MaxFlightLevel = d->MaxFL;
        r.MinFlightLevel = d->MinFL;
        r.MaxRange = d->MaxRange;
        r.MinRange = d->MinRange;
        r.CruiseSpeed = d->CruiseSpeed;
        r.RunwayLength = d->RunwayLength;
        r.RunwayTypes = d->RunwayTypes;
        r.MinParkingRadius = d->MinParkingRadius;
        r.ParkingTypes = d->ParkingTypes;
        r.IfrPercent = d->IFRPercent;
        return;
    }
    // No class, or "Not Used": no limits, the file's own speed.
    r.MaxFlightLevel = r.MinFlightLevel = r.MaxRange = r.MinRange = -1;
    r.RunwayLength = r.MinParkingRadius = r.IfrPercent = -1;
    r.RunwayTypes.clear();
    r.ParkingTypes.clear();
    r.CruiseSpeed = cfgCruiseSpeed;
}

void ReadModel(const fs::path& folder, const IniFile& ini, const std::string& section, tFSAircraft& r,
               ModelCache* cache) {
    r.ModelFormat = 0;
    r.Radius = -1;
    r.ModelPath.clear();
    // The model key is taken as it stands, without the comment cut.
    const auto raw = ini.Find(section, "model");
    const auto modelFolder = FindModelFolder(folder, raw ? UnquoteProfileValue(*raw) : std::string_view());
    if (!modelFolder) return;
    tModelInfo info;
    if (cache) {
        const std::string key = modelFolder->string();
        auto it = cache->find(key);
        if (it == cache->end()) it = cache->emplace(key, ReadModelFolder(*modelFolder)).first;
        info = it->second;
    } else {
        info = ReadModelFolder(*modelFolder);
    }
    r.ModelFormat = info.ModelFormat;
    r.Radius = info.Radius;
    r.ModelPath = std::move(info.ModelPath);
}

// The aircraft.cfg files one scan has read, by file identity.
using SeenFiles = std::unordered_set<std::string>;

void ReadFolder(const fs::path& folder, bool full, ModelCache* cache, SeenFiles* seen) {
    const auto cfg = PathResolve::FindInside(folder, "aircraft.cfg", PathResolve::Entry::File);
    if (!cfg) return;
    std::error_code ec;
    if (!fs::is_regular_file(*cfg, ec)) return;
    // A folder linked beside its target holds the same file: a second set of
    // records for it would let one row's save undo the other's edits.
    if (seen && !seen->insert(FileIdentity(*cfg)).second) return;
    const auto size = fs::file_size(*cfg, ec);
    if (ec || size == 0) return;
    IniFile ini;
    if (!ini.Load(*cfg)) return;
    const std::vector<std::string> sections = ini.SectionNames();
    if (sections.empty()) return;

    std::string atcModel = ReadValue(ini, "General", "atc_model");
    std::string atcType = ReadValue(ini, "General", "atc_type");
    const std::string performance = ReadValue(ini, "General", "Performance");
    const int32_t cfgCruiseSpeed = CfgCruiseSpeed(ini);

    tClassLookup lookup;
    lookup.Run(atcModel.empty() ? atcType : atcModel);

    for (const std::string& section : sections) {
        if (!StartsWithNoCase(section, "FLTSIM")) continue;
        std::string title = ReadValue(ini, section, "title");
        std::string uiManufacturer = ReadValue(ini, section, "ui_manufacturer");
        std::string uiType = ReadValue(ini, section, "ui_type");
        std::string atcAirline = ReadValue(ini, section, "atc_airline");
        // A model or type found in a variation stays in force for the later ones
        // (as CfgFileWideValue reads it).
        if (atcModel.empty()) atcModel = ReadValue(ini, section, "atc_model");
        if (atcType.empty()) atcType = ReadValue(ini, section, "atc_type");
        if (lookup.ClassIndex == 0) lookup.Run(atcModel.empty() ? atcType : atcModel);
        if (title.empty()) continue;

        tFSAircraft& r = gFSAircraft.emplace_back();
        r.Section = section;
        r.ClassIndex = lookup.ClassIndex;
        r.AtcModel = atcModel;
        r.AtcType = atcType;
        r.Title = std::move(title);
        r.CfgPath = *cfg;
        r.AtcAirline = std::move(atcAirline);
        r.UiManufacturer = std::move(uiManufacturer);
        r.UiType = std::move(uiType);
        r.CfgCruiseSpeed = cfgCruiseSpeed;
        r.Performance = performance;
        r.ClassEntryId = lookup.EntryId;
        r.Texture = ReadValue(ini, section, "texture");
        r.UiVariation = ReadValue(ini, section, "ui_variation");
        if (full) {
            r.Sim = ReadValue(ini, section, "sim");
            r.Model = ReadValue(ini, section, "model");
            r.Panel = ReadValue(ini, section, "panel");
            r.Sound = ReadValue(ini, section, "sound");
            r.KbChecklists = ReadValue(ini, section, "kb_checklists");
            r.KbReference = ReadValue(ini, section, "kb_reference");
            r.AtcId = ReadValue(ini, section, "atc_id");
            r.AtcFlightNumber = ReadValue(ini, section, "atc_flight_number");
            r.VisualDamage = CfgFlag(ini, section, "visual_damage");
            r.Description = ReadValue(ini, section, "description");
            r.AtcHeavy = CfgFlag(ini, section, "atc_heavy");
            r.AtcParkingTypes = ReadValue(ini, section, "atc_parking_types");
            r.AtcParkingCodes = ReadValue(ini, section, "atc_parking_codes");
        }
        ApplyClassValues(r, lookup, cfgCruiseSpeed);
        ReadModel(folder, ini, section, r, cache);
        ReadAirFileInfo(folder, r);
        r.RadiusChanged = false;
        r.AirTypeChanged = false;
    }
}

// An entry (file or folder) of that name exists below the folder.
bool ExistsInside(const fs::path& folder, std::string_view name) {
    if (folder.empty()) return false;
    return PathResolve::FindInside(folder, name).has_value();
}

bool FileInside(const fs::path& folder, std::string_view name) {
    if (folder.empty()) return false;
    const auto found = PathResolve::FindInside(folder, name, PathResolve::Entry::File);
    return found && FileExists(*found);
}

}  // namespace

std::string GetFSPath() {
    // The simulator's installer records its folder machine-wide (32-bit view on Windows).
    std::string path = Trim(modRegistry::SimulatorExePath(gFSVersion));
#ifndef _WIN32
    // Under Wine the installer wrote it into the prefix's registry; a value in
    // our own settings wins.
    if (path.empty()) path = Trim(WineRegistry::SimulatorPath(gFSVersion));
#endif
    return path;
}

fs::path AircraftFolder() {
    const std::string installPath = GetFSPath();
    if (installPath.empty()) return {};
    const fs::path install = PathResolve::PlatformPath(installPath);
    return PathResolve::FindNoCase(install, "Aircraft", PathResolve::Entry::Folder).value_or(install / "Aircraft");
}

void DetectFSAircraft(bool full) {
    gFSAircraft.clear();
    gFSAircraftProblems = false;
    // No install path means no aircraft, never a scan of some root folder.
    const fs::path aircraftFolder = AircraftFolder();
    if (aircraftFolder.empty()) return;
    const std::vector<fs::path> entries = PathResolve::ListFolderSorted(aircraftFolder);
    gFSAircraft.reserve(entries.size() * 4);
    ModelCache cache;
    SeenFiles seen;
    size_t done = 0;
    for (const fs::path& entry : entries) {
        ReadFolder(entry, full, &cache, &seen);
        if (++done % 256 == 0) UI().DoEvents();
    }
    if (full) CheckFSAircraftFiles();
}

void ReadAircraftCfg(const fs::path& folder, bool full) { ReadFolder(folder, full, nullptr, nullptr); }

std::string CfgValueOf(std::string_view raw) { return Trim(SpellingOf(raw).Text); }

std::string CfgValue(const IniFile& ini, std::string_view section, std::string_view key) {
    const auto raw = ini.Find(section, key);
    return raw ? CfgValueOf(*raw) : std::string();
}

std::optional<std::string> CfgValueText(std::optional<std::string_view> oldRaw, std::string_view value,
                                        bool readUncut) {
    const std::string wanted = Trim(value);
    const CfgSpelling old = oldRaw ? SpellingOf(*oldRaw) : CfgSpelling{};
    auto spelled = [value](char quote, std::string_view tail) {
        std::string text;
        if (quote) text += quote;
        text.append(value);
        if (quote) text += quote;
        text.append(tail);
        return text;
    };
    // The comment after a quoted value is kept by any spelling that can keep
    // it, before one that drops it: the line's own quotes, else the other
    // kind (a value holding the line's quote), else none (a value holding both
    // kinds). Only where no spelling reads back with the comment after it is
    // the comment dropped. Without a comment to keep, the line keeps its
    // quotes and a plain value stays plain while it can. (A plain value's
    // comment goes with the value, as the profile write has always replaced
    // it: it often speaks of the old value.) A name also read without the
    // comment cut (the model) leaves out a comment it would take for part of
    // the name.
    auto readsBack = [&](const std::string& text) {
        return CfgValueOf(text) == wanted && (!readUncut || UnquoteProfileValue(TrimView(text)) == wanted);
    };
    if (!old.Tail.empty()) {
        const char otherQuote = old.Quote == '"' ? '\'' : '"';
        for (const char quote : {old.Quote, otherQuote, char(0)})
            if (std::string text = spelled(quote, old.Tail); readsBack(text)) return text;
    }
    for (const char quote : {old.Quote, char(0), '"', '\''})
        if (std::string text = spelled(quote, {}); readsBack(text)) return text;
    return std::nullopt;
}

bool CfgFlag(const IniFile& ini, std::string_view section, std::string_view key) {
    return BoolOf(CfgValue(ini, section, key));
}

int32_t CfgCruiseSpeed(const IniFile& ini) {
    const auto raw = ini.Find("Reference Speeds", "cruise_speed");
    return raw ? CruiseSpeedOf(*raw) : 0;
}

std::string CfgFileWideValue(const IniFile& ini, std::string_view key, std::string_view section) {
    std::string value = CfgValue(ini, "General", key);
    if (!value.empty()) return value;
    for (const std::string& s : ini.SectionNames()) {
        if (!StartsWithNoCase(s, "FLTSIM")) continue;
        value = CfgValue(ini, s, key);
        if (!value.empty() || EqualsNoCase(s, section)) break;
    }
    return value;
}

void ClassifyAircraft(tFSAircraft& r) {
    tClassLookup lookup;
    lookup.Run(r.AtcModel.empty() ? r.AtcType : r.AtcModel);
    r.ClassIndex = lookup.ClassIndex;
    r.ClassEntryId = lookup.EntryId;
    ApplyClassValues(r, lookup, r.CfgCruiseSpeed);
}

void CheckFSAircraftFiles() {
    for (tFSAircraft& r : gFSAircraft) {
        const fs::path folder = r.CfgPath.parent_path();
        std::string text;
        auto add = [&text](const char* problem) {
            if (!text.empty()) text += " | ";
            text += problem;
        };
        const std::string texture = r.Texture.empty() ? std::string("Texture") : "Texture." + r.Texture;
        if (!ExistsInside(folder, texture)) add("Texture folder not found");
        if (r.ModelPath.empty())
            add("No model defined");
        else if (!FileExists(r.ModelPath))
            add("Model folder not found");
        if (r.Sim.empty())
            add("No AIR file defined");
        else if (!FileInside(folder, r.Sim + ".air") && !FileInside(folder, r.Sim))
            add("AIR file not found");
        r.ErrorText = std::move(text);
        if (!r.ErrorText.empty()) gFSAircraftProblems = true;
    }
}

int32_t GetAircraftClass(const std::string& text, int32_t& minFlightLevel, int32_t& maxFlightLevel,
                         int32_t& minRange, int32_t& maxRange, int32_t& cruiseSpeed, int32_t& runwayLength,
                         std::string& runwayTypes, int32_t& minParkingRadius, std::string& parkingTypes,
                         int32_t& ifrPercent, std::string& entryId) {
    minFlightLevel = maxFlightLevel = minRange = maxRange = cruiseSpeed = runwayLength = -1;
    minParkingRadius = ifrPercent = -1;
    runwayTypes.clear();
    parkingTypes.clear();
    const modClassMoves::tClassMatch match = modClassMoves::MatchClass(gClassTable, text);
    const tClassEntry* e = modClassMoves::MatchedEntry(gClassTable, match);
    if (!e) return AircraftClass::None;
    minFlightLevel = e->MinFlightLevel;
    maxFlightLevel = e->MaxFlightLevel;
    minRange = e->MinRange;
    maxRange = e->MaxRange;
    cruiseSpeed = e->CruiseSpeed;
    runwayLength = e->RunwayLength;
    runwayTypes = e->RunwayTypes;
    minParkingRadius = e->MinParkingRadius;
    parkingTypes = e->ParkingTypes;
    ifrPercent = e->IfrPercent;
    entryId = e->Id;
    return match.Class;
}

}  // namespace modFlightSim
