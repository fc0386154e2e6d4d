#include "core/simulator/SceneryAirports.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstring>
#include <unordered_map>

#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/Numbers.h"
#include "core/util/PathResolve.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

std::vector<tSceneryAirport> gSceneryAirports;
int32_t gSceneryAirportCount = 0;

namespace modAFDBGL {

namespace {

constexpr int32_t kSectionMagic = 0x00030001;
constexpr int32_t kRegion = 0x10001;
constexpr int32_t kCountry = 0x20001;
constexpr int32_t kState = 0x30001;
constexpr int32_t kCity = 0x40001;
constexpr int32_t kAirport = 0x50001;
constexpr int32_t kName3 = 0x50003;
constexpr int32_t kName4 = 0x50004;

constexpr int32_t kPosition = 0x10001;
constexpr int32_t kRunway = 0x10002;
constexpr int32_t kIls = 0x10004;
constexpr int32_t kIdent = 0x10006;
constexpr int32_t kParkingList = 0x11001;
constexpr int32_t kFrequency = 0x20001;

std::string OffsetText(int64_t pos) { return std::to_string(pos); }

[[noreturn]] void ThrowOutside(std::string_view f, int64_t pos) {
    throw SceneryFormatError("A value at offset " + OffsetText(pos) + " lies outside the file (" +
                             CountText(static_cast<int64_t>(f.size()), "byte", "bytes") + ").");
}

// A 32-bit little-endian value at an absolute position, refusing any position
// that is not wholly inside the file. Inline, with the error apart: the walks
// call this for every value of every record.
inline int32_t I32(std::string_view f, int64_t pos) {
    if (pos < 0 || pos > static_cast<int64_t>(f.size()) - 4) ThrowOutside(f, pos);
    uint32_t v;
    std::memcpy(&v, f.data() + pos, 4);
    return static_cast<int32_t>(v);
}

// 4294967296 units are a full circle.
float CircleDegrees(int32_t value) { return static_cast<float>(static_cast<double>(value) / 4294967296.0 * 360.0); }

float HeadingOf(int32_t value) {
    float h = CircleDegrees(value);
    if (h < 0) h = static_cast<float>(static_cast<double>(h) + 360.0);
    // The smallest negative values round to exactly 360 as a float: that is north.
    if (h >= 360.0f) h = 0.0f;
    return h;
}

// The bytes after the 8-byte head of a sub-record that its fields take: a
// sub-record too small for them is a broken file, not a source of records.
constexpr int64_t kPositionBytes = 24;   // up to the altitude at S+28
constexpr int64_t kRunwayBytes = 60;     // up to the value at S+64
constexpr int64_t kIlsBytes = 49;        // up to the identifier's first byte at S+56
constexpr int64_t kIdentBytes = 1;       // the name starts at S+8
constexpr int64_t kParkingHeadBytes = 8; // A and B at S+8 and S+12
constexpr int64_t kFrequencyBytes = 9;   // frequency, kind, and the name from S+16

void RequireSize(int64_t s, int64_t size, int64_t needed, const char* what) {
    if (size < needed)
        throw SceneryFormatError("The " + std::string(what) + " at offset " + std::to_string(s) + " holds " +
                                 CountText(size, "byte", "bytes") + ", fewer than the " + std::to_string(needed) +
                                 " its fields take.");
}

void AppendDecimal(std::string& out, int64_t v) {
    char digits[24];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0) out += digits[--n];
}

// The "D*M.FFFF'" form shared by latitude and longitude; every step is rounded
// to a 32-bit float before the next one, as the stored texts were made.
std::string DegreesText(char hemisphere, float d) {
    const int64_t whole = static_cast<int64_t>(d);
    const float m = static_cast<float>((static_cast<double>(d) - static_cast<double>(whole)) * 60.0);
    const int64_t minutes = static_cast<int64_t>(m);
    const float frac = static_cast<float>((static_cast<double>(m) - static_cast<double>(minutes)) * 10000.0);
    const int64_t f = static_cast<int64_t>(frac);
    // Formatted by hand: this runs twice per airport of a scan. The longest
    // text ("W180*59.9999'") fits the string's own storage: no reserve, which
    // would put every position on the heap.
    std::string out;
    out += hemisphere;
    AppendDecimal(out, whole);
    out += '*';
    AppendDecimal(out, minutes);
    out += '.';
    out += static_cast<char>('0' + f / 1000 % 10);
    out += static_cast<char>('0' + f / 100 % 10);
    out += static_cast<char>('0' + f / 10 % 10);
    out += static_cast<char>('0' + f % 10);
    out += '\'';
    return out;
}

}  // namespace

