#include "core/shell/Services.h"

#include <random>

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
}  // namespace Clock
