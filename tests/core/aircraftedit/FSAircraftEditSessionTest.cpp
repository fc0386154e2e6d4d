#include "core/aircraftedit/FSAircraftEditSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "AircraftEditFixtures.h"
#include "AircraftFixtures.h"
#include "SaveRefusals.h"
#include "ScriptedUserInterface.h"
#include "core/model/ClassMoves.h"
#include "core/model/NameLists.h"
#include "core/shell/AppState.h"
#include "core/util/FileFaults.h"
#include "core/util/FileStatus.h"
#include "core/util/Numbers.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;
using namespace AircraftEdit;
using AircraftEditFixtures::JetCfgText;
using AircraftEditFixtures::PropCfgText;

namespace {

// Said after the count of the parking assignment over the fixture's aircraft,
// among which "~Jet Hidden" is not listed.
const std::string kOneHidden =
    " 1 of them is a hidden variation (its title begins with \"~\"), which the list does not show.";

// A class entry with an id and nothing else, as a "Not Used" line gives it.
tClassEntry EntryNamed(const std::string& id) {
    tClassEntry e;
    e.Id = id;
    return e;
}

// The record of a title in the installed-aircraft table, -1 when none.
int32_t RecordOf(const std::string& title) {
    for (size_t i = 0; i < gFSAircraft.size(); ++i)
        if (gFSAircraft[i].Title == title) return static_cast<int32_t>(i);
    return -1;
}

class AircraftEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Open());
        ui.VerifyAllMet();
    }
    // The record of a title.
    int32_t Rec(const std::string& title) const {
        for (size_t i = 0; i < gFSAircraft.size(); ++i)
            if (gFSAircraft[i].Title == title) return static_cast<int32_t>(i);
        ADD_FAILURE() << "no record " << title;
        return -1;
    }
    tFSAircraft& R(const std::string& title) { return gFSAircraft[static_cast<size_t>(Rec(title))]; }
    std::string Cfg(const std::string& folder) const { return ReadFileText(env.Aircraft(folder + "/aircraft.cfg")); }
    // A class chosen for `title` that the editor refuses with `message`: the
    // class table and the aircraft's class stay as they were.
    void ExpectMoveRefused(const std::string& title, int32_t target, const std::string& message) {
        const tClassTable before = gClassTable;
        const int32_t classBefore = R(title).ClassIndex;
        ui.ExpectMessageStyle(message, MsgStyle::vbExclamation, MsgResult::vbOK);
        EXPECT_FALSE(session.SetClass(Rec(title), target));
        ui.VerifyAllMet();
        EXPECT_EQ(gClassTable, before);
        EXPECT_EQ(R(title).ClassIndex, classBefore);
    }

    AircraftEditEnv env;
    ScriptedUserInterface ui;
    FSAircraftEditSession session;
};

TEST_F(AircraftEditor, OpenScansEveryVariationAndListsAllButTheTildeTitles) {
    ASSERT_EQ(gFSAircraft.size(), 5u);
    std::vector<std::string> listed;
    for (int32_t i : session.Listed()) listed.push_back(gFSAircraft[static_cast<size_t>(i)].Title);
    EXPECT_EQ(listed, (std::vector<std::string>{"Broken Kite", "Jet One", "Jet Two", "Prop Alpha"}));
    EXPECT_EQ(R("Jet One").ClassIndex, AircraftClass::LargeJet);
    EXPECT_EQ(R("Prop Alpha").ClassIndex, AircraftClass::MidProp);
    EXPECT_EQ(R("Broken Kite").ClassIndex, 0);
    EXPECT_EQ(R("Jet One").Radius, 20);
    EXPECT_EQ(R("Prop Alpha").Radius, 11);
    EXPECT_EQ(R("Prop Alpha").AirType, 1);
    EXPECT_FALSE(session.Modified());
    EXPECT_FALSE(session.Saved());
    EXPECT_EQ(ui.ProgressTexts().front(), "Detecting Flight Simulator Aircraft ...");
    EXPECT_FALSE(ui.ProgressOpen());
}

TEST_F(AircraftEditor, MarksFollowTheNameListsTheClassAndTheParkingValues) {
    EXPECT_EQ(AirlineMark(R("Jet One")), Mark::Normal);      // known, has codes and types
    EXPECT_EQ(AirlineMark(R("Jet Two")), Mark::Orange);      // known, no parking values
    EXPECT_EQ(ClassMark(R("Broken Kite")), Mark::Red);
    EXPECT_EQ(AtcTypeMark(R("Broken Kite")), Mark::Red);     // KITE is not in the list
    EXPECT_EQ(AtcModelMark(R("Broken Kite")), Mark::Normal);  // empty is never red
    R("Jet Two").AtcAirline = "bEtA";
    EXPECT_EQ(AirlineMark(R("Jet Two")), Mark::Orange);
    gFSVersion = 1;
    EXPECT_EQ(AirlineMark(R("Jet Two")), Mark::Normal);
    R("Jet Two").AtcAirline = "Nobody";
    EXPECT_EQ(AirlineMark(R("Jet Two")), Mark::Red);
    EXPECT_EQ(RadiusFeetText(100), "328ft");
    EXPECT_EQ(RadiusFeetText(0), "0ft");
    EXPECT_EQ(RadiusFeetText(10), "33ft");
    EXPECT_EQ(RadiusFeetText(9988), "32771ft");
    EXPECT_EQ(RadiusFeetText(2147483647), "7045893846ft");
    EXPECT_EQ(RadiusFeetText(-1), "");
}

// ---- field edits -----------------------------------------------------------

TEST_F(AircraftEditor, TextFieldsTakeChangedTextsAndRefuseLineBreaks) {
    struct Case {
        TextField Field;
        std::string Text;
        bool Changed;
    };
    const std::vector<Case> cases = {
        {TextField::Title, "Jet One Renamed", true},  {TextField::AtcId, "N100", false},
        {TextField::AtcId, "n100", true},             {TextField::FlightNumber, " 77 ", true},
        {TextField::Manufacturer, "Other", true},     {TextField::UiType, "J1", false},
        {TextField::Variation, "Crimson", true},      {TextField::AtcId, "N1\r\nsim=evil", false},
        {TextField::Title, std::string("A\0B", 3), false},
    };
    const int32_t one = Rec("Jet One");
    for (const Case& c : cases) {
        if (HoldsLineBreak(c.Text)) ui.ExpectMessage("Line breaks and NUL characters cannot be stored*");
        gFSAircraft[static_cast<size_t>(one)].CfgChanged = false;
        EXPECT_EQ(session.SetText(one, c.Field, c.Text), c.Changed) << c.Text;
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(one)].CfgChanged, c.Changed) << c.Text;
    }
    ui.VerifyAllMet();
    EXPECT_EQ(R("Jet One Renamed").AtcFlightNumber, " 77 ");
    EXPECT_EQ(R("Jet One Renamed").AtcId, "n100");
    EXPECT_FALSE(R("Jet Two").CfgChanged);
    EXPECT_TRUE(session.Modified());
}

TEST(AircraftEditSession, AnUnchangedValueDoesNotOfferSave) {
    AircraftEditEnv env;
    ScriptedUserInterface ui;
    FSAircraftEditSession session;
    ASSERT_TRUE(session.Open());
    const int32_t i = session.Listed().front();
    EXPECT_FALSE(session.SetText(i, TextField::AtcId, gFSAircraft[static_cast<size_t>(i)].AtcId));
    EXPECT_FALSE(session.SetHeavy(i, gFSAircraft[static_cast<size_t>(i)].AtcHeavy));
    EXPECT_FALSE(session.SetSpeed(i, std::to_string(gFSAircraft[static_cast<size_t>(i)].CfgCruiseSpeed)));
    EXPECT_FALSE(session.SetAirline(i, gFSAircraft[static_cast<size_t>(i)].AtcAirline));
    EXPECT_FALSE(session.Modified());
}

TEST_F(AircraftEditor, NumbersAreCheckedWithTheirMessages) {
    struct Case {
        std::string Text;
        const char* SpeedMessage;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {"250", nullptr},
        {"250.5", nullptr},
        {"0.4", "Speed should be greater than 0."},
        {"-3", "Speed should be greater than 0."},
        {"abc", "Speed should be a numeric value."},
        {"", "Speed should be a numeric value."},
        {"1e20", "Speed should be a numeric value."},
        {"2147483648", "Speed should be a numeric value."},
        {"2147483647", nullptr},
    };
    for (const Case& c : cases) {
        if (c.SpeedMessage) ui.ExpectMessageStyle(c.SpeedMessage, MsgStyle::vbExclamation, MsgResult::vbOK);
        EXPECT_EQ(session.CheckSpeed(c.Text), c.SpeedMessage == nullptr) << c.Text;
        if (c.SpeedMessage) {
            std::string radius = c.SpeedMessage;
            radius.replace(0, 5, "Radius");
            ui.ExpectMessageStyle(radius, MsgStyle::vbExclamation, MsgResult::vbOK);
        }
        EXPECT_EQ(session.CheckRadius(c.Text), c.SpeedMessage == nullptr) << c.Text;
    }
    ui.VerifyAllMet();
}

TEST_F(AircraftEditor, SpeedRoundsHalvesToEvenAndReachesEveryVariationOfTheFile) {
    const int32_t one = Rec("Jet One");
    EXPECT_TRUE(session.SetSpeed(one, "250.5"));
    EXPECT_EQ(R("Jet One").CfgCruiseSpeed, 250);
    EXPECT_EQ(R("Jet Two").CfgCruiseSpeed, 250);
    // The hidden variation shares the file: it is reached too, or its own save
    // would write the old speed back.
    EXPECT_EQ(R("~Jet Hidden").CfgCruiseSpeed, 250);
    EXPECT_EQ(R("Prop Alpha").CfgCruiseSpeed, 270);
    EXPECT_TRUE(R("Jet One").CfgChanged);
    EXPECT_FALSE(R("Jet Two").CfgChanged);
    EXPECT_TRUE(session.SetSpeed(one, "251.5"));
    EXPECT_EQ(R("Jet Two").CfgCruiseSpeed, 252);
    EXPECT_FALSE(session.SetSpeed(one, "1e20"));
    EXPECT_EQ(R("Jet One").CfgCruiseSpeed, 252);
}

TEST_F(AircraftEditor, RadiusIsComparedAsANumberAndSharedByTheModelFile) {
    const int32_t one = Rec("Jet One");
    EXPECT_FALSE(session.SetRadius(one, "20.0"));
    EXPECT_FALSE(session.Modified());
    ui.ExpectMessage("Radius should be greater than 0.");
    EXPECT_FALSE(session.SetRadius(one, "0.4"));
    ui.ExpectMessage("Radius should be a numeric value.");
    EXPECT_FALSE(session.SetRadius(one, "99999999999"));
    ui.VerifyAllMet();
    EXPECT_TRUE(session.SetRadius(one, "31"));
    EXPECT_EQ(R("Jet One").Radius, 31);
    EXPECT_EQ(R("Jet Two").Radius, 31);
    EXPECT_EQ(R("Prop Alpha").Radius, 11);
    EXPECT_TRUE(R("Jet One").RadiusChanged);
    EXPECT_FALSE(R("Jet One").CfgChanged);  // a radius does not rewrite aircraft.cfg
    EXPECT_FALSE(R("Jet Two").RadiusChanged);
}

TEST_F(AircraftEditor, AirTypeIsSharedByTheAirFileAndOnlyZeroToTwoIsTaken) {
    const int32_t two = Rec("Jet Two");
    EXPECT_FALSE(session.SetAirType(two, 3));
    EXPECT_FALSE(session.SetAirType(two, 0));
    EXPECT_TRUE(session.SetAirType(two, 2));
    EXPECT_EQ(R("Jet One").AirType, 2);
    EXPECT_TRUE(R("Jet Two").AirTypeChanged);
    EXPECT_TRUE(R("Jet Two").CfgChanged);
    EXPECT_FALSE(R("Jet One").AirTypeChanged);
    EXPECT_EQ(R("Prop Alpha").AirType, 1);
}

TEST_F(AircraftEditor, DescriptionStaysWithItsVariationWhilePerformanceReachesTheSiblings) {
    const int32_t one = Rec("Jet One");
    EXPECT_FALSE(session.SetDescription(one, ""));  // cancelled
    EXPECT_TRUE(session.SetDescription(one, "New\\ntext"));
    EXPECT_EQ(R("Jet Two").Description, "");
    EXPECT_TRUE(session.SetPerformance(one, "Slow\\nnow"));
    EXPECT_EQ(R("Jet Two").Performance, "Slow\\nnow");
    EXPECT_EQ(R("Prop Alpha").Performance, "");
    EXPECT_FALSE(R("Jet Two").CfgChanged);
}

// ---- model, texture and AIR file names -----------------------------------

TEST_F(AircraftEditor, ANewModelFolderIsCopiedOnYesAndTheRadiusReadAgain) {
    const int32_t one = Rec("Jet One");
    ui.ExpectMessageStyle("New model folder does not exist. Would you like to create the folder and copy the "
                          "contents of the old folder?",
                          MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, MsgResult::vbYes);
    EXPECT_EQ(session.SetModel(one, "  heavy "), NameEdit::Changed);
    EXPECT_EQ(R("Jet One").Model, "heavy");
    EXPECT_TRUE(FileExists(env.Aircraft("Jet/model.heavy/jet.mdl")));
    EXPECT_EQ(R("Jet One").Radius, 20);
    EXPECT_EQ(R("Jet One").ModelPath, env.Aircraft("Jet/model.heavy/jet.mdl"));
    EXPECT_TRUE(R("Jet One").CfgChanged);
    // Back to the plain folder: it exists, no question.
    EXPECT_EQ(session.SetModel(one, ""), NameEdit::Changed);
    EXPECT_EQ(R("Jet One").ModelPath, env.Aircraft("Jet/model/jet.mdl"));
}

TEST_F(AircraftEditor, ModelAnswersNoAndCancel) {
    const int32_t one = Rec("Jet One");
    ui.ExpectMessage("New model folder does not exist.*", MsgResult::vbCancel);
    EXPECT_EQ(session.SetModel(one, "x"), NameEdit::Kept);
    EXPECT_EQ(R("Jet One").Model, "");
    EXPECT_FALSE(session.Modified());
    ui.ExpectMessage("New model folder does not exist.*", MsgResult::vbNo);
    EXPECT_EQ(session.SetModel(one, "x"), NameEdit::Changed);
    EXPECT_FALSE(fs::exists(env.Aircraft("Jet/model.x")));
    EXPECT_EQ(R("Jet One").Radius, -1);
    EXPECT_TRUE(R("Jet One").ModelPath.empty());
    ui.VerifyAllMet();
}

TEST_F(AircraftEditor, AFailedCopyIsReportedAndTheOldNameKept) {
    struct Case {
        const char* Name;
        std::function<NameEdit(int32_t)> Edit;
        const char* Question;
        const char* Report;
        std::function<std::string()> Stored;
        const char* Target;
    };
    const std::vector<Case> cases = {
        {"model", [this](int32_t i) { return session.SetModel(i, "big"); }, "New model folder does not exist.*",
         "Could not copy the folder '*", [this] { return R("Jet One").Model; }, "Jet/model.big"},
        {"texture", [this](int32_t i) { return session.SetTexture(i, "Green"); },
         "New texture folder does not exist.*", "Could not copy the folder '*", [this] { return R("Jet One").Texture; },
         "Jet/texture.Green"},
        {"air file", [this](int32_t i) { return session.SetSim(i, "jet3"); }, "New AIR file does not exist.*",
         "Could not copy the file '*", [this] { return R("Jet One").Sim; }, "Jet/jet3.air"},
    };
    const int32_t one = Rec("Jet One");
    auto deny = FileFaults::DenyWritesUnder(env.AircraftFolder());
    for (const Case& c : cases) {
        const std::string before = c.Stored();
        ui.ExpectMessage(c.Question, MsgResult::vbYes);
        ui.ExpectMessage(c.Report, MsgResult::vbOK);
        EXPECT_EQ(c.Edit(one), NameEdit::Kept) << c.Name;
        ui.VerifyAllMet();
        EXPECT_EQ(c.Stored(), before) << c.Name;
        EXPECT_FALSE(fs::exists(env.Aircraft(c.Target))) << c.Name;
    }
    EXPECT_FALSE(session.Modified());
    EXPECT_FALSE(R("Jet One").CfgChanged);
}

