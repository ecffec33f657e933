#pragma once
// The Engage sequence on Windows: the real files, message boxes owned by
// `owner`, sound cues, process start and window closing.
#include <windows.h>

#include "launch/engage_sequence.h"

EngagePlatform WindowsEngagePlatform(HWND owner);

// `script` holds the parts AssembleServerScript gives for `setup`.
EngageOutcome Engage(HWND owner, const ServerSetup& setup, const ScriptParts& script);
