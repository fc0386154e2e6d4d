// main() of the window tests: one QApplication for all of them, offscreen, with
// the user's home, configuration and Wine prefix out of reach for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "ScopedState.h"

int main(int argc, char** argv) {
    IsolateTestsFromUser();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
