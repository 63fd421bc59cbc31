/*
 * Turns script text into a typed constant, trying the narrowest kind first, and turns a value back
 * into readable text for messages.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/GameObject.h"

namespace sg {

Value Value::Parse(const std::string& text) {
    if (text == "true") return Bool(true);
    if (text == "false") return Bool(false);
    int i = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    // The number must use up the whole text: "12" is an Int, while "12.5" stops at the point and
    // goes on to the float test. "+5" also becomes a Float, since from_chars takes no plus sign.
    if (ec == std::errc() && p == text.data() + text.size() && !text.empty()) return Int(i);
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size()) return Float(f);
    return String(text);
}

std::string Value::Describe() const {
    switch (kind) {
        case Kind::None:
            return "";
        case Kind::Bool:
            return b ? "true" : "false";
        case Kind::Int:
            return std::to_string(i);
        case Kind::Float:
            return std::to_string(f);
        case Kind::String:
            return s;
        case Kind::Object: {
            Object* o = object.Get();
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->Path();
            return o ? "object" : "null";
        }
    }
    return "";
}

}  // namespace sg
