/*
 * Keeps the five most recent paths in a fixed array, bringing a path to the front by shifting the
 * newer entries down one place.
 */
#include "core/shell/RecentList.h"

#include "core/util/Text.h"

bool RecentList::SamePath(const std::string& a, const std::string& b) {
#ifdef _WIN32
    return EqualsNoCase(a, b);
#else
    return a == b;
#endif
}

void RecentList::Add(const std::string& path) {
    int found = -1;
    for (int i = 0; i < Size; ++i) {
        if (SamePath(items_[static_cast<size_t>(i)], path)) {
            found = i;
            break;
        }
    }
    if (found == 0) return;
    // A found path ends the shift at its own place; a new path starts it at the last place, which
    // drops the oldest. Example: found at 3, items 2, 1, 0 move to 3, 2, 1.
    const int last = found < 0 ? Size - 1 : found;
    for (int i = last; i > 0; --i) items_[static_cast<size_t>(i)] = items_[static_cast<size_t>(i - 1)];
    items_[0] = path;
}

bool RecentList::AnySet() const {
    for (const auto& item : items_)
        if (!item.empty()) return true;
    return false;
}

void RecentList::Clear() {
    for (auto& item : items_) item.clear();
}
