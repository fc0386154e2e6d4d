#pragma once
// The project: an ordered list of flight-plan files, each with its aircraft
// file and a description, kept in a ".aip" file. The description holds the
// file's bytes (Windows-1252); the two paths are path texts in memory (see
// PathFromText), converted from and to the file's Windows-1252 when it is read
// and written, so a path that encoding cannot hold is refused on save. Paths
// are kept as the user chose them (a project made on Windows names them with
// "\") and shown as they are.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tProjectHeader {
    std::string Version;     // "1.1" for every project made or converted here
    int32_t EntryCount = 0;  // always the size of gProjectEntries
};

struct tProjectEntry {
    std::string FlightPlanPath;  // identifies the entry
    std::string AircraftPath;    // empty: no aircraft file
    std::string Description;
    int16_t Reserved = 0;        // carried through, interpreted by nothing
};

// An entry of an old "1.0" file (no aircraft file), used only while reading one.
struct tProjectEntryV10 {
    std::string FlightPlanPath;
    std::string Description;
    int16_t Reserved = 0;
};

// The one project of the run.
extern tProjectHeader gProjectHeader;
extern std::vector<tProjectEntry> gProjectEntries;
extern bool gProjectModified;
// The project file; empty for a project never saved.
extern std::string gProjectPath;

namespace modProject {

// The file dialogs' filter of project files.
inline constexpr const char* ProjectFilter = "KLOD Project (*.aip)|*.aip";
// The longest text a field of the file can hold (its byte count is 16 bits).
inline constexpr size_t MaxTextBytes = 65535;

// Parses the bytes of a ".aip" file. A "1.0" file is converted (version
// "1.1", no aircraft files). False, with what is wrong in error, for a file
// that is damaged: a head or text cut short, an entry count that is negative
// or cannot fit the file's size, bytes after the last entry. The outputs are
// only written on success.
bool ParseProject(std::string_view bytes, tProjectHeader& header, std::vector<tProjectEntry>& entries,
                  std::string& error);
// The bytes of the file in the 1.1 layout. False, naming the text, when a
// text is longer than its byte count can hold.
bool FormatProject(const tProjectHeader& header, const std::vector<tProjectEntry>& entries, std::string& out,
                   std::string& error);

// Reads the file into gProjectHeader and gProjectEntries. False, after a
// message naming the file, when it cannot be read or is damaged; the project
// in memory is then left as it was.
bool LoadProject(const std::string& path);
// Writes gProjectHeader and gProjectEntries to the file, replacing it only
// when the new one is complete. False, after a message naming the file, when
// it could not be written; the old file is then left as it was.
bool SaveProject(const std::string& path);

// The empty project before the first New or Open (Version empty).
void ResetProject();

// Whether two flight-plan paths name the same entry: without regard to case
// on Windows, exactly elsewhere.
bool SamePlanPath(std::string_view a, std::string_view b);

}  // namespace modProject
