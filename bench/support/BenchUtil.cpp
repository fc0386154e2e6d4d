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
}  // namespace

double PlainReadSeconds(const fs::path& fileOrFolder, int runs) {
    volatile size_t sink = 0;
    return BestOf(runs, [&] {
        size_t total = 0;
        if (fs::is_directory(fileOrFolder)) {
            for (auto& e : fs::recursive_directory_iterator(fileOrFolder))
                if (e.is_regular_file()) total += ReadPlain(e.path());
        } else {
            total = ReadPlain(fileOrFolder);
        }
        sink = total;
    });
    (void)sink;
}

void Report(const std::string& name, double seconds, double baselineSeconds) {
    std::printf("%-40s %10.3f ms   (plain read %8.3f ms, ratio %5.2f)\n", name.c_str(), seconds * 1e3,
                baselineSeconds * 1e3, baselineSeconds > 0 ? seconds / baselineSeconds : 0.0);
    std::fflush(stdout);
}

void ReportPerCall(const std::string& name, double seconds, double calls) {
    std::printf("%-40s %10.1f ns per call\n", name.c_str(), calls > 0 ? seconds * 1e9 / calls : 0.0);
    std::fflush(stdout);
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
