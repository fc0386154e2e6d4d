#include "BenchUtil.h"

#include "BenchInterface.h"
#include "core/project/Compiler.h"
#include "core/shell/MsgBox.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- Scratch folders, removable from a signal handler -------------------------
//
// The folders not yet removed, in fixed slots that a signal handler can walk
// without taking a lock or memory (and that no static destructor takes away
// before an exit handler walks them).
struct LiveSlot {
    std::atomic<bool> Used{false};
    char Path[4096] = {};
};
LiveSlot gLiveSlots[16];

void AddLiveFolder(const fs::path& path) {
    for (LiveSlot& slot : gLiveSlots) {
        if (slot.Used.load()) continue;
        std::snprintf(slot.Path, sizeof slot.Path, "%s", path.c_str());
        slot.Used.store(true);
        return;
    }
    // More at once than any benchmark makes: it still removes them as it
    // ends normally, only not when it is stopped.
}

void DropLiveFolder(const fs::path& path) {
    for (LiveSlot& slot : gLiveSlots)
        if (slot.Used.load() && path == slot.Path) slot.Used.store(false);
}

// Removes `name` below the open folder `dir`, with everything in it, by system
// calls only (no memory, no lock): safe in a signal handler. False when
// something could not be removed.
bool RemoveTreeAt(int dir, const char* name) {
    if (::unlinkat(dir, name, 0) == 0 || errno == ENOENT) return true;
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct Entry {
        uint64_t Inode;
        int64_t Offset;
        unsigned short Length;
        unsigned char Type;
        char Name[1];
    };
    // Entries removed while the folder is read can hide others: read it again
    // from its start until a pass finds nothing left.
    for (bool removed = true; removed;) {
        removed = false;
        ::lseek(fd, 0, SEEK_SET);
        alignas(8) char buf[4096];
        long n;
        while ((n = ::syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0) {
            for (long at = 0; at < n;) {
                const auto* e = reinterpret_cast<const Entry*>(buf + at);
                at += e->Length;
                if (std::strcmp(e->Name, ".") == 0 || std::strcmp(e->Name, "..") == 0) continue;
                if (RemoveTreeAt(fd, e->Name)) removed = true;
            }
        }
    }
    ::close(fd);
    return ::unlinkat(dir, name, AT_REMOVEDIR) == 0;
}

void RemoveLiveFoldersNow() {
    for (LiveSlot& slot : gLiveSlots) {
        if (!slot.Used.load()) continue;
        RemoveTreeAt(AT_FDCWD, slot.Path);
        slot.Used.store(false);
    }
}

// "BENCHMARK FAILED: <benchmark>: " and each ending signal's line, written
// before main so that a signal handler only writes them out.
char gName[256] = "benchmark";

void WriteAll(int fd, const char* text) {
    for (size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

struct EndingSignal {
    int Number;
    const char* Name;
    const char* Why;
};
constexpr EndingSignal kEndingSignals[] = {
    {SIGINT, "INT", "stopped (Ctrl-C)"},      {SIGTERM, "TERM", "stopped (the time limit, or a kill)"},
    {SIGHUP, "HUP", "stopped (its terminal closed)"}, {SIGQUIT, "QUIT", "stopped (Ctrl-\\)"},
    {SIGSEGV, "SEGV", "crashed"},             {SIGBUS, "BUS", "crashed"},
    {SIGFPE, "FPE", "crashed"},               {SIGILL, "ILL", "crashed"},
    {SIGABRT, "ABRT", "aborted"},
};
char gSignalLines[std::size(kEndingSignals)][400];

extern "C" void OnEndingSignal(int number) {
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i].Number == number) WriteAll(STDOUT_FILENO, gSignalLines[i]);
    RemoveLiveFoldersNow();
    // Ends by the signal itself, so that whoever waits sees how it ended.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

bool InstallEnding() {
    // Line by line: a reason printed just before an end is never lost in a buffer.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::error_code ec;
    const std::string name = fs::read_symlink("/proc/self/exe", ec).filename().string();
    std::snprintf(gName, sizeof gName, "%s", ec || name.empty() ? program_invocation_short_name : name.c_str());
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
        const EndingSignal& s = kEndingSignals[i];
        std::snprintf(gSignalLines[i], sizeof gSignalLines[i],
                      "BENCHMARK FAILED: %s: %s: ended by signal %d (%s)%s\n", gName, s.Why, s.Number, s.Name,
                      RUNNING_ON_VALGRIND ? " in its counted run" : "");
        struct sigaction action {};
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        // A signal ignored when the program started (a run in the background) stays so.
        struct sigaction before {};
        if (::sigaction(s.Number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(s.Number, &action, nullptr);
    }
    // Through exit() too (a library's, or a path that knows no better).
    std::atexit(RemoveLiveFoldersNow);
    return true;
}

// Before main: every ending names its reason and removes the scratch; a
// message in any benchmark program (and in each fresh run of it) ends it at
// once, naming it, instead of waiting for a click or being answered unseen by
// the silent default; and so does every window shown through the modal runner.
const bool kEndingInstalled = InstallEnding();
const bool kBenchInterfaceInstalled = (UseDefaultBenchInterface(), FailOnEveryWindow(), true);

}  // namespace

const std::string& BenchmarkName() {
    static const std::string name = gName;
    return name;
}

void FailBenchmark(const std::string& reason, int status) {
    std::fflush(stdout);
    for (std::FILE* stream : {stdout, stderr})
        std::fprintf(stream, "BENCHMARK FAILED: %s: %s\n", BenchmarkName().c_str(), reason.c_str());
    EndBenchmarkNow(status);
}

bool Planted(const char* fault) {
    const char* planted = std::getenv("BENCH_PLANT");
    return planted && std::strcmp(planted, fault) == 0;
}

namespace {
void ShowPlantedMessage(const char* where) {
    modMsgBox::MsgBoxEx(std::string("A message planted ") + where + " (BENCH_PLANT).", MsgStyle::vbOKOnly,
                        "Planted");
}
}  // namespace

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

// Holds a ratio (of CPU times, or the wall quotient: `what`) against its bound;
// returns the text printed after the ratio.
std::string Hold(const std::string& name, const char* what, double ratio, double bound) {
    if (bound <= 0) return {};
    char text[160];
    if (ratio <= bound) {
        std::snprintf(text, sizeof text, "; bound %.2f: ok", bound);
        return text;
    }
    std::snprintf(text, sizeof text, "%s %.2f above the bound %.2f", what, ratio, bound);
    BrokenBounds().push_back(name + ": " + text);
    std::snprintf(text, sizeof text, "; bound %.2f: BROKEN", bound);
    return text;
}

// Prints a "BOUND BROKEN" line for each bound broken since `before` were.
void PrintBroken(size_t before) {
    for (size_t i = before; i < BrokenBounds().size(); ++i)
        std::printf("BOUND BROKEN: %s\n", BrokenBounds()[i].c_str());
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
    const size_t broken = BrokenBounds().size();
    const std::string verdict = Hold(name, "ratio", ratio, bound);
    std::printf("%-56s %13s   (%s, ratio %.2f%s)\n", name.c_str(), figure.c_str(), against.c_str(), ratio,
                verdict.c_str());
    PrintBroken(broken);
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

void EndBenchmarkNow(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    RemoveLiveFoldersNow();
    std::_Exit(status);
}

BenchFolder::BenchFolder(const std::string& name) : run_(std::make_unique<modCompiler::WorkFolder>()) {
    if (!run_->Ok())
        FailBenchmark("cannot make a scratch folder in " + fs::temp_directory_path().string() + ": " + run_->Error());
    AddLiveFolder(run_->Path());
    path_ = run_->Path() / ("bench-" + name);
    fs::create_directories(path_);
    if (Planted("message-main")) ShowPlantedMessage("in the main process");
    if (Planted("crash")) std::raise(SIGSEGV);
}

BenchFolder::~BenchFolder() {
    DropLiveFolder(run_->Path());
    // The work folder removes itself, with everything in it.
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

namespace {

// Seconds this thread has stood in the run queue, from the scheduler's count
// (the second field of /proc/thread-self/schedstat, in nanoseconds); -1 when
// the system does not keep it. The file stays open, one per thread, and is
// read again from its start: one call, so that the thread is seldom taken off
// the processor between the count and the clock read beside it.
double QueuedSeconds() {
    thread_local const int file = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (file < 0) return -1;
    char text[128];
    const ssize_t n = ::pread(file, text, sizeof text - 1, 0);
    if (n <= 0) return -1;
    text[n] = '\0';
    unsigned long long running = 0, waiting = 0;
    return std::sscanf(text, "%llu %llu", &running, &waiting) == 2 ? static_cast<double>(waiting) / 1e9 : -1;
}

// The bytes this process has read and written through the system so far
// ("rchar" and "wchar" of /proc/self/io); -1 each when the system does not
// keep them. Read as QueuedSeconds is, from a file kept open.
struct IoBytes {
    double Read = -1, Written = -1;
};
IoBytes IoSoFar() {
    static const int file = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    IoBytes io;
    if (file < 0) return io;
    char text[512];
    const ssize_t n = ::pread(file, text, sizeof text - 1, 0);
    if (n <= 0) return io;
    text[n] = '\0';
    unsigned long long read = 0, written = 0;
    if (std::sscanf(text, "rchar: %llu wchar: %llu", &read, &written) == 2) {
        io.Read = static_cast<double>(read);
        io.Written = static_cast<double>(written);
    }
    return io;
}

double Difference(double before, double after) { return before >= 0 && after >= 0 ? after - before : -1; }

}  // namespace

Usage Measure(const std::function<void()>& work) {
    struct rusage before {}, after {};
    const IoBytes ioBefore = IoSoFar();
    const double queuedBefore = QueuedSeconds();
    getrusage(RUSAGE_SELF, &before);
    const auto t0 = std::chrono::steady_clock::now();
    work();
    const auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &after);
    const double queuedAfter = QueuedSeconds();
    const IoBytes ioAfter = IoSoFar();
    Usage u;
    if (queuedBefore >= 0 && queuedAfter >= 0) u.Queued = queuedAfter - queuedBefore;
    u.Read = Difference(ioBefore.Read, ioAfter.Read);
    u.Written = Difference(ioBefore.Written, ioAfter.Written);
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

Usage SumOf(const std::vector<Usage>& usages) {
    Usage sum;
    sum.Queued = sum.Read = sum.Written = 0;
    const auto add = [](double& total, double part) { total = total >= 0 && part >= 0 ? total + part : -1; };
    for (const Usage& u : usages) {
        sum.Wall += u.Wall;
        sum.Cpu += u.Cpu;
        sum.Faults += u.Faults;
        add(sum.Queued, u.Queued);
        add(sum.Read, u.Read);
        add(sum.Written, u.Written);
    }
    return sum;
}

Usage Scaled(Usage usage, double factor) {
    usage.Wall *= factor;
    usage.Cpu *= factor;
    usage.Faults *= factor;
    for (double* known : {&usage.Queued, &usage.Read, &usage.Written})
        if (*known >= 0) *known *= factor;
    return usage;
}

UsagePair MedianPair(int turns, const std::function<Usage()>& figure, const std::function<Usage()>& baseline) {
    return AlternatedPair(turns, 1, figure, baseline);
}

UsagePair MedianPair(int turns, int rounds, const std::function<void()>& figure,
                     const std::function<void()>& baseline) {
    return AlternatedPair(
        turns, rounds, [&] { return Measure(figure); }, [&] { return Measure(baseline); });
}

UsagePair AlternatedPair(int turns, int rounds, const std::function<Usage()>& figure,
                         const std::function<Usage()>& baseline) {
    std::vector<UsagePair> pairs;
    for (int i = 0; i < std::max(turns, 1); ++i) {
        std::vector<Usage> figures, baselines;
        for (int r = 0; r < std::max(rounds, 1); ++r) {
            figures.push_back(figure());
            baselines.push_back(baseline());
        }
        pairs.push_back({SumOf(figures), SumOf(baselines)});
    }
    return MedianPair(std::move(pairs));
}

UsagePair AlternatedMean(int turns, int rounds, const std::function<Usage()>& figure,
                         const std::function<Usage()>& baseline) {
    const UsagePair sums = AlternatedPair(turns, rounds, figure, baseline);
    const double each = 1.0 / std::max(rounds, 1);
    return {Scaled(sums.Figure, each), Scaled(sums.Baseline, each)};
}

namespace {

double QuotientOfTwo(const Usage& figure, const Usage& baseline) {
    if (figure.Cpu <= 0 || baseline.Cpu <= 0 || baseline.Wall <= 0) return 0;
    return (figure.Wall / figure.Cpu) / (baseline.Wall / baseline.Cpu);
}

double UnqueuedOfTwo(const Usage& figure, const Usage& baseline) {
    if (figure.Queued < 0 || baseline.Queued < 0) return 0;
    Usage f = figure, b = baseline;
    f.Wall = std::max(f.Wall - f.Queued, f.Cpu);
    b.Wall = std::max(b.Wall - b.Queued, b.Cpu);
    return QuotientOfTwo(f, b);
}

// The wall quotients of each run of turns, by number (Usage::Turns - 1): the
// median, and the least and greatest, printed to show the spread; the same of
// the quotients without the run queue, and of the ratios of CPU times.
struct Spread {
    double Median = 0, Least = 0, Greatest = 0;
    int Turns = 0;
};
Spread SpreadOf(std::vector<double> quotients) {
    Spread q;
    std::erase_if(quotients, [](double x) { return x <= 0; });
    std::sort(quotients.begin(), quotients.end());
    if (!quotients.empty()) {
        q.Median = quotients[quotients.size() / 2];
        q.Least = quotients.front();
        q.Greatest = quotients.back();
        q.Turns = static_cast<int>(quotients.size());
    }
    return q;
}
struct TurnQuotient : Spread {
    Spread Unqueued;
    Spread CpuRatio;
};
std::vector<TurnQuotient>& TurnQuotients() {
    static std::vector<TurnQuotient> quotients;
    return quotients;
}

bool InTurns(const Usage& figure, const Usage& baseline) {
    return figure.Turns > 0 && figure.Turns == baseline.Turns &&
           static_cast<size_t>(figure.Turns) <= TurnQuotients().size();
}

}  // namespace

UsagePair MedianPair(std::vector<UsagePair> pairs) {
    if (pairs.empty()) return {};
    const auto ratio = [](const UsagePair& p) { return p.Baseline.Cpu > 0 ? p.Figure.Cpu / p.Baseline.Cpu : 0.0; };
    std::vector<double> quotients, unqueued, ratios;
    for (const UsagePair& p : pairs) {
        quotients.push_back(QuotientOfTwo(p.Figure, p.Baseline));
        unqueued.push_back(UnqueuedOfTwo(p.Figure, p.Baseline));
        ratios.push_back(ratio(p));
    }
    TurnQuotient q;
    static_cast<Spread&>(q) = SpreadOf(quotients);
    q.Unqueued = SpreadOf(unqueued);
    q.CpuRatio = SpreadOf(ratios);
    TurnQuotients().push_back(q);
    std::sort(pairs.begin(), pairs.end(), [&](const UsagePair& a, const UsagePair& b) { return ratio(a) < ratio(b); });
    UsagePair median = pairs[pairs.size() / 2];
    median.Figure.Turns = median.Baseline.Turns = static_cast<int>(TurnQuotients().size());
    return median;
}

double WallQuotient(const Usage& figure, const Usage& baseline) {
    if (InTurns(figure, baseline)) return TurnQuotients()[static_cast<size_t>(figure.Turns) - 1].Median;
    return QuotientOfTwo(figure, baseline);
}

double UnqueuedQuotient(const Usage& figure, const Usage& baseline) {
    if (InTurns(figure, baseline)) return TurnQuotients()[static_cast<size_t>(figure.Turns) - 1].Unqueued.Median;
    return UnqueuedOfTwo(figure, baseline);
}

double WallBound(const Usage& figure, const Usage& baseline, double room) {
    const double expected = baseline.Cpu > 0 ? figure.Cpu * baseline.Wall / baseline.Cpu : 0;
    return expected > 0 ? room + kWaitSlackSeconds / expected : room;
}

double UnqueuedBound(const Usage& figure, const Usage& baseline) {
    const double offQueue = std::max(baseline.Wall - baseline.Queued, baseline.Cpu);
    const double expected = baseline.Cpu > 0 ? figure.Cpu * offQueue / baseline.Cpu : 0;
    return expected > 0 ? kUnqueuedRoomInTurns + kUnqueuedSlackSeconds / expected : kUnqueuedRoomInTurns;
}

namespace {

std::string QueuedText(const Usage& u) { return u.Queued >= 0 ? Milliseconds(u.Queued) : "unknown"; }

// " (median of 5 turns, 0.95 to 1.30)", the spread of a run of turns.
std::string SpreadText(const Spread& q) {
    char text[96];
    std::snprintf(text, sizeof text, " (median of %d turns, %.2f to %.2f)", q.Turns, q.Least, q.Greatest);
    return text;
}

}  // namespace

void ReportUsage(const std::string& name, const Usage& figure, const std::string& baselineWhat, const Usage& baseline,
                 double bound) {
    const double ratio = baseline.Cpu > 0 ? figure.Cpu / baseline.Cpu : 0.0;
    const size_t broken = BrokenBounds().size();
    const std::string verdict = Hold(name, "CPU ratio", ratio, bound);
    const double unqueued = UnqueuedQuotient(figure, baseline);
    // A figure that is held at all is held on its waiting too. Without the
    // queue times (or without CPU time to divide by) there is no measure of
    // the work's waiting: that is a failure of the line, not a pass.
    const std::string wallVerdict =
        bound > 0 ? Hold(name, "wall quotient without the run queue", unqueued > 0 ? unqueued : 1e9,
                         UnqueuedBound(figure, baseline))
                  : std::string();
    std::string cpuHow, how = " (baseline apart)";
    if (InTurns(figure, baseline)) {
        const TurnQuotient& q = TurnQuotients()[static_cast<size_t>(figure.Turns) - 1];
        cpuHow = SpreadText(q.CpuRatio);
        how = SpreadText(q.Unqueued);
    }
    std::printf("%-56s %s   queued %s\n", name.c_str(), UsageText(figure).c_str(), QueuedText(figure).c_str());
    std::printf("    against %s:\n%-56s %s   queued %s;\n%-56s CPU ratio %.2f%s%s;\n%-56s wall quotient %.2f, without "
                "the run queue %.2f%s%s\n",
                baselineWhat.c_str(), "", UsageText(baseline).c_str(), QueuedText(baseline).c_str(), "", ratio,
                cpuHow.c_str(), verdict.c_str(), "", WallQuotient(figure, baseline), unqueued, how.c_str(),
                wallVerdict.c_str());
    PrintBroken(broken);
    std::fflush(stdout);
}

void ReportUsageOffQueue(const std::string& name, const Usage& figure, const std::string& baselineWhat,
                         const Usage& baseline, double bound) {
    ReportUsage(name, figure, baselineWhat, baseline, bound);
}

void ReportUsage(const std::string& name, const Usage& figure, const UsageBaseline& baseline, double bound) {
    ReportUsage(name, figure, baseline.What, baseline.Use, bound);
}

std::vector<std::string> FreshArguments(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "--fresh") return {};
    if (Planted(RUNNING_ON_VALGRIND ? "message-counted" : "message-fresh"))
        ShowPlantedMessage(RUNNING_ON_VALGRIND ? "in a counted run" : "in a fresh run");
    return std::vector<std::string>(argv + 2, argv + argc);
}

namespace {

// What a child run printed, and how it ended.
struct ChildRun {
    std::string Output;
    int Status = 0;
    bool Ok() const { return WIFEXITED(Status) && WEXITSTATUS(Status) == 0; }
    // "exit code 127", "signal 11 (Segmentation fault)"
    std::string StatusText() const {
        if (WIFEXITED(Status)) return "exit code " + std::to_string(WEXITSTATUS(Status));
        if (WIFSIGNALED(Status))
            return "signal " + std::to_string(WTERMSIG(Status)) + " (" + strsignal(WTERMSIG(Status)) + ")";
        return "wait status " + std::to_string(Status);
    }
};

// Runs the program `words[0]` with the arguments after it, its standard
// output read back; `environment` names variables set in the child only.
ChildRun RunChild(std::vector<std::string> words, const std::vector<std::pair<std::string, std::string>>& environment) {
    std::fflush(stdout);
    int out[2];
    if (pipe(out) != 0) FailBenchmark(std::string("no pipe for a child run: ") + std::strerror(errno));
    const pid_t child = fork();
    if (child < 0) FailBenchmark(std::string("no child run: ") + std::strerror(errno));
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    ChildRun run;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) run.Output.append(buf, static_cast<size_t>(n));
    close(out[0]);
    waitpid(child, &run.Status, 0);
    return run;
}

std::string CommandText(const std::vector<std::string>& args) {
    std::string command;
    for (const std::string& a : args) command += " " + a;
    return command;
}

// The "figure <key> <value>" lines of a fresh run's output.
Figures PrintedFigures(const std::string& text) {
    Figures figures;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, key;
        double value = 0;
        if (words >> tag >> key >> value && tag == "figure") figures[key] = value;
    }
    return figures;
}

}  // namespace

Figures RunFresh(const std::vector<std::string>& args) {
    std::vector<std::string> words{"/proc/self/exe", "--fresh"};
    words.insert(words.end(), args.begin(), args.end());
    const ChildRun run = RunChild(words, {});
    const std::string command = CommandText(args);
    // What the run printed first (its own reason among it), then the failure.
    if (!run.Ok()) {
        std::printf("%s", run.Output.c_str());
        FailBenchmark("fresh run --fresh" + command + " failed (" + run.StatusText() + ")");
    }
    Figures figures = PrintedFigures(run.Output);
    if (!figures.contains("wall")) {
        std::printf("%s", run.Output.c_str());
        FailBenchmark("fresh run --fresh" + command + " printed no figures");
    }
    return figures;
}

void CountInstructions(const std::string& key, const std::function<void()>& work) {
    if (key.empty()) {
        work();
        return;
    }
    // Instrumenting from here on drops the code translated so far, and the
    // counts of the parts before are written out already: the dump holds
    // this part's instructions only.
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    work();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(key.c_str());
}

Figures RunCounted(const std::vector<std::string>& args) {
    const std::string command = CommandText(args);
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) FailBenchmark("counted run --fresh" + command + ": no path of the program");
    // Its dumps lie in a scratch folder of their own, removed however this ends.
    const BenchFolder out("counted");
    const fs::path dumps = out.Path() / "callgrind.out";
    std::vector<std::string> words{"valgrind",
                                   "--tool=callgrind",
                                   "-q",
                                   "--instr-atstart=no",
                                   "--compress-strings=no",
                                   "--callgrind-out-file=" + dumps.string(),
                                   program.string(),
                                   "--fresh"};
    words.insert(words.end(), args.begin(), args.end());
    // Qt seeds its hash tables at random in each process unless told not to;
    // a seed of its own gives the same order, so the same count, in every run.
    const ChildRun run = RunChild(words, {{"QT_HASH_SEED", "0"}});
    if (!run.Ok()) {
        std::printf("%s", run.Output.c_str());
        FailBenchmark("counted run --fresh" + command + " under callgrind failed (" + run.StatusText() +
                      "; is valgrind installed?)");
    }
    // Each part is a dump of its own, "<file>.<n>", which names the part
    // ("desc: Trigger: Client Request: <key>") and gives its instructions
    // ("totals: <n>").
    Figures figures = PrintedFigures(run.Output);
    const std::string trigger = "desc: Trigger: Client Request: ";
    for (const auto& entry : fs::directory_iterator(out.Path())) {
        std::ifstream dump(entry.path());
        std::string line, key;
        double total = -1;
        while (std::getline(dump, line)) {
            if (line.rfind(trigger, 0) == 0) key = line.substr(trigger.size());
            if (line.rfind("totals: ", 0) == 0) total = std::strtod(line.c_str() + 8, nullptr);
        }
        // A key given to several parts counts them all.
        if (!key.empty() && total >= 0) figures["instructions-" + key] += total;
    }
    return figures;
}

