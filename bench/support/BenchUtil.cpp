#include "BenchUtil.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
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

namespace {
// Reads every file named, and every file below each folder named; the bytes read.
size_t ReadAllPlain(const std::vector<fs::path>& filesOrFolders) {
    size_t total = 0;
    for (const fs::path& path : filesOrFolders) {
        if (fs::is_directory(path)) {
            for (auto& e : fs::recursive_directory_iterator(path))
                if (e.is_regular_file()) total += ReadPlain(e.path());
        } else {
            total += ReadPlain(path);
        }
    }
    return total;
}
}  // namespace

double PlainReadSeconds(const std::vector<fs::path>& filesOrFolders, int runs) {
    volatile size_t sink = 0;
    return BestOf(runs, [&] { sink = ReadAllPlain(filesOrFolders); });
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

namespace {

// "VmRSS:     1234 kB" from /proc/self/status, in bytes.
size_t StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) != 0) continue;
        return static_cast<size_t>(std::strtoull(line.c_str() + key.size() + 1, nullptr, 10)) * 1024;
    }
    return 0;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    return text;
}

std::string UsageText(const Usage& u) {
    char text[128];
    std::snprintf(text, sizeof text, "wall %12s   cpu %12s   faults %9s", Milliseconds(u.Wall).c_str(),
                  Milliseconds(u.Cpu).c_str(), Count(static_cast<long long>(u.Faults)).c_str());
    return text;
}

}  // namespace

size_t ResidentBytes() { return StatusBytes("VmRSS"); }

size_t ResidentPeakBytes() { return StatusBytes("VmHWM"); }

size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

Usage Measure(const std::function<void()>& work) {
    struct rusage before {}, after {};
    getrusage(RUSAGE_SELF, &before);
    const auto t0 = std::chrono::steady_clock::now();
    work();
    const auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &after);
    Usage u;
    u.Wall = std::chrono::duration<double>(t1 - t0).count();
    u.Cpu = Seconds(after.ru_utime) + Seconds(after.ru_stime) - Seconds(before.ru_utime) - Seconds(before.ru_stime);
    u.Faults = static_cast<double>(after.ru_minflt + after.ru_majflt - before.ru_minflt - before.ru_majflt);
    return u;
}

Usage BestUsage(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    Usage best;
    best.Cpu = 1e300;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        prepare();
        const Usage u = Measure(work);
        if (u.Cpu < best.Cpu) best = u;
    }
    return best;
}

Usage BestUsage(int runs, const std::function<void()>& work) { return BestUsage(runs, [] {}, work); }

Usage PlainReadUsage(const std::vector<fs::path>& filesOrFolders, int runs) {
    volatile size_t sink = 0;
    return BestUsage(
        runs, [] {},
        [&] { sink = ReadAllPlain(filesOrFolders); });
}

UsagePair MedianPair(int turns, const std::function<Usage()>& figure, const std::function<Usage()>& baseline) {
    std::vector<UsagePair> pairs;
    for (int i = 0; i < std::max(turns, 1); ++i) {
        UsagePair pair;
        pair.Figure = figure();
        pair.Baseline = baseline();
        pairs.push_back(pair);
    }
    return MedianPair(std::move(pairs));
}

UsagePair MedianPair(std::vector<UsagePair> pairs) {
    if (pairs.empty()) return {};
    const auto ratio = [](const UsagePair& p) { return p.Baseline.Cpu > 0 ? p.Figure.Cpu / p.Baseline.Cpu : 0.0; };
    std::sort(pairs.begin(), pairs.end(), [&](const UsagePair& a, const UsagePair& b) { return ratio(a) < ratio(b); });
    return pairs[pairs.size() / 2];
}

