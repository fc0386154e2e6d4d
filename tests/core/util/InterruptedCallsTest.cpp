// Reads, writes and copies that a signal interrupts (EINTR) go on where they
// stopped: every helper that reads, writes or copies a file ends whole and
// byte for byte what it would have been without the signal.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/time.h>
#endif

#include "AircraftFixtures.h"
#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/simulator/ModelFiles.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileCopy.h"
#include "core/util/FileFaults.h"
#include "core/util/FileRead.h"
#include "core/util/MultiFileSave.h"

namespace fs = std::filesystem;
using FileFaults::Call;

namespace {

// Bytes of every value, a byte-order mark first, longer than several blocks
// of every reader and writer here and of no round size.
std::string SourceBytes() {
    std::string bytes(kUtf8ByteOrderMark);
    for (size_t i = 0; bytes.size() < (size_t{600} << 10) + 7; ++i)
        bytes.push_back(static_cast<char>((i * 131 + i / 977) & 0xFF));
    return bytes;
}

// A flight plans file of more than a megabyte (more than one block of the
// reader), a flight per line, each with a tail number of its own.
constexpr size_t kPlanFlights = 15000;
std::string PlanText() {
    std::string text = "; flights\r\n";
    for (size_t i = 0; i < kPlanFlights; ++i) {
        text += "AC#" + std::to_string(1 + i % 7) + ",N" + std::to_string(10000 + i) +
                ",100%,24Hr,IFR,01:00:00,02:00:00,100,F," + std::to_string(i) +
                ",KSFO,03:00:00,04:00:00,110,R,2,KLAX\r\n";
    }
    return text;
}

// The flights the plan reader made of the set's flight plans file, as lines.
std::vector<std::string> ReadPlanLines(const fs::path& file, bool& read) {
    ResetPlanSet();
    PlanFixtures::UsePlanPath(file);
    ScriptedUserInterface ui;
    read = modConfig::ReadFlightPlansTxt();
    std::vector<std::string> lines;
    lines.reserve(gFlights.size());
    for (const tFlight& f : gFlights) lines.push_back(modConfig::FlightLine(f));
    ResetPlanSet();
    return lines;
}

// One path that reads, writes or copies files, done in a fresh folder. It
// checks its own result (whole and byte for byte) with EXPECTs.
struct PathCase {
    const char* name;
    std::vector<Call> calls;  // the calls the path makes
    std::function<void(const TempFolder&)> run;
};

const char* CallName(Call call) {
    switch (call) {
        case Call::Open: return "open";
        case Call::Read: return "read";
        case Call::Write: return "write";
        case Call::Copy: return "copy";
    }
    return "?";
}

class InterruptedCalls : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
    void TearDown() override { ResetPlanSet(); }
};

