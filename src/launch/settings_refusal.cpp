/*
 * Runs the settings checks in a fixed order and returns the first refusal: characters the ANSI
 * code page cannot carry exactly, then private slots, then the server port. Nullopt means all
 * three passed.
 */
#include "launch/settings_refusal.h"

#include "launch/private_slots.h"
#include "launch/server_port.h"
#include "launch/unwritable_settings.h"
#include "platform/ansi_text.h"

std::optional<std::string> SettingsRefusal(const ServerSettings& settings) {
    const std::vector<UnwritableSetting> unwritable = FindUnwritableSettings(
        settings, [](std::string_view character) { return Utf8ToAnsiExact(character).has_value(); });
    if (!unwritable.empty()) return UnwritableSettingsMessage(unwritable);
    if (std::optional<std::string> refusal = PrivateSlotsRefusal(settings)) return refusal;
    return ServerPortRefusal(settings.ServerPort);
}
