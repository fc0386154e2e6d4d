#pragma once
// The scenery airport table: every airport of the simulator's airport facility
// files with its runways, parking places and frequencies, read from the scenery
// BGL files or from the cache "AFDCache.dat" in the program's folder.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/UserInterface.h"

struct tSceneryRunway {
    std::string ReservedText1;  // never filled
    std::string ReservedText2;  // never filled
    int32_t Elevation = 0;      // metres
    float Heading = 0;          // true heading of the primary end, 0 to below 360
    float Variation = 0;        // magnetic variation, degrees
    int32_t Length = 0;         // feet
    int32_t Width = 0;          // feet
    int32_t Designator = 0;     // 0 none, 1 L, 2 R, 3 C, 4 helipad
    int32_t Number = 0;
    int32_t Surface = 0;        // surface code, see SurfaceName / SurfaceGroup
    bool PrimaryLanding = false;
    bool PrimaryTakeoff = false;
    int32_t PrimaryPattern = 0;  // 0 none, 1 left, 2 right
    bool SecondaryLanding = false;
    bool SecondaryTakeoff = false;
    int32_t SecondaryPattern = 0;
    int32_t ReservedValue = 0;  // copied unchanged from the file
    std::string PrimaryIlsFrequency;  // "1xx.xx"
    float PrimaryIlsHeading = 0;
    std::string PrimaryIlsIdent;
    float SecondaryIlsHeading = 0;
    std::string SecondaryIlsFrequency;
    std::string SecondaryIlsIdent;
};

struct tSceneryParking {
    uint32_t Value1 = 0;  // copied unchanged
    uint32_t Value2 = 0;  // copied unchanged
    float Radius = 0;     // metres
    float Heading = 0;    // 0 to below 360
    int32_t ParkingType = 0;  // 0 to 15 (2 "Ramp GA Small" ... 11 "Dock GA")
    std::string Name;         // "Gate A 12"
    int32_t Flags = 0;
};

struct tSceneryFrequency {
    std::string Name;
    std::string Frequency;  // "1xx.xx"
    int32_t Kind = 0;       // frequency type code as stored
};

// The counts of runways, parking places and frequencies are the sizes of their
// vectors; the cache file stores them beside each list.
struct tSceneryAirport {
    std::string Name;
    std::string Icao;       // airport code; every look-up by code compares this field
    std::string Latitude;   // N47*26.9217'
    std::string Longitude;  // W120*53.2800'
    int32_t Altitude = 0;   // metres
    std::string Region;
    std::string Country;
    std::string State;
    std::string City;
    int32_t LongestRunway1 = 0;  // longest runway usable for landing, 0 = none
    int32_t LongestRunway2 = 0;  // longest runway usable for takeoff, 0 = none
    int32_t RunwaySurface1 = 0;  // surface group 1..4 of LongestRunway1, 0 = none
    int32_t RunwaySurface2 = 0;
    std::vector<tSceneryRunway> Runways;
    std::vector<tSceneryParking> Parkings;
    std::vector<tSceneryFrequency> Frequencies;
    int32_t MaxParkingRadius = 0;     // whole metres, 0 without parking
    int32_t MinParkingRadius = 9999;  // whole metres, 9999 without parking
};

// The table, in reading order. gSceneryAirportCount 0 means "not loaded yet"
// and makes the next caller load it.
extern std::vector<tSceneryAirport> gSceneryAirports;
extern int32_t gSceneryAirportCount;

// Header of the cache file last read or written.
struct tAFDCacheHeader {
    std::string Version;  // the writer stores "1.2"
    double Created = 0;   // days since 30 December 1899, time of day as fraction
    int32_t AirportCount = 0;
};
extern tAFDCacheHeader gAFDCacheHeader;

