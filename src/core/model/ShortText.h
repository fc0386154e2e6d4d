#pragma once
// A compact text for the fields of flights and legs. A plan of 100,000 flights
// holds millions of short values (times, levels, codes, flight numbers); a
// std::string costs 32 bytes each, which would make the plan in memory several
// times larger than its file. ShortText keeps up to 11 bytes inline in 12 bytes
// and puts longer values on the heap, so any value read is kept as it was.
//
// It reads like a std::string: it converts to std::string and std::string_view,
// compares with either and with literals, concatenates with "+", and offers the
// common read-only members (size, empty, substr, find, operator[] ...).

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

class ShortText {
public:
    static constexpr size_t npos = std::string_view::npos;
    static constexpr size_t InlineCapacity = 11;

    ShortText() noexcept { SetInlineEmpty(); }
    ShortText(std::string_view text) { Init(text); }
    ShortText(const char* text) { Init(text ? std::string_view(text) : std::string_view()); }
    ShortText(const std::string& text) { Init(std::string_view(text)); }
    ShortText(const ShortText& other) { Init(other.view()); }
    ShortText(ShortText&& other) noexcept {
        std::memcpy(b_, other.b_, sizeof b_);
        other.SetInlineEmpty();
    }
    ~ShortText() { Release(); }

    ShortText& operator=(const ShortText& other) {
        if (this != &other) Assign(other.view());
        return *this;
    }
    ShortText& operator=(ShortText&& other) noexcept {
        if (this != &other) {
            Release();
            std::memcpy(b_, other.b_, sizeof b_);
            other.SetInlineEmpty();
        }
        return *this;
    }
    ShortText& operator=(std::string_view text) { return Assign(text); }
    ShortText& operator=(const std::string& text) { return Assign(std::string_view(text)); }
    ShortText& operator=(const char* text) { return Assign(text ? std::string_view(text) : std::string_view()); }

    ShortText& operator+=(std::string_view text) {
        std::string joined(view());
        joined.append(text);
        return Assign(joined);
    }
    ShortText& operator+=(char c) { return *this += std::string_view(&c, 1); }

