/*
 * Formats a Vector4 as text with two decimals, such as (1.00, 2.50, 0.00, 1.00).
 */
#include "platform/math/Vector4.h"

#include <cstdio>

namespace sg {

std::string Vector4::ToString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
    return buf;
}

}  // namespace sg
