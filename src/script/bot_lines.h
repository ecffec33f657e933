#pragma once
// The bots of the line-up as the server script adds them: one line per bot
// after the map rotation, in the order the game's addbot server command takes
// its arguments:
//     addbot <bot name> <skill 1-4> <team> <class> <delay in ms> <shown name>
// Text arguments are quoted (the console keeps a quoted argument whole, and
// an empty one as empty): the team only in team games, the class always
// empty, the shown name empty to keep the bot's own.
#include <optional>
#include <string>
#include <vector>

#include "setup/server_settings.h"
#include "setup/bot_lineup_rules.h"
#include "setup/server_setup.h"

// Appends one addbot line per entry of `bots`, in order, to `script`. Every
// entry's join delay must give JoinDelayMilliseconds a value; an entry whose
// does not is written with no delay.
void WriteBotLines(std::string& script, const std::vector<BotLineupEntry>& bots, GameType gameType);
