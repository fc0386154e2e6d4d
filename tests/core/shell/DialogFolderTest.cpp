#include "core/shell/DialogFolder.h"

#include <gtest/gtest.h>

#include "ScriptedUserInterface.h"
#include "core/simulator/AirportFiles.h"
#include "core/simulator/AirportReport.h"

namespace {

// The save dialogs of the airport files and the airport information start in
// the folder the user last chose a file in, not where the program was started.
TEST(DialogFolder, SaveDialogsOfTheAirportToolsStartInTheRememberedFolder) {
    DialogFolder::Remember("/remembered/plans");
    ScriptedUserInterface ui;
    ui.ExpectSave("").ExpectSave("").ExpectSave("");
    modAirportFiles::CreateAllAirportsFile(nullptr);
    modAirportFiles::CreatePlanAirportsFile(nullptr);
    EXPECT_FALSE(AirportReport::SaveAirportInformation("KSEA", "c", "now", "r\r\n", nullptr));
    DialogFolder::Remember("");
    ASSERT_EQ(ui.FileRequests().size(), 3u);
    for (const FileDialogRequest& r : ui.FileRequests()) EXPECT_EQ(r.InitialDir, "/remembered/plans") << r.Title;
    EXPECT_EQ(ui.FileRequests()[0].Title, "Create Airport file for all FS Airports");
    EXPECT_EQ(ui.FileRequests()[2].FileName, "KSEA.txt");
}

}  // namespace
