#pragma once
// Private slots: of Maximum Players, the engine keeps Private Slots for the
// clients that give the Private Client Password. Slots that no password opens,
// a password that opens no slot, or slots that leave no room for anyone else
// would start a server that does not do what the window says, so ENGAGE!
// refuses them and says what to change. So does a Server Password with a
// different Private Client Password: a client sends one password, so one that
// opens a private slot fails the join password.
#include <optional>
#include <string>

#include "setup/server_settings.h"

// The message that refuses the private slots of `settings`, or nothing when
// they can be written as they are.
std::optional<std::string> PrivateSlotsRefusal(const ServerSettings& settings);