double InstructionsOf(const Figures& counted, const std::string& key) {
    const auto it = counted.find("instructions-" + key);
    return it == counted.end() ? -1.0 : it->second;
}

void ReportCount(const std::string& name, const std::string& count, double figure, const std::string& baselineWhat,
                 double baseline, double bound) {
    const size_t broken = BrokenBounds().size();
    const bool known = figure >= 0 && baseline > 0;
    const double ratio = known ? figure / baseline : 0;
    std::string verdict;
    if (known) {
        verdict = Hold(name, (count + " ratio").c_str(), ratio, bound);
    } else if (bound > 0) {
        // A count that was not taken is a failure of the line, not a pass.
        BrokenBounds().push_back(name + ": " + count + " not known");
        verdict = "; BROKEN";
    }
    if (known) {
        std::printf("%-56s %s %s against %s of %s: ratio %.2f%s\n", "", count.c_str(),
                    Count(static_cast<long long>(figure)).c_str(), Count(static_cast<long long>(baseline)).c_str(),
                    baselineWhat.c_str(), ratio, verdict.c_str());
    } else {
        std::printf("%-56s %s not known (against %s)%s\n", "", count.c_str(), baselineWhat.c_str(), verdict.c_str());
    }
    PrintBroken(broken);
    std::fflush(stdout);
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

void PrintUsageFigures(const Usage& usage) { PrintUsageFigures("", usage); }

Usage UsageOf(const Figures& figures) { return UsageOf(figures, ""); }

void PrintUsageFigures(const std::string& prefix, const Usage& usage) {
    PrintFigure(prefix + "wall", usage.Wall);
    PrintFigure(prefix + "cpu", usage.Cpu);
    PrintFigure(prefix + "faults", usage.Faults);
    PrintFigure(prefix + "queued", usage.Queued);
    PrintFigure(prefix + "read", usage.Read);
    PrintFigure(prefix + "written", usage.Written);
}

Usage UsageOf(const Figures& figures, const std::string& prefix) {
    const auto get = [&](const char* key, double missing) {
        const auto it = figures.find(prefix + key);
        return it == figures.end() ? missing : it->second;
    };
    Usage usage;
    usage.Wall = get("wall", 0);
    usage.Cpu = get("cpu", 0);
    usage.Faults = get("faults", 0);
    usage.Queued = get("queued", -1);
    usage.Read = get("read", -1);
    usage.Written = get("written", -1);
    return usage;
}

namespace {
std::vector<std::string> FloorArguments(const fs::path& file, double bytes) {
    char size[32];
    std::snprintf(size, sizeof size, "%.0f", bytes);
    return {"floor", file.string(), size};
}
}  // namespace

Usage FreshReadAndTouchFloor(int runs, const fs::path& file, double bytes) {
    return UsageOf(BestFresh(runs, FloorArguments(file, bytes)));
}

Figures CountedReadAndScan(const std::vector<fs::path>& filesOrFolders) {
    std::vector<std::string> args{"scan"};
    for (const fs::path& p : filesOrFolders) args.push_back(p.string());
    return RunCounted(args);
}

Figures CountedReadAndScan(const fs::path& file) { return CountedReadAndScan(std::vector<fs::path>{file}); }

namespace {

// The scan: see CountedReadAndScan.
uint64_t ReadAndScan(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return 0;
    constexpr uint64_t kHashStart = 14695981039346656037ull, kHashFactor = 1099511628211ull;
    std::vector<unsigned char> buf(1 << 16);
    uint64_t sum = 0, hash = kHashStart, number = 0, fields = 0, lines = 0;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned char c = buf[i];
            if (c == ',' || c == '\n') {
                sum += hash ^ number;
                hash = kHashStart;
                number = 0;
                ++fields;
                if (c == '\n') ++lines;
            } else if (c != '\r') {
                hash = (hash ^ c) * kHashFactor;
                if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
            }
        }
    }
    std::fclose(f);
    return sum + fields + lines;
}

}  // namespace

