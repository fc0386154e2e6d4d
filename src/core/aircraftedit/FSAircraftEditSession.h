#pragma once
// The installed-aircraft editor without its window: the snapshots that Undo
// and Close go back to, the field edits with their checks and the copies of
// shared values to the variations of the same file, class moves, the ATC and
// parking values, the aircraft types file and the save into aircraft.cfg,
// the model and .air files and KLOD_AC.CFG.
//
// Every edit works on gFSAircraft and gClassTable in memory; nothing reaches
// a file before Save. A record is named by its index in gFSAircraft.

#include <cstdint>
#include <functional>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassMoves.h"
#include "core/model/ClassTable.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/FSAircraft.h"

namespace AircraftEdit {

// How a list cell is drawn.
enum class Mark { Normal, Red, Orange };

// "Unknown" for 0 and anything outside 1..8, else the class name.
std::string ClassName(int32_t classIndex);
// The nine entries of the class choice, position = class index.
const std::vector<std::string>& ClassChoices();
// The entries of the flight-model type choice, position = AirType.
const std::vector<std::string>& AirTypeChoices();
// The six parking types offered in FS2004 mode.
const std::vector<std::string>& ParkingTypeChoices();
// One entry of the parking code choice: Name + " - " + ParkingCodes and the
// index of its set in gParkingSpecs.
struct ParkingCodeChoice {
    std::string Text;
    int32_t Rule = 0;
    bool operator==(const ParkingCodeChoice&) const = default;
};
// The parking code choice in file order. A set written once per form of its
// airline's name (call sign and name) gives one entry: a later set whose text
// an earlier one already shows is left out, as choosing it would store the
// same codes.
std::vector<ParkingCodeChoice> ParkingCodeChoices();

// Marks of the list cells of a record.
Mark AtcTypeMark(const tFSAircraft& r);
Mark AtcModelMark(const tFSAircraft& r);
// Red for an unknown airline; in FS2004 mode orange for a known one whose
// aircraft lacks parking codes or types.
Mark AirlineMark(const tFSAircraft& r);
Mark ClassMark(const tFSAircraft& r);

// The radius in feet as the radius box's tooltip shows it ("328ft"); empty for -1.
std::string RadiusFeetText(int32_t radius);
// The class key of a record: its ATC model, else its ATC type.
const std::string& ClassKey(const tFSAircraft& r);
// A flight-dynamics file name: ".air" appended unless the name ends in it (any case).
std::string AirFileName(std::string_view name);
// True when a value holds a CR, LF or NUL, which would add lines to aircraft.cfg.
bool HoldsLineBreak(std::string_view value);

// The message of a failed save.
inline constexpr const char* kSaveErrorText =
    "Error during writing changes. Please be sure that Flight Simulator is currently not running.";

// Said after kSaveErrorText when some files were not saved and every set of
// files refused was left as it was, one line each naming the file and why.
inline constexpr const char* kNotSavedText =
    "These files were not saved, and no other file of their aircraft was changed; the changes stay in the editor "
    "for the next Save:";
// Said instead where a rename failing part way, and then the putting back of
// a file, left some file of a set other than it was (that file's own line
// says so); then kLeftPartReplacedText with a line for each aircraft of such
// a set, and kOthersUnchangedText where other sets were left as they were.
inline constexpr const char* kNotSavedPartText =
    "These files were not saved; the changes stay in the editor for the next Save:";
inline constexpr const char* kLeftPartReplacedText =
    "The save of these aircraft left files replaced or missing, as said above:";
inline constexpr const char* kOthersUnchangedText =
    "For the other files not saved, no other file of their aircraft was changed.";
// Added when KLOD_AC.CFG was refused: it is saved with the aircraft. Then
// kUnsavedAircraftText and one line for each aircraft whose edits were not saved.
inline constexpr const char* kNoAircraftSavedText =
    "No aircraft was saved, since the aircraft classes are saved together with them.";
inline constexpr const char* kUnsavedAircraftText =
    "The edits of these aircraft were not saved and stay in the editor for the next Save:";

// The single-line text fields of a variation.
// Why the editor does not open when the scan finds no aircraft.
inline constexpr const char* kNoAircraftFound =
    "No Flight Simulator aircraft were found, so the Aircraft Editor was not opened. Please check the Flight "
    "Simulator path; the aircraft detected before are kept.";

// The refusal of a typed value that aircraft.cfg would give back otherwise.
inline constexpr const char* kCfgValueRefused =
    "A value between quotes, or one with a ';' and both kinds of quotes, cannot be stored in aircraft.cfg: it would "
    "be read back otherwise. The value was not taken.";

// Said when a title is taken that aircraft.cfg can hold but a plan's aircraft
// file cannot (the words of the plan's own refusal).
inline constexpr const char* kTitleNotForPlans =
    "The title was taken for aircraft.cfg, but an aircraft whose title contains a comma, a double quote, a ';', a "
    "'//' or a line break cannot be used in a plan: the aircraft file could not hold it.";

enum class TextField { Title, AtcId, FlightNumber, Manufacturer, UiType, Variation };

// The answer of a name edit (model, texture, AIR file).
enum class NameEdit {
    Unchanged,  // the trimmed text equals the stored name
    Changed,    // the name was taken
    Kept        // cancelled, refused or a copy failed: the stored name stays
};

// Modes of the parking assignment to all aircraft.
enum class ParkingMode { CodesAndTypes = 0, CodesOnly = 1, TypesOnly = 2 };

class FSAircraftEditSession {
public:
    // Messages and questions are centred on the owner (the editor window).
    explicit FSAircraftEditSession(WindowRef owner = nullptr) : owner_(owner) {}
    void SetOwner(WindowRef owner) { owner_ = owner; }

