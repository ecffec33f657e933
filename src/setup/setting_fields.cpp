/*
 * Holds the table of every setting row of the main window, and the functions that read, write and
 * place its values. Each row ties one or more control names to a ServerSettings member (typed
 * text) or to a flag or enum (a chosen option). It also says whether the value goes into the
 * script, onto the command line, into a comment line or onto lines of its own, and under which
 * condition. SettingValue and SetSettingValue turn a row into text and back, and ScriptValue and
 * CommentValue decide what is written. FindSettingField finds a row by control name, and SwitchOf
 * finds the row whose flag switches another one on.
 */
#include "setup/setting_fields.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/ascii_digits.h"

namespace {

using S = ServerSettings;
using K = SettingKind;
using W = WrittenWhen;
using G = Goes;
// Short names for the quoting of a value in the script specs below, where it follows the spacing
// text.
constexpr Quoting Bare = Quoting::Bare;
constexpr Quoting Quoted = Quoting::Quoted;

// Five lines have two spaces before the value: the game does not mind, and
// scripts written before keep their bytes.
constexpr SettingField kFields[] = {
    {.caption = "Server Title", .kind = K::Text, .controls = {"Server_Name"}, .member = &S::Server_Name,
     .goes = G::Script, .script = {"seta", "sv_hostname"}},
    {.caption = "Server Quote", .kind = K::Text, .controls = {"Server_Quote_Text"}, .member = &S::Server_Quote_Text,
     .goes = G::Script, .script = {"seta", "g_motd"}},
    {.caption = "Console Password", .kind = K::Text, .controls = {"Console_Password"}, .member = &S::Console_Password,
     .goes = G::Script, .script = {"seta", "rconpassword"}},
    // The engine keeps sv_privatePassword to itself; sv_privateClients, the
    // number of slots it opens, is public.
    {.caption = "Private Client Password", .kind = K::Text, .controls = {"Private_Password"},
     .member = &S::Private_Password, .goes = G::Script, .script = {"seta", "sv_privatePassword"}},
    {.caption = "Private Slots", .kind = K::Digits, .controls = {"Private_Slots"}, .member = &S::Private_Slots,
     .goes = G::Script, .script = {"seta", "sv_privateClients"}, .longest = 3},
    // The join password. The game sets g_needpass from it by itself.
    {.caption = "Server Password", .kind = K::Text, .controls = {"Server_Password"}, .member = &S::Server_Password,
     .goes = G::Script, .script = {"seta", "g_password"}},
    {.caption = "Game Type", .kind = K::GameType, .controls = {"Game1v1", "GameDM", "GameTeamDM", "GameCTF"},
     .goes = G::Script, .script = {"set", "g_gametype", " ", Bare}, .values = {"1", "2", "3", "4"}},
    // The game's modifications, written with "set" so that the game's own
    // configuration does not carry them into its next start.
    {.caption = "Assimilation", .kind = K::CheckBox, .controls = {"pModAssimilation"}, .flag = &S::pModAssimilation,
     .goes = G::Script, .script = {"set", "g_pModAssimilation", " ", Bare, W::Checked}},
    {.caption = "Specialties", .kind = K::CheckBox, .controls = {"pModSpecialties"}, .flag = &S::pModSpecialties,
     .goes = G::Script, .script = {"set", "g_pModSpecialties", " ", Bare, W::Checked}},
    {.caption = "Disintegration", .kind = K::CheckBox, .controls = {"pModDisintegration"},
     .flag = &S::pModDisintegration, .goes = G::Script, .script = {"set", "g_pModDisintegration", " ", Bare, W::Checked}},
    {.caption = "Elimination", .kind = K::CheckBox, .controls = {"pModElimination"}, .flag = &S::pModElimination,
     .goes = G::Script, .script = {"set", "g_pModElimination", " ", Bare, W::Checked}},
    {.caption = "Action Hero", .kind = K::CheckBox, .controls = {"pModActionHero"}, .flag = &S::pModActionHero,
     .goes = G::Script, .script = {"set", "g_pModActionHero", " ", Bare, W::Checked}},
    // The game keeps these two in its own configuration: written whenever they matter, default or not.
    {.caption = "Class Change Time", .kind = K::Digits, .controls = {"ClassChangeTime"}, .member = &S::ClassChangeTime,
     .switchedBy = &S::pModSpecialties, .goes = G::Script,
     .script = {"seta", "g_classChangeDebounceTime", " ", Quoted, W::SwitchedOn}, .longest = 6},
    {.caption = "Late Join Time", .kind = K::Digits, .controls = {"LateJoinTime"}, .member = &S::LateJoinTime,
     .switchedBy = &S::pModElimination, .orSwitchedBy = &S::pModAssimilation, .goes = G::Script,
     .script = {"seta", "g_noJoinTimeout", " ", Quoted, W::SwitchedOn}, .longest = 6},
    {.caption = "Maximum Players", .kind = K::Digits, .controls = {"MaxPlayers"}, .member = &S::MaxPlayers,
     .goes = G::Script, .script = {"seta", "sv_maxclients"}, .longest = 3},
    {.caption = "Minimum Players", .kind = K::Digits, .controls = {"MinPlayers"}, .member = &S::MinPlayers,
     .goes = G::Script, .script = {"seta", "bot_minplayers"}},
    {.caption = "Game Point Limit", .kind = K::Digits, .controls = {"GameMax"}, .member = &S::GameMax,
     .goes = G::Script, .script = {"seta", "fraglimit", " ", Bare}, .longest = 3},
    {.caption = "Game Time Limit", .kind = K::Digits, .controls = {"GameTime"}, .member = &S::GameTime,
     .goes = G::Script, .script = {"seta", "timelimit", " ", Bare}, .longest = 3},
    {.caption = "Weapon Enhancer", .kind = K::Digits, .controls = {"Quad_Text"}, .member = &S::Quad_Text,
     .goes = G::Script, .script = {"seta", "g_quadfactor", " ", Bare}, .longest = 2},
    {.caption = "Knockback", .kind = K::Digits, .controls = {"Knockback_Text"}, .member = &S::Knockback_Text,
     .goes = G::Script, .script = {"seta", "g_knockback"}, .longest = 5},
    // The game keeps it in its own configuration once set.
    {.caption = "Damage Multiplier", .kind = K::Digits, .controls = {"DamageMultiplier"},
     .member = &S::DamageMultiplier, .goes = G::Script, .script = {"seta", "g_dmgmult", " ", Quoted, W::UnlessDefault},
     .longest = 3},
    {.caption = "Force Player Respawn", .kind = K::YesNo, .controls = {"Player_Respawn_Yes", "Player_Respawn_No"},
     .flag = &S::Player_Respawn_Yes},
    {.caption = "Player Respawn Timelimit", .kind = K::Digits, .controls = {"Player_Respawn_Time"},
     .member = &S::Player_Respawn_Time,
     .switchedBy = &S::Player_Respawn_Yes, .goes = G::Script, .script = {"seta", "g_forcerespawn", " ", Quoted, W::ZeroWhenOff}},
    {.caption = "Seconds of Invulnerability", .kind = K::Digits, .controls = {"Ghost_Time"}, .member = &S::Ghost_Time,
     .switchedBy = &S::Player_Respawn_Yes, .goes = G::Script, .script = {"seta", "g_ghostRespawn", " ", Quoted, W::SwitchedOn}},
    {.caption = "Pre-Game Warmup", .kind = K::YesNo, .controls = {"warmup_yes", "warmup_no"}, .flag = &S::warmup_yes,
     .goes = G::Script, .script = {"seta", "g_doWarmup", " ", Bare}},
    {.caption = "Warmup Time", .kind = K::Digits, .controls = {"WarmupTime"}, .member = &S::WarmupTime,
     .switchedBy = &S::warmup_yes, .goes = G::Script, .script = {"seta", "g_warmup", " ", Bare, W::SwitchedOn},
     .longest = 4},
    {.caption = "Kick Inactive Players", .kind = K::YesNo, .controls = {"kick_yes", "kick_no"}, .flag = &S::kick_yes},
    {.caption = "Kick Players After", .kind = K::Digits, .controls = {"kick_text"}, .member = &S::kick_text,
     .switchedBy = &S::kick_yes, .goes = G::Script, .script = {"seta", "g_inactivity", " ", Bare, W::ZeroWhenOff}},
    {.caption = "Friendly Fire", .kind = K::YesNo, .controls = {"friendly_yes", "friendly_no"},
     .flag = &S::friendly_yes, .goes = G::Script, .script = {"seta", "g_friendlyfire"}},
    {.caption = "Auto-Join Players to Teams", .kind = K::YesNo, .controls = {"team_auto_join_yes", "team_auto_join_no"},
     .flag = &S::team_auto_join_yes, .goes = G::Script, .script = {"seta", "g_teamAutoJoin"}},
    {.caption = "Force Team Balance", .kind = K::YesNo, .controls = {"team_balance_yes", "team_balance_no"},
     .flag = &S::team_balance_yes, .goes = G::Script, .script = {"seta", "g_teamForceBalance", "  "}},
    // A race of the game folder's player models; "Any" (empty) writes nothing.
    {.caption = "Red Team Race", .kind = K::Text, .controls = {"RedTeamRace"}, .member = &S::RedTeamRace,
     .goes = G::Script, .script = {"set", "g_team_group_red", " ", Quoted, W::UnlessDefault}},
    {.caption = "Blue Team Race", .kind = K::Text, .controls = {"BlueTeamRace"}, .member = &S::BlueTeamRace,
     .goes = G::Script, .script = {"set", "g_team_group_blue", " ", Quoted, W::UnlessDefault}},
    {.caption = "Create a Server Log File", .kind = K::CheckBox, .controls = {"gamelogcheck"},
     .flag = &S::gamelogcheck},
    {.caption = "Server Log File", .kind = K::Text, .controls = {"GameLogText"}, .member = &S::GameLogText,
     .switchedBy = &S::gamelogcheck, .goes = G::Script, .script = {"seta", "g_log", "  ", Quoted, W::EmptyWhenOff}},
    {.caption = "Intermission Time", .kind = K::Digits, .controls = {"inter_time"}, .member = &S::inter_time,
     .goes = G::Script, .script = {"seta", "g_intermissionTime", "  "}, .longest = 3},
    {.caption = "Holo Intro", .kind = K::YesNo, .controls = {"holo_yes", "holo_no"}, .flag = &S::holo_yes,
     .goes = G::Script, .script = {"seta", "g_holoIntro", "  "}},
    {.caption = "Game Gravity", .kind = K::Digits, .controls = {"game_gravity"}, .member = &S::game_gravity,
     .goes = G::Script, .script = {"seta", "g_gravity", "  "}, .longest = 5},
    {.caption = "Adaptive Item Respawn", .kind = K::YesNo, .controls = {"adapt_respawn_yes", "adapt_respawn_no"},
     .flag = &S::adapt_respawn_yes, .goes = G::Script, .script = {"seta", "g_adaptrespawn"}},
    {.caption = "Weapon Respawn Time", .kind = K::Digits, .controls = {"weapon_respawn_time"},
     .member = &S::weapon_respawn_time, .goes = G::Script, .script = {"seta", "g_weaponrespawn"}, .longest = 3},
    {.caption = "Client Downloading", .kind = K::YesNo, .controls = {"download_yes", "download_no"},
     .flag = &S::download_yes, .goes = G::Script, .script = {"seta", "cl_allowDownload"}},
    // Shown on the window, written nowhere.
    {.caption = "Max Packets", .kind = K::Digits, .controls = {"MaxPackets"}, .member = &S::MaxPackets,
     .switchedBy = &S::download_yes, .longest = 3},
    {.caption = "Client Maximum Ping", .kind = K::Digits, .controls = {"Max_Ping"}, .member = &S::Max_Ping,
     .goes = G::Script, .script = {"seta", "sv_maxPing"}, .longest = 4},
    {.caption = "Client Minimum Ping", .kind = K::Digits, .controls = {"Min_Ping"}, .member = &S::Min_Ping,
     .goes = G::Script, .script = {"seta", "sv_minPing"}, .longest = 3},
    {.caption = "Write MaxRate", .kind = K::YesNo, .controls = {"write_max_yes", "write_max_no"},
     .flag = &S::write_max_yes},
    {.caption = "Server Max Rate", .kind = K::Digits, .controls = {"MaxRate"}, .member = &S::MaxRate,
     .switchedBy = &S::write_max_yes, .goes = G::Script, .script = {"seta", "sv_maxRate", " ", Quoted, W::SwitchedOn},
     .longest = 5},
    {.caption = "Write Server Memory Configuration", .kind = K::YesNo, .controls = {"memory_yes", "memory_no"},
     .flag = &S::memory_yes},
    // The engine's hunk: megabytes reserved for the server.
    {.caption = "Server Memory", .kind = K::Text, .controls = {"Memory"}, .member = &S::Memory,
     .switchedBy = &S::memory_yes, .goes = G::Script, .script = {"seta", "com_hunkmegs", " ", Quoted, W::SwitchedOn},
     .longest = 3},
    {.caption = "Allow Server Cheats", .kind = K::YesNo, .controls = {"Cheats_yes", "Cheats_no"},
     .flag = &S::Cheats_yes, .goes = G::Script, .script = {"seta", "sv_cheats"}},
    {.caption = "Pure Server", .kind = K::YesNo, .controls = {"Pure_yes", "Pure_No"}, .flag = &S::Pure_yes,
     .goes = G::Script, .script = {"seta", "sv_pure"}},
    {.caption = "Game Speed", .kind = K::Digits, .controls = {"gamespeed"}, .member = &S::gamespeed,
     .goes = G::Script, .script = {"seta", "g_speed"}, .longest = 4},
    {.caption = "Server Flood Protection", .kind = K::YesNo, .controls = {"flood_yes", "flood_no"},
     .flag = &S::flood_yes, .goes = G::Script, .script = {"seta", "sv_floodProtect"}},
    {.caption = "Password Needed", .kind = K::YesNo, .controls = {"needpass_yes", "needpass_no"},
     .flag = &S::needpass_yes, .goes = G::Script, .script = {"seta", "g_needpass"}},
    {.caption = "Allow Player Voting", .kind = K::YesNo, .controls = {"Vote_Yes", "Vote_No"}, .flag = &S::Vote_Yes,
     .goes = G::Script, .script = {"seta", "g_allowvote"}},
    {.caption = "Game Capture Limit", .kind = K::Digits, .controls = {"capture"}, .member = &S::capture,
     .goes = G::Script, .script = {"seta", "capturelimit", " ", Bare, W::CaptureTheFlag}, .longest = 3},
    {.caption = "Other Commands", .kind = K::Text, .controls = {"Other_Commands"}, .member = &S::Other_Commands,
     .goes = G::OwnLines},
    {.caption = "Other Commands once the first level is up", .kind = K::Text, .controls = {"Later_Commands"},
     .member = &S::Later_Commands, .goes = G::LinesAfterStart},
    // The game takes these from its command line, before it runs the script.
    {.caption = "Server Type", .kind = K::ServerKind, .controls = {"NonDedicated_Button", "Dedicated_button"},
     .goes = G::CommandLine, .comment = {"Server Type", "Non-Dedicated"}, .values = {"Non-Dedicated", "Dedicated"}},
    {.caption = "Server Port", .kind = K::Digits, .controls = {"ServerPort"}, .member = &S::ServerPort,
     .goes = G::CommandLine, .comment = {"Server Port", kDefaultServerPort}, .longest = 5},
    // Internet makes a dedicated server "dedicated 2", the one kind the game
    // announces to the master servers; LAN only leaves it "dedicated 1".
    {.caption = "Server Listing", .kind = K::YesNo, .controls = {"InternetServer", "LanServer"},
     .flag = &S::internetServer, .onlyWith = "Dedicated_button", .goes = G::CommandLine,
     .comment = {"Server Listing", "LAN only"}, .values = {"Internet", "LAN only"}},
    // The game's first master server. The community runs the ones that still
    // list the game's servers, so the host names one; empty keeps the game's own.
    {.caption = "Master Server", .kind = K::Text, .controls = {"MasterServer"}, .member = &S::MasterServer,
     .switchedBy = &S::internetServer, .goes = G::Script,
     .script = {"seta", "sv_master1", " ", Quoted, W::ListedUnlessEmpty}},
    // Not for the game: whether Vexlar watches the server it starts, which only
    // a dedicated server can be (a listen server is the host's own game window).
    {.caption = "Watch the server after ENGAGE!", .kind = K::CheckBox, .controls = {"WatchServer"},
     .flag = &S::watchServer, .onlyWith = "Dedicated_button", .goes = G::CommentLine,
     .comment = {"Watch Server", "No"}, .values = {"Yes", "No"}},
    // Not for the game either: the time of day at which Vexlar restarts the
    // watched server, on only while it is watched.
    {.caption = "Restart every day at", .kind = K::Text, .controls = {"DailyRestart"}, .member = &S::dailyRestart,
     .switchedBy = &S::watchServer, .goes = G::CommentLine, .comment = {"Daily Restart", ""}, .longest = 5},
};

// What each option of a row stands for.
std::array<std::string_view, 4> Values(const SettingField& field) {
    // A row with values of its own lists one per option. The others are Yes/No rows and check
    // boxes, whose first option (Yes, checked) stands for "1" and second for "0", with the two
    // spare places left empty.
    if (!field.values[0].empty()) return field.values;
    return {"1", "0"};
}

// The option of a row that is chosen now.
std::size_t ChosenOption(const SettingField& field, const ServerSettings& settings) {
    // The index picks from Values: Yes or checked is 0 and No or unchecked is 1. An enum counts in
    // declaration order, so GameTeamDM is 2 and reads "3", and Dedicated is 1 and reads
    // "Dedicated". Other kinds give 0.
    switch (field.kind) {
        case K::YesNo:
        case K::CheckBox: return settings.*field.flag ? 0 : 1;
        case K::GameType: return static_cast<std::size_t>(settings.gameType);
        case K::ServerKind: return static_cast<std::size_t>(settings.serverKind);
        default: return 0;
    }
}

}  // namespace

