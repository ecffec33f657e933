#pragma once
// One pixel of a decoded or scaled picture, for tests to compare.
#include <array>
#include <cstddef>
#include <cstdint>

#include "gamedata/bgra_image.h"

// The pixel at x, y as its four bytes: blue, green, red, alpha.
inline std::array<int, 4> Pixel(const BgraImage& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
