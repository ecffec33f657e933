#pragma once
#include <string>

// The folder of the running executable (UTF-8), as the system reports it:
// without a trailing backslash except at a drive root.
std::string ProgramFolder();