// The rows in table order, for callers that walk every field.
std::span<const SettingField> ServerSettingFields() { return kFields; }

// Built once, on first use, from the member initializers of ServerSettings. UnlessDefault compares
// against it.
const ServerSettings& DefaultSettings() {
    static const ServerSettings defaults;
    return defaults;
}

// A row with a member gives its text as typed. Any other row gives the value of its chosen option,
// for example "Internet" for Server Listing while internetServer is true.
std::string SettingValue(const SettingField& field, const ServerSettings& settings) {
    if (field.member) return settings.*field.member;
    return std::string(Values(field)[ChosenOption(field, settings)]);
}

// Returns whether the value was taken. A refused value leaves settings as they were.
bool SetSettingValue(const SettingField& field, ServerSettings& settings, std::string_view value) {
    if (field.member) {
        // A Digits row takes only text that IsDigits accepts and otherwise keeps its old text.
        // Text rows, Server Memory included, take any text, and length is left to FitsFieldLength.
        if (field.kind == K::Digits && !IsDigits(value))
            return false;
        settings.*field.member = std::string(value);
        return true;
    }
    const std::array<std::string_view, 4> values = Values(field);
    // An option row matches the text exactly against each option, stopping at the first empty one,
    // so a Yes/No row compares "1" and "0" only. For Game Type, "3" matches index 2 and sets
    // GameTeamDM.
    for (std::size_t i = 0; i < values.size() && !values[i].empty(); ++i) {
        if (values[i] != value) continue;
        switch (field.kind) {
            case K::YesNo:
            // For flags, option 0 sets true and any later option sets false.
            case K::CheckBox: settings.*field.flag = i == 0; break;
            case K::GameType: settings.gameType = static_cast<GameType>(i); break;
            case K::ServerKind: settings.serverKind = static_cast<ServerKind>(i); break;
            default: break;
        }
        return true;
    }
    // No option matched, as with "yes" for a row that takes "1" or "0", so nothing changes.
    return false;
}

