#pragma once
// JPEG (and the other formats OLE reads) through the system's picture decoder,
// whose libraries are loaded the first time a picture is decoded.
#include <string_view>

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

// The picture held in `bytes`, or nullptr when it cannot be decoded. Joins
// this thread to a COM apartment when it has none. The caller releases it.
IPicture* LoadPicture(std::string_view bytes);

// The header of a top-down DIB of width x height pixels at `bits` per pixel (24 or 32), no palette.
BITMAPINFO TopDownBitmapInfo(int width, int height, WORD bits);
