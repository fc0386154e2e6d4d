#include "FuzzTargets.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "core/model/ClassTable.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/ModelFiles.h"
#include "core/simulator/ResizeGates.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/IniFile.h"
#include "core/util/Numbers.h"

namespace fs = std::filesystem;

namespace FuzzTargets {

namespace {

// One working folder per process for the readers that take a file, removed
// when the process ends.
struct WorkFolderOfProcess {
    fs::path Path;
    WorkFolderOfProcess() : Path(fs::temp_directory_path() / ("quellmar-fuzz-" + std::to_string(::getpid()))) {
        fs::create_directories(Path);
    }
    ~WorkFolderOfProcess() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};

const fs::path& WorkFolder() {
    static const WorkFolderOfProcess folder;
    return folder.Path;
}

fs::path WriteInput(const std::string& name, std::string_view bytes) {
    const fs::path file = WorkFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

Outcome Summary(std::string text) { return Outcome{false, std::move(text)}; }

Outcome Numbers(std::string_view bytes) {
    int64_t sum = 0;
    if (const auto v = TryParseInt64(bytes)) sum += *v;
    if (const auto v = TryParseInt32(bytes)) sum += *v;
    if (const auto v = TryParseDouble(bytes)) sum += static_cast<int64_t>(*v != 0);
    if (const auto v = TryParseBool(bytes)) sum += *v;
    const double val = Val(bytes);
    int32_t d = 0, m = 0;
    const bool position = modMath::ParseCoordinate(bytes, d, m);
    return Summary(std::to_string(sum) + " " + std::to_string(val) + " " + std::to_string(position));
}

// The plan set's three files in the working folder, the flight plans file named
// by gPlanPath.
void UsePlanFolder() {
    ResetAppState();
    ResetPlanSet();
    gPlanPath = WorkFolder() / "FlightPlans_F.txt";
    gPlanSuffix = "_F";
}

Outcome Airports(std::string_view bytes) {
    UsePlanFolder();
    WriteInput("Airports_F.txt", bytes);
    modConfig::ReadAirportsTxt();
    // Distances and courses between the airports read (as the reports and the
    // shuffle ask for them), and from each to a code that is none of them.
    gPlanLoaded = true;
    int64_t total = 0;
    const size_t n = std::min<size_t>(gPlanAirports.size(), 8);
    for (size_t i = 0; i < n; ++i) {
        const std::string a = gPlanAirports[i].Icao;
        total += modMath::GetAirportDistance(a, "?unknown?");
        for (size_t j = 0; j < n; ++j) {
            total += modMath::GetAirportDistance(a, gPlanAirports[j].Icao);
            total += modMath::GetAirportCourse(a, gPlanAirports[j].Icao);
        }
    }
    const size_t count = gPlanAirports.size();
    gPlanLoaded = false;
    ResetPlanSet();
    return Summary(std::to_string(count) + " airports, " + std::to_string(total));
}

Outcome Aircraft(std::string_view bytes) {
    UsePlanFolder();
    WriteInput("Aircraft_F.txt", bytes);
    modConfig::ReadAircraftTxt();
    const size_t count = gPlanAircraft.size();
    ResetPlanSet();
    return Summary(std::to_string(count) + " aircraft");
}

// The flight plans text read a second way, written from the file's layout
// alone and sharing nothing with the program's reader: lines end at CR, LF or
// CR LF; a line is cut before its first ";" or "//" and split at every ",";
// a line of at least 17 fields is a flight, the fields blank-trimmed; each
// group of six fields after the first five is a leg. Each flight also carries
// the line the writer must give back for it.
struct ExpectedLeg {
    std::string Departure, Arrival;
    bool FixedEta = false, TouchAndGo = false;
    std::string Level, Mode, Number, Destination;
};

struct ExpectedFlight {
    std::string AircraftId, Registration, Percent, Period, FlightRules;
    std::vector<ExpectedLeg> Legs;
    std::string Line;
};

std::string Blanktrimmed(std::string_view field) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    return std::string(field);
}

bool StartsNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

ExpectedLeg ExpectedLegOf(const std::vector<std::string_view>& f, size_t i) {
    ExpectedLeg leg;
    leg.Departure = Blanktrimmed(f[i]);
    leg.Arrival = Blanktrimmed(f[i + 1]);
    if (!leg.Arrival.empty() && leg.Arrival[0] == '@') {
        leg.FixedEta = true;
        leg.Arrival.erase(0, 1);
    }
    if (StartsNoCase(leg.Arrival, "TNG")) {
        leg.TouchAndGo = true;
        leg.Arrival.erase(0, 3);
    }
    leg.Level = Blanktrimmed(f[i + 2]);
    if (leg.Level.size() == 4)
        leg.Level = "0" + leg.Level.substr(0, 2);
    else if (leg.Level.size() > 4)
        leg.Level.resize(3);
    leg.Mode = Blanktrimmed(f[i + 3]);
    leg.Number = Blanktrimmed(f[i + 4]);
    if (leg.Number.size() > 4) leg.Number.resize(4);
    leg.Destination = Blanktrimmed(f[i + 5]);
    return leg;
}

std::vector<ExpectedFlight> ExpectedFlights(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<ExpectedFlight> flights;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        std::string_view line = text.substr(at, end - at);
        at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        for (size_t c = 0; c < line.size(); ++c) {
            if (line[c] == ';' || (line[c] == '/' && c + 1 < line.size() && line[c + 1] == '/')) {
                line = line.substr(0, c);
                break;
            }
        }
        std::vector<std::string_view> f;
        for (size_t start = 0;;) {
            const size_t comma = line.find(',', start);
            f.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        if (f.size() < 17) continue;
        ExpectedFlight& flight = flights.emplace_back();
        flight.AircraftId = Blanktrimmed(f[0]);
        flight.Registration = Blanktrimmed(f[1]);
        flight.Percent = Blanktrimmed(f[2]);
        if (!flight.Percent.empty() &&
            TryParseInt32(std::string_view(flight.Percent).substr(0, flight.Percent.size() - 1)) == 100)
            flight.Percent = "99%";
        flight.Period = Blanktrimmed(f[3]);
        flight.FlightRules = Blanktrimmed(f[4]);
        flight.Line = flight.AircraftId + "," + flight.Registration + "," + flight.Percent + "," + flight.Period +
                      "," + flight.FlightRules;
        for (size_t i = 5; i + 5 < f.size(); i += 6) {
            const ExpectedLeg& leg = flight.Legs.emplace_back(ExpectedLegOf(f, i));
            // The writer's prefix: "@" for a fixed arrival, else "TNG" for a touch and go.
            const std::string prefix = leg.FixedEta ? "@" : leg.TouchAndGo ? "TNG" : "";
            flight.Line += "," + leg.Departure + "," + prefix + leg.Arrival + "," + leg.Level + "," + leg.Mode + "," +
                           leg.Number + "," + leg.Destination;
        }
    }
    return flights;
}

// The reader's flights field by field against the independent reading; the
// first difference, or nothing.
std::string FirstDifference(const std::vector<tFlight>& read, const std::vector<ExpectedFlight>& expected) {
    if (read.size() != expected.size())
        return std::to_string(read.size()) + " flights read, " + std::to_string(expected.size()) + " in the text";
    for (size_t k = 0; k < read.size(); ++k) {
        const tFlight& r = read[k];
        const ExpectedFlight& e = expected[k];
        const std::string flight = "flight " + std::to_string(k) + ": ";
        const std::pair<std::string_view, const std::string*> fields[] = {
            {r.AircraftId.view(), &e.AircraftId}, {r.Registration.view(), &e.Registration},
            {r.Percent.view(), &e.Percent},       {r.Period.view(), &e.Period},
            {r.FlightRules.view(), &e.FlightRules}};
        for (const auto& [got, want] : fields)
            if (got != *want) return flight + "field '" + std::string(got) + "' instead of '" + *want + "'";
        if (r.Removed) return flight + "read as removed";
        if (r.Legs.size() != e.Legs.size()) return flight + std::to_string(r.Legs.size()) + " legs read";
        for (size_t i = 0; i < r.Legs.size(); ++i) {
            const tLeg& rl = r.Legs[i];
            const ExpectedLeg& el = e.Legs[i];
            const std::string leg = flight + "leg " + std::to_string(i) + ": ";
            const std::pair<std::string_view, const std::string*> legFields[] = {
                {rl.DepartureTime.view(), &el.Departure}, {rl.ArrivalTime.view(), &el.Arrival},
                {rl.FlightLevel.view(), &el.Level},       {rl.NumberMode.view(), &el.Mode},
                {rl.FlightNumber.view(), &el.Number},     {rl.Destination.view(), &el.Destination}};
            for (const auto& [got, want] : legFields)
                if (got != *want) return leg + "field '" + std::string(got) + "' instead of '" + *want + "'";
            if (rl.FixedEta != el.FixedEta) return leg + "fixed arrival mark";
            if (rl.TouchAndGo != el.TouchAndGo) return leg + "touch-and-go mark";
        }
    }
    return {};
}

Outcome FlightPlans(std::string_view bytes) {
    UsePlanFolder();
    WriteInput("FlightPlans_F.txt", bytes);
    modConfig::ReadFlightPlansTxt();
    // What was read is what the text holds, field by field.
    const std::vector<ExpectedFlight> expected = ExpectedFlights(bytes);
    if (const std::string difference = FirstDifference(gFlights, expected); !difference.empty())
        throw std::logic_error("the flight plans reader does not read what the text holds: " + difference);
    // It writes back as the text gives it, and reads again to the same lines.
    const auto writtenLines = [] {
        std::string text;
        for (const tFlight& f : gFlights) text += modConfig::FlightLine(f) + "\r\n";
        return text;
    };
    const std::string written = writtenLines();
    std::string expectedText;
    for (const ExpectedFlight& f : expected) expectedText += f.Line + "\r\n";
    if (written != expectedText)
        throw std::logic_error("the flight plans writer does not write what was read:\n" + written + "instead of\n" +
                               expectedText);
    const size_t count = gFlights.size();
    UsePlanFolder();
    WriteInput("FlightPlans_F.txt", written);
    modConfig::ReadFlightPlansTxt();
    const std::string again = writtenLines();
    const size_t countAgain = gFlights.size();
    ResetPlanSet();
    if (countAgain != count || again != written)
        throw std::logic_error("the flight plans do not read back what they write");
    return Summary(std::to_string(count) + " flights, " + std::to_string(written.size()) + " bytes");
}

Outcome ClassTable(std::string_view bytes) {
    App::SetPath(WorkFolder());
    WriteInput("KLOD_AC.CFG", bytes);
    const bool loaded = modConfig::LoadAircraftClassCfg();
    if (!loaded) return Outcome{true, "not loaded"};
    // A table that loaded writes back, and reads again to the same table.
    const std::string text = modConfig::FormatAircraftClassCfg(gClassTable, gClassDefaults);
    WriteInput("KLOD_AC.CFG", text);
    if (!modConfig::LoadAircraftClassCfg() || modConfig::FormatAircraftClassCfg(gClassTable, gClassDefaults) != text)
        throw std::logic_error("the class table does not read back what it writes");
    return Summary(std::to_string(text.size()) + " bytes written back");
}

Outcome AircraftCfg(std::string_view bytes) {
    const fs::path folder = WorkFolder() / "Aircraft" / "Jet";
    fs::create_directories(folder);
    WriteInput("Aircraft/Jet/aircraft.cfg", bytes);
    gFSAircraft.clear();
    modFlightSim::ReadAircraftCfg(folder, true);
    modFlightSim::CheckFSAircraftFiles();
    const size_t count = gFSAircraft.size();
    // The profile reader on its own, with a value set and written back.
    IniFile ini{std::string(bytes)};
    for (const std::string& section : ini.SectionNames()) {
        (void)ini.GetProfile(section, "title");
        (void)ini.Set(section, "atc_parking_types", "GATE,RAMP");
    }
    gFSAircraft.clear();
    return Summary(std::to_string(count) + " records, " + std::to_string(ini.Text().size()) + " bytes");
}

Outcome ModelFiles(std::string_view bytes) {
    int32_t format = 0, radius = 0;
    modFlightSim::ParseModelHeader(bytes, format, radius);
    const int32_t airType = modFlightSim::ParseAirType(bytes);
    return Summary(std::to_string(format) + " " + std::to_string(radius) + " " + std::to_string(airType));
}

Outcome Scenery(std::string_view bytes) {
    std::vector<tSceneryAirport> airports;
    int32_t count = 0;
    try {
        modAFDBGL::ReadAFDBytes(bytes, "fuzz.bgl", airports, count);
    } catch (const SceneryFormatError& e) {
        return Outcome{true, e.what()};
    }
    if (static_cast<size_t>(count) != airports.size()) throw std::logic_error("count and table differ");
    for (const tSceneryAirport& a : airports) {
        for (const tSceneryRunway& r : a.Runways)
            if (!(r.Heading >= 0.0f && r.Heading < 360.0f)) throw std::logic_error("runway heading out of range");
        for (const tSceneryParking& p : a.Parkings)
            if (!(p.Heading >= 0.0f && p.Heading < 360.0f)) throw std::logic_error("parking heading out of range");
    }
    return Summary(std::to_string(count) + " airports");
}

Outcome Resize(std::string_view bytes) {
    modResizeGates::tResizeRequest request;
    request.ParkingType = 10;
    request.Size = 30.0f;
    std::vector<int64_t> offsets;
    try {
        offsets = modResizeGates::SelectRadiusOffsets(bytes, request);
    } catch (const SceneryFormatError& e) {
        return Outcome{true, e.what()};
    }
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i] < 0 || offsets[i] + 4 > static_cast<int64_t>(bytes.size()))
            throw std::logic_error("a radius outside the file");
        if (i > 0 && offsets[i] <= offsets[i - 1]) throw std::logic_error("radii not once each in file order");
    }
    return Summary(std::to_string(offsets.size()) + " radii");
}

