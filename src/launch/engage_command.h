#pragma once
// "vexlar.exe --engage FILE": what ENGAGE! does, with the setup FILE holds and
// no window. Nothing waits for a click: a failure is written, with the time,
// to the standard error and to vexlar.log in the program folder.
#include <string>

// Returns the exit code: 0 once the server is started, 1 on any failure.
int RunEngageCommand(const std::string& file);

// Writes `text`, with the time, to the standard error and to vexlar.log.
void ReportWithoutWindow(const std::string& text);
