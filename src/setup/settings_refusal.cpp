/*
 * Runs every check a setup must pass, in a fixed order, and returns the first refusal's message.
 * Characters the code page cannot carry are gathered from the settings and the bots' shown names
 * into one message; each later check ends the run on its own.
 */
#include "setup/settings_refusal.h"

#include "platform/ansi_text.h"
#include "setup/bot_lineup_rules.h"
#include "setup/daily_restart_time.h"
#include "setup/master_server.h"
#include "setup/private_slots.h"
#include "setup/rotation_rules.h"
#include "setup/server_port.h"
#include "setup/unwritable_settings.h"

std::optional<std::string> SetupRefusal(const ServerSetup& setup, EmptyRotation emptyRotation) {
    const ServerSettings& settings = setup.settings;
    // A character fits when the ANSI conversion of it alone is exact. The finders call this only
    // for characters at or above 0x80.
    const auto fits = [](std::string_view character) { return Utf8ToAnsiExact(character).has_value(); };
    std::vector<UnwritableSetting> unwritable = FindUnwritableSettings(settings, fits);
    // Bot names join the same list, so one message names every unwritable field: settings first,
    // then bots in line-up order.
    for (UnwritableSetting& bot : FindUnwritableBotNames(setup.bots, fits)) unwritable.push_back(std::move(bot));
    if (!unwritable.empty()) return UnwritableSettingsMessage(unwritable);
    if (std::optional<std::string> refusal = UnreadableSettingsRefusal(settings)) return refusal;
    if (std::optional<std::string> refusal = PrivateSlotsRefusal(settings)) return refusal;
    if (std::optional<std::string> refusal = ServerPortRefusal(settings.ServerPort)) return refusal;
    if (std::optional<std::string> refusal = MasterServerRefusal(settings)) return refusal;
    if (std::optional<std::string> refusal = DailyRestartRefusal(settings.dailyRestart)) return refusal;
    if (std::optional<std::string> refusal = BotLineupRefusal(settings, setup.bots)) return refusal;
    // Checked last, so with EmptyRotation::Written an empty rotation passes here.
    if (emptyRotation == EmptyRotation::Refused && setup.rotation.empty()) return kNoMapsSelectedMessage;
    return std::nullopt;
}
