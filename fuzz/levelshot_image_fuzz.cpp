// Any bytes as a levelshot: the TGA decoder (and the scaler on what it
// decodes), and the JPEG size reader.
#include <cstddef>
#include <cstdint>

#include "gamedata/jpeg_size.h"
#include "gamedata/tga_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    if (const auto image = DecodeTga(bytes, problem)) {
        if (image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4) __builtin_trap();
        const BgraImage small = ScaleImage(*image, 1 + size % 37, 1 + size % 23);
        if (small.pixels.empty()) __builtin_trap();
    }
    ImageSize jpeg;
    ReadJpegSize(bytes, jpeg);
    return 0;
}