// A typed name is Windows-1252 text, as aircraft.cfg holds it; the folder or
// file made for it is spelled as the file system spells names, so the save and
// a rescan find it again under its name.
TEST_F(AircraftEditor, TypedNamesWithWesternLettersMakeFoldersTheRescanFinds) {
    struct Case {
        const char* name;
        std::function<NameEdit(int32_t)> edit;
        const char* question;
        const char8_t* made;  // below the Aircraft folder, as the file system spells it
    };
    const std::vector<Case> cases = {
        {"texture", [this](int32_t i) { return session.SetTexture(i, "L\xF6we"); },
         "New texture folder does not exist.*", u8"Jet/texture.Löwe/a.bmp"},
        {"model", [this](int32_t i) { return session.SetModel(i, "Z\xFCrich"); }, "New model folder does not exist.*",
         u8"Jet/model.Zürich/jet.mdl"},
        {"air file", [this](int32_t i) { return session.SetSim(i, "Aerom\xE9xico"); },
         "New AIR file does not exist.*", u8"Jet/Aeroméxico.air"},
    };
    const int32_t one = Rec("Jet One");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ExpectMessage(c.question, MsgResult::vbYes);
        EXPECT_EQ(c.edit(one), NameEdit::Changed);
        ui.VerifyAllMet();
        EXPECT_TRUE(FileExists(env.AircraftFolder() / fs::path(c.made)));
    }
    EXPECT_EQ(R("Jet One").Radius, 20);
    ASSERT_TRUE(session.Save());
    ASSERT_TRUE(session.Open());
    const tFSAircraft& r = R("Jet One");
    EXPECT_EQ(r.Texture, "L\xF6we");
    EXPECT_EQ(r.Model, "Z\xFCrich");
    EXPECT_EQ(r.Sim, "Aerom\xE9xico");
    EXPECT_EQ(r.ErrorText, "");
    EXPECT_EQ(r.Radius, 20);
    EXPECT_EQ(r.ModelPath, env.AircraftFolder() / fs::path(u8"Jet/model.Zürich/jet.mdl"));
    EXPECT_EQ(r.AirPath, env.AircraftFolder() / fs::path(u8"Jet/Aeroméxico.air"));
}

TEST_F(AircraftEditor, ANameThatLeavesTheAircraftFolderIsRefused) {
    const int32_t one = Rec("Jet One");
    ui.ExpectMessage("The name '../../Prop/prop.air' leads out of the aircraft folder*");
    EXPECT_EQ(session.SetSim(one, "../../Prop/prop"), NameEdit::Kept);
    EXPECT_EQ(R("Jet One").Sim, "jet");
    ui.VerifyAllMet();
}

TEST_F(AircraftEditor, ASimChangeReadsTheNewFileAndDropsAPendingTypeChange) {
    const int32_t one = Rec("Jet One");
    ASSERT_TRUE(session.SetAirType(one, 2));
    ui.ExpectMessage("New AIR file does not exist. Would you like to copy the old file?", MsgResult::vbYes);
    EXPECT_EQ(session.SetSim(one, "jet2.air"), NameEdit::Changed);
    ui.VerifyAllMet();
    // No second ".air", and the copy carries the type of the file on disk.
    EXPECT_TRUE(FileExists(env.Aircraft("Jet/jet2.air")));
    EXPECT_FALSE(fs::exists(env.Aircraft("Jet/jet2.air.air")));
    EXPECT_EQ(R("Jet One").AirPath, env.Aircraft("Jet/jet2.air"));
    EXPECT_EQ(R("Jet One").AirType, 0);
    EXPECT_FALSE(R("Jet One").AirTypeChanged);
    EXPECT_EQ(R("Jet One").Sim, "jet2.air");
    // An existing file: no question.
    EXPECT_EQ(session.SetSim(one, "jet"), NameEdit::Changed);
    EXPECT_EQ(R("Jet One").AirPath, env.Aircraft("Jet/jet.air"));
}

// ---- class, ATC and parking -----------------------------------------------

TEST_F(AircraftEditor, MovingAClassMovesItsEntryAndEveryAircraftItClassifies) {
    const int32_t one = Rec("Jet One");
    EXPECT_FALSE(session.SetClass(one, 0));
    EXPECT_FALSE(session.SetClass(one, AircraftClass::LargeJet));
    EXPECT_FALSE(session.Modified());
    EXPECT_TRUE(session.SetClass(one, AircraftClass::SmallJet));
    EXPECT_EQ(gClassTable.Count(AircraftClass::LargeJet), 0);
    ASSERT_EQ(gClassTable.Count(AircraftClass::SmallJet), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::SmallJet)[0].Id, "B737");
    EXPECT_EQ(R("Jet Two").ClassIndex, AircraftClass::SmallJet);
    // Not listed, but its file's entry moved: the hidden variation follows.
    EXPECT_EQ(R("~Jet Hidden").ClassIndex, AircraftClass::SmallJet);
    EXPECT_TRUE(session.Modified());
}

TEST_F(AircraftEditor, AnUnknownAircraftGetsANewEntryFromTheTypedName) {
    const int32_t kite = Rec("Broken Kite");
    ui.ExpectInput(std::string("KITE"));
    EXPECT_TRUE(session.SetClass(kite, AircraftClass::MicroProp));
    ASSERT_EQ(gClassTable.Count(AircraftClass::MicroProp), 1);
    const tClassEntry& e = gClassTable.List(AircraftClass::MicroProp)[0];
    EXPECT_EQ(e.Id, "KITE");
    EXPECT_TRUE(e.IdOnly());
    EXPECT_EQ(R("Broken Kite").ClassIndex, AircraftClass::MicroProp);
    EXPECT_EQ(ui.Interactions().back().prompt, "Enter the name for the entry");
    EXPECT_EQ(ui.Interactions().back().title, "New class entry");
    // The aircraft now carries its new entry: the next move takes it along,
    // instead of falling back to the class that holds it.
    EXPECT_EQ(R("Broken Kite").ClassEntryId, "KITE");
    EXPECT_TRUE(session.SetClass(kite, AircraftClass::LargeProp));
    EXPECT_EQ(gClassTable.Count(AircraftClass::MicroProp), 0);
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeProp).back().Id, "KITE");
    EXPECT_EQ(R("Broken Kite").ClassIndex, AircraftClass::LargeProp);
    ui.VerifyAllMet();
}

// A new entry's id is looked for inside every aircraft's key, by the class
// look-up's own order: before it is added, the aircraft of another class it
// would take over are named and the user asked. No changes nothing; an entry
// that takes over nobody asks nothing. (Keys: KITE, DHC8 in Mid Prop, B737 in
// Large Jet for Jet One, Jet Two and ~Jet Hidden.)
TEST_F(AircraftEditor, ANewEntryThatWouldReclassOtherAircraftIsAskedAbout) {
    struct Case {
        const char* what;
        std::string id;
        int32_t target;
        std::string question;  // empty: no question
        std::vector<std::pair<std::string, int32_t>> classesAfterYes;
    };
    const std::string tail = "\r\n\r\nAdd the entry all the same? With No nothing is changed.";
    const Case cases[] = {
        {"Micro Prop is searched before Mid Prop", "DHC", AircraftClass::MicroProp,
         "The new class entry 'DHC' in Micro Prop is no part of the ATC model or type of 'Broken Kite' ('KITE'), "
         "which stays Unknown. It is found in these aircraft of another class, which would become Micro Prop:\r\n"
         "Prop Alpha (Mid Prop)" + tail,
         {{"Prop Alpha", AircraftClass::MicroProp}, {"Jet One", AircraftClass::LargeJet}, {"Broken Kite", 0}}},
        {"hidden variations are named too", "7", AircraftClass::LargeProp,
         "The new class entry '7' in Large Prop is no part of the ATC model or type of 'Broken Kite' ('KITE'), "
         "which stays Unknown. It is found in these aircraft of another class, which would become Large Prop:\r\n"
         "Jet One (Large Jet)\r\nJet Two (Large Jet)\r\n~Jet Hidden (Large Jet)" + tail,
         {{"Jet One", AircraftClass::LargeProp},
          {"Jet Two", AircraftClass::LargeProp},
          {"~Jet Hidden", AircraftClass::LargeProp},
          {"Broken Kite", 0}}},
        // An id that takes nobody but is no part of KITE leaves the Broken
        // Kite Unknown: asked too, in the same words.
        {"Large Prop comes after the Mid Prop entry that keeps DHC8", "DHC", AircraftClass::LargeProp,
         "The new class entry 'DHC' in Large Prop is no part of the ATC model or type of 'Broken Kite' ('KITE'), "
         "which stays Unknown." + tail,
         {{"Prop Alpha", AircraftClass::MidProp}, {"Broken Kite", 0}}},
        {"Not Used is searched last", "B7", AircraftClass::NotUsed,
         "The new class entry 'B7' in Not Used is no part of the ATC model or type of 'Broken Kite' ('KITE'), "
         "which stays Unknown." + tail,
         {{"Jet One", AircraftClass::LargeJet}, {"Broken Kite", 0}}},
        {"an id found in no aircraft", "GLIDER", AircraftClass::MicroProp,
         "The new class entry 'GLIDER' in Micro Prop is no part of the ATC model or type of 'Broken Kite' ('KITE'), "
         "which stays Unknown." + tail,
         {{"Broken Kite", 0}, {"Prop Alpha", AircraftClass::MidProp}}},
        {"an id only the aircraft holds", "KITE", AircraftClass::MicroProp, "",
         {{"Broken Kite", AircraftClass::MicroProp}, {"Prop Alpha", AircraftClass::MidProp}}},
    };
    const fs::path classFile = env.Program.Path() / "KLOD_AC.CFG";
    const std::string fileBefore = ReadFileText(classFile);
    const tClassTable tableBefore = gClassTable;
    const int32_t kite = Rec("Broken Kite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.question.empty()) {
            // No: the table, the classes and the offered commands stay as they were.
            ui.ExpectInput(c.id);
            ui.ExpectMessageStyle(c.question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo);
            EXPECT_FALSE(session.SetClass(kite, c.target));
            ui.VerifyAllMet();
            EXPECT_EQ(gClassTable, tableBefore);
            EXPECT_EQ(R("Broken Kite").ClassIndex, 0);
            for (const auto& [title, _] : c.classesAfterYes) {
                if (title == "Broken Kite") continue;
                EXPECT_NE(R(title).ClassIndex, c.target) << title;
            }
            EXPECT_FALSE(session.Modified());
            ASSERT_TRUE(session.Save());
            EXPECT_EQ(ReadFileText(classFile), fileBefore);
        }
        ui.ExpectInput(c.id);
        if (!c.question.empty())
            ui.ExpectMessageStyle(c.question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
        EXPECT_TRUE(session.SetClass(kite, c.target));
        ui.VerifyAllMet();
        ASSERT_EQ(gClassTable.Count(c.target), tableBefore.Count(c.target) + 1);
        EXPECT_EQ(gClassTable.List(c.target).back().Id, c.id);
        for (const auto& [title, expected] : c.classesAfterYes) EXPECT_EQ(R(title).ClassIndex, expected) << title;
        EXPECT_TRUE(session.Modified());
        session.Undo();
        ASSERT_EQ(gClassTable, tableBefore);
    }
}

// The class question names exactly the aircraft with a class that Yes gives
// another one, hidden "~" variations among them; Yes re-classes exactly them
// and the aircraft still Unknown whose key holds the id (without a question);
// No changes nothing. (Keys holding KITE: KITE of the Broken Kite and the two
// Unknown "Kites", B737-KITE of the two Large Jet "KiteJets".)
TEST_F(AircraftEditor, TheClassQuestionNamesExactlyWhatYesReclasses) {
    AircraftFixtures::WriteFile(env.Aircraft("Kites/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Kite Two\r\n[fltsim.1]\r\ntitle=~Kite Two Hidden\r\n"
                                "[General]\r\natc_model=KITE-200\r\n");
    AircraftFixtures::WriteFile(env.Aircraft("KiteJet/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=KiteJet One\r\n[fltsim.1]\r\ntitle=~KiteJet Hidden\r\n"
                                "[General]\r\natc_model=B737-KITE\r\n");
    ASSERT_TRUE(session.Open());
    ASSERT_EQ(R("~KiteJet Hidden").ClassIndex, AircraftClass::LargeJet);
    ASSERT_EQ(R("~Kite Two Hidden").ClassIndex, 0);
    const std::string question =
        "The new class entry 'KITE' in Micro Prop is also found in these aircraft of another class, which would "
        "become Micro Prop too:\r\nKiteJet One (Large Jet)\r\n~KiteJet Hidden (Large Jet)\r\n\r\nAdd the entry all "
        "the same? With No nothing is changed.";
    auto classes = [] {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const tFSAircraft& r : gFSAircraft) out.emplace_back(r.Title, r.ClassIndex);
        return out;
    };
    const auto before = classes();
    const tClassTable tableBefore = gClassTable;
    const int32_t kite = Rec("Broken Kite");

    ui.ExpectInput(std::string("KITE"));
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo);
    EXPECT_FALSE(session.SetClass(kite, AircraftClass::MicroProp));
    ui.VerifyAllMet();
    EXPECT_EQ(classes(), before);
    EXPECT_EQ(gClassTable, tableBefore);
    EXPECT_FALSE(session.Modified());

    ui.ExpectInput(std::string("KITE"));
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    EXPECT_TRUE(session.SetClass(kite, AircraftClass::MicroProp));
    ui.VerifyAllMet();
    const std::set<std::string> named = {"KiteJet One", "~KiteJet Hidden"};
    const std::set<std::string> unknown = {"Broken Kite", "Kite Two", "~Kite Two Hidden"};
    const auto after = classes();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
        const std::string& title = after[k].first;
        SCOPED_TRACE(title);
        if (named.count(title) || unknown.count(title)) {
            EXPECT_EQ(after[k].second, AircraftClass::MicroProp);
            // The class values follow the class: Micro Prop's cruise speed.
            EXPECT_EQ(gFSAircraft[k].CruiseSpeed, 140);
        } else {
            EXPECT_EQ(after[k].second, before[k].second);
        }
    }
}

