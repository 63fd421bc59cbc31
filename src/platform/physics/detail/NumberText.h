#pragma once
#include <cstdio>
#include <string>

namespace sg {

// Shortest plain form of a setting for a warning ("0.5", "-1").
inline std::string NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace sg
