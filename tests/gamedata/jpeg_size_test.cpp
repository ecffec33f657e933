// Reading a JPEG's size from its frame header.
#include "gamedata/jpeg_size.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fuzz_seeds.h"

namespace {

// A JPEG's frame header, as an encoder writes it, before any image data.
std::string JpegHead(std::uint8_t frameMarker, int width, int height) {
    // The first 20 bytes hold the start marker and an application segment, and the next 7 a table
    // segment, so the frame segment always begins at offset 27; the cut cases below rely on that
    // offset.
    std::string jfif = std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    std::string table = std::string("\xff\xc4\x00\x05\x00\x01\x02", 7);  // a (short) Huffman table
    // Height goes in before width, each as two bytes with the high byte first, so 640 becomes 0x02
    // then 0x80.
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
    // The failing cases are cut or patched copies of this 640x480 baseline: 33 bytes stop six
    // bytes into the frame segment, after only the height's high byte, and bytes 4 and 5 are the
    // first segment's length.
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
        // The size fields are compared only when a frame is expected, so what a failed call leaves
        // in size is not tested.
        EXPECT_EQ(ReadJpegSize(c.bytes, size), c.found);
        if (c.found) {
            EXPECT_EQ(size.width, c.width);
            EXPECT_EQ(size.height, c.height);
        }
    }
}

}  // namespace
