/*
 * Keeps program-wide state in function-local statics: the program folder, a 64-bit Mersenne
 * Twister and a replaceable clock source. Each static is created on first use, so the folder
 * defaults to the working directory at that moment. The date text comes from the C locale
 * functions and is then decoded as UTF-8 and recoded to Windows-1252.
 */
#include "core/shell/Services.h"

#include <ctime>
#include <random>

#include "core/util/Text.h"

namespace App {
namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder = std::filesystem::current_path();
    return folder;
}
}  // namespace
const std::filesystem::path& Path() { return Folder(); }
void SetPath(const std::filesystem::path& folder) { Folder() = folder; }
}  // namespace App

namespace Random {
namespace {
std::mt19937_64& Engine() {
    // A fixed start seed makes the draws repeat from run to run until Seed or SeedFromClock is
    // called.
    static std::mt19937_64 engine{5489u};
    return engine;
}
}  // namespace
double Rnd() {
    // 53 random bits give a uniform double in [0, 1).
    return static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740992.0);
}
void Seed(uint64_t seed) { Engine().seed(seed); }
void SeedFromClock() {
    Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}
}  // namespace Random

namespace Clock {
namespace {
std::function<TimePoint()>& Source() {
    static std::function<TimePoint()> source;
    return source;
}
}  // namespace
TimePoint Now() { return Source() ? Source()() : std::chrono::system_clock::now(); }
void SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

namespace {
// The locale's text (UTF-8 on Linux) as Windows-1252.
std::string Windows1252OfLocaleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // The lead byte gives the sequence length. A stray continuation byte (0x80 to 0xBF) counts
        // as length 1, is never whole and so becomes "?".
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
        bool whole = length > 1 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0u) == 0x80u;
            code = (code << 6) | (next & 0x3Fu);
        }
        unsigned char c = '?';
        if (!whole || code > 0xFFFF || !UnicodeToWindows1252(static_cast<char16_t>(code), c)) c = '?';
        out.push_back(static_cast<char>(c));
        // A broken sequence skips only its lead byte, so the bytes after it are read afresh.
        i += whole ? length : 1;
    }
    return out;
}
}  // namespace

std::tm LocalNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

std::string GeneralDateTimeText() {
    const std::tm tm = LocalNow();
    char text[128];
    // strftime returns 0 when the text does not fit in the buffer, which yields an empty result.
    const size_t n = std::strftime(text, sizeof text, "%x %X", &tm);
    return Windows1252OfLocaleText(std::string_view(text, n));
}
}  // namespace Clock
