#pragma once
// In-place comment blanking and line indexing in one pass over a content file.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg::json {

// Bytes past the end of the text that the scanner may read (it never writes them).
constexpr size_t kScanPadding = 64;
constexpr size_t kNoUnclosedComment = static_cast<size_t>(-1);

// Blanks the comments in data[0, size) in place; data must stay readable kScanPadding bytes
// past size. When lineStarts is given, the offset after every '\n' is appended to it.
// Returns the offset of a block comment that never closes, or kNoUnclosedComment.
size_t BlankCommentsInPlace(char* data, size_t size, std::vector<uint32_t>* lineStarts);

}  // namespace sg::json
