// The PROJECT page built on its own, against a stand-in for the main window:
// what the page asks of the window (dialogs, tab, status bar, recent projects,
// the Save Project items) goes through MainWindowSeam alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/project/ProjectFile.h"
#include "core/shell/AppState.h"
#include "core/util/FileStatus.h"
#include "platform/TextCodec.h"
#include "ui/MainWindowFixture.h"
#include "ui/StandInMainWindow.h"
#include "ui/project/ProjectPage.h"

namespace fs = std::filesystem;

namespace {

class ProjectPageStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        page.Attach(&main);
        planX = env.Work.Write("Plans/FlightPlans_X.txt", "AC#1,N1,1%,1Hr,IFR,00:10:00,00:50:00,100,F,1,KSEA\r\n");
        aircraftX = env.Work.Write("Plans/Aircraft_X.txt", "AC#1,450,\"Boeing 737\"\r\n");
    }

    MainWindowEnv env;
    StandInMainWindow main;
    ProjectPage page;
    fs::path planX, aircraftX;
};

TEST_F(ProjectPageStandIn, NewAddSaveAndOpenAskTheWindowThroughTheSeamOnly) {
    // New project: both Save items on, the PROJECT tab selected.
    page.mnuFileNewProject_Click();
    EXPECT_EQ(main.Tab, "PROJECT");
    EXPECT_TRUE(main.ProjectSaveOn);
    EXPECT_TRUE(main.ProjectSaveAsOn);
    EXPECT_TRUE(page.cmdProjectAdd->isEnabled());

    // Add: the plan comes from the window's open dialog; its aircraft file is found beside it.
    main.OpenAnswers.push_back(planX.string());
    page.cmdProjectAdd->click();
    EXPECT_EQ(main.DialogTitles, (std::vector<std::string>{"Project - Choose Flightplan"}));
    EXPECT_EQ(main.ProjectUnselects, 1);
    ASSERT_EQ(page.projectModel->rowCount(), 1);
    EXPECT_EQ(FromQString(page.CellText(0, ProjectPage::ColFile)), planX.string());
    EXPECT_EQ(FromQString(page.CellText(0, ProjectPage::ColAircraft)), aircraftX.string());

    // Save As: the file comes from the window's save dialog and joins the recent projects.
    const fs::path project = env.Work / "Mine.aip";
    main.SaveAnswers.push_back(project.string());
    env.UI.ExpectMessage("Successfully saved modified Project.");
    EXPECT_EQ(page.mnuFileSaveProjectAs_Click(), ProjectPage::SaveOutcome::Saved);
    EXPECT_TRUE(FileExists(project));
    EXPECT_FALSE(main.ProjectSaveOn);
    EXPECT_EQ(main.RecentProjects, (std::vector<std::string>{project.string()}));

    // Open it again by name: the status bar names it, the tab is shown.
    main.Tab.clear();
    page.OpenProject(project.string());
    EXPECT_EQ(main.Tab, "PROJECT");
    EXPECT_EQ(main.TabClicks, 1);
    EXPECT_EQ(FromQString(main.Status), "Project loaded with 1 entry [" + project.string() + "].");
    EXPECT_EQ(main.RecentProjects, (std::vector<std::string>{project.string(), project.string()}));
    EXPECT_FALSE(main.ProjectSaveOn);
    EXPECT_TRUE(main.ProjectSaveAsOn);
    EXPECT_EQ(page.projectModel->rowCount(), 1);

    // A new project clears a status text that names a loaded project.
    page.mnuFileNewProject_Click();
    EXPECT_TRUE(main.Status.isEmpty());
}

}  // namespace
