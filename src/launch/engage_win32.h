#pragma once
// The Engage sequence on Windows: the real files, message boxes owned by
// `owner`, sound cues, process start and window closing.
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "launch/engage_sequence.h"

EngagePlatform WindowsEngagePlatform(HWND owner);

EngageOutcome Engage(HWND owner, const std::function<ServerSettings()>& readSettings,
                     const std::vector<std::string>& rotation);
