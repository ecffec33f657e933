#pragma once
// The main window: the tabbed server settings, the map rotation lists and the
// ENGAGE! and Exit buttons. The settings live in a model the window owns;
// each page's controls are made the first time the page is shown.
#include <string>
#include <string_view>

#include <windows.h>

#include "setup/server_settings.h"

inline constexpr wchar_t kMainWindowCaption[] = L"Vexlar     rure2.0";
inline constexpr wchar_t kMainWindowClass[] = L"VexlarForm1";

// Creates the main window, hidden, and runs its load step: the start-up cue
// plays while the window is built, and this returns once both are done.
// Returns nullptr if it could not be created.
HWND LoadMainWindow(HINSTANCE instance);

// Shows the loaded main window as an ordinary window, "Server Type" tab in
// front and ENGAGE! focused.
void ShowMainWindow(HWND mainWindow);

// The control ID of a named control of the main window (e.g. "kick_text"),
// or 0 when there is no such control.
int MainWindowControlId(std::string_view name);

// The named control of a loaded main window, or nullptr. Its page is made
// (not shown) if it was never shown.
HWND MainWindowControl(HWND mainWindow, std::string_view name);

// The settings as the main window holds them now, for tests: ENGAGE! and
// Save… read the whole setup from the window's model themselves.
ServerSettings ReadServerSettings(HWND mainWindow);

// The rotation number the next added map would take: entries of SelectedMaps + 1.
int MainWindowNextMapSlot(HWND mainWindow);

// Opens the server script at `path` (UTF-8) in the loaded main window, as
// "Open…" does: its setup replaces the window's, and a message lists what was
// left out.
void OpenServerScriptInMainWindow(HWND mainWindow, const std::string& path);
