#pragma once
// The real progress window for the length of a scope: the factory is put back
// to none when the object goes, also when an ASSERT ends the test early.

#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmProgress.h"

class ScopedProgressWindow {
public:
    ScopedProgressWindow() { frmProgress::Install(); }
    ~ScopedProgressWindow() { QtUserInterface::SetProgressFactory({}); }
    ScopedProgressWindow(const ScopedProgressWindow&) = delete;
    ScopedProgressWindow& operator=(const ScopedProgressWindow&) = delete;
};
