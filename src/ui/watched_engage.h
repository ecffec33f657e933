#pragma once
// ENGAGE! for a server that is watched: the Engage sequence as ever, and then
// the server window takes the main window's place instead of the program
// ending.
#include <windows.h>

#include "launch/engage_sequence.h"

// `script` holds the parts AssembleServerScript gives for `setup`, its rotation's labels those of `maps`.
EngageOutcome EngageAndWatch(HWND mainWindow, HINSTANCE instance, const ServerSetup& setup, const MapList& maps,
                             const ScriptParts& script);
