#pragma once
// The program's own window messages, every WM_APP number in one place so
// that no two share one.
#include <windows.h>

// Server window: datagrams have arrived on the status socket.
inline constexpr UINT kDatagramsMessage = WM_APP + 1;

// Server window: the game's process of start number wParam has ended (see
// NotifyWhenSignalled in message_loop.h).
inline constexpr UINT kProcessEndedMessage = WM_APP + 2;

// Sent to a window for Ctrl+Tab, Ctrl+PageDown (wParam 1) and Ctrl+Shift+Tab,
// Ctrl+PageUp (wParam -1) pressed anywhere in it. A window with pages turns
// the page and returns nonzero; the key is then used up.
inline constexpr UINT kTurnPageMessage = WM_APP + 0x100;

// Sent to a window for Ctrl plus a letter key (wParam: the key, 'A' to 'Z')
// pressed anywhere in it. A window that has a command for it carries it out
// and returns nonzero; the key is then used up.
inline constexpr UINT kShortcutMessage = WM_APP + 0x101;

// Main window: sets the check of a locked option (wParam as BM_SETCHECK's),
// the program's way past the option's lock.
inline constexpr UINT kSetLockedCheckMessage = WM_APP + 0x102;
