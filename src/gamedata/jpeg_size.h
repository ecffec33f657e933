#pragma once
// The size a JPEG picture states in its frame header, read before the
// picture is handed to the system's decoder so that a small file cannot make
// it allocate an enormous bitmap.
#include <string_view>

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The width and height of the first frame, or false when `bytes` is no JPEG
// picture or ends before its frame header.
bool ReadJpegSize(std::string_view bytes, ImageSize& size);
