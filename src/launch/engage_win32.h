#pragma once
// The Engage sequence on Windows: the real files, message boxes owned by
// `owner`, sound cues, process start and window closing.
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "launch/engage_sequence.h"
#include "gamedata/map_list.h"

EngagePlatform WindowsEngagePlatform(HWND owner);

// `rotation` holds labels of `maps`.
EngageOutcome Engage(HWND owner, const std::function<ServerSettings()>& readSettings,
                     const std::vector<std::string>& rotation, const MapList& maps = StockMapList(),
                     const std::vector<BotLineupEntry>& bots = {});
