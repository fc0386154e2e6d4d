/*
 * Tests the SHUFFLE tab, its aircraft trees and the shared Select pop-up of the main window. The
 * fixture writes a fake fleet of aircraft.cfg files and the small plan into a work folder, loads
 * the form, and replaces the pop-up menu with a hook that only records where it would have opened.
 * Tests open the plan through File > Load with a scripted open dialog, then drive the tree models,
 * view combos, pop-up actions and Shuffle button, and check the globals (gFlights, gPlanAircraft,
 * gPlanModified, gFSAircraft) and the window. Each expected message must be queued on env.UI
 * before the action that shows it. Tests that fill the global scenery table clear it again at
 * their end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QCheckBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "AircraftFixtures.h"
#include "PlanFixtures.h"
#include "core/util/Numbers.h"
#include "platform/TextCodec.h"
#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/search/FoundFlights.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shuffle/ShuffleCommand.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/FileFaults.h"
#include "core/util/FileRead.h"
#include "core/util/PathText.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/AircraftTreeModel.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"
#include "ui/shuffle/ShufflePage.h"

namespace fs = std::filesystem;
using modAircraftTrees::AircraftTree;
using modAircraftTrees::NodeMark;

namespace {

// One installed aircraft as written into its aircraft.cfg. An empty field is written as an empty
// key, so "Extra Jet" has no airline or manufacturer and lands in the "No Manufacturer" and "No
// Airline" groups.
struct Installed {
    std::string Title, Airline, Manufacturer, Type, Model;
};

// The small plan's three aircraft, one more that no plan aircraft uses, and one
// hidden by its "~".
const Installed kFleet[] = {
    {"Boeing 737-800 Paint1", "Quell Air", "Boeing", "737-800", "B738"},
    {"Airbus A320 Paint2", "Other Air", "Airbus", "A320", "A320"},
    {"Dash 8 Paint3", "Quell Air", "Bombardier", "", "DH8D"},
    {"Extra Jet", "", "", "", "E190"},
    {"~Hidden Jet", "Quell Air", "Boeing", "737-800", "B738"},
};

// Writes one folder per kFleet entry, named Plane1 to Plane5 in array order because n is
// incremented before use. The test with nothing ticked relies on this: removing Plane1 to Plane3
// removes exactly the small plan's three aircraft.
void InstallFleet(MainWindowEnv& env) {
    const fs::path install = env.Work.Path() / "FS";
    int n = 0;
    for (const Installed& a : kFleet) {
        // Each file has a single [fltsim.0] section with CRLF line ends, plus a [General] section
        // giving the same atc_type for every aircraft.
        AircraftFixtures::WriteFile(install / "Aircraft" / ("Plane" + std::to_string(++n)) / "aircraft.cfg",
                                    "[fltsim.0]\r\ntitle=" + a.Title + "\r\natc_airline=" + a.Airline +
                                        "\r\nui_manufacturer=" + a.Manufacturer + "\r\nui_type=" + a.Type +
                                        "\r\natc_model=" + a.Model + "\r\n\r\n[General]\r\natc_type=Jet\r\n");
    }
    // Simulator entries 1 and 2 of the store both point at the same install folder.
    AircraftFixtures::PointSimulatorAt(env.Store, 1, install.string());
    AircraftFixtures::PointSimulatorAt(env.Store, 2, install.string());
}

// The small plan's airports as the simulator's scenery knows them.
void KnowTheSmallPlansScenery() {
    // Every airport gets the same runways, surface and parking, so only its ICAO code and country
    // differ.
    const auto scenery = [](const char* icao, const char* country) {
        tSceneryAirport a;
        a.Icao = icao;
        a.Region = "North America";
        a.Country = country;
        a.LongestRunway1 = a.LongestRunway2 = 9000;
        a.RunwaySurface1 = a.RunwaySurface2 = 1;
        a.MaxParkingRadius = 40;
        return a;
    };
    // These are the four airports the small plan's legs use (KLAX, KSFO, KSEA, EGLL). The shuffle
    // tests call this before running a shuffle.
    gSceneryAirports = {scenery("KLAX", "USA"), scenery("KSFO", "USA"), scenery("KSEA", "USA"),
                        scenery("EGLL", "United Kingdom")};
    // The count is kept in step with the vector, and tests that fill it reset both afterwards.
    gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
}

// Position of a title in the installed-aircraft table.
int32_t PositionOf(const std::string& title) {
    // Linear scan of the installed-aircraft table by exact title. It returns -1 when no entry has
    // that title.
    for (size_t i = 0; i < gFSAircraft.size(); ++i)
        if (gFSAircraft[i].Title == title) return static_cast<int32_t>(i);
    return -1;
}

// Unlike the window fixture used by the other shuffle tests, SetUp here does not open the plan.
// Tests can therefore first check the tab with no plan loaded, then call Open.
class ShuffleTab : public ::testing::Test {
protected:
    // The fleet and the plan file are written before Form_Load, so both already exist on disk when
    // the form loads.
    void SetUp() override {
        InstallFleet(env);
        plan = env.WritePlan();
        ASSERT_TRUE(w.Form_Load());
        controller = w.Shuffle();
        // The hook stores the requested point instead of showing a menu. A set popupAt therefore
        // means a pop-up would have opened, and tests then trigger the menu's actions directly.
        controller->PopupMenu = [this](QMenu*, const QPoint& at) { popupAt = at; };
    }

    // Queues the plan's path as the open dialog's answer before File > Load is triggered, then
    // requires the plan to be loaded.
    void Open() {
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
    }

    AircraftTree& Shuffle() { return controller->ShuffleTree(); }
    AircraftTree& Move() { return controller->MoveTree(); }
    // Both lookups go through AircraftKey of the title and return -1 when the tree has no such
    // node, as for the "~Hidden Jet".
    int32_t ShuffleNode(const std::string& title) { return Shuffle().Find(modAircraftTrees::AircraftKey(title)); }
    int32_t MoveNode(const std::string& title) { return Move().Find(modAircraftTrees::AircraftKey(title)); }

    // Ticks or unticks a node as the user's click on its box does.
    void UserTick(AircraftTreeModel* model, int32_t node, bool on) {
        // Setting CheckStateRole through the model follows the same path as a click on the box, so
        // spreading to groups and the caption count are exercised. The ASSERT fails if the model
        // refuses the change.
        ASSERT_TRUE(model->setData(model->IndexOf(node), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }

    // Sends only a mouse release at viewport point (5, 5), with the global position mapped from
    // the viewport. The button argument lets a test send a left release, which must open no
    // pop-up.
    void RightClick(QTreeView* tree, Qt::MouseButton button = Qt::RightButton) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), tree->viewport()->mapToGlobal(QPointF(5, 5)),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &release);
    }

    // The label text includes the "&" access-key marker and the ticked-aircraft count, so tests
    // compare the whole string.
    std::string Caption() const { return w.picShuffle->lblShuffleAircraft->text().toStdString(); }

    // env is declared before w. Members are constructed in declaration order, so the work folder
    // and store exist when frmMain is constructed.
    MainWindowEnv env;
    fs::path plan;
    frmMain w;
    ShuffleController* controller = nullptr;
    // Set only by the PopupMenu hook and never cleared, so once it is set later pop-ups cannot be
    // told apart by it.
    std::optional<QPoint> popupAt;
};

}  // namespace

TEST_F(ShuffleTab, OpeningAPlanFillsBothTreesAndMarksItsAircraft) {
    Open();
    // Shuffle tree, view "UI Manufacturer": the plan's three aircraft ticked.
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (3 aircraft selected)");
    // The "~" title keeps that aircraft out of both trees, so both lookups find nothing.
    EXPECT_EQ(ShuffleNode("~Hidden Jet"), -1);
    EXPECT_EQ(MoveNode("~Hidden Jet"), -1);
    const std::vector<int32_t> ticked = {PositionOf("Boeing 737-800 Paint1"), PositionOf("Airbus A320 Paint2"),
                                         PositionOf("Dash 8 Paint3")};
    // TickedAircraft is compared against ascending table positions, so the expected positions are
    // sorted first.
    std::vector<int32_t> expected = ticked;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Shuffle().TickedAircraft(), expected);
    AircraftTreeModel* model = controller->ShuffleModel();
    EXPECT_EQ(w.picShuffle->tvShuffleAircraft->model(), model);
    // Top level sorted: Airbus, Boeing, Bombardier, then the no-manufacturer group.
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(0, 0).data().toString(), "# KLOD - No Manufacturer");
    EXPECT_EQ(model->index(1, 0).data().toString(), "Airbus");
    const QModelIndex boeing = model->index(2, 0);
    // Boeing has one type child (737-800) with one aircraft under it. The hidden 737-800 is not
    // counted.
    ASSERT_EQ(model->rowCount(boeing), 1);
    const QModelIndex type = model->index(0, 0, boeing);
    EXPECT_EQ(type.data().toString(), "737-800");
    const QModelIndex aircraft = model->index(0, 0, type);
    EXPECT_EQ(aircraft.data().toString(), "Boeing 737-800 Paint1 (Quell Air)");
    EXPECT_EQ(aircraft.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A plan aircraft in the shuffle tree is drawn blue, and its tooltip is the text of its
    // configuration file path. Group rows have no tooltip.
    EXPECT_EQ(aircraft.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(model->parent(aircraft), type);
    EXPECT_EQ(aircraft.data(Qt::ToolTipRole).toString().toStdString(),
              TextFromPath(gFSAircraft[static_cast<size_t>(PositionOf("Boeing 737-800 Paint1"))].CfgPath));
    EXPECT_FALSE(boeing.data(Qt::ToolTipRole).isValid());
    // An unticked aircraft keeps its group unticked and normal.
    const QModelIndex none = model->index(0, 0);
    EXPECT_EQ(none.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Move tree, view "Airlines": nothing ticked, used aircraft black with their ids.
    AircraftTreeModel* moveModel = controller->MoveModel();
    EXPECT_TRUE(Move().TickedNodes().empty());
    const int32_t dash = MoveNode("Dash 8 Paint3");
    // PlanIds wraps the plan ids in commas. The Dash is used as AC#7, and its move-tree tooltip
    // shows that id between slashes.
    EXPECT_EQ(Move().Node(dash).PlanIds, ",AC#7,");
    const QModelIndex dashIndex = moveModel->IndexOf(dash);
    EXPECT_EQ(dashIndex.data().toString(), "Dash 8 Paint3");
    EXPECT_EQ(dashIndex.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0));
    EXPECT_EQ(dashIndex.data(Qt::ToolTipRole).toString(), "Aircraft /AC#7/");
    const QModelIndex extra = moveModel->IndexOf(MoveNode("Extra Jet"));
    // An installed aircraft the plan does not use is red in the move tree, with the "not used"
    // tooltip.
    EXPECT_EQ(extra.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(extra.data(Qt::ToolTipRole).toString(), "Aircraft not used");
    EXPECT_EQ(moveModel->parent(extra).data().toString(), "# KLOD - No Airline");
}

// Counts go 3 → 2 → 3 → 4. Unticking Paint1 clears #BOEING because the hidden jet is not its
// child. Ticking the no-manufacturer group ticks "Extra Jet". Ticking #BOEING ticks Paint1 again.
TEST_F(ShuffleTab, TicksByTheUserSpreadAndCount) {
    Open();
    AircraftTreeModel* model = controller->ShuffleModel();
    const int32_t boeing = Shuffle().Find("#BOEING");
    UserTick(model, ShuffleNode("Boeing 737-800 Paint1"), false);
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (2 aircraft selected)");
    EXPECT_FALSE(Shuffle().Node(boeing).Checked);
    UserTick(model, Shuffle().Find("# KLOD - No Manufacturer"), true);
    EXPECT_TRUE(Shuffle().Node(ShuffleNode("Extra Jet")).Checked);
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (3 aircraft selected)");
    UserTick(model, boeing, true);
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (4 aircraft selected)");
    EXPECT_EQ(model->IndexOf(boeing).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// With no plan loaded, a right click records no pop-up. A left release records none either, even
// after the plan is open.
TEST_F(ShuffleTab, SelectPopUpCommandsActOnTheTreeTheyWereOpenedOn) {
    // No plan: a right click opens nothing.
    RightClick(w.picShuffle->tvShuffleAircraft);
    EXPECT_FALSE(popupAt);
    Open();
    RightClick(w.picShuffle->tvShuffleAircraft, Qt::LeftButton);
    EXPECT_FALSE(popupAt);
    RightClick(w.picShuffle->tvShuffleAircraft);
    ASSERT_TRUE(popupAt);
    // The pop-up opened on the shuffle tree, so Select All ticks every shuffle node, groups
    // included, and leaves the move tree empty. Four aircraft means all installed ones except the
    // hidden jet.
    w.mnuSelectAll->trigger();
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (4 aircraft selected)");
    for (const auto& n : Shuffle().Nodes()) EXPECT_TRUE(n.Checked);
    EXPECT_TRUE(Move().TickedNodes().empty());

    RightClick(w.picShuffle->tvShuffleAircraft);
    w.mnuDeselectAll->trigger();
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (0 aircraft selected)");
    EXPECT_TRUE(Shuffle().TickedAircraft().empty());

    // Inverse on the move tree: everything ticked there, the shuffle tree untouched.
    RightClick(w.picMove->tvMoveAircrafts);
    w.mnuInverseSelection->trigger();
    EXPECT_EQ(Move().TickedNodes().size(), Move().Nodes().size());
    EXPECT_EQ(controller->MoveModel()->IndexOf(MoveNode("Extra Jet")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (0 aircraft selected)");
    // Select all keeps the red of unused aircraft and resets the black of used ones.
    RightClick(w.picMove->tvMoveAircrafts);
    // Select All clears marks to Normal only for aircraft the plan uses. Unused ones stay Unused,
    // and the Dash's tooltip still gives its id.
    w.mnuSelectAll->trigger();
    EXPECT_EQ(Move().Node(MoveNode("Extra Jet")).Mark, NodeMark::Unused);
    EXPECT_EQ(Move().Node(MoveNode("Dash 8 Paint3")).Mark, NodeMark::Normal);
    EXPECT_EQ(Move().Tooltip(MoveNode("Dash 8 Paint3"), gFSAircraft), "Aircraft /AC#7/");
}

// Only the shuffle tree's view changes first. Its ticks follow the aircraft, not the nodes, so
// Paint1 and the Airbus stay ticked (2) after regrouping.
TEST_F(ShuffleTab, AViewChangeRebuildsOneTreeKeepingItsTicks) {
    Open();
    UserTick(controller->ShuffleModel(), ShuffleNode("Dash 8 Paint3"), false);
    // Ticking the #QUELL AIR group in the move tree ticks its members, Paint1 and the Dash, but
    // not "Extra Jet", which has no airline.
    UserTick(controller->MoveModel(), Move().Find("#QUELL AIR"), true);
    const std::vector<int32_t> before = Shuffle().TickedAircraft();

    // The combo's "Tag" property mirrors the chosen index as text. Index 1 groups by airline,
    // giving three top rows: Quell Air, Other Air and the no-airline group.
    w.picShuffle->cmShufflerView->setCurrentIndex(1);  // Airlines
    EXPECT_EQ(w.picShuffle->cmShufflerView->property("Tag").toString(), "1");
    EXPECT_GE(Shuffle().Find("#OTHER AIR"), 0);
    EXPECT_EQ(Shuffle().Find("#BOEING"), -1);
    EXPECT_EQ(Shuffle().TickedAircraft(), before);
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (2 aircraft selected)");
    EXPECT_EQ(controller->ShuffleModel()->rowCount(), 3);
    EXPECT_TRUE(Move().Node(MoveNode("Dash 8 Paint3")).Checked);  // the other tree stays

    // Switching the move tree to class grouping removes the airline group but keeps its ticks, ids
    // and the Unused mark.
    w.picMove->cmMoveView->setCurrentIndex(0);  // Aircraft Classes
    EXPECT_EQ(Move().Find("#QUELL AIR"), -1);
    EXPECT_TRUE(Move().Node(MoveNode("Dash 8 Paint3")).Checked);
    EXPECT_TRUE(Move().Node(MoveNode("Boeing 737-800 Paint1")).Checked);
    EXPECT_FALSE(Move().Node(MoveNode("Extra Jet")).Checked);
    EXPECT_EQ(Move().Node(MoveNode("Dash 8 Paint3")).PlanIds, ",AC#7,");
    EXPECT_EQ(Move().Node(MoveNode("Extra Jet")).Mark, NodeMark::Unused);
}

// With no plan loaded, choosing index 0 stores the view but fills nothing. The next Open builds
// the tree with class groups.
TEST_F(ShuffleTab, AViewChosenWithoutAPlanIsUsedByTheNextFill) {
    w.picShuffle->cmShufflerView->setCurrentIndex(0);
    EXPECT_EQ(w.picShuffle->cmShufflerView->property("Tag").toString(), "0");
    EXPECT_EQ(Shuffle().Size(), 0);
    Open();
    // Grouped by class: with the shipped class table the fleet's real codes
    // (B738, A320, DH8D, E190) all have one.
    EXPECT_GE(Shuffle().Find("#Large Jet"), 0);
    EXPECT_GE(Shuffle().Find("#Large Prop"), 0);
    EXPECT_GE(Shuffle().Find("#Small Jet"), 0);
    EXPECT_EQ(Shuffle().Find("#Unkown"), -1);
}

TEST_F(ShuffleTab, ShuffleRunsOnTheTickedAircraftAndRefreshesTheWindow) {
    Open();
    // The shuffle run here needs the plan's airports in the scenery table. It is cleared again at
    // the end of the test.
    KnowTheSmallPlansScenery();

    RightClick(w.picShuffle->tvShuffleAircraft);
    w.mnuDeselectAll->trigger();
    UserTick(controller->ShuffleModel(), ShuffleNode("Extra Jet"), true);
    UserTick(controller->ShuffleModel(), ShuffleNode("Dash 8 Paint3"), true);
    w.picShuffle->ckRemoveMinus->setChecked(true);
    w.picShuffle->ckCheckFL->setChecked(false);
    // A start number of 20 and a fixed random seed make the run repeatable, so the removed count
    // and the new aircraft ids are stable.
    gStartNumber = 20;
    Random::Seed(77);

    // "*" accepts any question text. The message is then read back, and its two counts are parsed
    // from it.
    env.UI.ExpectMessageStyle("*", MsgStyle::vbQuestion, MsgResult::vbOK);
    w.picShuffle->cmdShuffle->click();
    const std::string said = env.UI.Messages().back();
    int removed = -1, remaining = -1;
    ASSERT_EQ(std::sscanf(said.c_str(), "%d flight%*[s] removed from Flightplan. %d flight%*[s] remaining.", &removed,
                          &remaining),
              2)
        << said;
    // Counts the flights and legs not marked Removed, to compare with the message and with the
    // status bar.
    int stillIn = 0, legsIn = 0;
    for (const tFlight& f : gFlights) {
        stillIn += f.Removed ? 0 : 1;
        legsIn += f.Removed ? 0 : static_cast<int>(f.Legs.size());
    }
    EXPECT_EQ(remaining, stillIn);
    // The status bar counts what the shuffle left.
    EXPECT_LT(stillIn, 3);
    EXPECT_EQ(w.StatusText(), QString("Flightplan loaded with %1 and %2 [")
                                      .arg(ToQString(CountText(stillIn, "flight", "flights")),
                                           ToQString(CountText(legsIn, "leg", "legs"))) +
                                  QStringFromPath(plan) + "].");
    EXPECT_TRUE(gRemoveMinus);
    EXPECT_FALSE(gCheckFL);

    // The plan's aircraft are the ticked ones, numbered from the start number in node order.
    ASSERT_EQ(gPlanAircraft.size(), 2u);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#20");
    EXPECT_EQ(gPlanAircraft[0].Title, "Dash 8 Paint3");
    EXPECT_EQ(gPlanAircraft[1].AircraftId, "AC#21");
    EXPECT_EQ(gPlanAircraft[1].Title, "Extra Jet");

    // The trees show the new plan aircraft; Save and Undo are enabled; the EXPORT list knows them.
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.mnuToolsUndo->isEnabled());
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (2 aircraft selected)");
    // After the run, the trees' used and unused marks follow the new plan aircraft: "Extra Jet" is
    // now used and Paint1 is not.
    EXPECT_EQ(Move().Node(MoveNode("Extra Jet")).Mark, NodeMark::Used);
    EXPECT_EQ(Move().Node(MoveNode("Boeing 737-800 Paint1")).Mark, NodeMark::Unused);
    EXPECT_EQ(w.picExport->cmExportAircraft->count(), 3);
    EXPECT_FALSE(env.UI.ProgressOpen());
    EXPECT_EQ(env.UI.BusyDepth(), 0);
    EXPECT_TRUE(w.isEnabled());

    // Undo puts the flights, the plan aircraft and the trees back.
    env.UI.ExpectMessage("Successfully completed undo.");
    // Undo restores flights, plan aircraft and marks. The status bar returns to 3 flights and 7
    // legs, and Paint1 gets back its id AC#1.
    w.PerformUndo();
    for (const tFlight& f : gFlights) EXPECT_FALSE(f.Removed);
    EXPECT_EQ(w.StatusText(), "Flightplan loaded with 3 flights and 7 legs [" + QStringFromPath(plan) + "].");
    EXPECT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (3 aircraft selected)");
    EXPECT_EQ(Move().Node(MoveNode("Extra Jet")).Mark, NodeMark::Unused);
    EXPECT_EQ(Move().Node(MoveNode("Boeing 737-800 Paint1")).PlanIds, ",AC#1,");
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
}

// With no aircraft ticked a shuffle would remove every flight: every way of
// starting it is refused with a message and changes nothing. Nothing is
// ticked when the plan's aircraft are not installed, also after Undo of a
// shuffle that used installed ones. (The access key Alt+U clicks the same
// button; the offscreen platform delivers no access keys to buttons.)
TEST(ShuffleWithNothingTicked, EveryWayOfStartingItIsRefused) {
    // Four ways to start a shuffle times two setups, eight runs in all. Each run builds its own
    // env and window, because the removed aircraft folders and the undo change the state.
    enum class Start { Click, EnterOnThePage, SpaceOnTheButton, NamedProcedure };
    const std::pair<Start, const char*> starts[] = {
        {Start::Click, "a click on Shuffle"},
        {Start::EnterOnThePage, "Enter on the SHUFFLE tab"},
        {Start::SpaceOnTheButton, "Space on the focused button"},
        {Start::NamedProcedure, "frmMain::cmdShuffle_Click"},
    };
    for (const bool afterUndo : {false, true}) {
        for (const auto& [start, name] : starts) {
            SCOPED_TRACE(std::string(name) +
                         (afterUndo ? ", after Undo of a shuffle" : ", plan aircraft not installed"));
            MainWindowEnv env;
            InstallFleet(env);
            // Deleting Plane1 to Plane3 removes the plan's aircraft, so Load asks about missing
            // aircraft and the answer No is queued for it.
            for (const char* planAircraft : {"Plane1", "Plane2", "Plane3"})
                fs::remove_all(env.Work.Path() / "FS" / "Aircraft" / planAircraft);
            const fs::path plan = env.WritePlan();
            frmMain w;
            ASSERT_TRUE(w.Form_Load());
            w.show();
            w.activateWindow();
            QApplication::setActiveWindow(&w);
            env.UI.ExpectOpen({plan.string()});
            env.UI.ExpectMessage("Some aircraft could not been found on your system.*", MsgResult::vbNo);
            w.mnuFileLoad->trigger();
            ASSERT_TRUE(gPlanLoaded);
            AircraftTree& tree = w.Shuffle()->ShuffleTree();
            // In this branch a shuffle with "Extra Jet" ticked runs first and is then undone. Undo
            // brings back the plan aircraft, which are not installed, so nothing is ticked again.
            if (afterUndo) {
                KnowTheSmallPlansScenery();
                w.Shuffle()->ShuffleModel()->setData(
                    w.Shuffle()->ShuffleModel()->IndexOf(tree.Find(modAircraftTrees::AircraftKey("Extra Jet"))),
                    Qt::Checked, Qt::CheckStateRole);
                env.UI.ExpectMessageStyle("*", MsgStyle::vbQuestion, MsgResult::vbOK);
                w.cmdShuffle_Click();
                ASSERT_EQ(gPlanAircraft.size(), 1u);
                env.UI.ExpectMessage("Successfully completed undo.");
                w.PerformUndo();
            }
            ASSERT_TRUE(tree.TickedAircraft().empty());
            EXPECT_EQ(w.picShuffle->lblShuffleAircraft->text(),
                      "&Select Aircraft to use for the Flightplan (0 aircraft selected)");
            ASSERT_TRUE(w.picShuffle->cmdShuffle->isEnabled());
            // Snapshot of every state the refused start must leave untouched, including the undo
            // copy and whether Save and Undo are enabled.
            const std::vector<tFlight> flights = gFlights;
            const std::vector<tPlanAircraft> aircraft = gPlanAircraft;
            const bool modified = gPlanModified;
            const bool undoCopy = modUndo::HasUndoCopy();
            const bool undoOffered = w.mnuToolsUndo->isEnabled();
            const bool saveOffered = w.mnuFileSave->isEnabled();
            const size_t told = env.UI.Messages().size();

            env.UI.ExpectMessageStyle(modShuffle::kNothingTickedText, MsgStyle::vbExclamation, MsgResult::vbOK);
            w.SelectTab("SHUFFLE");
            switch (start) {
                case Start::Click: w.picShuffle->cmdShuffle->click(); break;
                // Return is pressed on a check box of the page, not on the button itself.
                case Start::EnterOnThePage: QTest::keyClick(w.picShuffle->ckCheckFL, Qt::Key_Return); break;
                case Start::SpaceOnTheButton:
                    w.picShuffle->cmdShuffle->setFocus();
                    QTest::keyClick(w.picShuffle->cmdShuffle, Qt::Key_Space);
                    break;
                case Start::NamedProcedure: w.cmdShuffle_Click(); break;
            }
            // Lets queued key and click handling run before anything is checked.
            QApplication::processEvents();
            env.UI.VerifyAllMet();
            // Exactly one new message, the refusal, and nothing else was shown.
            EXPECT_EQ(env.UI.Messages().size(), told + 1);
            ASSERT_EQ(gFlights.size(), flights.size());
            for (size_t i = 0; i < flights.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], flights[i]));
            ASSERT_EQ(gPlanAircraft.size(), aircraft.size());
            for (size_t i = 0; i < aircraft.size(); ++i) EXPECT_EQ(gPlanAircraft[i].Title, aircraft[i].Title);
            EXPECT_EQ(gPlanModified, modified);
            EXPECT_EQ(modUndo::HasUndoCopy(), undoCopy);
            EXPECT_EQ(w.mnuToolsUndo->isEnabled(), undoOffered);
            EXPECT_EQ(w.mnuFileSave->isEnabled(), saveOffered);
            EXPECT_FALSE(env.UI.ProgressOpen());
            EXPECT_EQ(env.UI.BusyDepth(), 0);
            EXPECT_TRUE(w.isEnabled());
            gSceneryAirports.clear();
            gSceneryAirportCount = 0;
        }
    }
}

TEST_F(ShuffleTab, AFailedRunLeavesTheWindowAsItWas) {
    Open();
    bool asked = false;
    // The stub stands in for the shuffle itself and returns a default ShuffleResult. The window
    // must then change nothing: not modified, and Save and Undo stay disabled. It also checks that
    // the request names this window as its owner.
    controller->RunShuffle = [&](const modShuffle::ShuffleRequest& request) {
        asked = true;
        EXPECT_EQ(request.Owner, static_cast<WindowRef>(&w));
        return modShuffle::ShuffleResult{};
    };
    w.picShuffle->cmdShuffle->click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(gPlanModified);
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
}

TEST_F(ShuffleTab, AutoValueFollowsThePlansHighestAircraftNumber) {
    w.picShuffle->txtStartNumber->setText("5");
    gStartNumber = 5;
    // The button is enabled by hand so that the click with no plan loaded reaches its handler and
    // can be shown to change nothing.
    w.picShuffle->cmdCalcStartNumber->setEnabled(true);
    w.picShuffle->cmdCalcStartNumber->click();  // no plan aircraft: nothing changes
    EXPECT_EQ(gStartNumber, 5);
    EXPECT_EQ(w.picShuffle->txtStartNumber->text(), "5");
    Open();
    // The small plan's ids include AC#7, and the auto value becomes 8 in both the global and the
    // text box.
    w.picShuffle->cmdCalcStartNumber->click();
    EXPECT_EQ(gStartNumber, 8);
    EXPECT_EQ(w.picShuffle->txtStartNumber->text(), "8");
}

TEST_F(ShuffleTab, TypesFileListsTheTickedAircraftInTableOrder) {
    Open();
    RightClick(w.picShuffle->tvShuffleAircraft);
    w.mnuDeselectAll->trigger();
    // Ticking #BOEING ticks only Paint1. The file lists one line per ticked aircraft, starting
    // with its atc_model and title, with the B738 line before the E190 line.
    UserTick(controller->ShuffleModel(), ShuffleNode("Extra Jet"), true);
    UserTick(controller->ShuffleModel(), Shuffle().Find("#BOEING"), true);
    const fs::path file = App::Path() / "New AircraftTypes.dat";
    env.UI.ExpectMessageStyle("Successfully generated 'New AircraftTypes.dat'.\r\n" + TextFromPath(file),
                              MsgStyle::vbInformation, MsgResult::vbOK);
    w.picShuffle->cmdACTypeDat->click();
    std::string text;
    ASSERT_TRUE(ReadWholeFile(file, text));
    EXPECT_EQ(text,
              "B738,Boeing 737-800 Paint1,450,250,390,20,3000,6000,HARD,20,GATE,100\r\n"
              "E190,Extra Jet,450,200,410,20,2400,5500,HARD,18,GATE|RAMP,100\r\n");
    EXPECT_FALSE(env.UI.ProgressOpen());
    EXPECT_TRUE(w.isEnabled());

    // A file that cannot be written is named with the reason, never followed by success.
    {
        // Writes under the application folder are denied only inside this block. The file keeps
        // its earlier content, and the last message is not a success.
        const auto deny = FileFaults::DenyWritesUnder(App::Path());
        env.UI.ExpectMessageStyle("File '" + TextFromPath(file) + "' could not be written: *",
                                  MsgStyle::vbCritical, MsgResult::vbOK);
        w.picShuffle->cmdACTypeDat->click();
    }
    ASSERT_TRUE(ReadWholeFile(file, text));
    EXPECT_NE(text.find("Extra Jet"), std::string::npos);
    EXPECT_EQ(env.UI.Messages().back().find("Successfully"), std::string::npos);

    // No installed aircraft: said so, the file untouched.
    gFSAircraft.clear();
    env.UI.ExpectMessageStyle("No FS Aircraft detected.", MsgStyle::vbExclamation, MsgResult::vbOK);
    w.picShuffle->cmdACTypeDat->click();
    EXPECT_FALSE(env.UI.ProgressOpen());
}

TEST_F(ShuffleTab, NoOptionIsCutAtTheSmallestWindow) {
    // Small, large, then small again, so that shrinking after a larger layout is checked too.
    for (const QSize size : {QSize(550, 400), QSize(800, 600), QSize(550, 400)}) {
        w.resize(size);
        w.SelectTab("SHUFFLE");
        QApplication::processEvents();
        ShufflePage* page = w.picShuffle;
        page->resize(page->size());  // the page is laid out even while the window is hidden
        const QRect treeRect = page->tvShuffleAircraft->geometry();
        std::vector<QRect> taken = {treeRect, page->cmdShuffle->geometry()};
        // Each box must fit the page width, sit between the tree and the Shuffle button, and
        // overlap neither the tree, the button nor any box placed before it.
        for (QCheckBox* box : {page->ckOverwriteTailNumber, page->ckRemoveMinus, page->ckCheckFL, page->ckIFRVFR,
                               page->ckCheckVisitedAirports}) {
            SCOPED_TRACE(box->objectName().toStdString() + " at " + std::to_string(size.width()));
            EXPECT_LE(box->x() + box->sizeHint().width(), page->width());
            EXPECT_GE(box->y(), treeRect.bottom());
            EXPECT_LE(box->geometry().bottom(), page->cmdShuffle->y());
            for (const QRect& other : taken) EXPECT_FALSE(box->geometry().intersects(other));
            taken.push_back(box->geometry());
        }
        // The tree keeps at least 40 pixels of height even at the smallest size.
        EXPECT_GE(treeRect.height(), 40);
    }
}

TEST_F(ShuffleTab, SelectPopUpOpenedOnAListSelectsItsRows) {
    Open();
    // The small plan's three flights listed as a search would list them.
    ClearFoundFlights();
    // Every flight of the plan is added as found, so the preview lists the plan's three flights.
    for (size_t i = 0; i < gFlights.size(); ++i) {
        AddFoundFlight(static_cast<int32_t>(i));
    }
    ExportPreviewModel* rows = w.picExport->previewModel;
    rows->FillFromResult("GMT", false);
    ASSERT_EQ(rows->rowCount(), 3);
    QItemSelectionModel* selection = w.picExport->lvExPreview->selectionModel();
    const auto selected = [&] {
        std::vector<int> out;
        for (const QModelIndex& i : selection->selectedRows()) out.push_back(i.row());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Row 1 is selected before the pop-up opens. The pop-up opened on the list acts on its rows:
    // Inverse gives {0, 2}, then Select All and Deselect All follow.
    selection->select(rows->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    controller->ShowSelectMenu(w.picExport->lvExPreview, QPoint(10, 10));
    ASSERT_TRUE(popupAt);
    w.mnuInverseSelection->trigger();
    EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
    controller->ShowSelectMenu(w.picExport->lvExPreview, QPoint(10, 10));
    w.mnuSelectAll->trigger();
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
    controller->ShowSelectMenu(w.picExport->lvExPreview, QPoint(10, 10));
    w.mnuDeselectAll->trigger();
    EXPECT_TRUE(selected().empty());
    // The trees are left alone.
    EXPECT_EQ(Caption(), "&Select Aircraft to use for the Flightplan (3 aircraft selected)");
}

TEST_F(ShuffleTab, TheTooltipOfAnInstalledAircraftShowsItsConfigurationFileWhole) {
    Open();
    // A tooltip is a window's text: Cyrillic and German folder names read as they are.
    const char* const file = "/fs/\xD0\xA0\xD0\xB5\xD0\xB9\xD1\x81\xD1\x8B/Flugpl\xC3\xA4ne/aircraft.cfg";
    // The path is set from text and must read back as the same UTF-8 text in the tooltip, so the
    // path-to-text conversion keeps every character.
    gFSAircraft.at(static_cast<size_t>(PositionOf("Dash 8 Paint3"))).CfgPath = PathFromText(file);
    AircraftTreeModel* model = controller->ShuffleModel();
    EXPECT_EQ(model->IndexOf(ShuffleNode("Dash 8 Paint3")).data(Qt::ToolTipRole).toString(), QString::fromUtf8(file));
    // Group nodes have none.
    EXPECT_FALSE(model->index(1, 0).data(Qt::ToolTipRole).isValid());
}
