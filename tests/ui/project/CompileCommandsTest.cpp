#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <filesystem>

#include "PlanFixtures.h"
#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/Registry.h"
#include "core/util/Text.h"
#include "platform/QtProcessRunner.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/project/ProjectPage.h"
#include "core/project/ProjectFile.h"
#include "core/util/PathText.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace {

// The Tools menu's compiler commands against the stand-in compiler.
class CompileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // FSVersion has to be in the settings before Form_Load reads them; the next assert proves
        // the load picked version 2 up.
        env.SetSetting(modRegistry::SectionSettings, "FSVersion", "2");
        ASSERT_TRUE(w.Form_Load());
        ASSERT_EQ(gFSVersion, 2);
        // The runner is a fixture member, so TearDown resets the global to null rather than leave
        // it pointing at a destroyed object.
        SetProcessRunner(&runner);
        fs::create_directories(compiler.parent_path());
        fs::copy_file(QUELLMAR_STANDIN, compiler);
        // The copied program writes its records to this log, and APPEND makes each run add to it,
        // so a command that starts several runs leaves one record per run.
        qputenv("QUELLMAR_STANDIN_LOG", QByteArray::fromStdString(log.string()));
        qputenv("QUELLMAR_STANDIN_APPEND", "1");
        // Every wait for the compiler finds the main window disabled.
        env.UI.OnDoEvents = [this] {
            const auto& d = env.UI.DisabledWindows();
            // A pump where the main window is missing from the disabled list means the user could
            // act during a compile, so each such pump is counted.
            if (std::find(d.begin(), d.end(), RefOf(&w)) == d.end()) ++enabledWhileRunning;
        };
    }
    void TearDown() override {
        // qputenv changes the whole process environment, so the variables a test sets, the exit
        // code and fail-on word included, must be cleared or they would reach the next test.
        for (const char* v : {"QUELLMAR_STANDIN_LOG", "QUELLMAR_STANDIN_APPEND", "QUELLMAR_STANDIN_EXIT",
                              "QUELLMAR_STANDIN_FAIL_ON"})
            qunsetenv(v);
        SetProcessRunner(nullptr);
    }
    // The compile switch of each run's record, in the order of the runs.
    std::vector<std::string> CompiledSuffixes() {
        std::vector<std::string> out;
        // Reads the whole log, so callers remove it first when only one command's runs should
        // count.
        const std::string text = ReadFileText(log);
        for (auto line : SplitLines(text))
            if (line.rfind("/co", 0) == 0) out.emplace_back(line);
        return out;
    }

    MainWindowEnv env;
    frmMain w;
    QtProcessRunner runner;
    // The commands look here, under the program folder's TTools subfolder; the missing-compiler
    // test removes this file.
    fs::path compiler = env.Program.Path() / "TTools" / "TTools.exe";
    fs::path log = env.Work.Path() / "log.txt";
    int enabledWhileRunning = 0;
};

TEST_F(CompileCommands, SeveralChosenFilesCompileOneAfterTheOtherAndTheFirstFailureStops) {
    const fs::path a = env.WritePlan("Plans", "_A"), b = env.WritePlan("Plans", "_B"), c = env.WritePlan("Plans", "_C");
    env.UI.ExpectOpen({a.string(), b.string(), c.string()});
    env.UI.ExpectMessage("Successfully compiled the selected AI Traffic files.");
    // First pass: every run succeeds, so one record per chosen file appears, in the order the
    // files were chosen.
    w.mnuToolsCompile->trigger();
    EXPECT_EQ(CompiledSuffixes(), (std::vector<std::string>{"/co\"_A\"", "/co\"_B\"", "/co\"_C\""}));
    ASSERT_FALSE(env.UI.FileRequests().empty());
    EXPECT_TRUE(env.UI.FileRequests().back().MultiSelect);
    EXPECT_EQ(env.UI.FileRequests().back().Title, "Compile - Choose Flightplan(s)");

    fs::remove(log);
    // The program now exits with 2 on the run whose arguments hold _B, and exit code 2 yields the
    // missing-source-files message naming that file.
    qputenv("QUELLMAR_STANDIN_EXIT", "2");
    qputenv("QUELLMAR_STANDIN_FAIL_ON", "_B");
    env.UI.ExpectOpen({a.string(), b.string(), c.string()});
    env.UI.ExpectMessage("Errors occured during compiling the Flightplan.\r\n\r\nCouldn't find one of the source "
                         "files.\r\n\r\n" + b.string());
    w.mnuToolsCompile->trigger();
    // The _C record is absent, so the first failing run ends the whole command.
    EXPECT_EQ(CompiledSuffixes(), (std::vector<std::string>{"/co\"_A\"", "/co\"_B\""}));
    // After the failure the status text is cleared and the window is re-enabled, with nothing left
    // in the disabled list.
    EXPECT_EQ(w.StatusText(), "");
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(env.UI.DisabledWindows().empty());
    EXPECT_EQ(enabledWhileRunning, 0);
}

