// How long writing the server script takes: the settings lines and a full
// 29-map rotation, as one press of ENGAGE! writes them. And how long opening
// one takes: a saved script with a full rotation and 16 bots (target: 2 ms),
// and a hand-written script of 1 MiB (target: 50 ms).
#include <benchmark/benchmark.h>

#include "script/server_script_file.h"
#include "script/server_script_reader.h"

#include "script/map_rotation.h"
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

// A saved setup: every setting, a 29-map rotation and 16 bots.
std::string FullSavedScript() {
    ServerSetup setup;
    setup.settings.ServerPort = "27961";
    for (int i = 0; i < 29; ++i) setup.rotation.emplace_back(MapCatalogue()[static_cast<std::size_t>(i) % 17].ListLabel);
    setup.settings.gameType = GameType::GameTeamDM;
    for (int i = 0; i < 16; ++i)
        setup.bots.push_back({"Bot" + std::to_string(i), 1 + i % 4, i % 2 ? BotTeam::Red : BotTeam::Blue,
                              "Crew " + std::to_string(i), "5"});
    return ServerScriptText(setup, StockMapList());
}

// A script of 1 MiB as a person writes one: comments, settings the game has
// and Vexlar does not keep, several commands to a line, odd spacing, quotes.
std::string HandWrittenScript() {
    const char* lines[] = {
        "// keep this server friendly\r\n",
        "seta sv_hostname   \"Night Shift ; server\"  // the name\r\n",
        "set g_motd Welcome aboard ; seta fraglimit 30\n",
        "seta sv_fps 20\r\n",
        "\tseta  g_gravity \"800\" /* default */\r\n",
        "bind x \"say hello; wait; say bye\"\r\n",
        "set d1 \"map hm_cam; set nextmap vstr d2\"; set d2 \"map hm_borg1; set nextmap vstr d1\"\r\n",
    };
    std::string script;
    for (std::size_t i = 0; script.size() < kLargestServerScript - 200; ++i) script += lines[i % std::size(lines)];
    script += "vstr d1\r\n";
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
