#pragma once
// A small timing harness. Each measurement is the best of a few runs, or the
// median of a few turns. A time is printed either beside a baseline, a like
// piece of work on the same data measured in the same run and named for what it
// is, so that the ratio means something on a noisy machine; or on its own with
// the size of the data it worked on. Where a bound is stated, the ratio of CPU
// times is held against it (extra work breaks it), and so is the wall quotient
// without the run queue: the figure's wall time, less the time its thread stood
// waiting for a processor, over its CPU time, against the same quotient of its
// baseline (time spent waiting breaks it: a sleep, a lock, a synchronous flush;
// a loaded machine does not); a broken bound is printed as a "BOUND BROKEN" line
// naming the figure, and the program then ends with status 1 (BoundsExitStatus).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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

constexpr double kNoBound = 0;

// A figure that is not a time (memory, say), as a ratio to what it is held against.
void ReportRatio(const std::string& name, const std::string& figure, const std::string& against, double ratio,
                 double bound);
// 0 when every stated bound held, 1 when one broke (each already named in a
// "BOUND BROKEN" line); the broken ones are listed again at the end.
int BoundsExitStatus();

// Peak resident memory of this process so far, in bytes.
size_t PeakMemoryBytes();
// Resident memory of this process now, and its peak so far (VmRSS, VmHWM), in bytes.
size_t ResidentBytes();
size_t ResidentPeakBytes();
// Bytes the heap hands out now, small blocks and mapped ones alike.
size_t HeapBytesInUse();

// What a piece of work cost: wall time, CPU time (user and system) and page
// faults (minor and major), the last two from getrusage. A first touch of a
// page of new memory is a fault, and on a virtual machine a fault can cost more
// than the work done on the page, so the faults are printed beside the times.
struct Usage {
    double Wall = 0;
    double Cpu = 0;
    double Faults = 0;
    // Which run of turns the usage was taken in (set by MedianPair on both
    // usages of the pair it returns), 0 when it was measured on its own: a
    // figure and a baseline of the same run of turns met the same load.
    int Turns = 0;
    // Of the wall time, the time the thread stood ready in the run queue
    // waiting for a processor (the scheduler's own count), -1 where it is not
    // known: on a loaded machine that is most of the time off the processor,
    // and none of it is the work's own waiting.
    double Queued = -1;
    // Bytes the process read and wrote through the system meanwhile (its I/O
    // counts: read, write and copy calls, whether the file cache or the
    // drive served them), -1 where they are not known. A count of the work
    // done: a loaded machine does not change it.
    double Read = -1;
    double Written = -1;
};
// The cost of one call of work.
Usage Measure(const std::function<void()>& work);
// The run with the least CPU time of `runs` calls of work, each after an
// untimed prepare.
Usage BestUsage(int runs, const std::function<void()>& prepare, const std::function<void()>& work);
Usage BestUsage(int runs, const std::function<void()>& work);
// The plain buffered read of a file (or of every file below a folder), as PlainReadSeconds.
Usage PlainReadUsage(const std::vector<std::filesystem::path>& filesOrFolders, int runs = 3);
// The sum of several usages; its queue time is known only when each one's is.
Usage SumOf(const std::vector<Usage>& usages);
// A usage times `factor` (the mean of rounds, a figure per 100,000 flights).
Usage Scaled(Usage usage, double factor);

// A figure and its baseline taken in turns, one right after the other, so that
// both of a turn meet the machine in the same state (a loaded machine's speed,
// and above all the cost of a page fault, changes from second to second); the
// turn with the median ratio of CPU times of `turns`. Both usages returned are
// marked as taken in one run of turns, whose median wall quotient without the
// run queue (UnqueuedQuotient) ReportUsage holds.
struct UsagePair {
    Usage Figure;
    Usage Baseline;
};
UsagePair MedianPair(int turns, const std::function<Usage()>& figure, const std::function<Usage()>& baseline);
// The same for a short figure and baseline: in each turn both are taken
// `rounds` times in alternation (figure, baseline, figure, baseline, ...) and
// their usages summed, so that a turn is long enough for a moment of load (a
// slow slice, a burst of faults) to weigh little in it, and both sums of a turn
// met the same load throughout.
UsagePair MedianPair(int turns, int rounds, const std::function<void()>& figure, const std::function<void()>& baseline);
// The same for a figure and baseline that each put back the state they start
// from before they measure (an untimed open before a shuffle, say): each call
// returns the usage of its measured part.
UsagePair AlternatedPair(int turns, int rounds, const std::function<Usage()>& figure,
                         const std::function<Usage()>& baseline);
