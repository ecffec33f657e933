#include "gamedata/tga_image.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// What the 18-byte header says about the picture.
struct TgaHeader {
    std::size_t idLength = 0;  // bytes of the image ID between the header and the pixels
    int imageType = 0;         // kUncompressed or kRunLength
    int width = 0;
    int height = 0;
    std::size_t depth = 0;  // bytes a pixel: 3 or 4
    int descriptor = 0;     // bit 5: rows top first; bit 4: right to left
};

// The header, if it describes a picture this decoder takes.
std::optional<TgaHeader> ReadHeader(std::string_view bytes, std::string& problem) {
    if (bytes.size() < kHeaderSize) {
        problem = "the picture is shorter than its header";
        return std::nullopt;
    }
    TgaHeader header;
    header.idLength = Byte(bytes, 0);
    const int colourMapType = Byte(bytes, 1);
    header.imageType = Byte(bytes, 2);
    header.width = Byte(bytes, 12) | Byte(bytes, 13) << 8;
    header.height = Byte(bytes, 14) | Byte(bytes, 15) << 8;
    const int bits = Byte(bytes, 16);
    header.descriptor = Byte(bytes, 17);
    if (colourMapType != 0 || (header.imageType != kUncompressed && header.imageType != kRunLength)) {
        problem = "the picture is not a true-colour TGA (type " + std::to_string(header.imageType) + ")";
        return std::nullopt;
    }
    if (bits != 24 && bits != 32) {
        problem = "the picture has " + std::to_string(bits) + " bits a pixel, not 24 or 32";
        return std::nullopt;
    }
    if (header.width == 0 || header.height == 0 || header.width > kLargestImageSide ||
        header.height > kLargestImageSide) {
        problem = "the picture's size, " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                  ", is empty or larger than " + std::to_string(kLargestImageSide) + " pixels a side";
        return std::nullopt;
    }
    if (bytes.size() - kHeaderSize < header.idLength) {
        problem = "the picture ends inside its header";
        return std::nullopt;
    }
    header.depth = static_cast<std::size_t>(bits) / 8;
    return header;
}

// Unpacks the run-length packets of `data` into `count` pixels at `out`;
// false and `problem` when a packet runs past the last pixel or the data.
bool DecodeRuns(std::string_view data, std::size_t depth, std::size_t count, std::uint8_t* out, std::string& problem) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());
    std::size_t at = 0;    // in data
    std::size_t done = 0;  // pixels
    while (done < count) {
        if (at >= data.size()) {
            problem = "the picture's pixels end early";
            return false;
        }
        const std::uint8_t packet = in[at++];
        const std::size_t run = (packet & 0x7f) + 1u;
        if (run > count - done) {
            problem = "a run of the picture goes beyond its last pixel";
            return false;
        }
        const std::size_t needed = packet & 0x80 ? depth : run * depth;
        if (data.size() - at < needed) {
            problem = "the picture's pixels end early";
            return false;
        }
        for (std::size_t k = 0; k < run; ++k)
            PutPixel(in + at + (packet & 0x80 ? 0 : k * depth), depth, out + (done + k) * 4);
        at += needed;
        done += run;
    }
    return true;
}

// Turns the pixels as stored into rows top first, each left to right.
void PutUpright(BgraImage& image, int descriptor) {
    std::uint8_t* out = image.pixels.data();
    const int width = image.width;
    const int height = image.height;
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
}

}  // namespace

std::optional<BgraImage> DecodeTga(std::string_view bytes, std::string& problem) {
    const std::optional<TgaHeader> header = ReadHeader(bytes, problem);
    if (!header) return std::nullopt;
    const std::size_t depth = header->depth;
    const std::size_t count = static_cast<std::size_t>(header->width) * static_cast<std::size_t>(header->height);
    std::string_view data = bytes.substr(kHeaderSize + header->idLength);
    // Too little data for the pixels, even in runs of 128, is refused before
    // anything is allocated for them.
    const std::size_t fewest =
        header->imageType == kUncompressed ? count * depth : (count + 127) / 128 * (1 + depth);
    if (data.size() < fewest) {
        problem = "the picture's pixels end early";
        return std::nullopt;
    }

    BgraImage image;
    image.width = header->width;
    image.height = header->height;
    image.pixels.resize(count * 4);
    std::uint8_t* out = image.pixels.data();
    if (header->imageType == kUncompressed) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());
        for (std::size_t i = 0; i < count; ++i) PutPixel(in + i * depth, depth, out + i * 4);
    } else if (!DecodeRuns(data, depth, count, out, problem)) {
        return std::nullopt;
    }
    PutUpright(image, header->descriptor);
    return image;
}
