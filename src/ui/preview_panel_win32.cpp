/*
 * Draws the Maps tab preview. Built-in pictures come from JPEG resources and are rendered to
 * DPI-sized bitmaps by Decode the first time they are shown; each Picture owns its bitmap. The
 * game's levelshots are cached per map file in `levelshots`, and that cache owns them.
 * ShowMapPreview uses a levelshot when one loads and otherwise the entry's built-in picture, then
 * ShowPreviewPicture hides every other picture. SetPreviewDpi drops the decoded built-in bitmaps
 * and decodes only the visible one again; ReleasePreviewPictures frees both kinds.
 */
#include "ui/preview_panel_win32.h"

#include "gamedata/game_picture_bitmap_win32.h"
#include "gamedata/map_catalogue.h"
#include "platform/picture_decoder.h"
#include "platform/wide_text.h"

namespace {

void SetVisible(HWND control, bool visible) {
    // SW_SHOWNA shows the control without activating it. A control not made yet is skipped.
    if (control) ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

void Decode(PreviewPanel& panel, PreviewPanel::Picture& picture) {
    // The levelshot control is skipped because its image comes from the levelshot cache, not from
    // a resource.
    if (picture.bitmap || !picture.control || picture.name == kLevelshotPicture) return;
    picture.bitmap = RenderPreviewPicture(panel.module, picture.name, panel.dpi);
    HBITMAP old = reinterpret_cast<HBITMAP>(
        SendMessageW(picture.control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.bitmap)));
    // STM_SETIMAGE returns the image it replaced, which is freed here unless it is the same
    // bitmap.
    if (old && old != picture.bitmap) DeleteObject(old);
}

// The game's levelshot of `mapFile` at the panel's DPI, read and decoded on
// its first showing; nullptr when the game has none or it cannot be read.
HBITMAP LevelshotOf(PreviewPanel& panel, const GameMapIndex& index, const std::string& mapFile) {
    // Misses are cached as nullptr too, so a map without a levelshot is not read again.
    if (const auto known = panel.levelshots.find(mapFile); known != panel.levelshots.end()) return known->second;
    HBITMAP bitmap = nullptr;
    std::string problem;
    if (const std::optional<GamePicture> shot = ReadLevelshot(index, mapFile, problem)) {
        // As large as the built-in pictures: 256 pixels a side at 96 dots per inch.
        const int side = MulDiv(256, static_cast<int>(panel.dpi), 96);
        bitmap = GamePictureBitmap(shot->bytes, shot->format, side, side);
    }
    panel.levelshots.emplace(mapFile, bitmap);
    return bitmap;
}

void ReleaseLevelshots(PreviewPanel& panel) {
    for (auto& [map, bitmap] : panel.levelshots)
        if (bitmap) DeleteObject(bitmap);
    panel.levelshots.clear();
}

}  // namespace

void ShowPreviewPicture(PreviewPanel& panel, std::string_view name) {
    bool made = false;
    for (const PreviewPanel::Picture& picture : panel.pictures) made = made || picture.name == name;
    // makePicture runs only when no picture of that name exists yet; the loop below then shows
    // whatever picture carries the name.
    if (!made && panel.makePicture) panel.makePicture(name);
    for (PreviewPanel::Picture& picture : panel.pictures) {
        if (picture.name != name) continue;
        Decode(panel, picture);
        SetVisible(picture.control, true);
    }
    for (PreviewPanel::Picture& picture : panel.pictures)
        if (picture.name != name) SetVisible(picture.control, false);
}