    // Read access.
    size_t size() const noexcept { return IsHeap() ? HeapBlock()->size : InlineCapacity - Tag(); }
    size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char* data() const noexcept { return IsHeap() ? HeapBlock()->chars() : b_; }
    const char* c_str() const noexcept { return data(); }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }
    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    std::string substr(size_t pos = 0, size_t count = npos) const { return std::string(view().substr(pos, count)); }
    size_t find(std::string_view what, size_t pos = 0) const noexcept { return view().find(what, pos); }
    size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
    size_t rfind(std::string_view what, size_t pos = npos) const noexcept { return view().rfind(what, pos); }
    size_t rfind(char c, size_t pos = npos) const noexcept { return view().rfind(c, pos); }
    bool starts_with(std::string_view what) const noexcept { return view().starts_with(what); }
    bool starts_with(char c) const noexcept { return view().starts_with(c); }
    bool ends_with(std::string_view what) const noexcept { return view().ends_with(what); }
    bool ends_with(char c) const noexcept { return view().ends_with(c); }
    int compare(std::string_view other) const noexcept { return view().compare(other); }

    // A text of up to InlineCapacity bytes as two integers that are equal
    // exactly when the texts are: a key to look texts up by without comparing
    // characters. Pack gives false for a longer text.
    struct Packed {
        uint64_t Lo = 0;
        uint32_t Hi = 0;
        bool operator==(const Packed&) const = default;
    };
    bool Pack(Packed& key) const noexcept {
        if (IsHeap()) return false;
        std::memcpy(&key.Lo, b_, 8);
        std::memcpy(&key.Hi, b_ + 8, 4);
        return true;
    }
    static bool Pack(std::string_view text, Packed& key) noexcept {
        if (text.size() > InlineCapacity) return false;
        char b[sizeof b_] = {};
        CopySmall(b, text.data(), text.size());
        b[11] = static_cast<char>(InlineCapacity - text.size());
        std::memcpy(&key.Lo, b, 8);
        std::memcpy(&key.Hi, b + 8, 4);
        return true;
    }
    void clear() noexcept {
        Release();
        SetInlineEmpty();
    }

    // Comparisons with another ShortText and with anything that reads as a text.
    friend bool operator==(const ShortText& a, const ShortText& b) noexcept { return a.view() == b.view(); }
    friend std::strong_ordering operator<=>(const ShortText& a, const ShortText& b) noexcept {
        return a.view() <=> b.view();
    }
    template <class T>
        requires(std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, ShortText>)
    friend bool operator==(const ShortText& a, const T& b) noexcept {
        return a.view() == std::string_view(b);
    }
    template <class T>
        requires(std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, ShortText>)
    friend std::strong_ordering operator<=>(const ShortText& a, const T& b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    // Concatenation gives a std::string.
    friend std::string operator+(const ShortText& a, const ShortText& b) { return Join(a.view(), b.view()); }
    template <class T>
        requires(std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, ShortText>)
    friend std::string operator+(const ShortText& a, const T& b) {
        return Join(a.view(), std::string_view(b));
    }
    template <class T>
        requires(std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, ShortText>)
    friend std::string operator+(const T& a, const ShortText& b) {
        return Join(std::string_view(a), b.view());
    }
    friend std::string operator+(const ShortText& a, char c) { return Join(a.view(), std::string_view(&c, 1)); }
    friend std::string operator+(char c, const ShortText& b) { return Join(std::string_view(&c, 1), b.view()); }

    friend std::ostream& operator<<(std::ostream& out, const ShortText& t) { return out << t.view(); }

private:
    // Inline: bytes 0..10 hold the text and zeros after it, byte 11 holds
    // 11 - size, so a text of 11 bytes ends in a zero there and every inline
    // text is zero-terminated; equal inline texts are equal bytes (Pack).
    // Heap: byte 11 holds HeapTag and bytes 0..7 a pointer to a Block.
    static constexpr unsigned char HeapTag = 0x80;
    struct Block {
        size_t size;
        char* chars() { return reinterpret_cast<char*>(this + 1); }
    };

    unsigned char Tag() const noexcept { return static_cast<unsigned char>(b_[11]); }
    bool IsHeap() const noexcept { return Tag() == HeapTag; }
    Block* HeapBlock() const noexcept {
        Block* p;
        std::memcpy(&p, b_, sizeof p);
        return p;
    }
    void SetInlineEmpty() noexcept {
        std::memset(b_, 0, sizeof b_ - 1);
        b_[11] = static_cast<char>(InlineCapacity);
    }
    void Init(std::string_view text) {
        if (text.size() <= InlineCapacity) {
            std::memset(b_, 0, sizeof b_);
            CopySmall(b_, text.data(), text.size());
            b_[11] = static_cast<char>(InlineCapacity - text.size());
        } else {
            auto* raw = static_cast<Block*>(::operator new(sizeof(Block) + text.size() + 1));
            raw->size = text.size();
            std::memcpy(raw->chars(), text.data(), text.size());
            raw->chars()[text.size()] = 0;
            std::memcpy(b_, &raw, sizeof raw);
            b_[11] = static_cast<char>(HeapTag);
        }
    }
    void Release() noexcept {
        if (IsHeap()) ::operator delete(HeapBlock());
    }
    ShortText& Assign(std::string_view text) {
        if (!IsHeap() && text.size() <= InlineCapacity) {
            // Through a local copy, since the text may point into this object.
            char next[sizeof b_] = {};
            CopySmall(next, text.data(), text.size());
            next[11] = static_cast<char>(InlineCapacity - text.size());
            std::memcpy(b_, next, sizeof b_);
            return *this;
        }
        ShortText copy(text);
        *this = std::move(copy);
        return *this;
    }
    // Copies at most 11 bytes with a few fixed-size moves instead of a call.
    static void CopySmall(char* to, const char* from, size_t n) noexcept {
        if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    static std::string Join(std::string_view a, std::string_view b) {
        std::string out;
        out.reserve(a.size() + b.size());
        out.append(a);
        out.append(b);
        return out;
    }

    char b_[12];
};

static_assert(sizeof(ShortText) == 12);

template <>
struct std::hash<ShortText> {
    size_t operator()(const ShortText& t) const noexcept { return std::hash<std::string_view>{}(t.view()); }
};
