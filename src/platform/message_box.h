#pragma once
#include <string>

#include <windows.h>

// Every message to the user: modal, OK only, no icon, titled "Vexlar".
void ShowVexlarMessage(HWND owner, const std::string& text);
