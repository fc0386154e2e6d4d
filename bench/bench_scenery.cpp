// Scenery airports: a generated scenery of 25,000 airports in 300 facility
// files, scanned, written to the cache and loaded back, each beside a plain
// read (or, for the write, a plain write) of the same bytes, with wall time,
// CPU time and page faults where bound:
// - the scan, into memory already mapped, against the plain read of the
//   facility files;
// - the first cache load (the program loads the cache once, into a fresh
//   process), in a fresh process, against a floor taken in a fresh process
//   too: a plain read of the cache and the first touch of as much memory as
//   the loaded airports hold;
// - a warm cache load (memory already mapped) against a plain read of the cache.
// Each bound is about half again the median ratio measured on a loaded 8-core
// machine. What they guard: the scan and the warm load, the reader's own work
// on the bytes; the first load, memory touched beyond what the loaded airports
// hold. Each also holds its wall quotient without the run queue (the
// harness's), which waiting in the scan or load breaks.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "../tests/support/BglBuilder.h"
#include "BenchUtil.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"

namespace {

constexpr int kAirports = 25000;
constexpr int kFiles = 300;

bgl::Body MakeBody(std::mt19937& rng, int serial) {
    std::uniform_real_distribution<double> lat(-60, 70), lon(-180, 180);
    const int size = static_cast<int>(rng() % 100);  // 1 in 100 big, 6 in 100 medium
    const int runways = size == 0 ? 4 + static_cast<int>(rng() % 3) : size < 7 ? 2 + static_cast<int>(rng() % 2) : 1 + static_cast<int>(rng() % 2);
    const int parking = size == 0 ? 100 + static_cast<int>(rng() % 200) : size < 7 ? 20 + static_cast<int>(rng() % 50)
                                                                                   : static_cast<int>(rng() % 12);
    const int frequencies = size == 0 ? 10 : size < 7 ? 5 : static_cast<int>(rng() % 3);
    char icao[8];
    std::snprintf(icao, sizeof icao, "K%03X", serial & 0xFFF);
    bgl::Body b;
    b.Position(bgl::LatitudeRaw(lat(rng)), bgl::CircleRaw(lon(rng)), static_cast<int32_t>(rng() % 3000))
        .Ident(icao + std::to_string(serial % 10));
    for (int f = 0; f < frequencies; ++f) b.Frequency(bgl::Bcd(118.0 + f * 0.25), 1 + f % 8, "Tower Ground Approach");
    for (int r = 0; r < runways; ++r) {
        bgl::Runway rw;
        rw.Heading = bgl::CircleRaw(static_cast<double>(rng() % 360));
        rw.Length = 2000 + static_cast<int32_t>(rng() % 10000);
        rw.Surface = 1 + static_cast<int32_t>(rng() % 10);
        rw.Flags = static_cast<int32_t>(rng() % 256);
        b.AddRunway(rw);
        if (size < 7) {
            bgl::Ils ils;
            ils.End = 2;
            b.AddIls(ils);
            ils.End = 4;
            b.AddIls(ils);
        }
    }
    std::vector<bgl::Parking> list(static_cast<size_t>(parking));
    for (int p = 0; p < parking; ++p)
        list[static_cast<size_t>(p)] = {1, 2, 10.0f + static_cast<float>(rng() % 40), bgl::CircleRaw(rng() % 360),
                                        bgl::ParkingFlags(static_cast<int32_t>(rng() % 40), p, 2 + p % 10)};
    b.Parkings(list, 4, static_cast<int32_t>(rng() % 3));
    b.End();
    return b;
}

// "first-load <cache>": the first load of the cache in this fresh process,
// with the memory the loaded airports hold.
int FreshRun(const std::vector<std::string>& args) {
    if (RunSharedFresh(args)) return 0;
    if (args.size() != 2 || args[0] != "first-load") return 2;
    std::vector<tSceneryAirport> loaded;
    tAFDCacheHeader header;
    bool ok = false;
    const size_t heap = HeapBytesInUse();
    const Usage usage = Measure([&] { ok = modAFDBGL::LoadAFDCache(args[1], loaded, header); });
    PrintUsageFigures(usage);
    PrintFigure("held", static_cast<double>(HeapBytesInUse() - heap));
    PrintFigure("airports", static_cast<double>(loaded.size()));
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fresh = FreshArguments(argc, argv); !fresh.empty()) return FreshRun(fresh);
    // The repeated runs free the previous result untimed before they read
    // again; the first run of each kind is printed apart.
    BenchFolder folder("scenery");
    const auto sceneryFolder = folder.Path() / "fs" / "SCENEDB" / "AFDFILES" / "SCENERY";
    std::filesystem::create_directories(sceneryFolder);
    std::mt19937 rng(7);
    int serial = 0;
    size_t sceneryBytes = 0;
    for (int f = 0; f < kFiles; ++f) {
        bgl::File file;
        const int inFile = kAirports / kFiles + (f < kAirports % kFiles ? 1 : 0);
        for (int i = 0; i < inFile; ++i) {
            if (i % 40 == 0) file.Region("Region " + std::to_string(f % 7));
            if (i % 20 == 0) file.Country("Country " + std::to_string(f % 50));
            if (i % 10 == 0) file.State("State " + std::to_string(i));
            if (i % 5 == 0) file.City("City " + std::to_string(i));
            file.Airport("Airport number " + std::to_string(serial), MakeBody(rng, serial));
            ++serial;
        }
        char name[32];
        std::snprintf(name, sizeof name, "AF2_%03d.bgl", f);
        const std::string bytes = file.Bytes();
        sceneryBytes += bytes.size();
        WriteFileAtomic(sceneryFolder / name, bytes);
    }
    std::printf("%d airports in %d files, %s of scenery\n", serial, kFiles,
                Megabytes(static_cast<double>(sceneryBytes)).c_str());

