// main() of the test programs without windows: the user's home, configuration
// and Wine prefix are out of reach for the whole run.
#include <gtest/gtest.h>

#include "ScopedState.h"

int main(int argc, char** argv) {
    IsolateTestsFromUser();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