// The class question says what Yes does to the aircraft the class was chosen
// for: "too" when the new entry is part of its ATC model or type and Yes
// gives it the class; that it stays Unknown when the entry is no part of it.
// (Keys: KITE of the Broken Kite, B737-KITE of the KiteJet in Large Jet, B737
// of the Jets, DHC8 of Prop Alpha in Mid Prop.)
TEST_F(AircraftEditor, TheClassQuestionSaysWhatYesDoesToTheChosenAircraft) {
    AircraftFixtures::WriteFile(env.Aircraft("KiteJet/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=KiteJet One\r\n[General]\r\natc_model=B737-KITE\r\n");
    struct Case {
        std::string id;
        int32_t target;
        int32_t chosenAfterYes;  // the class of the Broken Kite after Yes
    };
    const Case cases[] = {
        {"KITE", AircraftClass::MicroProp, AircraftClass::MicroProp},
        {"KI", AircraftClass::LargeProp, AircraftClass::LargeProp},
        {"737", AircraftClass::MicroProp, 0},
        {"B7", AircraftClass::SmallJet, 0},
        {"DHC", AircraftClass::MicroProp, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(session.Open());
        const std::string into = ClassName(c.target);
        ui.ExpectInput(c.id);
        ui.ExpectMessageStyle("The new class entry '" + c.id + "' in " + into + " *", MsgStyle::vbYesNo |
                              MsgStyle::vbQuestion, MsgResult::vbYes);
        EXPECT_TRUE(session.SetClass(Rec("Broken Kite"), c.target));
        ui.VerifyAllMet();
        const std::string question = ui.Messages().back();
        EXPECT_EQ(R("Broken Kite").ClassIndex, c.chosenAfterYes);
        // The words agree with what Yes did.
        EXPECT_EQ(question.find("which would become " + into + " too:") != std::string::npos,
                  R("Broken Kite").ClassIndex == c.target)
            << question;
        EXPECT_EQ(question.find("of 'Broken Kite' ('KITE'), which stays Unknown.") != std::string::npos,
                  R("Broken Kite").ClassIndex == 0)
            << question;
        // Every aircraft the question names took the class.
        for (const tFSAircraft& r : gFSAircraft) {
            if (question.find("\r\n" + r.Title + " (") != std::string::npos) {
                EXPECT_EQ(r.ClassIndex, c.target) << r.Title;
            }
        }
        session.Undo();
    }
}

// The parking assignment and the aircraft types file use each aircraft's class
// as the editor shows it now, with that class's values; the message counts an
// aircraft under "whose class has none" only when its class has no parking
// types. (Class defaults: Mid Prop RAMP_GA_LARGE|GATE_SMALL, Large Jet
// GATE_HEAVY, Small Jet none.)
TEST_F(AircraftEditor, ParkingTypesAndTheTypesFileFollowTheClassTheEditorShows) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::map<std::string, std::string> types;  // after "types only" over all aircraft
        std::string message;
    };
    const std::string midProp = "RAMP_GA_LARGE,GATE_SMALL";
    const Case cases[] = {
        {"an Unknown aircraft classed as Mid Prop",
         [&] {
             ui.ExpectInput(std::string("KITE"));
             ASSERT_TRUE(session.SetClass(Rec("Broken Kite"), AircraftClass::MidProp));
         },
         {{"Broken Kite", midProp}, {"Jet One", "GATE_HEAVY"}, {"~Jet Hidden", "GATE_HEAVY"}, {"Prop Alpha", midProp}},
         "Assigned ATC parking types to 5 of 5 aircraft." + kOneHidden},
        {"an entry moved to a class without parking types",
         [&] { ASSERT_TRUE(session.SetClass(Rec("Jet One"), AircraftClass::SmallJet)); },
         {{"Broken Kite", ""}, {"Jet One", ""}, {"Jet Two", ""}, {"~Jet Hidden", ""}, {"Prop Alpha", midProp}},
         "Assigned ATC parking types to 1 of 5 aircraft." + kOneHidden +
             "\n\nParking types left empty for 4 aircraft whose class has none."},
        {"an ATC model of another class",
         [&] { ASSERT_TRUE(session.SetAtcModel(Rec("Jet Two"), "DHC8-300")); },
         {{"Broken Kite", ""}, {"Jet One", midProp}, {"~Jet Hidden", midProp}, {"Prop Alpha", midProp}},
         "Assigned ATC parking types to 4 of 5 aircraft." + kOneHidden +
             "\n\nParking types left empty for 1 aircraft whose class has none."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.Open());
        c.edit();
        ui.ExpectMessage("Some aircraft already have ATC parking codes or types*", MsgResult::vbYes);
        ui.ExpectMessage(c.message);
        EXPECT_TRUE(session.AssignParkingToAll([](ParkingMode& m, bool& only) {
            m = ParkingMode::TypesOnly;
            only = false;
            return true;
        }));
        ui.VerifyAllMet();
        for (const auto& [title, types] : c.types) EXPECT_EQ(R(title).AtcParkingTypes, types) << title;
        session.Undo();  // the class table too
    }
    // The types file takes the class values of the class shown, not those of the scan.
    ASSERT_TRUE(session.Open());
    ui.ExpectInput(std::string("KITE"));
    ASSERT_TRUE(session.SetClass(Rec("Broken Kite"), AircraftClass::MidProp));
    ui.ExpectMessage("Successfully generated 'New AircraftTypes.dat'.*");
    session.WriteAircraftTypes();
    ui.VerifyAllMet();
    EXPECT_NE(env.Program.Read("New AircraftTypes.dat")
                  .find("KITE,Broken Kite,200,0,150,0,1100,0,,0,RAMP_GA_LARGE|GATE_SMALL,0\r\n"),
              std::string::npos)
        << env.Program.Read("New AircraftTypes.dat");
}

// A typed name that KLOD_AC.CFG could not give back as the same entry, in
// the class chosen or any other it may be moved to, is refused as it is typed,
// with a message saying why: a "," or a line break splits the line, a line
// that starts with "[" (after blanks, in "Not Used") is read as a class
// header that ends the class, one that starts with ";" as a comment, and
// "Not Used" trims blanks around a name. Nothing is added, and the next Save writes the
// class table as before.
TEST_F(AircraftEditor, EntryNamesThatCannotBeReadBackAreRefused) {
    const std::string commaOrBreak =
        "The name of a class entry must not hold a ',' or a line break, nor be blank. No entry was created.";
    auto bracket = [](const std::string& name) {
        return "The class entry '" + name + "' was not created: a name that begins with '[' (after any blanks) "
               "would be read from KLOD_AC.CFG as the header of a class, and the entries after it would be lost.";
    };
    struct Case {
        std::string name;
        int32_t target;
        std::string message;
    };
    const Case cases[] = {
        {"KI,TE", AircraftClass::MicroProp, commaOrBreak},
        {"KI\nTE", AircraftClass::MicroProp, commaOrBreak},
        {"   ", AircraftClass::MicroProp, commaOrBreak},
        {"KI,TE", AircraftClass::NotUsed, commaOrBreak},  // "Not Used" would hold it, Micro Prop not
        {"[KITE", AircraftClass::MicroProp, bracket("[KITE")},
        {"[Kite]", AircraftClass::HugeJet, bracket("[Kite]")},
        {"[KITE", AircraftClass::NotUsed, bracket("[KITE")},
        {"  [KITE", AircraftClass::MidProp, bracket("  [KITE")},  // "Not Used" would read a header
        // A comment line, in any class; in "Not Used" after blanks too.
        {";KITE", AircraftClass::MicroProp,
         "The class entry ';KITE' was not created: a name that begins with ';' (after any blanks) would be read "
         "from KLOD_AC.CFG as a comment, not as an entry."},
        {"  ;KITE", AircraftClass::HugeJet,
         "The class entry '  ;KITE' was not created: a name that begins with ';' (after any blanks) would be read "
         "from KLOD_AC.CFG as a comment, not as an entry."},
        // "Not Used" trims its lines, and an entry may be moved there.
        {" KITE", AircraftClass::MidProp,
         "The class entry ' KITE' was not created: a name that begins or ends with a blank would lose its blanks in "
         "the class 'Not Used' of KLOD_AC.CFG, and the entry would not be read back as typed."},
        // A byte-order mark at a line's start is no part of the line.
        {"\xEF\xBB\xBFKITE", AircraftClass::MicroProp,
         "The class entry '\xEF\xBB\xBFKITE' was not created: a name that begins with a byte-order mark would lose "
         "it in KLOD_AC.CFG, and the entry would not be read back as typed."},
    };
    const int32_t kite = Rec("Broken Kite");
    const tClassTable before = gClassTable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ExpectInput(c.name);
        ui.ExpectMessageStyle(c.message, MsgStyle::vbExclamation, MsgResult::vbOK);
        EXPECT_TRUE(session.SetClass(kite, c.target));
        ui.VerifyAllMet();
        EXPECT_EQ(gClassTable, before);
        // Reclassified back to no class; Save and Undo are still offered.
        EXPECT_EQ(R("Broken Kite").ClassIndex, 0);
    }
    ui.ExpectInput(std::nullopt);
    EXPECT_TRUE(session.SetClass(kite, AircraftClass::MicroProp));
    EXPECT_EQ(R("Broken Kite").ClassIndex, 0);
    EXPECT_TRUE(session.Modified());
    // A "[" further in is harmless: the entry is taken and saved (after the
    // question, since it is no part of the aircraft's "KITE").
    ui.ExpectInput(std::string("KITE [2]"));
    ui.ExpectMessageStyle("The new class entry 'KITE [2]' in Micro Prop is no part of the ATC model or type of "
                          "'Broken Kite' ('KITE'), which stays Unknown.*",
                          MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    EXPECT_TRUE(session.SetClass(kite, AircraftClass::MicroProp));
    ASSERT_TRUE(session.Save());
    ui.VerifyAllMet();
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    ASSERT_EQ(gClassTable.Count(AircraftClass::MicroProp), 1);
    EXPECT_EQ(gClassTable.List(AircraftClass::MicroProp)[0].Id, "KITE [2]");
}

// An entry read from a "Not Used" line may hold a "," that the lines of the
// other classes cannot: a move of its aircraft to such a class is refused
// with a message, and the class table and the next Save stay as they were.
TEST_F(AircraftEditor, AMoveThatWouldPutAnEntryWhereItCannotBeReadBackIsRefused) {
    AircraftFixtures::WriteFile(env.Aircraft("Glider/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Glider\r\n[General]\r\natc_model=Kite, two-seat trainer\r\n");
    gClassTable.List(AircraftClass::NotUsed).push_back(EntryNamed("Kite, two-seat"));
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    ASSERT_TRUE(session.Open());
    ASSERT_EQ(R("Glider").ClassIndex, AircraftClass::NotUsed);
    const std::string classFile = env.Program.Read("KLOD_AC.CFG");
    for (const int32_t target : {AircraftClass::MidProp, AircraftClass::HugeJet}) {
        SCOPED_TRACE(target);
        ExpectMoveRefused("Glider", target,
                          "The class entry 'Kite, two-seat' was not moved to " + ClassName(target) +
                              ": it contains a ',', which KLOD_AC.CFG cannot hold in that class. 'Glider' stays "
                              "Not Used.");
    }
    EXPECT_FALSE(session.Modified());
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), classFile);
}

// A class entry classes every aircraft whose key holds it: a move that would
// change the class of aircraft of other files names exactly them, hidden "~"
// variations too, each with its class now and after the move, and asks
// first; No changes nothing. The variations of the aircraft's own file follow
// it without a question, and a move that takes nobody else asks nothing.
// (Keys: B737 of the Jets in Large Jet, B737-800 of "Other 737", B737-A320 of
// "Mixed Jet", which an A320 entry of Huge Jet takes once B737 leaves the real
// classes, DHC8 of Prop Alpha in Mid Prop.)
TEST_F(AircraftEditor, AMoveThatChangesTheClassOfAircraftOfOtherFilesNamesThemAndAsksFirst) {
    AircraftFixtures::WriteFile(env.Aircraft("Other/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Other 737\r\n[fltsim.1]\r\ntitle=~Other 737 Hidden\r\n"
                                "[General]\r\natc_model=B737-800\r\n");
    AircraftFixtures::WriteFile(env.Aircraft("Mixed/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Mixed Jet\r\n[General]\r\natc_model=B737-A320\r\n");
    ASSERT_TRUE(session.Open());
    ASSERT_EQ(R("Mixed Jet").ClassIndex, AircraftClass::LargeJet);
    struct Case {
        const char* chosen;
        int32_t target;
        std::set<std::string> named;               // empty: no question
        std::map<std::string, int32_t> afterYes;  // classes after the move
    };
    using namespace AircraftClass;
    const Case cases[] = {
        {"Jet One",
         SmallJet,
         {"Other 737 (Large Jet to Small Jet)", "~Other 737 Hidden (Large Jet to Small Jet)",
          "Mixed Jet (Large Jet to Small Jet)"},
         {{"Jet One", SmallJet}, {"Jet Two", SmallJet}, {"~Jet Hidden", SmallJet}, {"Other 737", SmallJet},
          {"~Other 737 Hidden", SmallJet}, {"Mixed Jet", SmallJet}, {"Prop Alpha", MidProp}}},
        {"~Jet Hidden",
         NotUsed,
         {"Other 737 (Large Jet to Not Used)", "~Other 737 Hidden (Large Jet to Not Used)",
          "Mixed Jet (Large Jet to Huge Jet)"},
         {{"Jet One", NotUsed}, {"~Jet Hidden", NotUsed}, {"Other 737", NotUsed}, {"Mixed Jet", HugeJet}}},
        {"Prop Alpha", LargeProp, {}, {{"Prop Alpha", LargeProp}, {"Jet One", LargeJet}}},
    };
    auto classes = [] {
        std::map<std::string, int32_t> out;
        for (const tFSAircraft& r : gFSAircraft) out[r.Title] = r.ClassIndex;
        return out;
    };
    const auto classesBefore = classes();
    const tClassTable tableBefore = gClassTable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const tFSAircraft& chosen = R(c.chosen);
        const std::string head = "The class entry '" + chosen.ClassEntryId + "' of " + ClassName(chosen.ClassIndex) +
                                 ", which gives '" + c.chosen + "' its class, is also found in these aircraft, which "
                                 "it would move too:";
        const std::string tail = "\r\n\r\nTo give '" + std::string(c.chosen) +
                                 "' alone another class, answer No and give it an ATC model of its own (its ICAO type "
                                 "designator).\r\n\r\nMove the entry to " + ClassName(c.target) +
                                 " all the same? With No nothing is changed.";
        for (const int32_t answer : {MsgResult::vbNo, MsgResult::vbYes}) {
            if (c.named.empty() && answer == MsgResult::vbNo) continue;
            if (!c.named.empty())
                ui.ExpectMessageStyle(head + "*", MsgStyle::vbYesNo | MsgStyle::vbQuestion, answer);
            EXPECT_EQ(session.SetClass(Rec(c.chosen), c.target), answer == MsgResult::vbYes);
            ui.VerifyAllMet();
            if (!c.named.empty()) {
                // Exactly the aircraft named, each once, between the head and the tail.
                ASSERT_FALSE(ui.Messages().empty());
                const std::string question = ui.Messages().back();
                ASSERT_EQ(question.substr(0, head.size()), head);
                ASSERT_GE(question.size(), head.size() + tail.size());
                ASSERT_EQ(question.substr(question.size() - tail.size()), tail);
                const std::string list =
                    question.substr(head.size() + 2, question.size() - head.size() - 2 - tail.size());
                std::set<std::string> named;
                size_t count = 0;
                for (const std::string_view line : SplitLines(list)) {
                    named.emplace(line);
                    ++count;
                }
                EXPECT_EQ(named, c.named);
                EXPECT_EQ(count, c.named.size());
            }
            if (answer == MsgResult::vbNo) {
                EXPECT_EQ(gClassTable, tableBefore);
                EXPECT_EQ(classes(), classesBefore);
                EXPECT_FALSE(session.Modified());
                continue;
            }
            for (const auto& [title, expected] : c.afterYes) EXPECT_EQ(R(title).ClassIndex, expected) << title;
            EXPECT_TRUE(session.Modified());
            session.Undo();
            ASSERT_EQ(gClassTable, tableBefore);
        }
    }
}

// An entry read from a "Not Used" line holds 0 in every number; moved into a
// class it is its id alone, so the aircraft takes the class's own values and
// the file holds the id alone. The same after an entry with values of its own
// is parked in "Not Used", saved, read again and moved back. (Class headers:
// the built-in values; Micro Prop range 0..600 at 140 kn, Mid Prop 0..1100 at
// 200 kn.)
TEST_F(AircraftEditor, AnEntryOutOfNotUsedTakesTheValuesOfItsNewClassAndIsWrittenAsItsId) {
    tClassEntry ownValues;  // "KITE,170,20,90,5,300,1500,HARD,9,RAMP,50"
    ownValues.Id = "KITE";
    ownValues.CruiseSpeed = 170;
    ownValues.MinFlightLevel = 20;
    ownValues.MaxFlightLevel = 90;
    ownValues.MinRange = 5;
    ownValues.MaxRange = 300;
    ownValues.RunwayLength = 1500;
    ownValues.RunwayTypes = "HARD";
    ownValues.MinParkingRadius = 9;
    ownValues.ParkingTypes = "RAMP";
    ownValues.IfrPercent = 50;
    struct Case {
        const char* what;
        int32_t startClass;  // the class whose list holds KITE in the file
        tClassEntry start;
        bool parkFirst;  // moved to Not Used, saved and read again first
        int32_t target;
    };
    const Case cases[] = {
        {"read from a Not Used line", AircraftClass::NotUsed, EntryNamed("KITE"), false, AircraftClass::MicroProp},
        {"read from a Not Used line, into Mid Prop", AircraftClass::NotUsed, EntryNamed("KITE"), false,
         AircraftClass::MidProp},
        {"parked with values of its own, saved and moved back", AircraftClass::MidProp, ownValues, true,
         AircraftClass::MidProp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gClassTable = AircraftEditFixtures::EditClassTable();
        gClassTable.List(c.startClass).push_back(c.start);
        ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        ASSERT_TRUE(session.Open());
        if (c.parkFirst) {
            ASSERT_TRUE(session.SetClass(Rec("Broken Kite"), AircraftClass::NotUsed));
            ASSERT_TRUE(session.Save());
            ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
            ASSERT_TRUE(session.Open());
        }
        ASSERT_EQ(R("Broken Kite").ClassIndex, AircraftClass::NotUsed);
        const tClassTable before = gClassTable;
        ASSERT_TRUE(session.SetClass(Rec("Broken Kite"), c.target));
        // The table is the one before with KITE, as an id alone, moved to the end of its new class.
        tClassTable expected = before;
        std::erase_if(expected.List(AircraftClass::NotUsed), [](const tClassEntry& e) { return e.Id == "KITE"; });
        expected.List(c.target).push_back(tClassEntry::IdLine("KITE"));
        EXPECT_EQ(gClassTable, expected);
        const tClassDefaults& d = *gClassDefaults.Of(c.target);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "in the editor" : "saved and scanned again");
            const tFSAircraft& kite = R("Broken Kite");
            EXPECT_EQ(kite.ClassIndex, c.target);
            EXPECT_EQ(kite.CruiseSpeed, d.CruiseSpeed);
            EXPECT_EQ(kite.MinFlightLevel, d.MinFL);
            EXPECT_EQ(kite.MaxFlightLevel, d.MaxFL);
            EXPECT_EQ(kite.MinRange, d.MinRange);
            EXPECT_EQ(kite.MaxRange, d.MaxRange);
            if (pass == 1) break;
            ASSERT_TRUE(session.Save());
            const std::string text = env.Program.Read("KLOD_AC.CFG");
            EXPECT_NE(text.find("\r\nKITE\r\n"), std::string::npos) << text;
            EXPECT_EQ(text.find("KITE,"), std::string::npos) << text;
            ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
            EXPECT_EQ(gClassTable, expected);
            ASSERT_TRUE(session.Open());
        }
    }
}

