#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The bytes of a short text, loaded once, asked where the bytes of a kind lie:
// one answer covers every position, with no loop over the bytes whose end a
// processor must guess. Versions are made from the texts of whole package
// lists and relations, and nearly all fit; a longer text is read the general way.
class ByteWindow {
public:
    static constexpr std::size_t capacity = 32;
    // Bit i stands for byte i.
    using Mask = std::uint32_t;

    // No byte outside the text is read. A text that is empty or longer than
    // `capacity` does not fit, and nothing is loaded: ask only `fits` then.
    ByteWindow(const char* text, std::size_t size) : size_(size)
    {
        if (!fits()) return;
#ifdef __SSE2__
        // Two loads that cover the text, the second ending where it ends, so
        // the bytes are read where they lie: a copy into a buffer would be read
        // back wider than it was written, which stalls the load.
        if (size >= 16) {
            load(text, size, 16, [](const char* bytes) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            });
        } else if (size >= 8) {
            load(text, size, 8, [](const char* bytes) {
                return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
            });
        } else if (size >= 4) {
            load(text, size, 4, [](const char* bytes) {
                std::int32_t word;
                std::memcpy(&word, bytes, sizeof(word));
                return _mm_cvtsi32_si128(word);
            });
        } else {
            std::uint32_t word = 0;
            for (std::size_t i = 0; i < size; ++i) word |= std::uint32_t(static_cast<unsigned char>(text[i])) << (8 * i);
            first_ = last_ = _mm_cvtsi32_si128(static_cast<std::int32_t>(word));
            firstLanes_ = before(size);
        }
#else
        std::memcpy(bytes_, text, size);
#endif
    }

    bool fits() const { return size_ != 0 && size_ <= capacity; }
    std::size_t size() const { return size_; }

    // Writes the text's `size()` bytes to `out`, from the registers that hold
    // them; `out` holds `capacity` bytes, and those after the text may be
    // overwritten.
    void copy(char* out) const
    {
#ifdef __SSE2__
        // Whole registers, with no branch on the width: a narrower load left
        // zeros above the text, and the last register, stored second, ends
        // within `capacity` bytes.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + lastShift_), last_);
#else
        std::memcpy(out, bytes_, size_);
#endif
    }

    // Which bytes are of a kind, before it is asked where they lie: kinds are
    // joined for all bytes at once, and `positions` then costs one step.
    class Bytes {
    public:
        Bytes operator|(const Bytes& other) const
        {
#ifdef __SSE2__
            return Bytes(_mm_or_si128(first_, other.first_), _mm_or_si128(last_, other.last_));
#else
            return Bytes(mask_ | other.mask_);
#endif
        }

    private:
        friend class ByteWindow;
#ifdef __SSE2__
        Bytes(__m128i first, __m128i last) : first_(first), last_(last) {}
        __m128i first_;
        __m128i last_;
#else
        explicit Bytes(Mask mask) : mask_(mask) {}
        Mask mask_;
#endif
    };

    // The bytes equal to `byte`.
    Bytes equal(char byte) const
    {
#ifdef __SSE2__
        const __m128i wanted = _mm_set1_epi8(byte);
        return Bytes(_mm_cmpeq_epi8(first_, wanted), _mm_cmpeq_epi8(last_, wanted));
#else
        Mask found = 0;
        for (std::size_t i = 0; i < size_; ++i) found |= static_cast<Mask>(bytes_[i] == byte) << i;
        return Bytes(found);
#endif
    }

    // The bytes from `low` to `high`, both ASCII above NUL and below DEL:
    // bytes above 127 are never among them.
    Bytes between(char low, char high) const
    {
#ifdef __SSE2__
        // One comparison: shifted so that `low` becomes the lowest signed
        // byte, the range is what lies below the shifted `high` + 1, and every
        // other byte, above 127 included, wraps to above it.
        const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - low));
        const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + (high - low) + 1));
        return Bytes(_mm_cmpgt_epi8(limit, _mm_add_epi8(first_, shift)),
                     _mm_cmpgt_epi8(limit, _mm_add_epi8(last_, shift)));
#else
        Mask found = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const auto byte = static_cast<unsigned char>(bytes_[i]);
            found |= static_cast<Mask>(byte >= static_cast<unsigned char>(low) && byte <= static_cast<unsigned char>(high))
                     << i;
        }
        return Bytes(found);
#endif
    }

    // The ASCII letters, of either case.
    Bytes letters() const
    {
#ifdef __SSE2__
        // A letter with its case bit set is a lower-case one, and no other
        // byte becomes one so.
        const __m128i lower = _mm_set1_epi8(0x20);
        const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
        const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + ('z' - 'a') + 1));
        return Bytes(_mm_cmpgt_epi8(limit, _mm_add_epi8(_mm_or_si128(first_, lower), shift)),
                     _mm_cmpgt_epi8(limit, _mm_add_epi8(_mm_or_si128(last_, lower), shift)));
#else
        return between('a', 'z') | between('A', 'Z');
#endif
    }

    // Where in the text the bytes lie.
    Mask positions(const Bytes& bytes) const
    {
#ifdef __SSE2__
        return (static_cast<Mask>(_mm_movemask_epi8(bytes.first_)) & firstLanes_) |
               (static_cast<Mask>(_mm_movemask_epi8(bytes.last_)) & lastLanes_) << lastShift_;
#else
        return bytes.mask_;
#endif
    }

    // The positions before `end` (at most `capacity`).
    static Mask before(std::size_t end) { return end >= capacity ? ~Mask(0) : (Mask(1) << end) - 1; }
    // The first position in `mask`, or `capacity` for none.
    static std::size_t first(Mask mask) { return mask ? static_cast<std::size_t>(__builtin_ctz(mask)) : capacity; }

private:
    std::size_t size_;
#ifdef __SSE2__
    // The first `width` bytes and the last `width` bytes, which may overlap.
    template <class Load>
    void load(const char* text, std::size_t size, std::size_t width, Load read)
    {
        first_ = read(text);
        last_ = read(text + size - width);
        firstLanes_ = lastLanes_ = before(width);
        lastShift_ = static_cast<unsigned>(size - width);
    }

    __m128i first_;
    __m128i last_;
    Mask firstLanes_ = 0;
    Mask lastLanes_ = 0;
    unsigned lastShift_ = 0;
#else
    char bytes_[capacity];
#endif
};