std::string LatitudeText(int32_t metresNorth) {
    const int64_t v = metresNorth;
    const double mag = static_cast<double>(v < 0 ? -v : v);
    return DegreesText(v < 0 ? 'S' : 'N', static_cast<float>(mag / (10001750.0 / 90.0)));
}

std::string LongitudeText(int32_t circleUnits) {
    const int64_t v = circleUnits;
    const double mag = static_cast<double>(v < 0 ? -v : v);
    return DegreesText(v < 0 ? 'W' : 'E', static_cast<float>(mag / 4294967296.0 * 360.0));
}

std::string FrequencyText(uint32_t bcd) {
    // Upper-case hexadecimal without leading zeros; then "abc.de" from its digits.
    static const char kHex[] = "0123456789ABCDEF";
    char hex[8];
    size_t n = 0;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const uint32_t digit = (bcd >> shift) & 0xF;
        if (digit != 0 || n > 0 || shift == 0) hex[n++] = kHex[digit];
    }
    std::string out(hex, n < 3 ? n : 3);
    out += '.';
    if (n > 3) out.append(hex + 3, n - 3 < 2 ? n - 3 : 2);
    return out;
}

int32_t ParkingTypeOf(int32_t flags) { return static_cast<int32_t>((flags / 1048576) & 15); }

