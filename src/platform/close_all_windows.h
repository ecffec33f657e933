#pragma once
// The program ends when its last window closes. Every top-level window of the
// program calls EndProgramIfLastWindow from its WM_DESTROY.
#include <windows.h>

// Closes and discards every window of the program's own window classes, with
// the boxes and dialogs they own, one after the other, without asking; the
// program then ends with `exitCode`. Windows of other classes on the thread
// (the system's hidden helper windows of input methods, text services or
// COM) are left to their owners.
void CloseAllWindows(int exitCode = 0);

// Ends the message loop when `closing` is the last window of the program's own
// window classes left (system helper windows on the thread do not count).
void EndProgramIfLastWindow(HWND closing);