bool FitsFieldLength(const SettingField& field, std::string_view value) {
    // Counts the text in UTF-16 code units against the row's longest. A longest of 0 means no
    // limit.
    if (field.longest == 0) return true;
    std::size_t units = 0;
    // Only lead and single bytes are counted: "é" (C3 A9) is one unit, and a four-byte sequence
    // starting at F0 or above is two. So "04:30" uses all five units that Daily Restart allows.
    for (unsigned char c : value) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        units += c >= 0xF0 ? 2 : 1;        // beyond the BMP: a surrogate pair
    }
    return units <= field.longest;
}

// True for the two rows of the host's own command lines: Other Commands, and the commands run once
// the first level is up.
bool IsCommandLines(const SettingField& field) { return field.goes == G::OwnLines || field.goes == G::LinesAfterStart; }

// Gives the text written after the row's variable in the script, or nullopt when the row writes no
// line, as with rows that go elsewhere.
std::optional<std::string> ScriptValue(const SettingField& field, const ServerSettings& settings) {
    if (field.goes != G::Script) return std::nullopt;
    // on is true when either switch of the row is set. A row with no switch is never on, which
    // matters only for the conditions that read it.
    const bool on = SwitchedOn(field, settings);
    switch (field.script.when) {
        case W::Always: break;
        // Writes the line only while a switch is set: Late Join Time appears with Elimination or
        // Assimilation on and is left out otherwise.
        case W::SwitchedOn:
            if (!on) return std::nullopt;
            break;
        // Keeps the line but writes 0, for example g_forcerespawn "0" while Force Player Respawn
        // is No.
        case W::ZeroWhenOff:
            if (!on) return "0";
            break;
        // Writes an empty value, so g_log is cleared when no log file is wanted.
        case W::EmptyWhenOff:
            if (!on) return "";
            break;
        // Only a Capture The Flag game gets capturelimit.
        case W::CaptureTheFlag:
            if (settings.gameType != GameType::GameCTF) return std::nullopt;
            break;
        // Written only for a dedicated Internet server with a typed address, the same condition
        // under which MasterServerRefusal checks it.
        case W::ListedUnlessEmpty:
            if (!ListedOnMasterServers(settings) || SettingValue(field, settings).empty()) return std::nullopt;
            break;
        // Reads the row's own flag, so each modification's line appears only while that
        // modification is on.
        case W::Checked:
            if (!(settings.*field.flag)) return std::nullopt;
            break;
        // Compared as text with the default: Damage Multiplier "1" and an empty team race write
        // nothing, while "01" differs from "1" and is written.
        case W::UnlessDefault:
            if (SettingValue(field, settings) == SettingValue(field, DefaultSettings())) return std::nullopt;
            break;
    }
    // The value as typed, or as the chosen option's text, never reformatted.
    return SettingValue(field, settings);
}

