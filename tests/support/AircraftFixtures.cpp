/*
 * Byte-level builders for model and flight-dynamics files, along with file writers that create
 * their folders, the install-path setting, and the awkward install built from them. Le32 underlies
 * RiffModel, MarkedModel, TypeRecord and AirFile. WriteModel uses WriteFile to pair a model.cfg
 * with the .mdl file it names.
 */
#include "AircraftFixtures.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace AircraftFixtures {

// Casting to unsigned first keeps the shifts defined for negative values. For example, -20 becomes
// FFFFFFEC and is written EC FF FF FF, and 261 is written 05 01 00 00.
std::string Le32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

namespace {
// Pads with zero bytes when the write runs past the end; otherwise it overwrites in place.
void Put(std::string& bytes, size_t at, std::string_view what) {
    if (bytes.size() < at + what.size()) bytes.resize(at + what.size(), '\0');
    bytes.replace(at, what.size(), what);
}
}  // namespace

std::string RiffModel(int32_t radius, size_t size, std::string_view magic) {
    // The buffer gets at least 4 bytes so the magic fits, filled with 0x11. The radius goes at
    // offset 28 only when size is 32 or more, and then the buffer is cut back to size. So
    // RiffModel(7, 20) keeps the magic but has no radius, and a size under 4 cuts the magic too.
    std::string bytes(std::max<size_t>(size, 4), '\x11');
    Put(bytes, 0, magic.substr(0, 4));
    if (size >= 32) Put(bytes, 28, Le32(radius));
    bytes.resize(size);
    return bytes;
}

std::string MarkedModel(int32_t format, int32_t radius, size_t size) {
    // Format 2 puts the radius at 4264 and the marker at 4268; any other format uses 4608 and
    // 4612. Put may grow the buffer, but the resize cuts it back, so a size under at + 10 loses
    // part or all of the marker.
    const size_t at = format == 2 ? 4264 : 4608;
    std::string bytes(size, '\x22');
    Put(bytes, at, Le32(radius));
    Put(bytes, at + 4, std::string("\x76\x00\x3A\x00\x84\xFF", 6));
    bytes.resize(size);
    return bytes;
}

AirRecord Record(int32_t id, std::string data) {
    AirRecord r;
    r.Id = id;
    r.Size = static_cast<int32_t>(data.size());
    r.Data = std::move(data);
    return r;
}

// 16 data bytes, the type followed by 12 zeros, so Size is 16.
AirRecord TypeRecord(int32_t type) { return Record(261, Le32(type) + std::string(12, '\0')); }

std::string AirFile(const std::vector<AirRecord>& records) {
    std::string out;
    // Each record is written as id, declared Size, then Data as it is, so a Size that disagrees is
    // never corrected. For example, AirRecord{7, -8, ""} writes 8 header bytes and nothing else.
    for (const auto& r : records) out += Le32(r.Id) + Le32(r.Size) + r.Data;
    return out;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps CRLF and zero bytes exact, and trunc replaces any earlier file. An empty
    // view still leaves an empty file, as Empty Cfg needs.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteModel(const fs::path& aircraftFolder, const std::string& folderName, const std::string& normal,
                std::string_view mdlBytes) {
    WriteFile(aircraftFolder / folderName / "model.cfg", "[models]\r\nnormal=" + normal + "\r\n");
    WriteFile(aircraftFolder / folderName / (normal + ".mdl"), mdlBytes);
}

std::string InstallKey(int32_t fsVersion) {
    // Any mode other than 2 gets the mode 1 key.
    return fsVersion == 2 ? "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0"
                          : "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0";
}

void PointSimulatorAt(MemorySettingsStore& store, int32_t fsVersion, const std::string& value) {
    store.SetMachine(InstallKey(fsVersion), "EXE Path", value);
}

