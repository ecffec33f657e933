#pragma once
// The game folder window: the program's first window. Its load step finds the
// game folder (path.ini, the game's registry entry or a file chooser), records
// it and asks the user to confirm it; it hands over to the main window at once
// when the folder is already known.
#include <functional>

#include <windows.h>

inline constexpr wchar_t kGameFolderWindowCaption[] = L"Form2";
inline constexpr wchar_t kGameFolderWindowClass[] = L"VexlarForm2";
inline constexpr wchar_t kChooserTitle[] = L"Locate \"StvoyHM\" Executable";

// Control IDs of the window's controls.
enum GameFolderWindowControl : int {
    kFolderWindowPath = 101,
    kFolderWindowYes = 102,
    kFolderWindowNo = 103,
    kFolderWindowLabel1 = 104,
    kFolderWindowLabel2 = 105,
};

// What happens once the game folder is settled (known already, confirmed with
// Yes, or given up on): opens the program's next window and returns true, or
// tells the user (owner: the game folder window) why it could not.
using FolderConfirmed = std::function<bool(HWND owner)>;

// Settles the game folder. When path.ini already holds one, `confirmed` runs
// at once (owner: none) and no window is made; otherwise the game folder
// window is created, invisible, and runs its load step. Afterwards either
// this window asks its question or `confirmed` has run, or the program is
// ending (a WM_QUIT is queued) after telling the user why.
// False, with nothing left open, when the window itself could not be created;
// the user has been told.
bool LoadGameFolderWindow(HINSTANCE instance, FolderConfirmed confirmed);