void ReportUsage(const std::string& name, const Usage& figure, const std::string& baselineWhat, const Usage& baseline,
                 double bound) {
    const double ratio = baseline.Cpu > 0 ? figure.Cpu / baseline.Cpu : 0.0;
    const std::string verdict = Hold(name, ratio, bound);
    std::printf("%-56s %s\n", name.c_str(), UsageText(figure).c_str());
    std::printf("    against %s:\n%-56s %s; CPU ratio %.2f%s\n", baselineWhat.c_str(), "", UsageText(baseline).c_str(), ratio,
                verdict.c_str());
    if (verdict.find("BROKEN") != std::string::npos) PrintBroken();
    std::fflush(stdout);
}

void ReportUsage(const std::string& name, const Usage& figure, const UsageBaseline& baseline, double bound) {
    ReportUsage(name, figure, baseline.What, baseline.Use, bound);
}

std::vector<std::string> FreshArguments(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "--fresh") return {};
    return std::vector<std::string>(argv + 2, argv + argc);
}

Figures RunFresh(const std::vector<std::string>& args) {
    std::fflush(stdout);
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> words{"/proc/self/exe", "--fresh"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::string command;
    for (const std::string& a : args) command += " " + a;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("fresh run --fresh%s failed (status %d):\n%s\n", command.c_str(), status, text.c_str());
        std::exit(2);
    }
    Figures figures;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, key;
        double value = 0;
        if (words >> tag >> key >> value && tag == "figure") figures[key] = value;
    }
    if (!figures.contains("wall")) {
        std::printf("fresh run --fresh%s printed no figures:\n%s\n", command.c_str(), text.c_str());
        std::exit(2);
    }
    return figures;
}

Figures BestFresh(int runs, const std::vector<std::string>& args) {
    Figures best;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        Figures f = RunFresh(args);
        if (best.empty() || f["cpu"] < best["cpu"]) best = std::move(f);
    }
    return best;
}

void PrintFigure(const std::string& key, double value) { std::printf("figure %s %.9g\n", key.c_str(), value); }

void PrintUsageFigures(const Usage& usage) {
    PrintFigure("wall", usage.Wall);
    PrintFigure("cpu", usage.Cpu);
    PrintFigure("faults", usage.Faults);
}

Usage UsageOf(const Figures& figures) {
    const auto get = [&](const char* key) {
        const auto it = figures.find(key);
        return it == figures.end() ? 0.0 : it->second;
    };
    return Usage{get("wall"), get("cpu"), get("faults")};
}

Usage FreshReadAndTouchFloor(int runs, const fs::path& file, double bytes) {
    char size[32];
    std::snprintf(size, sizeof size, "%.0f", bytes);
    return UsageOf(BestFresh(runs, {"floor", file.string(), size}));
}

bool RunSharedFresh(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0] != "floor") return false;
    const fs::path file = args[1];
    const auto bytes = static_cast<size_t>(std::strtoull(args[2].c_str(), nullptr, 10));
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kPage = 4096;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(bytes / kBlock + 1);
    volatile size_t sink = 0;
    const Usage usage = Measure([&] {
        sink = ReadPlain(file);
        for (size_t taken = 0; taken < bytes; taken += kBlock) {
            // Not zero-filled: the writes below are the first touch of each page.
            char* block = blocks.emplace_back(new char[kBlock]).get();
            for (size_t i = 0; i < kBlock; i += kPage) static_cast<volatile char*>(block)[i] = 1;
        }
    });
    (void)sink;
    PrintUsageFigures(usage);
    return true;
}

void PremapHeap(double bytes) {
    static std::unique_ptr<char[]> fence;
    fence.reset();
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kPage = 4096;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(static_cast<size_t>(bytes) / kBlock + 1);
    for (double taken = 0; taken < bytes; taken += kBlock) {
        char* block = blocks.emplace_back(new char[kBlock]).get();
        for (size_t i = 0; i < kBlock; i += kPage) static_cast<volatile char*>(block)[i] = 1;
    }
    // The block highest up was cut from the top of the heap: kept, it holds
    // the others in place when they are freed.
    const auto highest = std::max_element(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
        return std::less<const char*>()(a.get(), b.get());
    });
    if (highest != blocks.end()) fence = std::move(*highest);
}
