#pragma once
// Render values that behaviours write as plain fields are checked where they take effect: a
// nonsense value is reported once (until it changes again) and the last good value stays in use.
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace sg {

template <class T>
struct CheckedValue {
    T applied{};
    T lastBad{};
    bool hasBad = false;

    explicit CheckedValue(const T& initial = T{}) : applied(initial) {}

    // Takes `candidate` when `valid`; otherwise warns (once per distinct bad value) with the
    // text `describe` returns and keeps the applied value.
    template <class Describe>
    const T& Take(const T& candidate, bool valid, Describe&& describe) {
        if (valid) {
            applied = candidate;
            hasBad = false;
            return applied;
        }
        if (!hasBad || !SameBits(candidate, lastBad)) {
            hasBad = true;
            lastBad = candidate;
            Debug::LogWarning(describe());
        }
        return applied;
    }

private:
    // Bitwise, so that a NaN counts as the same bad value the next time.
    static bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
};

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const Color& c) {
    return IsFinite(c.r) && IsFinite(c.g) && IsFinite(c.b) && IsFinite(c.a);
}
// Colours of lights and fog: finite, no negative channel (HDR above 1 is fine).
inline bool IsLightColor(const Color& c) {
    return IsFinite(c) && c.r >= 0 && c.g >= 0 && c.b >= 0 && c.a >= 0;
}

std::string FormatNumber(float v);
std::string FormatColor(const Color& c);
std::string FormatRect(const Rect& r);

}  // namespace sg
