#pragma once
// A picture of the game (a map's levelshot or a bot's icon) as a bitmap to
// show: JPEG through the system's picture decoder, TGA through the program's
// own, then scaled to the size it is shown at.
#include <optional>
#include <string_view>

#include <windows.h>

#include "gamedata/bgra_image.h"
#include "gamedata/game_maps.h"

// The picture at its own size, or nullopt when it cannot be decoded. A JPEG
// whose header states more than kLargestImageSide pixels a side is refused
// before the system decodes it. COM is joined on first use.
std::optional<BgraImage> DecodeGamePicture(std::string_view bytes, GamePictureFormat format);

// The picture scaled into a 32-bit top-down DIB section of width x height
// pixels, or nullptr when it cannot be decoded. The caller deletes it.
HBITMAP GamePictureBitmap(std::string_view bytes, GamePictureFormat format, int width, int height);
