#pragma once
// A small timing harness. Each measurement is the best of a few runs. A time is
// printed either beside a baseline, a like piece of work on the same data
// measured in the same run and named for what it is, so that the ratio means
// something on a noisy machine; or on its own with the size of the data it
// worked on. Where a bound is stated, the ratio is held against it; a broken
// bound is printed as a "BOUND BROKEN" line naming the figure, and the program
// then ends with status 1 (BoundsExitStatus).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Best wall time in seconds of `runs` calls.
double BestOf(int runs, const std::function<void()>& work);
// Best wall time of `runs` calls of work, each after an untimed prepare (which
// puts back the state the work starts from, so every run does the same work).
// With `first`, the time of the first run is stored there too.
double BestPrepared(int runs, const std::function<void()>& prepare, const std::function<void()>& work,
                    double* first = nullptr);

// Seconds to read a file (or every file below a folder, the walk included) with
// a plain buffered read; the best of `runs`.
double PlainReadSeconds(const std::filesystem::path& fileOrFolder, int runs = 3);
double PlainReadSeconds(const std::vector<std::filesystem::path>& filesOrFolders, int runs = 3);
// Bytes of a file, or of every file below a folder.
double BytesOf(const std::filesystem::path& fileOrFolder);
// "20.8 MB"
std::string Megabytes(double bytes);
// "100,000"
std::string Count(long long n);

// What a figure is held against.
struct Baseline {
    std::string What;  // "plain read of the same 20.8 MB", "end-to-end open of the same plan set"
    double Seconds = 0;
};
constexpr double kNoBound = 0;

// "name   12.345 ms   (what 2.000 ms, ratio 6.17; bound 5: ok)". With a bound
// above 0, a ratio above it is a broken bound.
void Report(const std::string& name, double seconds, const Baseline& baseline, double bound = kNoBound);
// "name   12.345 ms   (size)": a time that has no like baseline, with the size of its data.
void ReportTime(const std::string& name, double seconds, const std::string& size);
// "name: 12.3 ns per call".
void ReportPerCall(const std::string& name, double seconds, double calls);
// A figure that is not a time (memory, say), as a ratio to what it is held against.
void ReportRatio(const std::string& name, const std::string& figure, const std::string& against, double ratio,
                 double bound);
// 0 when every stated bound held, 1 when one broke (each already named in a
// "BOUND BROKEN" line); the broken ones are listed again at the end.
int BoundsExitStatus();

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
