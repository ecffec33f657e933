#pragma once
// The class of a small window of the program: its icon, the arrow cursor and
// the dialog face colour behind its controls.
#include <windows.h>

// Registers the class `name` with `procedure`; true when it is registered,
// now or before.
bool RegisterProgramWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name);
