#pragma once
// The folder the file dialogs start in when their caller names none: the
// folder of the file last chosen in an open dialog (on Windows the process's
// current folder, which follows such a choice). Empty until a file has been
// chosen; the dialogs then start in the user's home folder, not in the folder
// the program happened to be started from.

#include <string>

namespace DialogFolder {

const std::string& Current();
void Remember(std::string folder);

}  // namespace DialogFolder
