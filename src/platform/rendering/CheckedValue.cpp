/*
 * Turns numbers, colours and rects into short text for messages, with FormatNumber as the common
 * base.
 */
#include "platform/rendering/CheckedValue.h"

#include <cstdio>

namespace sg {

std::string FormatNumber(float v) {
    char buf[32];
    // %g gives at most six significant digits, so the buffer is ample; 0.3f prints as 0.3.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string FormatColor(const Color& c) {
    return "[" + FormatNumber(c.r) + ", " + FormatNumber(c.g) + ", " + FormatNumber(c.b) + ", " +
           FormatNumber(c.a) + "]";
}

std::string FormatRect(const Rect& r) {
    return "(x " + FormatNumber(r.x) + ", y " + FormatNumber(r.y) + ", w " + FormatNumber(r.width) +
           ", h " + FormatNumber(r.height) + ")";
}

}  // namespace sg
