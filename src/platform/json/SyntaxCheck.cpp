/*
 * Walks a JSON text once from left to right and stops at the first fault, recording its offset and
 * a message. Check alternates between two steps: Value descends through opening brackets until it
 * has read a scalar or an empty container, then the inner loop closes containers or moves past a
 * comma to the next value. Both share pos_, the read position, and stack_, the brackets still
 * open, so nesting uses no recursion. Scalar readers move pos_ only on success, and every fault
 * goes through Fail.
 */
#include "platform/json/SyntaxCheck.h"

#include <vector>

#include "platform/json/NumberText.h"

namespace sg::json {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Wider than any valid literal or number needs, so that a malformed token is taken as a whole and
// reported once at its start.
bool IsWordChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' ||
           c == '+' || c == '-';
}

class Checker {
public:
    explicit Checker(std::string_view text) : s_(text) {}

    // True when the text is valid; otherwise the fault is recorded.
    bool Check(SyntaxFault& fault) {
        fault_ = &fault;
        pos_ = SkipSpace(0);
        if (pos_ == s_.size()) return Fail(0, "empty document");
        // Every container in progress is on the stack; its top decides what may follow a value.
        const char* badValue = "expected a value";
        // Value takes this by reference and rewrites it on entering a container, so the message
        // names what the innermost position allowed.
        for (;;) {
            // A value starts at pos_ (not at the end, not a space).
            if (!Value(badValue)) return false;
            // After a value: close containers, or find the next member or element.
            for (;;) {
                pos_ = SkipSpace(pos_);
                if (stack_.empty()) {
                    if (pos_ < s_.size())
                        return Fail(pos_, "trailing content after the top-level value");
                    return true;
                }
                if (pos_ == s_.size()) return Unclosed();
                // The stack holds offsets only; the bracket kind is read back from the text, and
                // the same offset later locates an unclosed bracket.
                char open = s_[stack_.back()];
                char close = open == '{' ? '}' : ']';
                char c = s_[pos_];
                if (c == close) {
                    stack_.pop_back();
                    ++pos_;
                    // The container just closed is itself a finished value, so its parent is
                    // examined next: in [[1]] the two closing brackets are handled by two passes
                    // of this loop.
                    continue;
                }
                if (c != ',') {
                    return Fail(pos_, open == '{' ? "expected ',' or '}' after an object member"
                                                  : "expected ',' or ']' after an array element");
                }
                // Kept because a trailing comma is reported at the comma, not at the bracket after
                // it: [1, ] gives offset 2.
                size_t comma = pos_;
                pos_ = SkipSpace(pos_ + 1);
                if (pos_ == s_.size()) return Unclosed();
                if (s_[pos_] == close) {
                    return Fail(comma, open == '{' ? "trailing comma before '}'"
                                                   : "trailing comma before ']'");
                }
                if (open == '{') {
                    if (!Key("expected a string key after ','")) return false;
                    badValue = "expected a value after ':'";
                } else {
                    badValue = "expected a value after ','";
                }
                break;
            }
        }
    }

private:
    // Checks the value at pos_; opening a container moves on to its first member or element.
    // Returns false after recording a fault.
    bool Value(const char*& badValue) {
        // Each pass opens one container. For [{"a":1}] offsets 0 and 1 are pushed, Key leaves pos_
        // at 6, and Number returns with pos_ at 7 and both brackets still open for Check to close.
        for (;;) {
            char c = s_[pos_];
            if (c == '{' || c == '[') {
                stack_.push_back(pos_);
                // Tested after the push, so kMaxDepth levels pass and the next bracket is the one
                // reported.
                if (stack_.size() > kMaxDepth) {
                    return Fail(pos_,
                                "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
                }
                pos_ = SkipSpace(pos_ + 1);
                if (pos_ == s_.size()) return Unclosed();
                if (c == '{') {
                    if (s_[pos_] == '}') {
                        stack_.pop_back();
                        ++pos_;
                        return true;
                    }
                    if (!Key("expected a string key or '}'")) return false;
                    badValue = "expected a value after ':'";
                } else {
                    if (s_[pos_] == ']') {
                        stack_.pop_back();
                        ++pos_;
                        return true;
                    }
                    // Holds for the first element only; after a comma Check sets a message without
                    // the bracket, since closing there is a fault.
                    badValue = "expected a value or ']'";
                }
                continue;
            }
            if (c == '"') return String();
            if (c == '-' || IsDigit(c)) return Number();
            // Any letter goes to Literal, so a misspelt word is quoted in the message instead of
            // giving the general one.
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Literal();
            return Fail(pos_, badValue);
        }
    }

    // A key at pos_, its colon, and the space before the value; leaves pos_ at the value.
    bool Key(const char* badKey) {
        // Callers have already made sure that pos_ is not at the end.
        if (s_[pos_] != '"') return Fail(pos_, badKey);
        if (!String()) return false;
        pos_ = SkipSpace(pos_);
        if (pos_ == s_.size()) return Unclosed();
        if (s_[pos_] != ':') return Fail(pos_, "expected ':' after an object key");
        pos_ = SkipSpace(pos_ + 1);
        if (pos_ == s_.size()) return Unclosed();
        return true;
    }

    // Serves both keys and string values. It only validates and keeps no decoded text. A line
    // break is tested before the control characters, so it is reported at the opening quote and
    // not at the break.
    bool String() {
        size_t open = pos_;
        size_t i = pos_ + 1;
        for (;;) {
            // A line break inside a string almost always means its closing quote is missing.
            if (i == s_.size() || s_[i] == '\n' || s_[i] == '\r')
                return Fail(open, "unterminated string");
            auto c = static_cast<unsigned char>(s_[i]);
            if (c == '"') break;
            if (c == '\\') {
                // Escape steps over the whole sequence, so an escaped quote never reaches the test
                // that ends the string.
                if (!Escape(i)) return false;
                continue;
            }
            if (c < 0x20) return Fail(i, "control character in string (write it as an escape)");
            if (c >= 0x80) {
                size_t length = Utf8Length(i);
                if (length == 0) return Fail(i, "invalid UTF-8 in string");
                i += length;
                continue;
            }
            ++i;
        }
        pos_ = i + 1;
        return true;
    }

    // The escape at i; moves i past it.
    bool Escape(size_t& i) {
        size_t at = i;
        // NUL stands in for the end of the text, so a backslash as the last character is reported
        // as an unterminated string.
        char e = i + 1 < s_.size() ? s_[i + 1] : '\0';
        switch (e) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                i += 2;
                return true;
            case 'u':
                break;
            default: {
                if (e == '\0' || e == '\n' || e == '\r') return Fail(at, "unterminated string");
                // Control and non-ASCII bytes are shown as a question mark, since one byte of a
                // longer UTF-8 sequence would make the message itself malformed.
                std::string shown =
                    static_cast<unsigned char>(e) < 0x20 || static_cast<unsigned char>(e) >= 0x80
                        ? std::string("\\") + "?"
                        : std::string("\\") + e;
                return Fail(at, "invalid escape '" + shown + "' in string");
            }
        }
        unsigned unit = 0;
        if (!Hex4(i + 2, unit))
            return Fail(at, "invalid unicode escape (expected four hex digits after \\u)");
        i += 6;
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return Fail(at, "invalid unicode escape (lone low surrogate)");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            unsigned low = 0;
            if (i + 1 >= s_.size() || s_[i] != '\\' || s_[i + 1] != 'u' || !Hex4(i + 2, low) ||
                low < 0xDC00 || low > 0xDFFF) {
                return Fail(at, "invalid unicode escape (high surrogate without a low surrogate)");
            }
            i += 6;
        }
        return true;
    }

    bool Hex4(size_t from, unsigned& value) const {
        if (from + 4 > s_.size()) return false;
        value = 0;
        for (size_t k = from; k < from + 4; ++k) {
            char c = s_[k];
            if (!IsHex(c)) return false;
            // Setting bit 0x20 folds upper case to lower, so B and b both give 11.
            value =
                value * 16 + static_cast<unsigned>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        return true;
    }

    // Length of the well-formed UTF-8 sequence at i, or 0.
    size_t Utf8Length(size_t i) const {
        // Reading past the end yields 0, which is no continuation byte, so a sequence cut off by
        // the end of the text gets length 0.
        auto at = [&](size_t k) { return k < s_.size() ? static_cast<unsigned char>(s_[k]) : 0u; };
        auto cont = [&](size_t k) { return (at(k) & 0xC0u) == 0x80u; };
        unsigned c = at(i);
        unsigned c1 = at(i + 1);
        if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            // The second byte has a narrower range after some lead bytes: E0 and F0 would
            // otherwise admit overlong forms, ED surrogates, and F4 code points above U+10FFFF.
            // Lead bytes C0 and C1 are overlong too and fall through to 0.
            bool first = c == 0xE0   ? (c1 >= 0xA0 && c1 <= 0xBF)
                         : c == 0xED ? (c1 >= 0x80 && c1 <= 0x9F)
                                     : cont(i + 1);
            return first && cont(i + 2) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            bool first = c == 0xF0   ? (c1 >= 0x90 && c1 <= 0xBF)
                         : c == 0xF4 ? (c1 >= 0x80 && c1 <= 0x8F)
                                     : cont(i + 1);
            return first && cont(i + 2) && cont(i + 3) ? 4 : 0;
        }
        return 0;
    }

    bool Number() {
        bool integer = true;
        size_t length = ScanNumber(s_.substr(pos_), integer);
        // "01", "1.2.3", "1e5e" and "12abc" are one bad number, not a number and then junk.
        size_t end = pos_ + length;
        if (length == 0 || (end < s_.size() && IsWordChar(s_[end])))
            return Fail(pos_, "invalid number");
        // The converted value is dropped; the conversion runs only to find numbers such as 1e400
        // that fit the grammar but not the range.
        NumberValue value;
        if (!ConvertNumber(s_.substr(pos_, length), integer, value))
            return Fail(pos_, "number out of range");
        pos_ = end;
        return true;
    }

    bool Literal() {
        size_t start = pos_;
        size_t i = pos_;
        while (i < s_.size() && IsWordChar(s_[i])) ++i;
        std::string_view word = s_.substr(start, i - start);
        if (word != "true" && word != "false" && word != "null") {
            // Limits the message when a long run of word characters is found; these are all ASCII,
            // so the cut cannot split a character.
            constexpr size_t kShown = 32;
            std::string shown(word.substr(0, kShown));
            if (word.size() > kShown) shown += "...";
            return Fail(start, "invalid literal '" + shown + "' (expected true, false or null)");
        }
        pos_ = i;
        return true;
    }

    // Needs a bracket on the stack. It blames the innermost one: for [1, { the fault is at offset
    // 4.
    bool Unclosed() {
        size_t open = stack_.back();
        return Fail(open, s_[open] == '{' ? "unclosed '{'" : "unclosed '['");
    }

    // Returns false so that callers can record a fault and leave in one statement.
    bool Fail(size_t offset, std::string message) {
        fault_->offset = offset;
        fault_->message = std::move(message);
        return false;
    }

    size_t SkipSpace(size_t i) const {
        while (i < s_.size() && IsSpace(s_[i])) ++i;
        return i;
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::vector<size_t> stack_;  // offsets of the open brackets
    // The caller's object, set by Check before anything can fail.
    SyntaxFault* fault_ = nullptr;
};

}  // namespace

// The result is the reverse of Check: true means a fault was found. For valid text, fault is left
// as it was.
bool FindSyntaxFault(std::string_view text, SyntaxFault& fault) {
    Checker checker(text);
    return !checker.Check(fault);
}

}  // namespace sg::json
