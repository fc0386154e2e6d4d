#pragma once
// Builds scenery facility files byte by byte, for tests and benchmarks: the
// pointer at offset 156, the facility section header, the record list of
// region, country, state, city and airport records, and airport bodies with
// their sub-records. Malformed variants are made through the overrides.
// Header-only so that the benchmarks can use it without the test libraries.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace bgl {

inline void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutI32(std::string& out, int32_t v) { Put32(out, static_cast<uint32_t>(v)); }
inline void PutF32(std::string& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}
// A text with its zero byte, padded so that both fill a multiple of 4 bytes.
inline size_t TextBytes(const std::string& s) { return (s.size() + 1 + 3) / 4 * 4; }
inline void PutPaddedText(std::string& out, const std::string& s) {
    const size_t start = out.size();
    out += s;
    out.push_back('\0');
    while (out.size() - start < TextBytes(s)) out.push_back('\0');
}

// Raw values from degrees.
inline int32_t LatitudeRaw(double degrees) { return static_cast<int32_t>(std::llround(degrees * 10001750.0 / 90.0)); }
inline int32_t CircleRaw(double degrees) {
    long long v = std::llround(degrees / 360.0 * 4294967296.0);
    if (v > 2147483647LL) v -= 4294967296LL;
    if (v < -2147483648LL) v += 4294967296LL;
    return static_cast<int32_t>(v);
}
// 118.30 MHz -> 0x11830 (one decimal digit per hexadecimal digit).
inline uint32_t Bcd(double mhz) {
    const long long hundredths = std::llround(mhz * 100.0);
    uint32_t v = 0;
    int shift = 0;
    for (long long n = hundredths; n > 0; n /= 10, shift += 4) v |= static_cast<uint32_t>(n % 10) << shift;
    return v;
}
inline int32_t ParkingFlags(int32_t nameCode, int32_t number, int32_t type) {
    return (nameCode & 0x7F) | ((number & 0x1FF) << 7) | ((type & 0xF) << 20);
}

struct Runway {
    int32_t Elevation = 100;
    int32_t Heading = 0;    // raw circle units
    int32_t Variation = 0;  // raw circle units
    int32_t Length = 8000;
    int32_t Width = 150;
    int32_t Designator = 0;
    int32_t Number = 16;
    int32_t Surface = 3;
    int32_t Flags = 0;
    int32_t Reserved = 0;
};

struct Ils {
    int32_t Heading = 0;  // raw circle units
    uint32_t Frequency = 0x11030;
    int32_t Kind = 4;
    int32_t End = 2;  // 2 primary, 4 secondary
    std::string Ident = "ISEA";
};

struct Parking {
    uint32_t Value1 = 0x11111111;
    uint32_t Value2 = 0x22222222;
    float Radius = 18.0f;
    int32_t Heading = 0;  // raw circle units
    int32_t Flags = 0;
};

// An airport body: marker, size, eight unused bytes, then the sub-records.
class Body {
public:
    Body& Position(int32_t latitude, int32_t longitude, int32_t altitude) {
        std::string p(28, '\0');
        std::string v;
        PutI32(v, latitude);
        p.replace(4, 4, v);
        v.clear();
        PutI32(v, longitude);
        p.replace(12, 4, v);
        v.clear();
        PutI32(v, altitude);
        p.replace(20, 4, v);
        return Sub(0x10001, p);
    }
    Body& Ident(const std::string& icao) {
        std::string p;
        PutPaddedText(p, icao);
        return Sub(0x10006, p);
    }
    Body& AddRunway(const Runway& r) {
        std::string p(20, '\0');
        for (int32_t v : {r.Elevation, r.Heading, r.Variation, r.Length, r.Width, r.Designator, r.Number, r.Surface,
                          r.Flags, r.Reserved})
            PutI32(p, v);
        return Sub(0x10002, p);
    }
    Body& AddIls(const Ils& i) {
        std::string p(24, '\0');  // S+8 .. S+31
        PutI32(p, i.Heading);
        Put32(p, i.Frequency);
        PutI32(p, i.Kind);
        PutI32(p, 0);
        PutI32(p, i.End);
        PutI32(p, 0);
        PutPaddedText(p, i.Ident);
        return Sub(0x10004, p);
    }
    // The parking list; `a` x `b` bytes lie before the count.
    Body& Parkings(const std::vector<Parking>& list, int32_t a = 0, int32_t b = 0,
                   std::optional<int32_t> countOverride = std::nullopt) {
        std::string p;
        PutI32(p, a);
        PutI32(p, b);
        p.append(static_cast<size_t>(a) * static_cast<size_t>(b), '\x5A');
        PutI32(p, countOverride ? *countOverride : static_cast<int32_t>(list.size()));
        PutI32(p, 0);
        for (const auto& e : list) {
            // Radius offset relative to the body: head 8 + payload so far + 8.
            radiusAt_.push_back(static_cast<int64_t>(subs_.size() + 8 + p.size() + 8));
            Put32(p, e.Value1);
            Put32(p, e.Value2);
            PutF32(p, e.Radius);
            PutI32(p, e.Heading);
            PutI32(p, e.Flags);
        }
        return Sub(0x11001, p);
    }
    Body& Frequency(uint32_t bcd, int32_t kind, const std::string& name) {
        std::string p;
        Put32(p, bcd);
        PutI32(p, kind);
        PutPaddedText(p, name);
        return Sub(0x20001, p);
    }
    Body& Unknown(int32_t id, size_t payloadBytes) { return Sub(id, std::string(payloadBytes, '\x33')); }
    // A sub-record with a size of our choice (malformed sizes).
    Body& SubWithSize(int32_t id, int32_t size, const std::string& payload) {
        PutI32(subs_, id);
        PutI32(subs_, size);
        subs_ += payload;
        return *this;
    }
    Body& End() {
        PutI32(subs_, 0);
        PutI32(subs_, 0);
        return *this;
    }
    Body& Marker(int32_t m) {
        marker_ = m;
        return *this;
    }
    Body& Size(int32_t z) {
        size_ = z;
        return *this;
    }

