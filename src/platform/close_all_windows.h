#pragma once
// The program ends when its last window closes. Every top-level window of the
// program calls EndProgramIfLastWindow from its WM_DESTROY.
#include <windows.h>

// Closes and discards every top-level window of the program, one after the
// other, without asking; the program then ends.
void CloseAllWindows();

// Ends the message loop when `closing` is the last window of the program's own
// window classes left (system helper windows on the thread do not count).
void EndProgramIfLastWindow(HWND closing);
