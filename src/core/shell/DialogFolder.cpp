/*
 * Keeps the remembered folder in a function-local static, so it exists, empty, before any first
 * use.
 */
#include "core/shell/DialogFolder.h"

#include <utility>

namespace DialogFolder {

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

const std::string& Current() { return Folder(); }
void Remember(std::string folder) { Folder() = std::move(folder); }

}  // namespace DialogFolder