// Every field of the airports, as text (floats by their bits, so that a NaN
// read from a file compares equal to itself).
struct FieldDump {
    std::string Text;
    FieldDump& operator<<(const std::string& v) {
        Text += std::to_string(v.size()) + ":" + v + ",";
        return *this;
    }
    FieldDump& operator<<(int64_t v) {
        Text += std::to_string(v) + ",";
        return *this;
    }
    FieldDump& operator<<(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return *this << static_cast<int64_t>(bits);
    }
};

std::string AllFields(const std::vector<tSceneryAirport>& airports) {
    FieldDump d;
    for (const tSceneryAirport& a : airports) {
        d << a.Name << a.Icao << a.Latitude << a.Longitude << int64_t{a.Altitude} << a.Region << a.Country << a.State
          << a.City << int64_t{a.LongestRunway1} << int64_t{a.LongestRunway2} << int64_t{a.RunwaySurface1}
          << int64_t{a.RunwaySurface2} << int64_t{a.MaxParkingRadius} << int64_t{a.MinParkingRadius};
        d << static_cast<int64_t>(a.Runways.size());
        for (const tSceneryRunway& r : a.Runways)
            d << r.ReservedText1 << r.ReservedText2 << int64_t{r.Elevation} << r.Heading << r.Variation
              << int64_t{r.Length} << int64_t{r.Width} << int64_t{r.Designator} << int64_t{r.Number}
              << int64_t{r.Surface} << int64_t{r.PrimaryLanding} << int64_t{r.PrimaryTakeoff}
              << int64_t{r.PrimaryPattern} << int64_t{r.SecondaryLanding} << int64_t{r.SecondaryTakeoff}
              << int64_t{r.SecondaryPattern} << int64_t{r.ReservedValue} << r.PrimaryIlsFrequency
              << r.PrimaryIlsHeading << r.PrimaryIlsIdent << r.SecondaryIlsHeading << r.SecondaryIlsFrequency
              << r.SecondaryIlsIdent;
        d << static_cast<int64_t>(a.Parkings.size());
        for (const tSceneryParking& p : a.Parkings)
            d << int64_t{p.Value1} << int64_t{p.Value2} << p.Radius << p.Heading << int64_t{p.ParkingType} << p.Name
              << int64_t{p.Flags};
        d << static_cast<int64_t>(a.Frequencies.size());
        for (const tSceneryFrequency& f : a.Frequencies) d << f.Name << f.Frequency << int64_t{f.Kind};
    }
    return d.Text;
}

