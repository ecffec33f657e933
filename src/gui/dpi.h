#pragma once
// Dots per inch of a window and of the system, and window sizes for a client
// area at a given DPI. The per-monitor functions came with Windows 10; on
// older systems every window has the system's DPI.
#include <windows.h>

UINT SystemDpi();
UINT WindowDpi(HWND window);

// The outer size of a window whose client area is `clientWidth` x
// `clientHeight` pixels, with these styles, at `dpi`.
SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// Sizes `window` so that its client area is exactly `clientWidth` x
// `clientHeight` pixels at `dpi`, at `suggested`'s corner when given (without
// one, a window of that size already is left as it is).
void FitWindowToClient(HWND window, int clientWidth, int clientHeight, UINT dpi, const RECT* suggested);

// The system's message font for `dpi`.
LOGFONTW MessageFont(UINT dpi);
