#include "setup/settings_refusal.h"

#include "setup/bot_lineup_rules.h"
#include "setup/private_slots.h"
#include "setup/server_port.h"
#include "setup/unwritable_settings.h"
#include "platform/ansi_text.h"

std::optional<std::string> SettingsRefusal(const ServerSettings& settings, const std::vector<BotLineupEntry>& bots) {
    const auto fits = [](std::string_view character) { return Utf8ToAnsiExact(character).has_value(); };
    std::vector<UnwritableSetting> unwritable = FindUnwritableSettings(settings, fits);
    for (UnwritableSetting& bot : FindUnwritableBotNames(bots, fits)) unwritable.push_back(std::move(bot));
    if (!unwritable.empty()) return UnwritableSettingsMessage(unwritable);
    if (std::optional<std::string> refusal = PrivateSlotsRefusal(settings)) return refusal;
    if (std::optional<std::string> refusal = ServerPortRefusal(settings.ServerPort)) return refusal;
    if (std::string refusal = BotLineupRefusal(settings, bots); !refusal.empty()) return refusal;
    return std::nullopt;
}
