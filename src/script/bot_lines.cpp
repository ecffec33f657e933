#include "script/bot_lines.h"

#include <algorithm>

namespace {

std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

const char* TeamName(BotTeam team, GameType gameType) {
    // Outside team games the game puts every bot in the one free team.
    if (gameType != GameType::GameTeamDM && gameType != GameType::GameCTF) return "";
    switch (team) {
        case BotTeam::Red: return "red";
        case BotTeam::Blue: return "blue";
        case BotTeam::Auto: return "";  // the game picks the smaller team
    }
    return "";
}

}  // namespace

void WriteBotLines(std::string& script, const std::vector<BotLineupEntry>& bots, GameType gameType) {
    for (const BotLineupEntry& bot : bots) {
        script += "addbot " + Quoted(bot.name) + " " + std::to_string(std::clamp(bot.skill, 1, 4)) + " " +
                  Quoted(TeamName(bot.team, gameType)) + " " + Quoted("") + " " +
                  std::to_string(JoinDelayMilliseconds(bot.joinSeconds).value_or(0)) + " " + Quoted(bot.shownName) +
                  "\r\n";
    }
}
