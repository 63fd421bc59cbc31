#pragma once
// A constant argument of an operation call (scene events, the script's `call`, messages).
#include <string>

#include "platform/core/Ref.h"

namespace sg {

class GameObject;

struct Value {
    enum class Kind { None, Bool, Int, Float, String, Object };
    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<Object> object;

    static Value None() { return {}; }
    static Value Bool(bool v) {
        Value x;
        x.kind = Kind::Bool;
        x.b = v;
        return x;
    }
    static Value Int(int v) {
        Value x;
        x.kind = Kind::Int;
        x.i = v;
        x.f = static_cast<float>(v);
        return x;
    }
    static Value Float(float v) {
        Value x;
        x.kind = Kind::Float;
        x.f = v;
        x.i = static_cast<int>(v);
        return x;
    }
    static Value String(std::string v) {
        Value x;
        x.kind = Kind::String;
        x.s = std::move(v);
        return x;
    }

    // Parses a script argument: "true"/"false", an integer, a float, else a string.
    static Value Parse(const std::string& text);
    std::string Describe() const;
};

}  // namespace sg
