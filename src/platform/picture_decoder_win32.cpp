/*
 * Decodes a picture by copying its bytes into movable global memory, wrapping that memory in a
 * stream with CreateStreamOnHGlobal and handing the stream to OleLoadPicture. Both functions are
 * looked up once, on the first call. TopDownBitmapInfo builds a bitmap header for drawing pixels.
 */
#include "platform/picture_decoder.h"

#include <cstring>

#include "platform/system_functions.h"

IPicture* LoadPicture(std::string_view bytes) {
    using MakeStream = HRESULT(WINAPI*)(HGLOBAL, BOOL, LPSTREAM*);
    using LoadOlePicture = HRESULT(WINAPI*)(LPSTREAM, LONG, BOOL, REFIID, LPVOID*);
    static const auto makeStream = SystemFunction<MakeStream>(L"ole32.dll", "CreateStreamOnHGlobal");
    static const auto loadPicture = SystemFunction<LoadOlePicture>(L"oleaut32.dll", "OleLoadPicture");
    if (!makeStream || !loadPicture || !EnsureComApartment()) return nullptr;
    // The size goes to OleLoadPicture as a LONG, so larger inputs are refused.
    if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;

    // A copy in movable memory that the stream owns and frees.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!copy) return nullptr;
    void* target = GlobalLock(copy);
    if (!target) {
        GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    if (FAILED(makeStream(copy, TRUE, &stream)) || !stream) {
        // The stream took no ownership when its creation failed, so the copy is freed here.
        GlobalFree(copy);
        return nullptr;
    }
    IPicture* picture = nullptr;
    const HRESULT loaded =
        loadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    return SUCCEEDED(loaded) ? picture : nullptr;
}

BITMAPINFO TopDownBitmapInfo(int width, int height, WORD bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down: height 3 is stored as -3.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
