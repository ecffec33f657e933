#pragma once
// The Maps tab: the Map List and the rotation with ">>" and "<<"
// (rotation_lists_win32), the preview of the map last clicked
// (preview_panel_win32) and the note on what the game folder holds. The
// rotation itself is kept by the caller; the page shows it and changes it, and
// carries out the commands of its own controls.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "gamedata/game_maps.h"
#include "gamedata/map_list.h"
#include "gui/control_set.h"
#include "gui/control_spec.h"
#include "ui/preview_panel_win32.h"
#include "ui/rotation_lists_win32.h"

struct MapsPage {
    RotationLists lists;   // found once when the page is made
    HWND note = nullptr;   // MapNote: what was looked through and found
    PreviewPanel preview;  // its pictures are made as they are first shown
    const MapList* maps = nullptr;        // what the Map List offers
    const GameMapIndex* index = nullptr;  // the game folder's levelshots
};

// The page's controls have just been made from the main window's table in
// `controls`: finds them once, says in the note what `index` holds (when a
// game folder was read), fills both lists from `maps` and the rotation and
// shows the placeholder picture. `makePicture` makes a picture control of the
// preview the first time it is shown.
void OnMapsPageMade(MapsPage& page, const ControlSet& controls, const GameMapIndex& index, const MapList& maps,
                    const std::vector<std::string>& rotation, std::function<HWND(std::string_view name)> makePicture);

// A notification from the page's control `source`, whose table entry is
// `entry`: ">>", "<<" or a click into either list. Message boxes are owned by
// `owner`; `ctfGame` says whether only Capture The Flag maps may be added.
void OnMapsPageCommand(MapsPage& page, HWND owner, const ControlSpec& entry, int code, HWND source,
                       std::vector<std::string>& rotation, bool ctfGame);

// Shows a new rotation (an opened script's): both lists filled again, nothing
// selected, and the placeholder picture.
void ShowRotation(MapsPage& page, const std::vector<std::string>& rotation);

// The pictures decoded again at `dpi`, and the Map List's scrolling fitted to it.
void SetMapsPageDpi(MapsPage& page, UINT dpi);
