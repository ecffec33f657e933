/*
 * Resamples a BGRA picture in two separable passes. For each axis, MakeTaps works out which source
 * pixels feed each target pixel and with what weight: box-filter overlap when shrinking, linear
 * blending of two neighbours when growing. ScaleImage applies the across taps to every source row
 * into a float buffer. It then applies the down taps across those rows, rounding and clamping to
 * bytes.
 */
#include "gamedata/bgra_image.h"

#include <algorithm>
#include <cmath>

namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `target` positions along one axis, the source positions it
// draws on and their weights (summing to 1).
struct AxisTaps {
    std::vector<std::size_t> first;  // target + 1 offsets into taps
    std::vector<Tap> taps;
};

AxisTaps MakeTaps(int source, int target) {
    AxisTaps axis;
    axis.first.reserve(static_cast<std::size_t>(target) + 1);
    const double scale = static_cast<double>(source) / target;
    for (int j = 0; j < target; ++j) {
        axis.first.push_back(axis.taps.size());
        if (source > target) {
            // The source span [j * scale, (j + 1) * scale), each pixel by how much of it lies inside.
            const double from = j * scale;
            const double to = std::min<double>(source, (j + 1) * scale);
            // Shrinking 5 to 2 gives a scale of 2.5: target 0 takes pixels 0 and 1 whole and half
            // of pixel 2, weights 0.4, 0.4 and 0.2.
            for (int i = static_cast<int>(from); i < source && i < to; ++i) {
                const double overlap = std::min<double>(i + 1, to) - std::max<double>(i, from);
                if (overlap > 0) axis.taps.push_back({i, static_cast<float>(overlap / scale)});
            }
        } else {
            // Pixel centres are aligned and clamped to the edges. Growing 2 to 4 gives a scale of
            // 0.5, so target 1 lands at 0.25: weight 0.75 on pixel 0 and 0.25 on pixel 1.
            const double centre = std::clamp((j + 0.5) * scale - 0.5, 0.0, static_cast<double>(source - 1));
            const int left = static_cast<int>(centre);
            const double right = centre - left;
            axis.taps.push_back({left, static_cast<float>(1 - right)});
            // At the right edge, or on an exact centre, one tap of weight 1 suffices.
            if (right > 0 && left + 1 < source) axis.taps.push_back({left + 1, static_cast<float>(right)});
        }
    }
    // A closing offset, so that target j's taps run from first[j] up to first[j + 1].
    axis.first.push_back(axis.taps.size());
    return axis;
}

}  // namespace

BgraImage ScaleImage(const BgraImage& source, int width, int height) {
    BgraImage result;
    // Pixels whose size disagrees with width and height are refused too, since both passes index
    // by those.
    if (source.width <= 0 || source.height <= 0 || source.width > kLargestImageSide ||
        source.height > kLargestImageSide ||
        source.pixels.size() != static_cast<std::size_t>(source.width) * source.height * 4 || width <= 0 ||
        height <= 0 || width > kLargestImageSide || height > kLargestImageSide)
        return result;

    const AxisTaps across = MakeTaps(source.width, width);
    const AxisTaps down = MakeTaps(source.height, height);
    const std::size_t sourceWidth = static_cast<std::size_t>(source.width);
    const std::size_t rowFloats = static_cast<std::size_t>(width) * 4;

    // Across first, every source row into floats; then down.
    std::vector<float> rows(static_cast<std::size_t>(source.height) * rowFloats);
    for (std::size_t y = 0; y < static_cast<std::size_t>(source.height); ++y) {
        const std::uint8_t* in = source.pixels.data() + y * sourceWidth * 4;
        float* out = rows.data() + y * rowFloats;
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t t = across.first[x]; t < across.first[x + 1]; ++t) {
                const std::uint8_t* p = in + static_cast<std::size_t>(across.taps[t].index) * 4;
                const float w = across.taps[t].weight;
                for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
            }
            for (int c = 0; c < 4; ++c) out[x * 4 + c] = sum[c];
        }
    }

    result.width = width;
    result.height = height;
    result.pixels.resize(static_cast<std::size_t>(height) * rowFloats);
    std::vector<float> sum(rowFloats);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t t = down.first[y]; t < down.first[y + 1]; ++t) {
            const float* in = rows.data() + static_cast<std::size_t>(down.taps[t].index) * rowFloats;
            const float w = down.taps[t].weight;
            for (std::size_t i = 0; i < rowFloats; ++i) sum[i] += w * in[i];
        }
        std::uint8_t* out = result.pixels.data() + static_cast<std::size_t>(y) * rowFloats;
        for (std::size_t i = 0; i < rowFloats; ++i)
            out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[i]), 0L, 255L));
    }
    return result;
}