TEST_F(CompileCommands, TheCurrentPlanAsksToSaveFirstAndCompilesItsFiles) {
    const fs::path plan = env.WritePlan("Plans", "_Cur");
    // Gives the current plan real content, so the later Yes answer has something to save.
    PlanFixtures::InstallSmallPlan(plan.parent_path(), "_Cur");
    // Sets the globals directly instead of loading, which makes the save question appear.
    gPlanLoaded = true;
    gPlanModified = true;
    // Cancel must stop before any run, which the missing log proves.
    env.UI.ExpectMessageStyle("Save modified Flightplan before starting compiling?",
                              MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, MsgResult::vbCancel);
    w.mnuToolsCompileCurrent_Click();
    EXPECT_FALSE(fs::exists(log));
    // No compiles the files on disk as they are and leaves the plan marked modified.
    env.UI.ExpectMessage("Save modified Flightplan before starting compiling?", MsgResult::vbNo);
    env.UI.ExpectMessage("Successfully compiled AI Traffic.");
    w.mnuToolsCompileCurrent_Click();
    EXPECT_EQ(CompiledSuffixes(), std::vector<std::string>{"/co\"_Cur\""});
    EXPECT_TRUE(gPlanModified);
    EXPECT_EQ(w.StatusText(), "");

    // Yes saves the plan first, then compiles what was saved.
    fs::remove(log);
    // With the aircraft file gone, its return proves that Yes really saved before compiling.
    fs::remove(plan.parent_path() / "Aircraft_Cur.txt");
    env.UI.ExpectMessage("Save modified Flightplan before starting compiling?", MsgResult::vbYes);
    env.UI.ExpectMessage("Successfully saved modified Flightplan.");
    env.UI.ExpectMessage("Successfully compiled AI Traffic.");
    w.mnuToolsCompileCurrent_Click();
    EXPECT_TRUE(fs::exists(plan.parent_path() / "Aircraft_Cur.txt"));
    EXPECT_EQ(CompiledSuffixes(), std::vector<std::string>{"/co\"_Cur\""});
}

// The status bar is a window's text: it names a plan in a folder of letters
// that Windows-1252 cannot hold whole, before a compile and after it.
TEST_F(CompileCommands, TheStatusBarNamesAPlanInACyrillicFolderWholeAlsoAfterACompile) {
    env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
    const fs::path plan = env.WritePlan("\u0420\u0435\u0439\u0441\u044b", "_Cur");
    env.UI.ExpectOpen({plan.string()});
    w.mnuFileLoad->trigger();
    ASSERT_TRUE(gPlanLoaded);
    // The text must carry the path whole; the same string is expected again after the compile, so
    // the compile must not overwrite it with something else.
    const QString loaded = "Flightplan loaded with 3 flights and 7 legs [" + QStringFromPath(plan) + "].";
    EXPECT_EQ(w.StatusText(), loaded);
    env.UI.ExpectMessage("Successfully compiled AI Traffic.");
    w.mnuToolsCompileCurrent_Click();
    EXPECT_EQ(CompiledSuffixes(), std::vector<std::string>{"/co\"_Cur\""});
    EXPECT_EQ(w.StatusText(), loaded);
}

TEST_F(CompileCommands, AMissingCompilerIsNamedByEveryCommand) {
    // Both commands name the full expected path after the text; their wording differs, "Please
    // copy" against "Copy".
    fs::remove(compiler);
    // The text, then where the compiler has to go.
    const std::string where = "\r\n" + TextFromPath(env.Program.Path() / "TTools" / "TTools.exe");
    env.UI.ExpectMessage("File 'TTools.exe' not found. Please copy the file to the KLOD program sub folder 'TTools'." +
                         where);
    w.mnuToolsCompile->trigger();
    env.UI.ExpectMessage("File 'TTools.exe' not found. Copy the file to the KLOD program sub folder 'TTools'." + where);
    w.mnuToolsDecompile->trigger();
    // No file dialog opened, so each command checks for the compiler before asking for files.
    EXPECT_TRUE(env.UI.FileRequests().empty());
}

