// The tree is built with simdjson's on-demand reader, which hands out every token as a
// pointer into the source: that pointer is the offset we keep. Children are gathered on a
// scratch stack and copied into the arena in one piece when their container closes, so each
// array and object is one contiguous run.
#include "platform/json/TreeBuilder.h"

#include <simdjson.h>

#include <cstring>
#include <vector>

#include "platform/json/CommentScan.h"
#include "platform/json/SyntaxCheck.h"

namespace sg::json {

namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

static_assert(simdjson::SIMDJSON_PADDING <= kScanPadding, "the text carries the padding the parser reads");

#define SG_JSON_TRY(expr)                     \
    do {                                      \
        if (error_code e_ = (expr); e_) return e_; \
    } while (false)

class Walker {
public:
    Walker(Arena& arena, const char* base) : arena_(arena), base_(base) {}

    error_code Value(od::value value, Node& out) {
        uint32_t offset = OffsetOf(value.raw_json_token().data());
        od::json_type type;
        SG_JSON_TRY(value.type().get(type));
        switch (type) {
            case od::json_type::array: {
                od::array array;
                SG_JSON_TRY(value.get_array().get(array));
                return Array(array, offset, out);
            }
            case od::json_type::object: {
                od::object object;
                SG_JSON_TRY(value.get_object().get(object));
                return Object(object, offset, out);
            }
            case od::json_type::number: {
                od::number number;
                SG_JSON_TRY(value.get_number().get(number));
                out = NumberNode(number, offset);
                return SUCCESS;
            }
            case od::json_type::string: {
                std::string_view text;
                SG_JSON_TRY(value.get_string().get(text));
                out = TreeBuilder::String(Copy(text), static_cast<uint32_t>(text.size()), offset);
                return SUCCESS;
            }
            case od::json_type::boolean: {
                bool flag = false;
                SG_JSON_TRY(value.get_bool().get(flag));
                out = TreeBuilder::Bool(flag, offset);
                return SUCCESS;
            }
            case od::json_type::null: {
                bool isNull = false;
                SG_JSON_TRY(value.is_null().get(isNull));
                if (!isNull) return simdjson::INCORRECT_TYPE;  // "nul", "nullx"
                out = TreeBuilder::Null(offset);
                return SUCCESS;
            }
        }
        return simdjson::INCORRECT_TYPE;
    }

    // The root is always a container here (see Build).
    error_code Root(od::document& doc, Node& out) {
        od::value value;
        SG_JSON_TRY(doc.get_value().get(value));
        return Value(value, out);
    }

private:
    error_code Array(od::array array, uint32_t offset, Node& out) {
        // The reader itself does not bound nesting; our recursion must be.
        if (++depth_ > kMaxDepth) return simdjson::DEPTH_ERROR;
        size_t mark = items_.size();
        for (auto element : array) {
            od::value value;
            SG_JSON_TRY(std::move(element).get(value));
            Node child;
            SG_JSON_TRY(Value(value, child));
            items_.push_back(child);
        }
        size_t count = items_.size() - mark;
        Node* items = nullptr;
        if (count > 0) {
            items = arena_.AllocateArray<Node>(count);
            std::memcpy(static_cast<void*>(items), items_.data() + mark, count * sizeof(Node));
            items_.resize(mark);
        }
        --depth_;
        out = TreeBuilder::Array(items, static_cast<uint32_t>(count), offset);
        return SUCCESS;
    }