    const UsageBaseline plainScenery{
        "plain walk and read of the same files (" + Megabytes(static_cast<double>(sceneryBytes)) + ")",
        PlainReadUsage({sceneryFolder})};
    std::vector<tSceneryAirport> airports;
    int32_t count = 0;
    const size_t heap = HeapBytesInUse();
    const Usage firstScan = Measure([&] {
        modAFDBGL::ReadAFDFiles(modAFDBGL::FacilityFiles(sceneryFolder), airports, count);
    });
    const double scanHeld = static_cast<double>(HeapBytesInUse() - heap);
    ReportUsage("scan of the facility files (first run)", firstScan, plainScenery);
    // Later scans into memory already mapped, against the plain walk and read in
    // turns, each 4 times a turn in alternation: a scan takes 10 to 30 ms, and
    // a single turn's ratio spread from 4.0 to 7.7 under load.
    const UsagePair scan = AlternatedMean(
        5, 4,
        [&] {
            airports = {};
            count = 0;
            PremapHeap(scanHeld * 1.25);
            return Measure([&] { modAFDBGL::ReadAFDFiles(modAFDBGL::FacilityFiles(sceneryFolder), airports, count); });
        },
        [&] { return PlainReadUsage({sceneryFolder}, 1); });
    ReportUsage("scan of the facility files (memory already mapped)", scan.Figure,
                plainScenery.What + " (each 4 times a turn, in alternation; the mean)", scan.Baseline, 7.5);
    size_t runways = 0, parking = 0, frequencies = 0;
    for (const auto& a : airports) {
        runways += a.Runways.size();
        parking += a.Parkings.size();
        frequencies += a.Frequencies.size();
    }
    std::printf("%d airports, %zu runways, %zu parking places, %zu frequencies\n", count, runways, parking,
                frequencies);

