/*
 * Turns PrefsData into JSON text with one object for each of the "int", "float" and "string"
 * sections, and reads such text back. Writing goes section by section through one template.
 * Reading is driven by the JSON parser, which calls a handler that tracks its depth, section and
 * key, and stores each value as it arrives. The first value that does not fit ends the read with a
 * reason, whereas repeated sections and keys are merged and can be reported as repairs. Helpers
 * quote keys for messages and make arbitrary bytes valid UTF-8.
 */
#include "platform/prefs/PrefsFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace sg {

namespace {

using Json = nlohmann::json;

// The shortest text that reads back as the same float, so the file shows 0.1 rather than
// 0.100000001490116. Falls back to the exact widening if reading via double would round wrong.
double ShortestDouble(float value) {
    // The shortest form of a float is well under 31 characters, so the terminator that strtod
    // needs always fits.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    double shortest = std::strtod(buffer, nullptr);
    // For 0.1f the text is "0.1", and the double 0.1 narrows back to the same float, so 0.1 is
    // returned. The comparison also catches a strtod that stops at the point because the locale
    // uses a decimal comma.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::string WithoutExceptionTag(std::string text) {
    // "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
    if (!text.empty() && text.front() == '[') {
        if (auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// The values double as indexes into copies_, so they must stay within 0 to 2 unless that array
// grows.
enum class Section { Int, Float, String };

const char* NameOf(Section section) {
    return section == Section::Int ? "int" : section == Section::Float ? "float" : "string";
}

std::string Times(int count) { return count == 2 ? "twice" : std::to_string(count) + " times"; }

// Reads the file straight into PrefsData as the parser goes: no document is built, and a value
// of the wrong shape stops the read at once (however deep it would have nested).
class StoreReader : public nlohmann::json_sax<Json> {
public:
    // The reader fills `data` in place and keeps only a reference, so `data` must outlive it and
    // may be half filled after a failed read.
    explicit StoreReader(PrefsData& data) : data_(data) {}

    // Returning false from a handler makes the parser stop, so these kinds of value are refused at
    // any depth, and end_array is never reached because start_array has already refused.
    bool null() override { return Unexpected(); }
    bool boolean(bool) override { return Unexpected(); }
    bool binary(binary_t&) override { return Unexpected(); }
    bool start_array(std::size_t) override { return Unexpected(); }
    bool end_array() override { return Unexpected(); }

    // The parser reports negative whole numbers here and the others through number_unsigned, so
    // both need the range check: -5 arrives here, 5 there. 2147483648 is refused as an int but
    // accepted in the float section, where whole numbers are welcome.
    bool number_integer(number_integer_t value) override {
        if (depth_ != 2) return Unexpected();
        if (section_ == Section::Int) {
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return Unexpected();
            return Put(data_.ints, static_cast<int>(value));
        }
        if (section_ == Section::Float) return PutFloat(static_cast<double>(value));
        return Unexpected();
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (depth_ != 2) return Unexpected();
        if (section_ == Section::Int) {
            if (value > static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
                return Unexpected();
            return Put(data_.ints, static_cast<int>(value));
        }
        if (section_ == Section::Float) return PutFloat(static_cast<double>(value));
        return Unexpected();
    }
    bool number_float(number_float_t value, const string_t&) override {
        if (depth_ != 2 || section_ != Section::Float) return Unexpected();
        return PutFloat(value);
    }
    bool string(string_t& value) override {
        if (depth_ != 2 || section_ != Section::String) return Unexpected();
        return Put(data_.strings, std::move(value));
    }

    bool start_object(std::size_t) override {
        // Sections hold plain values only, so an object inside one is refused before the depth can
        // pass 2.
        if (depth_ == 2) return Unexpected();
        // A second "int" object is counted but not refused; its entries go into the same map as
        // those of the first.
        if (depth_ == 1) ++copies_[static_cast<int>(section_)];
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool key(string_t& name) override {
        if (depth_ == 1) {
            if (name == "int")
                section_ = Section::Int;
            else if (name == "float")
                section_ = Section::Float;
            else if (name == "string")
                section_ = Section::String;
            else
                return Fail("unknown section " + QuotedKey(name));
            return true;
        }
        key_ = std::move(name);
        // The key is looked up before its value arrives, so a hit means an earlier entry. A key
        // may live in one section only; a repeat within the same section is tolerated and the
        // later value wins.
        for (Section other : {Section::Int, Section::Float, Section::String}) {
            if (!Holds(other, key_)) continue;
            if (other != section_)
                return Fail(QuotedKey(key_) + " is in both the \"" + NameOf(other) +
                            "\" and the \"" + NameOf(section_) + "\" section");
            int& count = repeats_[{section_, key_}];
            // A new map entry starts at 0, and the first repeat is already the second occurrence,
            // so counting goes 0 to 2, then 3, and so on.
            count = count == 0 ? 2 : count + 1;
            // Kept apart because the map sorts its keys, so its first entry need not be the first
            // repeat in the file. A third copy of that same key just stores the same pair again.
            if (repeats_.size() == 1) firstRepeat_ = {section_, key_};
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        return Fail(WithoutExceptionTag(error.what()));
    }

    const std::string& problem() const { return problem_; }

    // With two "int" sections that both hold "a", this adds two messages: the section is there
    // twice, and "a" is in it twice. Several repeated keys share a single message, which keeps the
    // list short.
    void DescribeRepairs(std::vector<std::string>& out) const {
        for (Section section : {Section::Int, Section::Float, Section::String}) {
            const int copies = copies_[static_cast<int>(section)];
            if (copies > 1)
                out.push_back("the \"" + std::string(NameOf(section)) + "\" section is there " +
                              Times(copies));
        }
        if (repeats_.empty()) return;
        const auto& [section, key] = firstRepeat_;
        const std::string where = "in the \"" + std::string(NameOf(section)) + "\" section";
        if (repeats_.size() == 1)
            out.push_back(QuotedKey(key) + " is " + where + " " + Times(repeats_.begin()->second));
        else
            out.push_back(std::to_string(repeats_.size()) + " keys are there more than once, " +
                          "the first " + QuotedKey(key) + " " + where);
    }

private:
    bool Holds(Section section, const std::string& key) const {
        switch (section) {
            case Section::Int:
                return data_.ints.count(key) > 0;
            case Section::Float:
                return data_.floats.count(key) > 0;
            case Section::String:
                return data_.strings.count(key) > 0;
        }
        return false;
    }

    template <typename Map, typename Value>
    bool Put(Map& map, Value&& value) {
        // Assigning rather than inserting is what lets the last of several repeated keys win.
        map.insert_or_assign(key_, std::forward<Value>(value));
        return true;
    }

    bool PutFloat(double value) {
        const auto number = static_cast<float>(value);
        // Checked after narrowing, since a finite double such as 1e39 is beyond the range of a
        // float and becomes infinite.
        if (!std::isfinite(number)) return Unexpected();
        return Put(data_.floats, number);
    }

    // Something other than what the place in the file allows.
    bool Unexpected() {
        // The depth tells which message applies. key() sets section_ before the value at depth 1
        // arrives, and key_ before the one at depth 2, so both names are current here.
        if (depth_ == 0) return Fail("the top level is not an object");
        if (depth_ == 1)
            return Fail("the \"" + std::string(NameOf(section_)) + "\" section is not an object");
        const char* expected = section_ == Section::Int     ? "a 32-bit integer"
                               : section_ == Section::Float ? "a finite number"
                                                            : "a string";
        return Fail("the \"" + std::string(NameOf(section_)) + "\" value of " + QuotedKey(key_) +
                    " is not " + expected);
    }

    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    PrefsData& data_;
    int depth_ = 0;  // 0 outside the top level, 1 in it, 2 in a section
    Section section_ = Section::Int;
    std::string key_;
    int copies_[3] = {0, 0, 0};
    std::map<std::pair<Section, std::string>, int> repeats_;  // how often each repeated key is
    std::pair<Section, std::string> firstRepeat_;
    std::string problem_;
};

template <typename Map, typename Write>
void AppendSection(std::string& out, const char* name, const Map& entries, Write writeValue,
                   bool last) {
    out += "  \"";
    out += name;
    out += "\": ";
    if (entries.empty()) {
        out += "{}";
    } else {
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : entries) {
            if (!first) out += ",\n";
            first = false;
            out += "    ";
            // The store keeps its text valid UTF-8; replacing rather than throwing guards the
            // save anyway.
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ": ";
            writeValue(out, value);
        }
        out += "\n  }";
    }
    // JSON allows no comma after the final member, so the caller must pass `last` for the closing
    // section only.
    out += last ? "\n" : ",\n";
}

}  // namespace

// Written as text, entry by entry in the maps' order: a document object would look each key up
// again while inserting it, and its ordered form does so by a linear search.
std::string WritePrefsJson(const PrefsData& data) {
    std::string out = "{\n";
    AppendSection(
        out, "int", data.ints, [](std::string& o, int value) { o += std::to_string(value); },
        false);
    AppendSection(
        out, "float", data.floats,
        [](std::string& o, float value) { o += Json(ShortestDouble(value)).dump(); }, false);
    AppendSection(
        out, "string", data.strings,
        [](std::string& o, const std::string& value) {
            o += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
        },
        true);
    out += "}\n";
    return out;
}

// Parses into a local PrefsData, so on failure `out` keeps its old contents and `repairs` gets
// nothing. Sections missing from the text simply stay empty: "{}" is a valid store, while empty
// text is a parse error.
bool ReadPrefsJson(const std::string& text, PrefsData& out, std::string& problem,
                   std::vector<std::string>* repairs) {
    PrefsData data;
    StoreReader reader(data);
    if (!Json::sax_parse(text, &reader)) {
        problem = reader.problem().empty() ? "cannot be read" : reader.problem();
        return false;
    }
    if (repairs) reader.DescribeRepairs(*repairs);
    out = std::move(data);
    return true;
}

std::string QuotedKey(const std::string& key) {
    // The limit counts bytes, so the cut may split a multi-byte character; the replace handler
    // then writes U+FFFD where the default one would throw.
    constexpr size_t kShown = 60;
    if (key.size() <= kShown) return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string quoted =
        Json(key.substr(0, kShown)).dump(-1, ' ', false, Json::error_handler_t::replace);
    // Goes in before the closing quote, so the dots appear inside the quoted text.
    quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

// Copies well-formed sequences unchanged and puts U+FFFD in place of each byte that does not start
// one; `repaired` tells whether that happened. The result can be longer than the input, as one bad
// byte becomes three.
std::string ValidUtf8(std::string_view text, bool& repaired) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    repaired = false;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        std::uint32_t code = 0;
        // Lead bytes outside these ranges leave length at 0 and so count as invalid: stray
        // continuation bytes, 0xC0 and 0xC1, which could only begin overlong forms, and everything
        // above 0xF4.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        }
        // The length test comes first so that a sequence cut off by the end of the text is never
        // read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if (valid && length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (valid && length == 4 && (code < 0x10000 || code > 0x10FFFF)) valid = false;
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            repaired = true;
            // Skips one byte only, so a valid character right after a broken lead byte survives:
            // E2 41 becomes U+FFFD and "A".
            ++i;
        }
    }
    return out;
}

}  // namespace sg
