// The tree is built in one pass over the text by a recursive reader that accepts exactly what
// the syntax checker accepts (with comments as space): the checker is only asked, after a
// failure, where the fault is and what was expected there. The same pass notes where lines
// start. Strings without escapes are views into the source. Children are gathered on scratch
// stacks and copied into the arena in one piece when their container closes, so each array and
// object is one contiguous run.
#include "platform/json/TreeBuilder.h"

#include <bit>
#include <cstring>
#include <vector>

#include "platform/json/CommentScan.h"
#include "platform/json/NumberText.h"
#include "platform/json/SyntaxCheck.h"

namespace sg::json {

namespace {

// Byte classes of the reader.
enum : uint8_t {
    kOther = 0,
    kSpace = 1,    // ' ', '\t', '\r'
    kPlain = 2,    // a string byte that needs no attention: 0x20..0x7F but '"' and '\\'
    kWord = 4,     // continues a literal or a number: letters, digits, '_', '.', '+', '-'
    kDigit = 8,    // '0'..'9'
    kLetter = 16,  // 'a'..'z', 'A'..'Z'
    kNewline = 32,
    kSlash = 64,  // may open a comment
};

struct ByteClasses {
    uint8_t of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0x20; c < 0x80; ++c)
            if (c != '"' && c != '\\') of[c] |= kPlain;
        for (int c : {' ', '\t', '\r'}) of[c] |= kSpace;
        of[static_cast<int>('\n')] |= kNewline;
        of[static_cast<int>('/')] |= kSlash;
        for (int c = '0'; c <= '9'; ++c) of[c] |= kWord | kDigit;
        for (int c = 'a'; c <= 'z'; ++c) of[c] |= kWord | kLetter;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] |= kWord | kLetter;
        for (int c : {'_', '.', '+', '-'}) of[c] |= kWord;
    }
};
constexpr ByteClasses kClasses;

inline uint8_t ClassOf(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }

inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A stack of children of the containers still open. An entry is taken before its value is read
// and filled in place, so a value never makes a round trip through a temporary (a wide copy of
// a just-written temporary stalls on store forwarding). Entries are addressed by index: reading
// a nested container may grow the stack and move it.
template <class T>
class ScratchStack {
public:
    size_t size() const { return size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T* at(size_t i) const { return data_ + i; }
    size_t Push() {
        if (size_ == capacity_) Grow();
        return size_++;
    }
    void Truncate(size_t size) { size_ = size; }

private:
    [[gnu::noinline]] void Grow() {
        storage_.resize(storage_.empty() ? 256 : storage_.size() * 2);  // keeps the live entries
        data_ = storage_.data();
        capacity_ = storage_.size();
    }
    std::vector<T> storage_;
    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// Scratch stacks, kept per thread so that their capacity is reused from file to file.
struct Scratch {
    ScratchStack<Node> items;
    ScratchStack<Member> members;
};

class Reader {
public:
    Reader(const char* data, size_t size, Arena& arena, Scratch& scratch,
           std::vector<uint32_t>& lineStarts)
        : begin_(data),
          end_(data + size),
          p_(data),
          arena_(arena),
          scratch_(scratch),
          lineStarts_(lineStarts) {}

    bool Document(Node& root) {
        SkipSpace();
        if (p_ == end_) return false;
        root = Value(0);
        if (TreeBuilder::IsInvalid(root)) return false;
        SkipSpace();
        return p_ == end_ && !unclosedComment_;
    }

    size_t offset() const { return static_cast<size_t>(p_ - begin_); }

private:
    uint32_t OffsetOf(const char* p) const { return static_cast<uint32_t>(p - begin_); }

    // Skips space and comments. A block comment that never closes ends the text, and the
    // document with it. Plain space stays inline; newlines and comments are rarer.
    // The byte at end_ is the text's terminating NUL, which is none of these: no end check.
    [[gnu::always_inline]] void SkipSpace() {
        for (;;) {
            const uint8_t cls = ClassOf(*p_);
            if (cls & kSpace) {
                ++p_;
            } else if (!(cls & (kNewline | kSlash)) || !SkipNewlineOrComment()) {
                return;
            }
        }
    }

    // At a newline or a slash: skips it (the slash only when it opens a comment).
    [[gnu::noinline]] bool SkipNewlineOrComment() {
        if (*p_ == '\n') {
            ++p_;
            lineStarts_.push_back(OffsetOf(p_));
            return true;
        }
        if (end_ - p_ < 2) return false;
        if (p_[1] == '/') {
            p_ += 2;
            while (p_ != end_ && *p_ != '\n') ++p_;
            return true;
        }
        if (p_[1] == '*') {
            SkipBlockComment();
            return true;
        }
        return false;
    }

    void SkipBlockComment() {
        for (const char* q = p_ + 2; q != end_; ++q) {
            if (*q == '\n') {
                lineStarts_.push_back(OffsetOf(q + 1));
            } else if (*q == '*' && end_ - q >= 2 && q[1] == '/') {
                p_ = q + 2;
                return;
            }
        }
        unclosedComment_ = true;
        p_ = end_;
    }

    // The value at p_ (TreeBuilder::Invalid() where the text is refused). Nodes are returned by
    // value, in registers; containers recurse, scalars are read in the caller's frame.
    [[gnu::always_inline]] Node Value(size_t depth) {
        const char c = *p_;
        if (c == '{') return Object(depth + 1);
        if (c == '[') return Array(depth + 1);
        return Scalar();
    }

    [[gnu::always_inline]] Node Scalar() {
        const char c = *p_;
        if (c == '"') {
            const uint32_t at = OffsetOf(p_);
            std::string_view text;
            if (!String(text)) return TreeBuilder::Invalid();
            return TreeBuilder::String(text.data(), text.size(), at);
        }
        const uint8_t cls = ClassOf(c);
        if (c == '-' || (cls & kDigit)) return Number();
        if (cls & kLetter) return Literal();
        return TreeBuilder::Invalid();
    }

    [[gnu::noinline]] Node Array(size_t depth) {
        if (depth > kMaxDepth) return TreeBuilder::Invalid();
        const uint32_t at = OffsetOf(p_);
        ++p_;  // '['
        SkipSpace();
        if (p_ == end_) return TreeBuilder::Invalid();
        ScratchStack<Node>& items = scratch_.items;
        const size_t mark = items.size();
        if (*p_ != ']') {
            for (;;) {
                const size_t slot = items.Push();
                const Node child = Value(depth);
                if (TreeBuilder::IsInvalid(child)) return child;
                items[slot] = child;
                SkipSpace();
                if (p_ == end_) return TreeBuilder::Invalid();
                if (*p_ == ']') break;
                if (*p_ != ',') return TreeBuilder::Invalid();
                ++p_;
                SkipSpace();
                if (p_ == end_ || *p_ == ']') return TreeBuilder::Invalid();
            }
        }
        ++p_;  // ']'
        const size_t count = items.size() - mark;
        Node* copy = nullptr;
        if (count > 0) {
            copy = arena_.AllocateArray<Node>(count);
            std::memcpy(static_cast<void*>(copy), items.at(mark), count * sizeof(Node));
            items.Truncate(mark);
        }
        return TreeBuilder::Array(copy, count, at);
    }

    [[gnu::noinline]] Node Object(size_t depth) {
        if (depth > kMaxDepth) return TreeBuilder::Invalid();
        const uint32_t at = OffsetOf(p_);
        ++p_;  // '{'
        SkipSpace();
        if (p_ == end_) return TreeBuilder::Invalid();
        ScratchStack<Member>& members = scratch_.members;
        const size_t mark = members.size();
        if (*p_ != '}') {
            for (;;) {
                if (*p_ != '"') return TreeBuilder::Invalid();
                const size_t slot = members.Push();
                members[slot].keyOffset = OffsetOf(p_);
                if (!String(members[slot].key)) return TreeBuilder::Invalid();
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return TreeBuilder::Invalid();
                ++p_;
                SkipSpace();
                if (p_ == end_) return TreeBuilder::Invalid();
                const Node value = Value(depth);
                if (TreeBuilder::IsInvalid(value)) return value;
                members[slot].value = value;
                SkipSpace();
                if (p_ == end_) return TreeBuilder::Invalid();
                if (*p_ == '}') break;
                if (*p_ != ',') return TreeBuilder::Invalid();
                ++p_;
                SkipSpace();
                if (p_ == end_) return TreeBuilder::Invalid();
            }
        }
        ++p_;  // '}'
        const size_t count = members.size() - mark;
        Member* copy = nullptr;
        if (count > 0) {
            copy = arena_.AllocateArray<Member>(count);
            std::memcpy(static_cast<void*>(copy), members.at(mark), count * sizeof(Member));
            members.Truncate(mark);
        }
        return TreeBuilder::Object(copy, count, at);
    }

    // The high bit of every byte of x that ends the plain run of a string: a quote, a
    // backslash, a control character or a byte beyond ASCII. Only the lowest flag is exact
    // (a borrow may flag bytes above it), and only the lowest is used.
    static uint64_t StopBytes(uint64_t x) {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighs = 0x8080808080808080ull;
        const uint64_t quote = x ^ (kOnes * '"');
        const uint64_t backslash = x ^ (kOnes * '\\');
        return (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
                ((x - kOnes * 0x20) & ~x) | x) &
               kHighs;
    }

    static_assert(std::endian::native == std::endian::little,
                  "the string scan reads the first byte of a text as a word's lowest byte");

    // The string whose opening quote is at p_; leaves p_ after its closing quote.
    [[gnu::always_inline]] bool String(std::string_view& out) {
        const char* start = p_ + 1;
        const char* q = start;
        // Eight bytes at a time while eight are left, then one at a time. The stop byte found in
        // a word is taken from the word itself (little-endian: the lowest address is the lowest
        // byte), not loaded again from the text.
        for (; end_ - q >= 8; q += 8) {
            uint64_t word;
            std::memcpy(&word, q, sizeof word);
            if (const uint64_t stops = StopBytes(word)) {
                const unsigned bit = static_cast<unsigned>(__builtin_ctzll(stops));
                q += bit >> 3;
                if (static_cast<char>(word >> (bit & ~7u)) != '"')
                    return StringWithEscapes(start, q, out);
                out = std::string_view(start, static_cast<size_t>(q - start));
                p_ = q + 1;
                return true;
            }
        }
        while (q != end_ && (ClassOf(*q) & kPlain)) ++q;
        if (q != end_ && *q == '"') {
            out = std::string_view(start, static_cast<size_t>(q - start));
            p_ = q + 1;
            return true;
        }
        return StringWithEscapes(start, q, out);
    }

    // The rest of a string from q on, which holds escapes or bytes beyond ASCII (or is broken).
    [[gnu::noinline]] bool StringWithEscapes(const char* start, const char* q,
                                             std::string_view& out) {
        bool escaped = false;
        for (;;) {
            if (q == end_) return false;
            const auto c = static_cast<unsigned char>(*q);
            if (c == '"') break;
            if (c == '\\') {
                escaped = true;
                const char e = q + 1 != end_ ? q[1] : '\0';
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        q += 2;
                        continue;
                    case 'u': {
                        unsigned unit = 0;
                        if (!Hex4(q + 2, unit)) return false;
                        q += 6;
                        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
                        if (unit >= 0xD800 && unit <= 0xDBFF) {
                            unsigned low = 0;
                            if (end_ - q < 2 || q[0] != '\\' || q[1] != 'u' || !Hex4(q + 2, low) ||
                                low < 0xDC00 || low > 0xDFFF)
                                return false;
                            q += 6;
                        }
                        continue;
                    }
                    default:
                        return false;
                }
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t length = Utf8Length(q);
                if (length == 0) return false;
                q += length;
                continue;
            }
            ++q;
        }
        p_ = q + 1;
        if (!escaped) {
            out = std::string_view(start, static_cast<size_t>(q - start));
            return true;
        }
        out = Unescape(start, q);
        return true;
    }

    // Decodes a checked string body; the result is never longer than the source.
    std::string_view Unescape(const char* from, const char* to) {
        char* buffer = arena_.AllocateArray<char>(static_cast<size_t>(to - from));
        char* w = buffer;
        for (const char* r = from; r != to;) {
            if (*r != '\\') {
                *w++ = *r++;
                continue;
            }
            const char e = r[1];
            r += 2;
            switch (e) {
                case 'b':
                    *w++ = '\b';
                    continue;
                case 'f':
                    *w++ = '\f';
                    continue;
                case 'n':
                    *w++ = '\n';
                    continue;
                case 'r':
                    *w++ = '\r';
                    continue;
                case 't':
                    *w++ = '\t';
                    continue;
                case 'u':
                    break;
                default:  // '"', '\\', '/'
                    *w++ = e;
                    continue;
            }
            unsigned code = 0;
            Hex4(r, code);
            r += 4;
            if (code >= 0xD800 && code <= 0xDBFF) {
                unsigned low = 0;
                Hex4(r + 2, low);
                r += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            w = AppendUtf8(w, code);
        }
        return std::string_view(buffer, static_cast<size_t>(w - buffer));
    }

    static char* AppendUtf8(char* w, unsigned code) {
        if (code < 0x80) {
            *w++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *w++ = static_cast<char>(0xC0 | (code >> 6));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *w++ = static_cast<char>(0xE0 | (code >> 12));
            *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | (code >> 18));
            *w++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        return w;
    }

    bool Hex4(const char* from, unsigned& value) const {
        if (end_ - from < 4) return false;
        value = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = HexValue(from[k]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Length of the well-formed UTF-8 sequence at q, or 0.
    size_t Utf8Length(const char* q) const {
        auto at = [&](size_t k) { return q + k < end_ ? static_cast<unsigned char>(q[k]) : 0u; };
        auto cont = [&](size_t k) { return (at(k) & 0xC0u) == 0x80u; };
        const unsigned c = at(0);
        const unsigned c1 = at(1);
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            const bool first = c == 0xE0   ? (c1 >= 0xA0 && c1 <= 0xBF)
                               : c == 0xED ? (c1 >= 0x80 && c1 <= 0x9F)
                                           : cont(1);
            return first && cont(2) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const bool first = c == 0xF0   ? (c1 >= 0x90 && c1 <= 0xBF)
                               : c == 0xF4 ? (c1 >= 0x80 && c1 <= 0x8F)
                                           : cont(1);
            return first && cont(2) && cont(3) ? 4 : 0;
        }
        return 0;
    }

    Node Number() {
        const char* start = p_;
        const uint32_t at = OffsetOf(start);
        // Plain integers of up to 18 digits (nearly every number in content) are read here.
        const char* q = start + (*start == '-');
        const char* digits = q;
        uint64_t value = 0;  // wraps harmlessly past 18 digits, which take the general path
        while (q != end_ && (ClassOf(*q) & kDigit))
            value = value * 10 + static_cast<uint64_t>(*q++ - '0');
        const size_t count = static_cast<size_t>(q - digits);
        if (count > 0 && count <= 18 && (count == 1 || *digits != '0') &&
            (q == end_ || !(ClassOf(*q) & kWord))) {
            p_ = q;
            const auto magnitude = static_cast<int64_t>(value);
            return TreeBuilder::Integer(*start == '-' ? -magnitude : magnitude, at);
        }
        bool integer = true;
        const std::string_view rest(start, static_cast<size_t>(end_ - start));
        const size_t length = ScanNumber(rest, integer);
        // "01", "1.2.3" and "12abc" are one bad number, as the checker reads them.
        if (length == 0 || (length < rest.size() && (ClassOf(rest[length]) & kWord)))
            return TreeBuilder::Invalid();
        NumberValue number;
        if (!ConvertNumber(rest.substr(0, length), integer, number)) return TreeBuilder::Invalid();
        p_ = start + length;
        return number.integer ? TreeBuilder::Integer(number.asInt, at)
                              : TreeBuilder::Double(number.asDouble, at);
    }

    Node Literal() {
        const char* start = p_;
        const char* q = start;
        while (q != end_ && (ClassOf(*q) & kWord)) ++q;
        const std::string_view word(start, static_cast<size_t>(q - start));
        const uint32_t at = OffsetOf(start);
        Node out;
        if (word == "true") {
            out = TreeBuilder::Bool(true, at);
        } else if (word == "false") {
            out = TreeBuilder::Bool(false, at);
        } else if (word == "null") {
            out = TreeBuilder::Null(at);
        } else {
            return TreeBuilder::Invalid();
        }
        p_ = q;
        return out;
    }

    const char* const begin_;
    const char* const end_;
    const char* p_;
    Arena& arena_;
    Scratch& scratch_;
    std::vector<uint32_t>& lineStarts_;
    bool unclosedComment_ = false;
};

}  // namespace

bool TreeBuilder::Build(const char* data, size_t size, Arena& arena, Node& root,
                        std::vector<uint32_t>& lineStarts, BuildFailure& failure) {
    thread_local Scratch scratch;
    scratch.items.Truncate(0);
    scratch.members.Truncate(0);
    Reader reader(data, size, arena, scratch, lineStarts);
    if (reader.Document(root)) return true;
    failure.offset = reader.offset();
    failure.message = "syntax error";
    return false;
}

}  // namespace sg::json
