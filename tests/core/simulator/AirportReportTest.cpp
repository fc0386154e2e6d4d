/*
 * Tests the airport information report. BuildReport turns a scenery airport into text with
 * fixed-width columns. Helper functions name runway ends, surfaces, frequency kinds, parking types
 * and patterns, and number formatters round the shown values. DocumentText and MakePrintDocument
 * frame the report with a caption-and-time line for printing. PrintAirportInformation and
 * SaveAirportInformation run through a scripted user interface to check dialogs, confirmations,
 * the saved bytes and how failures are reported.
 */
#include <gtest/gtest.h>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/simulator/AirportReport.h"
#include "core/simulator/SceneryAirports.h"

namespace {

using namespace AirportReport;

// Ends every line, the last one too, with CR LF, so expected texts can be written as plain line
// lists.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// An airport with runways of every kind: designators left and none, a helipad,
// ILS on both ends, an unknown surface and pattern, a heading of exactly 180,
// an elevation beyond 16 bits; frequencies of known and unknown kinds and a
// name longer than its column; parking of named types and of types without a name.
tSceneryAirport MakeAirport() {
    tSceneryAirport a;
    a.Name = "Sea-Tac Intl"; a.Icao = "KSEA"; a.Latitude = "N47*26.9217'"; a.Longitude = "W122*18.5000'";
    a.Altitude = 132; a.Region = "North America"; a.Country = "United States"; a.State = "Washington"; a.City = "Seattle";
    a.LongestRunway1 = 11900; a.LongestRunway2 = 11901;
    // r1 becomes 9L, and its secondary end becomes 27R, with ILS on both ends. 100 m shows as
    // 328ft. The variation -18.5 shows as -18.50, which fills the whole Var. column and so runs
    // straight into the length.
    tSceneryRunway r1; r1.Number = 9; r1.Designator = 1; r1.Heading = 87.5f; r1.Elevation = 100; r1.Variation = -18.5f;
    r1.Length = 9000; r1.Width = 150; r1.Surface = 3; r1.PrimaryTakeoff = true; r1.PrimaryLanding = true; r1.PrimaryPattern = 1;
    r1.SecondaryTakeoff = false; r1.SecondaryLanding = true; r1.SecondaryPattern = 2;
    r1.PrimaryIlsIdent = "ISEA"; r1.PrimaryIlsHeading = 87.5f; r1.PrimaryIlsFrequency = "110.30";
    r1.SecondaryIlsIdent = "IBFI"; r1.SecondaryIlsHeading = 267.49f; r1.SecondaryIlsFrequency = "111.70";
    // r2 has no designator, the unknown surface 99 and primary pattern 7. Its '27' row ends after
    // Land with no pattern text at all, while the reverse end '9' with pattern 0 shows None. 3000
    // m shows as 9843ft and the variation 0.125 as 0.13.
    tSceneryRunway r2; r2.Number = 27; r2.Designator = 0; r2.Heading = 267.5f; r2.Elevation = 3000; r2.Variation = 0.125f;
    r2.Length = 12000; r2.Width = 200; r2.Surface = 99; r2.PrimaryPattern = 7; r2.SecondaryPattern = 0;
    // Designator 4 makes r3 a helipad. It gives a single row, where every other runway gives two,
    // and both of its ILS entries are listed under Helipad.
    tSceneryRunway r3; r3.Number = 0; r3.Designator = 4; r3.Heading = 180.0f; r3.Elevation = 10; r3.Length = 60; r3.Width = 60;
    r3.Surface = 2; r3.PrimaryTakeoff = true; r3.PrimaryLanding = true;
    r3.PrimaryIlsIdent = "IHEL"; r3.PrimaryIlsHeading = 180.0f; r3.PrimaryIlsFrequency = "108.10";
    r3.SecondaryIlsIdent = "IHE2"; r3.SecondaryIlsHeading = 0.0f; r3.SecondaryIlsFrequency = "108.15";
    // r4's 9988 m converts to 32771ft, beyond the 16-bit range. Surface 10 reads Water, and its
    // secondary end 36C shows heading 360.00 rather than 0.
    tSceneryRunway r4; r4.Number = 18; r4.Designator = 3; r4.Heading = 180.0f; r4.Elevation = 9988; r4.Length = 5000; r4.Width = 100;
    r4.Surface = 10; r4.SecondaryPattern = 1;
    a.Runways = {r1, r2, r3, r4};
    // Kinds 0 and 14 lie outside the named range and print as 'Unkown', the spelling the report
    // uses. The 50-character name is wider than its column, so it is written in full and runs into
    // the type with no space.
    a.Frequencies = {{"SEATTLE ATIS", "118.00", 1}, {"SEATTLE TOWER", "119.90", 6}, {"ODD", "120.00", 0},
                     {"ODDER", "121.00", 14}, {std::string(50, 'N'), "122.80", 3}};
    // Radius is given in metres and reported in feet: 18 becomes 59.1ft and 3 becomes 9.8ft.
    auto P = [](std::string name, float radius, float heading, int32_t type) { tSceneryParking p; p.Name = name; p.Radius = radius; p.Heading = heading; p.ParkingType = type; return p; };
    // Types 1 and 15 have no name. Their rows drop the type column entirely, so the radius follows
    // the name directly. They still count toward 'Parking (8)' but toward none of the named
    // totals.
    a.Parkings = {P("Gate A 1", 18.0f, 90.0f, 10), P("Gate A 2", 18.0f, 359.99f, 10), P("Gate B 1", 10.0f, 0.0f, 8),
                  P("Ramp 1", 3.0f, 45.5f, 2), P("Dock 1", 12.0f, 180.0f, 11), P("Odd 1", 5.0f, 1.0f, 1),
                  P("Cargo 1", 30.0f, 270.0f, 5), P("Fuel 1", 7.5f, 12.345f, 15)};
    return a;
}

// Each runway lists its primary end and then its secondary end, apart from the helipad. Takeoff
// length shows LongestRunway2 (11901) and landing length shows LongestRunway1 (11900). The ILS
// table prints headings as FormatSingle, so 87.5 has no trailing zero, while the runway table
// always uses two decimals.
TEST(AirportReport, BuildsTheFullReportOfAnAirport) {
    const std::string expected = Join({
        "Airport:         Sea-Tac Intl (KSEA)",
        "Location:        Seattle - United States/Washington (North America)",
        "Reference Point: N47*26.9217' W122*18.5000'",
        "Elevation:       433ft",
        "",
        "Runways:",
        "",
        "\tName    Elevation Heading Var.  Lenght  Width Surface     TO   Land Pattern ",
        "",
        "\t9L      328ft     87.50   -18.509000ft  150ft Asphalt     Yes  Yes  Left    ",
        "\t27R     328ft     267.50  -18.509000ft  150ft Asphalt     No   Yes  Right   ",
        "\t27      9843ft    267.50  0.13  12000ft 200ft Unknown     No   No   ",
        "\t9       9843ft    87.50   0.13  12000ft 200ft Unknown     No   No   None    ",
        "\tHelipad 33ft      180.00  0.00  60ft    60ft  Concrete    Yes  Yes  None    ",
        "\t18C     32771ft   180.00  0.00  5000ft  100ft Water       No   No   None    ",
        "\t36C     32771ft   360.00  0.00  5000ft  100ft Water       No   No   Left    ",
        "",
        "\tMaximum Runway length for Takeoff: 11901ft",
        "\tMaximum Runway length for Landing: 11900ft",
        "",
        "ILS:",
        "",
        "\tRunway  Ident.  Heading Freq.   ",
        "",
        "\t9L      ISEA    87.5    110.30  ",
        "\t27R     IBFI    267.49  111.70  ",
        "\tHelipad IHEL    180     108.10  ",
        "\tHelipad IHE2    0       108.15  ",
        "",
        "Frequencies:",
        "",
        "\tName                                         Type       Freq.   ",
        "",
        "\tSEATTLE ATIS                                 ATIS       118.00  ",
        "\tSEATTLE TOWER                                Tower      119.90  ",
        "\tODD                                          Unkown     120.00  ",
        "\tODDER                                        Unkown     121.00  ",
        "\tNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNUNICOM     122.80  ",
        "",
        "Parking (8):",
        "",
        "\tGate Heavy:       2",
        "\tGate Medium:      0",
        "\tGate Small:       1",
        "\tDock GA:          1",
        "\tRamp GA Large:    0",
        "\tRamp GA Medium:   0",
        "\tRamp GA Small:    1",
        "\tRamp Cargo:       1",
        "\tRamp Mil Cargo:   0",
        "\tRamp Mil Combat:  0",
        "",
        "\tName           Type             Radius    Heading ",
        "",
        "\tGate A 1       Gate Heavy       59.1ft    90.00   ",
        "\tGate A 2       Gate Heavy       59.1ft    359.99  ",
        "\tGate B 1       Gate Small       32.8ft    0.00    ",
        "\tRamp 1         Ramp GA Small    9.8ft     45.50   ",
        "\tDock 1         Dock GA          39.4ft    180.00  ",
        "\tOdd 1          16.4ft    1.00    ",
        "\tCargo 1        Ramp Cargo       98.4ft    270.00  ",
        "\tFuel 1         24.6ft    12.35   ",
    });
    EXPECT_EQ(BuildReport(MakeAirport()), expected);
}

// Empty tables still print each header together with its blank lines. -5 m shows as -16ft.
TEST(AirportReport, AirportWithoutRunwaysFrequenciesOrParkingKeepsEveryHeading) {
    tSceneryAirport a;
    a.Name = "Strip";
    a.Icao = "XX1";
    a.City = "Town";
    a.Country = "Land";
    a.Region = "Area";  // no state: no slash in the location
    a.Latitude = "S33*56.1200'";
    a.Longitude = "E151*10.0000'";
    a.Altitude = -5;
    a.LongestRunway1 = 1200;
    a.LongestRunway2 = 1100;
    const std::string expected = Join({
        "Airport:         Strip (XX1)",
        "Location:        Town - Land (Area)",
        "Reference Point: S33*56.1200' E151*10.0000'",
        "Elevation:       -16ft",
        "",
        "Runways:",
        "",
        "\tName    Elevation Heading Var.  Lenght  Width Surface     TO   Land Pattern ",
        "",
        "",
        "\tMaximum Runway length for Takeoff: 1100ft",
        "\tMaximum Runway length for Landing: 1200ft",
        "",
        "ILS:",
        "",
        "\tRunway  Ident.  Heading Freq.   ",
        "",
        "",
        "Frequencies:",
        "",
        "\tName                                         Type       Freq.   ",
        "",
        "",
        "Parking (0):",
        "",
        "\tGate Heavy:       0",
        "\tGate Medium:      0",
        "\tGate Small:       0",
        "\tDock GA:          0",
        "\tRamp GA Large:    0",
        "\tRamp GA Medium:   0",
        "\tRamp GA Small:    0",
        "\tRamp Cargo:       0",
        "\tRamp Mil Cargo:   0",
        "\tRamp Mil Combat:  0",
        "",
        "\tName           Type             Radius    Heading ",
        "",
    });
    EXPECT_EQ(BuildReport(a), expected);
    // The caption is 'Airport Information for' followed by the name and then the code in
    // parentheses.
    EXPECT_EQ(Caption(a), "Airport Information for Strip (XX1)");
}

// The secondary number is the primary plus 18, kept within 1 to 36: 19 gives 1, 27 gives 9 and 36
// gives 18. L and R swap and C stays. Designators 0 and 5 add no letter, and 4 names both ends
// Helipad.
TEST(AirportReport, RunwayEndNamesFollowNumberAndDesignator) {
    const struct {
        int32_t number, designator;
        const char* primary;
        const char* secondary;
    } cases[] = {
        {9, 1, "9L", "27R"},   {9, 2, "9R", "27L"},    {18, 3, "18C", "36C"}, {19, 0, "19", "1"},
        {27, 0, "27", "9"},    {36, 5, "36", "18"},    {1, 4, "Helipad", "Helipad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.primary);
        EXPECT_EQ(PrimaryEndName(c.number, c.designator), c.primary);
        EXPECT_EQ(SecondaryEndName(c.number, c.designator), c.secondary);
    }
}

// Values outside each table give 'Unknown', 'Unkown' or an empty string, depending on the table.
// These are the exact spellings the report prints.
TEST(AirportReport, CodeNamesKeepTheReportsOwnSpellings) {
    EXPECT_EQ(SurfaceText(1), "Dirt");
    EXPECT_EQ(SurfaceText(6), "Oil Treated");
    EXPECT_EQ(SurfaceText(10), "Water");
    EXPECT_EQ(SurfaceText(0), "Unknown");
    EXPECT_EQ(SurfaceText(11), "Unknown");
    EXPECT_EQ(FrequencyKindText(7), "Clearance");
    EXPECT_EQ(FrequencyKindText(13), "ASOS");
    EXPECT_EQ(FrequencyKindText(0), "Unkown");
    EXPECT_EQ(FrequencyKindText(14), "Unkown");
    EXPECT_EQ(ParkingTypeText(7), "Ramp Mil Combat");
    EXPECT_EQ(ParkingTypeText(9), "Gate Medium");
    EXPECT_EQ(ParkingTypeText(1), "");
    EXPECT_EQ(ParkingTypeText(12), "");
    EXPECT_EQ(PatternText(2), "Right");
    EXPECT_EQ(PatternText(3), "");
}

// 0.125 becomes 0.13 and -0.125 becomes -0.13, so halves go away from zero. -0.001 becomes 0.00,
// with no minus sign. 9.95f gives 10.0 although that float lies just below 9.95. Large values
// print every integer digit of the float.
TEST(AirportReport, NumberFormsRoundLikeTheDisplayedValue) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {87.5f, 2, "87.50"},   {0.125f, 2, "0.13"},   {-0.125f, 2, "-0.13"}, {359.999f, 2, "360.00"},
        {0.0f, 2, "0.00"},     {-0.001f, 2, "0.00"},  {59.058f, 1, "59.1"},  {16.405f, 1, "16.4"},
        {9.95f, 1, "10.0"},    {1234567.0f, 0, "1234567"}, {1e12f, 1, "999999995904.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
    // FormatSingle prints up to seven significant digits with no trailing zeros, so 180 has no
    // point. MetresToFeet gives 32767 for 9987, but one more metre gives 32771 with no clamp, and
    // negative values mirror the positive ones.
    EXPECT_EQ(FormatSingle(267.49f), "267.49");
    EXPECT_EQ(FormatSingle(180.0f), "180");
    EXPECT_EQ(FormatSingle(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(MetresToFeet(9987), 32767);
    EXPECT_EQ(MetresToFeet(9988), 32771);
    EXPECT_EQ(MetresToFeet(-9988), -32771);
}

// DocumentText joins caption and time with ' - ', then adds an empty line and the report.
// MakePrintDocument splits at CR LF without an extra line after the final one, expands tabs to
// eight-column stops and sets each line in 10-point Courier New.
TEST(AirportReport, DocumentPutsTheCaptionLineAndAnEmptyLineBeforeTheReport) {
    EXPECT_EQ(DocumentText("Airport Information for A (B)", "12/12/2026 19:00", "x\r\n"),
              "Airport Information for A (B) - 12/12/2026 19:00\r\n\r\nx\r\n");
    const PrintDocument doc = MakePrintDocument("T", "a\tb\r\n\r\n\tName    X\r\n");
    ASSERT_EQ(doc.Lines.size(), 3u);
    EXPECT_EQ(doc.Lines[0].Text, "a       b");
    EXPECT_EQ(doc.Lines[1].Text, "");
    EXPECT_EQ(doc.Lines[2].Text, "        Name    X");
    EXPECT_EQ(doc.Lines[2].FontName, "Courier New");
    EXPECT_EQ(doc.Lines[2].FontSize, 10.0);
}

// The print dialog is answered with 1 and the document it receives is inspected. The confirmation
// then comes as a question box. The printed lines are the caption line, an empty line and the
// report.
TEST(AirportReportPrint, PrintsTheDocumentAndConfirms) {
    ScriptedUserInterface ui;
    std::vector<std::string> printed;
    ui.ExpectPrint(1, [&](const PrintDocument& d) {
          for (const auto& l : d.Lines) printed.push_back(l.Text);
          EXPECT_EQ(d.DialogTitle, "Print Airport Information");
          EXPECT_EQ(d.Title, "Airport Information for A (B)");
          // The print dialog is shown before anything turns busy.
          EXPECT_EQ(ui.BusyDepth(), 0);
      })
        .ExpectMessageStyle(PrintedMessage, MsgStyle::vbQuestion, MsgResult::vbOK);
    EXPECT_TRUE(PrintAirportInformation("Airport Information for A (B)", "now", "line\r\n", nullptr));
    EXPECT_EQ(printed, (std::vector<std::string>{"Airport Information for A (B) - now", "", "line"}));
}

// A print dialog answer of -1 cancels: the call returns false, shows no message, disables no
// window and leaves no busy state.
TEST(AirportReportPrint, CancelledPrintDialogEndsSilently) {
    ScriptedUserInterface ui;
    ui.ExpectPrint(-1);
    EXPECT_FALSE(PrintAirportInformation("c", "now", "r\r\n", nullptr));
    EXPECT_TRUE(ui.DisabledWindows().empty());
    EXPECT_EQ(ui.BusyDepth(), 0);
}

// The file holds the DocumentText of caption, time and report with nothing appended, so a report
// without a final CR LF is saved without one. The suggested name is the code plus .txt.
TEST(AirportReportSave, WritesTheTextWithoutAFinalLineEndOfItsOwn) {
    TempFolder tmp;
    ScriptedUserInterface ui;
    const std::string path = (tmp / "KSEA.txt").string();
    ui.ExpectSave(path).ExpectMessageStyle(SavedMessage, MsgStyle::vbQuestion, MsgResult::vbOK);
    EXPECT_TRUE(SaveAirportInformation("KSEA", "Airport Information for X (KSEA)", "now", "r1\r\nr2", nullptr));
    EXPECT_EQ(tmp.Read("KSEA.txt"), "Airport Information for X (KSEA) - now\r\n\r\nr1\r\nr2");
    ASSERT_EQ(ui.FileRequests().size(), 1u);
    const FileDialogRequest& request = ui.FileRequests()[0];
    EXPECT_EQ(request.Title, "Save Airport Information");
    EXPECT_EQ(request.FileName, "KSEA.txt");
    EXPECT_EQ(request.Filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(request.FilterIndex, 1);
    EXPECT_TRUE(request.OverwritePrompt);
}

// An empty path cancels the save: the call returns false, and the script expects no message at
// all.
TEST(AirportReportSave, CancelledDialogWritesNothingAndSaysNothing) {
    ScriptedUserInterface ui;
    ui.ExpectSave("");
    EXPECT_FALSE(SaveAirportInformation("KSEA", "c", "now", "r", nullptr));
}

TEST(AirportReportSave, FailedWriteIsReportedAndNeverConfirmed) {
    TempFolder tmp;
    ScriptedUserInterface ui;
    // A folder that does not exist cannot take the file.
    const std::string path = (tmp / "missing" / "KSEA.txt").string();
    // Only the start of the message is fixed, and the '*' lets any reason follow. The message must
    // also name the path, and the save must not create the missing folder.
    ui.ExpectSave(path).ExpectMessageStyle(std::string(SaveFailedMessage) + "*", MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(SaveAirportInformation("KSEA", "c", "now", "r", nullptr));
    const std::vector<std::string> messages = ui.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(tmp / "missing"));
}

}  // namespace
