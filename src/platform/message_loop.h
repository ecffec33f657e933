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

// Runs until the program ends; returns the exit code.
int RunMessageLoop();

// Handles every message already queued, then returns (for tests).
void PumpPendingMessages();

// Dispatches one retrieved message as the loop does.
void DispatchProgramMessage(MSG& msg);
