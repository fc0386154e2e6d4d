#pragma once
// The on/off options of the Tools menu. Each is a program-wide Boolean read
// elsewhere (the shuffle's logs, the undo copy, the aircraft check after a plan
// opens, the backups before files are rewritten); its menu item carries a check
// mark that always equals the value. Switching never writes the settings: the
// main window writes them when it closes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace OptionSwitches {

struct tOptionSwitch {
    std::string MenuItem;  // the menu item's name, such as "mnuToolsDebug"
    std::string Caption;   // its caption
    bool* Value;           // the shared value it switches
    std::string Setting;   // its value name in the section "Settings"
    bool Default;          // the value when the setting is missing
};

// The five switches in menu order: debug, undo, aircraft check, the two backups.
const std::vector<tOptionSwitch>& Switches();
// The switch of a menu item, or null.
const tOptionSwitch* FindSwitch(std::string_view menuItem);

// Inverts the switch's value and returns the new one, which the caller shows as
// the check mark. Switching the undo option off calls `clearUndo`, so that the
// stored copy is dropped and "&Undo" disabled at once; switching it on takes no
// copy.
bool Toggle(const tOptionSwitch& option, const std::function<void()>& clearUndo = {});

}  // namespace OptionSwitches
