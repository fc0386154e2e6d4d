// Line splitting and half-even conversion over a generated 50 MB text: the
// whole-file read beside a plain read of the same file; the split and the
// field split and conversion, which work in memory, on their own with the size
// of the text.
#include <cstdio>
#include <fstream>
#include <random>

#include "BenchUtil.h"
#include "core/util/Files.h"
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
    const double plain = PlainReadSeconds(file);
    std::string text;
    size_t lines = 0;
    const double read = BestOf(3, [&] { ReadWholeFile(file, text); });
    Report("read whole file", read, {"plain read of the same " + Megabytes(bytes), plain});

    const double split = BestOf(3, [&] { lines = SplitLines(text).size(); });
    const std::string size = Count(static_cast<long long>(lines)) + " lines, " + Megabytes(bytes);
    ReportTime("split into lines (in memory)", split, size);
    long long sum = 0;
    const double convert = BestOf(3, [&] {
        sum = 0;
        for (auto l : SplitLines(text)) {
            auto fields = SplitFields(l, ',');
            if (fields.size() > 1) sum += RoundHalfEven(Val(fields[1]));
        }
    });
    ReportTime("split, fields and half-even (in memory)", convert, size);
    std::printf("%zu lines, checksum %lld\n", lines, sum);
    return BoundsExitStatus();
}
