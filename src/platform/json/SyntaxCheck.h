#pragma once
// A plain validating scanner, run only after the fast parser has failed, to find the first
// fault and say what was expected there.
#include <cstddef>
#include <string>
#include <string_view>

namespace sg::json {

// Deepest nesting of arrays and objects a content file may use.
// Content nests a few levels deep; the limit keeps the recursive tree builder well inside the
// stack, also in sanitizer builds whose frames are several times larger.
constexpr size_t kMaxDepth = 256;

struct SyntaxFault {
    size_t offset = 0;
    std::string message;
};

// Checks text whose comments are already blanked. Returns true and fills fault when the text
// is not one well-formed JSON value; false when it is.
bool FindSyntaxFault(std::string_view text, SyntaxFault& fault);

}  // namespace sg::json
