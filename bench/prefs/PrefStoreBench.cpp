/*
 * Measures what single reads and writes of a preference store cost and what opening one costs,
 * with a bare SQLite commit for comparison. Each benchmark makes its own temporary folder,
 * prepares its data before the timed loop and times only the loop body. The folder object is
 * declared first so that it is destroyed last, after the store opened on it.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A folder on the real disk (not tmpfs would hide the cost of syncing).
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "ws-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string's own buffer, so path_ must be
        // taken from pattern after the call.
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        // The error_code overload reports failure through ec; the throwing one could let an
        // exception out of a destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("level." + std::to_string(i) + ".best");
    return out;
}

// Values change every time: writing an identical value would cost nothing.
void BM_SetIntChanging(benchmark::State& state) {
    BenchDir dir;
    auto store = ws::PrefStore::open(dir.path());
    int value = 0;
    for (auto _ : state) store->setInt("score", ++value);
}
BENCHMARK(BM_SetIntChanging);

void BM_SetStringChanging(benchmark::State& state) {
    BenchDir dir;
    auto store = ws::PrefStore::open(dir.path());
    std::string value = "pilot-0000000";
    int n = 0;
    for (auto _ : state) {
        // Index 6 is the first digit after "pilot-". Adding 1000000 keeps the number at seven
        // digits while n is below 9000000, so n = 1 gives "pilot-1000001" and the length does not
        // change.
        value.replace(6, 7, std::to_string(1000000 + ++n));
        store->setString("pilot", value);
    }
}
BENCHMARK(BM_SetStringChanging);

void BM_SetSameValue(benchmark::State& state) {
    BenchDir dir;
    auto store = ws::PrefStore::open(dir.path());
    // Written once untimed, so that the first timed write already repeats the stored value.
    store->setInt("score", 1);
    for (auto _ : state) store->setInt("score", 1);
}
BENCHMARK(BM_SetSameValue);

void BM_GetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = ws::PrefStore::open(dir.path());
    const auto names = keys(1000);
    for (std::size_t i = 0; i < names.size(); ++i) store->setInt(names[i], static_cast<int>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(names[i]));
        // Walks the keys in turn and wraps from 999 to 0, so the reads do not all hit one key.
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    BenchDir dir;
    auto store = ws::PrefStore::open(dir.path());
    const auto names = keys(1000);
    for (const auto& name : names) store->setString(name, "a typical short value");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getString(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_GetString);

// Start-up cost: open, integrity check, load every row.
void BM_OpenWithKeys(benchmark::State& state) {
    BenchDir dir;
    {
        // The inner block destroys the store before the timed loop opens the same folder again.
        auto store = ws::PrefStore::open(dir.path());
        for (const auto& name : keys(static_cast<int>(state.range(0)))) store->setInt(name, 1);
    }
    // The result is a temporary that dies with the statement, so each pass times closing as well
    // as opening.
    for (auto _ : state) benchmark::DoNotOptimize(ws::PrefStore::open(dir.path()));
}
BENCHMARK(BM_OpenWithKeys)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same commit done straight on SQLite with synchronous NORMAL (1) or FULL (2):
// what the store's durability setting costs.
void BM_RawCommitSynchronous(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "raw.db").c_str(), &db);
    const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::to_string(state.range(0)) +
                              "; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES('score', 'int', ?1) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_int(upsert, 1, ++value);
        // With no explicit transaction each step commits by itself. The first inserts the row and
        // later ones take the conflict branch, so the table stays at one row.
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        // A stepped statement must be reset before its parameter can be bound again.
        sqlite3_reset(upsert);
    }
    // sqlite3_close refuses a connection that still has unfinalized statements, so this comes
    // first.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawCommitSynchronous)->Arg(1)->Arg(2);

}  // namespace
