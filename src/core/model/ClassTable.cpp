#include "core/model/ClassTable.h"

#include "core/model/ConfigFileLines.h"
#include "core/shell/MsgBox.h"
#include "core/util/AtomicWrite.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

tClassTable gClassTable;
tClassDefaultsSet gClassDefaults;

namespace AircraftClass {

std::string_view Name(int32_t classNumber) {
    if (classNumber < First || classNumber > Last) return {};
    return Names[static_cast<size_t>(classNumber)];
}

int32_t FromName(std::string_view name) {
    for (int32_t c = First; c <= Last; ++c)
        if (EqualsNoCase(name, Names[static_cast<size_t>(c)])) return c;
    return None;
}

}  // namespace AircraftClass

tClassDefaults* tClassDefaultsSet::Of(int32_t classNumber) {
    switch (classNumber) {
        case AircraftClass::MicroProp: return &MicroProp;
        case AircraftClass::MidProp: return &MidProp;
        case AircraftClass::LargeProp: return &LargeProp;
        case AircraftClass::MicroJet: return &MicroJet;
        case AircraftClass::SmallJet: return &SmallJet;
        case AircraftClass::LargeJet: return &LargeJet;
        case AircraftClass::HugeJet: return &HugeJet;
        default: return nullptr;
    }
}

const tClassDefaults* tClassDefaultsSet::Of(int32_t classNumber) const {
    return const_cast<tClassDefaultsSet*>(this)->Of(classNumber);
}

