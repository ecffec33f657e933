// The program's own TGA decoder, the JPEG size reader and the scaler.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "gamedata/bgra_image.h"
#include "gamedata/jpeg_size.h"
#include "gamedata/tga_image.h"
#include "support/fuzz_seeds.h"
#include "support/tga_writer.h"

namespace {

// A picture with no two rows or columns alike, and some runs.
BgraImage Varied(int width, int height, bool alpha) {
    // Rows are filled top to bottom with four bytes per pixel, and each byte wraps modulo 256
    // through the cast, so at x = 100 the first byte is 300 − 256 = 44.
    BgraImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // In the first three columns of every seven, the first two bytes are fixed at 10 and
            // 20, but the third byte, x + y, still differs between neighbours.
            const bool run = x % 7 < 3;
            image.pixels.push_back(static_cast<std::uint8_t>(run ? 10 : x * 3));
            image.pixels.push_back(static_cast<std::uint8_t>(run ? 20 : y * 5));
            image.pixels.push_back(static_cast<std::uint8_t>(x + y));
            // Without alpha every pixel gets 255, so a 24-bit round trip compares equal only if
            // the decoder fills alpha with 255.
            image.pixels.push_back(static_cast<std::uint8_t>(alpha ? x * y : 255));
        }
    return image;
}