namespace {

// Writes the parking name of the flags into `out`. The names fit the string's
// own storage, so the hundreds of thousands of parking places of a scan
// allocate nothing here; the text is written straight into the string (a small
// buffer copied afterwards would be read back before its bytes had settled).
void AssignParkingName(std::string& out, int32_t flags) {
    struct Prefix {
        const char* text;
        size_t size;
    };
    static constexpr Prefix kNames[] = {
        {"", 0},           {"Parking ", 8},    {"Parking N ", 10}, {"Parking NE ", 11},
        {"Parking E ", 10}, {"Parking SE ", 11}, {"Parking S ", 10}, {"Parking SW ", 11},
        {"Parking W ", 10}, {"Parking NW ", 11}, {"Gate ", 5},       {"Dock ", 5}};
    const int32_t code = flags & 0x7F;
    const int32_t number = (flags >> 7) & 0x1FF;
    const bool named = code >= 1 && code <= 11;
    // Other codes are gates named by a letter: "Gate " + letter + " ".
    const size_t prefix = named ? kNames[code].size : 7;
    const size_t digits = number >= 100 ? 3 : number >= 10 ? 2 : 1;
    out.resize(prefix + digits);
    char* p = out.data();
    if (named) {
        std::memcpy(p, kNames[code].text, prefix);
    } else {
        std::memcpy(p, "Gate ", 5);
        p[5] = static_cast<char>(code + 53);
        p[6] = ' ';
    }
    p += prefix;
    int32_t v = number;
    for (size_t i = digits; i > 0; --i) {
        p[i - 1] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

}  // namespace

std::string ParkingName(int32_t flags) {
    std::string name;
    AssignParkingName(name, flags);
    return name;
}

std::string SurfaceName(int32_t surface) {
    switch (surface) {
        case 1: return "Dirt";
        case 2: return "Concrete";
        case 3: return "Asphalt";
        case 4: return "Grass";
        case 5: return "Gravel";
        case 6: return "Oil Treated";
        case 7: return "Mats";
        case 8: return "Snow";
        case 9: return "Coral";
        case 10: return "Water";
        default: return "Unknown";
    }
}

int32_t SurfaceGroup(int32_t surface) {
    switch (surface) {
        case 1: case 4: case 5: case 6: case 7: return 2;
        case 8: return 4;
        case 9: case 10: return 3;
        default: return 1;
    }
}

std::string ReadZString(std::string_view file, int64_t& pos) {
    if (pos < 0 || pos >= static_cast<int64_t>(file.size()))
        throw SceneryFormatError("A text at offset " + OffsetText(pos) + " lies outside the file.");
    const size_t start = static_cast<size_t>(pos);
    const size_t end = file.find('\0', start);
    if (end == std::string_view::npos)
        throw SceneryFormatError("The text at offset " + OffsetText(pos) + " has no end before the end of the file.");
    const size_t length = end - start;
    pos += static_cast<int64_t>((length + 1 + 3) / 4 * 4);
    return std::string(file.substr(start, length));
}

std::string ReadNameAt(int64_t bodyOffset, std::string_view file) {
    int64_t pos = bodyOffset + 60;
    return ReadZString(file, pos);
}

namespace {

// The sub-record starts that the bodies of one file have walked so far: each
// body is read at most once per file, and no two bodies share sub-records, so
// that a crafted file cannot make a few bytes stand for millions of records.
class WalkedRecords {
public:
    explicit WalkedRecords(size_t fileSize) : seen_(fileSize, false) {}
    // Marks the start; throws when an earlier body has walked it already.
    void Mark(int64_t s) {
        if (s < 0 || static_cast<size_t>(s) >= seen_.size()) return;
        if (seen_[static_cast<size_t>(s)])
            throw SceneryFormatError("The airport body record at offset " + std::to_string(s) +
                                     " belongs to an airport read before: airport records must not share bodies.");
        seen_[static_cast<size_t>(s)] = true;
    }

private:
    std::vector<bool> seen_;
};

void ReadBody(int64_t bodyOffset, std::string_view file, tSceneryAirport& airport, WalkedRecords* walked);

}  // namespace

void ReadAFDAirportBody(int64_t bodyOffset, std::string_view file, tSceneryAirport& airport) {
    ReadBody(bodyOffset, file, airport, nullptr);
}

namespace {

void ReadBody(int64_t bodyOffset, std::string_view file, tSceneryAirport& airport, WalkedRecords* walked) {
    const int64_t b = bodyOffset;
    airport.Runways.clear();
    airport.Parkings.clear();
    if (I32(file, b) != 1) return;
    const int64_t z = I32(file, b + 4);
    const int64_t fileSize = static_cast<int64_t>(file.size());
    {
        // Count the runways and frequencies first, so each list is sized once.
        // Only heads that lie inside the file are looked at; the walk below
        // reports anything broken.
        size_t runways = 0, frequencies = 0;
        for (int64_t s = b + 16; s >= 0 && s <= fileSize - 8;) {
            const int32_t id = I32(file, s);
            const int64_t next = s + 8 + I32(file, s + 4);
            if (id == 0 || id == kParkingList || next <= s || next - b > z + 8) break;
            runways += id == kRunway;
            frequencies += id == kFrequency;
            s = next;
        }
        airport.Runways.reserve(runways);
        airport.Frequencies.reserve(frequencies);
    }
    int64_t s = b + 16;
    for (;;) {
        const int32_t id = I32(file, s);
        const int64_t size = I32(file, s + 4);
        if (id == 0) break;
        if (walked) walked->Mark(s);
        bool last = false;
        switch (id) {
            case kPosition:
                RequireSize(s, size, kPositionBytes, "position record");
                airport.Latitude = LatitudeText(I32(file, s + 12));
                airport.Longitude = LongitudeText(I32(file, s + 20));
                airport.Altitude = I32(file, s + 28);
                break;
            case kRunway: {
                RequireSize(s, size, kRunwayBytes, "runway record");
                // The record is made in place only when all its values lie inside
                // the file; otherwise the first value outside gives the error.
                if (s + 68 > fileSize)
                    for (int64_t at = s + 28; at <= s + 64; at += 4) I32(file, at);
                tSceneryRunway& r = airport.Runways.emplace_back();
                r.Elevation = I32(file, s + 28);
                r.Heading = HeadingOf(I32(file, s + 32));
                r.Variation = static_cast<float>(static_cast<double>(I32(file, s + 36)) / 4294967296.0 * -360.0);
                r.Length = I32(file, s + 40);
                r.Width = I32(file, s + 44);
                r.Designator = I32(file, s + 48);
                r.Number = I32(file, s + 52);
                r.Surface = I32(file, s + 56);
                const int32_t flags = I32(file, s + 60);
                r.ReservedValue = I32(file, s + 64);
                r.PrimaryTakeoff = (flags & 1) == 0;
                r.PrimaryLanding = (flags & 2) == 0;
                r.SecondaryTakeoff = (flags & 4) == 0;
                r.SecondaryLanding = (flags & 8) == 0;
                r.PrimaryPattern = (flags & 32) ? 2 : (flags & 16) ? 1 : 0;
                r.SecondaryPattern = (flags & 128) ? 2 : (flags & 64) ? 1 : 0;
                break;
            }
            case kIls: {
                RequireSize(s, size, kIlsBytes, "ILS record");
                if (I32(file, s + 40) != 4) break;
                const int32_t end = I32(file, s + 48);
                if (end != 2 && end != 4) break;
                if (airport.Runways.empty())
                    throw SceneryFormatError("The ILS at offset " + OffsetText(s) + " comes before any runway.");
                tSceneryRunway& r = airport.Runways.back();
                const float heading = HeadingOf(I32(file, s + 32));
                std::string frequency = FrequencyText(static_cast<uint32_t>(I32(file, s + 36)));
                int64_t p = s + 56;
                std::string ident = ReadZString(file, p);
                if (end == 2) {
                    r.PrimaryIlsHeading = heading;
                    r.PrimaryIlsFrequency = std::move(frequency);
                    r.PrimaryIlsIdent = std::move(ident);
                } else {
                    r.SecondaryIlsHeading = heading;
                    r.SecondaryIlsFrequency = std::move(frequency);
                    r.SecondaryIlsIdent = std::move(ident);
                }
                break;
            }
            case kIdent: {
                RequireSize(s, size, kIdentBytes, "identifier record");
                int64_t p = s + 8;
                airport.Icao = ReadZString(file, p);
                break;
            }
            case kParkingList: {
                RequireSize(s, size, kParkingHeadBytes, "parking list");
                const int64_t a = I32(file, s + 8);
                const int64_t bb = I32(file, s + 12);
                const int64_t skip = a * bb;  // both 32-bit: the product fits in 64 bits
                const int64_t countPos = s + 16 + skip;
                const int64_t n = I32(file, countPos);
                if (n > 0) {
                    const int64_t first = s + 24 + skip;
                    if (first < 0 || first > fileSize || n > (fileSize - first) / 20)
                        throw SceneryFormatError("The " + CountText(n, "parking place", "parking places") +
                                                 " at offset " + OffsetText(first) + (n == 1 ? " does" : " do") +
                                                 " not fit in the file.");
                    if (first + n * 20 > s + 8 + size)
                        throw SceneryFormatError("The " + CountText(n, "parking place", "parking places") +
                                                 " at offset " + OffsetText(first) + (n == 1 ? " does" : " do") +
                                                 " not fit in their parking list of " +
                                                 CountText(size, "byte", "bytes") + ".");
                    airport.Parkings.reserve(static_cast<size_t>(n));
                    // The whole list lies inside the file (checked above): read it
                    // directly, each record made once in place.
                    const char* e = file.data() + first;
                    for (int64_t i = 0; i < n; ++i, e += 20) {
                        tSceneryParking& p = airport.Parkings.emplace_back();
                        int32_t heading;
                        std::memcpy(&p.Value1, e, 4);
                        std::memcpy(&p.Value2, e + 4, 4);
                        std::memcpy(&p.Radius, e + 8, 4);
                        std::memcpy(&heading, e + 12, 4);
                        std::memcpy(&p.Flags, e + 16, 4);
                        p.Heading = HeadingOf(heading);
                        p.ParkingType = ParkingTypeOf(p.Flags);
                        AssignParkingName(p.Name, p.Flags);
                    }
                }
                last = true;
                break;
            }
            case kFrequency: {
                RequireSize(s, size, kFrequencyBytes, "frequency record");
                const uint32_t bcd = static_cast<uint32_t>(I32(file, s + 8));
                const int32_t kind = I32(file, s + 12);
                int64_t p = s + 16;
                std::string name = ReadZString(file, p);
                tSceneryFrequency& f = airport.Frequencies.emplace_back();
                f.Frequency = FrequencyText(bcd);
                f.Kind = kind;
                f.Name = std::move(name);
                break;
            }
            default:
                break;
        }
        if (last) break;
        const int64_t next = s + 8 + size;
        if (next - b > z + 8) break;
        if (next <= s)
            throw SceneryFormatError("The sub-record at offset " + OffsetText(s) + " has the size " +
                                     std::to_string(size) + ", which does not lead on.");
        // A body that ends exactly at the end of the file has simply ended.
        if (next == fileSize) break;
        s = next;
    }
}

}  // namespace

void SummarizeAirportRunways(tSceneryAirport& airport) {
    // The largest radius above 0 and the smallest below 9999, each rounded half
    // to even once. Rounding is monotonic and keeps whole numbers, so this is
    // the same as replacing the rounded value whenever a radius passes it (the
    // running form of the rule), without a conversion per parking place.
    float largest = 0, smallest = 9999;
    for (const auto& p : airport.Parkings) {
        if (p.Radius > largest) largest = p.Radius;
        if (p.Radius < smallest) smallest = p.Radius;
    }
    airport.MaxParkingRadius = RoundHalfEven(largest);
    airport.MinParkingRadius = RoundHalfEven(smallest);
    airport.LongestRunway1 = airport.LongestRunway2 = 0;
    airport.RunwaySurface1 = airport.RunwaySurface2 = 0;
    for (const auto& r : airport.Runways) {
        if (r.Designator == 4) continue;
        if ((r.SecondaryTakeoff || r.PrimaryTakeoff) && r.Length > airport.LongestRunway2) {
            airport.LongestRunway2 = r.Length;
            airport.RunwaySurface2 = SurfaceGroup(r.Surface);
        }
        if ((r.SecondaryLanding || r.PrimaryLanding) && r.Length > airport.LongestRunway1) {
            airport.LongestRunway1 = r.Length;
            airport.RunwaySurface1 = SurfaceGroup(r.Surface);
        }
    }
}

void ReadAFDBytes(std::string_view file, const std::string& name, std::vector<tSceneryAirport>& airports,
                  int32_t& count) {
    (void)name;
    const size_t keepSize = airports.size();
    const int32_t keepCount = count;
    try {
        const int64_t x = I32(file, 156);
        if (I32(file, x) != kSectionMagic) return;
        if (I32(file, x + 20) == 1) return;
        // The header is eight values; read the last one so a cut header is caught here.
        I32(file, x + 28);
        std::string region, country, state, city;
        WalkedRecords walked(file.size());
        int64_t pos = x + 32;
        for (;;) {
            const int32_t id = I32(file, pos);
            const int64_t v = I32(file, pos + 4);
            pos += 8;
            switch (id) {
                case kRegion:
                    region = ReadZString(file, pos);
                    country.clear();
                    state.clear();
                    city.clear();
                    break;
                case kCountry:
                    country = ReadZString(file, pos);
                    state.clear();
                    city.clear();
                    break;
                case kState:
                    state = ReadZString(file, pos);
                    city.clear();
                    break;
                case kCity:
                    city = ReadZString(file, pos);
                    break;
                case kAirport: {
                    tSceneryAirport& a = airports.emplace_back();
                    a.Name = ReadZString(file, pos);
                    a.Region = region;
                    a.Country = country;
                    a.State = state;
                    a.City = city;
                    ReadBody(v, file, a, &walked);
                    SummarizeAirportRunways(a);
                    ++count;
                    break;
                }
                case kName3:
                case kName4:
                    ReadZString(file, pos);
                    break;
                default:
                    break;
            }
            const int32_t link1 = I32(file, pos);
            const int32_t link2 = I32(file, pos + 4);
            pos += 8;
            if (link1 == 0 || link2 == 0) break;
        }
    } catch (...) {
        airports.resize(keepSize);
        count = keepCount;
        throw;
    }
}

void ReadAFDFile(const fs::path& path, std::vector<tSceneryAirport>& airports, int32_t& count) {
    std::string bytes, error;
    if (!ReadWholeFile(path, bytes, &error))
        throw std::runtime_error("The file '" + MessagePath(path) + "' cannot be read: " + error);
    ReadAFDBytes(bytes, TextFromPath(path.filename()), airports, count);
}


namespace {

void ErrorTrap(const std::string& fileName, const std::string& description) {
    modMsgBox::MsgBoxEx("Error during getting Flight Simulator Scenery (" + fileName + ")." + "\r\n" + description,
                        MsgStyle::vbCritical, modMsgBox::AppTitle, nullptr);
}

// Local date and time as days since 30 December 1899.
double OleNow() {
    const std::tm tm = Clock::LocalNow();
    // Days from the civil date (proleptic Gregorian).
    int64_t y = tm.tm_year + 1900;
    const int64_t m = tm.tm_mon + 1;
    const int64_t d = tm.tm_mday;
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + doe - 719468;
    return static_cast<double>(daysSince1970 + 25569) +
           (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec) / 86400.0;
}

}  // namespace

fs::path FacilityFolder(const fs::path& installPath) {
    if (installPath.empty()) return {};
    const auto found = PathResolve::FindNoCase(installPath, fs::path("SCENEDB") / "AFDFILES" / "SCENERY",
                                               PathResolve::Entry::Folder);
    return found && FolderExists(*found) ? *found : fs::path();
}

std::vector<fs::path> FacilityFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : PathResolve::ListFolderSorted(folder)) {
        const std::string name = TextFromPath(entry.filename());
        if (name.size() > 3 && EndsWithNoCase(name, "BGL") && FileExists(entry)) files.push_back(entry);
    }
    return files;
}

