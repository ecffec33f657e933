#pragma once
// The file choosers of "Open…" and "Save…": server scripts (*.cfg), starting
// in the game's BaseEF folder when it is known.
#include <optional>
#include <string>

#include <windows.h>

inline constexpr wchar_t kOpenChooserTitle[] = L"Open Server Script";
inline constexpr wchar_t kSaveChooserTitle[] = L"Save Server Script";

// The full path the user confirmed (UTF-8), nothing when cancelled. A chooser
// that cannot open is reported and counts as cancelled. `startFolder` may be
// empty. The Save chooser adds ".cfg" to a name without an extension and asks
// before replacing a file.
std::optional<std::string> ChooseServerScriptToOpen(HWND owner, const std::string& startFolder);
std::optional<std::string> ChooseServerScriptToSave(HWND owner, const std::string& startFolder);
