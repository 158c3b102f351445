/*
 * Covers the ordinary behaviour of the preference store: values and their kinds survive closing
 * and even a killed process, keys may hold any text, and the file and its folders have a fixed
 * form. Most tests write through one store in an inner block, let it close there, and check
 * through a second store on the same folder. That way the values come from disk and not from the
 * first store's memory.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "engine/core/Log.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/TestFiles.h"

namespace ws {
namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    // Each call makes a new store on the same folder, so calling it again stands for restarting
    // the program.
    std::unique_ptr<PrefStore> open() { return PrefStore::open(dir.path()); }
    test::TempDir dir;
};

TEST_F(PrefStoreTest, ValuesSurviveReopen) {
    // The explicit length keeps all three characters; built from the literal alone, the string
    // would stop at the NUL.
    const std::string withNul("a\0b", 3);
    {
        auto store = open();
        store->setInt("best.canyon", 4210);
        store->setInt("low", INT_MIN);
        store->setInt("high", INT_MAX);
        store->setInt("zero", 0);
        store->setString("pilot", "Åsa \"the owl\" Ödegård");
        store->setString("nul", withNul);
        store->setInt("changed", 1);
        store->setInt("changed", 2);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("best.canyon"), 4210);
    EXPECT_EQ(store->getInt("low"), INT_MIN);
    EXPECT_EQ(store->getInt("high"), INT_MAX);
    // getInt gives 0 for an absent key too, so only hasKey can show that the zero was stored.
    EXPECT_TRUE(store->hasKey("zero"));
    EXPECT_EQ(store->getString("pilot"), "Åsa \"the owl\" Ödegård");
    EXPECT_EQ(store->getString("nul"), withNul);
    EXPECT_EQ(store->getInt("changed"), 2);
}

// synchronous=NORMAL must still keep every returned set when the process dies uncleanly.
TEST_F(PrefStoreTest, ReturnedSetSurvivesKilledProcess) {
    {
        // Closed before the fork, because an SQLite connection must not be carried into a child
        // process.
        auto store = open();
        store->setInt("before", 7);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::setQuiet(true);
        auto store = PrefStore::open(dir.path());
        for (int i = 1; i <= 50; ++i) store->setInt("run", i);
        store->setString("last", "written");
        ::kill(::getpid(), SIGKILL);  // no destructors, no close, no checkpoint
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child died from the kill. An exit by any other route would mean it never
    // finished its writes as intended.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Checked before the parent opens the store. A clean close removes the log, so its presence
    // shows that the values below have to be recovered from it.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "progress.db-wal")) << "the child should not have closed";

    auto store = open();
    EXPECT_EQ(store->getInt("before"), 7);
    EXPECT_EQ(store->getInt("run"), 50);
    EXPECT_EQ(store->getString("last"), "written");
}

struct KindCase {
    const char* name;
    void (*write)(PrefStore&);
    // Whether the key exists, which the two reads cannot tell: "zero", "empty_string" and "absent"
    // all read as 0 and "".
    bool has;
    int asInt;
    const char* asString;
};
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

// A key has one kind at a time and the last set decides it. Reading it as the other kind gives the
// default without converting: the string "42" reads as int 0, and the int 42 reads as "".
const KindCase kKindCases[] = {
    {"int", [](PrefStore& s) { s.setInt("k", 42); }, true, 42, ""},
    {"string", [](PrefStore& s) { s.setString("k", "42"); }, true, 0, "42"},
    {"int_then_string", [](PrefStore& s) { s.setInt("k", 5); s.setString("k", "five"); }, true, 0, "five"},
    {"string_then_int", [](PrefStore& s) { s.setString("k", "five"); s.setInt("k", 5); }, true, 5, ""},
    {"empty_string", [](PrefStore& s) { s.setString("k", std::string_view()); }, true, 0, ""},
    {"zero", [](PrefStore& s) { s.setInt("k", 0); }, true, 0, ""},
    {"absent", [](PrefStore& s) { s.setInt("other", 1); }, false, 0, ""},
};

class PrefStoreKindTest : public PrefStoreTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PrefStoreKindTest, ReadsBackByKindBeforeAndAfterReopen) {
    const KindCase& c = GetParam();
    // Run on both the writing store and a reopened one, so that memory and file must follow the
    // same rules; the text tells which of them failed.
    auto check = [&](PrefStore& store, const char* when) {
        EXPECT_EQ(store.hasKey("k"), c.has) << when;
        EXPECT_EQ(store.getInt("k"), c.asInt) << when;
        EXPECT_EQ(store.getString("k"), c.asString) << when;
    };
    {
        auto store = open();
        c.write(*store);
        check(*store, "in memory");
    }
    check(*open(), "after reopen");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefStoreKindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, KeysAreDataNotSql) {
    // Pasted into an SQL statement, the quote would end the literal and the rest would drop the
    // table. It comes back unchanged only if keys are passed as data.
    const std::string nasty = "x', 'int', 1); DROP TABLE prefs; --";
    {
        auto store = open();
        store->setString(nasty, "still here");
        // The empty string is a valid key like any other.
        store->setInt("", 3);
    }
    auto store = open();
    EXPECT_EQ(store->getString(nasty), "still here");
    EXPECT_EQ(store->getInt(""), 3);
}

TEST_F(PrefStoreTest, FileHasTheExpectedTableInWalMode) {
    {
        auto store = open();
        store->setInt("n", 12);
        store->setString("s", "text");
    }
    const auto db = dir.path() / "progress.db";
    // Compared as exact text, so any change to the table definition, even in spacing, fails here.
    EXPECT_EQ(test::runSqlite3(db, ".schema"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), "
              "value NOT NULL);\n");
    // WAL mode is recorded in the database file, so a separate program sees it after the store has
    // closed.
    EXPECT_EQ(test::runSqlite3(db, "PRAGMA journal_mode;"), "wal\n");
    // typeof shows how SQLite holds each value: the int must be a real integer and not its text
    // form.
    EXPECT_EQ(test::runSqlite3(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key;"),
              "n|int|integer|12\ns|string|text|text\n");
}

TEST_F(PrefStoreTest, CreatesMissingDataDirPrivate) {
    const auto dataDir = dir.path() / "share" / "wingsuit";
    auto store = PrefStore::open(dataDir);
    store->setInt("k", 1);
    // Both levels were missing, so the parent that was created on the way must be private as well,
    // not just the last folder.
    for (const auto& d : {dir.path() / "share", dataDir}) {
        struct stat st {};
        ASSERT_EQ(::stat(d.c_str(), &st), 0) << d;
        // The mask drops the file type bits and leaves the permissions, which must be owner only.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir / "progress.db"));
}

TEST(PrefStoreInMemory, KeepsValuesAndTouchesNoFile) {
    auto store = PrefStore::inMemory();
    store->setInt("a", 1);
    store->setString("b", "two");
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_EQ(store->getString("b"), "two");
    // A relative path, so this looks in the working directory of the test run.
    EXPECT_FALSE(std::filesystem::exists("progress.db"));
}

}  // namespace
}  // namespace ws
