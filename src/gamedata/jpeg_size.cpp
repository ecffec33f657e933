/*
 * Finds a JPEG's stated size by walking its marker segments from the start-of-image marker,
 * skipping each by its stated length until the first frame header, whose height and width it
 * copies into `size`.
 */
#include "gamedata/jpeg_size.h"

#include <cstdint>

namespace {

std::uint8_t Byte(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

bool IsFrameMarker(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

}  // namespace

bool ReadJpegSize(std::string_view bytes, ImageSize& size) {
    if (bytes.size() < 4 || Byte(bytes, 0) != 0xff || Byte(bytes, 1) != 0xd8) return false;
    std::size_t at = 2;
    for (;;) {
        // A marker: 0xFF (any number of them), then its code.
        if (at >= bytes.size() || Byte(bytes, at) != 0xff) return false;
        while (at < bytes.size() && Byte(bytes, at) == 0xff) ++at;
        if (at >= bytes.size()) return false;
        const std::uint8_t marker = Byte(bytes, at++);
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (marker == 0xd9 || marker == 0xda) return false;  // the end, or image data before any frame
        if (bytes.size() - at < 2) return false;
        // The length is big-endian and counts its own two bytes, so `at += length` from the length
        // field lands on the next marker. In a frame header the precision is at +2, the height at
        // +3 and the width at +5, which is why a length of at least 7 is needed.
        const std::size_t length = static_cast<std::size_t>(Byte(bytes, at) << 8 | Byte(bytes, at + 1));
        if (length < 2 || bytes.size() - at < length) return false;
        if (IsFrameMarker(marker)) {
            if (length < 7) return false;
            size.height = Byte(bytes, at + 3) << 8 | Byte(bytes, at + 4);
            size.width = Byte(bytes, at + 5) << 8 | Byte(bytes, at + 6);
            return true;
        }
        at += length;
    }
}
