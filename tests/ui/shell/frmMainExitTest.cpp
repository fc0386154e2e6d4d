/*
 * Tests what the main window does when it is closed, switched to another simulator mode, or asked
 * for a master file or Help, all with a scripted environment instead of real dialogs. The fixture
 * loads a plan through the File menu, and Modify() marks it changed the way an edit would. Each
 * test queues the answers it expects on env.UI before it triggers a command, since the window asks
 * those questions while the command runs. The tests then check the window state, the settings
 * store and the shared plan globals (gPlanLoaded, gFlights and the rest). Two tests also read the
 * Help page from the source tree, so a greyed command is explained where users look.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>

#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/Registry.h"
#include "core/simulator/FSAircraft.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

// Shared by every test that must answer the save question, so they all match one exact text.
const char* const kSaveQuestion = "Save the modified Flightplan?";

// Each test starts with a window that has loaded the plan from env and holds it unmodified.
class frmMainExit : public ::testing::Test {
protected:
    void SetUp() override {
        env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
        plan = env.WritePlan();
        w = std::make_unique<frmMain>();
        ASSERT_TRUE(w->Form_Load());
        // Queued before the trigger because Open Flightplan asks the scripted UI for a file name
        // while it runs.
        env.UI.ExpectOpen({plan.string()});
        w->mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
    }

    void Modify() {
        // Saved() looks for this same registration in the plan file, so it turns true only if the
        // modified flight was written out.
        gFlights[0].Registration = "N555QA";
        gPlanModified = true;
        // Enables Save the way an edit in the window would.
        w->mnuFileSave->setEnabled(true);
    }

    bool Saved() const { return ReadFileText(plan).find("N555QA") != std::string::npos; }

    MainWindowEnv env;
    fs::path plan;
    std::unique_ptr<frmMain> w;
};

TEST_F(frmMainExit, ModifiedPlanAtExitYesNoCancel) {
    struct Case {
        int32_t answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {MsgResult::vbCancel, false, false},
        {MsgResult::vbNo, true, false},
        {MsgResult::vbYes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A case that closed the window resets w, so the next case builds and loads a fresh
        // window. The order Cancel, No, Yes lets the first case go on in the fixture's window.
        if (!w) {
            w = std::make_unique<frmMain>();
            ASSERT_TRUE(w->Form_Load());
            env.UI.ExpectOpen({plan.string()});
            w->mnuFileLoad->trigger();
        }
        // A fresh store makes the MainState check see only this case's exit. The aircraft and plan
        // are installed again because a closing exit clears gFSAircraft, and an earlier Yes may
        // have saved into the file.
        env.Store = MemorySettingsStore();
        env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
        env.WritePlan();
        Modify();
        env.UI.ExpectMessageStyle(kSaveQuestion, MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, c.answer);
        // Only a Yes leads to a save, so only then is its success message expected after the
        // question.
        if (c.saved) env.UI.ExpectMessage("Successfully saved modified Flightplan.");
        w->mnuFileExit->trigger();
        EXPECT_EQ(w->IsUnloaded(), c.closes);
        EXPECT_EQ(w->isVisible(), !c.closes);
        EXPECT_EQ(Saved(), c.saved);
        // Settings are written only by an exit that goes through.
        EXPECT_EQ(env.Setting(modRegistry::SectionSettings, "MainState").empty(), !c.closes);
        if (c.closes) {
            // Nothing is left loaded that a later save could write back.
            EXPECT_FALSE(gPlanLoaded);
            EXPECT_FALSE(gPlanModified);
            EXPECT_TRUE(gPlanPath.empty());
            EXPECT_TRUE(gFlights.empty());
            EXPECT_TRUE(gFSAircraft.empty());
            w.reset();
        } else {
            EXPECT_TRUE(gPlanModified);
            EXPECT_TRUE(w->isEnabled());
            // Leaves the plan unmodified so a later close of this window meets no unscripted
            // question.
            gPlanModified = false;
        }
    }
}

TEST_F(frmMainExit, AnUnmodifiedPlanClosesWithoutAQuestion) {
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(w->IsUnloaded());
}

TEST_F(frmMainExit, ASaveThatFailsAtExitKeepsTheProgramRunning) {
    Modify();
    // Deleting the plan's folder makes the save at exit fail to create the file.
    fs::remove_all(plan.parent_path());
    env.UI.ExpectMessage(kSaveQuestion, MsgResult::vbYes);
    env.UI.ExpectMessage("File '" + plan.string() + "' could not be written: no file can be made in its folder (*");
    env.UI.ExpectMessage("The Flightplan could not be saved.*");
    // A false close() means the close was refused after the failed save.
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->IsUnloaded());
    EXPECT_TRUE(gPlanModified);
    EXPECT_EQ(gFlights.size(), 3u);
    EXPECT_TRUE(w->isEnabled());
    // Zero shows that every busy state entered during the failed save was left again.
    EXPECT_EQ(env.UI.BusyDepth(), 0);
    gPlanModified = false;
}

TEST_F(frmMainExit, AModeSwitchReloadsTheWindowInTheNewMode) {
    // Added before the switch: after the reload the entry can only come from the settings written
    // on the way out.
    w->AddRecentFlightplan("/plans/FlightPlans_Z.txt");
    w->mnuFS2004->trigger();
    EXPECT_EQ(gFSVersion, 2);
    EXPECT_EQ(env.Setting(modRegistry::SectionSettings, "FSVersion"), "2");
    EXPECT_EQ(w->windowTitle(), "Quellmar v2.0 - Alpha Version [FS2004 Mode]");
    EXPECT_TRUE(w->mnuFS2004->isChecked());
    EXPECT_FALSE(w->mnuFS2002->isChecked());
    // Resize Gates and Delete Cache are greyed in FS2004 mode.
    EXPECT_FALSE(w->mnuToolsResizeGates->isEnabled());
    EXPECT_FALSE(w->mnuToolsDeleteCache->isEnabled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->IsUnloaded());
    // The window starts over: nothing loaded, commands in their first state,
    // the recent list read back from the settings written on the way out.
    EXPECT_FALSE(gPlanLoaded);
    EXPECT_TRUE(gFlights.empty());
    EXPECT_TRUE(w->StatusText().isEmpty());
    EXPECT_FALSE(w->mnuFileSaveAs->isEnabled());
    EXPECT_FALSE(w->mnuToolsCheckFL->isEnabled());
    EXPECT_EQ(w->RecentFlightplans().At(0), "/plans/FlightPlans_Z.txt");
    // A single File menu shows that the reload did not build a second menu bar into the window.
    EXPECT_EQ(w->findChildren<QMenu*>("mnuFile").size(), 1);

    // The mode already active: nothing happens.
    env.SetSetting(modRegistry::SectionSettings, "FSVersion", "x");
    w->mnuFS2004->trigger();
    EXPECT_TRUE(w->mnuFS2004->isChecked());
    EXPECT_EQ(env.Setting(modRegistry::SectionSettings, "FSVersion"), "x");
}

TEST_F(frmMainExit, AModeSwitchWhoseConfigurationFailsEndsTheProgram) {
    // Without this configuration file, loading the window in the new mode fails.
    fs::remove(env.Program.Path() / "KLOD_FL.CFG");
    env.UI.ExpectMessage("File 'KLOD_FL.CFG' not found*");
    w->mnuFS2004->trigger();
    EXPECT_TRUE(w->IsUnloaded());
    EXPECT_FALSE(w->isVisible());
    // The new mode was stored before the failing reload, so it stays "2" after the program ends.
    EXPECT_EQ(env.Setting(modRegistry::SectionSettings, "FSVersion"), "2");
    EXPECT_EQ(env.UI.BusyDepth(), 0);
}

TEST_F(frmMainExit, AModeSwitchWhoseSaveQuestionWasCancelledDoesNotSwitch) {
    Modify();
    env.UI.ExpectMessage(kSaveQuestion, MsgResult::vbCancel);
    w->mnuFS2004->trigger();
    EXPECT_EQ(gFSVersion, 1);
    EXPECT_TRUE(w->mnuFS2002->isChecked());
    EXPECT_FALSE(w->mnuFS2004->isChecked());
    // Empty because the switch stopped at the question, before any setting was written.
    EXPECT_EQ(env.Setting(modRegistry::SectionSettings, "FSVersion"), "");
    EXPECT_TRUE(gPlanLoaded);
    EXPECT_TRUE(gPlanModified);
    gPlanModified = false;
}

TEST_F(frmMainExit, AirportsMasterFileIsChosenBeforeItIsUsed) {
    // No file yet: "Use" asks for one; cancelling leaves it off.
    env.UI.ExpectOpen({});
    // An empty answer stands for a cancelled open dialog.
    w->mnuMFAirports->trigger();
    EXPECT_FALSE(gMasterAirportsOn);
    EXPECT_FALSE(w->mnuMFAirports->isChecked());
    EXPECT_EQ(env.UI.FileRequests().back().Title, "Please select the Airports Master File");
    EXPECT_EQ(env.UI.FileRequests().back().Filter,
              "Airport Files (Airports*.txt)|airports*.txt|Text Files (*.txt)|*.txt");
    // Choosing a file switches it on.
    const std::string master = (env.Work.Path() / "Airports_All.txt").string();
    env.UI.ExpectOpen({master});
    w->mnuMFAirports->trigger();
    EXPECT_EQ(gMasterAirportsFile, master);
    EXPECT_TRUE(gMasterAirportsOn);
    EXPECT_TRUE(w->mnuMFAirports->isChecked());
    // "Select" alone stores the path and leaves the switch as it is.
    w->mnuMFAirports->trigger();
    EXPECT_FALSE(gMasterAirportsOn);
    env.UI.ExpectOpen({"/other/Airports_X.txt"});
    w->mnuMFAirportsOpen->trigger();
    EXPECT_EQ(gMasterAirportsFile, "/other/Airports_X.txt");
    EXPECT_FALSE(gMasterAirportsOn);
    EXPECT_FALSE(w->mnuMFAirports->isChecked());
}

// Receives the URLs that QDesktopServices hands to a registered handler. Q_OBJECT makes Open a
// slot the handler can call by name, which is why the moc output is included at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

TEST_F(frmMainExit, HelpContentsOpensTheHelpBesideTheProgram) {
    UrlCatcher catcher;
    // Routes file URLs to the catcher so no real viewer opens; the handler is removed right after
    // the trigger.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    w->mnuHelpContents->trigger();
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0].toLocalFile().toStdString(), (env.Program.Path() / "Help" / "index.html").string());
}

// The Tools commands that FS2004 mode greys: each is named in bold in a
// paragraph or list item of the Help that says so, so a user looking for a
// greyed command learns why.
TEST_F(frmMainExit, TheHelpSaysWhichToolsFs2004ModeGreys) {
    // The enabled Tools commands (sub-menus included) by their shown caption.
    auto enabledTools = [this] {
        QStringList out;
        QList<QMenu*> menus{w->mnuTools};
        // Walks the Tools menu and its sub-menus breadth first; hidden actions and their sub-menus
        // are skipped.
        while (!menus.isEmpty()) {
            QMenu* menu = menus.takeFirst();
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                if (a->menu()) menus << a->menu();
                // "&" marks are dropped so captions compare with the Help text as shown.
                if (a->isEnabled()) out << a->text().remove('&');
            }
        }
        return out;
    };
    // A mode switch reloads the window without a plan: both lists are taken
    // after one, so only the mode differs.
    w->mnuFS2004->trigger();
    ASSERT_TRUE(w->mnuFS2004->isChecked());
    const QStringList fs2004 = enabledTools();
    w->mnuFS2002->trigger();
    ASSERT_TRUE(w->mnuFS2002->isChecked());
    const QStringList fs2002 = enabledTools();
    QStringList greyed;
    // Greyed means enabled in FS2002 mode but not in FS2004 mode.
    for (const QString& caption : fs2002)
        if (!fs2004.contains(caption)) greyed << caption;
    ASSERT_FALSE(greyed.isEmpty());

    QFile file(QString::fromStdString((fs::path(QUELLMAR_SOURCE_DIR) / "Help" / "index.html").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    QStringList blocks;
    // Captures each paragraph or list item lazily; the back-reference ends the match at the
    // closing tag of the same kind.
    QRegularExpression block("<(p|li)>(.*?)</\\1>", QRegularExpression::DotMatchesEverythingOption);
    for (auto it = block.globalMatch(help); it.hasNext();) blocks << it.next().captured(2).simplified();
    for (const QString& caption : greyed) {
        SCOPED_TRACE(caption.toStdString());
        // The caption may be written bare or as a Tools path; ">" appears HTML-escaped in the
        // file.
        const QRegularExpression named("<b>(Tools &gt; )?" + QRegularExpression::escape(caption) + "</b>");
        bool said = false;
        // The caption and the greyed note must stand in the same block.
        for (const QString& b : blocks) said = said || (b.contains(named) && b.contains("greyed in FS2004 mode"));
        EXPECT_TRUE(said);
    }
}

}  // namespace

#include "frmMainExitTest.moc"
