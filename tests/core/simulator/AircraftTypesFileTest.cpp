/*
 * Checks how ComposeAircraftTypes turns installed aircraft records into one comma-separated line
 * each, ended by CR LF, and how WriteAircraftTypesFile either replaces the file or leaves it as it
 * was and returns an error text. Ids reads back the first field of each composed line so that the
 * type-id rules can be compared case by case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/simulator/AircraftTypesFile.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/FileFaults.h"

using namespace modFlightSim;

namespace {

// Sets only the four fields that the type id and title come from. Every other field keeps the
// record's default.
tFSAircraft Aircraft(std::string model, std::string type, std::string texture, std::string title) {
    tFSAircraft a;
    a.AtcModel = std::move(model);
    a.AtcType = std::move(type);
    a.Texture = std::move(texture);
    a.Title = std::move(title);
    return a;
}

// Cuts the composed text at each CR LF and keeps what stands before the first comma of each line.
// It relies on every line, the last one too, ending in CR LF.
std::vector<std::string> Ids(const std::vector<tFSAircraft>& table) {
    std::vector<const tFSAircraft*> records;
    for (const tFSAircraft& a : table) records.push_back(&a);
    std::vector<std::string> ids;
    const std::string text = ComposeAircraftTypes(records);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        ids.push_back(line.substr(0, line.find(',')));
        start = end + 2;
    }
    return ids;
}

TEST(AircraftTypesFile, TypeIdsAreMadeUniqueWithoutRegardToCase) {
    struct Case {
        std::vector<tFSAircraft> Table;
        std::vector<std::string> Expected;
    };
    // The id is the model, or the type when there is no model, followed by '.' and the texture
    // when a texture is set. A repeat, compared without case, gets '#' and a counter: in the
    // second row 'M1.a' comes back for title c and becomes 'M1.a#1', while 'M1.b' stays plain.
    const Case cases[] = {
        {{Aircraft("M1", "", "", "a"), Aircraft("M1", "", "", "b"), Aircraft("M1", "", "", "c")},
         {"M1", "M1#1", "M1#2"}},
        {{Aircraft("M1", "", "a", "a"), Aircraft("M1", "", "b", "b"), Aircraft("M1", "", "a", "c")},
         {"M1.a", "M1.b", "M1.a#1"}},
        {{Aircraft("M1", "", "", "a"), Aircraft("m1", "", "", "b")}, {"M1", "m1#1"}},
        {{Aircraft("", "BOEING", "", "a"), Aircraft("", "", "blue", "b")}, {"BOEING", ".blue"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(c.Table), c.Expected);
}

// The field order is id, title, cruise speed, min and max flight level, min and max range, runway
// length, runway types, parking radius, parking types and IFR percent. The comma inside the title
// is written as it is.
TEST(AircraftTypesFile, LineHoldsTitleAndClassValuesInOrder) {
    tFSAircraft a = Aircraft("B737", "BOEING", "Delta", "Boeing 737, Delta");
    a.CruiseSpeed = 450;
    a.MinFlightLevel = 180;
    a.MaxFlightLevel = 370;
    a.MinRange = -1;
    a.MaxRange = 2500;
    a.RunwayLength = 6000;
    a.RunwayTypes = "HARD";
    a.MinParkingRadius = 18;
    a.ParkingTypes = "GATE_MEDIUM";
    a.IfrPercent = 100;
    EXPECT_EQ(ComposeAircraftTypes({&a}),
              "B737.Delta,Boeing 737, Delta,450,180,370,-1,2500,6000,HARD,18,GATE_MEDIUM,100\r\n");
}

// An empty record list writes an empty file over the old one. When writes are denied under the
// folder, the call returns false, fills the error text and leaves the old bytes in place.
TEST(AircraftTypesFile, WriteReplacesTheFileOrKeepsItAndSaysWhy) {
    TempFolder dir;
    const auto path = dir.Write(kAircraftTypesFileName, "old\r\n");
    const tFSAircraft a = Aircraft("M1", "", "", "t");
    std::string error;
    ASSERT_TRUE(WriteAircraftTypesFile(path, {}, &error)) << error;
    EXPECT_EQ(dir.Read(kAircraftTypesFileName), "");

    dir.Write(kAircraftTypesFileName, "old\r\n");
    auto deny = FileFaults::DenyWritesUnder(dir.Path());
    EXPECT_FALSE(WriteAircraftTypesFile(path, {&a}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read(kAircraftTypesFileName), "old\r\n");
}

}  // namespace
