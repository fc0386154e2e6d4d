#include "FuzzTargets.h"

#include <cstdio>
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

Outcome FlightPlans(std::string_view bytes) {
    UsePlanFolder();
    WriteInput("FlightPlans_F.txt", bytes);
    modConfig::ReadFlightPlansTxt();
    // What was read writes back, and reads again to the same lines.
    const auto writtenLines = [] {
        std::string text;
        for (const tFlight& f : gFlights) text += modConfig::FlightLine(f) + "\r\n";
        return text;
    };
    const std::string written = writtenLines();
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

Outcome Cache(std::string_view bytes) {
    std::vector<tSceneryAirport> airports;
    tAFDCacheHeader header;
    if (!modAFDBGL::DecodeAFDCache(bytes, airports, header)) return Outcome{true, "not a cache"};
    // A cache that reads is written and read back to the same airports.
    std::vector<tSceneryAirport> again;
    tAFDCacheHeader againHeader;
    if (!modAFDBGL::DecodeAFDCache(modAFDBGL::EncodeAFDCache(airports, header), again, againHeader) ||
        again.size() != airports.size())
        throw std::logic_error("the cache does not read back what it writes");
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