    const auto cache = folder.Path() / "AFDCache.dat";
    tAFDCacheHeader header;
    header.Created = 46000;
    const Usage write = BestUsage(3, [&] { modAFDBGL::SaveAFDCache(cache, airports, header); });
    const double cacheSize = static_cast<double>(std::filesystem::file_size(cache));
    const std::string plainCache = "a plain read of the same " + Megabytes(cacheSize);
    std::string cacheBytes;
    ReadWholeFile(cache, cacheBytes);
    // Writing the same bytes to a new file and renaming it over the old one, as a save does.
    const auto plainCopy = folder.Path() / "plain.dat";
    const UsageBaseline plainWrite{"a plain write of the same " + Megabytes(cacheSize), BestUsage(3, [&] {
                                       const auto part = folder.Path() / "plain.dat.part";
                                       std::FILE* f = std::fopen(part.c_str(), "wb");
                                       if (!f) return;
                                       std::fwrite(cacheBytes.data(), 1, cacheBytes.size(), f);
                                       std::fclose(f);
                                       std::filesystem::rename(part, plainCopy);
                                   })};
    ReportUsage("cache write", write, plainWrite);
    // The first load and its floor in turns, each in a fresh process; seven
    // turns of two each in alternation, as a single turn's ratio spreads widely
    // under load (0.66 to 3.3).
    Figures first;
    const UsagePair firstLoad = AlternatedMean(
        7, 2,
        [&] {
            first = RunFresh({"first-load", cache.string()});
            return UsageOf(first);
        },
        [&] { return FreshReadAndTouchFloor(1, cache, first.at("held")); });
    const double held = first.at("held");
    ReportUsage("first cache load (a fresh process)", firstLoad.Figure,
                plainCache + " and the first touch of " + Megabytes(held) +
                    ", the memory the loaded airports hold (a fresh process; each twice a turn, in alternation; the "
                    "mean)",
                firstLoad.Baseline, 2.4);
    std::printf("first load: %s airports\n", Count(static_cast<long long>(first.at("airports"))).c_str());

    std::vector<tSceneryAirport> loaded;
    tAFDCacheHeader loadedHeader;
    bool ok = false;
    // In turns, each 5 times a turn in alternation: a load takes 15 to 35 ms
    // and the plain read 1 to 2 ms, and a single turn's ratio spread from 6.8
    // to 110 under load.
    const UsagePair load = AlternatedMean(
        7, 5,
        [&] {
            loaded = {};
            PremapHeap(held * 1.25);
            return Measure([&] { ok = modAFDBGL::LoadAFDCache(cache, loaded, loadedHeader); });
        },
        [&] { return PlainReadUsage({cache}, 1); });
    ReportUsage("warm cache load (memory already mapped)", load.Figure,
                plainCache + " (each 5 times a turn, in alternation; the mean)", load.Baseline, 17.0);
    std::printf("cache load %s, %zu airports\n", ok ? "ok" : "FAILED", loaded.size());
    std::vector<tSceneryAirport> decoded;
    const Usage decode = BestUsage(
        3, [&] { decoded = {}; }, [&] { modAFDBGL::DecodeAFDCache(cacheBytes, decoded, loadedHeader); });
    ReportUsage("  of which decoding the bytes in memory", decode, plainCache, load.Baseline);

    gSceneryAirports = std::move(loaded);
    gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
    const Usage index = BestUsage(3, [] { modAFDBGL::BuildSceneryAirportIndex(); });
    ReportUsage("code index build (" + Count(gSceneryAirportCount) + " airports)", index,
                "the warm cache load of the same airports", load.Figure);
    int found = 0;
    const Usage lookups = BestUsage(3, [&] {
        found = 0;
        for (int i = 0; i < 100000; ++i)
            found += modAFDBGL::FindSceneryAirportNoCase(gSceneryAirports[static_cast<size_t>(i) % gSceneryAirports.size()].Icao) >= 0;
    });
    char each[48];
    std::snprintf(each, sizeof each, "%.1f ns per call", lookups.Cpu * 1e9 / 100000);
    ReportUsage("100,000 caseless look-ups by code (" + std::string(each) + ")", lookups,
                "the code index build of the same airports", index);
    std::printf("found %d, peak memory %.1f MB\n", found, PeakMemoryBytes() / 1048576.0);
    return BoundsExitStatus();
}
