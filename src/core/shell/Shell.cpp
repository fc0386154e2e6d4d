/*
 * Wraps the system folder dialog, remembering the preselected folder in a global and taking a
 * display name from the chosen path.
 */
#include "core/shell/Shell.h"

#include "core/util/PathText.h"

std::string gBrowseInitialFolder;

namespace modShell {

std::string BrowseForFolder(WindowRef Owner, const std::string& Title, std::string& DisplayName,
                            const std::string& InitialFolder, int32_t /*Flags*/) {
    gBrowseInitialFolder = InitialFolder;
    const std::string chosen = UI().BrowseForFolder(Owner, Title, InitialFolder);
    if (chosen.empty()) return "";
    std::filesystem::path path = PathFromText(chosen);
    // A path that ends in a separator has no filename, so its parent gives the folder's name; a
    // root such as "/" leaves no name, and the whole path becomes the display name.
    if (!path.has_filename()) path = path.parent_path();
    const std::string name = TextFromPath(path.filename());
    DisplayName = name.empty() ? chosen : name;
    return chosen;
}

}  // namespace modShell
