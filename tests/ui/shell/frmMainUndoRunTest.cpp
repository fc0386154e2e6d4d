// Tools > Undo takes back the last change to the whole plan, or the run of
// single-flight edits made since the last change of any other kind, and
// nothing before it: random sequences of the user's commands against a model
// that says what Undo gives back at each step, and the paths one by one.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AircraftFixtures.h"
#include "PlanFixtures.h"
#include "core/model/AirlineConfig.h"
#include "ui/MainWindowFixture.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/search/FoundFlights.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/simulator/SceneryAirports.h"
#include "core/shuffle/AircraftTree.h"
#include "ui/aircraftedit/frmAircraftEdit.h"
#include "ui/flightedit/frmFlightEdit.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"
#include "ui/shuffle/ShufflePage.h"
#include "ui/timetable/TimetablePage.h"

namespace {

// The flights and the plan aircraft: what Undo puts back.
struct PlanState {
    std::vector<tFlight> Flights;
    std::vector<tPlanAircraft> Aircraft;
};

PlanState PlanNow() { return {gFlights, gPlanAircraft}; }

// How the plan differs from `want`, in words; empty when it holds the same.
std::string Difference(const PlanState& want) {
    if (gFlights.size() != want.Flights.size())
        return std::to_string(gFlights.size()) + " flights, not " + std::to_string(want.Flights.size());
    for (size_t i = 0; i < gFlights.size(); ++i)
        if (!PlanFixtures::SameFlight(gFlights[i], want.Flights[i]))
            return "flight " + std::to_string(i) + (gFlights[i].Removed ? " (removed) " : " ") +
                   modConfig::FlightLine(gFlights[i]) + ", not" + (want.Flights[i].Removed ? " (removed) " : " ") +
                   modConfig::FlightLine(want.Flights[i]);
    if (gPlanAircraft.size() != want.Aircraft.size())
        return std::to_string(gPlanAircraft.size()) + " plan aircraft, not " + std::to_string(want.Aircraft.size());
    for (size_t i = 0; i < gPlanAircraft.size(); ++i) {
        const tPlanAircraft& a = gPlanAircraft[i];
        const tPlanAircraft& b = want.Aircraft[i];
        if (a.AircraftId != b.AircraftId || a.Title != b.Title || a.CruiseSpeed != b.CruiseSpeed ||
            a.Comments != b.Comments)
            return "plan aircraft " + std::to_string(i) + " (" + a.AircraftId + " " + a.Title + " " + a.CruiseSpeed +
                   ", not " + b.AircraftId + " " + b.Title + " " + b.CruiseSpeed + ")";
    }
    return {};
}

// What Undo gives back, as the user was told: a change to the whole plan is
// taken back alone; single-flight edits are taken back together, to before
// the first of them since any other change, Undo or open.
class UndoModel {
public:
    void WholePlanChange(const PlanState& before) {
        undo_ = before;
        singleRun_ = false;
    }
    void SingleFlightEdit(const PlanState& before) {
        if (undo_ && singleRun_) return;
        undo_ = before;
        singleRun_ = true;
    }
    // Undo: what comes back (nothing when Undo has nothing to take back).
    std::optional<PlanState> Undo() {
        std::optional<PlanState> back = std::move(undo_);
        undo_.reset();
        singleRun_ = false;
        return back;
    }
    void Opened() {
        undo_.reset();
        singleRun_ = false;
    }
    bool CanUndo() const { return undo_.has_value(); }

private:
    std::optional<PlanState> undo_;
    bool singleRun_ = false;
};

// The small plan opened with its three aircraft installed (of types whose
// class the shipped class table knows, flying for one airline), and the
// scenery of its four airports, so that the shuffle can run.
class UndoRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path install = env.Work.Path() / "FS";
        const std::vector<std::string> titles = MainWindowEnv::SmallPlanTitles();
        const char* const models[] = {"B738", "A320", "DH8D"};
        for (size_t i = 0; i < titles.size(); ++i)
            AircraftFixtures::WriteFile(install / "Aircraft" / ("Plane" + std::to_string(i + 1)) / "aircraft.cfg",
                                        "[fltsim.0]\r\ntitle=" + titles[i] +
                                            "\r\natc_airline=Quell Air\r\nui_manufacturer=Maker\r\n"
                                            "ui_type=Type\r\natc_model=" + models[i % 3] +
                                            "\r\n\r\n[General]\r\natc_type=Jet\r\n");
        AircraftFixtures::PointSimulatorAt(env.Store, 1, install.string());
        AircraftFixtures::PointSimulatorAt(env.Store, 2, install.string());
        plan = env.WritePlan();
        ASSERT_TRUE(w.Form_Load());
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
        gUndoOn = true;
        // A rule for the installed aircraft's airline, so that the shuffle gives them flights.
        env.Program.WriteConfig("KLOD_AL.CFG", "[GLOBAL]\nQuell Air,100\n");
        ASSERT_TRUE(modConfig::LoadAirlineCfg());
    }
    void TearDown() override {
        frmFlightEdit::SetScript(nullptr);
        SetModalRunner(nullptr);
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
    }

    static void KnowScenery() {
        gSceneryAirports.clear();
        for (const char* icao : {"KLAX", "KSFO", "KSEA", "EGLL"}) {
            tSceneryAirport a;
            a.Icao = icao;
            a.Region = "North America";
            a.Country = "USA";
            a.LongestRunway1 = a.LongestRunway2 = 9000;
            a.RunwaySurface1 = a.RunwaySurface2 = 1;
            a.MaxParkingRadius = 40;
            gSceneryAirports.push_back(a);
        }
        gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
    }

    // ---- changes to the whole plan -----------------------------------------------

    // Shuffle with the installed aircraft of `titles` ticked.
    void Shuffle(const std::vector<std::string>& titles) {
        KnowScenery();
        ShuffleController* c = w.Shuffle();
        c->ShuffleTree().DeselectAll();
        for (const std::string& title : titles) {
            const int32_t node = c->ShuffleTree().Find(modAircraftTrees::AircraftKey(title));
            ASSERT_GE(node, 0) << title;
            c->ShuffleTree().SetChecked(node, true);
            c->tvShuffleAircraft_NodeCheck(node);
        }
        env.UI.ExpectMessageStyle("*", MsgStyle::vbQuestion, MsgResult::vbOK);
        w.picShuffle->cmdShuffle->click();
    }
    // Move of every plan aircraft's legs from one airport to another.
    void Move(const std::string& source, const std::string& destination) {
        ShuffleController* c = w.Shuffle();
        c->MoveTree().DeselectAll();
        for (const tPlanAircraft& a : gPlanAircraft) {
            const int32_t node = c->MoveTree().Find(modAircraftTrees::AircraftKey(a.Title));
            if (node < 0) continue;
            c->MoveTree().SetChecked(node, true);
            c->tvMoveAircrafts_NodeCheck(node);
        }
        w.picMove->cmSource->setCurrentText(QString::fromStdString(source));
        w.picMove->cmDest->setCurrentText(QString::fromStdString(destination));
        env.UI.ExpectMessage("Successfully moved *");
        w.picMove->cmdMove->click();
    }
    // A plan tool of the Tools menu that asks nothing.
    void Tool(const char* item) {
        env.UI.ExpectMessage("Successfully *");
        QAction* action = w.findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    // The Flightplan Aircraft Editor: a new cruise speed for its first entry, then OK.
    void AircraftEditorSpeed(const std::string& speed) {
        SetModalRunner([](QDialog* d) {
            auto* e = qobject_cast<frmAircraftEdit*>(d);
            if (!e) return d->result();
            e->cmdSpeed->click();
            e->cmdSave->click();
            return d->result();
        });
        env.UI.ExpectInput(speed);
        w.mnuToolsEditPlanAircraft->trigger();
        SetModalRunner(nullptr);
    }

    // ---- single-flight edits -------------------------------------------------------

    // The EXPORT list with every flight of the plan not removed, as a search lists them.
    void ListPlan() {
        ExportPage* page = w.picExport;
        ClearFoundFlights();
        for (size_t i = 0; i < gFlights.size(); ++i)
            if (!gFlights[i].Removed) AddFoundFlight(static_cast<int32_t>(i));
        page->previewModel->FillFromResult("GMT", false);
        page->EnableResultCommands();
    }
    // The row of the EXPORT list that shows the plan flight at `position`.
    int RowOfPlanFlight(int32_t position) {
        ExportPreviewModel& model = *w.picExport->previewModel;
        for (int r = 0; r < model.rowCount(); ++r)
            if (PlanPositionOfFound(model.TagOf(r)) == position) return r;
        return -1;
    }
    void SelectExportRow(int row) {
        QTableView* list = w.picExport->lvExPreview;
        list->selectionModel()->setCurrentIndex(w.picExport->previewModel->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The flight editor, scripted: a new tail number and OK, or Cancel.
    static void ScriptEditor(std::optional<std::string> registration) {
        frmFlightEdit::SetScript([registration](modFlightEdit::FlightEditSession& s) {
            if (!registration) {
                s.Cancel();
                return;
            }
            s.CheckRange = s.CheckLevels = s.CheckTimes = false;
            s.SetRegistrationText(*registration);
            s.CommitRegistration();
            s.Ok();
        });
    }
    // EXPORT: Add, the editor says OK (or Cancel).
    void Add(std::optional<std::string> registration) {
        ListPlan();
        ScriptEditor(registration);
        w.picExport->cmdAddFlight->click();
    }
    // EXPORT: Edit of the plan flight at `position`.
    void Edit(int32_t position, std::optional<std::string> registration) {
        ListPlan();
        const int row = RowOfPlanFlight(position);
        ASSERT_GE(row, 0);
        SelectExportRow(row);
        ScriptEditor(registration);
        w.picExport->cmdEditFlight->click();
    }
    // EXPORT: Delete of the plan flight at `position`, answered Yes.
    void Delete(int32_t position) {
        ListPlan();
        const int row = RowOfPlanFlight(position);
        ASSERT_GE(row, 0);
        SelectExportRow(row);
        env.UI.ExpectMessage("Are you sure to remove the 1 selected flight from the Flightplan?", MsgResult::vbYes);
        w.picExport->cmdDeleteFlight->click();
    }
    // TIMETABLE: the week at KLAX, the editor on the first row's
    // flight. False when the list has no row.
    bool TimetableEdit(std::optional<std::string> registration) {
        TimetablePage* page = w.picTimetable;
        page->DateTimeText = [] { return std::string("12/12/2026 23:59"); };
        w.SelectTab("TIMETABLE");
        page->txtTTAirport->setText("KLAX");
        page->cmTTDay->setCurrentText("#Week#");
        page->cmdTTShow->click();
        if (page->timetableModel->rowCount() == 0) return false;
        page->lvTimetable->selectionModel()->setCurrentIndex(
            page->timetableModel->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ScriptEditor(registration);
        page->lvTimetable->doubleClicked(page->lvTimetable->currentIndex());
        return true;
    }

    // ---- Undo, Save, Open ------------------------------------------------------------

    void Undo() {
        if (w.mnuToolsUndo->isEnabled()) env.UI.ExpectMessage("Successfully completed undo.");
        w.mnuToolsUndo->trigger();
    }
    void Save() {
        if (!w.mnuFileSave->isEnabled()) return;
        env.UI.ExpectMessage("Successfully saved modified Flightplan.");
        w.mnuFileSave->trigger();
    }
    void Open() {
        if (gPlanModified) env.UI.ExpectMessage("Save the modified Flightplan?", MsgResult::vbNo);
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
    }

    MainWindowEnv env;
    std::filesystem::path plan;
    frmMain w;

    // Positions of the plan flights not removed.
    static std::vector<int32_t> LiveFlights() {
        std::vector<int32_t> live;
        for (size_t i = 0; i < gFlights.size(); ++i)
            if (!gFlights[i].Removed) live.push_back(static_cast<int32_t>(i));
        return live;
    }
};

// The case of the report: shuffle, delete one found flight, Undo. The
// shuffle's result comes back with that flight, and a second Undo has nothing
// left to take back.
TEST_F(UndoRun, UndoAfterADeleteAfterAShuffleGivesBackTheShufflesResult) {
    Random::Seed(5);
    Shuffle(MainWindowEnv::SmallPlanTitles());
    const PlanState shuffled = PlanNow();
    const std::vector<int32_t> live = LiveFlights();
    ASSERT_FALSE(live.empty());
    Delete(live.front());
    ASSERT_TRUE(gFlights[static_cast<size_t>(live.front())].Removed);
    Undo();
    EXPECT_EQ(Difference(shuffled), "");
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
    env.UI.VerifyAllMet();
}

// Each change to the whole plan, then each single-flight edit twice, then
// Undo: the plan is as the change left it; a single-flight edit the user
// cancelled leaves Undo as it was.
TEST_F(UndoRun, UndoTakesBackTheEditsAfterAChangeToTheWholePlanAndKeepsTheChange) {
    struct WholeChange {
        const char* Name;
        std::function<void()> Run;
    };
    const WholeChange changes[] = {
        {"shuffle", [this] { Shuffle(MainWindowEnv::SmallPlanTitles()); }},
        {"move", [this] { Move("KSFO", "EGLL"); }},
        {"Remove char '-'", [this] { Tool("mnuToolsRemoveMinus"); }},
        {"Correct Flight Times", [this] { Tool("mnuToolsCheckFT"); }},
        {"Flightplan Aircraft Editor", [this] { AircraftEditorSpeed("321"); }},
    };
    struct SingleEdit {
        const char* Name;
        std::function<void(std::optional<std::string>)> Run;
    };
    const SingleEdit edits[] = {
        {"EXPORT Add", [this](std::optional<std::string> r) { Add(r); }},
        {"EXPORT Edit", [this](std::optional<std::string> r) { Edit(LiveFlights().front(), r); }},
        {"EXPORT Delete",
         [this](std::optional<std::string> r) {
             if (r) Delete(LiveFlights().front());
         }},
        {"TIMETABLE edit", [this](std::optional<std::string> r) { ASSERT_TRUE(TimetableEdit(r)); }},
    };
    for (const WholeChange& change : changes) {
        for (const SingleEdit& edit : edits) {
            SCOPED_TRACE(std::string(change.Name) + ", then " + edit.Name);
            Open();
            Random::Seed(11);
            change.Run();
            ASSERT_TRUE(w.mnuToolsUndo->isEnabled());
            const PlanState changed = PlanNow();
            // Cancelled: nothing changes, Undo would still take back the change.
            edit.Run(std::nullopt);
            EXPECT_EQ(Difference(changed), "");
            edit.Run("N1EDIT");
            edit.Run("N2EDIT");
            EXPECT_NE(Difference(changed), "");
            Undo();
            EXPECT_EQ(Difference(changed), "");
            EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
            env.UI.VerifyAllMet();
        }
    }
}

// Random sequences of the user's commands; after each, the plan is what the
// command gave (Undo: what the model says comes back) and Undo is available
// exactly when the model has something to take back.
TEST_F(UndoRun, RandomCommandSequencesUndoAsTheModelSays) {
    constexpr uint32_t kSeed = 20261214;
    std::cout << "[ seed     ] " << kSeed << std::endl;
    RecordProperty("seed", static_cast<int>(kSeed));
    std::mt19937 pick(kSeed);
    Random::Seed(kSeed);
    const auto draw = [&pick](size_t n) { return static_cast<size_t>(pick() % n); };
    const std::vector<std::string> titles = MainWindowEnv::SmallPlanTitles();
    const char* const tools[] = {"mnuToolsRemoveMinus", "mnuToolsCheckFT", "mnuToolsRandPlan", "mnuToolsCheckFL",
                                 "mnuToolsRemoveFixedETA"};
    const char* const names[] = {"shuffle", "move", "plan tool", "Flightplan Aircraft Editor", "EXPORT Add",
                                 "EXPORT Edit", "EXPORT Delete", "TIMETABLE edit", "Undo", "Save", "Open"};
    UndoModel model;
    size_t savedLive = LiveFlights().size();
    std::string done;
    for (int step = 0; step < 400; ++step) {
        const size_t command = draw(std::size(names));
        done += std::string(done.empty() ? "" : ", ") + names[command];
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", step " + std::to_string(step) + ": " + done);
        const PlanState before = PlanNow();
        const std::vector<int32_t> live = LiveFlights();
        const std::string registration = "N" + std::to_string(step) + "Q";
        switch (command) {
            case 0: {
                std::vector<std::string> ticked;
                for (const std::string& t : titles)
                    if (draw(2) == 0) ticked.push_back(t);
                if (ticked.empty()) ticked.push_back(titles[draw(titles.size())]);
                Shuffle(ticked);
                model.WholePlanChange(before);
                break;
            }
            case 1: {
                // Between two airports of the plan, as the lists offer them.
                QComboBox* sources = w.picMove->cmSource;
                if (sources->count() < 2) continue;
                const int from = static_cast<int>(draw(static_cast<size_t>(sources->count())));
                const int to = (from + 1 + static_cast<int>(draw(static_cast<size_t>(sources->count() - 1)))) %
                               sources->count();
                Move(sources->itemText(from).toStdString(), sources->itemText(to).toStdString());
                model.WholePlanChange(before);
                break;
            }
            case 2:
                Tool(tools[draw(std::size(tools))]);
                model.WholePlanChange(before);
                break;
            case 3:
                if (gPlanAircraft.empty()) continue;
                AircraftEditorSpeed(std::to_string(100 + step));
                model.WholePlanChange(before);
                break;
            case 4:
                Add(registration);
                model.SingleFlightEdit(before);
                break;
            case 5:
                if (live.empty()) continue;
                Edit(live[draw(live.size())], registration);
                model.SingleFlightEdit(before);
                break;
            case 6: {
                // The set stays one that opens: it keeps a flight.
                if (live.size() < 2) continue;
                const int32_t position = live[draw(live.size())];
                Delete(position);
                model.SingleFlightEdit(before);
                // A delete marks that flight removed and changes nothing else.
                PlanState expected = before;
                expected.Flights[static_cast<size_t>(position)].Removed = true;
                EXPECT_EQ(Difference(expected), "");
                break;
            }
            case 7:
                if (TimetableEdit(registration)) model.SingleFlightEdit(before);
                break;
            case 8: {
                Undo();
                const std::optional<PlanState> back = model.Undo();
                EXPECT_EQ(Difference(back ? *back : before), "");
                break;
            }
            case 9:
                if (w.mnuFileSave->isEnabled()) savedLive = live.size();
                Save();
                EXPECT_EQ(Difference(before), "");
                break;
            case 10:
                // A set saved without a flight does not open.
                if (savedLive == 0) continue;
                Open();
                model.Opened();
                break;
        }
        EXPECT_EQ(w.mnuToolsUndo->isEnabled(), model.CanUndo());
        env.UI.VerifyAllMet();
        if (HasFailure()) break;
    }
}

}  // namespace
