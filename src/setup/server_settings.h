#pragma once
// Every value the server script is made of, one field per field of the main
// window and named after it. Values are UTF-8 text exactly as typed.
#include <string>

// A decimal number held as the text typed into its field; never parsed.
using NumberText = std::string;

// The game's own port.
inline constexpr char kDefaultServerPort[] = "27960";

enum class GameType { Game1v1, GameDM, GameTeamDM, GameCTF };

// Listen server (NonDedicated_Button, the user plays on it too) or dedicated.
enum class ServerKind { NonDedicated, Dedicated };

struct ServerSettings {
    std::string Server_Name = "Vexlar Server";
    std::string Server_Quote_Text = "...Set Phasers to Full!";
    std::string Console_Password;
    std::string Private_Password;   // sv_privatePassword, known to the server alone
    NumberText Private_Slots = "0";  // of MaxPlayers, the slots kept for those who know Private_Password
    std::string Server_Password;    // the join password, g_password
    bool needpass_yes = false;      // follows Server_Password: the game tells clients one is needed
    GameType gameType = GameType::GameDM;
    // The game's modifications (see game_modifications.h), each written only when on.
    bool pModAssimilation = false;
    bool pModSpecialties = false;
    bool pModDisintegration = false;
    bool pModElimination = false;
    bool pModActionHero = false;
    NumberText ClassChangeTime = "180";  // g_classChangeDebounceTime, with Specialties
    NumberText LateJoinTime = "120";     // g_noJoinTimeout, with Elimination or Assimilation
    NumberText MaxPlayers = "8";
    NumberText MinPlayers = "0";
    NumberText GameMax = "10";
    NumberText GameTime = "0";
    NumberText capture = "0";
    NumberText Quad_Text = "3";
    NumberText Knockback_Text = "500";
    NumberText DamageMultiplier = "1";  // g_dmgmult, written only when not 1
    bool Player_Respawn_Yes = true;
    NumberText Player_Respawn_Time = "1";
    NumberText Ghost_Time = "5";
    bool warmup_yes = true;
    NumberText WarmupTime = "10";
    bool kick_yes = false;
    NumberText kick_text = "60";
    bool friendly_yes = false;
    bool team_auto_join_yes = false;
    bool team_balance_yes = false;
    // The race each team must play (g_team_group_red, g_team_group_blue); empty: any.
    std::string RedTeamRace;
    std::string BlueTeamRace;
    bool Vote_Yes = false;
    bool gamelogcheck = false;
    std::string GameLogText = "C:\\HOLOMATCH_LOG.TXT";
    NumberText inter_time = "2";
    bool holo_yes = false;
    NumberText game_gravity = "800";
    bool adapt_respawn_yes = false;
    NumberText weapon_respawn_time = "5";
    bool download_yes = true;
    NumberText MaxPackets = "30";  // shown on the window, written nowhere
    NumberText Max_Ping = "500";
    NumberText Min_Ping = "0";
    bool write_max_yes = false;
    NumberText MaxRate = "7000";
    bool memory_yes = false;
    std::string Memory = "24";  // plain text: its field takes any character
    bool Cheats_yes = false;
    bool Pure_yes = true;
    NumberText gamespeed = "300";
    bool flood_yes = true;
    // The host's own console commands, lines apart (CR LF), written as they stand.
    std::string Other_Commands;
    // The host's own console commands that run once the first level is up
    // (addbot, say, kick…), lines apart, written after the rotation's start.
    std::string Later_Commands;
    ServerKind serverKind = ServerKind::NonDedicated;
    NumberText ServerPort = kDefaultServerPort;  // another goes on the command line
    // A dedicated server announced to the master servers, so that the game's
    // internet server browser lists it; otherwise it serves the LAN only.
    bool internetServer = false;
    // The master server it is announced to, "host" or "host:port"; empty keeps the game's own.
    std::string MasterServer;
    bool watchServer = false;  // a dedicated server is watched after ENGAGE! instead of the program ending
    // "HH:MM": the watched server is restarted each day at that local time; empty: never.
    std::string dailyRestart;

    bool operator==(const ServerSettings&) const = default;
};
