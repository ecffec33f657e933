#pragma once
// The game folder window: the program's first window. Its load step finds the
// game folder (path.ini, the game's registry entry or a file chooser), records
// it and asks the user to confirm it; it hands over to the main window at once
// when the folder is already known.
#include <windows.h>

inline constexpr wchar_t kForm2Caption[] = L"Form2";
inline constexpr wchar_t kForm2Class[] = L"VexlarForm2";
inline constexpr wchar_t kChooserTitle[] = L"Locate \"StvoyHM\" Executable";

// Control IDs of the window's controls.
enum Form2Control : int {
    kForm2Path = 101,
    kForm2Yes = 102,
    kForm2No = 103,
    kForm2Label1 = 104,
    kForm2Label2 = 105,
};

// Creates the game folder window, invisible, and runs its load step
// (`Form_Load`). Afterwards either this window asks its question or the main
// window is open, or the program is ending (a WM_QUIT is queued) after telling
// the user why. False, with nothing left open, when the window itself could not
// be created; the user has been told.
bool LoadForm2(HINSTANCE instance);
