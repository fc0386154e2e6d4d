/*
 * Builds the airport information report as one CR LF text from a scenery airport, then passes it,
 * headed by caption and date, to printing or saving. The code tables turn numeric codes into
 * words. MetresToFeet and the two float formatters turn measures into cell texts, and BuildReport
 * joins them section by section with Fill padding into fixed-width columns. DocumentText is the
 * one place where caption, date and report are put together, so the printed page and the saved
 * file carry the same text. MakePrintDocument only expands the tabs of that text for the printer.
 */
#include "core/simulator/AirportReport.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/shell/DialogFolder.h"
#include "core/shell/Global.h"
#include "core/shell/MsgBox.h"
#include "core/shell/ReportFile.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace AirportReport {

namespace {

constexpr const char* CRLF = "\r\n";
constexpr char TAB = '\t';

std::string Fill(const std::string& text, int32_t width) { return PadRight(text, width); }

// Adds one to the decimal digits of `digits` (no sign, no point); "99" gives "100".
void IncrementDigits(std::string& digits) {
    // Walks from the last digit to the left: each '9' becomes '0' and the carry moves on, and the
    // first other digit goes up by one and ends the walk, so "199" gives "200". When every digit
    // was '9', the carry runs off the front and a '1' is put before them, so "99" gives "100" and
    // an empty string gives "1".
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string SurfaceText(int32_t surface) {
    static const char* const names[] = {"Dirt",        "Concrete", "Asphalt", "Grass", "Gravel",
                                        "Oil Treated", "Mats",     "Snow",    "Coral", "Water"};
    // Codes start at 1, so code 1 is the first name; 0, negatives and anything above 10 give
    // Unknown.
    if (surface >= 1 && surface <= 10) return names[surface - 1];
    return "Unknown";
}

std::string FrequencyKindText(int32_t kind) {
    static const char* const names[] = {"ATIS",    "Traffic",   "UNICOM", "ATF", "Ground", "Tower", "Clearance",
                                        "Arrival", "Departure", "Center", "FSS", "AWOS",   "ASOS"};
    if (kind >= 1 && kind <= 13) return names[kind - 1];
    return "Unkown";
}

std::string ParkingTypeText(int32_t parkingType) {
    static const char* const names[] = {"Ramp GA Small",   "Ramp GA Medium", "Ramp GA Large", "Ramp Cargo",
                                        "Ramp Mil Cargo",  "Ramp Mil Combat", "Gate Small",   "Gate Medium",
                                        "Gate Heavy",      "Dock GA"};
    // Parking types start at 2 (2 is "Ramp GA Small", 11 is "Dock GA"), the same numbers the count
    // lines in BuildReport use. Any other type gives an empty text, and that leaves the type
    // column out of the parking row.
    if (parkingType >= 2 && parkingType <= 11) return names[parkingType - 2];
    return {};
}

std::string PatternText(int32_t pattern) {
    switch (pattern) {
        case 0: return "None";
        case 1: return "Left";
        case 2: return "Right";
        default: return {};
    }
}

std::string PrimaryEndName(int32_t number, int32_t designator) {
    switch (designator) {
        case 1: return IntText(number) + "L";
        case 2: return IntText(number) + "R";
        case 3: return IntText(number) + "C";
        case 4: return "Helipad";
        default: return IntText(number);
    }
}

std::string SecondaryEndName(int32_t number, int32_t designator) {
    // The far end is 18 more or 18 less: 9 gives 27, 27 gives 9, 18 gives 36 and 36 gives 18.
    // Working in 64 bits keeps a number near the int32 limits from overflowing.
    const int64_t opposite = number <= 18 ? int64_t{number} + 18 : int64_t{number} - 18;
    // Left and right swap at the far end, so a primary 9L faces a secondary 27R; a centre end
    // keeps C, and a helipad has only its one name.
    switch (designator) {
        case 1: return IntText(opposite) + "R";
        case 2: return IntText(opposite) + "L";
        case 3: return IntText(opposite) + "C";
        case 4: return "Helipad";
        default: return IntText(opposite);
    }
}

// 1000 m gives 3281 ft; 100 m gives 328.1, which rounds to 328.
int32_t MetresToFeet(int32_t metres) { return RoundHalfEven(static_cast<double>(metres) * 3.281); }

std::string FormatSingle(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

std::string FormatFixed(float value, int decimals) {
    if (decimals < 0) decimals = 0;
    char buffer[64];
    // The rounding works on this seven-digit text, not on the binary value. 1.005f is stored just
    // below 1.005, so "%.2f" would print 1.00, but its text "1.005" rounds up here to 1.01.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    // %.7g writes an exponent for magnitudes of ten million and up or below 0.0001. Such texts,
    // and infinity and NaN, cannot be split at a point, so printf's own rounding handles them.
    if (!std::isfinite(value) || text.find_first_of("eE") != std::string::npos) {
        // Far outside the range of headings and radii: plain rounding will do.
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        return buffer;
    }
    // The sign is taken off here and put back at the end, so the carry below sees only digits.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // With too many places, only `decimals` of them are kept, and the value rounds up when the
    // first dropped digit is 5 or more. The carry runs through whole and fraction together: 9.995
    // with two places gives "999", which becomes "1000"; splitting from the right leaves whole
    // "10" and fraction "00", so the result is 10.00.
    if (fraction.size() > static_cast<size_t>(decimals)) {
        const bool up = fraction[static_cast<size_t>(decimals)] >= '5';
        fraction.resize(static_cast<size_t>(decimals));
        if (up) {
            std::string digits = whole + fraction;
            IncrementDigits(digits);
            whole = digits.substr(0, digits.size() - fraction.size());
            fraction = digits.substr(digits.size() - fraction.size());
        }
    } else {
        // With too few places, zeros are added: 270 with two places gives 270.00.
        fraction.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    }
    if (whole.empty()) whole = "0";
    // A value that rounds to all zeros loses its minus sign, so -0.004 with two places prints
    // 0.00, not -0.00.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero) ? "-" : "";
    out += whole;
    if (decimals > 0) out += "." + fraction;
    return out;
}

std::string Caption(const tSceneryAirport& airport) {
    return "Airport Information for " + airport.Name + " (" + airport.Icao + ")";
}

std::string BuildReport(const tSceneryAirport& airport) {
    std::string out;
    // Reserves a rough size from the row counts to cut down reallocations while appending; it is
    // an estimate, not a limit.
    out.reserve(4096 + airport.Runways.size() * 400 + airport.Parkings.size() * 70 +
                airport.Frequencies.size() * 70);
    const auto line = [&out](std::string_view text) {
        out += text;
        out += CRLF;
    };

    // Head.
    line(Fill("Airport:", 17) + airport.Name + " (" + airport.Icao + ")");
    std::string location = Fill("Location:", 17) + airport.City + " - " + airport.Country;
    // The state is shown only when there is one, so the line reads "City - Country (Region)" or
    // "City - Country/State (Region)".
    if (!airport.State.empty()) location += "/" + airport.State;
    location += " (" + airport.Region + ")";
    line(location);
    line(Fill("Reference Point:", 17) + airport.Latitude + " " + airport.Longitude);
    line(Fill("Elevation:", 17) + IntText(MetresToFeet(airport.Altitude)) + "ft");

    // Runways, one row per end (a helipad has one).
    line("");
    line("Runways:");
    line("");
    line(std::string(1, TAB) + Fill("Name", 8) + Fill("Elevation", 10) + Fill("Heading", 8) + Fill("Var.", 6) +
         Fill("Lenght", 8) + Fill("Width", 6) + Fill("Surface", 12) + Fill("TO", 5) + Fill("Land", 5) +
         Fill("Pattern", 8));
    line("");
    // Each runway prints its primary end. Unless it is a helipad, it then prints the far end with
    // the opposite heading. Both rows share the elevation, variation, size and surface cells.
    for (const tSceneryRunway& runway : airport.Runways) {
        const std::string elevation = Fill(IntText(MetresToFeet(runway.Elevation)) + "ft", 10);
        const std::string variation = Fill(FormatFixed(runway.Variation, 2), 6);
        const std::string size = Fill(IntText(runway.Length) + "ft", 8) + Fill(IntText(runway.Width) + "ft", 6) +
                                 Fill(SurfaceText(runway.Surface), 12);
        const std::string pattern1 = PatternText(runway.PrimaryPattern);
        // An unknown pattern code gives an empty text, and the pattern cell is left out rather
        // than padded, so that row ends after the Land column.
        line(std::string(1, TAB) + Fill(PrimaryEndName(runway.Number, runway.Designator), 8) + elevation +
             Fill(FormatFixed(runway.Heading, 2), 8) + variation + size +
             Fill(runway.PrimaryTakeoff ? "Yes" : "No", 5) + Fill(runway.PrimaryLanding ? "Yes" : "No", 5) +
             (pattern1.empty() ? std::string() : Fill(pattern1, 8)));
        if (runway.Designator == 4) continue;
        // Above 180 the heading loses 180, otherwise it gains 180: 90 gives 270 and 270 gives 90,
        // while exactly 180 gives 360, not 0.
        const float opposite = runway.Heading > 180.0f ? runway.Heading - 180.0f : runway.Heading + 180.0f;
        const std::string pattern2 = PatternText(runway.SecondaryPattern);
        line(std::string(1, TAB) + Fill(SecondaryEndName(runway.Number, runway.Designator), 8) + elevation +
             Fill(FormatFixed(opposite, 2), 8) + variation + size +
             Fill(runway.SecondaryTakeoff ? "Yes" : "No", 5) + Fill(runway.SecondaryLanding ? "Yes" : "No", 5) +
             (pattern2.empty() ? std::string() : Fill(pattern2, 8)));
    }
    line("");
    line(std::string(1, TAB) + "Maximum Runway length for Takeoff: " + IntText(airport.LongestRunway2) + "ft");
    line(std::string(1, TAB) + "Maximum Runway length for Landing: " + IntText(airport.LongestRunway1) + "ft");

    // ILS of each runway end that has one.
    line("");
    line("ILS:");
    line("");
    line(std::string(1, TAB) + Fill("Runway", 8) + Fill("Ident.", 8) + Fill("Heading", 8) + Fill("Freq.", 8));
    line("");
    // ILS rows appear only for runway ends that have an identifier, primary before secondary.
    // Their headings use FormatSingle, so 109.5 stays 109.5 and 270 shows no decimals.
    for (const tSceneryRunway& runway : airport.Runways) {
        if (!runway.PrimaryIlsIdent.empty())
            line(std::string(1, TAB) + Fill(PrimaryEndName(runway.Number, runway.Designator), 8) +
                 Fill(runway.PrimaryIlsIdent, 8) + Fill(FormatSingle(runway.PrimaryIlsHeading), 8) +
                 Fill(runway.PrimaryIlsFrequency, 8));
        if (!runway.SecondaryIlsIdent.empty())
            line(std::string(1, TAB) + Fill(SecondaryEndName(runway.Number, runway.Designator), 8) +
                 Fill(runway.SecondaryIlsIdent, 8) + Fill(FormatSingle(runway.SecondaryIlsHeading), 8) +
                 Fill(runway.SecondaryIlsFrequency, 8));
    }

    // Frequencies in list order.
    line("");
    line("Frequencies:");
    line("");
    line(std::string(1, TAB) + Fill("Name", 45) + Fill("Type", 11) + Fill("Freq.", 8));
    line("");
    for (const tSceneryFrequency& frequency : airport.Frequencies)
        line(std::string(1, TAB) + Fill(frequency.Name, 45) + Fill(FrequencyKindText(frequency.Kind), 11) +
             Fill(frequency.Frequency, 8));

    // Parking counted by type, then listed.
    int32_t counts[16] = {};
    // Types outside 0..15 are skipped here so the array stays in bounds, and only types 2 to 11
    // have count lines. The heading's total is the full list size, and every parking is still
    // listed, so the shown counts can add up to less than the total.
    for (const tSceneryParking& parking : airport.Parkings)
        if (parking.ParkingType >= 0 && parking.ParkingType < 16) ++counts[parking.ParkingType];
    line("");
    line("Parking (" + IntText(static_cast<int64_t>(airport.Parkings.size())) + "):");
    line("");
    static const struct {
        const char* label;
        int32_t type;
    } countLines[] = {
        {"Gate Heavy:", 10},     {"Gate Medium:", 9},     {"Gate Small:", 8},     {"Dock GA:", 11},
        {"Ramp GA Large:", 4},   {"Ramp GA Medium:", 3},  {"Ramp GA Small:", 2},  {"Ramp Cargo:", 5},
        {"Ramp Mil Cargo:", 6},  {"Ramp Mil Combat:", 7},
    };
    // Count lines follow this fixed order (gates, dock, then ramps), not type order, and a type
    // with no parking still shows 0.
    for (const auto& count : countLines) {
        std::string text(1, TAB);
        text.append(Fill(count.label, 18)).append(IntText(counts[count.type]));
        line(text);
    }
    line("");
    line(std::string(1, TAB) + Fill("Name", 15) + Fill("Type", 17) + Fill("Radius", 10) + Fill("Heading", 8));
    line("");
    for (const tSceneryParking& parking : airport.Parkings) {
        const std::string type = ParkingTypeText(parking.ParkingType);
        // The radius is in metres: 10 m gives 32.81 ft, shown to one place as 32.8ft.
        const float radiusFeet = static_cast<float>(static_cast<double>(parking.Radius) * 3.281);
        line(std::string(1, TAB) + Fill(parking.Name, 15) + (type.empty() ? std::string() : Fill(type, 17)) +
             Fill(FormatFixed(radiusFeet, 1) + "ft", 10) + Fill(FormatFixed(parking.Heading, 2), 8));
    }
    return out;
}

std::string DocumentText(const std::string& caption, const std::string& dateTime, const std::string& report) {
    // The two CR LF pairs end the heading line and leave one empty line before the report.
    return caption + " - " + dateTime + CRLF + CRLF + report;
}

PrintDocument MakePrintDocument(const std::string& title, const std::string& text) {
    PrintDocument document = TextPrintDocument(title, text);
    // Tabs are expanded per line after the text is split, so the stops count from the start of
    // each line.
    for (PrintLine& line : document.Lines) line.Text = ExpandTabs(line.Text);
    return document;
}

bool PrintAirportInformation(const std::string& caption, const std::string& dateTime, const std::string& report,
                             WindowRef owner) {
    PrintDocument document = MakePrintDocument(caption, DocumentText(caption, dateTime, report));
    document.DialogTitle = "Print Airport Information";
    // The print seam shows the dialog first and is busy only while it prints.
    const int32_t pages = UI().Print(document, owner);
    // A cancel is checked for first and ends without a message; any other negative count is
    // treated as a printer failure.
    if (pages == PrintCancelled) return false;
    if (pages < 0) {
        modMsgBox::MsgBoxEx(PrintFailedMessage, MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
        return false;
    }
    modMsgBox::MsgBoxEx(PrintedMessage, MsgStyle::vbQuestion, modMsgBox::AppTitle, owner);
    return true;
}

bool SaveAirportInformation(const std::string& code, const std::string& caption, const std::string& dateTime,
                            const std::string& report, WindowRef owner) {
    // The default file name is the airport code plus ".txt". The document text is passed as a
    // callback rather than built here.
    return SaveReportFile({owner, "Save Airport Information", DialogFolder::Current(),
                           "Text Files (*.txt)|*.txt|All Files (*.*)|*.*", code + ".txt", SaveFailedMessage, SavedMessage},
                          [&] { return DocumentText(caption, dateTime, report); });
}

}  // namespace AirportReport
