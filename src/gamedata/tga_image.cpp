#include "gamedata/tga_image.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr int kUncompressed = 2;
constexpr int kRunLength = 10;

std::uint8_t Byte(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

// One pixel of `depth` bytes (B, G, R[, A]) as four.
void PutPixel(const std::uint8_t* in, std::size_t depth, std::uint8_t* out) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = depth == 4 ? in[3] : 255;
}

}  // namespace

std::optional<BgraImage> DecodeTga(std::string_view bytes, std::string& problem) {
    if (bytes.size() < kHeaderSize) {
        problem = "the picture is shorter than its header";
        return std::nullopt;
    }
    const std::size_t idLength = Byte(bytes, 0);
    const int colourMapType = Byte(bytes, 1);
    const int imageType = Byte(bytes, 2);
    const int width = Byte(bytes, 12) | Byte(bytes, 13) << 8;
    const int height = Byte(bytes, 14) | Byte(bytes, 15) << 8;
    const int bits = Byte(bytes, 16);
    const int descriptor = Byte(bytes, 17);
    if (colourMapType != 0 || (imageType != kUncompressed && imageType != kRunLength)) {
        problem = "the picture is not a true-colour TGA (type " + std::to_string(imageType) + ")";
        return std::nullopt;
    }
    if (bits != 24 && bits != 32) {
        problem = "the picture has " + std::to_string(bits) + " bits a pixel, not 24 or 32";
        return std::nullopt;
    }
    if (width == 0 || height == 0 || width > kLargestImageSide || height > kLargestImageSide) {
        problem = "the picture's size, " + std::to_string(width) + " x " + std::to_string(height) +
                  ", is empty or larger than " + std::to_string(kLargestImageSide) + " pixels a side";
        return std::nullopt;
    }
    if (bytes.size() - kHeaderSize < idLength) {
        problem = "the picture ends inside its header";
        return std::nullopt;
    }
    const std::size_t depth = static_cast<std::size_t>(bits) / 8;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::string_view data = bytes.substr(kHeaderSize + idLength);
    // Too little data for the pixels, even in runs of 128, is refused before
    // anything is allocated for them.
    const std::size_t fewest = imageType == kUncompressed ? count * depth : (count + 127) / 128 * (1 + depth);
    if (data.size() < fewest) {
        problem = "the picture's pixels end early";
        return std::nullopt;
    }

    BgraImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(count * 4);
    std::uint8_t* out = image.pixels.data();
    const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());

    if (imageType == kUncompressed) {
        for (std::size_t i = 0; i < count; ++i) PutPixel(in + i * depth, depth, out + i * 4);
    } else {
        std::size_t at = 0;    // in data
        std::size_t done = 0;  // pixels
        while (done < count) {
            if (at >= data.size()) {
                problem = "the picture's pixels end early";
                return std::nullopt;
            }
            const std::uint8_t packet = in[at++];
            const std::size_t run = (packet & 0x7f) + 1u;
            if (run > count - done) {
                problem = "a run of the picture goes beyond its last pixel";
                return std::nullopt;
            }
            const std::size_t needed = packet & 0x80 ? depth : run * depth;
            if (data.size() - at < needed) {
                problem = "the picture's pixels end early";
                return std::nullopt;
            }
            for (std::size_t k = 0; k < run; ++k)
                PutPixel(in + at + (packet & 0x80 ? 0 : k * depth), depth, out + (done + k) * 4);
            at += needed;
            done += run;
        }
    }

    // Stored bottom row first unless bit 5 says top first; bit 4: right to left.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (!(descriptor & 0x20))
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(out + top * rowBytes, out + (top + 1) * rowBytes, out + bottom * rowBytes);
    if (descriptor & 0x10)
        for (int y = 0; y < height; ++y)
            for (int left = 0, right = width - 1; left < right; ++left, --right)
                std::swap_ranges(out + y * rowBytes + left * 4, out + y * rowBytes + left * 4 + 4,
                                 out + y * rowBytes + right * 4);
    return image;
}