std::array<int, 4> Pixel(const BgraImage& image, int x, int y) {
    // The offset is (y * width + x) * 4, computed in size_t after casting y. The bytes come back
    // as ints so that a failed EXPECT_EQ prints numbers rather than characters.
    const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(TgaImage, DecodesEveryLayoutTheGameUses) {
    struct Case {
        TgaLayout layout;
        int width, height;
    };
    // The eight cases cover every combination of 24 or 32 bits, raw or run-length packets, and
    // bottom-up or top-down rows. Two cases give the fourth layout field some text, and 1x1 is the
    // smallest picture.
    const Case cases[] = {
        {{24, false, false, ""}, 13, 7},         {{24, false, true, ""}, 13, 7},
        {{32, false, false, ""}, 5, 9},          {{32, false, true, "levelshot"}, 5, 9},
        {{24, true, false, ""}, 130, 3},         {{24, true, true, "id"}, 130, 3},  // runs over 128 and across rows
        {{32, true, false, ""}, 64, 48},         {{32, true, true, ""}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.bits << " bits, rle " << c.layout.runLength << ", top-down "
                                        << c.layout.topDown << ", " << c.width << "x" << c.height);
        // Alpha varies only for the 32-bit layouts, since 24-bit pixels carry none.
        const BgraImage source = Varied(c.width, c.height, c.layout.bits == 32);
        const std::string bytes = MakeTga(source, c.layout);
        // The seed name is built from the layout: the sixth case gives tga-24-rle-top-130.
        SaveFuzzSeed("levelshot_image",
                     "tga-" + std::to_string(c.layout.bits) + (c.layout.runLength ? "-rle" : "") +
                         (c.layout.topDown ? "-top" : "") + "-" + std::to_string(c.width),
                     bytes);
        std::string problem;
        const auto image = DecodeTga(bytes, problem);
        ASSERT_TRUE(image) << problem;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Comparing the whole buffers checks row order and channel order at once.
        EXPECT_TRUE(image->pixels == source.pixels);
    }
}

TEST(TgaImage, MirrorsPicturesStoredRightToLeft) {
    const BgraImage source = Varied(4, 2, false);
    std::string bytes = MakeTga(source, {24, false, true, ""});
    // Offset 17 of a TGA header is the image descriptor. Setting bit 0x10 marks rows as stored
    // right to left, while the pixel bytes stay as MakeTga wrote them.
    bytes[17] = static_cast<char>(bytes[17] | 0x10);
    std::string problem;
    const auto image = DecodeTga(bytes, problem);
    ASSERT_TRUE(image) << problem;
    // In a picture 4 wide, decoded column x must therefore hold source column 3 − x.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(*image, x, y), Pixel(source, 3 - x, y));
}

TEST(TgaImage, RefusesWhatItCannotDecodeSafely) {
    const BgraImage source = Varied(8, 4, false);
    const std::string plain = MakeTga(source, {24, false, false, ""});
    const std::string rle = MakeTga(QuarteredImage(8, 4), {24, true, false, ""});
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // Overwrites bytes in place starting at offset at without changing the length, so each case
    // alters only the field it names.
    const auto patched = [](std::string bytes, std::size_t at, std::string with) {
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    // Header offsets used here: 0 is the image-ID length, 1 the colour-map type, 2 the image type,
    // 12 and 14 the little-endian width and height, and 16 the bits per pixel. For example, 0x01,
    // 0x10 at offset 12 gives 0x1001 = 4097, and a 255-byte ID cannot fit in a 30-byte file. As a
    // packet header, 0xff is a run of 128 pixels and 0x7f is 128 raw pixels; both run past the 32
    // pixels of an 8x4 picture.
    const Case cases[] = {
        {"shorter than its header", plain.substr(0, 17), "shorter than its header"},
        {"with a colour map", patched(plain, 1, "\x01"), "not a true-colour"},
        {"colour-mapped", patched(plain, 2, "\x01"), "type 1"},
        {"grey", patched(plain, 2, "\x03"), "type 3"},
        {"16 bits a pixel", patched(plain, 16, "\x10"), "16 bits"},
        {"no width", patched(plain, 12, std::string("\0\0", 2)), "empty or larger"},
        {"no height", patched(plain, 14, std::string("\0\0", 2)), "empty or larger"},
        {"4097 pixels wide", patched(plain, 12, "\x01\x10"), "larger than 4096"},
        {"65535 pixels high", patched(plain, 14, "\xff\xff"), "larger than 4096"},
        {"image-ID beyond the end", patched(plain.substr(0, 30), 0, "\xff"), "inside its header"},
        {"pixels cut short", plain.substr(0, plain.size() - 1), "end early"},
        {"run-length pixels cut short", rle.substr(0, rle.size() - 1), "end early"},
        {"run-length packets missing", rle.substr(0, 18 + 4), "end early"},
        {"a run beyond the last pixel", patched(rle, rle.size() - 4, "\xff"), "beyond its last pixel"},
        {"a raw packet beyond the last pixel", patched(rle, rle.size() - 4, "\x7f"), "beyond its last pixel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFuzzSeed("levelshot_image", std::string("bad-tga-") + c.name, c.bytes);
        std::string problem;
        EXPECT_FALSE(DecodeTga(c.bytes, problem));
        // Only a substring of the message is required, so the wording around it can change.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// A JPEG's frame header, as an encoder writes it, before any image data.
std::string JpegHead(std::uint8_t frameMarker, int width, int height) {
    // The leading segments take 27 bytes. After them, the frame stores height and then width, each
    // high byte first.
    std::string jfif = std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    std::string table = std::string("\xff\xc4\x00\x05\x00\x01\x02", 7);  // a (short) Huffman table
    std::string frame = std::string("\xff") + static_cast<char>(frameMarker) + std::string("\x00\x0b\x08", 3) +
                        static_cast<char>(height >> 8) + static_cast<char>(height & 0xff) +
                        static_cast<char>(width >> 8) + static_cast<char>(width & 0xff) +
                        std::string("\x01\x01\x11\x00", 4);
    return jfif + table + frame + std::string("\xff\xda\x00\x08", 4);
}

TEST(JpegSize, ReadsTheFrameHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        bool found;
        int width, height;
    };
    // The 31-byte and 33-byte cases below cut this baseline at the end of the table segment and
    // just after the height's high byte.
    const std::string baseline = JpegHead(0xc0, 640, 480);
    const Case cases[] = {
        {"baseline", baseline, true, 640, 480},
        {"progressive", JpegHead(0xc2, 512, 384), true, 512, 384},
        {"huge", JpegHead(0xc1, 65535, 40000), true, 65535, 40000},
        {"fill bytes before a marker", baseline.substr(0, 2) + "\xff\xff" + baseline.substr(2), true, 640, 480},
        {"no frame before the scan", baseline.substr(0, 27) + std::string("\xff\xda\x00\x02", 4), false, 0, 0},
        {"cut inside the frame header", baseline.substr(0, 33), false, 0, 0},
        {"segment length beyond the end", baseline.substr(0, 4) + "\xff\xff", false, 0, 0},
        {"segment length below two", baseline.substr(0, 4) + std::string("\x00\x01", 2) + baseline.substr(6), false,
         0, 0},
        {"not a JPEG", "GIF89a..........", false, 0, 0},
        {"only the start marker", "\xff\xd8", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFuzzSeed("levelshot_image", std::string("jpeg-") + c.name, c.bytes);
        ImageSize size;
        // A failed call's leftover size is not checked, only the returned flag.
        EXPECT_EQ(ReadJpegSize(c.bytes, size), c.found);
        if (c.found) {
            EXPECT_EQ(size.width, c.width);
            EXPECT_EQ(size.height, c.height);
        }
    }
}

TEST(ScaleImage, AveragesWhenShrinkingAndBlendsWhenGrowing) {
    // Quarters keep their colours at half size and at an uneven size.
    for (const auto& [w, h] : {std::pair{32, 32}, std::pair{20, 14}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // Both targets shrink a picture made of four coloured quarters. The checked pixels sit one
        // in from each corner, away from where the quarters meet and may blend.
        const BgraImage scaled = ScaleImage(QuarteredImage(64, 48), w, h);
        ASSERT_EQ(scaled.width, w);
        ASSERT_EQ(scaled.height, h);
        EXPECT_EQ(Pixel(scaled, 1, 1), (std::array<int, 4>{0, 0, 255, 255}));          // red
        EXPECT_EQ(Pixel(scaled, w - 2, 1), (std::array<int, 4>{0, 255, 0, 255}));      // green
        EXPECT_EQ(Pixel(scaled, 1, h - 2), (std::array<int, 4>{255, 0, 0, 255}));      // blue
        EXPECT_EQ(Pixel(scaled, w - 2, h - 2), (std::array<int, 4>{255, 255, 255, 255}));  // white
    }
    // Four pixels into one: their average.
    BgraImage four{2, 2, {0, 0, 0, 0, 100, 200, 40, 255, 200, 100, 80, 0, 100, 100, 0, 255}};
    // Channels average with no alpha weighting: the first is (0 + 100 + 200 + 100) / 4 = 100, the
    // third is (0 + 40 + 80 + 0) / 4 = 30, and alpha is 510 / 4 = 127.5, which comes out as 128.
    EXPECT_EQ(Pixel(ScaleImage(four, 1, 1), 0, 0), (std::array<int, 4>{100, 100, 30, 128}));
    // Three pixels into two: each target pixel covers one and a half.
    BgraImage three{3, 1, {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255}};
    const BgraImage two = ScaleImage(three, 2, 1);
    EXPECT_EQ(Pixel(two, 0, 0)[0], 30);   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(Pixel(two, 1, 0)[0], 150);  // (90 / 2 + 180) / 1.5
    // Two pixels grown to four: the ends keep their colour, the middle blends.
    BgraImage pair{2, 1, {0, 0, 0, 255, 200, 100, 40, 255}};
    const BgraImage grown = ScaleImage(pair, 4, 1);
    EXPECT_EQ(Pixel(grown, 0, 0), (std::array<int, 4>{0, 0, 0, 255}));
    // The inner pixels lie a quarter and three quarters of the way between the two ends: 200 / 4 =
    // 50 and 200 * 3 / 4 = 150 in the first channel.
    EXPECT_EQ(Pixel(grown, 1, 0), (std::array<int, 4>{50, 25, 10, 255}));
    EXPECT_EQ(Pixel(grown, 2, 0), (std::array<int, 4>{150, 75, 30, 255}));
    EXPECT_EQ(Pixel(grown, 3, 0), (std::array<int, 4>{200, 100, 40, 255}));
    // A common levelshot size into the preview keeps a flat colour flat.
    BgraImage flat{640, 480, std::vector<std::uint8_t>(640 * 480 * 4, 77)};
    // The ratios 640/256 = 2.5 and 480/256 = 1.875 are not whole numbers, so any rounding drift
    // would show up as a value other than 77.
    const BgraImage preview = ScaleImage(flat, 256, 256);
    EXPECT_TRUE(std::all_of(preview.pixels.begin(), preview.pixels.end(), [](std::uint8_t v) { return v == 77; }));
}

TEST(ScaleImage, RefusesEmptyAndOversizedPictures) {
    const BgraImage good = QuarteredImage(4, 4);
    BgraImage shortPixels = good;
    shortPixels.pixels.pop_back();
    // The cases are width 0, height −1, width 4097, a buffer one byte short of 4 * 4 * 4 = 64,
    // and, through nullptr, the default-built empty image.
    const std::pair<const BgraImage*, std::pair<int, int>> cases[] = {
        {&good, {0, 4}},     {&good, {4, -1}},      {&good, {4097, 4}},
        {&shortPixels, {2, 2}}, {nullptr, {2, 2}},
    };
    const BgraImage empty;
    for (const auto& [image, size] : cases) {
        const BgraImage scaled = ScaleImage(image ? *image : empty, size.first, size.second);
        EXPECT_EQ(scaled.width, 0);
        EXPECT_TRUE(scaled.pixels.empty());
    }
    // A width of 4096 is still accepted, so the limit is inclusive.
    EXPECT_EQ(ScaleImage(good, 4096, 1).width, 4096);
}

}  // namespace
