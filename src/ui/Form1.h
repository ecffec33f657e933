#pragma once
// The main window: the tabbed server settings, the map rotation lists and the
// ENGAGE! and Exit buttons.
#include <string_view>

#include <windows.h>

#include "launch/server_settings.h"

inline constexpr wchar_t kForm1Caption[] = L"Vexlar     rure2.0";
inline constexpr wchar_t kForm1Class[] = L"VexlarForm1";

// Creates the main window, hidden, and runs its load step (the start-up cue,
// then the map lists are filled). Returns nullptr if it could not be created.
HWND LoadForm1(HINSTANCE instance);

// Shows the loaded main window as an ordinary window, "Server Type" tab in
// front and ENGAGE! focused.
void ShowForm1(HWND form1);

// The control ID of a named control of the main window (e.g. "kick_text"),
// or 0 when there is no such control.
int Form1ControlId(std::string_view name);

// The named control of a loaded main window, or nullptr.
HWND Form1Control(HWND form1, std::string_view name);

// The settings as the main window's fields hold them now (read at ENGAGE!).
ServerSettings ReadServerSettings(HWND form1);

// The rotation number the next added map would take: entries of SelectedMaps + 1.
int Form1NextMapSlot(HWND form1);