    std::string Bytes() const {
        std::string out;
        PutI32(out, marker_);
        PutI32(out, size_ ? *size_ : static_cast<int32_t>(8 + subs_.size()));
        out.append(8, '\0');
        out += subs_;
        return out;
    }
    // Offsets of the parking radii, from the start of the body.
    std::vector<int64_t> RadiusOffsets() const {
        std::vector<int64_t> r;
        for (auto o : radiusAt_) r.push_back(16 + o);
        return r;
    }

private:
    Body& Sub(int32_t id, const std::string& payload) { return SubWithSize(id, static_cast<int32_t>(payload.size()), payload); }
    std::string subs_;
    int32_t marker_ = 1;
    std::optional<int32_t> size_;
    std::vector<int64_t> radiusAt_;
};

// A whole facility file.
class File {
public:
    File& Region(const std::string& name) { return Named(0x10001, name); }
    File& Country(const std::string& name) { return Named(0x20001, name); }
    File& State(const std::string& name) { return Named(0x30001, name); }
    File& City(const std::string& name) { return Named(0x40001, name); }
    File& Named(int32_t id, const std::string& text) {
        records_.push_back({id, text, true, -1, std::nullopt});
        return *this;
    }
    // A record without text (ids the reader does not know).
    File& Plain(int32_t id) {
        records_.push_back({id, "", false, -1, std::nullopt});
        return *this;
    }
    File& Airport(const std::string& name, const Body& body) {
        records_.push_back({0x50001, name, true, static_cast<int>(bodies_.size()), std::nullopt});
        bodies_.push_back(body);
        return *this;
    }
    // An airport record whose body offset is given as is.
    File& AirportAt(const std::string& name, int32_t bodyOffset) {
        records_.push_back({0x50001, name, true, -1, bodyOffset});
        return *this;
    }
    File& Magic(int32_t m) {
        magic_ = m;
        return *this;
    }
    File& EmptyFlag(int32_t h5) {
        h5_ = h5;
        return *this;
    }
    // The last record's links are not 0: the list never ends inside the file.
    File& EndlessLinks() {
        endless_ = true;
        return *this;
    }
    File& SectionOffset(int32_t x) {
        sectionOffset_ = x;
        return *this;
    }

    std::string Bytes() {
        const int32_t x = sectionOffset_ ? *sectionOffset_ : 160;
        std::string out(156, '\0');
        for (size_t i = 0; i < 156; ++i) out[i] = static_cast<char>(i * 7);
        PutI32(out, x);
        if (sectionOffset_) return out;  // a pointer of our choice, with nothing behind it
        out.append(static_cast<size_t>(x) - out.size(), '\0');
        PutI32(out, magic_);
        for (int i = 1; i < 8; ++i) PutI32(out, i == 5 ? h5_ : 0x100 + i);
        // The record list, with the body offsets worked out first.
        size_t listBytes = 0;
        for (const auto& r : records_) listBytes += 8 + (r.hasText ? TextBytes(r.text) : 0) + 8;
        int64_t bodyStart = static_cast<int64_t>(out.size() + listBytes);
        std::vector<int64_t> bodyOffsets;
        for (const auto& b : bodies_) {
            bodyOffsets.push_back(bodyStart);
            bodyStart += static_cast<int64_t>(b.Bytes().size());
        }
        for (size_t i = 0; i < records_.size(); ++i) {
            const auto& r = records_[i];
            PutI32(out, r.id);
            int32_t v = 0x7777;
            if (r.body >= 0) v = static_cast<int32_t>(bodyOffsets[static_cast<size_t>(r.body)]);
            if (r.bodyOffset) v = *r.bodyOffset;
            PutI32(out, v);
            if (r.hasText) PutPaddedText(out, r.text);
            const bool last = i + 1 == records_.size() && !endless_;
            PutI32(out, last ? 0 : 0x20);
            PutI32(out, last ? 0 : 0x20);
        }
        radiusOffsets_.clear();
        for (size_t i = 0; i < bodies_.size(); ++i) {
            for (auto o : bodies_[i].RadiusOffsets()) radiusOffsets_.push_back(bodyOffsets[i] + o);
            out += bodies_[i].Bytes();
        }
        return out;
    }
    // Absolute offsets of every parking radius of the last Bytes().
    const std::vector<int64_t>& RadiusOffsets() const { return radiusOffsets_; }

private:
    struct Record {
        int32_t id;
        std::string text;
        bool hasText;
        int body;
        std::optional<int32_t> bodyOffset;
    };
    std::vector<Record> records_;
    std::vector<Body> bodies_;
    int32_t magic_ = 0x00030001;
    int32_t h5_ = 0;
    bool endless_ = false;
    std::optional<int32_t> sectionOffset_;
    std::vector<int64_t> radiusOffsets_;
};

}  // namespace bgl
