/*
 * Gives the main window's message owner, or null when there is none.
 */
#include "ui/shell/MainWindowSeam.h"

#include "ui/shell/QtUserInterface.h"

WindowRef RefOf(MainWindowSeam* main) { return main ? RefOf(main->Window()) : nullptr; }
