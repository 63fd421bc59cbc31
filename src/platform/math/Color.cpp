/*
 * Formats a colour as text, with three decimals for each component.
 */
#include "platform/math/Color.h"

#include <cstdio>

namespace sg {

std::string Color::ToString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buf;
}

}  // namespace sg
