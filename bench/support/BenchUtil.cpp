#include "BenchUtil.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace fs = std::filesystem;

double BestOf(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

double BestPrepared(int runs, const std::function<void()>& prepare, const std::function<void()>& work,
                    double* first) {
    double best = 1e300;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        prepare();
        const double t = BestOf(1, work);
        if (i == 0 && first) *first = t;
        best = std::min(best, t);
    }
    return best;
}

namespace {

size_t ReadPlain(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return 0;
    std::vector<char> buf(1 << 16);
    size_t total = 0, n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) total += n;
    std::fclose(f);
    return total;
}

std::vector<std::string>& BrokenBounds() {
    static std::vector<std::string> broken;
    return broken;
}

// Holds a ratio against its bound; returns the text printed after the ratio.
std::string Hold(const std::string& name, double ratio, double bound) {
    if (bound <= 0) return {};
    char text[160];
    if (ratio <= bound) {
        std::snprintf(text, sizeof text, "; bound %.2f: ok", bound);
        return text;
    }
    std::snprintf(text, sizeof text, "ratio %.2f above the bound %.2f", ratio, bound);
    BrokenBounds().push_back(name + ": " + text);
    std::snprintf(text, sizeof text, "; bound %.2f: BROKEN", bound);
    return text;
}

void PrintBroken() {
    const std::string& last = BrokenBounds().back();
    std::printf("BOUND BROKEN: %s\n", last.c_str());
}

}  // namespace

double PlainReadSeconds(const std::vector<fs::path>& filesOrFolders, int runs) {
    volatile size_t sink = 0;
    return BestOf(runs, [&] {
        size_t total = 0;
        for (const fs::path& path : filesOrFolders) {
            if (fs::is_directory(path)) {
                for (auto& e : fs::recursive_directory_iterator(path))
                    if (e.is_regular_file()) total += ReadPlain(e.path());
            } else {
                total += ReadPlain(path);
            }
        }
        sink = total;
    });
    (void)sink;
}

double PlainReadSeconds(const fs::path& fileOrFolder, int runs) {
    return PlainReadSeconds(std::vector<fs::path>{fileOrFolder}, runs);
}

double BytesOf(const fs::path& fileOrFolder) {
    if (!fs::is_directory(fileOrFolder)) return static_cast<double>(fs::file_size(fileOrFolder));
    double total = 0;
    for (auto& e : fs::recursive_directory_iterator(fileOrFolder))
        if (e.is_regular_file()) total += static_cast<double>(e.file_size());
    return total;
}

std::string Megabytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

std::string Count(long long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string text = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

void Report(const std::string& name, double seconds, const Baseline& baseline, double bound) {
    const double ratio = baseline.Seconds > 0 ? seconds / baseline.Seconds : 0.0;
    const std::string verdict = Hold(name, ratio, bound);
    std::printf("%-56s %10.3f ms   (%s %.3f ms, ratio %.2f%s)\n", name.c_str(), seconds * 1e3, baseline.What.c_str(),
                baseline.Seconds * 1e3, ratio, verdict.c_str());
    if (verdict.find("BROKEN") != std::string::npos) PrintBroken();
    std::fflush(stdout);
}

void ReportTime(const std::string& name, double seconds, const std::string& size) {
    std::printf("%-56s %10.3f ms   (%s)\n", name.c_str(), seconds * 1e3, size.c_str());
    std::fflush(stdout);
}

void ReportPerCall(const std::string& name, double seconds, double calls) {
    std::printf("%-56s %10.1f ns per call\n", name.c_str(), calls > 0 ? seconds * 1e9 / calls : 0.0);
    std::fflush(stdout);
}

void ReportRatio(const std::string& name, const std::string& figure, const std::string& against, double ratio,
                 double bound) {
    const std::string verdict = Hold(name, ratio, bound);
    std::printf("%-56s %13s   (%s, ratio %.2f%s)\n", name.c_str(), figure.c_str(), against.c_str(), ratio,
                verdict.c_str());
    if (verdict.find("BROKEN") != std::string::npos) PrintBroken();
    std::fflush(stdout);
}

int BoundsExitStatus() {
    if (BrokenBounds().empty()) return 0;
    std::printf("\n%zu stated bound(s) broken:\n", BrokenBounds().size());
    for (const std::string& b : BrokenBounds()) std::printf("  %s\n", b.c_str());
    std::fflush(stdout);
    return 1;
}

size_t PeakMemoryBytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

BenchFolder::BenchFolder(const std::string& name) {
    path_ = fs::temp_directory_path() / ("quellmar-bench-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
}

BenchFolder::~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}
