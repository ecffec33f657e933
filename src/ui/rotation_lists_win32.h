#pragma once
// The two list boxes of the Maps tab: LoadedMaps offers the catalogue,
// SelectedMaps shows the rotation in playing order. The rotation itself is
// kept by the caller; the lists show it.
#include <string>
#include <vector>

#include <windows.h>

#include "gamedata/map_list.h"

struct RotationLists {
    HWND LoadedMaps = nullptr;
    HWND SelectedMaps = nullptr;
};

// Fills both lists: the rotation in SelectedMaps, every label of `maps` on
// offer in LoadedMaps, nothing selected.
void FillMapLists(const RotationLists& lists, const std::vector<std::string>& rotation, const MapList& maps);

// A press of ">>": appends the map selected in LoadedMaps to the rotation, or
// tells the user (a message box owned by `owner`) why not.
void AddMapToRotation(HWND owner, const RotationLists& lists, std::vector<std::string>& rotation, bool ctfGame,
                      const MapList& maps);

// A press of "<<": deletes the selected rotation entry, at its position only;
// nothing is selected afterwards. Does nothing when nothing is selected.
void RemoveMapFromRotation(const RotationLists& lists, std::vector<std::string>& rotation);

// The label selected in a list box, or "" when none is.
std::string SelectedLabel(HWND list);

// Every entry of a list box, first to last.
std::vector<std::string> ListLabels(HWND list);
