/*
 * Checks a bot line-up before a script is written, giving a refusal message or nothing.
 * BotLineupRefusal first compares the bot count with Maximum Players and returns that message
 * alone. Only a line-up that passes this gets its shown names and join delays checked, through
 * ShownNameFits and JoinDelayMilliseconds.
 */
#include "setup/bot_lineup_rules.h"


#include "setup/console_number.h"
#include "setup/settings_refusal.h"

namespace {

// The line-up entry as the messages name it.
std::string BotCaption(std::size_t at, const BotLineupEntry& bot) {
    // Counts from 1 for the user: index 0 reads "Bot 1 (…)".
    return "Bot " + std::to_string(at + 1) + " (" + bot.name + ")";
}

// Bytes 0x80 and above pass, so UTF-8 letters stay allowed.
bool CannotCarry(unsigned char c) { return c < ' ' || c == 0x7f || c == '"' || c == ';' || c == '\\'; }

}  // namespace

std::optional<std::string> BotLineupRefusal(const ServerSettings& settings, const std::vector<BotLineupEntry>& bots) {
    // An empty line-up is never refused, whatever Maximum Players holds.
    if (bots.empty()) return std::nullopt;
    // Maximum Players as the game reads it: empty or unreadable is 0.
    if (static_cast<long long>(bots.size()) >= ConsoleInteger(settings.MaxPlayers))
        return "The line-up holds " + std::to_string(bots.size()) + (bots.size() == 1 ? " bot" : " bots") +
               " and Maximum Players on the Players tab is " +
               (settings.MaxPlayers.empty() ? std::string("empty") : settings.MaxPlayers) +
               ": leave at least one place for a person.\n\nRemove bots or raise Maximum Players and press ENGAGE! "
               "again. " + kNothingWrittenNote;
    // Every bot is checked so one message lists all faults, and a bot can add two lines.
    std::string lines;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        const BotLineupEntry& bot = bots[i];
        if (!ShownNameFits(bot.shownName)) lines += "\n" + BotCaption(i, bot) + ", Shown Name:  a double quote, ; or \\ or a control character";
        if (!JoinDelayMilliseconds(bot.joinSeconds))
            lines += "\n" + BotCaption(i, bot) + ", Join After:  not a number of seconds up to " +
                     std::to_string(kLongestJoinSeconds);
    }
    if (lines.empty()) return std::nullopt;
    return "These bots of the line-up hold what the server script cannot carry:\n" + lines +
           "\n\nChange them and press ENGAGE! again. " + kNothingWrittenNote;
}

std::optional<unsigned long> JoinDelayMilliseconds(const NumberText& seconds) {
    unsigned long value = 0;
    for (char c : seconds) {
        // A sign or blank refuses too, and empty text skips the loop and gives 0.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // The check runs per digit, so value never passes 21474839 before the refusal: "2147483"
        // gives 2147483000 ms.
        if (value > kLongestJoinSeconds) return std::nullopt;
    }
    return value * 1000;
}

bool ShownNameFits(std::string_view shownName) {
    // The cast keeps bytes above 0x7f from turning negative and failing the below-space test.
    return std::none_of(shownName.begin(), shownName.end(),
                        [](char c) { return CannotCarry(static_cast<unsigned char>(c)); });
}
