#pragma once
// A levelshot of the game as a bitmap for the preview: JPEG through the
// system's picture decoder, TGA through the program's own, then scaled to the
// preview's size.
#include <optional>
#include <string_view>

#include <windows.h>

#include "gamedata/bgra_image.h"
#include "gamedata/game_maps.h"

// The picture at its own size, or nullopt when it cannot be decoded. A JPEG
// whose header states more than kLargestImageSide pixels a side is refused
// before the system decodes it. COM is joined on first use.
std::optional<BgraImage> DecodeLevelshot(std::string_view bytes, LevelshotFormat format);

// The picture scaled into a 32-bit top-down DIB section of width x height
// pixels, or nullptr when it cannot be decoded. The caller deletes it.
HBITMAP LevelshotBitmap(std::string_view bytes, LevelshotFormat format, int width, int height);
