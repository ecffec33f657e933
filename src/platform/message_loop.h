#pragma once
// The program's one message loop, with dialog keyboard navigation (Tab,
// arrow keys between option buttons, Alt+mnemonics) in every window.
#include <windows.h>

// Sent to a window for Ctrl+Tab, Ctrl+PageDown (wParam 1) and Ctrl+Shift+Tab,
// Ctrl+PageUp (wParam -1) pressed anywhere in it. A window with pages turns
// the page and returns nonzero; the key is then used up.
inline constexpr UINT kTurnPageMessage = WM_APP + 0x100;

// Sent to a window for Ctrl plus a letter key (wParam: the key, 'A' to 'Z')
// pressed anywhere in it. A window that has a command for it carries it out
// and returns nonzero; the key is then used up.
inline constexpr UINT kShortcutMessage = WM_APP + 0x101;

// Runs until the program ends; returns the exit code. Between messages it
// also waits for the handles given to NotifyWhenSignalled.
int RunMessageLoop();

// Once `handle` (a process, say) is signalled, `message` is posted to
// `window` with `wParam`, at once, by the message loop of this thread; the
// handle is then let go. The handle must stay open until then, or until
// StopNotifying. Nothing runs on another thread.
void NotifyWhenSignalled(HANDLE handle, HWND window, UINT message, WPARAM wParam);
void StopNotifying(HANDLE handle);

// Posts the messages of the handles signalled by now (the message loop does
// so by itself; for loops of one's own).
void PostSignalledNotifications();

// Handles every message already queued, then returns (for tests).
void PumpPendingMessages();

// Dispatches one retrieved message as the loop does.
void DispatchProgramMessage(MSG& msg);