namespace modConfig {

namespace {

constexpr const char* kFileName = "KLOD_AC.CFG";

void SetBuiltIn(tClassDefaults& d, int32_t cruise, int32_t minFL, int32_t maxFL, int32_t minRange,
                int32_t maxRange) {
    d.CruiseSpeed = cruise;
    d.MinFL = minFL;
    d.MinFLText.clear();
    d.MaxFL = maxFL;
    d.MinRange = minRange;
    d.MaxRange = maxRange;
}

// A header line: "[" in the first column and a "]" after it.
bool IsHeaderLine(std::string_view line) {
    return !line.empty() && line[0] == '[' && line.find(']', 1) != std::string_view::npos;
}

std::string_view HeaderText(std::string_view line) { return line.substr(1, line.find(']', 1) - 1); }

// Reads the ten values of a class header into `d`; false when a number field
// does not convert.
bool ReadHeaderValues(const std::vector<std::string_view>& f, int32_t classNumber, tClassDefaults& d) {
    std::optional<int32_t> n[8];
    // Fields in file order: CruiseSpeed, MinFL, MaxFL, MinRange, MaxRange,
    // RunwayLength, RunwayTypes, MinParkingRadius, ParkingTypes, IFRPercent.
    const size_t numberFields[8] = {1, 2, 3, 4, 5, 6, 8, 10};
    for (size_t i = 0; i < 8; ++i) {
        n[i] = TryParseInt32(f[numberFields[i]]);
        // The Mid Prop minimum level is kept as text and not converted while
        // reading: a text that is no number stands for the built-in 0 where a
        // number is needed.
        if (!n[i] && i == 1 && classNumber == AircraftClass::MidProp) n[i] = 0;
        if (!n[i]) return false;
    }
    d.CruiseSpeed = *n[0];
    d.MinFL = *n[1];
    // Mid Prop keeps the minimum level as written, blanks included, so that
    // the writer gives the header back as it was.
    d.MinFLText = classNumber == AircraftClass::MidProp ? std::string(f[2]) : std::string();
    d.MaxFL = *n[2];
    d.MinRange = *n[3];
    d.MaxRange = *n[4];
    d.RunwayLength = *n[5];
    d.RunwayTypes = std::string(f[7]);
    d.MinParkingRadius = *n[6];
    d.ParkingTypes = std::string(f[9]);
    d.IFRPercent = *n[7];
    return true;
}

int32_t NumberOr0(std::string_view text) { return TryParseInt32(text).value_or(0); }

void AppendNumber(std::string& out, int32_t value) { out += IntText(value); }

}  // namespace

tClassDefaultsSet BuiltInClassDefaults() {
    tClassDefaultsSet d;
    SetBuiltIn(d.MicroProp, 140, 0, 100, 0, 600);
    SetBuiltIn(d.MidProp, 200, 0, 150, 0, 1100);
    SetBuiltIn(d.LargeProp, 250, 80, 150, 100, 1000);
    SetBuiltIn(d.MicroJet, 400, 100, 370, 100, 1000);
    SetBuiltIn(d.SmallJet, 430, 100, 370, 100, 2100);
    SetBuiltIn(d.LargeJet, 480, 250, 420, 1000, 5500);
    SetBuiltIn(d.HugeJet, 490, 250, 420, 2000, 7000);
    return d;
}

void ParseAircraftClassLine(tClassEntry& entry, std::string_view line) {
    const std::vector<std::string_view> f = SplitFields(line, ',');
    if (f.size() == 1) {
        entry = tClassEntry{};
        entry.Id = std::string(line);
        entry.MaxRange = entry.MinRange = entry.MaxFlightLevel = entry.MinFlightLevel = -1;
        entry.CruiseSpeed = entry.RunwayLength = entry.MinParkingRadius = entry.IfrPercent = -1;
        return;
    }
    if (f.size() != 11) return;
    entry = tClassEntry{};
    entry.Id = std::string(f[0]);
    entry.CruiseSpeed = NumberOr0(f[1]);
    entry.MinFlightLevel = NumberOr0(f[2]);
    entry.MaxFlightLevel = NumberOr0(f[3]);
    entry.MinRange = NumberOr0(f[4]);
    entry.MaxRange = NumberOr0(f[5]);
    entry.RunwayLength = NumberOr0(f[6]);
    entry.RunwayTypes = std::string(f[7]);
    entry.MinParkingRadius = NumberOr0(f[8]);
    entry.ParkingTypes = std::string(f[9]);
    entry.IfrPercent = NumberOr0(f[10]);
}

bool LoadAircraftClassCfg() {
    std::string text, error;
    switch (ReadConfigFile(kFileName, text, error)) {
        case ConfigRead::Missing:
            ShowFileNotFound(kFileName, "Please copy the file to the KLOD program folder.");
            return false;
        case ConfigRead::Unreadable:
            ShowFileUnreadable(kFileName, error, MsgStyle::vbCritical);
            return false;
        case ConfigRead::Ok: break;
    }

    // Both tables are built aside and installed together, so a failed load
    // leaves the previous ones whole.
    tClassDefaultsSet defaults = BuiltInClassDefaults();
    tClassTable table;
    int32_t section = AircraftClass::None;  // the class whose lines are being read

    for (const std::string_view line : SplitConfigLines(text)) {
        if (line.empty()) continue;
        if (line[0] == '[') {
            section = AircraftClass::None;
            if (!IsHeaderLine(line)) continue;  // ends the section; its lines are ignored
            const std::string header = Trim(UCase(HeaderText(line)));
            const std::vector<std::string_view> f = SplitFields(header, ',');
            const int32_t cls = AircraftClass::FromName(f[0]);
            if (cls == AircraftClass::None) continue;
            if (cls != AircraftClass::NotUsed) {
                const bool countOk = cls == AircraftClass::HugeJet ? f.size() >= 11 : f.size() == 11;
                if (!countOk || !ReadHeaderValues(f, cls, *defaults.Of(cls))) {
                    ShowLineError(kFileName, line);
                    return false;
                }
            }
            section = cls;
            continue;
        }
        if (section == AircraftClass::None) continue;
        if (section == AircraftClass::NotUsed) {
            tClassEntry entry;
            entry.Id = Trim(line);
            table.List(section).push_back(std::move(entry));
            continue;
        }
        const size_t fields = SplitFields(line, ',').size();
        if (fields != 1 && fields != 11) {
            ShowLineError(kFileName, line);
            return false;
        }
        tClassEntry entry;
        ParseAircraftClassLine(entry, line);
        table.List(section).push_back(std::move(entry));
    }

    gClassDefaults = std::move(defaults);
    gClassTable = std::move(table);
    return true;
}

namespace {
bool BreaksLine(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }
}  // namespace

ClassEntryIdFault ClassEntryIdFaultOf(std::string_view id, int32_t classNumber) {
    if (id.empty()) return ClassEntryIdFault::None;  // not written at all
    if (BreaksLine(id)) return ClassEntryIdFault::LineBreak;
    if (classNumber == AircraftClass::NotUsed) {
        // A line of blanks reads back as an empty id.
        const std::string_view trimmed = TrimView(id);
        return !trimmed.empty() && trimmed[0] == '[' ? ClassEntryIdFault::OpensWithBracket : ClassEntryIdFault::None;
    }
    if (id[0] == '[') return ClassEntryIdFault::OpensWithBracket;
    if (id.find(',') != std::string_view::npos) return ClassEntryIdFault::Comma;
    return ClassEntryIdFault::None;
}

std::string_view ClassEntryIdFaultText(ClassEntryIdFault fault) {
    switch (fault) {
        case ClassEntryIdFault::LineBreak: return "contains a line break";
        case ClassEntryIdFault::OpensWithBracket: return "begins with '['";
        case ClassEntryIdFault::Comma: return "contains a ','";
        case ClassEntryIdFault::None: break;
    }
    return {};
}

std::string CheckAircraftClassTable(const tClassTable& table, const tClassDefaultsSet& defaults) {
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c) {
        for (const tClassEntry& e : table.List(c)) {
            auto what = [&] {
                return "The entry '" + e.Id + "' of the class '" + std::string(AircraftClass::Name(c)) + "'";
            };
            if (const ClassEntryIdFault fault = ClassEntryIdFaultOf(e.Id, c); fault != ClassEntryIdFault::None)
                return what() + " " + std::string(ClassEntryIdFaultText(fault)) + ".";
            if (e.Id.empty() || c == AircraftClass::NotUsed) continue;
            if (!e.IdOnly()) {
                for (const std::string* t : {&e.RunwayTypes, &e.ParkingTypes})
                    if (BreaksLine(*t) || t->find(',') != std::string::npos)
                        return what() + " has a runway or parking type text holding a ',' or a line break.";
            }
        }
    }
    for (int32_t c = AircraftClass::MicroProp; c <= AircraftClass::HugeJet; ++c) {
        const tClassDefaults& d = *defaults.Of(c);
        for (const std::string* t : {&d.RunwayTypes, &d.ParkingTypes, &d.MinFLText})
            if (t->find_first_of(",]\r\n") != std::string::npos)
                return "The header values of the class '" + std::string(AircraftClass::Name(c)) +
                       "' hold a ',', a ']' or a line break.";
    }
    return {};
}

