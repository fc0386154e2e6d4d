#pragma once
// A small timing harness: each measurement is the best of a few runs, printed
// beside a baseline (a plain read of the same bytes) so that the ratio means
// something on a noisy machine.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

// Best wall time in seconds of `runs` calls.
double BestOf(int runs, const std::function<void()>& work);

// Seconds to read a file (or every file below a folder) with a plain buffered read.
double PlainReadSeconds(const std::filesystem::path& fileOrFolder, int runs = 3);

// Prints "name: 12.345 ms (baseline 2.000 ms, ratio 6.17)".
void Report(const std::string& name, double seconds, double baselineSeconds);
// Prints "name: 12.3 ns per call".
void ReportPerCall(const std::string& name, double seconds, double calls);

// Peak resident memory of this process so far, in bytes.
size_t PeakMemoryBytes();

// A scratch folder below the system's temp folder, removed on destruction.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name);
    ~BenchFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