TEST_F(CompileCommands, DecompileRunsOncePerTrafficFileIntoTheChosenFolder) {
    const fs::path t1 = env.Work.Write("Scenery/traffic_1.bgl", "x");
    // traffic_1.bgl gives the switch /de"_1", while traffic.bgl, which has no suffix, gives a bare
    // /de.
    const fs::path t2 = env.Work.Write("Scenery/traffic.bgl", "x");
    const fs::path out = env.Work.Path() / "Out";
    fs::create_directories(out);
    env.UI.ExpectOpen({t1.string(), t2.string()});
    env.UI.ExpectFolder(out.string());
    env.UI.ExpectMessage("Successfully decompiled the selected AI Traffic files.");
    w.mnuToolsDecompile->trigger();
    const std::string scenery = (env.Work.Path() / "Scenery").string();
    // Each run records the scenery folder, then /de, then /sf with the chosen output folder and
    // /tf with the source folder; the two runs follow in the order the files were chosen.
    EXPECT_EQ(ReadFileText(log), scenery + "\n/de\"_1\"\n/sf\"" + out.string() + "\"\n/tf\"" + scenery + "\"\n" +
                                     scenery + "\n/de\n/sf\"" + out.string() + "\"\n/tf\"" + scenery + "\"\n");
    EXPECT_EQ(env.UI.FileRequests().back().Title, "Decompile - Choose Traffic File(s)");
    EXPECT_TRUE(w.isEnabled());
}

// The decompile's open dialog starts in the install's scenery folder as the
// install spells it (installs copied from Windows mix cases).
TEST_F(CompileCommands, DecompileStartsInTheSceneryFolderInAnyCase) {
    const fs::path install = env.InstallAircraft({"Boeing 737"});
    // The mixed case is deliberate: the dialog's start folder must match this spelling exactly,
    // not a case-folded guess.
    const fs::path scenery = install / "scenery" / "WORLD" / "Scenery";
    fs::create_directories(scenery);
    env.UI.ExpectOpen({});
    w.mnuToolsDecompile->trigger();
    ASSERT_FALSE(env.UI.FileRequests().empty());
    EXPECT_EQ(PathFromText(env.UI.FileRequests().back().InitialDir), scenery);
}

TEST_F(CompileCommands, ShowCompilerRunsTheCompilerShownWithEP) {
    const fs::path a = env.WritePlan("Plans", "_A");
    // Triggering toggles the check; with it set, the compile adds /EP right after the /co switch.
    w.mnuToolsShowCompiler->trigger();
    ASSERT_TRUE(w.mnuToolsShowCompiler->isChecked());
    env.UI.ExpectOpen({a.string()});
    env.UI.ExpectMessage("Successfully compiled the selected AI Traffic files.");
    w.mnuToolsCompile->trigger();
    EXPECT_NE(ReadFileText(log).find("/co\"_A\"\n/EP\n"), std::string::npos);
}

}  // namespace

