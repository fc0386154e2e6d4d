#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/shell/AppState.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "ui/aircraftedit/frmAircraftEdit.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "PlanFixtures.h"

namespace fs = std::filesystem;
using namespace modPlanAircraftEdit;

namespace {

QString Cell(QTreeView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

QColor Colour(QTreeView* view, int row, int column) {
    return view->model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
}

// Every cell of a list is in the mark colour exactly in the rows marked(text
// of the row's first column) names.
void ExpectMarks(QTreeView* view, const QColor& mark, const std::function<bool(const std::string&)>& marked) {
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const std::string key = Cell(view, r, 0).toStdString();
        for (int c = 0; c < model->columnCount(); ++c)
            EXPECT_EQ(Colour(view, r, c) == mark, marked(key)) << key << " column " << c;
    }
}

// The colours and substitute entries the window shows are those of a fresh
// fill from the entries, on every column.
void ExpectShownAsAFreshFill(frmAircraftEdit& dlg) {
    PlanAircraftSession fresh;
    fresh.FillLists();
    ASSERT_EQ(dlg.lvFSAircraft->model()->rowCount(), static_cast<int>(fresh.InstalledRows().size()));
    ExpectMarks(dlg.lvFSAircraft, QColor(0, 0, 255), [&fresh](const std::string& title) {
        for (const InstalledRow& row : fresh.InstalledRows())
            if (gFSAircraft[static_cast<size_t>(row.Index)].Title == title) return row.Used;
        return false;
    });
    ASSERT_EQ(dlg.lvAircrafts->model()->rowCount(), static_cast<int>(fresh.PlanRows().size()));
    ExpectMarks(dlg.lvAircrafts, QColor(255, 0, 0), [&fresh](const std::string& id) {
        for (const PlanRow& row : fresh.PlanRows())
            if (gPlanAircraft[static_cast<size_t>(row.Index)].AircraftId == id) return row.NotInstalled;
        return false;
    });
    ASSERT_EQ(dlg.cmAircraft->count(), static_cast<int>(fresh.SubstituteEntries().size()));
    for (int i = 0; i < dlg.cmAircraft->count(); ++i)
        EXPECT_EQ(dlg.cmAircraft->itemText(i).toStdString(), fresh.SubstituteEntries()[static_cast<size_t>(i)]);
}

// The small plan opened in the main window, with one more installed aircraft
// than the plan uses.
class frmAircraftEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto titles = MainWindowEnv::SmallPlanTitles();
        titles.push_back("Zeppelin NT");
        env.InstallAircraft(titles);
        plan = env.WritePlan();
        ASSERT_TRUE(w.Form_Load());
        env.UI.ExpectOpen({plan.string()});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
        flightsAtOpen = gFlights;
        aircraftAtOpen = gPlanAircraft;
    }
    void TearDown() override { SetModalRunner(nullptr); }

    // Opens the editor from the Tools menu and runs `drive` inside it.
    void RunEditor(const std::function<void(frmAircraftEdit&)>& drive) {
        bool ran = false;
        SetModalRunner([&](QDialog* d) {
            ran = true;
            drive(*static_cast<frmAircraftEdit*>(d));
            return d->result();
        });
        ASSERT_TRUE(w.mnuToolsEditPlanAircraft->isEnabled());
        w.mnuToolsEditPlanAircraft->trigger();
        EXPECT_TRUE(ran);
    }

    MainWindowEnv env;
    fs::path plan;
    frmMain w;
    std::vector<tFlight> flightsAtOpen;
    std::vector<tPlanAircraft> aircraftAtOpen;
};

