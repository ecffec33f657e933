#pragma once
// "vexlar.exe --watch FILE": the dedicated server FILE describes, started as
// --engage starts it, then watched in the server window until that closes.
// A failure to start is reported as --engage reports it.
#include <string>

#include <windows.h>

// Returns the exit code: 0 once the window has closed, 1 when the server could not be started.
int RunWatchCommand(HINSTANCE instance, const std::string& file);