std::string FormatAircraftClassCfg(const tClassTable& table, const tClassDefaultsSet& defaults) {
    std::string out;
    auto line = [&out](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    std::string rule(82, '-');
    rule[0] = ';';
    std::string title(32, '-');
    title[0] = ';';
    title += " A I C R A F T S ";
    title.append(33, '-');
    line(rule);
    line(title);
    line(rule);
    line(";Format:");
    line(";  ID , Cruise speed , Min. Flight Level , Max. Flight Level ,");
    line(";     Min. Range , Max. Range , Runway Length , Runway Types ,");
    line(";     Min. Parking Radius ,Parking Types , IFR%");
    line(";");
    line(rule);
    line("");

    for (int32_t c = AircraftClass::MicroProp; c <= AircraftClass::HugeJet; ++c) {
        const tClassDefaults& d = *defaults.Of(c);
        std::string h = "[";
        h += AircraftClass::Name(c);
        auto num = [&h](int32_t v) {
            h += ',';
            AppendNumber(h, v);
        };
        auto txt = [&h](const std::string& s) {
            h += ',';
            h += s;
        };
        num(d.CruiseSpeed);
        if (c == AircraftClass::MidProp && !d.MinFLText.empty())
            txt(d.MinFLText);
        else
            num(d.MinFL);
        num(d.MaxFL);
        num(d.MinRange);
        num(d.MaxRange);
        num(d.RunwayLength);
        txt(d.RunwayTypes);
        num(d.MinParkingRadius);
        txt(d.ParkingTypes);
        num(d.IFRPercent);
        h += ']';
        line(h);

        for (const tClassEntry& e : table.List(c)) {
            if (e.Id.empty()) continue;
            if (e.IdOnly()) {
                line(e.Id);
                continue;
            }
            std::string l = e.Id;
            for (int32_t v : {e.CruiseSpeed, e.MinFlightLevel, e.MaxFlightLevel, e.MinRange, e.MaxRange,
                              e.RunwayLength}) {
                l += ',';
                AppendNumber(l, v);
            }
            l += ',' + e.RunwayTypes + ',';
            AppendNumber(l, e.MinParkingRadius);
            l += ',' + e.ParkingTypes + ',';
            AppendNumber(l, e.IfrPercent);
            line(l);
        }
        line("");
    }

    line("[Not Used]");
    for (const tClassEntry& e : table.List(AircraftClass::NotUsed))
        if (!e.Id.empty()) line(e.Id);
    return out;
}

std::filesystem::path AircraftClassCfgPath() { return ConfigFilePath(kFileName); }

std::optional<std::string> AircraftClassCfgText(std::string& refusal) {
    const std::string problem = CheckAircraftClassTable(gClassTable, gClassDefaults);
    if (!problem.empty()) {
        refusal = problem + "\r\nThe file '" + std::string(kFileName) +
                  "' was not written, since it could not be read back.";
        return std::nullopt;
    }
    return FormatAircraftClassCfg(gClassTable, gClassDefaults);
}

bool SaveAircraftClassCfg() {
    std::string refusal;
    const std::optional<std::string> text = AircraftClassCfgText(refusal);
    if (!text) {
        modMsgBox::MsgBoxEx(refusal, MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    std::string error;
    // A file the user also edits by hand: its byte-order mark stays.
    if (!WriteTextFileAtomic(ConfigFilePath(kFileName), *text, &error)) {
        modMsgBox::MsgBoxEx(FileNotWrittenMessage(ConfigFilePath(kFileName), error), MsgStyle::vbCritical,
                            modMsgBox::AppTitle, modMsgBox::MainWindow());
        return false;
    }
    return true;
}

}  // namespace modConfig
