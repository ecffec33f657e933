#pragma once
// The preview panel of the Maps tab: one picture per map and the placeholder
// i_unknown, stacked at one place, of which at most one is visible, and the two
// text fields MapText and MapText2 under them. A picture is decoded the first
// time it is shown and then kept.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "gamedata/game_maps.h"
#include "gamedata/map_list.h"

// The picture control that shows the game's own levelshots.
inline constexpr std::string_view kLevelshotPicture = "i_levelshot";

struct PreviewPanel {
    struct Picture {
        std::string name;  // i_assimilation ... i_unknown: also the name of its JPEG resource
        HWND control = nullptr;
        HBITMAP bitmap = nullptr;  // decoded at `dpi`, once shown
    };
    HMODULE module = nullptr;  // holds the JPEG resources
    UINT dpi = 96;
    std::vector<Picture> pictures;
    HWND MapText = nullptr;
    HWND MapText2 = nullptr;
    // The game's levelshots by map file name, each read and decoded the
    // first time its map is shown; nullptr for a map the game has none of.
    std::map<std::string, HBITMAP> levelshots;
    // Makes the picture control `name` when a picture is first shown.
    std::function<HWND(std::string_view name)> makePicture;
};

// Shows the preview of the map listed as `label` in `maps`: the game's
// levelshot of it (from `index`) where the game has one, else its built-in
// picture; its title, and its recommendation or where it came from. Every
// other picture is hidden. A label of no map leaves every picture hidden and
// the texts as they were.
void ShowMapPreview(PreviewPanel& panel, std::string_view label, const MapList& maps, const GameMapIndex* index);

// Shows the picture `name` (decoding it if it was never shown) and hides the others.
void ShowPreviewPicture(PreviewPanel& panel, std::string_view name);

// Decoded pictures are for one DPI: drops them, and decodes the visible one again at `dpi`.
void SetPreviewDpi(PreviewPanel& panel, UINT dpi);

// Frees every decoded picture.
void ReleasePreviewPictures(PreviewPanel& panel);

// The JPEG resource `name` of `module` drawn at its natural size times
// dpi/96, or nullptr when it cannot be loaded. The caller deletes it.
HBITMAP RenderPreviewPicture(HMODULE module, const std::string& name, UINT dpi);
