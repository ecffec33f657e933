/*
 * Encodes a BGRA image as a TGA file, uncompressed or run-length encoded, and builds a four-colour
 * test image. MakeTga writes the 18-byte header and ID field, gathers each pixel's leading bytes
 * in the order the file stores them, then appends them raw or packs them into run and raw packets.
 */
#include "support/tga_writer.h"

#include <cstring>

std::string MakeTga(const BgraImage& image, const TgaLayout& layout) {
    std::string out(18, '\0');
    out[0] = static_cast<char>(layout.id.size());
    out[2] = static_cast<char>(layout.runLength ? 10 : 2);
    out[12] = static_cast<char>(image.width & 0xff);
    out[13] = static_cast<char>(image.width >> 8);
    out[14] = static_cast<char>(image.height & 0xff);
    out[15] = static_cast<char>(image.height >> 8);
    out[16] = static_cast<char>(layout.bits);
    // The descriptor byte: 8 alpha bits for 32-bit images, and bit 0x20 for rows stored from the
    // top.
    out[17] = static_cast<char>((layout.bits == 32 ? 8 : 0) | (layout.topDown ? 0x20 : 0));
    out += layout.id;

    // The pixels in stored order, each as written.
    const std::size_t depth = static_cast<std::size_t>(layout.bits) / 8;
    std::vector<std::string> pixels;
    for (int row = 0; row < image.height; ++row) {
        // Bottom-up files store the last image row first.
        const int y = layout.topDown ? row : image.height - 1 - row;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
            pixels.emplace_back(reinterpret_cast<const char*>(p), depth);
        }
    }
    if (!layout.runLength) {
        for (const std::string& p : pixels) out += p;
        return out;
    }
    // Runs of equal pixels as one repeated pixel, the rest as raw packets;
    // packets run on across rows.
    std::size_t i = 0;
    while (i < pixels.size()) {
        std::size_t same = 1;
        while (i + same < pixels.size() && same < 128 && pixels[i + same] == pixels[i]) ++same;
        if (same > 1) {
            out += static_cast<char>(0x80 | (same - 1));
            out += pixels[i];
            i += same;
            continue;
        }
        std::size_t raw = 1;
        // A raw packet stops before a pixel that begins an equal pair, so that pair can open a run
        // packet next.
        while (i + raw < pixels.size() && raw < 128 &&
               !(i + raw + 1 < pixels.size() && pixels[i + raw] == pixels[i + raw + 1]))
            ++raw;
        out += static_cast<char>(raw - 1);
        for (std::size_t k = 0; k < raw; ++k) out += pixels[i + k];
        i += raw;
    }
    return out;
}

BgraImage QuarteredImage(int width, int height) {
    BgraImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            // For odd sizes the right and bottom parts get the extra column or row: width 5 puts
            // columns 2 to 4 on the right.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            // B, G, R, A
            const std::uint8_t red[4] = {0, 0, 255, 255}, green[4] = {0, 255, 0, 255}, blue[4] = {255, 0, 0, 255},
                               white[4] = {255, 255, 255, 255};
            std::memcpy(p, bottom ? (right ? white : blue) : (right ? green : red), 4);
        }
    return image;
}
