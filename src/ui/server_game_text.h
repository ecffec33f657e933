#pragma once
// What the server window says of the game a server plays: its game type and
// the game's modifications it reports on ("Capture The Flag, Disintegration").
#include <string>

#include "watch/server_status.h"

// The game type by the window's names (the game's free-for-all, 0, and its
// single-player type, 2, are Death Match), then each modification on by the
// game's name, in the game's menu order, joined by ", ". Empty when the
// server says neither.
std::string ServerGameText(const ServerStatus& status);