// A scenery file that breaks its own layout (a walk that would leave the file,
// not advance, or an ILS before any runway).
class SceneryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace modAFDBGL {

// Fills the table on first use: from the cache when there is one, otherwise by
// reading every scenery file of the FS2002 facility folder, then writing the
// cache. True when the table is usable (also empty in FS2004 mode). A failure
// shows its message and clears only `airports`/`count`, the table it was given.
bool LoadAFDAirports(std::vector<tSceneryAirport>& airports, int32_t& count);

// The airport tools' first step: the global table loaded (on first use) under the
// progress steps "Getting Flight Simulator Scenery ..." and "Refreshing ...".
void LoadSceneryForAirportTool();

// The facility folder "<install>/SCENEDB/AFDFILES/SCENERY", found without regard
// to case; empty when it does not exist.
std::filesystem::path FacilityFolder(const std::filesystem::path& installPath);
// The scenery files of a facility folder (names ending in "BGL" in any case and
// longer than three characters), in caseless name order.
std::vector<std::filesystem::path> FacilityFiles(const std::filesystem::path& folder);

// Reads the files in order, with a progress step per file; `current` names the
// file being read as a message shows it (for the error message). Throws as ReadAFDFile.
void ReadAFDFiles(const std::vector<std::filesystem::path>& files, std::vector<tSceneryAirport>& airports,
                  int32_t& count, std::string* current = nullptr);
// Appends the airports of one scenery file. Throws SceneryFormatError on a
// malformed file (nothing of that file is then kept) and std::runtime_error
// when it cannot be read.
void ReadAFDFile(const std::filesystem::path& path, std::vector<tSceneryAirport>& airports, int32_t& count);
// The same over bytes already in memory; `name` names the file in errors.
void ReadAFDBytes(std::string_view file, const std::string& name, std::vector<tSceneryAirport>& airports,
                  int32_t& count);

// Fills position, identifier, runways, parking and frequencies of one airport
// from its body at `bodyOffset`.
void ReadAFDAirportBody(int64_t bodyOffset, std::string_view file, tSceneryAirport& airport);
// Fills the runway and parking summaries of one airport.
void SummarizeAirportRunways(tSceneryAirport& airport);
// Reads one zero-ended, 4-byte padded text at `pos` and moves `pos` past it.
std::string ReadZString(std::string_view file, int64_t& pos);
// The text at bodyOffset + 60 (the identifier of a usual airport body).
std::string ReadNameAt(int64_t bodyOffset, std::string_view file);

// Text forms used by the reader.
std::string LatitudeText(int32_t metresNorth);
std::string LongitudeText(int32_t circleUnits);
// "118.30" from a BCD value; shorter values give a shorter text.
std::string FrequencyText(uint32_t bcd);
// Parking display name from its flags ("Gate A 7").
std::string ParkingName(int32_t flags);
int32_t ParkingTypeOf(int32_t flags);
// Surface text ("Asphalt") and group (1 HARD, 2 SOFT, 3 WATER, 4 SNOW).
std::string SurfaceName(int32_t surface);
int32_t SurfaceGroup(int32_t surface);

// The cache "<program folder>/AFDCache.dat".
std::filesystem::path AFDCachePath();
// Writes the cache atomically; on failure false and the reason in `error`.
bool SaveAFDCache(const std::filesystem::path& path, const std::vector<tSceneryAirport>& airports,
                  tAFDCacheHeader& header, std::string* error = nullptr);
// Reads a cache of version "1.2" whole; false (and `airports` untouched) for any
// other version, a short or inconsistent file, or one that cannot be read.
bool LoadAFDCache(const std::filesystem::path& path, std::vector<tSceneryAirport>& airports,
                  tAFDCacheHeader& header);
// The bytes of a cache, and their reading (the file functions above use these).
std::string EncodeAFDCache(const std::vector<tSceneryAirport>& airports, const tAFDCacheHeader& header);
bool DecodeAFDCache(std::string_view bytes, std::vector<tSceneryAirport>& airports, tAFDCacheHeader& header);

// The Delete Cache command without its window: asks "Are your sure to delete all
// Cache files?", deletes the cache and empties the table. True when the user
// said Yes (the caller then closes the windows holding old table positions).
bool DeleteAFDCache(WindowRef owner);
// Deletes the cache file and empties the global table (no question).
void ForgetSceneryAirports();

// Look-ups by code through an index built once per loaded table (rebuilt by
// itself when the table changed size or place). -1 when not found.
// Exact: the first airport whose Icao equals the code, case counting.
int32_t FindSceneryAirport(std::string_view icao);
// Caseless: the first airport whose Icao equals the code without regard to case.
int32_t FindSceneryAirportNoCase(std::string_view icao);
// Builds the index of gSceneryAirports now (the loader calls it).
void BuildSceneryAirportIndex();

}  // namespace modAFDBGL
