/*
 * Checks that WriteServerSettingsLines turns each ServerSettings field into exactly the script
 * lines expected of it. Default settings followed by a one-map rotation must match the fixture
 * script byte for byte. Every other case changes a few fields of default settings. It then
 * compares the written lines with the fixture's settings lines, after named lines are replaced,
 * dropped or followed by extra ones. Expectations come from the fixture, so each case lists only
 * what differs from the defaults, and a change with no edits must leave every line as it was.
 */
#include "script/server_script_parts.h"
#include "script/settings_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "script/map_rotation.h"
#include "support/temp_folder.h"

namespace {

// Splits on each CR LF and drops the separators, so text ending in CR LF gives one entry per line:
// "a\r\nb\r\n" gives {"a", "b"}, and empty text gives no lines. Text after the last CR LF is not
// returned and fails the check below, so a missing final line ending or a bare LF is caught.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // When the loop stops, start is just past the last CR LF, so it equals the size only if
    // nothing was left unsplit.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Holds only what WriteServerSettingsLines writes, with no rotation lines, so its split lines line
// up with DefaultSettingsLines.
std::string SettingsText(const ServerSettings& settings) {
    std::string script;
    WriteServerSettingsLines(script, settings);
    return script;
}

// The default settings lines (the default script without its two rotation lines).
std::vector<std::string> DefaultSettingsLines() {
    // The fixture is read afresh on each call. Cutting its last two lines leaves what
    // WriteServerSettingsLines produces for default settings, since the first test below shows
    // settings lines followed by the rotation make up the whole fixture.
    auto lines = SplitCrLf(ReadAll(VEXLAR_TEST_DATA "/script/fixtures/default_script.cfg"));
    lines.resize(lines.size() - 2);
    return lines;
}

// The default lines with each named line replaced by zero or more lines.
std::vector<std::string> Edited(const std::map<std::string, std::vector<std::string>>& edits) {
    // Each default line is looked up as a whole string. A match is replaced by its vector, so an
    // empty vector drops the line, and a vector starting with the same line keeps it and adds
    // lines after it.
    std::vector<std::string> result;
    std::size_t used = 0;
    for (const std::string& line : DefaultSettingsLines()) {
        auto edit = edits.find(line);
        if (edit == edits.end()) {
            result.push_back(line);
        } else {
            result.insert(result.end(), edit->second.begin(), edit->second.end());
            ++used;
        }
    }
    // used counts matched lines. A key that matches no default line leaves it short, and a key
    // matching two identical default lines pushes it over; either fails this check.
    EXPECT_EQ(used, edits.size()) << "an edit names a line the default script lacks";
    return result;
}

// Compares the whole text, line endings included, so the order and spacing of every line are fixed
// by the fixture.
TEST(ServerConfigScript, DefaultSettingsAndRotationGiveTheFortyLineFile) {
    std::string script;
    WriteServerSettingsLines(script, ServerSettings{});
    WriteMapRotation(script, {"Assimilation"});
    EXPECT_EQ(script, ReadAll(VEXLAR_TEST_DATA "/script/fixtures/default_script.cfg"));
}

// One row of the table below: name labels failures through SCOPED_TRACE, change is applied to
// default settings, and edits takes the form Edited expects, where an empty map means the default
// lines.
struct SettingsCase {
    const char* name;
    std::function<void(ServerSettings&)> change;
    std::map<std::string, std::vector<std::string>> edits;
};

// Each off case sets the field its switch guards to a non-default value and expects no edit,
// proving the field is not written while the switch is off. Extra lines go after the line used as
// the key: max rate then memory after sv_minPing, and the capture limit or master server after
// g_allowvote.
TEST(ServerConfigScript, EachSettingReachesItsLineExactly) {
    const std::vector<SettingsCase> cases = {
        {"respawn off drops the ghost line",
         [](ServerSettings& s) { s.Player_Respawn_Yes = false; s.Player_Respawn_Time = "9"; s.Ghost_Time = "9"; },
         {{"seta g_forcerespawn \"1\"", {"seta g_forcerespawn \"0\""}}, {"seta g_ghostRespawn \"5\"", {}}}},
        {"respawn time", [](ServerSettings& s) { s.Player_Respawn_Time = "3"; },
         {{"seta g_forcerespawn \"1\"", {"seta g_forcerespawn \"3\""}}}},
        {"warmup off", [](ServerSettings& s) { s.warmup_yes = false; s.WarmupTime = "77"; },
         {{"seta g_doWarmup 1", {"seta g_doWarmup 0"}}, {"seta g_warmup 10", {}}}},
        {"kick on", [](ServerSettings& s) { s.kick_yes = true; s.kick_text = "90"; },
         {{"seta g_inactivity 0", {"seta g_inactivity 90"}}}},
        {"kick off ignores its field", [](ServerSettings& s) { s.kick_text = "90"; }, {}},
        {"log on", [](ServerSettings& s) { s.gamelogcheck = true; },
         {{"seta g_log  \"\"", {"seta g_log  \"C:\\HOLOMATCH_LOG.TXT\""}}}},
        {"log off ignores its field", [](ServerSettings& s) { s.GameLogText = "D:\\other.txt"; }, {}},
        {"max rate on", [](ServerSettings& s) { s.write_max_yes = true; },
         {{"seta sv_minPing \"0\"", {"seta sv_minPing \"0\"", "seta sv_maxRate \"7000\""}}}},
        {"memory on", [](ServerSettings& s) { s.memory_yes = true; s.Memory = "6a"; },
         {{"seta sv_minPing \"0\"", {"seta sv_minPing \"0\"", "seta com_hunkmegs \"6a\""}}}},
        {"max rate and memory on, in that order",
         [](ServerSettings& s) { s.write_max_yes = true; s.memory_yes = true; s.MaxRate = "5000"; },
         {{"seta sv_minPing \"0\"",
           {"seta sv_minPing \"0\"", "seta sv_maxRate \"5000\"", "seta com_hunkmegs \"24\""}}}},
        {"off switches ignore their fields", [](ServerSettings& s) { s.MaxRate = "1"; s.Memory = "1"; }, {}},
        {"1 vs 1", [](ServerSettings& s) { s.gameType = GameType::Game1v1; s.capture = "5"; },
         {{"set g_gametype 2", {"set g_gametype 1"}}}},
        {"team death match", [](ServerSettings& s) { s.gameType = GameType::GameTeamDM; s.capture = "5"; },
         {{"set g_gametype 2", {"set g_gametype 3"}}}},
        {"capture the flag adds the capture limit", [](ServerSettings& s) { s.gameType = GameType::GameCTF; },
         {{"set g_gametype 2", {"set g_gametype 4"}},
          {"seta g_allowvote \"0\"", {"seta g_allowvote \"0\"", "seta capturelimit 0"}}}},
        {"emptied number fields keep the trailing space or the empty quotes",
         [](ServerSettings& s) { s.GameMax = ""; s.GameTime = ""; s.Quad_Text = ""; s.MaxPlayers = ""; s.game_gravity = ""; },
         {{"seta fraglimit 10", {"seta fraglimit "}},
          {"seta timelimit 0", {"seta timelimit "}},
          {"seta g_quadfactor 3", {"seta g_quadfactor "}},
          {"seta sv_maxclients \"8\"", {"seta sv_maxclients \"\""}},
          {"seta g_gravity  \"800\"", {"seta g_gravity  \"\""}}}},
        {"quotes and spaces kept as typed",
         [](ServerSettings& s) {
             // Values go between quotes as typed, with no escaping: inner quotes and outer spaces
             // stay, and a lone quote mark gives three quotes in a row.
             s.Server_Name = " My \"Best\" Server ";
             s.Server_Quote_Text = "";
             s.Console_Password = "se cret";
             s.Private_Password = "\"";
         },
         {{"seta sv_hostname \"Vexlar Server\"", {"seta sv_hostname \" My \"Best\" Server \""}},
          {"seta g_motd \"...Set Phasers to Full!\"", {"seta g_motd \"\""}},
          {"seta rconpassword \"\"", {"seta rconpassword \"se cret\""}},
          {"seta sv_privatePassword \"\"", {"seta sv_privatePassword \"\"\""}}}},
        {"private password and its slots",
         [](ServerSettings& s) { s.Private_Password = "pp"; s.Private_Slots = "2"; },
         {{"seta sv_privatePassword \"\"", {"seta sv_privatePassword \"pp\""}},
          {"seta sv_privateClients \"0\"", {"seta sv_privateClients \"2\""}}}},
        {"join password and the question that follows it",
         [](ServerSettings& s) { s.Server_Password = "j j"; s.needpass_yes = true; },
         {{"seta g_password \"\"", {"seta g_password \"j j\""}},
          {"seta g_needpass \"0\"", {"seta g_needpass \"1\""}}}},
        {"yes/no choices",
         [](ServerSettings& s) {
             // Chained assignment sets all five flags on this line to true. Each flag, here and on
             // the next two lines, is expected to change exactly one line between "0" and "1".
             s.friendly_yes = s.team_auto_join_yes = s.team_balance_yes = s.holo_yes = s.adapt_respawn_yes = true;
             s.Cheats_yes = s.Vote_Yes = s.needpass_yes = true;
             s.download_yes = s.Pure_yes = s.flood_yes = false;
         },
         {{"seta g_friendlyfire \"0\"", {"seta g_friendlyfire \"1\""}},
          {"seta g_teamAutoJoin \"0\"", {"seta g_teamAutoJoin \"1\""}},
          {"seta g_teamForceBalance  \"0\"", {"seta g_teamForceBalance  \"1\""}},
          {"seta g_holoIntro  \"0\"", {"seta g_holoIntro  \"1\""}},
          {"seta g_adaptrespawn \"0\"", {"seta g_adaptrespawn \"1\""}},
          {"seta sv_cheats \"0\"", {"seta sv_cheats \"1\""}},
          {"seta g_allowvote \"0\"", {"seta g_allowvote \"1\""}},
          {"seta g_needpass \"0\"", {"seta g_needpass \"1\""}},
          {"seta cl_allowDownload \"1\"", {"seta cl_allowDownload \"0\""}},
          {"seta sv_pure \"1\"", {"seta sv_pure \"0\""}},
          {"seta sv_floodProtect \"1\"", {"seta sv_floodProtect \"0\""}}}},
        {"number fields",
         [](ServerSettings& s) {
             // MaxPackets is changed with no edit listed, so this case passes only if that change
             // leaves every line as it was.
             s.MinPlayers = "4"; s.Knockback_Text = "123"; s.inter_time = "7"; s.weapon_respawn_time = "9";
             s.Max_Ping = "250"; s.Min_Ping = "20"; s.gamespeed = "400"; s.MaxPackets = "99";
         },
         {{"seta bot_minplayers \"0\"", {"seta bot_minplayers \"4\""}},
          {"seta g_knockback \"500\"", {"seta g_knockback \"123\""}},
          {"seta g_intermissionTime  \"2\"", {"seta g_intermissionTime  \"7\""}},
          {"seta g_weaponrespawn \"5\"", {"seta g_weaponrespawn \"9\""}},
          {"seta sv_maxPing \"500\"", {"seta sv_maxPing \"250\""}},
          {"seta sv_minPing \"0\"", {"seta sv_minPing \"20\""}},
          {"seta g_speed \"300\"", {"seta g_speed \"400\""}}}},
        {"the server kind is not in the script", [](ServerSettings& s) { s.serverKind = ServerKind::Dedicated; }, {}},
        {"a server listed on the internet names its master server last",
         [](ServerSettings& s) { s.serverKind = ServerKind::Dedicated; s.internetServer = true; s.MasterServer = "m:1"; },
         {{"seta g_allowvote \"0\"", {"seta g_allowvote \"0\"", "seta sv_master1 \"m:1\""}}}},
        {"an empty master server keeps the game's own",
         [](ServerSettings& s) { s.serverKind = ServerKind::Dedicated; s.internetServer = true; }, {}},
        {"a LAN server has no master server", [](ServerSettings& s) { s.serverKind = ServerKind::Dedicated; s.MasterServer = "m"; },
         {}},
        {"nor has a listen server", [](ServerSettings& s) { s.internetServer = true; s.MasterServer = "m"; }, {}},
    };
    // Each case starts from default ServerSettings, so cases cannot leak into one another, and
    // comparing vectors reports the first line that differs.
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSettings settings;
        c.change(settings);
        EXPECT_EQ(SplitCrLf(SettingsText(settings)), Edited(c.edits));
    }
}

}  // namespace
