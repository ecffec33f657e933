#pragma once
// The two list boxes of the Maps tab: LoadedMaps offers the catalogue,
// SelectedMaps is the rotation in playing order.
#include <string>
#include <vector>

#include <windows.h>

struct RotationLists {
    HWND LoadedMaps = nullptr;
    HWND SelectedMaps = nullptr;
    short NextMapSlot = 2;  // the rotation number the next added map takes (entries + 1)
};

// Fills both lists as the window's load step does: "Assimilation" alone in the
// rotation, every catalogue label on offer, nothing selected, NextMapSlot 2.
void SeedMapLists(RotationLists& lists);

// A press of ">>": appends the map selected in LoadedMaps to the rotation, or
// tells the user (a message box owned by `owner`) why not.
void AddMapToRotation(HWND owner, RotationLists& lists, bool ctfGame);

// A press of "<<": deletes the selected rotation entry, at its position only;
// nothing is selected afterwards. Does nothing when nothing is selected.
void RemoveMapFromRotation(RotationLists& lists);

// The label selected in a list box, or "" when none is.
std::string SelectedLabel(HWND list);

// Every entry of a list box, first to last.
std::vector<std::string> ListLabels(HWND list);
