#pragma once
// The folder browser.

#include <cstdint>
#include <string>

#include "core/shell/UserInterface.h"

// The folder the browser preselects, kept from the last call.
extern std::string gBrowseInitialFolder;

namespace modShell {

// Shows the folder browser over Owner with InitialFolder preselected (when
// not empty). Returns the chosen folder's path and puts its display name (the
// folder's own name) into DisplayName; returns "" and leaves DisplayName alone
// when the user cancelled. Flags are accepted for the callers' sake; the
// dialog of this system has one style.
std::string BrowseForFolder(WindowRef Owner, const std::string& Title, std::string& DisplayName,
                            const std::string& InitialFolder, int32_t Flags);

}  // namespace modShell
