/*
 * Checks what happens when the progress file is damaged or has a layout the store does not accept.
 * Each case puts such a file in a fresh folder and opens the store, which must rename the file and
 * its log to a time-stamped name, report that in one error line and start empty. Further tests
 * cover name clashes between moved files and the empty file, which counts as new and not as
 * damaged.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <map>

#include "engine/core/Log.h"
#include "engine/prefs/CorruptFile.h"
#include "engine/prefs/PrefStore.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/TestFiles.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
// The same table that the store creates. Cases that append a further table or a trigger to it
// therefore fail because of that extra object alone.
constexpr const char* kTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value NOT NULL);";

// Builds a WAL database and leaves its -wal behind, as a crash would.
void makeDatabase(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode=WAL;" + sql).c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // Closing the last connection normally copies the log into the database and deletes it.
    // Turning that off leaves the -wal file, so the test can check that it moves along with the
    // database.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// "20261223T064512Z"
bool isStamp(std::string_view s) {
    // Sixteen characters: eight date digits, T at index 8, six time digits and Z at index 15. The
    // size test comes first so that the indexing stays in range.
    if (s.size() != 16 || s[8] != 'T' || s[15] != 'Z') return false;
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

std::vector<std::string> errors(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogLine& l : log.lines()) {
        if (l.level == LogLevel::Error) lines.push_back(l.text);
    }
    return lines;
}

struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& dir);
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase kDamageCases[] = {
    {"garbage", [](const fs::path& dir) { test::writeFile(dir / "progress.db", std::string(3000, 'x')); }},
    {"garbage_with_side_files",
     [](const fs::path& dir) {
         test::writeFile(dir / "progress.db", "definitely not SQLite");
         test::writeFile(dir / "progress.db-wal", "old log");
         test::writeFile(dir / "progress.db-shm", "old index");
     }},
    {"truncated",
     [](const fs::path& dir) {
         {
             // The inner block closes the store before the file is measured and cut, so the rows
             // have left the log and sit in the main file.
             auto store = PrefStore::open(dir);
             for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'v'));
         }
         // 300 values of 200 bytes make at least 60,000 bytes. Cutting to 8192 is thus sure to
         // remove data the database still refers to.
         ASSERT_GT(fs::file_size(dir / "progress.db"), 32768u);
         fs::resize_file(dir / "progress.db", 8192);
     }},
    {"other_layout",
     [](const fs::path& dir) {
         // Valid SQLite with a table of the right name but without the kind column, so being
         // readable is not enough to be accepted.
         makeDatabase(dir / "progress.db", "CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('a','1');");
     }},
    {"other_table",
     [](const fs::path& dir) {
         makeDatabase(dir / "progress.db", std::string(kTable) + "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);");
     }},
    {"trigger",
     [](const fs::path& dir) {
         // The trigger would empty the table after each insert, so a store that accepted this file
         // would lose its values.
         makeDatabase(dir / "progress.db", std::string(kTable) +
                                               "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     }},
};

class PrefStoreDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    test::TempDir dir;
};

TEST_P(PrefStoreDamageTest, MovesFileAsideIntactAndStartsFresh) {
    GetParam().damage(dir.path());
    std::map<std::string, std::string> before;  // suffix -> bytes
    // Side files are recorded only where the case left them, so the later loop demands just those.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path p = dir.path() / (std::string("progress.db") + suffix);
        if (fs::exists(p)) before[suffix] = test::readFile(p);
    }
    // Taken before and after the open to bracket the stamp. Fixed-width digits, largest unit
    // first, make string order equal to time order.
    const std::string earliest = utcStamp(std::chrono::system_clock::now());

    LogCapture log;
    auto store = PrefStore::open(dir.path());
    const std::string latest = utcStamp(std::chrono::system_clock::now());

    const auto aside = test::namesStartingWith(dir.path(), "progress.db.corrupt-");
    ASSERT_FALSE(aside.empty());
    // The names are sorted, and a name comes before its longer forms, so the first one is the
    // database itself without -wal or -shm.
    const std::string moved = aside.front();
    const std::string stamp = moved.substr(std::string("progress.db.corrupt-").size());
    ASSERT_TRUE(isStamp(stamp)) << moved;
    EXPECT_GE(stamp, earliest);
    EXPECT_LE(stamp, latest);
    for (const auto& name : aside) {
        // The side files must carry the same stamp as the database, as SQLite finds a log by
        // adding -wal to the database's name.
        EXPECT_TRUE(name == moved || name == moved + "-wal" || name == moved + "-shm") << name;
    }
    for (const auto& [suffix, bytes] : before) {
        const fs::path p = dir.path() / (moved + suffix);
        ASSERT_TRUE(fs::exists(p)) << p;
        // The index is rebuilt by any reader; only the data and its log must be untouched.
        if (suffix != "-shm") {
            EXPECT_EQ(test::readFile(p), bytes) << suffix;
        }
    }

    const auto lines = errors(log);
    ASSERT_EQ(lines.size(), 1u);
    // The trailing space matters: without it the moved name, which also begins with progress.db,
    // would satisfy this check.
    EXPECT_NE(lines[0].find((dir.path() / "progress.db").string() + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find((dir.path() / moved).string()), std::string::npos) << lines[0];

    // Two of the damaged files hold a table that could have supplied rows; nothing from the old
    // file may show up in the new store.
    EXPECT_FALSE(store->hasKey("a"));
    store->setInt("fresh", 1);
    store.reset();
    LogCapture reopenLog;
    EXPECT_EQ(PrefStore::open(dir.path())->getInt("fresh"), 1);
    // The replacement must be accepted on the next open, or each start would move another file
    // aside.
    EXPECT_TRUE(errors(reopenLog).empty());
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both moves usually fall within one second and would get the same stamp, so the second has to
// find another name instead of overwriting the first.
TEST(PrefStoreDamage, SecondDamagedFileDoesNotReplaceTheFirst) {
    test::TempDir dir;
    test::writeFile(dir.path() / "progress.db", "first damaged file");
    // The temporary store is destroyed at the end of this statement, so the next line writes over
    // a closed file.
    PrefStore::open(dir.path())->setInt("k", 1);
    test::writeFile(dir.path() / "progress.db", "second damaged file");
    PrefStore::open(dir.path());

    const auto aside = test::namesStartingWith(dir.path(), "progress.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& name : aside) contents.push_back(test::readFile(dir.path() / name));
    // Sorted so that the test does not depend on which name holds which content.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST(PrefStoreDamage, TakenNamesGetANumber) {
    test::TempDir dir;
    // Occupy the names for the next few seconds, with and without -1.
    const auto now = std::chrono::system_clock::now();
    std::vector<std::string> taken;
    // Three seconds with two names each give six files, which covers a clock that ticks on before
    // the store picks its stamp.
    for (int s = 0; s < 3; ++s) {
        const std::string base = "progress.db.corrupt-" + utcStamp(now + std::chrono::seconds(s));
        for (const std::string& name : {base, base + "-1"}) {
            test::writeFile(dir.path() / name, name);
            taken.push_back(name);
        }
    }
    test::writeFile(dir.path() / "progress.db", "damaged");
    PrefStore::open(dir.path());

    for (const auto& name : taken) EXPECT_EQ(test::readFile(dir.path() / name), name);
    const auto aside = test::namesStartingWith(dir.path(), "progress.db.corrupt-");
    ASSERT_EQ(aside.size(), taken.size() + 1);
    // A plain stamp ends in Z, so the ending -2 can only be the number added after the bare name
    // and -1 were both found taken.
    const auto fresh = std::find_if(aside.begin(), aside.end(), [](const std::string& n) { return n.ends_with("-2"); });
    ASSERT_NE(fresh, aside.end());
    EXPECT_EQ(test::readFile(dir.path() / *fresh), "damaged");
}

// SQLite itself treats a file of zero bytes as a new database, so no error is logged and nothing
// is moved.
TEST(PrefStoreDamage, EmptyFileIsAFreshStore) {
    test::TempDir dir;
    test::writeFile(dir.path() / "progress.db", "");
    LogCapture log;
    PrefStore::open(dir.path())->setInt("k", 9);
    EXPECT_EQ(PrefStore::open(dir.path())->getInt("k"), 9);
    EXPECT_TRUE(errors(log).empty());
    EXPECT_TRUE(test::namesStartingWith(dir.path(), "progress.db.corrupt-").empty());
}

}  // namespace
}  // namespace ws
