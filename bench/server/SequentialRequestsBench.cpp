// 1,000 sequential "/user/SyncUser" calls on one kept-alive connection against the real server
// (each a full write transaction).  SQLite always; PostgreSQL when POMEREL_BENCH_PG_URL names a
// database (bench/server/load.sh sets it).  Run: build/bench/server/server_sequential_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameClient.h"
#include "ServerProcess.h"

namespace {

using pomerel::test::GameClient;
using pomerel::test::ServerProcess;

void ThousandSyncs(benchmark::State& state, const std::string& db) {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
    char folder[] = "/tmp/pomerel-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string data = folder;
    {
        // An empty db selects a fresh SQLite file in the folder. The enclosing block destroys the
        // client and then the server before the folder is removed.
        ServerProcess server(db.empty() ? "sqlite:" + data + "/pomerel.db" : db, data);
        GameClient client(server.Port());
        // The process id in the name keeps runs apart when they share a database that outlives
        // them.
        const auto login = client.Login("Bench " + std::to_string(::getpid()), {{"coin", 1000000}});
        const auto session = login["sessionToken"].get<std::string>();
        const auto userId = login["user_packet"]["userID"].get<int64_t>();
        for (auto _ : state) {
            for (int i = 0; i < 1000; ++i) {
                // Even calls take a coin and odd ones give it back, so 1,000 calls add up to zero
                // and the balance does not drift between iterations.
                const auto answer = client.Call("/user/SyncUser", {{"sessionToken", session},
                                                                   {"userID", userId},
                                                                   {"requestID", GameClient::NewRequestId()},
                                                                   {"coinDiff", (i % 2) ? 1 : -1}});
                if (pomerel::test::StatusOf(answer) != 0) {
                    state.SkipWithError("a sync failed");
                    break;
                }
            }
        }
        // kIsRate divides by the measured time: 3 iterations in 6 seconds give 3000 / 6 = 500
        // requests per second.
        state.counters["requests_per_s"] =
            benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    std::filesystem::remove_all(data);
}

void BM_ThousandSyncsSqlite(benchmark::State& state) {
    ThousandSyncs(state, "");
}
// Wall time is what counts here, since this thread mostly waits for answers and its CPU time would
// leave that out.
BENCHMARK(BM_ThousandSyncsSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ThousandSyncsPostgres(benchmark::State& state) {
    const char* url = std::getenv("POMEREL_BENCH_PG_URL");
    // A variable that is set but empty is skipped too; passed on, it would run SQLite under the
    // PostgreSQL name.
    if (!url || !*url) {
        state.SkipWithError(
            "POMEREL_BENCH_PG_URL is not set (bench/server/load.sh starts a cluster and sets it)");
        return;
    }
    ThousandSyncs(state, url);
}
BENCHMARK(BM_ThousandSyncsPostgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
