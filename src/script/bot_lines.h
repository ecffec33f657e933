#pragma once
// The bots of the line-up as the server script adds them: one line per bot
// after the map rotation, in the order the game's addbot server command takes
// its arguments:
//     addbot <bot name> <skill 1-5> <team> <class> <delay in ms> <shown name>
// Text arguments are quoted (the console keeps a quoted argument whole, and
// an empty one as empty): the team only in team games, the class always
// empty, the shown name empty to keep the bot's own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setup/server_settings.h"
#include "script/console_commands.h"
#include "script/left_out.h"
#include "setup/bot_lineup_rules.h"
#include "setup/server_setup.h"

// Appends one addbot line per entry of `bots`, in order, to `script`. Every
// entry's join delay must give JoinDelayMilliseconds a value; an entry whose
// does not is written with no delay.
void WriteBotLines(std::string& script, const std::vector<BotLineupEntry>& bots, GameType gameType);

// What an addbot command of a script is to the line-up: an entry, or the
// host's own command, kept as it stands (a value the line-up cannot take: a
// skill other than 1 to 5, a class, a delay that is no whole number of
// seconds, what the line-up would refuse to write, more words than addbot
// takes, no bot at all), or neither: a bot the game folder does not have
// (`isKnownBot`) is left out. Missing arguments take the game's own
// defaults: skill 4, no team, no delay.
struct BotLine {
    std::optional<BotLineupEntry> entry;
    bool kept = false;
};
BotLine ReadBotLine(const ConsoleCommand& command, const std::function<bool(std::string_view name)>& isKnownBot,
                    LeftOutLines& leftOut);
