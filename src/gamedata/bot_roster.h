#pragma once
// The bots that the game's addbot can add, read as the game reads them: the
// blocks of scripts/bots.txt, then of every scripts/*.bot, each with a name
// (what addbot takes), a funname (what the game shows) and a model. Where a
// name is defined twice the first one loaded counts, names compared without
// case, as the game looks bots up.
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/game_maps.h"

// The longest bot name that is offered: the game keeps a player's name in 35
// characters.
inline constexpr std::size_t kLongestBotName = 35;

// The text of one bot file and where it came from: an archive's file name, or
// "scripts\<file>" for a loose file.
struct BotText {
    std::string text;
    std::string source;
};

// Whether addbot can take `name` as one argument of the server script and the
// game keeps it as given: printable ASCII without blanks, quotes, ";" or "\",
// 1 to kLongestBotName characters.
bool IsWritableBotName(std::string_view name);

// The roster of `texts`, in the game's loading order, sorted by shown name
// (any case). A bot whose name cannot be written is left out, and its file's
// source is added to `leftOutIn`.
void ListBots(const std::vector<const BotText*>& texts, std::vector<GameBot>& bots,
              std::vector<std::string>& leftOutIn);

// The Bots tab's note about the roster: how many bots were found and where,
// or, with none, where Vexlar looked; then the files that were skipped and
// where bots were left out.
std::string BotRosterNote(const GameMapIndex& index);

// The roster's bot named `name` (any case), or nullptr.
const GameBot* FindBot(const GameMapIndex& index, std::string_view name);