    error_code Object(od::object object, uint32_t offset, Node& out) {
        if (++depth_ > kMaxDepth) return simdjson::DEPTH_ERROR;
        size_t mark = members_.size();
        for (auto result : object) {
            od::field field;
            SG_JSON_TRY(std::move(result).get(field));
            // The raw key starts just after its opening quote.
            uint32_t keyOffset = OffsetOf(field.key().raw()) - 1;
            std::string_view key;
            SG_JSON_TRY(field.unescaped_key().get(key));
            Member member;
            member.key = std::string_view(Copy(key), key.size());
            member.keyOffset = keyOffset;
            SG_JSON_TRY(Value(field.value(), member.value));
            members_.push_back(member);
        }
        size_t count = members_.size() - mark;
        Member* members = nullptr;
        if (count > 0) {
            members = arena_.AllocateArray<Member>(count);
            std::memcpy(static_cast<void*>(members), members_.data() + mark, count * sizeof(Member));
            members_.resize(mark);
        }
        --depth_;
        out = TreeBuilder::Object(members, static_cast<uint32_t>(count), offset);
        return SUCCESS;
    }

    static Node NumberNode(od::number& number, uint32_t offset) {
        switch (number.get_number_type()) {
            case od::number_type::signed_integer: return TreeBuilder::Integer(number.get_int64(), offset);
            case od::number_type::unsigned_integer:
                return TreeBuilder::Double(static_cast<double>(number.get_uint64()), offset);
            default: return TreeBuilder::Double(number.get_double(), offset);
        }
    }

    const char* Copy(std::string_view text) {
        if (text.empty()) return "";
        char* chars = arena_.AllocateArray<char>(text.size());
        std::memcpy(chars, text.data(), text.size());
        return chars;
    }

    uint32_t OffsetOf(const char* p) const { return static_cast<uint32_t>(p - base_); }

    Arena& arena_;
    const char* base_;
    size_t depth_ = 0;
    std::vector<Node> items_;
    std::vector<Member> members_;
};

// One parser per thread: its buffers grow to the largest file read and are reused after.
// Its own depth bound sits above ours, so that ours is the one that refuses deep input.
od::parser& ThreadParser() {
    thread_local od::parser parser = [] {
        od::parser p;
        // On failure (out of memory) the first parse allocates again and reports it.
        [[maybe_unused]] error_code e = p.allocate(64 * 1024, kMaxDepth + 8);
        return p;
    }();
    return parser;
}

}  // namespace

bool TreeBuilder::Build(const char* data, size_t size, Arena& arena, Node& root, BuildFailure& failure) {
    size_t first = 0;
    while (first < size && (data[first] == ' ' || data[first] == '\t' || data[first] == '\n' || data[first] == '\r')) {
        ++first;
    }
    // The reader mishandles a lone scalar at the root ("nullx" passes, "true " fails), so a
    // scalar document is read as the only element of an array around it. Offsets stay those
    // of the original text because they are taken from one byte further on.
    std::string wrapped;
    const char* base = data;
    if (first < size && data[first] != '{' && data[first] != '[') {
        wrapped.reserve(size + 2 + kScanPadding);
        wrapped.push_back('[');
        wrapped.append(data, size);
        wrapped.push_back(']');
        wrapped.append(kScanPadding, ' ');
        base = wrapped.data() + 1;
    }
    const char* text = wrapped.empty() ? data : wrapped.data();
    size_t length = wrapped.empty() ? size : size + 2;

    od::parser& parser = ThreadParser();
    od::document doc;
    auto fail = [&](error_code e) {
        failure.message = simdjson::error_message(e);
        const char* at = nullptr;
        if (doc.current_location().get(at) == SUCCESS && at >= base && at <= base + size) {
            failure.offset = static_cast<size_t>(at - base);
        }
        return false;
    };
    if (error_code e = parser.iterate(simdjson::padded_string_view(text, length, length + kScanPadding)).get(doc); e) {
        failure.message = simdjson::error_message(e);
        return false;
    }
    Walker walker(arena, base);
    if (error_code e = walker.Root(doc, root); e) return fail(e);
    const char* trailing = nullptr;
    if (doc.current_location().get(trailing) == SUCCESS) return fail(simdjson::TRAILING_CONTENT);
    if (!wrapped.empty()) {
        if (root.Size() != 1) return fail(simdjson::TRAILING_CONTENT);  // "1, 2" reads as two elements
        root = root.Items()[0];
    }
    return true;
}

}  // namespace sg::json
