// How long writing the server script takes: the settings lines and a full
// 29-map rotation, as one press of ENGAGE! writes them.
#include <benchmark/benchmark.h>

#include "launch/map_rotation.h"
#include "launch/server_config_script.h"
#include "maps/map_catalogue.h"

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

BENCHMARK_MAIN();