// A class table written as a file and read back, then the editor opened on it.
void OpenOnClassFile(AircraftEditEnv& env, FSAircraftEditSession& session, const std::string& entries) {
    const std::string file = "[Micro Prop,140,0,100,0,600,0,,0,,0]\r\n\r\n"
                             "[Mid Prop,200,0,150,0,1100,0,,0,RAMP_GA_LARGE|GATE_SMALL,0]\r\n" + entries;
    env.Program.WriteRaw("KLOD_AC.CFG", file);
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    ASSERT_TRUE(session.Open());
}

// Classes chosen and taken back in one session, Prop Alpha's entry DHC8
// holding values of its own (cruise 260, range to 1200): the table comes back
// with every entry at its place and with its values, the aircraft with them,
// and Save leaves KLOD_AC.CFG as it was. The arrow keys of the class box
// choose each class on the way.
TEST_F(AircraftEditor, ClassesTakenBackLeaveTheEntryItsValuesAndItsPlace) {
    using namespace AircraftClass;
    const std::string entries = "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80\r\n"
                                "Dash,250,100,250,10,1000,3000,HARD,12,RAMP,80\r\n"
                                "Q400\r\n"
                                "\r\n[Large Prop,250,80,150,100,1000,0,,0,,0]\r\nATR\r\n"
                                "\r\n[Huge Jet,490,250,420,2000,7000,0,,0,,0]\r\nA320\r\n"
                                "\r\n[Large Jet,480,250,420,1000,5500,0,,0,GATE_HEAVY,0]\r\nB737\r\n"
                                "\r\n[Not Used]\r\nZeppelin\r\n";
    const std::vector<std::vector<int32_t>> sequences = {
        {NotUsed, MidProp},                        // the entry of the issue
        {MicroProp, NotUsed, MicroProp, MidProp},  // up, up, down, down
        {LargeProp, HugeJet, MidProp},             // through other classes
        {NotUsed, LargeProp, NotUsed, MidProp},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(testing::PrintToString(sequence));
        ASSERT_NO_FATAL_FAILURE(OpenOnClassFile(env, session, entries));
        const std::string file = env.Program.Read("KLOD_AC.CFG");
        const tClassTable before = gClassTable;
        const tFSAircraft alpha = R("Prop Alpha");
        ASSERT_EQ(alpha.CruiseSpeed, 260);
        for (const int32_t c : sequence) {
            ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), c));
            ASSERT_EQ(R("Prop Alpha").ClassIndex, c);
        }
        ui.VerifyAllMet();
        EXPECT_EQ(gClassTable, before);
        EXPECT_EQ(R("Prop Alpha").ClassEntryId, "DHC8");
        EXPECT_EQ(R("Prop Alpha").CruiseSpeed, 260);
        EXPECT_EQ(R("Prop Alpha").MaxRange, 1200);
        EXPECT_EQ(R("Prop Alpha").ParkingTypes, "RAMP");
        ASSERT_TRUE(session.Save());
        EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), file);
    }
}

// A move between classes keeps every value the entry holds, also through
// "Not Used" and with -1 numbers beside runway and parking texts; Save
// writes the entry so that it reads back the same. Only an entry read from a
// "Not Used" line comes out as its id alone.
TEST_F(AircraftEditor, AMoveKeepsTheValuesTheEntryHoldsAndOnlyANotUsedLineGivesTheIdAlone) {
    using namespace AircraftClass;
    struct Case {
        const char* what;
        std::string line;  // Prop Alpha's entry as the file holds it
        int32_t readIn;
        std::vector<int32_t> sequence;
        std::string written;  // the line Save writes under the last class
    };
    const Case cases[] = {
        {"values of its own into Large Prop", "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80", MidProp,
         {LargeProp}, "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80"},
        {"values of its own through Not Used", "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80", MidProp,
         {NotUsed, LargeProp}, "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80"},
        {"-1 numbers beside texts", "DHC8,-1,-1,-1,-1,-1,1500,HARD|SOFT,12,RAMP,-1", MidProp, {LargeProp},
         "DHC8,-1,-1,-1,-1,-1,1500,HARD|SOFT,12,RAMP,-1"},
        {"-1 numbers through Not Used", "DHC8,-1,-1,-1,-1,-1,1500,HARD|SOFT,12,RAMP,-1", MidProp,
         {NotUsed, MicroProp}, "DHC8,-1,-1,-1,-1,-1,1500,HARD|SOFT,12,RAMP,-1"},
        {"read from a Not Used line", "DHC8", NotUsed, {LargeProp}, "DHC8"},
        {"read from a Not Used line, on to another class", "DHC8", NotUsed, {LargeProp, MicroProp}, "DHC8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mid = c.readIn == MidProp ? c.line + "\r\n" : "";
        const std::string notUsed = c.readIn == NotUsed ? c.line + "\r\n" : "";
        ASSERT_NO_FATAL_FAILURE(OpenOnClassFile(env, session,
                                                mid + "\r\n[Large Prop,250,80,150,100,1000,0,,0,,0]\r\nATR\r\n"
                                                      "\r\n[Large Jet,480,250,420,1000,5500,0,,0,,0]\r\nB737\r\n"
                                                      "\r\n[Not Used]\r\n" + notUsed));
        tClassEntry held = gClassTable.List(c.readIn).at(0);
        if (c.readIn == NotUsed) held = tClassEntry::IdLine("DHC8");
        for (const int32_t cls : c.sequence) ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), cls));
        const int32_t last = c.sequence.back();
        ASSERT_EQ(R("Prop Alpha").ClassIndex, last);
        EXPECT_EQ(gClassTable.List(last).back(), held);
        ASSERT_TRUE(session.Save());
        const std::string text = env.Program.Read("KLOD_AC.CFG");
        const std::string header = "[" + std::string(AircraftClass::Name(last));
        ASSERT_NE(text.find(header), std::string::npos) << text;
        EXPECT_NE(text.find("\r\n" + c.written + "\r\n", text.find(header)), std::string::npos) << text;
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        EXPECT_EQ(gClassTable.List(last).back(), held);
    }
}

// The chosen aircraft ends in the class chosen, or the question says which
// class it would take and why, and No changes nothing: an entry found in its
// ATC model, of a class the look-up reaches first, would class it. (Prop
// Alpha: DHC8 in Mid Prop; "Dash 8 Q400" of another file: DHC8-Q400.)
TEST_F(AircraftEditor, AClassTheAircraftWouldNotTakeIsSaidBeforehand) {
    using namespace AircraftClass;
    AircraftFixtures::WriteFile(env.Aircraft("Otter/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Twin Otter\r\n[General]\r\natc_model=DHC6\r\n");
    struct Case {
        const char* what;
        std::string entries;  // of Mid Prop, then the other sections
        bool withQ400;
        int32_t target;
        std::string question;  // empty: none
        int32_t after;         // Prop Alpha's class after Yes; Mid Prop: the move is refused
    };
    const std::string tail = "\r\n\r\nMove the entry to Not Used all the same? With No nothing is changed.";
    const std::string otherSections = "\r\n[Large Prop,250,80,150,100,1000,0,,0,,0]\r\nATR\r\n"
                                      "\r\n[Huge Jet,490,250,420,2000,7000,0,,0,,0]\r\nDHC\r\n"
                                      "\r\n[Not Used]\r\nZeppelin\r\n";
    const Case cases[] = {
        {"DHC in Huge Jet, Not Used chosen", "DHC8\r\n" + otherSections, false, NotUsed,
         "The class entry 'DHC8' of Mid Prop, which gives 'Prop Alpha' its class, would not give it Not Used: its "
         "ATC model 'DHC8' also holds 'DHC', an entry of Huge Jet, which the class look-up reaches first, so 'Prop "
         "Alpha' would become Huge Jet." + tail,
         HugeJet},
        {"and an aircraft of another file moves along", "DHC8\r\n" + otherSections, true, NotUsed,
         "The class entry 'DHC8' of Mid Prop, which gives 'Prop Alpha' its class, would not give it Not Used: its "
         "ATC model 'DHC8' also holds 'DHC', an entry of Huge Jet, which the class look-up reaches first, so 'Prop "
         "Alpha' would become Huge Jet.\r\nThe entry is also found in these aircraft, which it would move too:\r\n"
         "Dash 8 Q400 (Mid Prop to Huge Jet)\r\n\r\nTo give 'Prop Alpha' alone another class, answer No and give "
         "it an ATC model of its own (its ICAO type designator)." + tail,
         HugeJet},
        // Moved, the entry would only hide behind DHC: said, and not moved.
        {"DHC after DHC8 in Mid Prop: it would stay", "DHC8\r\nDHC\r\n" + otherSections, false, LargeProp,
         "The class entry 'DHC8' was not moved to Large Prop: the ATC model 'DHC8' of 'Prop Alpha' also holds "
         "'DHC', an entry of Mid Prop, which the class look-up reaches first, so 'Prop Alpha' would stay Mid Prop.",
         MidProp},
        {"a class before Huge Jet is taken as chosen", "DHC8\r\n" + otherSections, false, LargeProp, "", LargeProp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.withQ400)
            AircraftFixtures::WriteFile(env.Aircraft("Q400/aircraft.cfg"),
                                        "[fltsim.0]\r\ntitle=Dash 8 Q400\r\n[General]\r\natc_model=DHC8-Q400\r\n");
        ASSERT_NO_FATAL_FAILURE(OpenOnClassFile(env, session, c.entries));
        ASSERT_EQ(R("Prop Alpha").ClassIndex, MidProp);
        const int32_t otter = R("Twin Otter").ClassIndex;
        ASSERT_NE(otter, 0);
        const tClassTable before = gClassTable;
        auto classes = [] {
            std::map<std::string, int32_t> out;
            for (const tFSAircraft& r : gFSAircraft) out[r.Title] = r.ClassIndex;
            return out;
        };
        const auto classesBefore = classes();
        const bool refused = c.after == MidProp;
        for (const int32_t answer : {MsgResult::vbNo, MsgResult::vbYes}) {
            if ((c.question.empty() || refused) && answer == MsgResult::vbNo) continue;
            if (refused)
                ui.ExpectMessageStyle(c.question, MsgStyle::vbExclamation, MsgResult::vbOK);
            else if (!c.question.empty())
                ui.ExpectMessageStyle(c.question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, answer);
            EXPECT_EQ(session.SetClass(Rec("Prop Alpha"), c.target), answer == MsgResult::vbYes && !refused);
            ui.VerifyAllMet();
            if (answer == MsgResult::vbNo || refused) {
                EXPECT_EQ(gClassTable, before);
                EXPECT_EQ(classes(), classesBefore);
                EXPECT_FALSE(session.Modified());
            }
        }
        EXPECT_EQ(R("Prop Alpha").ClassIndex, c.after);
        EXPECT_EQ(R("Twin Otter").ClassIndex, otter);
        if (c.withQ400) {
            EXPECT_EQ(R("Dash 8 Q400").ClassIndex, c.after);
            fs::remove_all(env.Aircraft("Q400"));
        }
    }
}

// Taking an aircraft back into its class of the opening puts back every
// entry found in its key that a move took elsewhere, also one that another
// aircraft's choice moved; aircraft of other files that go back with them
// are named first. (DHC8 of Prop Alpha in Mid Prop, DHC in Huge Jet classes
// the Twin Otter, DHC6.)
TEST_F(AircraftEditor, TheClassOfTheOpeningPutsBackTheEntriesMovedAway) {
    using namespace AircraftClass;
    AircraftFixtures::WriteFile(env.Aircraft("Otter/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Twin Otter\r\n[General]\r\natc_model=DHC6\r\n");
    ASSERT_NO_FATAL_FAILURE(OpenOnClassFile(env, session,
                                            "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80\r\n"
                                            "\r\n[Large Prop,250,80,150,100,1000,0,,0,,0]\r\nATR\r\n"
                                            "\r\n[Huge Jet,490,250,420,2000,7000,0,,0,,0]\r\nDHC\r\n"
                                            "\r\n[Not Used]\r\nZeppelin\r\n"));
    const std::string file = env.Program.Read("KLOD_AC.CFG");
    const tClassTable before = gClassTable;
    // DHC8 to Not Used: Prop Alpha becomes Huge Jet by DHC.
    ui.ExpectMessageStyle("The class entry 'DHC8' of Mid Prop, which gives 'Prop Alpha' its class, would not give "
                          "it Not Used:*",
                          MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), NotUsed));
    ASSERT_EQ(R("Prop Alpha").ClassIndex, HugeJet);
    // Large Prop moves DHC, and the Twin Otter with it.
    ui.ExpectMessageStyle("The class entry 'DHC' of Huge Jet, which gives 'Prop Alpha' its class, is also found in "
                          "these aircraft, which it would move too:\r\nTwin Otter (Huge Jet to Large Prop)*",
                          MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), LargeProp));
    ASSERT_EQ(R("Twin Otter").ClassIndex, LargeProp);
    ui.VerifyAllMet();
    // Mid Prop again: both entries go home, the Twin Otter named first.
    const std::string question =
        "Back in Mid Prop, 'Prop Alpha' takes back the class entries 'DHC8', 'DHC' to where they stood when the "
        "editor opened, which would move these aircraft too:\r\nTwin Otter (Large Prop to Huge Jet)\r\n\r\nMove "
        "them back all the same? With No nothing is changed.";
    const tClassTable moved = gClassTable;
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo);
    EXPECT_FALSE(session.SetClass(Rec("Prop Alpha"), MidProp));
    EXPECT_EQ(gClassTable, moved);
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
    EXPECT_TRUE(session.SetClass(Rec("Prop Alpha"), MidProp));
    ui.VerifyAllMet();
    EXPECT_EQ(gClassTable, before);
    EXPECT_EQ(R("Prop Alpha").ClassIndex, MidProp);
    EXPECT_EQ(R("Prop Alpha").CruiseSpeed, 260);
    EXPECT_EQ(R("Twin Otter").ClassIndex, HugeJet);
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), file);
}