// Gives the value for a command-line or comment-line row, or nullopt when it equals the row's
// unless text. Port "27960", a Non-Dedicated server, Watch Server No and an empty Daily Restart
// all leave nothing, while port 27961 gives "27961".
std::optional<std::string> CommentValue(const SettingField& field, const ServerSettings& settings) {
    if (field.goes != G::CommandLine && field.goes != G::CommentLine) return std::nullopt;
    std::string value = SettingValue(field, settings);
    if (value == field.comment.unless) return std::nullopt;
    return value;
}

// Finds the first row that lists control among its controls, by a linear search. An empty name
// returns nullptr before the search, so it never matches any row.
const SettingField* FindSettingField(std::string_view control) {
    if (control.empty()) return nullptr;
    const auto found = std::find_if(std::begin(kFields), std::end(kFields), [control](const SettingField& field) {
        return std::find(field.controls.begin(), field.controls.end(), control) != field.controls.end();
    });
    return found == std::end(kFields) ? nullptr : &*found;
}

// Gives the row whose flag is the same member as the switch: the first switch (switchedBy), or the
// other (orSwitchedBy) when second is set. For Late Join Time that is Elimination, or Assimilation
// when second is true. A row without that switch, or a switch that no row shows, gives nullptr.
const SettingField* SwitchOf(const SettingField& field, bool second) {
    bool ServerSettings::*by = second ? field.orSwitchedBy : field.switchedBy;
    if (!by) return nullptr;
    for (const SettingField& row : kFields)
        if (row.flag == by) return &row;
    return nullptr;
}

// Either switch turns the row on, so Late Join Time is on with Assimilation alone. A row with
// neither switch is off.
bool SwitchedOn(const SettingField& field, const ServerSettings& settings) {
    return (field.switchedBy && settings.*field.switchedBy) || (field.orSwitchedBy && settings.*field.orSwitchedBy);
}

// The Internet choice counts only on a dedicated server, so a listen server with internetServer
// set is not listed.
bool ListedOnMasterServers(const ServerSettings& settings) {
    return settings.serverKind == ServerKind::Dedicated && settings.internetServer;
}

// An empty Server Password, or "none" in any letter case, means no join password, so "NONE" gives
// false and "secret" gives true.
bool GameNeedsPassword(std::string_view serverPassword) {
    return !serverPassword.empty() && !SameIgnoringCase(serverPassword, "none");
}
