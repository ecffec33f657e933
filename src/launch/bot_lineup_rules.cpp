/*
 * Checks a bot line-up before ENGAGE! writes anything, and returns either one refusal message or
 * an empty string. BotLineupRefusal tests the bot count against Maximum Players first and stops
 * there if that test fails. Otherwise it walks every bot and gathers one line for each unfit shown
 * name or join delay, so a single message lists them all. ShownNameFits uses the same character
 * test as that walk.
 */
#include "launch/bot_lineup_rules.h"

#include <algorithm>

#include "launch/bot_lines.h"

namespace {

constexpr char kNothingWritten[] = "Nothing was written and the server was not started.";

// A number typed into a field, or -1 when it is empty or holds anything but digits.
long long FieldNumber(const NumberText& text) {
    if (text.empty()) return -1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = std::min(value * 10 + (c - '0'), 1000000000LL);
    }
    return value;
}

// The line-up entry as the messages name it.
std::string BotCaption(std::size_t at, const BotLineupEntry& bot) {
    return "Bot " + std::to_string(at + 1) + " (" + bot.name + ")";
}

// The cast to unsigned char lets bytes from 128 up pass, while bytes below a space, DEL and the
// three listed characters fail.
bool CannotCarry(unsigned char c) { return c < ' ' || c == 0x7f || c == '"' || c == ';' || c == '\\'; }

}  // namespace

std::string BotLineupRefusal(const ServerSettings& settings, const std::vector<BotLineupEntry>& bots) {
    // An empty line-up is never refused, whatever Maximum Players holds.
    if (bots.empty()) return {};
    const long long maxPlayers = FieldNumber(settings.MaxPlayers);
    // An unreadable Maximum Players counts as -1 and refuses any line-up. For example, 4 bots with
    // "4" are refused, while 4 bots with "5" pass.
    if (maxPlayers < 0 || static_cast<long long>(bots.size()) >= maxPlayers)
        return "The line-up holds " + std::to_string(bots.size()) + (bots.size() == 1 ? " bot" : " bots") +
               " and Maximum Players on the Players tab is " +
               (settings.MaxPlayers.empty() ? std::string("empty") : settings.MaxPlayers) +
               ": leave at least one place for a person.\n\nRemove bots or raise Maximum Players and press ENGAGE! "
               "again. " + kNothingWritten;
    std::string lines;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        const BotLineupEntry& bot = bots[i];
        if (!ShownNameFits(bot.shownName)) lines += "\n" + BotCaption(i, bot) + ", Shown Name:  a double quote, ; or \\ or a control character";
        if (!JoinDelayMilliseconds(bot.joinSeconds))
            lines += "\n" + BotCaption(i, bot) + ", Join After:  not a number of seconds up to " +
                     std::to_string(kLongestJoinSeconds);
    }
    if (lines.empty()) return {};
    return "These bots of the line-up hold what the server script cannot carry:\n" + lines +
           "\n\nChange them and press ENGAGE! again. " + kNothingWritten;
}

bool ShownNameFits(std::string_view shownName) {
    return std::none_of(shownName.begin(), shownName.end(),
                        [](char c) { return CannotCarry(static_cast<unsigned char>(c)); });
}