// A move after which another entry would give the aircraft back its class of
// the opening is not made: the entry would only hide behind that one, where
// no choice of class reaches it. The message says to choose that class,
// which puts the entry back. (Prop Alpha, DHC8: "DHC" then "DHC8" in Mid Prop.)
TEST_F(AircraftEditor, AMoveThatWouldOnlyHideTheEntrySaysToChooseTheClassBack) {
    using namespace AircraftClass;
    ASSERT_NO_FATAL_FAILURE(OpenOnClassFile(env, session, "DHC\r\nDHC8\r\n\r\n[Not Used]\r\nZeppelin\r\n"));
    const std::string file = env.Program.Read("KLOD_AC.CFG");
    const tClassTable before = gClassTable;
    ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), MicroProp));
    ASSERT_EQ(R("Prop Alpha").ClassEntryId, "DHC");
    ExpectMoveRefused("Prop Alpha", NotUsed,
                      "The class entry 'DHC' was not moved to Not Used: the ATC model 'DHC8' of 'Prop Alpha' also "
                      "holds 'DHC8', an entry of Mid Prop, which the class look-up reaches first, so 'Prop Alpha' "
                      "would become Mid Prop, the class it had when the editor opened: choose Mid Prop to give it "
                      "that class back.");
    EXPECT_EQ(R("Prop Alpha").ClassIndex, MicroProp);
    EXPECT_TRUE(session.SetClass(Rec("Prop Alpha"), MidProp));
    EXPECT_EQ(gClassTable, before);
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), file);
}

// The look-alikes the Help names, on the shipped class table: each text holds
// the id of another type, whose class it takes. Aircraft Class for the
// look-alike would move that entry with every aircraft of the real type: the
// editor names them, and No changes nothing. The Help's recipe -- give the
// look-alike its ICAO type designator as ATC Model, then, where it does not
// have the class it should, choose it in Aircraft Class (a code that is no
// entry yet shows "Unknown", and the editor offers it as the new entry) --
// gives the look-alike its class without a question and leaves the real
// type's aircraft, hidden ones too, in theirs, also after Save and a new scan.
TEST_F(AircraftEditor, TheHelpsLookAlikesGetTheirClassByTheirOwnAtcModelAndTheRealTypeKeepsItsClass) {
    struct Case {
        const char* lookAlike;  // atc_model as the Help writes it
        const char* realType;   // atc_model of the type whose class it takes
        const char* ownCode;    // the look-alike's ICAO type designator
        int32_t wanted;
    };
    using namespace AircraftClass;
    const Case cases[] = {
        {"777-F28", "F28", "B77L", HugeJet},  {"SA318", "A318", "ALO2", NotUsed},
        {"SA319", "A319", "ALO3", NotUsed},   {"SA321", "A321", "FREL", NotUsed},
        {"SA330", "A330", "PUMA", NotUsed},   {"SA342", "A342", "GAZL", NotUsed},
        {"MD902", "MD90", "EXPL", NotUsed},   {"F28F", "F28", "EN28", NotUsed},
        {"CC-330 Husky", "HUSK", "A332", HugeJet},
    };
    auto aircraft = [&](const std::string& folder, const std::string& title, const std::string& model) {
        AircraftFixtures::WriteFile(env.Aircraft(folder + "/aircraft.cfg"),
                                    "[fltsim.0]\r\ntitle=" + title + "\r\n[fltsim.1]\r\ntitle=~" + title +
                                        " Hidden\r\n[General]\r\natc_model=" + model + "\r\n");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookAlike);
        env.Program.CopyShipped();
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        aircraft("LookAlike", "Look-alike", c.lookAlike);
        aircraft("Real", "Real Type", c.realType);
        ASSERT_TRUE(session.Open());
        const int32_t realClass = R("Real Type").ClassIndex;
        ASSERT_NE(realClass, 0);
        ASSERT_NE(realClass, c.wanted);
        // The Help's premise: the look-alike has the real type's class, by its entry.
        ASSERT_EQ(R("Look-alike").ClassIndex, realClass);
        ASSERT_EQ(R("Look-alike").ClassEntryId, R("Real Type").ClassEntryId);
        auto expectClasses = [&](int32_t lookAlikeClass) {
            for (const char* t : {"Look-alike", "~Look-alike Hidden"}) EXPECT_EQ(R(t).ClassIndex, lookAlikeClass) << t;
            for (const char* t : {"Real Type", "~Real Type Hidden"}) EXPECT_EQ(R(t).ClassIndex, realClass) << t;
        };

        // Aircraft Class alone: asked, naming the real type's aircraft; No.
        const tClassTable before = gClassTable;
        const std::string moved = " (" + ClassName(realClass) + " to " + ClassName(c.wanted) + ")";
        ui.ExpectMessageStyle("The class entry '" + R("Real Type").ClassEntryId + "' of " + ClassName(realClass) +
                                  ", which gives 'Look-alike' its class, is also found in these aircraft, which it "
                                  "would move too:\r\nReal Type" + moved + "\r\n~Real Type Hidden" + moved +
                                  "\r\n\r\nTo give 'Look-alike' alone another class, answer No and give it an ATC "
                                  "model of its own (its ICAO type designator).\r\n\r\nMove the entry to " +
                                  ClassName(c.wanted) + " all the same? With No nothing is changed.",
                              MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo);
        EXPECT_FALSE(session.SetClass(Rec("Look-alike"), c.wanted));
        ui.VerifyAllMet();
        EXPECT_EQ(gClassTable, before);
        expectClasses(realClass);

        // The Help's recipe.
        ASSERT_TRUE(session.SetAtcModel(Rec("Look-alike"), c.ownCode));
        if (R("Look-alike").ClassIndex != c.wanted) {
            if (R("Look-alike").ClassIndex == 0) ui.ExpectInput(std::string(c.ownCode));
            EXPECT_TRUE(session.SetClass(Rec("Look-alike"), c.wanted));
        }
        ui.VerifyAllMet();
        expectClasses(c.wanted);
        ASSERT_TRUE(session.Save());
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        ASSERT_TRUE(session.Open());
        expectClasses(c.wanted);
        EXPECT_EQ(R("Look-alike").AtcModel, c.ownCode);
    }
}

// A hand-edited KLOD_AC.CFG with comment lines inside its sections (one with
// a ",") and an entry line ending "\r\r\n" (an id ending in a CR, which
// reads back as it is): it loads, the editor's Save is not refused, and a
// class move changes only the moved entry's line.
TEST_F(AircraftEditor, AHandEditedClassTableIsSavedWithOnlyTheMovedEntryChanged) {
    AircraftFixtures::WriteFile(env.Aircraft("Glider/aircraft.cfg"),
                                "[fltsim.0]\r\ntitle=Glider\r\n[General]\r\natc_model=Zephyr\r\n");
    std::string file = env.Program.Read("KLOD_AC.CFG");
    const std::string micro = "[Micro Prop,140,0,100,0,600,0,,0,,0]\r\n";
    const size_t header = file.find(micro);
    ASSERT_NE(header, std::string::npos);
    file.insert(header + micro.size(), "; hand-edited, with a comma\r\nOld\r\r\nZephyr\r\n;\r\n");
    file += "Glider Two\r\n; the end\r\n";
    env.Program.WriteRaw("KLOD_AC.CFG", file);
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    ASSERT_TRUE(session.Open());
    ASSERT_EQ(R("Glider").ClassIndex, AircraftClass::MicroProp);
    ASSERT_TRUE(session.Save());
    ui.VerifyAllMet();
    EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), file);

    EXPECT_TRUE(session.SetClass(Rec("Glider"), AircraftClass::NotUsed));
    ASSERT_TRUE(session.Save());
    ui.VerifyAllMet();
    std::string expected = file;
    expected.erase(expected.find("Zephyr\r\n"), 8);
    expected.insert(expected.find("Glider Two\r\n") + 12, "Zephyr\r\n");
    EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), expected);
}

TEST_F(AircraftEditor, AtcModelReachesTheVariationsOfTheFileAndRefreshesTheirClassEntry) {
    const int32_t two = Rec("Jet Two");
    EXPECT_TRUE(session.SetAtcModel(two, "a320"));
    for (const char* t : {"Jet One", "Jet Two"}) {
        EXPECT_EQ(R(t).AtcModel, "a320");
        EXPECT_EQ(R(t).ClassIndex, AircraftClass::HugeJet);
        EXPECT_EQ(R(t).ClassEntryId, "A320");
    }
    // The hidden variation shares [General] and takes the model and class too.
    EXPECT_EQ(R("~Jet Hidden").AtcModel, "a320");
    EXPECT_EQ(R("~Jet Hidden").ClassIndex, AircraftClass::HugeJet);
    EXPECT_TRUE(R("Jet Two").CfgChanged);
    EXPECT_FALSE(R("Jet One").CfgChanged);
    EXPECT_EQ(AtcModelMark(R("Jet One")), Mark::Red);
    // The next class move takes the entry that classifies the aircraft now.
    EXPECT_TRUE(session.SetClass(two, AircraftClass::LargeProp));
    EXPECT_EQ(gClassTable.Count(AircraftClass::HugeJet), 0);
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeProp).at(0).Id, "A320");
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeJet).at(0).Id, "B737");
    // An ATC type change does not reclassify while a model is set; with none it does.
    EXPECT_TRUE(session.SetAtcType(two, "DHC8 family"));
    EXPECT_EQ(R("Jet One").ClassIndex, AircraftClass::LargeProp);
    EXPECT_TRUE(session.SetAtcModel(two, ""));
    EXPECT_EQ(R("Jet One").ClassIndex, AircraftClass::MidProp);
    EXPECT_EQ(R("Jet One").ClassEntryId, "DHC8");
}

TEST_F(AircraftEditor, AirlineAndParkingValuesStayWithTheirVariation) {
    const int32_t one = Rec("Jet One");
    EXPECT_TRUE(session.SetAirline(one, "Nobody"));
    EXPECT_EQ(R("Jet Two").AtcAirline, "Beta");
    EXPECT_TRUE(session.SetParkingCodes(one, "AlphaSecond - ZZZ", 1));
    EXPECT_EQ(R("Jet One").AtcParkingCodes, "ZZZ");
    EXPECT_TRUE(session.SetParkingCodes(one, "typed,codes", std::nullopt));
    EXPECT_EQ(R("Jet One").AtcParkingCodes, "typed,codes");
    EXPECT_TRUE(session.SetParkingTypes(one, "GATE,RAMP"));
    EXPECT_FALSE(session.SetParkingTypes(one, "GATE,RAMP"));
    EXPECT_EQ(R("Jet Two").AtcParkingTypes, "");
}

struct ParkingCase {
    const char* Name;
    ParkingMode Mode;
    bool OnlyUnassigned;
    bool Confirm;  // the replace question comes and is answered Yes
    std::string JetOneCodes, JetOneTypes, JetTwoCodes, JetTwoTypes, PropCodes, PropTypes;
    std::string Message;  // what was assigned, and what was left and why
};

TEST_F(AircraftEditor, ParkingAssignmentByModeAndRule) {
    const std::vector<ParkingCase> cases = {
        {"codes and types, unassigned only", ParkingMode::CodesAndTypes, true, false, "AAA", "GATE", "BET",
         "GATE_HEAVY", "", "RAMP_GA_LARGE,GATE_SMALL",
         "Assigned ATC parking codes to 1 and ATC parking types to 3 of 5 aircraft." + kOneHidden + "\n\n"
         "Parking codes not assigned to 1 aircraft whose airline no set in 'KLOD_PS.cfg' names. Add a set for each of "
         "their airlines (1): Gamma.\n\nParking codes not assigned to 2 aircraft without an airline.\n\nParking "
         "types left empty for 1 aircraft whose class has none.\n\nLeft as they were: the parking codes of 1 "
         "aircraft and the parking types of 1 aircraft that already had them."},
        {"codes only, all", ParkingMode::CodesOnly, false, true, "AAA,BBB", "GATE", "BET", "", "", "",
         "Assigned ATC parking codes to 2 of 5 aircraft." + kOneHidden +
             "\n\nParking codes not assigned to 1 aircraft whose airline no set in 'KLOD_PS.cfg' names. Add a set for "
             "each of their airlines (1): Gamma.\n\nParking codes not assigned to 2 aircraft without an airline."},
        {"types only, all", ParkingMode::TypesOnly, false, true, "AAA", "GATE_HEAVY", "", "GATE_HEAVY", "",
         "RAMP_GA_LARGE,GATE_SMALL",
         "Assigned ATC parking types to 4 of 5 aircraft." + kOneHidden +
             "\n\nParking types left empty for 1 aircraft whose class has none."},
    };
    const auto start = gFSAircraft;
    // The class values come from the scan; the types of the class defaults are set for it.
    for (const ParkingCase& c : cases) {
        gFSAircraft = start;
        R("Jet One").ParkingTypes = R("Jet Two").ParkingTypes = "GATE_HEAVY";
        R("Prop Alpha").ParkingTypes = "RAMP_GA_LARGE|GATE_SMALL";
        if (c.Confirm) ui.ExpectMessageStyle("Some aircraft already have ATC parking codes or types*", 292, MsgResult::vbYes);
        ui.ExpectMessageStyle(c.Message, MsgStyle::vbExclamation, MsgResult::vbOK);
        EXPECT_TRUE(session.AssignParkingToAll([&](ParkingMode& m, bool& only) {
            m = c.Mode;
            only = c.OnlyUnassigned;
            return true;
        })) << c.Name;
        ui.VerifyAllMet();
        EXPECT_EQ(R("Jet One").AtcParkingCodes, c.JetOneCodes) << c.Name;
        EXPECT_EQ(R("Jet One").AtcParkingTypes, c.JetOneTypes) << c.Name;
        EXPECT_EQ(R("Jet Two").AtcParkingCodes, c.JetTwoCodes) << c.Name;
        EXPECT_EQ(R("Jet Two").AtcParkingTypes, c.JetTwoTypes) << c.Name;
        EXPECT_EQ(R("Prop Alpha").AtcParkingCodes, c.PropCodes) << c.Name;  // Gamma has no rule
        EXPECT_EQ(R("Prop Alpha").AtcParkingTypes, c.PropTypes) << c.Name;
    }
    // The hidden variation is assigned too.
    EXPECT_EQ(R("~Jet Hidden").AtcParkingTypes, "GATE_HEAVY");
}

// The parking assignment counts every aircraft, hidden "~" variations too,
// while the list leaves those out: its message says how many of the aircraft
// counted are hidden, in the singular for one, and nothing of it for none.
TEST_F(AircraftEditor, TheParkingMessageSaysHowManyOfTheAircraftCountedAreHidden) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> renamed;  // title -> title, in memory
        std::string hiddenText;
    };
    const Case cases[] = {
        {{{"~Jet Hidden", "Jet Hidden"}}, ""},
        {{}, kOneHidden},
        {{{"Jet Two", "~Jet Two"}, {"Prop Alpha", "~Prop Alpha"}},
         " 3 of them are hidden variations (their titles begin with \"~\"), which the list does not show."},
    };
    const auto start = gFSAircraft;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hiddenText);
        gFSAircraft = start;
        for (const auto& [from, to] : c.renamed) R(from).Title = to;
        ui.ExpectMessage("Some aircraft already have ATC parking codes or types*", MsgResult::vbYes);
        ui.ExpectMessage("Assigned ATC parking types to 4 of 5 aircraft." + c.hiddenText +
                         "\n\nParking types left empty for 1 aircraft whose class has none.");
        EXPECT_TRUE(session.AssignParkingToAll([](ParkingMode& m, bool& only) {
            m = ParkingMode::TypesOnly;
            only = false;
            return true;
        }));
        ui.VerifyAllMet();
    }
}