Outcome Cache(std::string_view bytes) {
    std::vector<tSceneryAirport> airports;
    tAFDCacheHeader header;
    if (!modAFDBGL::DecodeAFDCache(bytes, airports, header)) return Outcome{true, "not a cache"};
    // A cache that reads is written and read back to the same airports.
    std::vector<tSceneryAirport> again;
    tAFDCacheHeader againHeader;
    if (!modAFDBGL::DecodeAFDCache(modAFDBGL::EncodeAFDCache(airports, header), again, againHeader) ||
        AllFields(again) != AllFields(airports))
        throw std::logic_error("the cache does not read back what it writes, field by field");
    return Summary(std::to_string(airports.size()) + " airports");
}

}  // namespace

const std::vector<Target>& All() {
    static const std::vector<Target> targets = {
        {"numbers", &Numbers},         {"airports", &Airports},       {"aircraft", &Aircraft},
        {"flightplans", &FlightPlans}, {"classtable", &ClassTable},   {"aircraftcfg", &AircraftCfg},
        {"modelfiles", &ModelFiles},   {"scenery", &Scenery},         {"resize", &Resize},
        {"cache", &Cache},
    };
    return targets;
}

const Target* Find(std::string_view name) {
    for (const Target& t : All())
        if (name == t.Name) return &t;
    return nullptr;
}

}  // namespace FuzzTargets
