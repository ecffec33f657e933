#pragma once
#include <string>

// The running program's version as its version resource gives it:
// "major.minor.patch" (and ".build" when that is not 0); empty when the
// program carries no version resource.
std::string ProgramVersion();
