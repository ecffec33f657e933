// The program's own TGA decoder.
#include "gamedata/tga_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "support/fuzz_seeds.h"
#include "support/image_pixels.h"
#include "support/tga_writer.h"

namespace {

// A picture with no two rows or columns alike, and some runs.
BgraImage Varied(int width, int height, bool alpha) {
    // Rows are filled top to bottom, four bytes per pixel, and each value wraps modulo 256 through
    // the cast: at y = 60 the second byte is 300 − 256 = 44.
    BgraImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // In columns 0 to 2 of every seven the first two bytes stay 10 and 20, while the third
            // byte, x + y, keeps neighbouring pixels apart.
            const bool run = x % 7 < 3;
            image.pixels.push_back(static_cast<std::uint8_t>(run ? 10 : x * 3));
            image.pixels.push_back(static_cast<std::uint8_t>(run ? 20 : y * 5));
            image.pixels.push_back(static_cast<std::uint8_t>(x + y));
            // Alpha is 255 when the layout has no alpha, so a 24-bit decode matches only if it
            // fills alpha with 255.
            image.pixels.push_back(static_cast<std::uint8_t>(alpha ? x * y : 255));
        }
    return image;
}

TEST(TgaImage, DecodesEveryLayoutTheGameUses) {
    struct Case {
        TgaLayout layout;
        int width, height;
    };
    // The eight layouts cover 24 or 32 bits, raw or run-length packets, and bottom-up or top-down
    // rows in every combination. Widths of 130 make rows longer than one 128-pixel packet.
    const Case cases[] = {
        {{24, false, false, ""}, 13, 7},         {{24, false, true, ""}, 13, 7},
        {{32, false, false, ""}, 5, 9},          {{32, false, true, "levelshot"}, 5, 9},
        {{24, true, false, ""}, 130, 3},         {{24, true, true, "id"}, 130, 3},  // runs over 128 and across rows
        {{32, true, false, ""}, 64, 48},         {{32, true, true, ""}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.bits << " bits, rle " << c.layout.runLength << ", top-down "
                                        << c.layout.topDown << ", " << c.width << "x" << c.height);
        const BgraImage source = Varied(c.width, c.height, c.layout.bits == 32);
        const std::string bytes = MakeTga(source, c.layout);
        // The seed name follows the layout: the first case gives tga-24-13.
        SaveFuzzSeed("levelshot_image",
                     "tga-" + std::to_string(c.layout.bits) + (c.layout.runLength ? "-rle" : "") +
                         (c.layout.topDown ? "-top" : "") + "-" + std::to_string(c.width),
                     bytes);
        std::string problem;
        const auto image = DecodeTga(bytes, problem);
        ASSERT_TRUE(image) << problem;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // A byte-for-byte buffer comparison catches flipped rows and swapped channels alike.
        EXPECT_TRUE(image->pixels == source.pixels);
    }
}

TEST(TgaImage, MirrorsPicturesStoredRightToLeft) {
    const BgraImage source = Varied(4, 2, false);
    std::string bytes = MakeTga(source, {24, false, true, ""});
    // Bit 0x10 of the image descriptor at header offset 17 marks right-to-left rows; the pixel
    // data is left as written.
    bytes[17] = static_cast<char>(bytes[17] | 0x10);
    std::string problem;
    const auto image = DecodeTga(bytes, problem);
    ASSERT_TRUE(image) << problem;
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
    // Writes over existing bytes from offset at and keeps the length, so only the named field
    // changes.
    const auto patched = [](std::string bytes, std::size_t at, std::string with) {
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    // The patches target TGA header offsets 0 (ID length), 1 (colour-map type), 2 (image type), 12
    // and 14 (little-endian width and height) and 16 (bits per pixel): 0x01, 0x10 gives 4097 and
    // 0xff, 0xff gives 65535. The packet headers 0xff and 0x7f each claim 128 pixels, more than
    // the 32 of an 8x4 picture.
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
        // The expected text only has to occur somewhere in the message.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
