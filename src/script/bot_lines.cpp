#include "script/bot_lines.h"

#include <algorithm>

#include "platform/ansi_text.h"
#include "platform/ascii_case.h"
#include "platform/ascii_digits.h"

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
        const int skill = std::clamp(bot.skill, kLowestBotSkill, kHighestBotSkill);
        script += "addbot " + Quoted(bot.name) + " " + std::to_string(skill) + " " +
                  Quoted(TeamName(bot.team, gameType)) + " " + Quoted("") + " " +
                  std::to_string(JoinDelayMilliseconds(bot.joinSeconds).value_or(0)) + " " + Quoted(bot.shownName) +
                  "\r\n";
    }
}

BotLine ReadBotLine(const ConsoleCommand& command, const std::function<bool(std::string_view name)>& isKnownBot,
                    LeftOutLines& leftOut) {
    const std::vector<std::string>& args = command.args;
    auto arg = [&](std::size_t i) -> std::string_view { return i < args.size() ? args[i] : std::string_view(); };
    BotLine line;
    BotLineupEntry bot;
    bot.name = AnsiToUtf8(arg(1));
    if (bot.name.empty()) {
        line.kept = true;  // the game only says how addbot is used
        return line;
    }
    if (!isKnownBot(bot.name)) {
        leftOut.push_back({command.line, "bot " + bot.name + " is not in the game folder"});
        return line;
    }
    const std::string_view skill = arg(2);
    const std::string_view team = arg(3);
    const std::string_view delay = arg(5);
    bool fits = true;
    if (skill.empty()) bot.skill = 4;
    else if (skill.size() == 1 && skill[0] >= '0' + kLowestBotSkill && skill[0] <= '0' + kHighestBotSkill)
        bot.skill = skill[0] - '0';
    else fits = false;
    if (team.empty()) bot.team = BotTeam::Auto;
    else if (SameIgnoringCase(team, "red")) bot.team = BotTeam::Red;
    else if (SameIgnoringCase(team, "blue")) bot.team = BotTeam::Blue;
    else fits = false;
    if (!arg(4).empty()) fits = false;  // Vexlar sets no class
    // The delay is in milliseconds; the line-up counts whole seconds.
    if (delay.empty() || delay == "0") bot.joinSeconds = "0";
    else if (IsDigits(delay) &&
             delay.size() > 3 && delay.ends_with("000"))
        bot.joinSeconds = std::string(delay.substr(0, delay.size() - 3));
    else fits = false;
    bot.shownName = AnsiToUtf8(arg(6));
    // What the line-up would refuse to write does not fit it either.
    if (!ShownNameFits(bot.shownName) || !JoinDelayMilliseconds(bot.joinSeconds)) fits = false;
    // More words than addbot takes: the line as it stands says it best.
    if (args.size() > 7) fits = false;
    if (fits) line.entry = std::move(bot);
    else line.kept = true;
    return line;
}
