// Scaling pictures to the size they are shown at.
#include "gamedata/bgra_image.h"

#include <gtest/gtest.h>

#include <array>

#include "support/image_pixels.h"
#include "support/tga_writer.h"

namespace {

TEST(ScaleImage, AveragesWhenShrinkingAndBlendsWhenGrowing) {
    // Quarters keep their colours at half size and at an uneven size.
    for (const auto& [w, h] : {std::pair{32, 32}, std::pair{20, 14}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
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
    EXPECT_EQ(Pixel(grown, 1, 0), (std::array<int, 4>{50, 25, 10, 255}));
    EXPECT_EQ(Pixel(grown, 2, 0), (std::array<int, 4>{150, 75, 30, 255}));
    EXPECT_EQ(Pixel(grown, 3, 0), (std::array<int, 4>{200, 100, 40, 255}));
    // A common levelshot size into the preview keeps a flat colour flat.
    BgraImage flat{640, 480, std::vector<std::uint8_t>(640 * 480 * 4, 77)};
    const BgraImage preview = ScaleImage(flat, 256, 256);
    EXPECT_TRUE(std::all_of(preview.pixels.begin(), preview.pixels.end(), [](std::uint8_t v) { return v == 77; }));
}

TEST(ScaleImage, RefusesEmptyAndOversizedPictures) {
    const BgraImage good = QuarteredImage(4, 4);
    BgraImage shortPixels = good;
    shortPixels.pixels.pop_back();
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
    EXPECT_EQ(ScaleImage(good, 4096, 1).width, 4096);
}

}  // namespace
