#pragma once
// ENGAGE! for a server that is watched: the Engage sequence as ever, and then
// the server window takes the main window's place instead of the program
// ending.
#include <string>
#include <vector>

#include <windows.h>

#include "launch/engage_sequence.h"
#include "ui/server_window.h"

// The server `settings`, `rotation` and `maps` describe, as the server window watches it once started.
WatchedServer WatchedServerOf(const ServerSettings& settings, const std::vector<std::string>& rotation,
                              const MapList& maps);

EngageOutcome EngageAndWatch(HWND mainWindow, HINSTANCE instance, const ServerSettings& settings,
                             const std::vector<std::string>& rotation, const MapList& maps,
                             const std::vector<BotLineupEntry>& bots);
