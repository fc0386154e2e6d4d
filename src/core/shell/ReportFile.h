#pragma once
// Saving a text report (airport information, timetable, timetable statistics)
// the one way: the save dialog, the text written atomically after the choice,
// a failure named with its file and reason, the success message only after the
// file is on disk.

#include <functional>
#include <string>

#include "core/shell/UserInterface.h"

struct tReportSave {
    WindowRef Owner = nullptr;
    std::string Title;          // of the save dialog
    std::string InitialDir;     // empty: the remembered folder (DialogFolder::Current)
    std::string Filter;
    std::string FileName;       // proposed
    std::string FailedMessage;  // followed by FileNotWrittenMessage (the file and the reason)
    std::string SavedMessage;
};

// Asks for the file and writes text() into it; false when cancelled or failed.
bool SaveReportFile(const tReportSave& how, const std::function<std::string()>& text);