// AlternatedPair's pair as the mean of its rounds (ratios and quotients as of the sums).
UsagePair AlternatedMean(int turns, int rounds, const std::function<Usage()>& figure,
                         const std::function<Usage()>& baseline);
// Of pairs already taken in turns, the one with the median ratio of CPU times.
UsagePair MedianPair(std::vector<UsagePair> pairs);

// How much more of its wall time a figure spent off a processor than its
// baseline did: (figure wall / figure CPU) / (baseline wall / baseline CPU).
// Load stretches both alike and leaves it near 1; a wait in the figure's work
// raises it. 0 when either CPU time is 0. For a figure and baseline of one run
// of turns, the median of the quotients of the turns; otherwise of the two.
double WallQuotient(const Usage& figure, const Usage& baseline);
// The room a bound on the plain quotient would leave, measured on a loaded
// 8-core machine (seven parallel builds): the spread of the quotient of figures
// and baselines taken in one run of turns, and the wider one of a baseline
// measured apart, at another moment of the load. No line is held on the plain
// quotient (a loaded machine stretches a work so far that it hides a wait
// longer than the work itself); it is printed beside the one held.
constexpr double kWallRoomInTurns = 1.6;
constexpr double kWallRoomApart = 2.5;
// Besides the room, a short figure may wait this long: on a loaded machine a
// process waits a few of the scheduler's slices for a processor now and then
// (up to 15 ms measured in works of 3 to 30 ms), which is a large quotient of
// a short work and no fault of it.
constexpr double kWaitSlackSeconds = 0.030;
// The bound the plain quotient of a figure would be held to: the room, and the
// slack as a quotient of the wall time the figure's CPU time would take at the
// baseline's quotient.
double WallBound(const Usage& figure, const Usage& baseline, double room);

// The wall quotient with the time in the run queue taken out of both wall
// times: what is left off the processor is the work's own waiting (a sleep, a
// lock, a flush), whatever the load. Under load the plain quotient shrinks a
// wait against the stretch that the queue gives both (at a stretch of 2.5, a
// wait of half the work's CPU time moves it by a fifth); this one moves by the
// wait over the CPU time at any load. For a figure and baseline of one run of
// turns, the median of the turns. 0 when either was measured without its
// queue time.
double UnqueuedQuotient(const Usage& figure, const Usage& baseline);
// The room of that quotient: on an 8-core machine beside a parallel build (load
// 9 to 32) every line measured 0.95 to 1.09, in turns or with a baseline
// measured apart, as the queue no longer stretches one of the two more than
// the other. A wait of more than a quarter of the work breaks it.
constexpr double kUnqueuedRoomInTurns = 1.25;
// Besides the room, a short figure may spend this long off the processor for
// no fault of its own (a page fault that waits for a page, a lock held by the
// toolkit's pool threads): a large quotient of a work of a few milliseconds,
// and a small one of any work a wait could hide in.
constexpr double kUnqueuedSlackSeconds = 0.002;
// The bound the quotient without the run queue of a figure is held to: the
// room, and the slack as a quotient of the time the figure's CPU time would
// take off the queue at the baseline's quotient.
double UnqueuedBound(const Usage& figure, const Usage& baseline);