void ShowMapPreview(PreviewPanel& panel, std::string_view label, const MapList& maps, const GameMapIndex* index) {
    const MapListEntry* entry = FindInMapList(maps, label);
    // A label that matches no map hides every picture and leaves both texts unchanged.
    if (!entry) {
        for (PreviewPanel::Picture& picture : panel.pictures) SetVisible(picture.control, false);
        return;
    }
    // Without an index, meaning no game folder was read, the built-in picture is always used.
    HBITMAP shot = index ? LevelshotOf(panel, *index, entry->MapFile) : nullptr;
    // The levelshot control is made only once there is a bitmap for it to show.
    if (shot && panel.makePicture) panel.makePicture(kLevelshotPicture);
    PreviewPanel::Picture* screen = nullptr;
    for (PreviewPanel::Picture& picture : panel.pictures)
        if (picture.name == kLevelshotPicture) screen = &picture;
    if (shot && screen) {
        // The levelshots belong to the panel's cache, not to the picture control.
        SendMessageW(screen->control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shot));
        ShowPreviewPicture(panel, kLevelshotPicture);
    } else {
        // This is the fallback when there is no levelshot or no control to show it in.
        ShowPreviewPicture(panel, entry->Picture);
    }
    SetWindowTextW(panel.MapText, Widen(entry->PreviewTitle).c_str());
    SetWindowTextW(panel.MapText2, Widen(entry->SecondLine).c_str());
}

void SetPreviewDpi(PreviewPanel& panel, UINT dpi) {
    panel.dpi = dpi;
    for (PreviewPanel::Picture& picture : panel.pictures) {
        // A picture that was never shown stays undecoded until ShowPreviewPicture reaches it.
        if (!picture.bitmap) continue;
        HBITMAP old = picture.bitmap;
        // The bitmap must be cleared first, otherwise Decode would return early on the old bitmap.
        picture.bitmap = nullptr;
        if (picture.control && IsWindowVisible(picture.control)) {
            Decode(panel, picture);
        } else if (picture.control) {
            // A hidden control drops its image here; it is decoded again when it is next shown.
            SendMessageW(picture.control, STM_SETIMAGE, IMAGE_BITMAP, 0);
        }
        // The old bitmap is deleted only after the control no longer holds it.
        DeleteObject(old);
    }
}

void ReleasePreviewPictures(PreviewPanel& panel) {
    ReleaseLevelshots(panel);
    for (PreviewPanel::Picture& picture : panel.pictures) {
        if (picture.bitmap) DeleteObject(picture.bitmap);
        picture.bitmap = nullptr;
    }
}

HBITMAP RenderPreviewPicture(HMODULE module, const std::string& name, UINT dpi) {
    HRSRC found = FindResourceW(module, Widen(name).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // A resource that cannot be locked, or is empty, gives nullptr.
    if (!bytes || size == 0) return nullptr;
    IPicture* picture = LoadPicture(std::string_view(static_cast<const char*>(bytes), size));
    if (!picture) return nullptr;

    OLE_XSIZE_HIMETRIC pictureWidth = 0;
    OLE_YSIZE_HIMETRIC pictureHeight = 0;
    picture->get_Width(&pictureWidth);
    picture->get_Height(&pictureHeight);
    // The natural size (HIMETRIC at 96 dots per inch), then the window's DPI.
    const int width = MulDiv(MulDiv(pictureWidth, 96, 2540), static_cast<int>(dpi), 96);
    const int height = MulDiv(MulDiv(pictureHeight, 96, 2540), static_cast<int>(dpi), 96);
    if (width <= 0 || height <= 0) {
        picture->Release();
        return nullptr;
    }

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = TopDownBitmapInfo(width, height, 24);
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // Halftone stretching smooths the picture when it is scaled away from its natural size.
        if (dpi != 96) SetStretchBltMode(memory, HALFTONE);
        // IPicture::Render takes the source in HIMETRIC, bottom-up.
        const HRESULT rendered =
            picture->Render(memory, 0, 0, width, height, 0, pictureHeight, pictureWidth, -pictureHeight, nullptr);
        // The bitmap is deselected before the memory DC is deleted, so the bitmap outlives it.
        SelectObject(memory, old);
        if (FAILED(rendered)) {
            // A failed render frees the bitmap, so the caller only ever gets nullptr or a drawn
            // picture.
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    picture->Release();
    return bitmap;
}
