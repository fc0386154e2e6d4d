#pragma once
// Byte searches for the text readers that run over whole files: line ends
// through std::memchr, and a few marker bytes eight at a time in a 64-bit word
// (portable C++, no processor-specific instructions). A byte-at-a-time loop
// costs a mispredicted branch at every field of a flight plan; these keep the
// branches per word instead of per byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ByteScan {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// The eight bytes at p as one word, in memory order.
inline uint64_t Load8(const char* p) noexcept {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// A word with 0x80 in every byte of w that equals c and 0 in every other byte
// (exact: no carry runs from one byte into the next).
inline uint64_t BytesEqual(uint64_t w, unsigned char c) noexcept {
    const uint64_t x = w ^ (kOnes * c);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Index (0..7, in memory order) of the first marked byte of a nonzero mask
// made by BytesEqual, and the mask without that byte.
inline size_t FirstMarked(uint64_t mask) noexcept {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<size_t>(std::countr_zero(mask)) >> 3;
    else
        return static_cast<size_t>(std::countl_zero(mask)) >> 3;
}
inline uint64_t DropFirstMarked(uint64_t mask) noexcept {
    if constexpr (std::endian::native == std::endian::little)
        return mask & (mask - 1);
    else
        return mask & ~(0x8000000000000000ull >> std::countl_zero(mask));
}

// The mask of the bytes followed by a marked byte of the same word.
inline uint64_t FollowedByMarked(uint64_t mask) noexcept {
    if constexpr (std::endian::native == std::endian::little)
        return mask & (mask >> 8);
    else
        return mask & (mask << 8);
}
// True when the last byte of the word (the eighth in memory order) is marked.
inline bool LastMarked(uint64_t mask) noexcept {
    if constexpr (std::endian::native == std::endian::little)
        return (mask >> 63) != 0;
    else
        return (mask & 0x80) != 0;
}
// The mask marking only the last byte of the word.
inline uint64_t LastByteMark() noexcept {
    return std::endian::native == std::endian::little ? 0x8000000000000000ull : 0x80ull;
}

// Finds the line ends (CR or LF) of one text from left to right. The next CR
// and the next LF are each searched once and remembered until passed, so a
// text of CR LF, CR or LF lines is read about twice in all, never once per line.
class LineEnds {
public:
    LineEnds(const char* begin, const char* end) noexcept
        : end_(end), cr_(begin), lf_(begin), crValid_(false), lfValid_(false) {}

    // The first CR or LF at or after p, or the end of the text.
    const char* Next(const char* p) noexcept {
        if (!crValid_ || cr_ < p) {
            cr_ = Find(p, '\r');
            crValid_ = true;
        }
        if (!lfValid_ || lf_ < p) {
            lf_ = Find(p, '\n');
            lfValid_ = true;
        }
        return cr_ < lf_ ? cr_ : lf_;
    }

    // The start of the line after the line end at e (e < end): CR LF is one end.
    const char* After(const char* e) const noexcept {
        return (*e == '\r' && e + 1 < end_ && e[1] == '\n') ? e + 2 : e + 1;
    }

private:
    const char* Find(const char* p, char c) const noexcept {
        if (p >= end_) return end_;
        const void* hit = std::memchr(p, c, static_cast<size_t>(end_ - p));
        return hit ? static_cast<const char*>(hit) : end_;
    }

    const char* end_;
    const char* cr_;
    const char* lf_;
    bool crValid_;
    bool lfValid_;
};

}  // namespace ByteScan
