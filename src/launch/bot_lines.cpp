/*
 * Turns a bot lineup into the game's addbot script lines, one per entry, each ending in CR LF.
 * JoinDelayMilliseconds turns each entry's join delay from seconds text into milliseconds.
 */
#include "launch/bot_lines.h"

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

// Digits only: "12" gives 12000 and empty text gives 0, while any other character, or a running
// value above kLongestJoinSeconds, gives nothing.
std::optional<unsigned long> JoinDelayMilliseconds(const NumberText& seconds) {
    unsigned long value = 0;
    for (char c : seconds) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        if (value > kLongestJoinSeconds) return std::nullopt;
    }
    return value * 1000;
}

void WriteBotLines(std::string& script, const std::vector<BotLineupEntry>& bots, GameType gameType) {
    for (const BotLineupEntry& bot : bots) {
        // A skill of 7 is written as 4, and a join delay that does not parse is written as 0.
        script += "addbot " + Quoted(bot.name) + " " + std::to_string(std::clamp(bot.skill, 1, 4)) + " " +
                  Quoted(TeamName(bot.team, gameType)) + " " + Quoted("") + " " +
                  std::to_string(JoinDelayMilliseconds(bot.joinSeconds).value_or(0)) + " " + Quoted(bot.shownName) +
                  "\r\n";
    }
}
