#pragma once
// Builds the tree of a Document from its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Arena.h"
#include "platform/json/Json.h"

namespace sg::json {

struct BuildFailure {
    size_t offset = 0;    // where the parser stopped, when it knows
    std::string message;  // the parser's own (coarse) words
};

class TreeBuilder {
public:
    // Builds the tree of data[0, size) (JSON with comments), which must outlive the tree:
    // strings without escapes are views into it. data[size] must be a readable NUL (as a
    // std::string's is); nothing past it is read. The offset after every newline is appended to
    // lineStarts. On failure the tree and the line starts are unusable.
    static bool Build(const char* data, size_t size, Arena& arena, Node& root,
                      std::vector<uint32_t>& lineStarts, BuildFailure& failure);

    static Node Null(uint32_t offset) { return Make(Kind::Null, 0, offset); }
    static Node Bool(bool value, uint32_t offset) {
        Node n = Make(Kind::Bool, 0, offset);
        n.u_.boolean = value;
        return n;
    }
    static Node Integer(int64_t value, uint32_t offset) {
        Node n = Make(Kind::Number, 0, offset);
        n.u_.integer = value;
        n.bits_ |= Node::kIntegerBit;
        return n;
    }
    static Node Double(double value, uint32_t offset) {
        Node n = Make(Kind::Number, 0, offset);
        n.u_.number = value;
        return n;
    }
    // Sizes are below Node::kMaxSize because the text is.
    static Node String(const char* chars, size_t length, uint32_t offset) {
        Node n = Make(Kind::String, length, offset);
        n.u_.chars = chars;
        return n;
    }
    static Node Array(const Node* items, size_t count, uint32_t offset) {
        Node n = Make(Kind::Array, count, offset);
        n.u_.items = items;
        return n;
    }
    static Node Object(const Member* members, size_t count, uint32_t offset) {
        Node n = Make(Kind::Object, count, offset);
        n.u_.members = members;
        return n;
    }

    // What the reader returns for a text it refuses: no node has this kind.
    static Node Invalid() { return Make(static_cast<Kind>(7), 0, 0); }
    static bool IsInvalid(const Node& n) { return n.bits_ == kInvalidBits; }

private:
    static constexpr uint32_t kInvalidBits = 7u << Node::kKindShift;
    static Node Make(Kind kind, size_t size, uint32_t offset) {
        Node n;
        n.offset_ = offset;
        n.bits_ = static_cast<uint32_t>(size) | static_cast<uint32_t>(kind) << Node::kKindShift;
        return n;
    }
};

}  // namespace sg::json