    // ---- opening, snapshots, undo -----------------------------------------------
    // Scans the installed aircraft with the file checks (progress window, busy
    // cursor) and takes the snapshots. False, with the progress window closed,
    // when no variation was found. Each opening starts unsaved and unmodified.
    bool Open();
    // Copies both tables into the snapshots / back from them.
    void TakeSnapshots();
    void RestoreSnapshots();
    // The records the list shows: every title that does not start with "~",
    // in table order. Rebuilt by RebuildListed (each filling of the list).
    const std::vector<int32_t>& Listed() const { return listed_; }
    void RebuildListed();
    // Undo: the snapshots back, the list rebuilt, unmodified.
    void Undo();

    // Save and Undo are offered (some record or the class table changed).
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // The last save of this opening wrote files: all it had to, or the
    // aircraft it could when it refused others (the aircraft lists must follow).
    bool Saved() const { return saved_; }

    // ---- field edits (each true when it changed the record) ---------------------
    // Refused with a message when the text holds a line break or enclosing
    // quotes, or a ";" with both kinds of quotes (aircraft.cfg would give it
    // back otherwise); a ";" alone is kept between quotes. A title taken
    // that a plan cannot hold is said once, as it is taken.
    bool SetText(int32_t i, TextField field, const std::string& text);
    bool SetHeavy(int32_t i, bool value);
    bool SetVisualDamage(int32_t i, bool value);
    // The checks that keep the focus in the box (with their message): not a
    // number, beyond 32 bits, or rounding to less than 1.
    bool CheckSpeed(const std::string& text);
    bool CheckRadius(const std::string& text);
    // Takes the value when it differs (copied to the listed variations of the
    // same aircraft.cfg). A text that does not pass the check changes nothing.
    bool SetSpeed(int32_t i, const std::string& text);
    // Takes the radius when it differs numerically (copied to the listed records
    // of the same model file); a refused text shows its message and changes nothing.
    bool SetRadius(int32_t i, const std::string& text);
    // 0..2; copied to the listed records of the same .air file.
    bool SetAirType(int32_t i, int32_t airType);
    // A text from the text dialog; empty (cancelled) changes nothing. The
    // performance text belongs to the whole aircraft.cfg and is copied to its
    // listed variations.
    bool SetDescription(int32_t i, const std::string& text);
    bool SetPerformance(int32_t i, const std::string& text);
    // Model, texture and AIR file names, with the copy question for a new folder or file.
    NameEdit SetModel(int32_t i, const std::string& text);
    NameEdit SetTexture(int32_t i, const std::string& text);
    NameEdit SetSim(int32_t i, const std::string& text);

