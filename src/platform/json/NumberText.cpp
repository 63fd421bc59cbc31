/*
 * Recognises a JSON number at the front of a text and turns it into an int64 or a double.
 * ScanNumber settles only grammar and length; ConvertNumber then expects exactly that stretch, so
 * it reads the first character without a check. Integers try int64 and then uint64, while reals go
 * through from_chars, with MagnitudeAtLeastOne consulted only when that fails.
 */
#include "platform/json/NumberText.h"

#include <charconv>
#include <cmath>

namespace sg::json {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decides whether an out-of-range real overflowed (magnitude >= 1) or underflowed.
bool MagnitudeAtLeastOne(std::string_view text) {
    size_t i = text[0] == '-' ? 1 : 0;
    long integerDigits = 0;  // significant digits before the point
    long leadingFractionZeros = 0;
    bool seenDigit = false;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (seenDigit || c != '0') {
                seenDigit = true;
                ++integerDigits;
            }
        } else if (!seenDigit) {
            if (c == '0') {
                ++leadingFractionZeros;
            } else {
                seenDigit = true;
            }
        }
    }
    if (!seenDigit) return false;  // zero
    // Decimal exponent of the first significant digit: 123 gives 2 and 0.001 gives -(2 + 1) = -3.
    // An exponent part is added below, so 0.001e5 ends at 2 and counts as at least one.
    long exponent = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
    if (i < text.size()) {
        std::string_view rest = text.substr(i + 1);
        bool negative = rest[0] == '-';
        // from_chars takes no leading plus, so the sign is cut off and applied to e afterwards. If
        // the digits overflow a long, the sign alone decides.
        if (rest[0] == '+' || rest[0] == '-') rest.remove_prefix(1);
        long e = 0;
        if (std::from_chars(rest.data(), rest.data() + rest.size(), e).ec != std::errc())
            return !negative;
        exponent += negative ? -e : e;
    }
    return exponent >= 0;
}

}  // namespace

size_t ScanNumber(std::string_view text, bool& integer) {
    size_t i = 0;
    size_t n = text.size();
    integer = true;
    if (i < n && text[i] == '-') ++i;
    if (i == n || !IsDigit(text[i])) return 0;
    // A leading zero stands alone: 01 scans as length 1, and the caller meets the second digit.
    if (text[i] == '0') {
        ++i;
    } else {
        while (i < n && IsDigit(text[i])) ++i;
    }
    if (i < n && text[i] == '.') {
        integer = false;
        size_t from = ++i;
        while (i < n && IsDigit(text[i])) ++i;
        if (i == from) return 0;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        integer = false;
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        size_t from = i;
        while (i < n && IsDigit(text[i])) ++i;
        if (i == from) return 0;
    }
    return i;
}

bool ConvertNumber(std::string_view number, bool integer, NumberValue& out) {
    const char* first = number.data();
    const char* last = first + number.size();
    if (integer) {
        // Up to 18 digits cannot overflow: the common case needs no library call.
        bool negative = number[0] == '-';
        if (number.size() - negative <= 18) {
            int64_t value = 0;
            for (const char* p = first + negative; p != last; ++p) value = value * 10 + (*p - '0');
            out.integer = true;
            out.asInt = negative ? -value : value;
            out.asDouble = static_cast<double>(out.asInt);
            return true;
        }
        auto r = std::from_chars(first, last, out.asInt);
        if (r.ec == std::errc()) {
            out.integer = true;
            out.asDouble = static_cast<double>(out.asInt);
            return true;
        }
        // Values from 2^63 to 2^64 - 1 land here and may be rounded, as a double holds 53
        // significant bits.
        uint64_t big = 0;
        if (negative || std::from_chars(first, last, big).ec != std::errc()) return false;
        out.integer = false;
        out.asDouble = static_cast<double>(big);
        return true;
    }
    out.integer = false;
    auto r = std::from_chars(first, last, out.asDouble);
    if (r.ec == std::errc()) return std::isfinite(out.asDouble);
    // from_chars reports 1e400 and 1e-400 with the same error; the first is refused here, the
    // second becomes a zero that keeps its sign.
    if (MagnitudeAtLeastOne(number)) return false;
    out.asDouble = number[0] == '-' ? -0.0 : 0.0;
    return true;
}

}  // namespace sg::json