TEST_F(frmAircraftEditTest, ShowsBothListsWithTheirMarks) {
    RunEditor([&](frmAircraftEdit& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Flight Plan - Aircraft Editor");
        EXPECT_EQ(dlg.cmdSave->text(), "&OK");
        EXPECT_FALSE(dlg.cmdSave->isEnabled());
        EXPECT_TRUE(dlg.cmdSave->isDefault());
        ASSERT_EQ(dlg.lvAircrafts->model()->rowCount(), static_cast<int>(gPlanAircraft.size()));
        // Table order until the user sorts.
        for (int r = 0; r < dlg.lvAircrafts->model()->rowCount(); ++r) {
            EXPECT_EQ(Cell(dlg.lvAircrafts, r, 0).toStdString(), gPlanAircraft[static_cast<size_t>(r)].AircraftId);
            EXPECT_NE(Colour(dlg.lvAircrafts, r, 0), QColor(255, 0, 0));
        }
        // Installed aircraft sorted by title; the one the plan does not use is not blue.
        const int rows = dlg.lvFSAircraft->model()->rowCount();
        ASSERT_EQ(rows, 4);
        for (int r = 0; r < rows; ++r) {
            const bool zeppelin = Cell(dlg.lvFSAircraft, r, 0) == "Zeppelin NT";
            EXPECT_EQ(Colour(dlg.lvFSAircraft, r, 0) == QColor(0, 0, 255), !zeppelin);
            if (r > 0) {
                EXPECT_LE(Cell(dlg.lvFSAircraft, r - 1, 0).compare(Cell(dlg.lvFSAircraft, r, 0), Qt::CaseInsensitive), 0);
            }
        }
        EXPECT_EQ(dlg.cmAircraft->count(), static_cast<int>(gPlanAircraft.size()));
        EXPECT_EQ(dlg.cmAircraft->currentIndex(), 0);
        // Same header three times: ascending, descending, ascending.
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
            dlg.lvAircrafts_ColumnClick(2);
            EXPECT_EQ(dlg.lvAircrafts->header()->sortIndicatorOrder(), order);
        }
        dlg.cmdCancel->click();
    });
    EXPECT_FALSE(gPlanModified);
}

TEST_F(frmAircraftEditTest, AddMissingThenOkRefreshesTheMainWindowAndMarksThePlanModified) {
    // The airship has no class, so no cruise speed: the editor asks for one.
    env.UI.ExpectInput("35");
    RunEditor([&](frmAircraftEdit& dlg) {
        dlg.cmdAddMissing->click();
        EXPECT_TRUE(dlg.cmdSave->isEnabled());
        const int last = dlg.lvAircrafts->model()->rowCount() - 1;
        EXPECT_EQ(Cell(dlg.lvAircrafts, last, 2), "Zeppelin NT");
        EXPECT_EQ(dlg.cmAircraft->count(), last + 1);
        dlg.cmdSave->click();
    });
    EXPECT_EQ(gPlanAircraft.size(), aircraftAtOpen.size() + 1);
    EXPECT_EQ(gPlanAircraft.back().Title, "Zeppelin NT");
    EXPECT_EQ(gPlanAircraft.back().CruiseSpeed, "35");
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(env.UI.ProgressOpen());
}

