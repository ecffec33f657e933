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