// A figure on one line and what it is held against on the next, each with its
// wall time, CPU time, faults and time in the run queue. The ratio is of the
// CPU times: on a loaded machine a process waits for a processor for much of
// its wall time, and the work here reads from the file cache, so its CPU time
// is the time of the work. Beside it the wall quotient (WallQuotient) and the
// same without the run queue (UnqueuedQuotient); for a figure and baseline of
// one run of turns, the spread of the turns. Where a bound is stated, the ratio
// is held against it, and the quotient without the run queue against
// UnqueuedBound, so that extra work breaks the one and waiting the other; a
// line whose queue times are not known fails.
//   name                 wall 812.300 ms   cpu 790.100 ms   faults 11,523   queued 20.000 ms
//       against <what>:
//         wall 120.000 ms   cpu 110.000 ms   faults 11,500   queued 9.000 ms;
//         CPU ratio 7.18 (median of 5 turns, 6.90 to 7.40); bound 10.00: ok;
//         wall quotient 1.03, without the run queue 1.00 (median of 5 turns, 1.00 to 1.01); bound 1.25: ok
void ReportUsage(const std::string& name, const Usage& figure, const std::string& baselineWhat, const Usage& baseline,
                 double bound = kNoBound);
// The same as ReportUsage, whose bounds are all held without the run queue.
void ReportUsageOffQueue(const std::string& name, const Usage& figure, const std::string& baselineWhat,
                         const Usage& baseline, double bound);
// A baseline measured once and held against several figures.
struct UsageBaseline {
    std::string What;
    Usage Use;
};
void ReportUsage(const std::string& name, const Usage& figure, const UsageBaseline& baseline,
                 double bound = kNoBound);

// Figures by name: those a fresh run printed, or the counts of a counted run.
using Figures = std::map<std::string, double>;

// ---- Counts of the work done -------------------------------------------------
//
// A loaded machine stretches CPU times, the more so for a work that waits on
// memory: a shuffle's ratio of CPU times to the open moves by half again from
// a quiet machine to one beside a parallel build, and from one run to the next
// at the same load by a third. A bound on that ratio with room for both lets
// a work of twice its cost pass on a quiet machine. A count of the work done
// does not move with the load: the instructions a work executes, counted by
// callgrind (valgrind's instruction counter: the same total, to a few parts in
// ten thousand, in every run of the same program on the same data, whatever
// else the machine is doing), and the bytes it reads and writes (Usage::Read,
// Usage::Written). Beside its times, a line holds such a count against the
// same count of a like piece of work, with a bound that twice the work breaks
// in every run, quiet or loaded. The instructions are counted in a fresh run
// of the benchmark program under callgrind, which runs the program about 20
// times slower, but only where a part is counted (elsewhere about 5 times).

// `work`, whose instructions are counted under `key` (unless it is empty) when
// the run is counted (RunCounted); elsewhere just the work. The parts of a
// figure can so be counted by the code that measures them.
void CountInstructions(const std::string& key, const std::function<void()>& work);
// Runs "<this program> --fresh <args...>" under callgrind, instrumented only
// in the parts it gives CountInstructions, and returns the instructions of
// each part by its key ("instructions-<key>"), beside the figures it printed.
// When valgrind is missing or the run fails, the benchmark fails, naming it.
Figures RunCounted(const std::vector<std::string>& args);
// The instructions of the part counted under `key`, -1 when none was.
double InstructionsOf(const Figures& counted, const std::string& key);
// A count of a figure held against the same count of its like piece of work,
// printed under the figure's lines ("instructions", "bytes written"):
//       instructions 1,234,567,890 against 1,120,818,570 of <what>: ratio 1.10; bound 1.50: ok
// A count that is not known (below 0) fails the line.
void ReportCount(const std::string& name, const std::string& count, double figure, const std::string& baselineWhat,
                 double baseline, double bound);

