#pragma once
// A small stand-in for the main window, for building a subsystem's page or
// controller without frmMain: it answers the file dialogs from queues the test
// fills, and records what the subsystem asked of the window (tab, status text,
// recent projects, menu states, refreshes), so a test can check each request.
//
//   StandInMainWindow main;
//   ProjectPage page;  page.Attach(&main);
//   main.OpenAnswers.push_back("/tmp/x/FlightPlans_x.txt");
//   page.cmdProjectAdd->click();

#include <QPoint>
#include <QString>
#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "core/search/FoundFlights.h"
#include "ui/shell/MainWindowSeam.h"

class StandInMainWindow : public MainWindowSeam {
public:
    QWidget Widget;

    // The answers of the open and save dialogs, in order ("" = cancelled when empty).
    std::deque<std::string> OpenAnswers;
    std::deque<std::string> SaveAnswers;
    // The titles of the dialogs shown, in order.
    std::vector<std::string> DialogTitles;

    QString Status;
    QString Tab;
    int TabClicks = 0;
    std::vector<std::string> RecentProjects;
    bool UndoOn = false;
    int UndoSnapshots = 0;
    bool PlanSaveOn = false;
    bool SaveResult = true;
    int PlanSaves = 0;
    int PlanCountShows = 0;
    int PlanViewRefreshes = 0;
    int TreeRefills = 0;
    int TimetableResets = 0;
    int ExportResets = 0;
    int ExportUnselects = 0;
    int ProjectUnselects = 0;
    bool TreesEmpty = true;
    std::vector<QWidget*> SelectMenuTargets;
    bool ProjectSaveOn = false;
    bool ProjectSaveAsOn = false;
    bool CompilerShown = false;

    QWidget* Window() override { return &Widget; }
    std::string ShowOpenDialog(const std::string& title, const std::string&, const std::string&, int32_t,
                               const std::string&, int32_t) override {
        return Answer(title, OpenAnswers);
    }
    std::string ShowSaveDialog(const std::string& title, const std::string&, const std::string&, int32_t,
                               const std::string&, const std::string&, int32_t) override {
        return Answer(title, SaveAnswers);
    }
    void AddRecentProject(const std::string& path) override { RecentProjects.push_back(path); }
    QString StatusText() const override { return Status; }
    void SetStatusText(const QString& text) override { Status = text; }
    void SelectTab(const QString& key) override { Tab = key; }
    void tabMain_Click() override { ++TabClicks; }
    bool SaveFlightplan(bool) override {
        ++PlanSaves;
        return SaveResult;
    }
    void SaveUndoState() override {
        ++UndoSnapshots;
        UndoOn = true;
    }
    void EnableUndo() override { UndoOn = true; }
    void EnablePlanSave() override {
        PlanSaveOn = true;
        ShowPlanCounts();
    }
    void ShowPlanCounts() override { ++PlanCountShows; }
    void RefreshPlanViews() override { ++PlanViewRefreshes; }
    void ResetTimetablePreview() override { ++TimetableResets; }
    // As the seam says: the search result goes with the preview.
    void ResetExportPreview() override {
        ++ExportResets;
        ClearFoundFlights();
    }
    void UnselectExportPreview() override { ++ExportUnselects; }
    void UnselectProjectList() override { ++ProjectUnselects; }
    bool AircraftTreesEmpty() const override { return TreesEmpty; }
    void RefillAircraftTreesKeepingTicks() override { ++TreeRefills; }
    void ShowSelectMenu(QWidget* target, const QPoint&) override { SelectMenuTargets.push_back(target); }
    void EnableProjectSave(bool enabled) override { ProjectSaveOn = enabled; }
    void EnableProjectSaveAs(bool enabled) override { ProjectSaveAsOn = enabled; }
    bool ShowCompiler() const override { return CompilerShown; }

private:
    std::string Answer(const std::string& title, std::deque<std::string>& answers) {
        DialogTitles.push_back(title);
        if (answers.empty()) return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
