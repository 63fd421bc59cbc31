#pragma once
// JSON numbers. The tree builder (for all but plain integers of up to 18 digits) and the
// syntax checker share this, so they agree on every number.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sg::json {

// Length of the number grammar at the start of text (0 if there is none); integer tells
// whether it has neither fraction nor exponent. The caller checks what follows.
size_t ScanNumber(std::string_view text, bool& integer);

struct NumberValue {
    bool integer = false;  // fits int64 and was written as an integer
    int64_t asInt = 0;
    double asDouble = 0;
};

// Converts a scanned number. Integers must fit in int64, or uint64 when positive (then kept as
// a double); other numbers must not overflow a double (underflow gives zero). False otherwise.
bool ConvertNumber(std::string_view number, bool integer, NumberValue& out);

}  // namespace sg::json
