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
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    double shortest = std::strtod(buffer, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::string WithoutExceptionTag(std::string text) {
    // "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
    if (!text.empty() && text.front() == '[') {
        if (auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

std::string ValueProblem(const char* section, const std::string& key, const char* expected) {
    return "the \"" + std::string(section) + "\" value of \"" + key + "\" is not " + expected;
}

bool ReadInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    float number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) return false;
    out = number;
    return true;
}

}  // namespace

std::string WritePrefsJson(const PrefsData& data) {
    nlohmann::ordered_json root;
    auto& ints = root["int"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data.ints) ints[key] = value;
    auto& floats = root["float"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data.floats) floats[key] = ShortestDouble(value);
    auto& strings = root["string"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data.strings) strings[key] = value;
    // The store keeps its text valid UTF-8; replacing rather than throwing guards the save anyway.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool ReadPrefsJson(const std::string& text, PrefsData& out, std::string& problem) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        problem = WithoutExceptionTag(e.what());
        return false;
    }
    if (!root.is_object()) {
        problem = "the top level is not an object";
        return false;
    }
    PrefsData data;
    std::map<std::string, const char*> sectionOf;
    for (const auto& [section, entries] : root.items()) {
        if (section != "int" && section != "float" && section != "string") {
            problem = "unknown section \"" + section + "\"";
            return false;
        }
        if (!entries.is_object()) {
            problem = "the \"" + section + "\" section is not an object";
            return false;
        }
        for (const auto& [key, value] : entries.items()) {
            const char* name = section == "int" ? "int" : section == "float" ? "float" : "string";
            if (auto [it, fresh] = sectionOf.emplace(key, name); !fresh) {
                problem = "\"" + key + "\" is in both the \"" + it->second + "\" and the \"" +
                          name + "\" section";
                return false;
            }
            if (section == "int") {
                if (!ReadInt(value, data.ints[key])) {
                    problem = ValueProblem("int", key, "a 32-bit integer");
                    return false;
                }
            } else if (section == "float") {
                if (!ReadFloat(value, data.floats[key])) {
                    problem = ValueProblem("float", key, "a finite number");
                    return false;
                }
            } else {
                if (!value.is_string()) {
                    problem = ValueProblem("string", key, "a string");
                    return false;
                }
                data.strings[key] = value.get<std::string>();
            }
        }
    }
    out = std::move(data);
    return true;
}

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
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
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
            ++i;
        }
    }
    return out;
}

}  // namespace sg
