/*
 * Reads a node's number as int64, counts a container's children and names kinds, giving a fallback
 * instead of failing.
 */
#include <cmath>
#include <limits>

#include "platform/json/Json.h"

namespace sg::json {

int64_t Node::AsInt64() const {
    if (!IsNumber()) return 0;
    if (IsInteger()) return u_.integer;
    // Converting an out-of-range double is undefined behaviour, so saturate first.
    double d = std::trunc(u_.number);
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double but the int64 maximum is not, hence >=: 1e19 saturates here.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// size() also holds a string's length, so without the kind check "abc" would give 3.
size_t Node::Size() const { return IsArray() || IsObject() ? size() : 0; }

const char* Node::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "boolean";
        case Kind::Number:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

}  // namespace sg::json
