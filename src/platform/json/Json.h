#pragma once
// The reader for content files: JSON with `//` and `/* */` comments, parsed into a compact
// read-only tree that remembers where every value and key stands in the source, so that a
// loader can report "file:line:column".
//
// - Offsets are byte offsets into the source text. Positions are 1-based; a column counts
//   bytes, not code points (a tab is one column).
// - Duplicate keys are kept, in source order; Find returns the first.
// - A number written as an integer that fits int64 is kept exactly (IsInteger); every other
//   number (fractions, exponents, integers beyond int64) is kept as a double.
// - The Document owns the text and an arena for the nodes and the unescaped strings; every
//   node, key and string view stays valid while the Document lives, also after it is moved.
// - A file may be 256 MiB at most, so that a node fits in 16 bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Arena.h"

namespace sg::json {

enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

struct Member;
class TreeBuilder;

class Node {
public:
    Node() = default;

    Kind kind() const { return static_cast<Kind>((bits_ >> kKindShift) & 7u); }
    uint32_t offset() const { return offset_; }  // byte offset of the value's first character

    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsNumber() const { return kind() == Kind::Number; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }

    // Accessors of the wrong kind give a neutral value (false, 0, empty) rather than failing:
    // loaders check the kind first and report the mismatch themselves.
    bool AsBool() const { return IsBool() && u_.boolean; }
    double AsDouble() const;
    bool IsInteger() const { return IsNumber() && (bits_ & kIntegerBit) != 0; }
    int64_t AsInt64() const;  // a double is truncated toward zero and saturated to the int64 range
    std::string_view AsString() const;  // unescaped

    std::span<const Node> Items() const;  // array elements (empty if not an array)
    std::span<const Member> Members()
        const;  // object members in source order (empty if not an object)
    const Node* Find(std::string_view key) const;  // first member with the key (linear), or nullptr
    size_t Size() const;  // elements of an array, members of an object; 0 for every other kind

    static const char* KindName(
        Kind kind);  // "null", "boolean", "number", "string", "array", "object"

    // Longest string and largest container a node can hold.
    static constexpr uint32_t kMaxSize = (1u << 28) - 1;

private:
    friend class TreeBuilder;

    union Payload {
        bool boolean;
        int64_t integer;
        double number;
        const char* chars;
        const Node* items;
        const Member* members;
    };
    static constexpr int kKindShift = 28;
    static constexpr uint32_t kIntegerBit = 1u << 31;

    uint32_t size() const { return bits_ & kMaxSize; }

    Payload u_{.integer = 0};
    uint32_t offset_ = 0;
    uint32_t bits_ = 0;  // string length, element or member count; kind above; integer flag on top
};
static_assert(sizeof(Node) == 16);

struct Member {
    std::string_view key;    // unescaped
    uint32_t keyOffset = 0;  // byte offset of the key's opening quote
    Node value;
};

struct Position {
    int line = 0;
    int column = 0;
};

struct ParseError {
    std::string file;
    int line = 0;  // 0 when the error has no place in the text (e.g. an unreadable file)
    int column = 0;
    std::string message;
    std::string Describe() const;  // "file:line:column: message", or "file: message" without a line
};

class Document {
public:
    Document() = default;
    Document(Document&& other) noexcept { *this = std::move(other); }
    Document& operator=(Document&& other) noexcept;  // the moved-from document reads as empty
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Parses text (with comments). On failure returns false, leaves out untouched and fills
    // error with the position of the first fault and what was expected there.
    static bool Parse(std::string text, std::string fileName, Document& out, ParseError& error);
    // A file that cannot be read gives an error with line 0.
    static bool ParseFile(const std::filesystem::path& path, Document& out, ParseError& error);

    const Node& root() const { return root_; }
    const std::string& fileName() const { return fileName_; }
    Position PositionOf(uint32_t offset) const;  // binary search over the line starts
    std::string Where(uint32_t offset) const;    // "file:line:column"

private:
    Node root_;
    std::string fileName_;
    std::vector<uint32_t> lineStarts_;  // byte offset of every line's first character
    // The text as read, held apart so that moving keeps views valid.
    std::unique_ptr<std::string> text_;
    Arena arena_;
};

// Replaces every comment outside strings with spaces, keeping the newlines inside block
// comments, so that every byte keeps its offset. A quote toggles a string only when it is not
// escaped; a comment that never closes is blanked to the end and reported.
std::string BlankComments(std::string_view text, bool& unclosedBlockComment);

// Node accessors used in tight loader loops stay inline.
inline std::span<const Node> Node::Items() const {
    if (!IsArray()) return {};
    return {u_.items, size()};
}

inline std::span<const Member> Node::Members() const {
    if (!IsObject()) return {};
    return {u_.members, size()};
}

inline const Node* Node::Find(std::string_view key) const {
    for (const Member& member : Members())
        if (member.key == key) return &member.value;
    return nullptr;
}

inline double Node::AsDouble() const {
    if (!IsNumber()) return 0;
    return IsInteger() ? static_cast<double>(u_.integer) : u_.number;
}

inline std::string_view Node::AsString() const {
    if (!IsString()) return {};
    return {u_.chars, size()};
}

}  // namespace sg::json
