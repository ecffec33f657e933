/*
 * Turns a game picture's bytes into a BGRA image, and then into a scaled DIB section for display.
 * TGA bytes go to DecodeTga. For JPEG, the header's stated size is checked before the system
 * decoder runs, and its bitmap is then copied out with GetDIBits. GamePictureBitmap decodes,
 * scales with ScaleImage and copies the result into a new DIB section that the caller owns.
 */
#include "gamedata/game_picture_bitmap_win32.h"

#include <cstring>
#include <string>

#include "gamedata/jpeg_size.h"
#include "platform/picture_decoder.h"
#include "gamedata/tga_image.h"

namespace {

std::optional<BgraImage> DecodeJpeg(std::string_view bytes) {
    ImageSize stated;
    // The stated size comes from the JPEG header alone, so pictures with oversized sides are
    // refused before LoadPicture runs.
    if (bytes.size() > 0x7fffffff || !ReadJpegSize(bytes, stated) || stated.width <= 0 || stated.height <= 0 ||
        stated.width > kLargestImageSide || stated.height > kLargestImageSide)
        return std::nullopt;
    IPicture* picture = LoadPicture(bytes);
    if (!picture) return std::nullopt;

    std::optional<BgraImage> image;
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    BITMAP bitmap{};
    // The decoded bitmap's own size is checked again against the same bounds before any buffer is
    // sized from it.
    if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP && SUCCEEDED(picture->get_Handle(&handle)) &&
        GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof bitmap, &bitmap) &&
        bitmap.bmWidth > 0 && bitmap.bmHeight > 0 && bitmap.bmWidth <= kLargestImageSide &&
        bitmap.bmHeight <= kLargestImageSide) {
        BgraImage pixels;
        pixels.width = bitmap.bmWidth;
        pixels.height = bitmap.bmHeight;
        // Computed in size_t. Each side is at most kLargestImageSide.
        pixels.pixels.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
        BITMAPINFO info = TopDownBitmapInfo(pixels.width, pixels.height, 32);
        HDC screen = GetDC(nullptr);
        const int rows = GetDIBits(screen, reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), 0,
                                   static_cast<UINT>(pixels.height), pixels.pixels.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        // A partial copy is treated as a failure, and the result stays nullopt.
        if (rows == pixels.height) {
            for (std::size_t i = 3; i < pixels.pixels.size(); i += 4) pixels.pixels[i] = 255;  // JPEG is opaque
            image = std::move(pixels);
        }
    }
    // Reached on every path after LoadPicture succeeds, so the picture is released whether or not
    // decoding worked.
    picture->Release();
    return image;
}

}  // namespace

std::optional<BgraImage> DecodeGamePicture(std::string_view bytes, GamePictureFormat format) {
    if (format == GamePictureFormat::Tga) {
        std::string problem;
        return DecodeTga(bytes, problem);
    }
    return DecodeJpeg(bytes);
}

HBITMAP GamePictureBitmap(std::string_view bytes, GamePictureFormat format, int width, int height) {
    // The target size is checked before decoding, so a bad size costs no decode.
    if (width <= 0 || height <= 0 || width > kLargestImageSide || height > kLargestImageSide) return nullptr;
    const std::optional<BgraImage> picture = DecodeGamePicture(bytes, format);
    if (!picture) return nullptr;
    const BgraImage scaled = ScaleImage(*picture, width, height);
    if (scaled.pixels.empty()) return nullptr;

    BITMAPINFO info = TopDownBitmapInfo(width, height, 32);
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // Both the handle and the pixel pointer must be present. A handle without pixels is deleted,
    // so no bitmap is left behind.
    if (!bitmap || !pixels) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    std::memcpy(pixels, scaled.pixels.data(), scaled.pixels.size());
    GdiFlush();
    return bitmap;
}
