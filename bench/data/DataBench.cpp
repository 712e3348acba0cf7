// What player-data writes cost: the settings file itself, and GameData's writes on top of it (a coin
// change is two reads and two writes; a win saves the 2001-level record and the dirty list).
//
//     build/bench/data/data_bench                      # settings file in the system's temp folder
//     POMEREL_BENCH_DIR=/some/disk build/bench/data/data_bench
//
// Argument 0 runs on the in-memory store, 1 on the SQLite settings file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/SqliteSettingsStore.h"
#include "foundation/KelSingleton.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SingletonRegistry.h"

namespace pomerel {
namespace {

namespace fs = std::filesystem;

class BenchFolder {
  public:
    BenchFolder() {
        const char* base = std::getenv("POMEREL_BENCH_DIR");
        std::string pattern =
            ((base ? fs::path(base) : fs::temp_directory_path()) / "pomerel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Installs a fresh store of the benchmark's kind and a fresh GameData on it.
struct Setup {
    explicit Setup(const benchmark::State& state) {
        if (state.range(0) == 0) {
            SettingsStore::Install(std::make_shared<MemorySettingsStore>());
        } else {
            SettingsStore::Install(SqliteSettingsStore::Open(folder.Path() / "settings.db"));
        }
        SingletonRegistry::ResetAllForTests();
        GameData::Instance().Touch();
    }
    ~Setup() {
        SingletonRegistry::ResetAllForTests();
        SettingsStore::Install(nullptr);
    }
    BenchFolder folder;
};

void StoreLabel(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "memory" : "sqlite");
}

void BM_SettingsSetInt(benchmark::State& state) {
    Setup setup(state);
    SettingsStore& store = SettingsStore::Current();
    int i = 0;
    for (auto _ : state) store.SetInt("COIN", ++i);
    StoreLabel(state);
}
BENCHMARK(BM_SettingsSetInt)->Arg(0)->Arg(1);

void BM_SettingsGetInt(benchmark::State& state) {
    Setup setup(state);
    SettingsStore& store = SettingsStore::Current();
    store.SetInt("COIN", 200);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("COIN", 0));
    StoreLabel(state);
}
BENCHMARK(BM_SettingsGetInt)->Arg(0)->Arg(1);

void BM_SettingsSetStageText(benchmark::State& state) {
    Setup setup(state);
    SettingsStore& store = SettingsStore::Current();
    std::string text = GameData::Instance().GetStagesJson();
    int i = 0;
    for (auto _ : state) {
        text[11] = static_cast<char>('0' + ++i % 10);  // a changed record each time, as after a win
        store.SetString("USER_STAGE", text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    StoreLabel(state);
}
BENCHMARK(BM_SettingsSetStageText)->Arg(0)->Arg(1);

void BM_GameDataSetCoin(benchmark::State& state) {
    Setup setup(state);
    GameData& data = GameData::Instance();
    int i = 0;
    for (auto _ : state) data.SetCoin(200 + (++i % 50));
    StoreLabel(state);
}
BENCHMARK(BM_GameDataSetCoin)->Arg(0)->Arg(1);

void BM_GameDataUseHammer(benchmark::State& state) {
    Setup setup(state);
    GameData& data = GameData::Instance();
    for (auto _ : state) data.SetItemHammer(data.ItemHammer() - 1);
    StoreLabel(state);
}
BENCHMARK(BM_GameDataUseHammer)->Arg(0)->Arg(1);

void BM_GameDataReadCoin(benchmark::State& state) {
    Setup setup(state);
    GameData& data = GameData::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(data.Coin());
    StoreLabel(state);
}
BENCHMARK(BM_GameDataReadCoin)->Arg(0)->Arg(1);

// A won level: best values, win count, record saved (about 12 KB), level listed for upload.
void BM_GameDataSetStage(benchmark::State& state) {
    Setup setup(state);
    GameData& data = GameData::Instance();
    int level = 0;
    for (auto _ : state) {
        level = level % 2000 + 1;
        data.SetStage(level, 1000 + level, 3, true);
    }
    StoreLabel(state);
}
BENCHMARK(BM_GameDataSetStage)->Arg(0)->Arg(1);

void BM_GameDataStageFingerprint(benchmark::State& state) {
    Setup setup(state);
    GameData& data = GameData::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(data.GetStageMD5());
}
BENCHMARK(BM_GameDataStageFingerprint)->Arg(0);

void BM_StageRecordWrite(benchmark::State& state) {
    Setup setup(state);
    const UserStage& record = GameData::Instance().GetUserStage();
    for (auto _ : state) benchmark::DoNotOptimize(record.ToJson());
}
BENCHMARK(BM_StageRecordWrite)->Arg(0);

void BM_StageRecordRead(benchmark::State& state) {
    Setup setup(state);
    const std::string text = GameData::Instance().GetStagesJson();
    for (auto _ : state) benchmark::DoNotOptimize(UserStage::FromJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StageRecordRead)->Arg(0);

// The price of the durability choice: one committed upsert at each synchronous level (0 OFF,
// 1 NORMAL, 2 FULL), WAL journal, on the same disk.
void BM_SqliteUpsertBySyncLevel(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.Path() / "sync.db").c_str(), &db);
    const std::string pragma =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::to_string(state.range(0)) +
        ";"
        "CREATE TABLE t(key TEXT PRIMARY KEY, value) WITHOUT ROWID;";
    sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO t VALUES('COIN', ?1) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1,
        &upsert, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(upsert, 1, ++i);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.SetLabel(state.range(0) == 0 ? "OFF" : state.range(0) == 1 ? "NORMAL" : "FULL");
}
BENCHMARK(BM_SqliteUpsertBySyncLevel)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace pomerel
