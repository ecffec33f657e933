// How long reading a status reply of a full server takes: 64 players, the
// most the game keeps (target: 0.1 ms). The window reads one every 5 seconds.
#include <benchmark/benchmark.h>

#include "support/status_replies.h"
#include "watch/server_status.h"

static void BM_ParseStatusReplyOf64Players(benchmark::State& state) {
    const std::string reply = StatusReply("^1Night ^7Shift", "hm_borg1", 64, 64);
    for (auto _ : state) {
        std::optional<ServerStatus> status = ParseStatusReply(reply);
        if (!status || status->players.size() != 64) state.SkipWithError("the reply was not read");
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_ParseStatusReplyOf64Players)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
