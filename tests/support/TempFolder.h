#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes a file (bytes as given), creating its folders; returns its path.
    std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;
    // Reads a file whole ("" when missing).
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// Reads any file whole ("" when missing).
std::string ReadFileText(const std::filesystem::path& path);
