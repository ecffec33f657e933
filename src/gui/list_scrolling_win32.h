#pragma once
// A list box's own horizontal scrolling, sized to its widest entry, so that
// names wider than the list can be read whole.
#include <windows.h>

// Sets the list's scrolling width to its widest entry in its font (no bar when every entry fits).
void FitListScrolling(HWND list);
