#pragma once
// A picture of the game view: 8-bit RGBA pixels, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace sg::view {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y (0 is the top row), as a colour in 0..1.
    Color At(int x, int y) const;
    // The mean colour of the pixels in [x0, x1) × [y0, y1), clipped to the picture.
    Color Mean(int x0, int y0, int x1, int y1) const;
};

// How far apart two colours are: the largest difference of red, green and blue.
float ColorDistance(const Color& a, const Color& b);

// Writes the picture as a PNG file; false with `error` when it cannot be written (or when the
// view was built without its libraries).
bool WritePng(const Picture& picture, const std::string& path, std::string& error);

}  // namespace sg::view