void ReadAFDFiles(const std::vector<fs::path>& files, std::vector<tSceneryAirport>& airports, int32_t& count,
                  std::string* current) {
    // One airport takes about 500 bytes of a facility file; reserving from the
    // total spares the table its repeated moves while it grows.
    uintmax_t total = 0;
    for (const auto& file : files) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        if (!ec) total += size;
    }
    airports.reserve(airports.size() + static_cast<size_t>(total / 512) + 16);
    std::string bytes, error;
    int32_t step = 0;
    for (const auto& file : files) {
        const std::string name = MessagePath(file.filename());
        if (current) *current = name;
        UI().ProgressStep("Getting Flight Simulator Scenery (File '" + name + "') ...",
                          static_cast<int32_t>(files.size()), ++step);
        UI().DoEvents();
        if (!ReadWholeFile(file, bytes, &error))
            throw std::runtime_error("The file '" + MessagePath(file) + "' cannot be read: " + error);
        ReadAFDBytes(bytes, name, airports, count);
    }
}

fs::path AFDCachePath() { return App::Path() / "AFDCache.dat"; }

bool LoadAFDAirports(std::vector<tSceneryAirport>& airports, int32_t& count) {
    if (count != 0) return true;
    const fs::path cache = AFDCachePath();
    if (FileExists(cache)) {
        std::vector<tSceneryAirport> loaded;
        tAFDCacheHeader header;
        if (LoadAFDCache(cache, loaded, header)) {
            airports = std::move(loaded);
            gAFDCacheHeader = header;
            count = header.AirportCount;
            if (&airports == &gSceneryAirports) BuildSceneryAirportIndex();
            return true;
        }
    }
    airports.clear();
    count = 0;
    if (gFSVersion == 2) {
        modMsgBox::MsgBoxEx(
            "AFD caching is currently not supported for FS2004. Please use the FS2002 mode to generate the AFD cache.",
            MsgStyle::vbCritical, modMsgBox::AppTitle, modMsgBox::MainWindow());
        return true;
    }
    const std::string install = modFlightSim::GetFSPath();
    if (install.empty()) {
        modMsgBox::MsgBoxEx("Couldn't find Flight Simulator Path.", MsgStyle::vbCritical, modMsgBox::AppTitle,
                            modMsgBox::MainWindow());
        return false;
    }
    const fs::path folder = FacilityFolder(PathFromText(install));
    if (folder.empty()) {
        ErrorTrap("", "The folder '" + MessagePath(PathFromText(install) / "SCENEDB" / "AFDFILES" / "SCENERY") +
                          "' was not found.");
        return false;
    }
    const auto files = FacilityFiles(folder);
    std::string current;
    try {
        ReadAFDFiles(files, airports, count, &current);
    } catch (const std::exception& e) {
        ErrorTrap(current, e.what());
        airports.clear();
        count = 0;
        return false;
    }
    gAFDCacheHeader.Created = OleNow();
    gAFDCacheHeader.AirportCount = count;
    if (&airports == &gSceneryAirports) BuildSceneryAirportIndex();
    // An empty scan is not cached: the next use looks at the scenery again.
    if (count > 0) {
        std::string why;
        if (!SaveAFDCache(cache, airports, gAFDCacheHeader, &why))
            modMsgBox::MsgBoxEx("The scenery cache could not be saved.\r\n\r\n" + FileNotWrittenMessage(cache, why) +
                                    "\r\n\r\nThe airports read are used until the program ends.",
                                MsgStyle::vbExclamation, modMsgBox::AppTitle, modMsgBox::MainWindow());
    }
    return true;
}

