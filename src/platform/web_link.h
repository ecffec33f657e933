#pragma once
#include <string>

#include <windows.h>

// The addresses of the About tab's two links, set when the program is built;
// an empty one makes its label do nothing.
inline constexpr char kWebAddress[] = VEXLAR_WEB_ADDRESS;
inline constexpr char kMailAddress[] = VEXLAR_MAIL_ADDRESS;

// Opens an address (web page, or "mailto:" address) with the desktop's default
// handler. Nothing happens, silently, when it is empty or nothing opens it.
void OpenAddress(HWND owner, const std::string& address);
