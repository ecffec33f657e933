// How long writing the server script takes: the settings lines and a full
// 29-map rotation, as one press of ENGAGE! writes them. And how long opening
// one takes: a saved script with a full rotation, 16 bots and 200 of the
// host's own commands (target: 2 ms), and a hand-written script of 1 MiB with
// 20,000 of them (target: 50 ms).
#include <benchmark/benchmark.h>

#include "script/server_script_file.h"
#include "script/server_script_reader.h"

#include "script/map_rotation.h"
#include "script/server_script_parts.h"
#include "script/settings_lines.h"
#include "gamedata/map_catalogue.h"

static void BM_WriteServerSettingsLines(benchmark::State& state) {
    const ServerSettings settings;
    for (auto _ : state) {
        std::string script;
        WriteServerSettingsLines(script, settings);
        benchmark::DoNotOptimize(script);
    }
}
BENCHMARK(BM_WriteServerSettingsLines);

static void BM_WriteFullRotation(benchmark::State& state) {
    std::vector<std::string> labels;
    for (int i = 0; i < 29; ++i) labels.emplace_back(MapCatalogue()[static_cast<std::size_t>(i) % 17].ListLabel);
    for (auto _ : state) {
        std::string script;
        WriteMapRotation(script, labels);
        benchmark::DoNotOptimize(script);
    }
}
BENCHMARK(BM_WriteFullRotation);

namespace {

bool AnyBot(std::string_view) { return true; }

// A saved setup: every setting, a 29-map rotation, 16 bots and 200 other commands.
std::string FullSavedScript() {
    ServerSetup setup;
    setup.settings.ServerPort = "27961";
    for (int i = 0; i < 29; ++i) setup.rotation.emplace_back(MapCatalogue()[static_cast<std::size_t>(i) % 17].ListLabel);
    setup.settings.gameType = GameType::GameTeamDM;
    for (int i = 0; i < 16; ++i)
        setup.bots.push_back({"Bot" + std::to_string(i), 1 + i % 4, i % 2 ? BotTeam::Red : BotTeam::Blue,
                              "Crew " + std::to_string(i), "5"});
    for (int i = 0; i < 200; ++i)
        setup.settings.Other_Commands += (i ? "\r\n" : "") + std::string(i % 2 ? "seta sv_fps " : "// note ") + std::to_string(i);
    return ServerScriptText(setup, StockMapList());
}

// A script of 1 MiB as a person writes one: comments, settings the game has
// and Vexlar does not keep (20,000 such commands), several commands to a
// line, odd spacing, quotes, a rotation of variables of their own names.
std::string HandWrittenScript() {
    std::string script =
        "seta sv_hostname   \"Night Shift ; server\"  // the name\r\n"
        "set g_motd Welcome aboard ; seta fraglimit 30\n"
        "\tseta  g_gravity \"800\" /* default */\r\n"
        "set d1 \"map hm_cam; set nextmap vstr d2\"; set d2 \"map hm_borg1; set nextmap vstr d1\"\r\n";
    const char* others[] = {
        "// keep this server friendly, and its players too  \r\n",
        "seta sv_fps 20 ; seta g_spawnprotect 2000 // quick\r\n",
        "bind x \"say hello; wait; say bye\"  // a greeting  \r\n",
        "\tseta  bot_nochat \"1\" /* quiet bots */ // no chat\n",
    };
    // Each line 65 bytes, so that 16,000 lines make most of the mebibyte.
    for (std::size_t i = 0; i < 16000; ++i) {
        std::string line = others[i % std::size(others)];
        const std::size_t end = line.find_first_of("\r\n");
        line.insert(end, std::string(65 - line.size(), ' '));
        script += line;
    }
    script += "vstr d1\r\n";
    while (script.size() < kLargestServerScript - 60) script += "// the end of the evening's rotation, as planned\r\n";
    return script;
}

}  // namespace

static void BM_OpenSavedScript29MapsAnd16Bots(benchmark::State& state) {
    const std::string script = FullSavedScript();
    for (auto _ : state) {
        ServerScriptRead read = ReadServerScript(script, StockMapList(), AnyBot);
        benchmark::DoNotOptimize(read);
    }
    state.SetLabel("target <= 2 ms");
}
BENCHMARK(BM_OpenSavedScript29MapsAnd16Bots)->Unit(benchmark::kMillisecond);

static void BM_OpenHandWrittenScriptOf1MiB(benchmark::State& state) {
    const std::string script = HandWrittenScript();
    for (auto _ : state) {
        ServerScriptRead read = ReadServerScript(script, StockMapList(), AnyBot);
        benchmark::DoNotOptimize(read);
    }
    state.SetLabel("target <= 50 ms");
}
BENCHMARK(BM_OpenHandWrittenScriptOf1MiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
