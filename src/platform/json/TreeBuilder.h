#pragma once
// Builds the tree of a Document from text whose comments are blanked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/json/Arena.h"
#include "platform/json/Json.h"

namespace sg::json {

struct BuildFailure {
    size_t offset = 0;    // where the parser stopped, when it knows
    std::string message;  // the parser's own (coarse) words
};

class TreeBuilder {
public:
    // data must stay readable kScanPadding bytes past size. On failure the tree is unusable.
    static bool Build(const char* data, size_t size, Arena& arena, Node& root, BuildFailure& failure);

    static Node Null(uint32_t offset) { return Make(Kind::Null, offset); }
    static Node Bool(bool value, uint32_t offset) {
        Node n = Make(Kind::Bool, offset);
        n.u_.boolean = value;
        return n;
    }
    static Node Integer(int64_t value, uint32_t offset) {
        Node n = Make(Kind::Number, offset);
        n.u_.integer = value;
        n.integer_ = true;
        return n;
    }
    static Node Double(double value, uint32_t offset) {
        Node n = Make(Kind::Number, offset);
        n.u_.number = value;
        return n;
    }
    static Node String(const char* chars, uint32_t length, uint32_t offset) {
        Node n = Make(Kind::String, offset);
        n.u_.chars = chars;
        n.size_ = length;
        return n;
    }
    static Node Array(const Node* items, uint32_t count, uint32_t offset) {
        Node n = Make(Kind::Array, offset);
        n.u_.items = items;
        n.size_ = count;
        return n;
    }
    static Node Object(const Member* members, uint32_t count, uint32_t offset) {
        Node n = Make(Kind::Object, offset);
        n.u_.members = members;
        n.size_ = count;
        return n;
    }

private:
    static Node Make(Kind kind, uint32_t offset) {
        Node n;
        n.kind_ = kind;
        n.offset_ = offset;
        return n;
    }
};

}  // namespace sg::json