// A set written once per form of its airline's name shows once in the code
// choice; sets that differ in name or codes each keep their entry.
TEST(ParkingCodeChoices, ASetRepeatedForAnotherAirlineFormShowsOnce) {
    struct Case {
        const char* Name;
        std::vector<tParkingSpec> Sets;
        std::vector<ParkingCodeChoice> Expected;
    };
    const std::vector<Case> cases = {
        {"call sign and name lines", {{"Gates", 0, 0, 0, "AA,BB", "CALLSIGN"}, {"Gates", 0, 0, 0, "AA,BB", "Name Air"}},
         {{"Gates - AA,BB", 0}}},
        {"same name, other codes", {{"Gates", 0, 0, 0, "AA", "X"}, {"Gates", 0, 0, 0, "BB", "Y"}},
         {{"Gates - AA", 0}, {"Gates - BB", 1}}},
        {"other name, same codes", {{"North", 0, 0, 0, "AA", "X"}, {"South", 0, 0, 0, "AA", "X"}},
         {{"North - AA", 0}, {"South - AA", 1}}},
        {"a later set keeps its own index",
         {{"One", 0, 0, 0, "A", "X"}, {"One", 0, 0, 0, "A", "Y"}, {"Two", 0, 0, 0, "B", "Z"}},
         {{"One - A", 0}, {"Two - B", 2}}},
        {"no sets", {}, {}},
    };
    for (const Case& c : cases) {
        gParkingSpecs = c.Sets;
        EXPECT_EQ(ParkingCodeChoices(), c.Expected) << c.Name;
    }
    gParkingSpecs.clear();
}

TEST_F(AircraftEditor, ParkingAssignmentAsksBeforeItReplacesAndCancelChangesNothing) {
    const auto before = gFSAircraft;
    ui.ExpectMessage("Some aircraft already have ATC parking codes or types*", MsgResult::vbNo);
    EXPECT_FALSE(session.AssignParkingToAll([](ParkingMode& m, bool& only) {
        m = ParkingMode::CodesAndTypes;
        only = false;
        return true;
    }));
    EXPECT_FALSE(session.AssignParkingToAll([](ParkingMode&, bool&) { return false; }));
    ui.VerifyAllMet();
    EXPECT_EQ(gFSAircraft[static_cast<size_t>(Rec("Jet One"))].AtcParkingCodes, "AAA");
    EXPECT_FALSE(session.Modified());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FALSE(gFSAircraft[i].CfgChanged);
    // Nothing to change: the message still comes, Save is not offered.
    for (auto& r : gFSAircraft) r.AtcAirline.clear(), r.ParkingTypes = r.AtcParkingTypes;
    ui.ExpectMessage("Assigned ATC parking codes to 0 and ATC parking types to 1 of 5 aircraft.*");
    EXPECT_FALSE(session.AssignParkingToAll([](ParkingMode& m, bool& only) {
        m = ParkingMode::CodesAndTypes;
        only = false;
        return true;
    }));
    EXPECT_FALSE(session.Modified());
}

// ---- undo ----------------------------------------------------------------------

TEST_F(AircraftEditor, UndoPutsBothTablesBack) {
    const auto aircraft = gFSAircraft;
    const auto classes = gClassTable;
    session.SetText(Rec("Jet One"), TextField::Title, "Changed");
    session.SetClass(Rec("Jet Two"), AircraftClass::MicroJet);
    session.Undo();
    EXPECT_EQ(gClassTable, classes);
    ASSERT_EQ(gFSAircraft.size(), aircraft.size());
    for (size_t i = 0; i < aircraft.size(); ++i) {
        EXPECT_EQ(gFSAircraft[i].Title, aircraft[i].Title);
        EXPECT_EQ(gFSAircraft[i].ClassIndex, aircraft[i].ClassIndex);
        EXPECT_FALSE(gFSAircraft[i].CfgChanged);
    }
    EXPECT_FALSE(session.Modified());
}

// ---- the aircraft types file ----------------------------------------------------

TEST_F(AircraftEditor, AircraftTypesFileHoldsTheClassifiedListedAircraft) {
    ui.ExpectMessageStyle("Successfully generated 'New AircraftTypes.dat'.\r\n" +
                              TextFromPath(env.Program.Path() / "New AircraftTypes.dat"),
                          MsgStyle::vbInformation, MsgResult::vbOK);
    session.WriteAircraftTypes();
    const std::string text = env.Program.Read("New AircraftTypes.dat");
    const auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_TRUE(StartsWithNoCase(lines[0], "B737.Red,Jet One,")) << lines[0];
    EXPECT_TRUE(StartsWithNoCase(lines[1], "B737.Blue,Jet Two,")) << lines[1];
    EXPECT_TRUE(StartsWithNoCase(lines[2], "DHC8,Prop Alpha,")) << lines[2];
    EXPECT_EQ(ui.ProgressTexts().back(), "Writing ...");
    EXPECT_FALSE(ui.ProgressOpen());
}

TEST_F(AircraftEditor, AnAircraftTypesFileThatCannotBeWrittenIsReportedWithItsPath) {
    env.Program.WriteRaw("New AircraftTypes.dat", "old");
    auto deny = FileFaults::DenyWritesUnder(env.Program.Path());
    ui.ExpectMessageStyle("File '" + (env.Program.Path() / "New AircraftTypes.dat").string() +
                              "' could not be written: *",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    session.WriteAircraftTypes();
    ui.VerifyAllMet();
    EXPECT_EQ(env.Program.Read("New AircraftTypes.dat"), "old");
}

// ---- save -------------------------------------------------------------------------

TEST_F(AircraftEditor, SaveRewritesOnlyTheChangedKeysOfAircraftCfg) {
    const int32_t one = Rec("Jet One");
    ASSERT_TRUE(session.SetText(one, TextField::Title, "Jet Uno"));
    ASSERT_TRUE(session.SetHeavy(one, true));
    ASSERT_TRUE(session.SetSpeed(one, "460"));
    ASSERT_TRUE(session.SetPerformance(one, "Faster"));
    ASSERT_TRUE(session.SetAtcModel(one, "B737-800"));
    ASSERT_TRUE(session.Save());
    EXPECT_TRUE(session.Saved());
    EXPECT_FALSE(session.Modified());
    std::string expected = JetCfgText();
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("title=Jet One\r\n", "title=Jet Uno\r\n");
    replace("atc_heavy=0\r\n", "atc_heavy=1\r\n");
    replace("atc_model=B737\r\n", "atc_model=B737-800\r\n");
    replace("performance=Fast\\nplane\r\n", "performance=Faster\r\n");
    replace("cruise_speed=450 ; knots\r\n", "cruise_speed=460\r\n");
    EXPECT_EQ(Cfg("Jet"), expected);
    EXPECT_EQ(Cfg("Prop"), PropCfgText());
    EXPECT_EQ(ReadFileText(env.Aircraft("Jet/aircraft.cfg.klod.bak")), JetCfgText());
    EXPECT_FALSE(FileExists(env.Aircraft("Prop/aircraft.cfg.klod.bak")));
    for (const auto& r : gFSAircraft) EXPECT_FALSE(r.CfgChanged || r.RadiusChanged || r.AirTypeChanged);
    // The class table was written.
    EXPECT_NE(env.Program.Read("KLOD_AC.CFG").find("B737"), std::string::npos);
}

TEST_F(AircraftEditor, AMovedClassEntryIsWrittenUnderItsNewClass) {
    ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), AircraftClass::LargeProp));
    ASSERT_TRUE(session.Save());
    const std::string text = env.Program.Read("KLOD_AC.CFG");
    const size_t largeProp = text.find("[Large Prop");
    const size_t microJet = text.find("[Micro Jet");
    const size_t entry = text.find("\r\nDHC8\r\n");
    ASSERT_NE(largeProp, std::string::npos);
    ASSERT_NE(entry, std::string::npos);
    EXPECT_GT(entry, largeProp);
    EXPECT_LT(entry, microJet);
    EXPECT_EQ(text.find("DHC8", entry + 6), std::string::npos);
    // Undo now goes back to the saved state.
    session.Undo();
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeProp).at(0).Id, "DHC8");
}

TEST_F(AircraftEditor, AMissingKeyOrSectionIsAddedAndFs2002LeavesParkingKeysAlone) {
    gFSVersion = 1;
    ASSERT_TRUE(session.SetText(Rec("Prop Alpha"), TextField::AtcId, "C-GABC"));
    ASSERT_TRUE(session.Save());
    const std::string cfg = Cfg("Prop");
    EXPECT_NE(cfg.find("atc_id=C-GABC\r\n"), std::string::npos);
    // Keys the user gave no value stay missing.
    EXPECT_EQ(cfg.find("visual_damage"), std::string::npos);
    EXPECT_EQ(cfg.find("description"), std::string::npos);
    EXPECT_EQ(cfg.find("atc_parking"), std::string::npos);
    // Keys of the variation stay in its section, before [General].
    EXPECT_LT(cfg.find("atc_id="), cfg.find("[General]"));
    EXPECT_TRUE(StartsWithNoCase(cfg, "[fltsim.0]\r\ntitle=Prop Alpha\r\nsim=prop\r\n"));
}

TEST_F(AircraftEditor, PerformanceEditedOnOneVariationSurvivesTheSaveOfASibling) {
    ASSERT_TRUE(session.SetPerformance(Rec("Jet One"), "Edited"));
    ASSERT_TRUE(session.SetText(Rec("Jet Two"), TextField::AtcId, "N222"));  // saved after Jet One
    ASSERT_TRUE(session.Save());
    EXPECT_NE(Cfg("Jet").find("performance=Edited\r\n"), std::string::npos);
}

TEST_F(AircraftEditor, SaveWritesTheRadiusAndTheAirTypeAndBacksEachFileUpOnce) {
    const std::string model = ReadFileText(env.Aircraft("Prop/model/prop.mdl"));
    const std::string air = ReadFileText(env.Aircraft("Jet/jet.air"));
    ASSERT_TRUE(session.SetRadius(Rec("Prop Alpha"), "15"));
    ASSERT_TRUE(session.SetAirType(Rec("Jet One"), 1));
    ASSERT_TRUE(session.Save());
    std::string expectedModel = model;
    expectedModel.replace(4264, 4, AircraftFixtures::Le32(15));
    EXPECT_EQ(ReadFileText(env.Aircraft("Prop/model/prop.mdl")), expectedModel);
    std::string expectedAir = air;
    expectedAir.replace(36, 4, AircraftFixtures::Le32(1));
    EXPECT_EQ(ReadFileText(env.Aircraft("Jet/jet.air")), expectedAir);
    EXPECT_EQ(ReadFileText(env.Aircraft("Prop/model/prop.mdl.klod.bak")), model);
    EXPECT_EQ(ReadFileText(env.Aircraft("Jet/jet.air.klod.bak")), air);
    // The AIR type also rewrites aircraft.cfg; a radius alone does not.
    EXPECT_TRUE(FileExists(env.Aircraft("Jet/aircraft.cfg.klod.bak")));
    EXPECT_FALSE(FileExists(env.Aircraft("Prop/aircraft.cfg.klod.bak")));
    // A second save keeps the first backups.
    ASSERT_TRUE(session.SetAirType(Rec("Jet One"), 2));
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(ReadFileText(env.Aircraft("Jet/jet.air.klod.bak")), air);
}

// Backups and copies keep the bits of the file or folder they copy: a private
// aircraft.cfg, model or .air file does not leave a copy anyone can read.
TEST_F(AircraftEditor, BackupsAndCopiesTakeTheBitsOfTheirSource) {
    const fs::perms privateBits = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms groupBits = privateBits | fs::perms::group_read;
    const fs::perms folderBits = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    const auto bits = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };
    fs::permissions(env.Aircraft("Jet/aircraft.cfg"), groupBits, fs::perm_options::replace);
    fs::permissions(env.Aircraft("Jet/model/jet.mdl"), privateBits, fs::perm_options::replace);
    fs::permissions(env.Aircraft("Jet/jet.air"), groupBits, fs::perm_options::replace);
    fs::permissions(env.Aircraft("Jet/texture.Red"), folderBits, fs::perm_options::replace);
    fs::permissions(env.Aircraft("Jet/texture.Red/a.bmp"), privateBits, fs::perm_options::replace);
    const int32_t one = Rec("Jet One");
    ui.ExpectMessage("New texture folder does not exist.*", MsgResult::vbYes);
    ASSERT_EQ(session.SetTexture(one, "Green"), NameEdit::Changed);
    ui.ExpectMessage("New AIR file does not exist.*", MsgResult::vbYes);
    ASSERT_EQ(session.SetSim(one, "jet2"), NameEdit::Changed);
    ui.VerifyAllMet();
    ASSERT_TRUE(session.SetRadius(one, "25"));
    ASSERT_TRUE(session.SetAirType(one, 2));
    EXPECT_EQ(bits(env.Aircraft("Jet/texture.Green")), folderBits);
    EXPECT_EQ(bits(env.Aircraft("Jet/texture.Green/a.bmp")), privateBits);
    EXPECT_EQ(bits(env.Aircraft("Jet/jet2.air")), groupBits);
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(bits(env.Aircraft("Jet/aircraft.cfg.klod.bak")), groupBits);
    EXPECT_EQ(bits(env.Aircraft("Jet/model/jet.mdl.klod.bak")), privateBits);
    EXPECT_EQ(bits(env.Aircraft("Jet/jet2.air.klod.bak")), groupBits);
    EXPECT_EQ(bits(env.Aircraft("Jet/aircraft.cfg")), groupBits);
    EXPECT_EQ(bits(env.Aircraft("Jet/model/jet.mdl")), privateBits);
}

TEST_F(AircraftEditor, WithoutTheBackupOptionNoCopyIsMade) {
    gBackupAircraft = false;
    ASSERT_TRUE(session.SetRadius(Rec("Jet One"), "25"));
    ASSERT_TRUE(session.SetAirType(Rec("Jet One"), 2));
    ASSERT_TRUE(session.Save());
    for (const char* f : {"Jet/aircraft.cfg.klod.bak", "Jet/model/jet.mdl.klod.bak", "Jet/jet.air.klod.bak"})
        EXPECT_FALSE(FileExists(env.Aircraft(f))) << f;
}

TEST_F(AircraftEditor, ADamagedAirFileIsLeftAsItIs) {
    const std::string air = ReadFileText(env.Aircraft("Broken/kite.air"));
    tFSAircraft& kite = R("Broken Kite");
    EXPECT_EQ(kite.AirType, -1);
    // As if the type had been read: the damaged chain must still not be written.
    kite.AirType = 0;
    ASSERT_TRUE(session.SetAirType(Rec("Broken Kite"), 2));
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(ReadFileText(env.Aircraft("Broken/kite.air")), air);
    EXPECT_FALSE(R("Broken Kite").AirTypeChanged);
}

TEST_F(AircraftEditor, AMissingAirFileLeavesItsAircraftUnsavedWithTheErrorMessage) {
    ASSERT_TRUE(session.SetAirType(Rec("Prop Alpha"), 2));
    ASSERT_TRUE(session.SetText(Rec("Prop Alpha"), TextField::AtcId, "P1"));
    fs::remove(env.Aircraft("Prop/prop.air"));
    const std::string classFile = env.Program.Read("KLOD_AC.CFG");
    ui.ExpectMessageStyle(std::string(kSaveErrorText) + "*", MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(session.Save());
    ui.VerifyAllMet();
    EXPECT_NE(ui.Messages().back().find("File '" + MessagePath(env.Aircraft("Prop/prop.air")) +
                                        "' could not be written: the AIR file does not exist."),
              std::string::npos)
        << ui.Messages().back();
    // The aircraft's files are saved together: its aircraft.cfg stays as it
    // was. The class table, unchanged here, is saved on its own with its text.
    EXPECT_TRUE(R("Prop Alpha").AirTypeChanged);
    EXPECT_TRUE(R("Prop Alpha").CfgChanged);
    EXPECT_EQ(Cfg("Prop"), PropCfgText());
    EXPECT_FALSE(FileExists(env.Aircraft("Prop/aircraft.cfg.klod.bak")));
    EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), classFile);
    EXPECT_TRUE(session.Modified());
    EXPECT_FALSE(session.Saved());
}

