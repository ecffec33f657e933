#pragma once
// The script ENGAGE! writes for the window's defaults, written out by hand
// (tests/script/fixtures/default_script.cfg). Needs the test's VEXLAR_TEST_DATA.
#include <string>

#include "support/temp_folder.h"

inline std::string DefaultScript() { return ReadAll(VEXLAR_TEST_DATA "/script/fixtures/default_script.cfg"); }
