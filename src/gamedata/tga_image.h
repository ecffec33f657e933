#pragma once
// Truevision TGA pictures as the game's levelshots and bot icons use them:
// true colour of 24 or 32 bits, uncompressed (type 2) or run-length encoded
// (type 10), rows stored from the bottom up or the top down. Sizes and runs
// are checked against the data; anything else is refused.
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/bgra_image.h"

// The picture, or nullopt and `problem` in plain words.
std::optional<BgraImage> DecodeTga(std::string_view bytes, std::string& problem);
