#include "ui/aircraftedit/PlanAircraftCommand.h"

#include <QAction>

#include "core/model/PlanSet.h"
#include "ui/aircraftedit/frmAircraftEdit.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"

void RunPlanAircraftEditor(MainWindowSeam& main) {
    // The editor keeps its own copies for Cancel; no undo copy is taken.
    if (frmAircraftEdit::ShowDialog(main.Window()) != 1) return;
    // Without a loaded plan the trees are empty and there is nothing to refresh.
    if (!gPlanLoaded) return;
    BusyScope busy(RefOf(&main));
    UI().ProgressStep("Refreshing ...", 2, 1);
    UI().DoEvents();
    main.RefreshPlanViews();
    gPlanModified = true;
    main.EnablePlanSave();
}
