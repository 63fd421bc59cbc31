// The tree is built with simdjson's on-demand reader, which hands out every token as a
// pointer into the source: that pointer is the offset we keep. Strings without escapes are
// views into the source too; stage 1 of the reader has already checked their quotes, UTF-8 and
// control characters. Children are gathered on a scratch stack and copied into the arena in
// one piece when their container closes, so each array and object is one contiguous run.
#include "platform/json/TreeBuilder.h"

#include <simdjson.h>

#include <cstring>
#include <vector>

#include "platform/json/CommentScan.h"
#include "platform/json/NumberText.h"
#include "platform/json/SyntaxCheck.h"

namespace sg::json {

namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

static_assert(simdjson::SIMDJSON_PADDING <= kScanPadding,
              "the text carries the padding the reader needs");

#define SG_JSON_TRY(expr)                          \
    do {                                           \
        if (error_code e_ = (expr); e_) return e_; \
    } while (false)

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Walker {
public:
    // The reader reads from base; offsets and string views refer to home, the same bytes in
    // the text the Document keeps (the two differ when a scalar root had to be wrapped).
    Walker(Arena& arena, const char* base, const char* home)
        : arena_(arena), base_(base), home_(home) {}

    error_code Value(od::value& value, Node& out) {
        std::string_view token = value.raw_json_token();  // the token and the space after it
        uint32_t offset = OffsetOf(token.data());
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
            case od::json_type::number:
                return Number(token, offset, out);
            case od::json_type::string:
                return String(value, token, offset, out);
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

private:
    error_code Array(od::array array, uint32_t offset, Node& out) {
        // The reader itself does not bound nesting; our recursion must be.
        if (++depth_ > kMaxDepth) return simdjson::DEPTH_ERROR;
        size_t mark = items_.size();
        for (auto element : array) {
            SG_JSON_TRY(element.error());
            Node child;
            SG_JSON_TRY(Value(element.value_unsafe(), child));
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
        out = TreeBuilder::Array(items, count, offset);
        return SUCCESS;
    }

    error_code Object(od::object object, uint32_t offset, Node& out) {
        if (++depth_ > kMaxDepth) return simdjson::DEPTH_ERROR;
        size_t mark = members_.size();
        for (auto result : object) {
            SG_JSON_TRY(result.error());
            od::field& field = result.value_unsafe();
            Member member;
            SG_JSON_TRY(Key(field, member));
            SG_JSON_TRY(Value(field.value(), member.value));
            members_.push_back(member);
        }
        size_t count = members_.size() - mark;
        Member* members = nullptr;
        if (count > 0) {
            members = arena_.AllocateArray<Member>(count);
            std::memcpy(static_cast<void*>(members), members_.data() + mark,
                        count * sizeof(Member));
            members_.resize(mark);
        }
        --depth_;
        out = TreeBuilder::Object(members, count, offset);
        return SUCCESS;
    }

    error_code Key(od::field& field, Member& member) {
        const char* raw = field.key().raw();  // just after the opening quote
        member.keyOffset = OffsetOf(raw) - 1;
        const char* end = raw;
        while (*end != '"' && *end != '\\') ++end;  // stage 1 found the closing quote
        if (*end == '"') {
            member.key = std::string_view(Home(raw), static_cast<size_t>(end - raw));
            return SUCCESS;
        }
        std::string_view key;
        SG_JSON_TRY(field.unescaped_key().get(key));
        member.key = std::string_view(Copy(key), key.size());
        return SUCCESS;
    }

    error_code String(od::value& value, std::string_view token, uint32_t offset, Node& out) {
        size_t end = token.size();
        while (end > 0 && IsSpace(token[end - 1])) --end;
        if (end >= 2 && token[end - 1] == '"') {
            std::string_view raw = token.substr(1, end - 2);
            if (std::memchr(raw.data(), '\\', raw.size()) == nullptr) {
                // Consumed all the same: when skipping an untouched string the reader takes a
                // following ':' for the end of a key and lets `["a": 1]` through.
                od::raw_json_string ignored;
                SG_JSON_TRY(value.get_raw_json_string().get(ignored));
                out = TreeBuilder::String(Home(raw.data()), raw.size(), offset);
                return SUCCESS;
            }
        }
        std::string_view text;
        SG_JSON_TRY(value.get_string().get(text));
        out = TreeBuilder::String(Copy(text), text.size(), offset);
        return SUCCESS;
    }

    // Read from the token: the value is left unconsumed and the array or object skips it.
    static error_code Number(std::string_view token, uint32_t offset, Node& out) {
        bool integer = true;
        size_t length = ScanNumber(token, integer);
        if (length == 0) return simdjson::NUMBER_ERROR;
        if (length < token.size() && !IsSpace(token[length]))
            return simdjson::NUMBER_ERROR;  // "1x" is one token
        NumberValue number;
        if (!ConvertNumber(token.substr(0, length), integer, number)) return simdjson::NUMBER_ERROR;
        out = number.integer ? TreeBuilder::Integer(number.asInt, offset)
                             : TreeBuilder::Double(number.asDouble, offset);
        return SUCCESS;
    }

    const char* Copy(std::string_view text) {
        if (text.empty()) return "";
        char* chars = arena_.AllocateArray<char>(text.size());
        std::memcpy(chars, text.data(), text.size());
        return chars;
    }

    uint32_t OffsetOf(const char* p) const { return static_cast<uint32_t>(p - base_); }
    const char* Home(const char* p) const { return home_ + (p - base_); }

    Arena& arena_;
    const char* base_;
    const char* home_;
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

bool TreeBuilder::Build(const char* data, size_t size, Arena& arena, Node& root,
                        BuildFailure& failure) {
    size_t first = 0;
    while (first < size && IsSpace(data[first])) ++first;
    // The reader mishandles a lone scalar at the root ("nullx" passes, "true " fails), so such
    // a document is read as the only element of an array around it.
    std::string wrapped;
    const char* text = data;
    size_t length = size;
    const char* base = data;
    if (first < size && data[first] != '{' && data[first] != '[') {
        wrapped.reserve(size + 2 + kScanPadding);
        wrapped.push_back('[');
        wrapped.append(data, size);
        wrapped.push_back(']');
        wrapped.append(kScanPadding, ' ');
        text = wrapped.data();
        length = size + 2;
        base = text + 1;
    }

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
    if (error_code e =
            parser.iterate(simdjson::padded_string_view(text, length, length + kScanPadding))
                .get(doc);
        e) {
        failure.message = simdjson::error_message(e);
        return false;
    }
    od::value top;
    if (error_code e = doc.get_value().get(top); e) return fail(e);
    Walker walker(arena, base, data);
    if (error_code e = walker.Value(top, root); e) return fail(e);
    const char* trailing = nullptr;
    if (doc.current_location().get(trailing) == SUCCESS) return fail(simdjson::TRAILING_CONTENT);
    if (!wrapped.empty()) {
        if (root.Size() != 1)
            return fail(simdjson::TRAILING_CONTENT);  // "1, 2" reads as two elements
        root = root.Items()[0];
    }
    return true;
}

#undef SG_JSON_TRY

}  // namespace sg::json
