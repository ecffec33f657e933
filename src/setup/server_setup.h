#pragma once
// A whole server as the main window holds it and as a saved server script
// describes it: the settings, the map rotation and the bots that join.
#include <string>
#include <vector>

#include "setup/server_settings.h"

// The team a bot joins. Auto lets the game pick; outside team games no team is
// written whatever is chosen.
enum class BotTeam { Auto, Red, Blue };

// The bot skills the game's own server menu offers.
inline constexpr int kLowestBotSkill = 1;
inline constexpr int kHighestBotSkill = 5;

// One bot of the line-up, in joining order.
struct BotLineupEntry {
    std::string name;            // the game's own bot name, as addbot takes it
    int skill = 2;               // kLowestBotSkill to kHighestBotSkill
    BotTeam team = BotTeam::Auto;
    std::string shownName;       // the name shown in the game; empty keeps the bot's own
    NumberText joinSeconds = "0";  // seconds before it joins, digits as typed

    bool operator==(const BotLineupEntry&) const = default;
};

struct ServerSetup {
    ServerSettings settings;
    std::vector<std::string> rotation;  // Map List labels, first to last
    std::vector<BotLineupEntry> bots;   // in joining order

    bool operator==(const ServerSetup&) const = default;
};
