#pragma once
// The program's one message loop, with dialog keyboard navigation (Tab,
// arrow keys between option buttons, Alt+mnemonics) in every window.
// It sends kTurnPageMessage and kShortcutMessage (program_messages.h).
#include <windows.h>

#include "platform/program_messages.h"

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
