/*
 * Holds the Tools menu's on/off switches as a fixed table pointing at the globals of AppState.h. A
 * switch is looked up by its menu item's name and inverted in place.
 */
#include "core/shell/OptionSwitches.h"

#include "core/shell/AppState.h"

namespace OptionSwitches {

const std::vector<tOptionSwitch>& Switches() {
    // Built once on the first call; FindSwitch hands out pointers into this table, which stay
    // valid for the whole run.
    static const std::vector<tOptionSwitch> switches = {
        {"mnuToolsDebug", "&Debug On/Off", &gDebugOn, "DebugOn", false},
        {"mnuToolsUndoOn", "&Undo On/Off", &gUndoOn, "Undo", true},
        {"mnuToolsACCheck", "&Aircraft check On/Off", &gACCheck, "ACCheck", true},
        {"mnuToolsBackupPlan", "Backup Flightplan related files", &gBackupPlan, "BackupPlan", true},
        {"mnuToolsBackupAircraft", "Backup Aircraft related files", &gBackupAircraft, "BackupAircraft", true},
    };
    return switches;
}

const tOptionSwitch* FindSwitch(std::string_view menuItem) {
    for (const tOptionSwitch& option : Switches())
        if (option.MenuItem == menuItem) return &option;
    return nullptr;
}

bool Toggle(const tOptionSwitch& option, const std::function<void()>& clearUndo) {
    *option.Value = !*option.Value;
    // The undo switch is recognised by its value's address. The callback runs only when undo is
    // turned off and a callback was given.
    if (option.Value == &gUndoOn && !gUndoOn && clearUndo) clearUndo();
    return *option.Value;
}

}  // namespace OptionSwitches
