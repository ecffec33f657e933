#include "launch/private_slots.h"

#include <string_view>

namespace {

constexpr char kNothingDone[] = "Nothing was written and the server was not started.";

// A number field as the game reads it: leading blanks, a sign, then digits up
// to the first other character; nothing readable counts as 0. Capped far
// beyond any player count, so that a long run of digits cannot overflow.
long long GameNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        if (value < 1'000'000'000) value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

}  // namespace

std::optional<std::string> PrivateSlotsRefusal(const ServerSettings& settings) {
    const long long slots = GameNumber(settings.Private_Slots);
    const long long players = GameNumber(settings.MaxPlayers);
    const bool password = !settings.Private_Password.empty();
    if (password && slots <= 0)
        return "The Private Client Password keeps no slot: Private Slots is 0.\n\nSet Private Slots to the number of "
               "players' slots kept for those who know the password, or clear the password. " +
               std::string(kNothingDone);
    if (!password && slots > 0)
        return "Private Slots keeps " + std::to_string(slots) + (slots == 1 ? " slot" : " slots") +
               " for the Private Client Password, but no password is typed: nobody could use them as "
               "asked.\n\nType a Private Client Password or set Private Slots to 0. " + kNothingDone;
    if (password && slots >= players)
        return "Private Slots (" + std::to_string(slots) + ") must be fewer than Maximum Players (" +
               std::to_string(players) + "): the private slots are taken from the players' slots, and a player "
               "without the password could not join.\n\nLower Private Slots or raise Maximum Players. " +
               kNothingDone;
    return std::nullopt;
}
