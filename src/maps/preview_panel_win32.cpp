/*
 * Drives the preview of the Maps tab. ShowMapPreview looks up the panel's picture controls by
 * name, hides the placeholder, shows the one catalogue picture whose label matches and sets the
 * two texts from that entry. RenderPreviewPicture loads a resource through OLE and draws it,
 * scaled, into a new top-down 24-bit DIB section for a picture control.
 */
#include "maps/preview_panel_win32.h"

#include <ocidl.h>
#include <olectl.h>

#include "maps/map_catalogue.h"
#include "platform/wide_text.h"

namespace {

void SetVisible(HWND control, bool visible) {
    // SW_SHOWNA shows a control without activating it. A name with no control in the panel is
    // passed as null and ignored.
    if (control) ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

HWND PictureControl(const PreviewPanel& panel, std::string_view name) {
    for (const PreviewPanel::Picture& picture : panel.pictures)
        if (picture.name == name) return picture.control;
    return nullptr;
}

}  // namespace

void ShowMapPreview(const PreviewPanel& panel, std::string_view label) {
    SetVisible(PictureControl(panel, kUnknownPicture), false);
    for (const MapEntry& entry : MapCatalogue()) {
        // Labels must match exactly, case included; every non-matching catalogue picture is
        // hidden.
        const bool chosen = entry.ListLabel == label;
        SetVisible(PictureControl(panel, entry.Picture), chosen);
        if (chosen) {
            SetWindowTextW(panel.MapText, Widen(entry.PreviewTitle).c_str());
            SetWindowTextW(panel.MapText2, Widen(entry.Recommendation).c_str());
        }
    }
}

HBITMAP RenderPreviewPicture(HMODULE module, const std::string& name, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    HRSRC found = FindResourceW(module, Widen(name).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // A resource that cannot be locked, or one of size 0, gives nullptr.
    if (!bytes || size == 0) return nullptr;

    // A copy in movable memory that the stream owns and frees.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return nullptr;
    void* target = GlobalLock(copy);
    CopyMemory(target, bytes, size);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    // Passing TRUE hands the copy to the stream, which frees it on release. If creating the stream
    // fails, the copy is freed here instead.
    if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream)) || !stream) {
        GlobalFree(copy);
        return nullptr;
    }
    IPicture* picture = nullptr;
    const HRESULT loadedPicture =
        OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    // The stream is released as soon as loading ends, whether loading worked or not.
    stream->Release();
    if (FAILED(loadedPicture) || !picture) return nullptr;

    OLE_XSIZE_HIMETRIC pictureWidth = 0;
    OLE_YSIZE_HIMETRIC pictureHeight = 0;
    picture->get_Width(&pictureWidth);
    picture->get_Height(&pictureHeight);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so its first row is the top of the picture.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // HALFTONE averages pixels when the picture is scaled to width x height.
        SetStretchBltMode(memory, HALFTONE);
        // IPicture::Render takes the source in HIMETRIC, bottom-up.
        const HRESULT rendered =
            picture->Render(memory, 0, 0, width, height, 0, pictureHeight, pictureWidth, -pictureHeight, nullptr);
        SelectObject(memory, old);
        // If rendering fails, the bitmap is deleted and nullptr is returned.
        if (FAILED(rendered)) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
    // Both DCs and the picture are released on every path after the DIB is made; only the bitmap
    // goes to the caller.
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    picture->Release();
    return bitmap;
}
