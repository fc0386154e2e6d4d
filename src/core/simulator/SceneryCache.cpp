// The scenery cache "AFDCache.dat": a header and every airport record back to
// back, little-endian, without padding. Texts are a 16-bit byte count and the
// bytes; lists a 16-bit dimension count (0 = empty), then element count, lower
// bound 0 and the elements.

#include <cstring>

#include "core/simulator/SceneryAirports.h"
#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"

namespace fs = std::filesystem;

tAFDCacheHeader gAFDCacheHeader;

namespace modAFDBGL {

namespace {

constexpr const char* kCacheVersion = "1.2";

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void U16(uint16_t v) {
        char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        out_.append(b, 2);
    }
    void I32(int32_t v) { Raw(&v, 4); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    void Bool(bool v) { U16(v ? 0xFFFF : 0); }
    void Text(const std::string& s) {
        // A text longer than 65535 bytes cannot be stored; the reader's texts are
        // bounded by their files, so cut rather than write a wrong length.
        const size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
        U16(static_cast<uint16_t>(n));
        out_.append(s.data(), n);
    }
    template <typename T, typename F>
    void Array(const std::vector<T>& items, F each) {
        if (items.empty()) {
            U16(0);
            return;
        }
        U16(1);
        I32(static_cast<int32_t>(items.size()));
        I32(0);
        for (const auto& item : items) each(item);
    }

private:
    void Raw(const void* p, size_t n) {
        // Little-endian hosts only: the layout is that of the bytes in memory.
        out_.append(static_cast<const char*>(p), n);
    }
    std::string& out_;
};

// Reads with every step checked against the end; any shortfall marks the
// whole cache as unusable.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return ok_; }
    size_t Remaining() const { return in_.size() - pos_; }
    uint16_t U16() { return Get<uint16_t>(); }
    int32_t I32() { return Get<int32_t>(); }
    uint32_t U32() { return Get<uint32_t>(); }
    float F32() { return Get<float>(); }
    double F64() { return Get<double>(); }
    bool Bool() { return U16() != 0; }
    void Text(std::string& s) {
        const uint16_t n = U16();
        if (!ok_ || n > Remaining()) {
            ok_ = false;
            return;
        }
        s.assign(in_.data() + pos_, n);
        pos_ += n;
    }
    // An array head: the element count, or -1 when broken. `minElement` is the
    // smallest size of one element, so a count the remaining bytes cannot hold
    // is refused before anything is allocated.
    int64_t ArrayHead(size_t minElement) {
        const uint16_t dims = U16();
        if (!ok_) return -1;
        if (dims == 0) return 0;
        if (dims != 1) return Fail();
        const int32_t count = I32();
        const int32_t lower = I32();
        if (!ok_ || count < 0 || lower != 0) return Fail();
        if (static_cast<size_t>(count) > Remaining() / minElement) return Fail();
        return count;
    }
    // Direct access for fixed-size runs whose length was checked once.
    bool Has(size_t n) const { return ok_ && n <= Remaining(); }
    const char* Here() const { return in_.data() + pos_; }
    void Skip(size_t n) { pos_ += n; }
    bool Fail() {
        ok_ = false;
        return false;
    }

private:
    // One little-endian value; 0 once the cache has run short.
    template <typename T>
    T Get() {
        T v{};
        Raw(&v, sizeof v);
        return v;
    }
    void Raw(void* p, size_t n) {
        if (!ok_ || n > Remaining()) {
            ok_ = false;
            return;
        }
        std::memcpy(p, in_.data() + pos_, n);
        pos_ += n;
    }
    std::string_view in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Smallest encodings, for refusing counts that cannot fit.
constexpr size_t kMinRunway = 2 + 2 + 4 + 4 + 4 + 5 * 4 + 2 + 2 + 4 + 2 + 2 + 4 + 4 + 2 + 4 + 2 + 4 + 2 + 2;
constexpr size_t kMinParking = 4 + 4 + 4 + 4 + 4 + 2 + 4;
constexpr size_t kMinFrequency = 2 + 2 + 4;
constexpr size_t kMinAirport = 4 * 2 + 4 + 4 * 2 + 4 * 4 + 3 * (2 + 4) + 2 * 4;

void WriteAirport(Writer& w, const tSceneryAirport& a) {
    w.Text(a.Name);
    w.Text(a.Icao);
    w.Text(a.Latitude);
    w.Text(a.Longitude);
    w.I32(a.Altitude);
    w.Text(a.Region);
    w.Text(a.Country);
    w.Text(a.State);
    w.Text(a.City);
    w.I32(a.LongestRunway1);
    w.I32(a.LongestRunway2);
    w.I32(a.RunwaySurface1);
    w.I32(a.RunwaySurface2);
    w.Array(a.Runways, [&](const tSceneryRunway& r) {
        w.Text(r.ReservedText1);
        w.Text(r.ReservedText2);
        w.I32(r.Elevation);
        w.F32(r.Heading);
        w.F32(r.Variation);
        w.I32(r.Length);
        w.I32(r.Width);
        w.I32(r.Designator);
        w.I32(r.Number);
        w.I32(r.Surface);
        w.Bool(r.PrimaryLanding);
        w.Bool(r.PrimaryTakeoff);
        w.I32(r.PrimaryPattern);
        w.Bool(r.SecondaryLanding);
        w.Bool(r.SecondaryTakeoff);
        w.I32(r.SecondaryPattern);
        w.I32(r.ReservedValue);
        w.Text(r.PrimaryIlsFrequency);
        w.F32(r.PrimaryIlsHeading);
        w.Text(r.PrimaryIlsIdent);
        w.F32(r.SecondaryIlsHeading);
        w.Text(r.SecondaryIlsFrequency);
        w.Text(r.SecondaryIlsIdent);
    });
    w.I32(static_cast<int32_t>(a.Runways.size()));
    w.Array(a.Parkings, [&](const tSceneryParking& p) {
        w.U32(p.Value1);
        w.U32(p.Value2);
        w.F32(p.Radius);
        w.F32(p.Heading);
        w.I32(p.ParkingType);
        w.Text(p.Name);
        w.I32(p.Flags);
    });
    w.I32(static_cast<int32_t>(a.Parkings.size()));
    w.Array(a.Frequencies, [&](const tSceneryFrequency& f) {
        w.Text(f.Name);
        w.Text(f.Frequency);
        w.I32(f.Kind);
    });
    w.I32(static_cast<int32_t>(a.Frequencies.size()));
    w.I32(a.MaxParkingRadius);
    w.I32(a.MinParkingRadius);
}

bool ReadAirport(Reader& r, tSceneryAirport& a) {
    r.Text(a.Name);
    r.Text(a.Icao);
    r.Text(a.Latitude);
    r.Text(a.Longitude);
    a.Altitude = r.I32();
    r.Text(a.Region);
    r.Text(a.Country);
    r.Text(a.State);
    r.Text(a.City);
    a.LongestRunway1 = r.I32();
    a.LongestRunway2 = r.I32();
    a.RunwaySurface1 = r.I32();
    a.RunwaySurface2 = r.I32();
    int64_t n = r.ArrayHead(kMinRunway);
    if (n < 0) return false;
    a.Runways.resize(static_cast<size_t>(n));
    for (auto& x : a.Runways) {
        r.Text(x.ReservedText1);
        r.Text(x.ReservedText2);
        x.Elevation = r.I32();
        x.Heading = r.F32();
        x.Variation = r.F32();
        x.Length = r.I32();
        x.Width = r.I32();
        x.Designator = r.I32();
        x.Number = r.I32();
        x.Surface = r.I32();
        x.PrimaryLanding = r.Bool();
        x.PrimaryTakeoff = r.Bool();
        x.PrimaryPattern = r.I32();
        x.SecondaryLanding = r.Bool();
        x.SecondaryTakeoff = r.Bool();
        x.SecondaryPattern = r.I32();
        x.ReservedValue = r.I32();
        r.Text(x.PrimaryIlsFrequency);
        x.PrimaryIlsHeading = r.F32();
        r.Text(x.PrimaryIlsIdent);
        x.SecondaryIlsHeading = r.F32();
        r.Text(x.SecondaryIlsFrequency);
        r.Text(x.SecondaryIlsIdent);
        if (!r.ok()) return false;
    }
    if (r.I32() != n) return false;
    n = r.ArrayHead(kMinParking);
    if (n < 0) return false;
    a.Parkings.resize(static_cast<size_t>(n));
    for (auto& p : a.Parkings) {
        // Twenty bytes of values and the name's length, checked at once: this
        // loop runs for every parking place of the scenery.
        if (!r.Has(22)) return false;
        const char* b = r.Here();
        std::memcpy(&p.Value1, b, 4);
        std::memcpy(&p.Value2, b + 4, 4);
        std::memcpy(&p.Radius, b + 8, 4);
        std::memcpy(&p.Heading, b + 12, 4);
        std::memcpy(&p.ParkingType, b + 16, 4);
        r.Skip(20);
        r.Text(p.Name);
        p.Flags = r.I32();
        if (!r.ok()) return false;
    }
    if (r.I32() != n) return false;
    n = r.ArrayHead(kMinFrequency);
    if (n < 0) return false;
    a.Frequencies.resize(static_cast<size_t>(n));
    for (auto& f : a.Frequencies) {
        r.Text(f.Name);
        r.Text(f.Frequency);
        f.Kind = r.I32();
        if (!r.ok()) return false;
    }
    if (r.I32() != n) return false;
    a.MaxParkingRadius = r.I32();
    a.MinParkingRadius = r.I32();
    return r.ok();
}

}  // namespace

std::string EncodeAFDCache(const std::vector<tSceneryAirport>& airports, const tAFDCacheHeader& header) {
    std::string out;
    out.reserve(17 + airports.size() * 600);
    Writer w(out);
    w.Text(header.Version);
    w.F64(header.Created);
    w.I32(static_cast<int32_t>(airports.size()));  // the count always matches the records
    for (const auto& a : airports) WriteAirport(w, a);
    return out;
}

bool DecodeAFDCache(std::string_view bytes, std::vector<tSceneryAirport>& airports, tAFDCacheHeader& header) {
    Reader r(bytes);
    tAFDCacheHeader h;
    r.Text(h.Version);
    h.Created = r.F64();
    h.AirportCount = r.I32();
    if (!r.ok() || h.Version != kCacheVersion) return false;
    // A cache of no airports would read as "not loaded"; it is treated as absent.
    if (h.AirportCount <= 0 || static_cast<size_t>(h.AirportCount) > r.Remaining() / kMinAirport) return false;
    // Each record is made and filled in one visit, rather than all made first
    // and filled in a second pass over memory that has left the cache.
    std::vector<tSceneryAirport> loaded;
    loaded.reserve(static_cast<size_t>(h.AirportCount));
    for (int32_t i = 0; i < h.AirportCount; ++i)
        if (!ReadAirport(r, loaded.emplace_back())) return false;
    if (!r.ok() || r.Remaining() != 0) return false;
    airports = std::move(loaded);
    header = std::move(h);
    return true;
}

bool SaveAFDCache(const fs::path& path, const std::vector<tSceneryAirport>& airports, tAFDCacheHeader& header,
                  std::string* error) {
    header.Version = kCacheVersion;
    header.AirportCount = static_cast<int32_t>(airports.size());
    // The temp file is renamed over the old cache, so a failed write keeps it.
    return WriteFileAtomic(path, EncodeAFDCache(airports, header), error);
}

bool LoadAFDCache(const fs::path& path, std::vector<tSceneryAirport>& airports, tAFDCacheHeader& header) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return DecodeAFDCache(bytes, airports, header);
}

}  // namespace modAFDBGL