// Each path is run once for each call it makes of each kind: that call is
// interrupted twice in a row (an interrupted read having read half of what
// it asked for), the calls before and after it go through. The path must end
// as it ends without a signal, and leave no temp file behind.
TEST_F(InterruptedCalls, EveryPathThatReadsWritesOrCopiesAFileEndsWholeAfterAnInterruptedCall) {
    const std::string bytes = SourceBytes();
    const std::string text = bytes.substr(kUtf8ByteOrderMark.size());
    const std::string plan = PlanText();
    std::vector<std::string> planLines;
    {
        TempFolder tmp;
        bool read = false;
        planLines = ReadPlanLines(tmp.Write("FlightPlans_T.txt", plan), read);
        ASSERT_TRUE(read);
        ASSERT_EQ(planLines.size(), kPlanFlights);
    }
    // Lines for the writers: a few of their buffers full.
    const std::vector<std::string> someLines(planLines.begin(), planLines.begin() + 4000);
    const std::string model = AircraftFixtures::MarkedModel(3, 27, 4700);

    const std::vector<PathCase> cases = {
        {"ReadWholeFile",
         {Call::Open, Call::Read},
         [&](const TempFolder& tmp) {
             std::string out, error;
             EXPECT_TRUE(ReadWholeFile(tmp.Write("in.bin", bytes), out, &error)) << error;
             EXPECT_TRUE(out == bytes) << out.size();
         }},
        {"ReadTextFile",
         {Call::Open, Call::Read},
         [&](const TempFolder& tmp) {
             std::string out, error;
             EXPECT_TRUE(ReadTextFile(tmp.Write("in.txt", bytes), out, &error)) << error;
             EXPECT_TRUE(out == text) << out.size();
         }},
        {"HasByteOrderMark",
         {Call::Open, Call::Read},
         [&](const TempFolder& tmp) { EXPECT_TRUE(HasByteOrderMark(tmp.Write("in.txt", bytes))); }},
        {"the plan reader",
         {Call::Open, Call::Read},
         [&](const TempFolder& tmp) {
             bool read = false;
             const std::vector<std::string> lines = ReadPlanLines(tmp.Write("FlightPlans_T.txt", plan), read);
             EXPECT_TRUE(read);
             EXPECT_EQ(lines.size(), planLines.size());
             EXPECT_TRUE(lines == planLines);
         }},
        {"the model-file read",
         {Call::Open, Call::Read},
         [&](const TempFolder& tmp) {
             AircraftFixtures::WriteModel(tmp / "Jet", "model", "jet", model);
             const modFlightSim::tModelInfo info = modFlightSim::ReadModelFolder(tmp / "Jet" / "model");
             EXPECT_EQ(info.ModelFormat, 3);
             EXPECT_EQ(info.Radius, 27);
         }},
        {"WriteFileAtomic",
         {Call::Open, Call::Write},
         [&](const TempFolder& tmp) {
             const fs::path target = tmp.Write("out.bin", "old");
             std::string error;
             EXPECT_TRUE(WriteFileAtomic(target, bytes, &error)) << error;
             EXPECT_TRUE(ReadFileText(target) == bytes);
         }},
        {"AtomicFileWriter, line by line",
         {Call::Open, Call::Write},
         [&](const TempFolder& tmp) {
             const fs::path target = tmp.Write("out.txt", "old");
             AtomicFileWriter w(target);
             ASSERT_TRUE(w.Open()) << w.Error();
             std::string expected;
             for (const std::string& line : someLines) {
                 w.WriteLine(line);
                 expected.append(line).append("\r\n");
             }
             EXPECT_TRUE(w.Commit()) << w.Error();
             EXPECT_TRUE(ReadFileText(target) == expected);
         }},
        {"AtomicFileWriter, a copy between written bytes",
         {Call::Open, Call::Write, Call::Copy},
         [&](const TempFolder& tmp) {
             const fs::path source = tmp.Write("in.bin", bytes);
             const fs::path target = tmp.Write("out.bin", "old");
             const FileHandle in(OpenFile(source, "rb"));
             ASSERT_TRUE(in);
             AtomicFileWriter w(target);
             ASSERT_TRUE(w.Open()) << w.Error();
             const std::string head(100000, 'h');
             w.Write(head);
             const bool copied = w.CopyRestOf(in.get());
             std::string rest;
             if (!copied) {
                 ASSERT_TRUE(ReadWholeFile(source, rest));  // no system copy here
             }
             w.Write(rest);
             w.Write("tail");
             EXPECT_TRUE(w.Commit()) << w.Error();
             EXPECT_TRUE(ReadFileText(target) == head + bytes + "tail");
         }},
        {"CopyFileAtomic",
         {Call::Open, Call::Copy},
         [&](const TempFolder& tmp) {
             const fs::path target = tmp.Write("out.bin", "old");
             std::string error;
             EXPECT_TRUE(CopyFileAtomic(tmp.Write("in.bin", bytes), target, &error)) << error;
             EXPECT_TRUE(ReadFileText(target) == bytes);
         }},
        {"CopyTextFileAtomic",
         {Call::Open, Call::Read, Call::Write},
         [&](const TempFolder& tmp) {
             const fs::path target = tmp.Write("out.txt", "old");
             std::string error;
             EXPECT_TRUE(CopyTextFileAtomic(tmp.Write("in.txt", bytes), target, &error)) << error;
             EXPECT_TRUE(ReadFileText(target) == text);
         }},
        {"MakeBackupOnce",
         {Call::Open, Call::Copy},
         [&](const TempFolder& tmp) {
             const fs::path file = tmp.Write("FlightPlans_T.txt", bytes);
             std::string error;
             EXPECT_TRUE(MakeBackupOnce(file, &error)) << error;
             EXPECT_TRUE(ReadFileText(BackupPathOf(file)) == bytes);
         }},
        {"MultiFileSave with a backup",
         {Call::Open, Call::Write, Call::Copy},
         [&](const TempFolder& tmp) {
             const fs::path file = tmp.Write("FlightPlans_T.txt", bytes);
             const fs::path list = tmp.Write("Removed Flights.txt", "old list");
             MultiFileSave save;
             save.BackUpOnce(file);
             save.AddText(file, plan);
             AtomicFileWriter& stream = save.Stream(list);
             std::string lines;
             for (const std::string& line : someLines) {
                 stream.WriteLine(line);
                 lines.append(line).append("\r\n");
             }
             EXPECT_TRUE(save.Commit()) << save.Error();
             EXPECT_TRUE(ReadFileText(BackupPathOf(file)) == bytes);
             EXPECT_TRUE(ReadFileText(file) == std::string(kUtf8ByteOrderMark) + plan);
             EXPECT_TRUE(ReadFileText(list) == lines);
         }},
        {"MultiFileSave of copies",
         {Call::Open, Call::Read, Call::Write, Call::Copy},
         [&](const TempFolder& tmp) {
             const fs::path source = tmp.Write("in.bin", bytes);
             const fs::path copy = tmp.Write("copy.bin", "old");
             const fs::path textCopy = tmp.Write("copy.txt", "old");
             MultiFileSave save;
             save.AddCopy(source, copy);
             save.AddTextCopy(source, textCopy);
             EXPECT_TRUE(save.Commit()) << save.Error();
             EXPECT_TRUE(ReadFileText(copy) == bytes);
             EXPECT_TRUE(ReadFileText(textCopy) == text);
         }},
    };

    constexpr int kInterrupt = 2;
    for (const PathCase& c : cases) {
        for (const Call call : c.calls) {
            int runs = 0;
            for (int pass = 0;; ++pass) {
                SCOPED_TRACE(std::string(c.name) + ", " + CallName(call) + " " + std::to_string(pass + 1) +
                             " interrupted");
                TempFolder tmp;
                int pending = 0;
                {
                    const FileFaults::Guard interrupt = FileFaults::InterruptCalls(call, pass, kInterrupt);
                    c.run(tmp);
                    pending = interrupt.Pending();
                }
                // The path made fewer calls of the kind than `pass` + 1: each
                // of its calls has been interrupted once in turn.
                if (pending == kInterrupt) break;
                EXPECT_EQ(pending, 0) << "an interrupted call was not made again";
                ++runs;
                // Only the files the case made itself: no temp file is left.
                for (const auto& e : fs::recursive_directory_iterator(tmp.Path())) {
                    const std::string name = e.path().filename().string();
                    EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".old")) << name;
                }
                if (::testing::Test::HasFailure()) break;
            }
            EXPECT_GT(runs, 0) << c.name << " made no " << CallName(call);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// The seam itself: only the chosen kind of call is interrupted, only the
// counted ones, and no longer than its guard lives.
TEST(FileFaults, InterruptedCallsAreTheChosenKindCountedAndOnlyWhileGuarded) {
    struct Case {
        const char* name;
        Call call;
        int pass, interrupt;
        std::vector<bool> expected;  // for six calls of the kind in a row
    };
    const Case cases[] = {
        {"the first", Call::Read, 0, 1, {true, false, false, false, false, false}},
        {"the third and fourth", Call::Write, 2, 2, {false, false, true, true, false, false}},
        {"none", Call::Copy, 0, 0, {false, false, false, false, false, false}},
        {"the last", Call::Open, 5, 1, {false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const FileFaults::Guard guard = FileFaults::InterruptCalls(c.call, c.pass, c.interrupt);
            for (const Call other : {Call::Open, Call::Read, Call::Write, Call::Copy}) {
                if (other != c.call) {
                    EXPECT_FALSE(FileFaults::Interrupts(other)) << CallName(other);
                }
            }
            std::vector<bool> got;
            for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(FileFaults::Interrupts(c.call));
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(guard.Pending(), 0);
        }
        EXPECT_FALSE(FileFaults::Interrupts(c.call));
    }
}

#ifdef __linux__

// SIGALRM at a fast pace, with a handler installed without SA_RESTART, as a
// program or library may install one; the old handler and timer come back
// when it ends.
class FastTimerSignal {
public:
    explicit FastTimerSignal(long microseconds) {
        struct sigaction action {};
        action.sa_handler = &FastTimerSignal::OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: an interrupted call reports EINTR
        sigaction(SIGALRM, &action, &oldAction_);
        itimerval timer{};
        timer.it_interval.tv_usec = microseconds;
        timer.it_value.tv_usec = microseconds;
        setitimer(ITIMER_REAL, &timer, &oldTimer_);
    }
    ~FastTimerSignal() {
        // The timer first: a signal it raised is handled before setitimer
        // returns, while the handler above is still in place.
        setitimer(ITIMER_REAL, &oldTimer_, nullptr);
        sigaction(SIGALRM, &oldAction_, nullptr);
    }
    FastTimerSignal(const FastTimerSignal&) = delete;
    FastTimerSignal& operator=(const FastTimerSignal&) = delete;

    static inline volatile std::sig_atomic_t signals = 0;

private:
    static void OnSignal(int) { signals = signals + 1; }
    struct sigaction oldAction_ {};
    itimerval oldTimer_{};
};

// A large file copied many times under a timer signal without SA_RESTART, by
// every path that copies a file whole: the system's copy, the copy block by
// block, the backup of a single file and the backup a multi-file save makes.
// Each succeeds whole. (Before, a copy the signal interrupted was refused as
// "Interrupted system call".)
TEST(InterruptedCallsUnderASignal, LargeCopiesUnderAFastTimerSignalAllSucceed) {
    TempFolder tmp;
    std::string bytes(size_t{64} << 20, '\0');
    for (size_t i = 0; i < bytes.size(); i += 4096) bytes[i] = static_cast<char>(i >> 12);
    const fs::path source = tmp.Write("FlightPlans_Big.txt", bytes);
    struct Case {
        const char* name;
        std::function<bool(std::string& error)> copy;
        fs::path result;
    };
    const fs::path copy = tmp / "copy.txt";
    const fs::path backup = BackupPathOf(source);
    const Case cases[] = {
        {"CopyFileAtomic", [&](std::string& error) { return CopyFileAtomic(source, copy, &error); }, copy},
        {"CopyTextFileAtomic", [&](std::string& error) { return CopyTextFileAtomic(source, copy, &error); }, copy},
        {"MakeBackupOnce",
         [&](std::string& error) {
             fs::remove(backup);
             return MakeBackupOnce(source, &error);
         },
         backup},
        {"MultiFileSave with a backup",
         [&](std::string& error) {
             fs::remove(backup);
             MultiFileSave save;
             save.BackUpOnce(source);
             save.AddCopy(source, copy);
             const bool saved = save.Commit();
             error = save.Error();
             return saved;
         },
         backup},
    };
    constexpr int kRounds = 5;
    FastTimerSignal::signals = 0;
    int failures = 0;
    std::string firstError;
    {
        const FastTimerSignal timer(50);
        for (int round = 0; round < kRounds; ++round) {
            for (const Case& c : cases) {
                std::string error;
                if (!c.copy(error)) {
                    ++failures;
                    if (firstError.empty()) firstError = std::string(c.name) + ": " + error;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << kRounds * 4 << " copies; the first: " << firstError;
    EXPECT_GT(FastTimerSignal::signals, 0);
    // The last of each copy, whole.
    EXPECT_TRUE(ReadFileText(copy) == bytes);
    EXPECT_TRUE(ReadFileText(backup) == bytes);
}

#endif

}  // namespace