TEST_F(frmAircraftEditTest, DeleteWithItsQuestionsAndCancelPutsEverythingBack) {
    const std::string first = gPlanAircraft.front().AircraftId;
    int flightsOfFirst = 0;
    for (const tFlight& f : gFlights) flightsOfFirst += f.AircraftId == first;
    env.UI.ExpectMessage(kDeleteQuestion, MsgResult::vbYes)
        .ExpectMessage(CountText(flightsOfFirst, "flight", "flights") + " removed.");
    RunEditor([&](frmAircraftEdit& dlg) {
        dlg.lvAircrafts->selectionModel()->select(dlg.lvAircrafts->model()->index(0, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dlg.cmdDelete->click();
        EXPECT_EQ(dlg.lvAircrafts->model()->rowCount(), static_cast<int>(aircraftAtOpen.size()) - 1);
        EXPECT_TRUE(dlg.cmdSave->isEnabled());
        dlg.cmdCancel->click();
    });
    ASSERT_EQ(gPlanAircraft.size(), aircraftAtOpen.size());
    EXPECT_EQ(gPlanAircraft.front().AircraftId, first);
    for (const tFlight& f : gFlights) EXPECT_FALSE(f.Removed);
    EXPECT_FALSE(gPlanModified);
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
}

TEST_F(frmAircraftEditTest, TheCloseBoxAsksWhenChangesArePending) {
    struct Case {
        int32_t Answer;
        bool Kept;
    };
    for (const Case c : {Case{MsgResult::vbNo, false}, Case{MsgResult::vbYes, true}}) {
        gFlights = flightsAtOpen;
        gPlanAircraft = aircraftAtOpen;
        gPlanModified = false;
        env.UI.ExpectInput("35").ExpectMessage(kSaveQuestion, MsgResult::vbCancel).ExpectMessage(kSaveQuestion, c.Answer);
        RunEditor([&](frmAircraftEdit& dlg) {
            dlg.cmdAddMissing->click();
            dlg.close();  // Cancel: stays open
            EXPECT_TRUE(dlg.cmdSave->isEnabled());
            dlg.close();
        });
        EXPECT_EQ(gPlanAircraft.size(), aircraftAtOpen.size() + (c.Kept ? 1 : 0));
        EXPECT_EQ(gPlanModified, c.Kept);
    }
    // No change: the close box asks nothing and the plan stays unmodified.
    gPlanModified = false;
    RunEditor([&](frmAircraftEdit& dlg) { dlg.close(); });
    EXPECT_FALSE(gPlanModified);
}

// Title gives an entry the aircraft no entry used: both lists are told their
// marks changed and show them at once, and Add missing then adds the aircraft
// set free, not the new title a second time.
TEST_F(frmAircraftEditTest, TitleThenAddMissingAddsTheAircraftSetFree) {
    const std::string freed = aircraftAtOpen.front().Title;
    env.UI.ExpectInput("Zeppelin NT").ExpectInput("35");
    RunEditor([&](frmAircraftEdit& dlg) {
        dlg.lvAircrafts->selectionModel()->setCurrentIndex(
            dlg.lvAircrafts->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QSignalSpy changed(dlg.lvFSAircraft->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(dlg.lvFSAircraft->model(), &QAbstractItemModel::modelReset);
        dlg.cmdTitle->click();
        EXPECT_EQ(Cell(dlg.lvAircrafts, 0, 2), "Zeppelin NT");
        EXPECT_GT(changed.count() + reset.count(), 0) << "the installed list repaints its marks";
        ExpectShownAsAFreshFill(dlg);
        dlg.cmdAddMissing->click();
        ExpectShownAsAFreshFill(dlg);
        const int rows = dlg.lvAircrafts->model()->rowCount();
        ASSERT_EQ(rows, static_cast<int>(aircraftAtOpen.size()) + 1);
        EXPECT_EQ(Cell(dlg.lvAircrafts, rows - 1, 2).toStdString(), freed);
        dlg.cmdSave->click();
    });
    env.UI.VerifyAllMet();
    ASSERT_EQ(gPlanAircraft.size(), aircraftAtOpen.size() + 1);
    EXPECT_EQ(gPlanAircraft.front().Title, "Zeppelin NT");
    EXPECT_EQ(gPlanAircraft.back().Title, freed);
    EXPECT_EQ(gPlanAircraft.back().CruiseSpeed, "35");
    EXPECT_TRUE(gPlanModified);
}

// At the smallest size (550 x 400) the captions over the lists wrap rather than
// being cut, and every button shows its whole caption.
TEST_F(frmAircraftEditTest, AtTheSmallestSizeEveryCaptionIsShownWhole) {
    RunEditor([&](frmAircraftEdit& dlg) {
        dlg.show();
        dlg.resize(550, 400);
        QApplication::processEvents();
        ASSERT_EQ(dlg.size(), QSize(550, 400));
        for (QLabel* label : {dlg.lblProject, dlg.lblFSAircraft}) {
            const QString text = label->text().remove('&');
            const int width = label->contentsRect().width();
            const bool fits = label->fontMetrics().horizontalAdvance(text) <= width ||
                              (label->wordWrap() && label->heightForWidth(width) <= label->contentsRect().height());
            EXPECT_TRUE(fits) << label->objectName().toStdString();
        }
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove('&'))) << b->objectName().toStdString();
        dlg.cmdCancel->click();
    });
}

// The editor's OK is a change to the whole plan like any other: Undo then takes
// back the editor's changes and only them (a change before it stays), and is
// available after it even with no copy before. Cancel leaves Undo as it was;
// with the undo option off no copy is taken.
TEST_F(frmAircraftEditTest, UndoAfterTheEditorsOkTakesBackTheEditorsChangesOnly) {
    struct Case {
        const char* Name;
        bool ToolFirst;  // a whole-plan change before the editor
        bool Ok;         // OK, else Cancel
        bool UndoOn;
    };
    const Case cases[] = {
        {"ToolThenOk", true, true, true},   {"OkAlone", false, true, true},   {"ToolThenCancel", true, false, true},
        {"CancelAlone", false, false, true}, {"OkWithUndoOff", false, true, false},
    };
    const std::string first = gPlanAircraft.front().AircraftId;
    int flightsOfFirst = 0;
    for (const tFlight& f : gFlights) flightsOfFirst += f.AircraftId == first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        gFlights = flightsAtOpen;
        gPlanAircraft = aircraftAtOpen;
        gPlanModified = false;
        w.ClearUndoState();
        gUndoOn = c.UndoOn;
        if (c.ToolFirst) {
            env.UI.ExpectMessage(modBatchTools::kMinusRemoved);
            w.mnuToolsRemoveMinus->trigger();
            ASSERT_NE(gFlights[1].Registration, flightsAtOpen[1].Registration);
        }
        const std::vector<tFlight> flightsBefore = gFlights;
        const std::vector<tPlanAircraft> aircraftBefore = gPlanAircraft;
        // The editor deletes the first aircraft: its flights are marked removed.
        env.UI.ExpectMessage(kDeleteQuestion, MsgResult::vbYes)
            .ExpectMessage(CountText(flightsOfFirst, "flight", "flights") + " removed.");
        RunEditor([&](frmAircraftEdit& dlg) {
            dlg.lvAircrafts->selectionModel()->select(dlg.lvAircrafts->model()->index(0, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
            dlg.cmdDelete->click();
            (c.Ok ? dlg.cmdSave : dlg.cmdCancel)->click();
        });
        env.UI.VerifyAllMet();
        EXPECT_EQ(gPlanAircraft.size(), aircraftBefore.size() - (c.Ok ? 1 : 0));
        // Undo is there after OK (with the option on) and as it was after Cancel.
        const bool undo = c.UndoOn && (c.Ok || c.ToolFirst);
        ASSERT_EQ(w.mnuToolsUndo->isEnabled(), undo);
        if (!undo) continue;
        env.UI.ExpectMessage("Successfully completed undo.");
        w.mnuToolsUndo->trigger();
        env.UI.VerifyAllMet();
        // After OK the plan is as it was when the editor opened; after Cancel
        // the undo still takes back the change before the editor.
        const std::vector<tFlight>& flights = c.Ok ? flightsBefore : flightsAtOpen;
        const std::vector<tPlanAircraft>& aircraft = c.Ok ? aircraftBefore : aircraftAtOpen;
        ASSERT_EQ(gFlights.size(), flights.size());
        for (size_t f = 0; f < flights.size(); ++f) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[f], flights[f])) << f;
        ASSERT_EQ(gPlanAircraft.size(), aircraft.size());
        for (size_t a = 0; a < aircraft.size(); ++a) {
            EXPECT_EQ(gPlanAircraft[a].AircraftId, aircraft[a].AircraftId) << a;
            EXPECT_EQ(gPlanAircraft[a].Title, aircraft[a].Title) << a;
            EXPECT_EQ(gPlanAircraft[a].CruiseSpeed, aircraft[a].CruiseSpeed) << a;
        }
        EXPECT_FALSE(w.mnuToolsUndo->isEnabled());
    }
    gUndoOn = true;
    gPlanModified = false;
}

}  // namespace