// A class move changes KLOD_AC.CFG only. Beside an aircraft whose files are
// refused (the only aircraft changed), the class table is saved on its own
// and stays saved when the editor is closed without saving; where it cannot
// be saved either, the one message names it and why, beside the aircraft.
TEST(AircraftEditSession, AClassMoveBesideRefusedAircraftIsSavedOnItsOwnOrNamed) {
    struct Case {
        const char* name;
        bool missingAir;    // the Jet's .air file is gone, else its aircraft.cfg is marked read-only
        bool classRefused;  // KLOD_AC.CFG is marked read-only too
    };
    const Case cases[] = {
        {"aircraft.cfg marked read-only", false, false},
        {".air file missing", true, false},
        {"aircraft.cfg and KLOD_AC.CFG marked read-only", false, true},
        {".air file missing, KLOD_AC.CFG marked read-only", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AircraftEditEnv env;
        ScriptedUserInterface ui;
        FSAircraftEditSession session;
        ASSERT_TRUE(session.Open());
        const fs::path jetCfg = env.Aircraft("Jet/aircraft.cfg");
        const fs::path jetAir = env.Aircraft("Jet/jet.air");
        const fs::path classPath = env.Program.Path() / "KLOD_AC.CFG";
        const std::string classBefore = ReadFileText(classPath);
        const tClassTable tableBefore = gClassTable;
        ASSERT_TRUE(session.SetClass(RecordOf("Prop Alpha"), AircraftClass::LargeProp));
        const tClassTable moved = gClassTable;
        ASSERT_TRUE(session.SetText(RecordOf("Jet One"), TextField::AtcId, "N9"));
        std::string prompt = std::string(kSaveErrorText) + "\n\n" + kNotSavedText + "\nFile '";
        if (c.missingAir) {
            ASSERT_TRUE(session.SetAirType(RecordOf("Jet One"), 2));
            fs::remove(jetAir);
            prompt += MessagePath(jetAir) + "' could not be written: the AIR file does not exist.";
        } else {
            SaveRefusals::Apply(jetCfg, SaveRefusals::Kind::MarkedReadOnly);
            prompt += MessagePath(jetCfg) + "' could not be written: it is marked read-only.";
        }
        if (c.classRefused) {
            SaveRefusals::Apply(classPath, SaveRefusals::Kind::MarkedReadOnly);
            prompt += "\nFile '" + MessagePath(classPath) + "' could not be written: it is marked read-only.";
        }
        ui.ExpectMessageStyle(prompt, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(session.Save());
        ui.VerifyAllMet();
        EXPECT_EQ(ReadFileText(jetCfg), JetCfgText());
        EXPECT_TRUE(session.Modified());
        if (c.classRefused) {
            EXPECT_EQ(ReadFileText(classPath), classBefore);
        } else {
            EXPECT_NE(ReadFileText(classPath).find("[Large Prop,250,80,150,100,1000,0,,0,,0]\r\nDHC8\r\n"),
                      std::string::npos)
                << ReadFileText(classPath);
        }
        // Closed without saving: what was saved stays, the rest goes back; the
        // aircraft show the classes of the class table they go back to.
        session.RestoreSnapshots();
        EXPECT_EQ(gClassTable, c.classRefused ? tableBefore : moved);
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(RecordOf("Jet One"))].AtcId, "N100");
        EXPECT_EQ(gFSAircraft[static_cast<size_t>(RecordOf("Prop Alpha"))].ClassIndex,
                  c.classRefused ? AircraftClass::MidProp : AircraftClass::LargeProp);
    }
}

// Where KLOD_AC.CFG keeps the aircraft from being saved (a class entry that
// could not be read back, or the file refused), the one message says why and
// names every aircraft whose edits were not saved, hidden "~" variations too,
// each with its aircraft.cfg. No aircraft file changes, and the edits stay for
// the next Save, which writes them once the class table can be saved.
TEST(AircraftEditSession, AClassTableThatStopsTheSaveNamesTheAircraftEditsNotSaved) {
    struct Case {
        const char* name;
        bool unreadable;     // else KLOD_AC.CFG is marked read-only
        bool aircraftEdits;  // else only the class table is saved
    };
    const Case cases[] = {
        {"an entry that cannot be read back", true, true},
        {"KLOD_AC.CFG marked read-only", false, true},
        {"an entry that cannot be read back, no aircraft edited", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AircraftEditEnv env;
        ScriptedUserInterface ui;
        FSAircraftEditSession session;
        ASSERT_TRUE(session.Open());
        const fs::path classPath = env.Program.Path() / "KLOD_AC.CFG";
        const std::string classBefore = ReadFileText(classPath);
        const std::string propModel = ReadFileText(env.Aircraft("Prop/model/prop.mdl"));
        std::string unsaved;
        if (c.aircraftEdits) {
            ASSERT_TRUE(session.SetText(RecordOf("Jet One"), TextField::AtcId, "N9"));
            ASSERT_TRUE(session.SetText(RecordOf("~Jet Hidden"), TextField::Variation, "Green"));
            ASSERT_TRUE(session.SetRadius(RecordOf("Prop Alpha"), "12"));
            const std::string jet = MessagePath(env.Aircraft("Jet/aircraft.cfg"));
            unsaved = std::string("\n\n") + kNoAircraftSavedText + " " + kUnsavedAircraftText + "\n'Jet One' ('" +
                      jet + "')\n'~Jet Hidden' ('" + jet + "')\n'Prop Alpha' ('" +
                      MessagePath(env.Aircraft("Prop/aircraft.cfg")) + "')";
        }
        std::string prompt;
        if (c.unreadable) {
            // Put in behind the editor's back (its own edits refuse it).
            gClassTable.List(AircraftClass::MidProp).push_back(EntryNamed("[KITE"));
            prompt = "The entry '[KITE' of the class 'Mid Prop' begins with '['.\r\nThe file 'KLOD_AC.CFG' was not "
                     "written, since it could not be read back." + unsaved;
        } else {
            SaveRefusals::Apply(classPath, SaveRefusals::Kind::MarkedReadOnly);
            prompt = std::string(kSaveErrorText) + "\n\n" + kNotSavedText + "\nFile '" + MessagePath(classPath) +
                     "' could not be written: it is marked read-only." + unsaved;
        }
        ui.ExpectMessageStyle(prompt, MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(session.Save());
        ui.VerifyAllMet();
        EXPECT_EQ(ReadFileText(env.Aircraft("Jet/aircraft.cfg")), JetCfgText());
        EXPECT_EQ(ReadFileText(env.Aircraft("Prop/model/prop.mdl")), propModel);
        EXPECT_EQ(ReadFileText(classPath), classBefore);
        EXPECT_TRUE(session.Modified());
        EXPECT_FALSE(session.Saved());
        if (!c.aircraftEdits) continue;
        EXPECT_TRUE(gFSAircraft[static_cast<size_t>(RecordOf("Jet One"))].CfgChanged);
        EXPECT_TRUE(gFSAircraft[static_cast<size_t>(RecordOf("~Jet Hidden"))].CfgChanged);
        EXPECT_TRUE(gFSAircraft[static_cast<size_t>(RecordOf("Prop Alpha"))].RadiusChanged);
        // Once the class table can be saved, the next Save writes the edits kept.
        if (c.unreadable)
            gClassTable.List(AircraftClass::MidProp).pop_back();
        else
            fs::permissions(classPath, fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(session.Save());
        EXPECT_NE(ReadFileText(env.Aircraft("Jet/aircraft.cfg")).find("atc_id=N9\r\n"), std::string::npos);
        EXPECT_NE(ReadFileText(env.Aircraft("Prop/model/prop.mdl")), propModel);
    }
}

TEST_F(AircraftEditor, AnAircraftCfgThatCannotBeWrittenLeavesItsAircraftUnsavedAndTheOthersSaved) {
    // Broken comes first in the table, then Jet, then Prop.
    ASSERT_TRUE(session.SetText(Rec("Broken Kite"), TextField::AtcId, "K1"));
    ASSERT_TRUE(session.SetText(Rec("Jet Two"), TextField::AtcId, "N2"));
    ASSERT_TRUE(session.SetRadius(Rec("Jet Two"), "40"));
    ASSERT_TRUE(session.SetText(Rec("Prop Alpha"), TextField::AtcId, "P1"));
    ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), AircraftClass::LargeProp));
    const std::string model = ReadFileText(env.Aircraft("Jet/model/jet.mdl"));
    auto deny = FileFaults::DenyWritesUnder(env.Aircraft("Jet"));
    ui.ExpectMessageStyle(std::string(kSaveErrorText) + "\n\n" + kNotSavedText + "\n*", MsgStyle::vbCritical,
                          MsgResult::vbOK);
    EXPECT_FALSE(session.Save());
    ui.VerifyAllMet();
    EXPECT_NE(ui.Messages().back().find(env.Aircraft("Jet/aircraft.cfg").string()), std::string::npos);
    // The aircraft before and after the refused one are saved, with the class table.
    EXPECT_NE(Cfg("Broken").find("atc_id=K1\r\n"), std::string::npos);
    EXPECT_FALSE(R("Broken Kite").CfgChanged);
    EXPECT_NE(Cfg("Prop").find("atc_id=P1\r\n"), std::string::npos);
    EXPECT_FALSE(R("Prop Alpha").CfgChanged);
    EXPECT_NE(env.Program.Read("KLOD_AC.CFG").find("[Large Prop,250,80,150,100,1000,0,,0,,0]\r\nDHC8\r\n"),
              std::string::npos);
    // Every file of the refused aircraft is untouched, its flags kept.
    EXPECT_EQ(Cfg("Jet"), JetCfgText());
    EXPECT_EQ(ReadFileText(env.Aircraft("Jet/model/jet.mdl")), model);
    EXPECT_TRUE(R("Jet Two").CfgChanged);
    EXPECT_TRUE(R("Jet Two").RadiusChanged);
    // Memory keeps the edits; Save stays to be done, and the files written
    // count as saved for the aircraft lists.
    EXPECT_EQ(R("Jet Two").AtcId, "N2");
    EXPECT_TRUE(session.Modified());
    EXPECT_TRUE(session.Saved());
    // Undo goes back to what the files hold: the unsaved edits go, the saved stay.
    session.Undo();
    EXPECT_EQ(R("Jet Two").AtcId, "N200");
    EXPECT_EQ(R("Jet Two").Radius, 20);
    EXPECT_EQ(R("Prop Alpha").AtcId, "P1");
    EXPECT_EQ(R("Broken Kite").AtcId, "K1");
    EXPECT_EQ(gClassTable.List(AircraftClass::LargeProp).at(0).Id, "DHC8");
}

// Each aircraft.cfg is a file of its own: after "Assign Parking Codes/Types"
// over 109 aircraft, one aircraft.cfg marked read-only is left as it was with
// its changes kept for the next Save, every other one is saved, and one
// message names the file not saved and why.
TEST_F(AircraftEditor, AReadOnlyAircraftCfgLeavesOnlyItselfUnsavedAfterTheParkingAssignment) {
    constexpr int32_t kCount = 109;
    constexpr int32_t kReadOnly = 13;
    auto folder = [](int32_t n) {
        std::string name = std::to_string(n);
        return "AI" + std::string(3 - name.size(), '0') + name;
    };
    auto text = [](int32_t n) {
        return "[fltsim.0]\r\ntitle=AI " + std::to_string(n) +
               "\r\natc_airline=Alpha\r\n\r\n[General]\r\natc_model=B737\r\n";
    };
    for (int32_t n = 0; n < kCount; ++n) AircraftFixtures::WriteFile(env.Aircraft(folder(n) + "/aircraft.cfg"), text(n));
    const fs::path locked = env.Aircraft(folder(kReadOnly) + "/aircraft.cfg");
    ASSERT_TRUE(session.Open());
    // The fixture's own aircraft beside the 109 are counted as the assignment
    // leaves them (no parking set, no airline, no class types, values kept).
    ui.ExpectMessage(
        "Assigned ATC parking codes to 110 and ATC parking types to 112 of 114 aircraft." + kOneHidden + "\n\n"
        "Parking codes not assigned to 1 aircraft whose airline no set in 'KLOD_PS.cfg' names. "
        "Add a set for each of their airlines (1): Gamma.\n\n"
        "Parking codes not assigned to 2 aircraft without an airline.\n\n"
        "Parking types left empty for 1 aircraft whose class has none.\n\n"
        "Left as they were: the parking codes of 1 aircraft and the parking types of 1 aircraft that already had "
        "them.");
    ASSERT_TRUE(session.AssignParkingToAll([](ParkingMode& m, bool& only) {
        m = ParkingMode::CodesAndTypes;
        only = true;
        return true;
    }));
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    ui.ExpectMessageStyle(std::string(kSaveErrorText) + "\n\n" + kNotSavedText + "\nFile '" + MessagePath(locked) +
                              "' could not be written: it is marked read-only.",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(session.Save());
    ui.VerifyAllMet();
    const std::string lines = "atc_parking_types=GATE_HEAVY\r\natc_parking_codes=AAA,BBB\r\n";
    for (int32_t n = 0; n < kCount; ++n) {
        SCOPED_TRACE(n);
        const std::string saved = Cfg(folder(n));
        const tFSAircraft& r = R("AI " + std::to_string(n));
        if (n == kReadOnly) {
            EXPECT_EQ(saved, text(n));
            EXPECT_TRUE(r.CfgChanged);
            EXPECT_EQ(r.AtcParkingCodes, "AAA,BBB");
        } else {
            EXPECT_NE(saved.find("atc_airline=Alpha\r\n" + lines), std::string::npos) << saved;
            EXPECT_FALSE(r.CfgChanged);
        }
    }
    EXPECT_NE(Cfg("Jet").find("title=Jet Two\r\n"), std::string::npos);
    EXPECT_NE(Cfg("Jet").find("atc_parking_codes=BET\r\n"), std::string::npos);
    EXPECT_TRUE(session.Modified());
    // Writable again, the next Save writes the one left.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(session.Save());
    EXPECT_NE(Cfg(folder(kReadOnly)).find("atc_airline=Alpha\r\n" + lines), std::string::npos);
    EXPECT_FALSE(session.Modified());
}

// One aircraft's files (aircraft.cfg, model, .air) and KLOD_AC.CFG are one
// save: whichever of them is refused (marked read-only, a FIFO or a folder in
// its place, a folder that takes no new file), no file of the aircraft
// changes, no temp file or backup is left behind, the message names the file
// and why, and the edits stay to be saved again. A file marked read-only is
// refused even by a run as root. The class table refused saves nothing; with
// the aircraft refused it is saved on its own (a class move is never lost
// unnamed). Once the file takes a save again, the next Save writes all four.
TEST(AircraftEditSession, OneAircraftsFilesAreSavedTogetherOrNotAtAllAndTheClassTableWithThemOrOnItsOwn) {
    struct File {
        const char* name;
        std::function<fs::path(const AircraftEditEnv&)> path;
    };
    const File files[] = {
        {"aircraft.cfg", [](const AircraftEditEnv& e) { return e.Aircraft("Jet/aircraft.cfg"); }},
        {"model", [](const AircraftEditEnv& e) { return e.Aircraft("Jet/model/jet.mdl"); }},
        {".air", [](const AircraftEditEnv& e) { return e.Aircraft("Jet/jet.air"); }},
        {"KLOD_AC.CFG", [](const AircraftEditEnv& e) { return e.Program.Path() / "KLOD_AC.CFG"; }},
    };
    struct Way {
        std::optional<SaveRefusals::Kind> kind;  // none: its folder takes no new file
        std::string name;
        std::string reason;
    };
    std::vector<Way> ways;
    for (const SaveRefusals::Refusal& r : SaveRefusals::All()) ways.push_back({r.kind, r.name, r.reason});
    ways.push_back({std::nullopt, "folder takes no new file", "no file can be made in its folder"});
    for (const File& file : files) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(file.name) + ", " + way.name);
            AircraftEditEnv env;
            ScriptedUserInterface ui;
            FSAircraftEditSession session;
            ASSERT_TRUE(session.Open());
            ASSERT_TRUE(session.SetText(RecordOf("Jet One"), TextField::AtcId, "N9"));
            ASSERT_TRUE(session.SetRadius(RecordOf("Jet One"), "25"));
            ASSERT_TRUE(session.SetAirType(RecordOf("Jet One"), 2));
            ASSERT_TRUE(session.SetClass(RecordOf("Prop Alpha"), AircraftClass::LargeProp));
            std::vector<std::string> before;
            for (const File& f : files) before.push_back(ReadFileText(f.path(env)));
            const fs::path target = file.path(env);
            // The cfg and the .air share a folder: a folder that takes no new
            // file refuses the first of them given.
            if (!way.kind && target.filename() == "jet.air") continue;
            FileFaults::Guard deny;
            if (way.kind)
                SaveRefusals::Apply(target, *way.kind);
            else
                deny = FileFaults::DenyWritesUnder(target.parent_path());
            const auto aircraftBefore = SaveRefusals::Snapshot(env.AircraftFolder());
            const auto programBefore = SaveRefusals::Snapshot(env.Program.Path());
            ui.ExpectMessageStyle(std::string(kSaveErrorText) + "*", MsgStyle::vbCritical, MsgResult::vbOK);
            EXPECT_FALSE(session.Save());
            ui.VerifyAllMet();
            ASSERT_FALSE(ui.Messages().empty());
            EXPECT_NE(ui.Messages().back().find("File '" + MessagePath(target) + "' could not be written: " +
                                                way.reason),
                      std::string::npos)
                << ui.Messages().back();
            EXPECT_EQ(SaveRefusals::Snapshot(env.AircraftFolder()), aircraftBefore);
            auto programAfter = SaveRefusals::Snapshot(env.Program.Path());
            if (target.filename() != "KLOD_AC.CFG") {
                // Saved on its own, with the class move and nothing else,
                // leaving its one-time backup of the text before.
                EXPECT_NE(ReadFileText(env.Program.Path() / "KLOD_AC.CFG")
                              .find("[Large Prop,250,80,150,100,1000,0,,0,,0]\r\nDHC8\r\n"),
                          std::string::npos);
                programAfter["KLOD_AC.CFG"] = programBefore.at("KLOD_AC.CFG");
                EXPECT_EQ(programAfter["KLOD_AC.CFG.klod.bak"], programBefore.at("KLOD_AC.CFG"));
                programAfter.erase("KLOD_AC.CFG.klod.bak");
            }
            EXPECT_EQ(programAfter, programBefore);
            EXPECT_TRUE(session.Modified());
            EXPECT_FALSE(session.Saved());
            // Writable again, the next Save writes all four.
            deny = FileFaults::Guard();
            if (way.kind == SaveRefusals::Kind::MarkedReadOnly) {
                fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
            } else if (way.kind) {
                fs::remove_all(target);
                AircraftFixtures::WriteFile(target, before[static_cast<size_t>(&file - files)]);
            }
            ASSERT_TRUE(session.Save());
            for (size_t k = 0; k < std::size(files); ++k)
                EXPECT_NE(ReadFileText(files[k].path(env)), before[k]) << files[k].name;
        }
    }
}

