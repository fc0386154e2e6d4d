#pragma once
// Fixtures for the configuration files of the program folder:
//
//   ProgramFolder folder;                         // App::Path() points here
//   folder.WriteConfig("KLOD_FL.CFG", "0,100,0,359,100,240,20\n");  // CR LF written
//   folder.CopyShipped();                         // the seven shipped files
//
// The previous program folder comes back when the object goes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"

// The names of the seven configuration files, in the order the program loads them.
extern const std::vector<std::string> kConfigFileNames;

// The folder of the shipped configuration files in the source tree.
std::filesystem::path ShippedConfigFolder();

// The text with every LF that is not already preceded by CR turned into CR LF.
std::string Crlf(std::string_view text);

// Bytes from a fixed seed (the same on every run and platform).
std::string SeededBytes(uint32_t seed, size_t count);

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }
    // Writes a configuration file, turning LF line ends into CR LF.
    std::filesystem::path WriteConfig(const std::string& name, std::string_view text) const;
    // Writes the bytes exactly as given.
    std::filesystem::path WriteRaw(const std::string& name, std::string_view bytes) const;
    std::string Read(const std::string& name) const { return folder_.Read(name); }
    // Copies the shipped configuration files into the folder.
    void CopyShipped() const;

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

// Empties every configuration table (class table and defaults, airline
// locations, flight-level rules, name lists, parking sets).
void ResetConfigTables();

// A scripted user interface that also accepts any message without being told,
// answering OK: for inputs whose outcome is not known in advance (random
// bytes), where the test then checks what was shown.
class AnyMessageUserInterface : public ScriptedUserInterface {
public:
    int32_t MessageBox(const std::string& prompt, int32_t buttons, const std::string& title, WindowRef owner,
                       bool useXY, int32_t x, int32_t y) override;
    struct ShownMessage {
        std::string prompt;
        int32_t buttons;
    };
    const std::vector<ShownMessage>& Shown() const { return shown_; }

private:
    std::vector<ShownMessage> shown_;
};
