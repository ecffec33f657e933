#pragma once
// vexlar.log beside vexlar.exe: what the program did while no one was there
// to click OK. Each entry starts with the local time.
#include <string>

// Appends `line`, after the time, as one line of vexlar.log.
void AppendToProgramLog(const std::string& line);

// Writes `text`, with the time, to the standard error and to vexlar.log,
// followed by an empty line: the failure of a start without a window.
void ReportWithoutWindow(const std::string& text);

// Writes `text` (UTF-8) to the standard output: to a file or pipe in the ANSI
// code page, to a console as it stands.
void WriteToStandardOutput(const std::string& text);