    // ---- class, ATC and parking -----------------------------------------------------
    // Moves record i to a class (1..8): its class entry moves along (by the
    // rules of modClassMoves::MoveEntry), or a new entry is made from a name
    // the user types; then record i and every record whose class key holds
    // the entry's id, hidden "~" variations too, are classified again, class
    // values included. The class record i had at the opening puts back every
    // entry found in its class key that stands outside its own class
    // (modClassMoves::PutBackHolding), so a class taken back leaves the table
    // as it was. 0 ("Unknown") or the record's own class changes nothing. A
    // move that would also change the class of aircraft of other files names
    // exactly them (class now and after) and asks first; so does one after
    // which record i would not have the class chosen (another entry found in
    // its key, of a class the look-up reaches first, would class it): the
    // question names that entry and the class record i would take. Where
    // that class is the one record i has now or had at the opening, the move
    // is not made and a message says why. A new entry that would also give
    // aircraft of a class another one names exactly them and asks first,
    // saying whether record i takes the class too or stays as it is (an entry
    // that is no part of its class key); one that is no part of its class key
    // is asked about also when it takes nobody. No changes nothing and gives false. Aircraft
    // still Unknown are classified without a question. A typed name that
    // KLOD_AC.CFG could not give back as the same entry in every class, and a
    // move of an entry into a class whose lines cannot hold it, are refused
    // with a message saying why (the move gives false). True when the move was
    // made (Save and Undo then offered).
    bool SetClass(int32_t i, int32_t newClass);
    // Shared by every variation of the file: copied to the records of the
    // same aircraft.cfg and classified again, class values included.
    bool SetAtcModel(int32_t i, const std::string& text);
    bool SetAtcType(int32_t i, const std::string& text);
    bool SetAirline(int32_t i, const std::string& text);
    // Codes of a parking rule (ruleIndex) or a typed text (no rule).
    bool SetParkingCodes(int32_t i, const std::string& text, std::optional<int32_t> ruleIndex);
    bool SetParkingTypes(int32_t i, const std::string& text);
    // Codes by the parking rules of the airline, types from the class the
    // record has now, for every record. askMode asks for the mode and the
    // only-unassigned switch (false: cancelled); refresh (told whether some
    // record changed) lets the window show the new values before the closing
    // message. True when some record changed.
    using ModeQuestion = std::function<bool(ParkingMode&, bool&)>;
    bool AssignParkingToAll(const ModeQuestion& askMode, const std::function<void(bool)>& refresh = {});

    // ---- files -------------------------------------------------------------------------
    // "New AircraftTypes.dat" in the program folder from the classified records.
    void WriteAircraftTypes();
    // Writes every flagged record and KLOD_AC.CFG. The files of one aircraft
    // (its aircraft.cfg with every changed variation, the model and .air files
    // they patch) and KLOD_AC.CFG are saved together or not at all: a file
    // refused leaves every file of its aircraft as it was, while the other
    // aircraft are saved. KLOD_AC.CFG refused with the first aircraft saves
    // nothing; when every aircraft is refused it is saved on its own. True on
    // success (new snapshots, saved, unmodified); false after one message
    // naming each file not saved and why (still modified, the unsaved changes
    // kept). Where the class table (refused, or holding an entry it could not
    // read back) kept every aircraft from being saved, the message names each
    // aircraft whose edits were not saved. That no other file of their
    // aircraft was changed is said only where every set refused was left as it
    // was; the aircraft of a set a failed rename left part replaced are named.
    // KLOD_AC.CFG gets its one-time ".klod.bak" (Backup Aircraft related files)
    // from the first Save that changes it.
    bool Save();

private:
    // Every record whose file (the path in `file`) is the file of record i, i
    // itself included, listed or not: a value that belongs to a whole file must
    // reach the hidden "~" variations too, or their save writes the old value
    // back. None when record i has no such file.
    std::vector<int32_t> RecordsSharing(int32_t i, std::filesystem::path tFSAircraft::*file) const;
    // Record i and the records of its aircraft.cfg.
    std::vector<int32_t> FileOf(int32_t i) const;
    bool Refused(const std::string& text);
    // Sets the ATC model or type of record i and its listed siblings and classifies them again.
    bool SetClassKeyPart(int32_t i, std::string tFSAircraft::*field, const std::string& text);
    // After a save that wrote some aircraft and refused others: Undo and Close
    // go back to what the files now hold for the records saved (by index, all
    // the variations of each aircraft.cfg written), and to the class table
    // written with them.
    void TakeSnapshotsOf(const std::vector<bool>& savedRecords, bool classTableSaved);

    // The three ways of SetClass, each true when made (ids: the entries
    // moved or added) and false after No or a refusal. TakeBackClass: the
    // class record i had at the opening, putting back the entries found in
    // its key; nothing when that is not the case or does not give the class.
    std::optional<bool> TakeBackClass(int32_t i, int32_t newClass, std::vector<std::string>& ids);
    bool MoveClassEntry(int32_t i, int32_t newClass, std::vector<std::string>& ids);
    bool AddClassEntry(int32_t i, int32_t newClass, std::vector<std::string>& ids);
    // The class table's entry origins kept beside gClassTable (rebuilt from it
    // should it no longer fit), so that a class chosen back gives the table
    // back exactly.
    modClassMoves::tEntryOrigins& Origins();

    WindowRef owner_ = nullptr;
    std::vector<tFSAircraft> aircraftSnapshot_;
    tClassTable classSnapshot_;
    // Where each entry of gClassTable stood at the opening, and the same for
    // the snapshot.
    modClassMoves::tEntryOrigins origins_;
    modClassMoves::tEntryOrigins originsSnapshot_;
    // The class of each record at the opening.
    std::vector<int32_t> firstClasses_;
    std::vector<int32_t> listed_;
    bool modified_ = false;
    bool saved_ = false;
};

}  // namespace AircraftEdit