namespace {

// A plan set in any folder the user picks, its files named in lower case (as a
// set copied from Windows may be): it opens, saves, compiles, joins a project,
// merges, and the project and the merged set reopen. A folder whose name the
// project file's Windows-1252 cannot hold is refused by the project save with a
// message naming the path (the set itself still opens, saves, compiles and joins).
TEST_F(CompileCommands, ALowerCaseSetInAnyFolderWorksThroughToTheMergedProject) {
    // Each case pairs a folder name with whether a project file can store a path through it.
    struct Case {
        const char* folder;
        bool projectCanHoldIt;
    };
    // The third folder is the one the project save must refuse; the apostrophe in the last one is
    // a character a path may hold.
    const Case cases[] = {{"Plans", true},
                          {"Flugpl\xC3\xA4ne", true},
                          {"\xD0\xA0\xD0\xB5\xD0\xB9\xD1\x81\xD1\x8B", false},
                          {"Bob's plans", true}};
    env.InstallAircraft(MainWindowEnv::SmallPlanTitles());
    for (const Case& c : cases) {
        // Labels any failure with the folder, since every case runs the same steps.
        SCOPED_TRACE(c.folder);
        const fs::path folder = env.Work.Path() / c.folder;
        env.WritePlan(c.folder, "_x");
        for (const char* kind : {"FlightPlans", "Aircraft", "Airports"})
            fs::rename(folder / (std::string(kind) + "_x.txt"), folder / (LCase(kind) + "_x.txt"));
        const fs::path plan = folder / "flightplans_x.txt";
        // Lists the folder's .txt files, sorted; after the save it proves no second copy was
        // written in another spelling.
        const auto names = [&] {
            std::vector<std::string> out;
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().extension() == ".txt") out.push_back(e.path().filename().string());
            std::sort(out.begin(), out.end());
            return out;
        };

        // Open and save: the set's own files, in their own spelling.
        env.UI.ExpectOpen({TextFromPath(plan)});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
        EXPECT_EQ(gPlanPath, plan);
        gPlanModified = true;
        w.mnuFileSave->setEnabled(true);
        env.UI.ExpectMessage("Successfully saved modified Flightplan.");
        w.mnuFileSave->trigger();
        EXPECT_FALSE(gPlanModified);
        EXPECT_EQ(names(), (std::vector<std::string>{"aircraft_x.txt", "airports_x.txt", "flightplans_x.txt"}));

        // Compile, the current plan and the chosen file.
        fs::remove(log);
        env.UI.ExpectMessage("Successfully compiled AI Traffic.");
        w.mnuToolsCompileCurrent_Click();
        env.UI.ExpectOpen({TextFromPath(plan)});
        env.UI.ExpectMessage("Successfully compiled the selected AI Traffic files.");
        w.mnuToolsCompile->trigger();
        // The log was removed before this step, so exactly two records are expected: the current
        // plan's and the chosen file's.
        EXPECT_EQ(CompiledSuffixes(), (std::vector<std::string>{"/co\"_x\"", "/co\"_x\""}));

        // A project: Add finds the set's aircraft file.
        ProjectPage* p = w.picProject;
        // Clears the project left by the previous case so Add yields exactly one entry.
        modProject::ResetProject();
        w.mnuFileNewProject->trigger();
        env.UI.ExpectOpen({TextFromPath(plan)});
        p->cmdProjectAdd->click();
        ASSERT_EQ(gProjectEntries.size(), 1u);
        EXPECT_EQ(PathFromText(gProjectEntries[0].AircraftPath), folder / "aircraft_x.txt");
        const fs::path project = folder / "p.aip";
        env.UI.ExpectSave(TextFromPath(project));
        // Here the save is refused: no file is written, the project stays modified, and continue
        // skips the merge and reopen for this case.
        if (!c.projectCanHoldIt) {
            env.UI.ExpectMessage("The Project could not be saved to '" + MessagePath(project) +
                                 "'.\r\n\r\nThe flight-plan path '" + MessagePath(plan) +
                                 "' holds a character a project file cannot store*");
            w.mnuFileSaveProjectAs->trigger();
            EXPECT_FALSE(fs::exists(project));
            EXPECT_TRUE(gProjectModified);
            continue;
        }
        env.UI.ExpectMessage("Successfully saved modified Project.");
        w.mnuFileSaveProjectAs->trigger();
        ASSERT_TRUE(fs::exists(project));

        // The merge takes the project folder's airports file in its own spelling.
        fs::copy_file(folder / "airports_x.txt", folder / "airports.txt");
        // The entered suffix names the merged set, giving FlightPlans_m.txt, Aircraft_m.txt and
        // Airports_m.txt.
        env.UI.ExpectInput("_m");
        env.UI.ExpectMessage("Successfully merged AI Traffic Project.");
        p->cmdProjectMerge->click();
        EXPECT_TRUE(fs::exists(folder / "FlightPlans_m.txt"));
        EXPECT_TRUE(fs::exists(folder / "Aircraft_m.txt"));
        EXPECT_EQ(ReadFileText(folder / "Airports_m.txt"), ReadFileText(folder / "airports_x.txt"));

        // The project reopens with its entry, the merged set opens.
        env.UI.ExpectOpen({TextFromPath(project)});
        w.mnuFileOpenProject->trigger();
        ASSERT_EQ(gProjectEntries.size(), 1u);
        EXPECT_EQ(PathFromText(gProjectEntries[0].FlightPlanPath), plan);
        // The project page's file column must show the reopened entry's path as it is.
        EXPECT_EQ(p->CellText(0, ProjectPage::ColFile), QStringFromPath(plan));
        env.UI.ExpectOpen({TextFromPath(folder / "FlightPlans_m.txt")});
        w.mnuFileLoad->trigger();
        ASSERT_TRUE(gPlanLoaded);
        EXPECT_EQ(gPlanPath, folder / "FlightPlans_m.txt");
    }
}

}  // namespace