bool RunSharedFresh(const std::vector<std::string>& args) {
    if (args.size() >= 2 && args[0] == "scan") {
        volatile uint64_t sink = 0;
        const std::vector<fs::path> paths(args.begin() + 1, args.end());
        const auto scanAll = [&] {
            uint64_t sum = 0;
            for (const fs::path& path : paths) {
                if (!fs::is_directory(path)) {
                    sum += ReadAndScan(path);
                    continue;
                }
                for (const auto& e : fs::recursive_directory_iterator(path))
                    if (e.is_regular_file()) sum += ReadAndScan(e.path());
            }
            return sum;
        };
        PrintUsageFigures(Measure([&] { CountInstructions("scan", [&] { sink = scanAll(); }); }));
        (void)sink;
        return true;
    }
    if (args.size() != 3 || args[0] != "floor") return false;
    const fs::path file = args[1];
    const auto bytes = static_cast<size_t>(std::strtoull(args[2].c_str(), nullptr, 10));
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kPage = 4096;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(bytes / kBlock + 1);
    volatile size_t sink = 0;
    const Usage usage = Measure([&] {
        CountInstructions("floor", [&] {
            sink = ReadPlain(file);
            for (size_t taken = 0; taken < bytes; taken += kBlock) {
                // Not zero-filled: the writes below are the first touch of each page.
                char* block = blocks.emplace_back(new char[kBlock]).get();
                for (size_t i = 0; i < kBlock; i += kPage) static_cast<volatile char*>(block)[i] = 1;
            }
        });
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
