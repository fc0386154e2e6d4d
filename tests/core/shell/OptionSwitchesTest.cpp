/*
 * Tests the OptionSwitches table, which ties each menu item to a bool in the application state,
 * its settings key and its default. FindSwitch looks up an entry by menu item name, and Toggle
 * flips the bool and returns the new value. Calling ResetAppState before each check puts every
 * switch at its default.
 */
#include <gtest/gtest.h>

#include "core/shell/AppState.h"
#include "core/shell/OptionSwitches.h"

namespace {

using namespace OptionSwitches;

TEST(OptionSwitches, TableNamesTheFiveSwitchesWithTheirSettingsAndDefaults) {
    ResetAppState();
    const struct {
        const char* item;
        bool* value;
        const char* setting;
        bool def;
    } expected[] = {
        {"mnuToolsDebug", &gDebugOn, "DebugOn", false},
        {"mnuToolsUndoOn", &gUndoOn, "Undo", true},
        {"mnuToolsACCheck", &gACCheck, "ACCheck", true},
        {"mnuToolsBackupPlan", &gBackupPlan, "BackupPlan", true},
        {"mnuToolsBackupAircraft", &gBackupAircraft, "BackupAircraft", true},
    };
    ASSERT_EQ(Switches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].item);
        const tOptionSwitch* option = FindSwitch(expected[i].item);
        // FindSwitch must return the table's own entry, at the table's position, not a copy.
        ASSERT_EQ(option, &Switches()[i]);
        EXPECT_EQ(option->Value, expected[i].value);
        EXPECT_EQ(option->Setting, expected[i].setting);
        EXPECT_EQ(option->Default, expected[i].def);
        // The fresh program state is the setting's default.
        EXPECT_EQ(*option->Value, expected[i].def);
    }
    // A menu item not in the table gives nullptr.
    EXPECT_EQ(FindSwitch("mnuToolsShowCompiler"), nullptr);
}

TEST(OptionSwitches, TwoTogglesLeaveEverySwitchAsItWas) {
    for (const tOptionSwitch& option : Switches()) {
        SCOPED_TRACE(option.MenuItem);
        ResetAppState();
        const bool before = *option.Value;
        EXPECT_EQ(Toggle(option), !before);
        EXPECT_EQ(*option.Value, !before);
        EXPECT_EQ(Toggle(option), before);
        EXPECT_EQ(*option.Value, before);
    }
    ResetAppState();
}

TEST(OptionSwitches, SwitchingUndoOffDropsTheCopyButSwitchingOnTakesNone) {
    ResetAppState();
    int cleared = 0;
    const auto clear = [&] { ++cleared; };
    const tOptionSwitch& undo = *FindSwitch("mnuToolsUndoOn");
    // The callback runs only when Undo goes from on to off. Turning Undo back on, and toggling
    // other switches, must leave the count at 1.
    EXPECT_FALSE(Toggle(undo, clear));
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(Toggle(undo, clear));
    EXPECT_EQ(cleared, 1);
    // Other switches never touch the undo copy.
    Toggle(*FindSwitch("mnuToolsACCheck"), clear);
    Toggle(*FindSwitch("mnuToolsDebug"), clear);
    EXPECT_EQ(cleared, 1);
    ResetAppState();
}

}  // namespace
