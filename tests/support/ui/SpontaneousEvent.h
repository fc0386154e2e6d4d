#pragma once
// Marks an event as coming from the window system (as QtTest does for its key
// events), so a test can tell a window's reaction to the user's close apart
// from the program's.

#include <QEvent>

class QSpontaneKeyEvent {
public:
    static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

inline void MarkSpontaneous(QEvent* event) { QSpontaneKeyEvent::setSpontaneous(event); }