// Fresh processes. The program reads a plan or loads a cache once, into a
// process that has touched little memory yet; a figure of that kind is taken in
// a new run of the same benchmark program, started as
// "<program> --fresh <args...>", which prints its figures ("figure <key>
// <value>" lines) for RunFresh to read. A program's main hands such a run to
// its own handler before anything else (FreshArguments).
// Runs "<this program> --fresh <args...>" and returns the figures it printed;
// the benchmark fails, naming the run and what it printed, when the run fails.
Figures RunFresh(const std::vector<std::string>& args);
// The fresh run with the least CPU time ("cpu") of `runs`.
Figures BestFresh(int runs, const std::vector<std::string>& args);
// The arguments after "--fresh" in a fresh run; empty in a normal run.
std::vector<std::string> FreshArguments(int argc, char** argv);
// In a fresh run: a figure for RunFresh, and the three figures of a Usage.
void PrintFigure(const std::string& key, double value);
void PrintUsageFigures(const Usage& usage);
Usage UsageOf(const Figures& figures);
// The same under keys with a prefix ("later-wall", ...), for a second usage of one run.
void PrintUsageFigures(const std::string& prefix, const Usage& usage);
Usage UsageOf(const Figures& figures, const std::string& prefix);
// The floor of a first read in a fresh process: a plain read of the file and
// the first touch of `bytes` of new memory, taken from the heap in blocks of
// 64 KiB (smaller ones than that come from the same heap pages) and each page
// written once. Taken in a fresh process of its own: the best of `runs`.
Usage FreshReadAndTouchFloor(int runs, const std::filesystem::path& file, double bytes);
// The like work of a reader of lines of comma-separated fields, whatever it
// keeps: a plain read of the file (or of every file below a folder, the walk
// included) and one pass over its bytes that splits them into lines and
// fields, folds each field's bytes into a hash and reads its digits as a
// number, keeping nothing. Counted in a counted run of its own: its
// instructions under the key "scan". Unlike the floor, it holds no memory, so a
// reader that holds less (or more) for the same work does not move it; and it
// is the benchmark's own code, so no change of the program moves it.
Figures CountedReadAndScan(const std::filesystem::path& file);
Figures CountedReadAndScan(const std::vector<std::filesystem::path>& filesOrFolders);
// Leaves `bytes` of heap memory mapped, touched and free, for the next
// allocations to take, as in a process that has held that much before: blocks
// are taken and written, one small block is taken above them, so that freeing
// them leaves the memory in the heap instead of handing it back to the system,
// and the blocks are freed. The small block stays until the next call.
void PremapHeap(double bytes);
// Handles the fresh runs every program shares (the floor, the scan); true when it did.
bool RunSharedFresh(const std::vector<std::string>& args);

// Ends the program at once with `status`, its scratch folders removed and its
// output flushed: from inside the toolkit's event handling, where exit() would
// run the destructors of objects that the stack still uses.
[[noreturn]] void EndBenchmarkNow(int status);

// ---- How a benchmark ends ----------------------------------------------------
//
// Every way a benchmark ends otherwise than with its figures names the reason
// in a "BENCHMARK FAILED: <benchmark>: <reason>" line (which scripts/bench.sh
// collects) and removes its scratch folders: a failure of its own (FailBenchmark,
// a failed fresh or counted run), a message or window nobody would answer
// (BenchInterface), and a signal: the time limit's TERM, a Ctrl-C, a crash.
// The standard output is line-buffered, so that no reason printed before an
// end sits unwritten in a buffer.

// The benchmark's own name ("bench_shuffle"), in its fresh and counted runs
// too (which are started through /proc/self/exe or valgrind).
const std::string& BenchmarkName();
// Prints "BENCHMARK FAILED: <benchmark>: <reason>" on both output streams and
// ends at once with `status` (EndBenchmarkNow).
[[noreturn]] void FailBenchmark(const std::string& reason, int status = 2);

// Faults planted for scripts/bench-selfcheck.sh, which shows that each of them
// fails scripts/bench.sh naming its reason and leaves no scratch: the
// environment variable BENCH_PLANT names one ("message-main", "message-fresh",
// "message-counted", "window", "crash", "open-twice"); a benchmark run without
// it does none.
// A message in the main process and a crash are met once the first scratch
// folder exists (BenchFolder), a message in a fresh or a counted run at its
// start (FreshArguments), a window where BenchWindow shows the main window;
// "open-twice" is the open benchmark's own.
bool Planted(const char* fault);

namespace modCompiler {
class WorkFolder;
}

// A scratch folder of this run only (a fresh folder below the system's temp
// folder, so that two runs on one machine never share or remove each other's
// data), removed on destruction, and whenever the program ends otherwise:
// through exit(), FailBenchmark or EndBenchmarkNow, or by a signal.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::unique_ptr<modCompiler::WorkFolder> run_;
    std::filesystem::path path_;
};
