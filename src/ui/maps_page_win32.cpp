/*
 * Ties the Maps tab's controls to the rotation lists and the preview panel. OnMapsPageMade must
 * run first, because it stores the list and note handles and the `maps` and `index` pointers that
 * the other three functions dereference. After that, each command is routed by its table entry. A
 * new rotation refills both lists, and a DPI change redraws the pictures.
 */
#include "ui/maps_page_win32.h"

#include "gamedata/map_catalogue.h"
#include "gui/list_scrolling_win32.h"
#include "platform/wide_text.h"
#include "ui/main_window_layout.h"

void OnMapsPageMade(MapsPage& page, const ControlSet& controls, const GameMapIndex& index, const MapList& maps,
                    const std::vector<std::string>& rotation, std::function<HWND(std::string_view name)> makePicture) {
    page.lists = {controls.Get("LoadedMaps"), controls.Get("SelectedMaps")};
    page.note = controls.Get("MapNote");
    // Only pointers are kept, so `maps` and `index` must live as long as the page is used.
    page.maps = &maps;
    page.index = &index;
    // Without a game folder the note keeps saying so.
    if (!index.baseEf.empty()) SetWindowTextW(page.note, Widen(FoundMapsNote(index)).c_str());
    FillMapLists(page.lists, rotation, maps);
    FitListScrolling(page.lists.LoadedMaps);
    page.preview.MapText = controls.Get("MapText");
    page.preview.MapText2 = controls.Get("MapText2");
    page.preview.makePicture = std::move(makePicture);
    // The page starts on the placeholder because no map has been clicked yet.
    ShowPreviewPicture(page.preview, kUnknownPicture);
}

void OnMapsPageCommand(MapsPage& page, HWND owner, const ControlSpec& entry, int code, HWND source,
                       std::vector<std::string>& rotation, bool ctfGame) {
    switch (CommandOf(entry)) {
        case MainWindowCommand::AddMap:
            if (code == BN_CLICKED) AddMapToRotation(owner, page.lists, rotation, ctfGame, *page.maps);
            break;
        case MainWindowCommand::RemoveMap:
            if (code == BN_CLICKED) RemoveMapFromRotation(page.lists, rotation);
            break;
        case MainWindowCommand::ShowPreview:
            // The label comes from whichever list sent the change, so a click in either list
            // previews the same way.
            if (code == LBN_SELCHANGE) ShowMapPreview(page.preview, SelectedLabel(source), *page.maps, page.index);
            break;
        default: break;
    }
}

void ShowRotation(MapsPage& page, const std::vector<std::string>& rotation) {
    FillMapLists(page.lists, rotation, *page.maps);
    // Refilling clears the selection, so the preview returns to the placeholder to match.
    ShowPreviewPicture(page.preview, kUnknownPicture);
}

void SetMapsPageDpi(MapsPage& page, UINT dpi) {
    SetPreviewDpi(page.preview, dpi);
    // The Map List's scrolling is fitted again, as it is when the page is made.
    FitListScrolling(page.lists.LoadedMaps);
}
