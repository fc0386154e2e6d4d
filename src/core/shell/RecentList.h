#pragma once
// A most-recently-used list of five paths, position 0 the newest. An empty text
// marks an empty position. Stored in one settings section as the values "1" to
// "5" (value "1" the newest).

#include <array>
#include <string>

class RecentList {
public:
    static constexpr int Size = 5;

    // Puts the path at the top. A path already in the list moves up (taking the
    // new letter case) unless it is already at the top; a new path pushes the
    // oldest out. Paths compare without regard to case on Windows only, where
    // the file system ignores case.
    void Add(const std::string& path);
    // True when some position holds a path.
    bool AnySet() const;
    const std::string& At(int index) const { return items_[static_cast<size_t>(index)]; }
    void Set(int index, std::string path) { items_[static_cast<size_t>(index)] = std::move(path); }
    void Clear();

    // Whether two paths name the same file for the list.
    static bool SamePath(const std::string& a, const std::string& b);

private:
    std::array<std::string, Size> items_;
};