fs::path BuildAwkwardInstall(const fs::path& install) {
    const fs::path aircraft = install / "Aircraft";
    fs::create_directories(aircraft);
    WriteFile(aircraft / "A Plain File", "not a folder\r\n");
    WriteFile(aircraft / "Empty Cfg" / "aircraft.cfg", "");
    fs::create_directories(aircraft / "No Cfg");

    const fs::path jet = aircraft / "Sample Jet";
    WriteFile(jet / "Aircraft.CFG",
              "; a sample jet\r\n"
              "[fltsim.0]\r\n"
              "title=Sample Jet 200 ; comment\r\n"
              "sim=samplejet\r\n"
              "model=\r\n"
              "texture=\r\n"
              "atc_model=XJ7-200\r\n"
              "atc_airline=Quellmar Air ;callsign\r\n"
              "atc_heavy=0\r\n"
              "visual_damage=1\r\n"
              "ui_manufacturer=\"Sample Works\"\r\n"
              "ui_type=  SJ 200  \r\n"
              "description=Long; cut here\r\n"
              "\r\n"
              "[FLTSIM.1]\r\n"
              "title=\"Quoted Jet\" ; c\r\n"
              "sim=SAMPLEJET\r\n"
              "model=heavy\r\n"
              "texture=red\r\n"
              "ui_variation=Red\r\n"
              "atc_heavy=True\r\n"
              "\r\n"
              "[FLTSIM.2]\r\n"
              "title=   ; only a comment\r\n"
              "sim=samplejet\r\n"
              "\r\n"
              "[General]\r\n"
              "atc_type=SAMPLE\r\n"
              "performance=Mach 0.8\r\n"
              "\r\n"
              "[FltSim.7]\r\n"
              "title=Sample Jet Seven\r\n"
              "sim=..\\..\\outside\r\n"
              "model=/../../../escape\r\n"
              "texture=..\\..\\x\r\n"
              "atc_model=IGNORED\r\n"
              "\r\n"
              "[Reference Speeds]\r\n"
              "cruise_speed=452.5 ;kts\r\n");
    // Model folder and file names in other cases than the files ask for.
    WriteFile(jet / "MODEL" / "Model.CFG", "[Models]\r\nNormal=samplejet\r\n");
    // The magic is a lower-case "riff", and the file name is cased unlike the samplejet that
    // model.cfg names.
    WriteFile(jet / "MODEL" / "SampleJet.MDL", RiffModel(19, 64, "riff"));
    fs::create_directories(jet / "TEXTURE");
    fs::create_directories(jet / "texture.red");
    // The 300 record declares and holds zero bytes, and the type record (type 2) comes third.
    WriteFile(jet / "samplejet.AIR",
              AirFile({Record(1, std::string(10, 'a')), Record(300, ""), TypeRecord(2)}));
    // A file the escaping names of FltSim.7 would reach.
    WriteFile(install / "outside.air", AirFile({TypeRecord(0)}));

    const fs::path two = aircraft / "Prop Two";
    WriteFile(two / "aircraft.cfg",
              "[General]\r\natc_type=PROPTWO\r\n[fltsim.0]\r\ntitle=Prop Two\r\nsim=two\r\n"
              "[Reference Speeds]\r\ncruise_speed=fast\r\n");
    WriteModel(two, "model", "two", MarkedModel(2, 11, 4300));
    WriteFile(two / "two.air", AirFile({Record(5, "abcd"), AirRecord{7, -8, ""}, TypeRecord(1)}));

    const fs::path three = aircraft / "Prop Three";
    // LF-only line ends, unlike the other cfg texts.
    WriteFile(three / "aircraft.cfg", "[fltsim.0]\ntitle=Prop Three\nsim=three\ntexture=\n");
    // Format 3: the radius sits at 4608 and the marker at 4612 to 4617, inside the 5000 bytes.
    WriteModel(three, "model", "three", MarkedModel(3, 23, 5000));
    // A type id with zero size gives 8 header bytes and no type.
    WriteFile(three / "three.air", AirFile({Record(261, "")}));

    const fs::path odd = aircraft / "Odd Model";
    WriteFile(odd / "aircraft.cfg",
              "[fltsim.0]\r\ntitle=Odd Model\r\n[fltsim.1]\r\ntitle=Odd Model Cut\r\nmodel=cut\r\n");
    // 5000 bytes of 0x33, with no RIFF magic and no marker at either offset.
    WriteModel(odd, "model", "odd", std::string(5000, '\x33'));
    WriteModel(odd, "model.cut", "cut", RiffModel(7, 20));
    // Returns the install folder, whereas BuildEditInstall returns its Aircraft folder.
    return install;
}

}  // namespace AircraftFixtures
