/*
 * Refuses private-slot settings that would not work as shown, testing them in a fixed order and
 * returning the first message that applies. The counts are read with ConsoleInteger, as the game
 * reads them, so "3 slots" counts as 3.
 */
#include "setup/private_slots.h"

#include "setup/console_number.h"
#include "setup/setting_fields.h"
#include "setup/settings_refusal.h"

std::optional<std::string> PrivateSlotsRefusal(const ServerSettings& settings) {
    const long long slots = ConsoleInteger(settings.Private_Slots);
    const long long players = ConsoleInteger(settings.MaxPlayers);
    // Any typed text counts as a Private Client Password here. The Server Password counts only
    // when GameNeedsPassword says so, so a Server Password of "none" lets any Private Client
    // Password stand.
    const bool password = !settings.Private_Password.empty();
    if (password && slots <= 0)
        return "The Private Client Password keeps no slot: Private Slots is 0.\n\nSet Private Slots to the number of "
               "players' slots kept for those who know the password, or clear the password. " +
               std::string(kNothingWrittenNote);
    if (!password && slots > 0)
        return "Private Slots keeps " + std::to_string(slots) + (slots == 1 ? " slot" : " slots") +
               " for the Private Client Password, but no password is typed: nobody could use them as "
               "asked.\n\nType a Private Client Password or set Private Slots to 0. " + kNothingWrittenNote;
    // For example, Maximum Players 8 with Private Slots 8 is refused, since 8 >= 8, while 7
    // passes. Without a password this test is skipped, because the check above has already refused
    // any slots.
    if (password && slots >= players)
        return "Private Slots (" + std::to_string(slots) + ") must be fewer than Maximum Players (" +
               std::to_string(players) + "): the private slots are taken from the players' slots, and a player "
               "without the password could not join.\n\nLower Private Slots or raise Maximum Players. " +
               kNothingWrittenNote;
    // A client sends one password. The engine gives it a private slot when it
    // is the private password; the game then turns it away unless it is the
    // join password too (g_password, unless empty or "none").
    if (password && GameNeedsPassword(settings.Server_Password) && settings.Private_Password != settings.Server_Password)
        return "The Server Password and a different Private Client Password leave the private slots unusable: a "
               "player sends the game one password, and one that opens a private slot is then turned away for not "
               "being the Server Password.\n\nType the same password in both fields, or clear the Server Password "
               "or the Private Client Password. " +
               std::string(kNothingWrittenNote);
    return std::nullopt;
}
