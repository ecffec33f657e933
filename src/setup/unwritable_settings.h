#pragma once
// The server script is written in the system's ANSI code page. A setting with
// a character that the code page lacks cannot be written as typed (a password
// would silently become another one), so ENGAGE! refuses it and says which.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/server_settings.h"
#include "setup/server_setup.h"

struct UnwritableSetting {
    std::string caption;       // the field as the window names it
    std::string characters;    // the characters the code page lacks, UTF-8, each once, separated by spaces
};

// Every text setting with characters that `fits` (one UTF-8 character at a
// time) says the code page cannot hold, in the order of the script's lines.
std::vector<UnwritableSetting> FindUnwritableSettings(const ServerSettings& settings,
                                                      const std::function<bool(std::string_view character)>& fits);

// Likewise the shown names of the line-up's bots, in line-up order.
std::vector<UnwritableSetting> FindUnwritableBotNames(const std::vector<BotLineupEntry>& bots,
                                                      const std::function<bool(std::string_view character)>& fits);

// The message shown for them.
std::string UnwritableSettingsMessage(const std::vector<UnwritableSetting>& settings);