// An aircraft.cfg saved with a UTF-8 byte-order mark keeps it: a save whose
// only edit was taken back leaves the very same bytes, and an edit changes
// its own line and nothing else.
TEST_F(AircraftEditor, AByteOrderMarkStaysAndOnlyTheEditedLineChanges) {
    const std::string marked = "\xEF\xBB\xBF" + JetCfgText();
    AircraftFixtures::WriteFile(env.Aircraft("Jet/aircraft.cfg"), marked);
    ASSERT_TRUE(session.Open());
    ASSERT_TRUE(session.SetText(Rec("Jet One"), TextField::AtcId, "N999"));
    ASSERT_TRUE(session.SetText(Rec("Jet One"), TextField::AtcId, "N100"));
    ASSERT_TRUE(R("Jet One").CfgChanged);  // written again, with its old values
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(Cfg("Jet"), marked);
    ASSERT_TRUE(session.SetText(Rec("Jet One"), TextField::AtcId, "N999"));
    ASSERT_TRUE(session.Save());
    std::string expected = marked;
    expected.replace(expected.find("atc_id=N100"), 11, "atc_id=N999");
    EXPECT_EQ(Cfg("Jet"), expected);
}

TEST_F(AircraftEditor, AClassFileThatCannotBeWrittenFailsTheSaveWithItsName) {
    ASSERT_TRUE(session.SetClass(Rec("Prop Alpha"), AircraftClass::LargeProp));
    auto deny = FileFaults::DenyWritesUnder(env.Program.Path());
    ui.ExpectMessage(std::string(kSaveErrorText) + "*");
    EXPECT_FALSE(session.Save());
    ui.VerifyAllMet();
    EXPECT_NE(ui.Messages().back().find(MessagePath(env.Program.Path() / "KLOD_AC.CFG")), std::string::npos);
    EXPECT_TRUE(session.Modified());
    EXPECT_FALSE(session.Saved());
}

TEST_F(AircraftEditor, NothingFlaggedStillRewritesTheClassTableAndCountsAsSaved) {
    fs::remove(env.Program.Path() / "KLOD_AC.CFG");
    EXPECT_TRUE(session.Save());
    EXPECT_TRUE(session.Saved());
    EXPECT_NE(env.Program.Read("KLOD_AC.CFG").find("DHC8"), std::string::npos);
    EXPECT_EQ(Cfg("Jet"), JetCfgText());
    EXPECT_FALSE(FileExists(env.Aircraft("Jet/aircraft.cfg.klod.bak")));
}

TEST_F(AircraftEditor, AValueWithALineBreakThatReachedTheRecordIsNeverWritten) {
    // Set behind the editor's back (the edits refuse it).
    R("Jet One").AtcAirline = "Alpha\r\n[fltsim.9]";
    R("Jet One").CfgChanged = true;
    ui.ExpectMessage(std::string(kSaveErrorText) + "*");
    EXPECT_FALSE(session.Save());
    ui.VerifyAllMet();
    EXPECT_EQ(Cfg("Jet"), JetCfgText());
}

TEST_F(AircraftEditor, AReopeningStartsUnsaved) {
    ASSERT_TRUE(session.Save());
    EXPECT_TRUE(session.Saved());
    ASSERT_TRUE(session.Open());
    EXPECT_FALSE(session.Saved());
}

// A value that belongs to the whole aircraft.cfg reaches every variation of the
// file, the hidden "~" ones too: the parking assignment flags the hidden one,
// and its save must not write the old value back over the typed one.
TEST_F(AircraftEditor, AFileWideValueIsSavedOverAHiddenVariationFlaggedByTheParkingAssignment) {
    struct Case {
        const char* Key;
        std::function<bool(int32_t)> Edit;
        std::function<std::string(const tFSAircraft&)> Value;
        std::string Expected;
    };
    const Case cases[] = {
        {"cruise_speed", [&](int32_t i) { return session.SetSpeed(i, "500"); },
         [](const tFSAircraft& r) { return IntText(r.CfgCruiseSpeed); }, "500"},
        // A model of a class with parking types, which the assignment gives the hidden variation.
        {"atc_model", [&](int32_t i) { return session.SetAtcModel(i, "DHC8-300"); },
         [](const tFSAircraft& r) { return r.AtcModel; }, "DHC8-300"},
        {"atc_type", [&](int32_t i) { return session.SetAtcType(i, "AIRBUS"); },
         [](const tFSAircraft& r) { return r.AtcType; }, "AIRBUS"},
        {"Performance", [&](int32_t i) { return session.SetPerformance(i, "Slow\\nand steady"); },
         [](const tFSAircraft& r) { return r.Performance; }, "Slow\\nand steady"},
    };
    const fs::path jet = env.Aircraft("Jet/aircraft.cfg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        AircraftFixtures::WriteFile(jet, JetCfgText());
        ASSERT_TRUE(session.Open());
        ASSERT_TRUE(c.Edit(Rec("Jet One")));
        ui.ExpectMessage("Assigned ATC parking codes to *");
        ASSERT_TRUE(session.AssignParkingToAll([](ParkingMode& m, bool& only) {
            m = ParkingMode::CodesAndTypes;
            only = true;
            return true;
        }));
        ASSERT_TRUE(R("~Jet Hidden").CfgChanged);
        int32_t variations = 0;
        for (const tFSAircraft& r : gFSAircraft)
            if (r.CfgPath == jet) {
                ++variations;
                EXPECT_EQ(c.Value(r), c.Expected) << r.Title;
            }
        EXPECT_EQ(variations, 3);
        ASSERT_TRUE(session.Save());
        ui.VerifyAllMet();
        // Scanned again, the file holds the typed value for every variation.
        ASSERT_TRUE(session.Open());
        variations = 0;
        for (const tFSAircraft& r : gFSAircraft)
            if (r.CfgPath == jet) {
                ++variations;
                EXPECT_EQ(c.Value(r), c.Expected) << r.Title;
            }
        EXPECT_EQ(variations, 3);
    }
}

// Two aircraft folders whose names differ only in case are two files where the
// file system tells case: a value shared by one file never reaches the other,
// and each file is saved with its own values. One file reached by two
// spellings (a linked folder) is one file.
TEST_F(AircraftEditor, TwoSpellingsOfAPathAreOneFileOnlyWhenTheyNameOneFileOnDisk) {
    const fs::path upper = env.Aircraft("Twin/aircraft.cfg");
    const fs::path lower = env.Aircraft("twin/aircraft.cfg");
    AircraftFixtures::WriteFile(upper, PropCfgText());
    AircraftFixtures::WriteFile(lower, "[fltsim.0]\r\ntitle=Lower Twin\r\nsim=prop\r\n\r\n[General]\r\n"
                                       "atc_model=DHC8\r\n\r\n[Reference Speeds]\r\ncruise_speed=270\r\n");
    if (fs::equivalent(upper, lower)) GTEST_SKIP() << "this file system ignores case";
    fs::create_directory_symlink(env.Aircraft("Jet"), env.Aircraft("JetLink"));
    EXPECT_TRUE(SameFile(env.Aircraft("JetLink/aircraft.cfg"), env.Aircraft("Jet/aircraft.cfg")));
    EXPECT_FALSE(SameFile(upper, lower));
    ASSERT_TRUE(session.Open());
    int32_t upperRec = -1, lowerRec = -1;
    for (size_t i = 0; i < gFSAircraft.size(); ++i) {
        if (gFSAircraft[i].CfgPath == upper) upperRec = static_cast<int32_t>(i);
        if (gFSAircraft[i].CfgPath == lower) lowerRec = static_cast<int32_t>(i);
    }
    ASSERT_GE(upperRec, 0);
    ASSERT_GE(lowerRec, 0);
    ASSERT_TRUE(session.SetSpeed(upperRec, "310"));
    ASSERT_TRUE(session.SetAtcModel(upperRec, "A320"));
    EXPECT_EQ(gFSAircraft[static_cast<size_t>(lowerRec)].CfgCruiseSpeed, 270);
    EXPECT_EQ(gFSAircraft[static_cast<size_t>(lowerRec)].AtcModel, "DHC8");
    // A record that reaches the Jet file through the link shares its values.
    gFSAircraft[static_cast<size_t>(Rec("Jet Two"))].CfgPath = env.Aircraft("JetLink/aircraft.cfg");
    ASSERT_TRUE(session.SetSpeed(Rec("Jet One"), "455"));
    EXPECT_EQ(R("Jet Two").CfgCruiseSpeed, 455);
    ASSERT_TRUE(session.Save());
    EXPECT_NE(ReadFileText(upper).find("cruise_speed=310\r\n"), std::string::npos);
    EXPECT_NE(ReadFileText(lower).find("cruise_speed=270\r\n"), std::string::npos);
    EXPECT_NE(ReadFileText(lower).find("atc_model=DHC8\r\n"), std::string::npos);
    EXPECT_NE(Cfg("Jet").find("cruise_speed=455\r\n"), std::string::npos);
}

// A value the scan would give back otherwise (without its enclosing quotes,
// or cut at a ";" that no pair of quotes can hold) is refused with a message,
// in every text field of the editor, as a line break is; accepted values, a
// ";" among them, read back as typed.
TEST_F(AircraftEditor, TextsAircraftCfgWouldGiveBackOtherwiseAreRefused) {
    struct Case {
        const char* Name;
        std::function<bool(int32_t, const std::string&)> Set;
        std::function<std::string(const tFSAircraft&)> Value;
    };
    const Case fields[] = {
        {"title", [&](int32_t i, const std::string& t) { return session.SetText(i, TextField::Title, t); },
         [](const tFSAircraft& r) { return r.Title; }},
        {"ui_type", [&](int32_t i, const std::string& t) { return session.SetText(i, TextField::UiType, t); },
         [](const tFSAircraft& r) { return r.UiType; }},
        {"description", [&](int32_t i, const std::string& t) { return session.SetDescription(i, t); },
         [](const tFSAircraft& r) { return r.Description; }},
        {"atc_airline", [&](int32_t i, const std::string& t) { return session.SetAirline(i, t); },
         [](const tFSAircraft& r) { return r.AtcAirline; }},
        {"atc_model", [&](int32_t i, const std::string& t) { return session.SetAtcModel(i, t); },
         [](const tFSAircraft& r) { return r.AtcModel; }},
        {"atc_type", [&](int32_t i, const std::string& t) { return session.SetAtcType(i, t); },
         [](const tFSAircraft& r) { return r.AtcType; }},
        {"atc_parking_codes", [&](int32_t i, const std::string& t) { return session.SetParkingCodes(i, t, {}); },
         [](const tFSAircraft& r) { return r.AtcParkingCodes; }},
        {"atc_parking_types", [&](int32_t i, const std::string& t) { return session.SetParkingTypes(i, t); },
         [](const tFSAircraft& r) { return r.AtcParkingTypes; }},
    };
    const char* const refused[] = {"\"Boeing\"", "'Boeing'", " \"Boeing\" ", "A \"B\" 'C'; D"};
    for (const Case& f : fields) {
        SCOPED_TRACE(f.Name);
        const int32_t i = Rec("Prop Alpha");
        const std::string before = f.Value(gFSAircraft[static_cast<size_t>(i)]);
        for (const char* text : refused) {
            ui.ExpectMessageStyle(kCfgValueRefused, MsgStyle::vbExclamation, MsgResult::vbOK);
            EXPECT_FALSE(f.Set(i, text)) << text;
            EXPECT_EQ(f.Value(gFSAircraft[static_cast<size_t>(i)]), before) << text;
        }
        ui.VerifyAllMet();
        // Quotes inside the text, a "/" comment mark the scan does not cut at,
        // and a ";" (kept between quotes of a kind the text does not hold).
        const std::string name = f.Name;
        for (const std::string& kept :
             {"Prop \"Q\" " + name + " // x", "Boeing ; " + name, name + ";", "Prop; \"Q\" " + name}) {
            SCOPED_TRACE(kept);
            const bool title = name == "title";
            // Such a title cannot go into a plan, which the user is told.
            if (title) ui.ExpectMessageStyle(kTitleNotForPlans, MsgStyle::vbInformation, MsgResult::vbOK);
            ASSERT_TRUE(f.Set(Rec("Prop Alpha"), kept));
            ui.VerifyAllMet();
            ASSERT_TRUE(session.Save());
            ASSERT_TRUE(session.Open());
            EXPECT_EQ(f.Value(gFSAircraft[static_cast<size_t>(Rec(title ? kept : "Prop Alpha"))]), kept);
            if (title) {
                ASSERT_TRUE(session.SetText(Rec(kept), TextField::Title, "Prop Alpha"));
                ASSERT_TRUE(session.Save());
                ASSERT_TRUE(session.Open());
            }
        }
    }
    EXPECT_FALSE(session.Modified());
}

// A scan that finds nothing opens nothing, says why, and keeps the table the
// aircraft trees were built from.
TEST(AircraftEditSession, NoInstalledAircraftOpensNothingSaysWhyAndKeepsTheTable) {
    AircraftEditEnv env;
    gFSAircraft.assign(2, tFSAircraft{});
    gFSAircraft[0].Title = "Kept One";
    gFSAircraft[1].Title = "Kept Two";
    gFSAircraftProblems = true;
    fs::remove_all(env.AircraftFolder());
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle(kNoAircraftFound, MsgStyle::vbExclamation, MsgResult::vbOK);
    FSAircraftEditSession session;
    EXPECT_FALSE(session.Open());
    ui.VerifyAllMet();
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_EQ(ui.BusyDepth(), 0);
    ASSERT_EQ(gFSAircraft.size(), 2u);
    EXPECT_EQ(gFSAircraft[0].Title, "Kept One");
    EXPECT_EQ(gFSAircraft[1].Title, "Kept Two");
    EXPECT_TRUE(gFSAircraftProblems);
}

}  // namespace
