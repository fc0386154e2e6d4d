/*
 * Builds the text of three generated files (every scenery airport, every airport the loaded plan
 * flies to, and the airline-rules skeleton) and runs the three commands that write them. Each
 * command optionally asks for a target through a save dialog, loads what it needs, writes the
 * whole text with WriteFileAtomic and reports by message box. Scenery is loaded into a table local
 * to the command, so gSceneryAirports and its count are not touched. A cancelled dialog or an
 * unloadable scenery ends the command before anything is written.
 */
#include "core/simulator/AirportFiles.h"

#include <unordered_set>

#include "core/model/PlanFileComments.h"
#include "core/model/PlanSet.h"
#include "core/shell/DialogFolder.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "core/util/AtomicWrite.h"
#include "core/util/Numbers.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace modAirportFiles {

namespace {

constexpr const char* kLine = ";---------------------------------------------------------------------------------";

// Appends one line with the CR LF ending that every generated file uses.
void Line(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

// The save dialog of both airports files.
std::string AskFile(WindowRef owner, const std::string& title, const std::string& fileName) {
    FileDialogRequest r;
    r.Owner = owner;
    r.Title = title;
    r.InitialDir = DialogFolder::Current();
    r.Filter = "Text Files (*.txt)|*.txt";
    r.FilterIndex = 1;
    r.FileName = fileName;
    r.OverwritePrompt = true;
    // A file to be created cannot be required to exist already.
    r.FileMustExist = false;
    return UI().SaveFileDialog(r);
}

// Returns false after the critical message so the caller skips its success message; the text is
// written whole or not at all.
bool WriteOrReport(const fs::path& file, const std::string& text, WindowRef owner) {
    std::string error;
    if (WriteFileAtomic(file, text, &error)) return true;
    modMsgBox::MsgBoxEx(FileNotWrittenMessage(file, error), MsgStyle::vbCritical, modMsgBox::AppTitle, owner);
    return false;
}

// The scenery airports in a table of the command's own; the global table is
// left as it is.
bool LoadOwnScenery(std::vector<tSceneryAirport>& airports, WindowRef owner) {
    UI().ProgressStep("Getting Flight Simulator Scenery ...", 2, 1);
    UI().DoEvents();
    int32_t count = 0;
    modAFDBGL::LoadAFDAirports(airports, count);
    // Both the reported count and the table must be non-empty; otherwise the progress window is
    // closed before the message box and false stops the command.
    if (count > 0 && !airports.empty()) return true;
    UI().ProgressClose();
    modMsgBox::MsgBoxEx("Unable to get FS Scenery.", MsgStyle::vbExclamation, modMsgBox::AppTitle, owner);
    return false;
}

}  // namespace

// Example: 100 metres gives 328.1, rounded to 328 feet.
int32_t FeetOf(int32_t metres) { return RoundHalfEven(static_cast<double>(metres) * 3.281); }

std::string AllAirportsText(const std::vector<tSceneryAirport>& airports) {
    std::string out;
    // An estimate of bytes per line; it only sets capacity and never limits the output.
    out.reserve(airports.size() * 48);
    for (const auto& a : airports) {
        out += a.Icao;
        out += ',';
        out += a.Latitude;
        out += ',';
        out += a.Longitude;
        out += ',';
        // Only the altitude is converted (scenery metres to feet); latitude and longitude are
        // copied as the scenery texts hold them.
        out += IntText(FeetOf(a.Altitude));
        out += "\r\n";
    }
    return out;
}

std::string PlanAirportsText(std::vector<std::string>* missing) {
    std::string out;
    // Keys of codes already written, both as the leg spells them and as the airport's own Icao, so
    // every airport appears once however its legs spell it.
    std::unordered_set<std::string> written;
    // Codes already found missing, so each one goes to `missing` only once.
    std::unordered_set<std::string> unknown;
    for (const auto& flight : gFlights) {
        for (const auto& leg : flight.Legs) {
            const std::string key = CaseKey(leg.Destination.view());
            if (written.count(key) || unknown.count(key)) continue;
            const int32_t at = PlanAirportIndexOf(leg.Destination.view());
            // An index outside gPlanAirports is treated like a code that is not found.
            if (at < 0 || at >= static_cast<int32_t>(gPlanAirports.size())) {
                unknown.insert(key);
                // Missing codes are collected upper-cased, in the order the legs first reach them.
                if (missing) missing->push_back(UCase(leg.Destination.view()));
                continue;
            }
            const tPlanAirport& a = gPlanAirports[static_cast<size_t>(at)];
            written.insert(CaseKey(a.Icao));
            written.insert(key);
            out += UCase(a.Icao);
            out += ',';
            out += a.Latitude;
            out += ',';
            out += a.Longitude;
            out += ',';
            // Unlike AllAirportsText, the altitude is copied as the plan stores it, with no
            // conversion.
            out += a.Altitude;
            // The airport's comment goes with it into the new file.
            AppendLineComment(out, a.LineComment);
            out += "\r\n";
        }
    }
    return out;
}

std::string AirlinesSkeletonText(const std::vector<tSceneryAirport>& airports) {
    std::string out;
    Line(out, kLine);
    Line(out, ";------------------------------------ R E G I O N S ------------------------------");
    Line(out, kLine);
    Line(out, ";Airline Format: AIRLINE,PERCENT");
    Line(out, ";Tailnumber Format: #NUMBER");
    Line(out, ";   Placeholder:");
    Line(out, ";           ! - Random Number");
    Line(out, ";           . - Random Char");
    Line(out, ";           ? - Random Number or Char");
    Line(out, kLine);
    Line(out, "");
    Line(out, "[Global]");
    Line(out, "");
    // Regions and countries are kept in first-seen order of the scenery table and compared through
    // CaseKey; a country is keyed together with its region, so one name under two regions gives
    // two sections.
    std::vector<std::string> regions, countries;
    std::unordered_set<std::string> seenRegions, seenCountries;
    for (const auto& a : airports) {
        if (seenRegions.insert(CaseKey(a.Region)).second) regions.push_back(a.Region);
        const std::string country = a.Region + "/" + a.Country;
        if (seenCountries.insert(CaseKey(country)).second) countries.push_back(country);
    }
    // Region sections follow [Global] and come before the countries banner.
    for (const auto& r : regions) {
        Line(out, "[Region:" + r + "]");
        Line(out, "");
    }
    Line(out, kLine);
    Line(out, ";----------------------------------- C O U N T R I E S ---------------------------");
    Line(out, kLine);
    Line(out, "");
    for (const auto& c : countries) {
        Line(out, "[Country:" + c + "]");
        Line(out, "");
    }
    return out;
}

void CreateAllAirportsFile(WindowRef owner) {
    BusyScope busy(owner);
    const std::string file = AskFile(owner, "Create Airport file for all FS Airports", "Airports_All.txt");
    // An empty name means the dialog was cancelled; the scenery is then never loaded.
    if (file.empty()) return;
    std::vector<tSceneryAirport> airports;
    if (!LoadOwnScenery(airports, owner)) return;
    const bool written = WriteOrReport(PathFromText(file), AllAirportsText(airports), owner);
    UI().ProgressClose();
    if (written)
        modMsgBox::MsgBoxEx(
            modMsgBox::WithPathLine("Successfully generated new Airport file for all FS Airports.", PathFromText(file)),
            MsgStyle::vbInformation, modMsgBox::AppTitle, owner);
}

void CreatePlanAirportsFile(WindowRef owner) {
    BusyScope busy(owner);
    const std::string file =
        AskFile(owner, "Create Airport file for Flightplan", "Airports" + gPlanSuffix + ".txt");
    if (file.empty()) return;
    // This file comes from gFlights and gPlanAirports only, so no scenery is loaded.
    UI().ProgressStep("Analyzing Flightplan ...", 2, 1);
    UI().DoEvents();
    std::vector<std::string> missing;
    const bool written = WriteOrReport(PathFromText(file), PlanAirportsText(&missing), owner);
    UI().ProgressClose();
    if (!written) return;
    std::string message =
        modMsgBox::WithPathLine("Successfully generated Airport file for the current Flightplan.", PathFromText(file));
    if (!missing.empty()) {
        message += "\r\nNot in the airports list, so not written:";
        // Codes follow the line as " A, B, C": a blank before the first, a comma and blank before
        // each later one.
        for (size_t i = 0; i < missing.size(); ++i) message += (i ? ", " : " ") + missing[i];
    }
    modMsgBox::MsgBoxEx(message, MsgStyle::vbInformation, modMsgBox::AppTitle, owner);
}

void CreateAirlinesCfg(WindowRef owner) {
    BusyScope busy(owner);
    std::vector<tSceneryAirport> airports;
    if (!LoadOwnScenery(airports, owner)) return;
    // No dialog: the skeleton always goes to the program's folder under a fixed name, replacing an
    // existing file.
    const bool written = WriteOrReport(App::Path() / "New KLOD_AL.CFG", AirlinesSkeletonText(airports), owner);
    UI().ProgressClose();
    if (written)
        modMsgBox::MsgBoxEx(modMsgBox::WithPathLine("Successfully generated 'New KLOD_AL.CFG'.",
                                                    App::Path() / "New KLOD_AL.CFG"),
                            MsgStyle::vbInformation, modMsgBox::AppTitle,
                            owner);
}

}  // namespace modAirportFiles
