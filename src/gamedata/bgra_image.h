#pragma once
// A picture in memory as the preview draws it: 32-bit pixels, blue, green,
// red, alpha, rows from the top down, no padding.
#include <cstdint>
#include <vector>

struct BgraImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

// The largest width or height of a picture that Vexlar decodes or makes.
inline constexpr int kLargestImageSide = 4096;

// `source` resampled to width x height: each target pixel averages the source
// pixels it covers when shrinking, and blends its four nearest neighbours when
// growing. An empty source or a size outside 1..kLargestImageSide gives an
// empty picture.
BgraImage ScaleImage(const BgraImage& source, int width, int height);
