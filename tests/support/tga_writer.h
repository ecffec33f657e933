#pragma once
// TGA pictures made by the tests, in the layouts the game's levelshots use.
#include <string>

#include "gamedata/bgra_image.h"

struct TgaLayout {
    int bits = 24;          // 24 or 32
    bool runLength = false; // type 10 instead of 2
    bool topDown = false;   // rows from the top instead of the bottom
    std::string id;         // the optional image-ID field
};

std::string MakeTga(const BgraImage& image, const TgaLayout& layout);

// A picture of four coloured quarters (top left red, top right green, bottom
// left blue, bottom right white), each solid.
BgraImage QuarteredImage(int width, int height);
