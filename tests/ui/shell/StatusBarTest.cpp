// The status bar after the commands that change the number of flights or legs
// of the loaded plan, and the paths it names, whole whatever their letters.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTreeView>
#include <functional>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/search/FoundFlights.h"
#include "core/util/Numbers.h"
#include "platform/TextCodec.h"
#include "ui/flightedit/frmFlightEdit.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/AircraftTreeModel.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"

namespace fs = std::filesystem;
using modAircraftTrees::AircraftTree;

namespace {

QString LoadedText(int flights, int legs, const fs::path& plan) {
    return QString("Flightplan loaded with %1 and %2 [")
               .arg(ToQString(CountText(flights, "flight", "flights")), ToQString(CountText(legs, "leg", "legs"))) +
           QStringFromPath(plan) + "].";
}

class StatusBarCounts : public SmallPlanWindowTest {
protected:
    void TearDown() override { frmFlightEdit::SetScript(nullptr); }

    // Lists every flight of the plan that is not removed, as a search does.
    void ListAll() {
        ClearFoundFlights();
        for (size_t i = 0; i < gFlights.size(); ++i) {
            if (gFlights[i].Removed) continue;
            AddFoundFlight(static_cast<int32_t>(i));
        }
        w.picExport->previewModel->FillFromResult("GMT", false);
        w.picExport->EnableResultCommands();
    }
    void SelectRegistration(const std::string& registration) {
        ExportPreviewModel& model = *w.picExport->previewModel;
        for (int r = 0; r < model.rowCount(); ++r)
            if (gFoundFlights[static_cast<size_t>(model.TagOf(r))].Registration == registration)
                w.picExport->lvExPreview->selectionModel()->setCurrentIndex(
                    model.index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void TickForMove(const std::string& title) {
        AircraftTree& tree = w.Shuffle()->MoveTree();
        tree.DeselectAll();
        const int32_t node = tree.Find(modAircraftTrees::AircraftKey(title));
        ASSERT_GE(node, 0) << title;
        tree.SetChecked(node, true);
        w.Shuffle()->tvMoveAircrafts_NodeCheck(node);
    }
};

// One command after the other, each on the plan the one before left; the bar
// is made stale before each, so that only the command itself can put the
// counts there.
TEST_F(StatusBarCounts, EveryCommandThatChangesFlightsOrLegsLeavesTheCurrentCounts) {
    EXPECT_EQ(w.StatusText(), LoadedText(3, 7, plan));
    struct Case {
        const char* Command;
        std::function<void()> Run;
        int Flights, Legs;
    };
    const Case cases[] = {
        {"move",
         [&] {
             TickForMove("Boeing 737-800 Paint1");
             w.picMove->cmSource->setCurrentText("KLAX");
             w.picMove->cmDest->setCurrentText("EGLL");
             env.UI.ExpectMessage("Successfully moved 1 flight from KLAX to EGLL.");
             w.picMove->cmdMove->click();
         },
         3, 7},
        {"delete",
         [&] {
             ListAll();
             SelectRegistration("N101QA");  // its three legs go with it
             env.UI.ExpectMessage("Are you sure to remove the 1 selected flight from the Flightplan?", MsgResult::vbYes);
             w.picExport->cmdDeleteFlight->click();
         },
         2, 4},
        {"add",
         [&] {
             ListAll();
             frmFlightEdit::SetScript([](modFlightEdit::FlightEditSession& session) { session.Ok(); });
             env.UI.ExpectMessage("Warning!*", MsgResult::vbYes).ExpectMessage("Warning!*", MsgResult::vbYes);
             w.picExport->cmdAddFlight->click();  // the default flight has two legs
         },
         3, 6},
        {"undo",
         [&] {
             // The copy is the plan before the move, the first change.
             env.UI.ExpectMessage("Successfully completed undo.");
             w.PerformUndo();
         },
         3, 7},
    };
    for (const Case& c : cases) {
        w.SetStatusText("stale");
        c.Run();
        EXPECT_EQ(w.StatusText(), LoadedText(c.Flights, c.Legs, plan)) << c.Command;
    }
}

}  // namespace
