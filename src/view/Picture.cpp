/*
 * Samples pixels and averages areas of a picture, and measures how far colours differ. Coordinates
 * outside the picture are tolerated, while rgba must hold four bytes for each pixel.
 */
#include "view/Picture.h"

#include <algorithm>
#include <cmath>

namespace sg::view {

Color Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear;
    // Widened before multiplying so a large picture cannot overflow int; width 4, x 1, y 2 gives
    // byte 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Color Picture::Mean(int x0, int y0, int x1, int y1) const {
    // Clamping may leave nothing, as do reversed corners; n then stays 0 and the result is clear.
    x0 = std::clamp(x0, 0, width), x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height), y1 = std::clamp(y1, 0, height);
    double sum[4] = {0, 0, 0, 0};
    long long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            for (int c = 0; c < 4; ++c) sum[c] += rgba[i + static_cast<size_t>(c)];
            ++n;
        }
    if (n == 0) return Color::clear;
    auto mean = [&](int c) { return static_cast<float>(sum[c] / static_cast<double>(n) / 255.0); };
    return {mean(0), mean(1), mean(2), mean(3)};
}

// Alpha does not count.
float ColorDistance(const Color& a, const Color& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace sg::view