void ForgetSceneryAirports() {
    // A linked cache is saved through its link, so it is removed through it too.
    RemoveFileThroughLinks(AFDCachePath());
    gSceneryAirports.clear();
    gSceneryAirports.shrink_to_fit();
    gSceneryAirportCount = 0;
}

void LoadSceneryForAirportTool() {
    UI().DoEvents();
    UI().ProgressStep("Getting Flight Simulator Scenery ...", 3, 1);
    UI().DoEvents();
    LoadAFDAirports(gSceneryAirports, gSceneryAirportCount);
    UI().ProgressStep("Refreshing ...", 3, 2);
    UI().DoEvents();
}

bool DeleteAFDCache(WindowRef owner) {
    if (modMsgBox::MsgBoxEx("Are your sure to delete all Cache files?", MsgStyle::vbYesNo | MsgStyle::vbQuestion,
                            modMsgBox::AppTitle, owner) != MsgResult::vbYes)
        return false;
    ForgetSceneryAirports();
    return true;
}

namespace {

struct AirportIndex {
    const tSceneryAirport* data = nullptr;
    size_t size = 0;
    bool built = false;
    std::unordered_map<std::string, int32_t> exact;
    std::unordered_map<std::string, int32_t> caseless;
};

AirportIndex& Index() {
    static AirportIndex index;
    return index;
}

const AirportIndex& CurrentIndex() {
    AirportIndex& ix = Index();
    if (!ix.built || ix.data != gSceneryAirports.data() || ix.size != gSceneryAirports.size())
        BuildSceneryAirportIndex();
    return ix;
}

}  // namespace

void BuildSceneryAirportIndex() {
    AirportIndex& ix = Index();
    ix.exact.clear();
    ix.caseless.clear();
    ix.exact.reserve(gSceneryAirports.size());
    ix.caseless.reserve(gSceneryAirports.size());
    for (size_t i = 0; i < gSceneryAirports.size(); ++i) {
        ix.exact.try_emplace(gSceneryAirports[i].Icao, static_cast<int32_t>(i));
        ix.caseless.try_emplace(CaseKey(gSceneryAirports[i].Icao), static_cast<int32_t>(i));
    }
    ix.data = gSceneryAirports.data();
    ix.size = gSceneryAirports.size();
    ix.built = true;
}

int32_t FindSceneryAirport(std::string_view icao) {
    const auto& ix = CurrentIndex().exact;
    const auto it = ix.find(std::string(icao));
    return it == ix.end() ? -1 : it->second;
}

int32_t FindSceneryAirportNoCase(std::string_view icao) {
    const auto& ix = CurrentIndex().caseless;
    const auto it = ix.find(CaseKey(icao));
    return it == ix.end() ? -1 : it->second;
}

}  // namespace modAFDBGL
