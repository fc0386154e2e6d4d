// Line splitting and half-even conversion over a generated 50 MB text: the
// whole-file read, and the split and the field split and conversion, which
// work in memory, each beside a plain read of the same file, with wall time,
// CPU time and page faults.
#include <cstdio>
#include <fstream>
#include <random>

#include "BenchUtil.h"
#include "core/util/FileRead.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

int main() {
    BenchFolder folder("text");
    const auto file = folder.Path() / "lines.txt";
    {
        std::mt19937 rng(1);
        std::ofstream out(file, std::ios::binary);
        std::string line;
        size_t written = 0;
        const char* ends[] = {"\r\n", "\n", "\r"};
        while (written < 50u * 1024 * 1024) {
            line = "AC#" + std::to_string(rng() % 100000) + "," + std::to_string(rng() % 1000) + "." +
                   std::to_string(rng() % 10) + ",N-" + std::to_string(rng() % 9999) + ",some text to pad the line";
            line += ends[rng() % 3];
            out << line;
            written += line.size();
        }
    }
    const double bytes = static_cast<double>(std::filesystem::file_size(file));
    const UsageBaseline plain{"a plain read of the same " + Megabytes(bytes), PlainReadUsage({file})};
    std::string text;
    size_t lines = 0;
    const Usage read = BestUsage(3, [&] { ReadWholeFile(file, text); });
    ReportUsage("read whole file", read, plain);

    const Usage split = BestUsage(3, [&] { lines = SplitLines(text).size(); });
    const std::string size = Count(static_cast<long long>(lines)) + " lines, " + Megabytes(bytes);
    ReportUsage("split into lines (in memory, " + size + ")", split, plain);
    long long sum = 0;
    const Usage convert = BestUsage(3, [&] {
        sum = 0;
        for (auto l : SplitLines(text)) {
            auto fields = SplitFields(l, ',');
            if (fields.size() > 1) sum += RoundHalfEven(Val(fields[1]));
        }
    });
    ReportUsage("split, fields and half-even (in memory, " + size + ")", convert, plain);
    std::printf("%zu lines, checksum %lld\n", lines, sum);
    return BoundsExitStatus();
}
