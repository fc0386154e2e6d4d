#include "ui/aircraftedit/PlanAircraftCommand.h"

#include <QAction>

#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "ui/aircraftedit/frmAircraftEdit.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"

void RunPlanAircraftEditor(MainWindowSeam& main) {
    // The editor keeps the tables as they were when it opened, for Cancel.
    // After OK they become the undo copy, taken over without copying them
    // again: Undo then takes back the editor's changes, and only them, as
    // after every other change to the whole plan. Cancel leaves Undo as it was.
    modPlanAircraftEdit::OpeningTables before;
    if (frmAircraftEdit::ShowDialog(main.Window(), &before) != 1) return;
    // Without a loaded plan the trees are empty and there is nothing to refresh.
    if (!gPlanLoaded) return;
    if (modUndo::TakeUndoState(std::move(before.Flights), std::move(before.Aircraft),
                               std::move(before.AircraftComments)))
        main.EnableUndo();
    BusyScope busy(RefOf(&main));
    UI().ProgressStep("Refreshing ...", 2, 1);
    UI().DoEvents();
    main.RefreshPlanViews();
    gPlanModified = true;
    main.EnablePlanSave();
}
