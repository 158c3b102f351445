// The writes of one event go in one transaction, and a store that could not be opened at
// start saves once the cause clears, naming the system's reason meanwhile.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/TestFiles.h"

namespace ws::test {
namespace {

std::string onDisk(const std::filesystem::path& dir, const std::string& key) {
    return runSqlite3(dir / "progress.db", "SELECT value FROM prefs WHERE key = '" + key + "';");
}

TEST(PrefStoreBatch, TheSetsOfOneEventReachTheFileTogetherAtItsEnd) {
    TempDir dir;
    auto store = PrefStore::open(dir.path());
    store->setInt("Totallevelsunlocked", 1);
    store->setInt("Totalcashavailable", 1000);
    {
        auto batch = store->batch();
        store->setInt("Totallevelsunlocked", 2);
        {
            auto inner = store->batch();  // nested: only the outermost end commits
            store->setInt("Totalcashavailable", 1500);
        }
        EXPECT_EQ(store->getInt("Totallevelsunlocked"), 2);  // reads see the new values at once
        EXPECT_EQ(onDisk(dir.path(), "Totallevelsunlocked"), "1\n");
        EXPECT_EQ(onDisk(dir.path(), "Totalcashavailable"), "1000\n");
    }
    EXPECT_EQ(onDisk(dir.path(), "Totallevelsunlocked"), "2\n");
    EXPECT_EQ(onDisk(dir.path(), "Totalcashavailable"), "1500\n");
}

TEST(PrefStoreReopen, AStoreThatCouldNotOpenSavesOnceTheCauseClears) {
    TempDir dir;
    const auto data = dir.path() / "data";
    writeFile(data, "a file where the folder should be");  // works as root too, unlike permissions
    LogCapture log;
    auto store = PrefStore::open(data);
    EXPECT_TRUE(log.contains(LogLevel::Error, "data is not a directory"));  // the real cause
    store->setInt("Totalcashavailable", 700);  // cannot open yet: kept in memory
    EXPECT_EQ(store->getInt("Totalcashavailable"), 700);
    std::filesystem::remove(data);
    store->setInt("Totallevelsunlocked", 3);  // opens now and saves both
    EXPECT_TRUE(log.contains(LogLevel::Info, "can be written again"));
    EXPECT_EQ(onDisk(data, "Totalcashavailable"), "700\n");
    EXPECT_EQ(onDisk(data, "Totallevelsunlocked"), "3\n");
    store.reset();
    EXPECT_EQ(PrefStore::open(data)->getInt("Totalcashavailable"), 700);
}

}  // namespace
}  // namespace ws::test
