#include "core/shell/DialogFolder.h"

#include <gtest/gtest.h>

#include "ScriptedUserInterface.h"
#include "core/simulator/AirportFiles.h"
#include "core/simulator/AirportReport.h"
#include "core/timetable/TTStatistics.h"
#include "core/timetable/Timetable.h"

namespace {

// The save dialogs of the airport files, the airport information, the
// timetable and its statistics start in the folder the user last chose a file
// in, not where the program was started.
TEST(DialogFolder, SaveDialogsOfReportsAndAirportToolsStartInTheRememberedFolder) {
    DialogFolder::Remember("/remembered/plans");
    ScriptedUserInterface ui;
    ui.ExpectSave("").ExpectSave("").ExpectSave("").ExpectSave("").ExpectSave("");
    modAirportFiles::CreateAllAirportsFile(nullptr);
    modAirportFiles::CreatePlanAirportsFile(nullptr);
    EXPECT_FALSE(AirportReport::SaveAirportInformation("KSEA", "c", "now", "r\r\n", nullptr));
    EXPECT_FALSE(Timetable::SaveTimetable({}, "KSEA", "now", "GMT", nullptr));
    EXPECT_FALSE(TTStatistics::SaveReport("now", "r\r\n", nullptr));
    DialogFolder::Remember("");
    const std::vector<std::string> titles = {"Create Airport file for all FS Airports",
                                             "Create Airport file for Flightplan", "Save Airport Information",
                                             Timetable::SaveTitle, TTStatistics::SaveTitle};
    ASSERT_EQ(ui.FileRequests().size(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        const FileDialogRequest& r = ui.FileRequests()[i];
        EXPECT_EQ(r.Title, titles[i]);
        EXPECT_EQ(r.InitialDir, "/remembered/plans") << r.Title;
    }
    EXPECT_EQ(ui.FileRequests()[2].FileName, "KSEA.txt");
}

}  // namespace
