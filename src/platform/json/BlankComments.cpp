// Comments are found 64 bytes at a time: quote, backslash, slash and newline bytes become bit
// masks, the string interior is the running parity of unescaped quotes, and only a slash
// outside a string stops the fast path. Content files are mostly strings, keys and numbers,
// so nearly every block passes without looking at single bytes.
#include <cstring>

#include "platform/json/CommentScan.h"
#include "platform/json/Json.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sg::json {

namespace {

struct Masks {
    uint64_t quote = 0;
    uint64_t backslash = 0;
    uint64_t slash = 0;
    uint64_t newline = 0;
};

#if defined(__SSE2__)
inline uint64_t Matches(__m128i bytes, char c, int shift) {
    auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
    return static_cast<uint64_t>(bits) << shift;
}

inline Masks Classify(const char* p) {
    Masks m;
    for (int i = 0; i < 4; ++i) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        m.quote |= Matches(bytes, '"', 16 * i);
        m.backslash |= Matches(bytes, '\\', 16 * i);
        m.slash |= Matches(bytes, '/', 16 * i);
        m.newline |= Matches(bytes, '\n', 16 * i);
    }
    return m;
}
#else
inline Masks Classify(const char* p) {
    Masks m;
    for (int i = 0; i < 64; ++i) {
        uint64_t bit = uint64_t{1} << i;
        switch (p[i]) {
            case '"':
                m.quote |= bit;
                break;
            case '\\':
                m.backslash |= bit;
                break;
            case '/':
                m.slash |= bit;
                break;
            case '\n':
                m.newline |= bit;
                break;
            default:
                break;
        }
    }
    return m;
}
#endif

// Bit i is set when an odd number of quotes stand at positions <= i.
inline uint64_t PrefixXor(uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// Characters that follow an unescaped backslash. carry: the previous block ended with one.
// Backslashes are rare in content, so walking them one by one costs nothing.
inline uint64_t Escaped(uint64_t backslash, uint64_t& carry) {
    uint64_t escaped = carry;
    carry = 0;
    while (backslash != 0) {
        int i = __builtin_ctzll(backslash);
        backslash &= backslash - 1;
        if ((escaped >> i) & 1) continue;
        if (i == 63) {
            carry = 1;
        } else {
            escaped |= uint64_t{2} << i;
        }
    }
    return escaped;
}

inline void AddLines(uint64_t newlines, size_t base, std::vector<uint32_t>* lineStarts) {
    if (lineStarts == nullptr) return;
    while (newlines != 0) {
        lineStarts->push_back(static_cast<uint32_t>(base + __builtin_ctzll(newlines) + 1));
        newlines &= newlines - 1;
    }
}

// Blanks [from, to) except newlines, which are kept (and indexed) so lines stay right.
void BlankKeepingNewlines(char* data, size_t from, size_t to, std::vector<uint32_t>* lineStarts) {
    for (size_t i = from; i < to; ++i) {
        if (data[i] == '\n') {
            if (lineStarts != nullptr) lineStarts->push_back(static_cast<uint32_t>(i + 1));
        } else {
            data[i] = ' ';
        }
    }
}

}  // namespace

size_t BlankCommentsInPlace(char* data, size_t size, std::vector<uint32_t>* lineStarts) {
    size_t p = 0;
    bool inString = false;
    uint64_t escapeCarry = 0;
    while (p < size) {
        Masks m = Classify(data + p);
        if (size - p < 64) {
            uint64_t valid = (uint64_t{1} << (size - p)) - 1;
            m.quote &= valid;
            m.backslash &= valid;
            m.slash &= valid;
            m.newline &= valid;
        }
        uint64_t escaped = (m.backslash | escapeCarry) != 0 ? Escaped(m.backslash, escapeCarry) : 0;
        uint64_t inside = PrefixXor(m.quote & ~escaped) ^ (inString ? ~uint64_t{0} : 0);
        uint64_t slashes = m.slash & ~inside;
        if (slashes == 0) {
            AddLines(m.newline, p, lineStarts);
            inString = (inside >> 63) != 0;
            p += 64;
            continue;
        }

        int i = __builtin_ctzll(slashes);
        AddLines(m.newline & ((uint64_t{1} << i) - 1), p, lineStarts);
        size_t at = p + static_cast<size_t>(i);
        // Scanning resumes after the slash or the comment, always outside a string.
        inString = false;
        escapeCarry = 0;
        char next = at + 1 < size ? data[at + 1] : '\0';
        if (next == '/') {
            const void* nl = std::memchr(data + at, '\n', size - at);
            size_t end =
                nl != nullptr ? static_cast<size_t>(static_cast<const char*>(nl) - data) : size;
            std::memset(data + at, ' ', end - at);
            p = end;
        } else if (next == '*') {
            size_t end = at + 2;
            while (end + 1 < size && !(data[end] == '*' && data[end + 1] == '/')) ++end;
            if (end + 1 >= size) {
                BlankKeepingNewlines(data, at, size, lineStarts);
                return at;
            }
            BlankKeepingNewlines(data, at, end + 2, lineStarts);
            p = end + 2;
        } else {
            p = at + 1;  // a stray slash: the parser reports it
        }
    }
    return kNoUnclosedComment;
}

std::string BlankComments(std::string_view text, bool& unclosedBlockComment) {
    std::string out;
    out.reserve(text.size() + kScanPadding);
    out.append(text);
    out.append(kScanPadding, ' ');
    unclosedBlockComment =
        BlankCommentsInPlace(out.data(), text.size(), nullptr) != kNoUnclosedComment;
    out.resize(text.size());
    return out;
}

}  // namespace sg::json
