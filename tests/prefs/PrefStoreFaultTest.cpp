/*
 * Exercises the preference store when its file cannot be written, once through read-only files and
 * folders and once through a file size limit that imitates a full disk. In both, values must stay
 * readable from memory and a run of failures must log a single error. The full-disk tests go on to
 * lift the limit and check that a later set, a flush or closing the store writes what was held
 * back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/TestFiles.h"
#include "tests/prefs/Unprivileged.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// The comparison adds 1 for an error line and 0 for any other.
int errorCount(const LogCapture& log) {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.level == LogLevel::Error;
    return n;
}

// The store closes on return, so the seeded values are on disk before a case takes permissions
// away.
void seed(const fs::path& dataDir) {
    auto store = PrefStore::open(dataDir);
    store->setInt("a", 1);
    store->setString("name", "kept");
}

struct ReadOnlyCase {
    const char* name;
    // Prepares the tree under root; returns the data dir to open.
    fs::path (*prepare)(const fs::path& root);
    // True if prepare wrote the seed values; it decides what the first reads expect and whether
    // the file is compared afterwards.
    bool hasSeed;
};
void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

const ReadOnlyCase kReadOnlyCases[] = {
    {"folder_with_file",
     [](const fs::path& root) {
         seed(root);
         fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
         return root;
     },
     true},
    {"empty_folder",
     [](const fs::path& root) {
         fs::create_directory(root / "data");
         fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return root / "data";
     },
     false},
    {"file",
     [](const fs::path& root) {
         seed(root);
         fs::permissions(root / "progress.db", fs::perms::owner_read);
         return root;
     },
     true},
    {"folder_cannot_be_made",
     [](const fs::path& root) {
         // Root itself loses write permission, so not even the first missing level, "share", can
         // be created.
         fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
         return root / "share" / "wingsuit";
     },
     false},
};

class PrefStoreReadOnlyTest : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    test::TempDir dir;
};

TEST_P(PrefStoreReadOnlyTest, RunsOnMemoryValuesAndLogsOnce) {
    const ReadOnlyCase& c = GetParam();
    const fs::path dataDir = c.prepare(dir.path());
    const fs::path file = dir.path() / "progress.db";
    // Read before the store opens, to prove later that the forty failed sets changed no byte.
    // Seeded cases use the root as data dir, so this is the same file the store opens.
    const std::string fileBefore = c.hasSeed ? test::readFile(file) : "";
    {
        // Declared after the tree is prepared and before the store, so the store is opened, used
        // and destroyed within its lifetime. Permission bits alone would not stop a test run as
        // root.
        test::Unprivileged nobody(dir.path());
        LogCapture log;
        auto store = PrefStore::open(dataDir);
        EXPECT_EQ(store->getInt("a"), c.hasSeed ? 1 : 0);
        EXPECT_EQ(store->getString("name"), c.hasSeed ? "kept" : "");
        // 39 sets here and one string below all fail to reach the file, yet the count further down
        // must stay at 1.
        for (int i = 2; i <= 40; ++i) store->setInt("a", i);
        store->setString("new", "value");
        EXPECT_EQ(store->getInt("a"), 40);
        EXPECT_EQ(store->getString("new"), "value");
        EXPECT_EQ(errorCount(log), 1);
        // Either message is accepted, because the cases fail at different points: at the database
        // file or at making its folder.
        EXPECT_TRUE(log.contains(LogLevel::Error, (dataDir / "progress.db").string()) ||
                    log.contains(LogLevel::Error, "cannot create"));
    }
    if (c.hasSeed) {
        EXPECT_EQ(test::readFile(file), fileBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, PrefStoreReadOnlyTest, ::testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes every file write that grows a file fail, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error that the store can handle.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

class PrefStoreFullDiskTest : public ::testing::Test {
protected:
    // Size of the write-ahead log, which exists only while a store is open. Used as the limit, it
    // leaves existing bytes writable but refuses an append past the current end.
    rlim_t walSize() const { return static_cast<rlim_t>(fs::file_size(dir.path() / "progress.db-wal")); }
    test::TempDir dir;
};

TEST_F(PrefStoreFullDiskTest, FailedWritesStayInMemoryAndAreSavedWhenSpaceReturns) {
    auto store = PrefStore::open(dir.path());
    store->setInt("a", 1);
    LogCapture log;
    {
        FileSizeLimit full(walSize());
        store->setInt("a", 2);
        store->setInt("b", 3);
        store->setInt("a", 4);
        store->setString("s", "text");
        EXPECT_EQ(store->getInt("a"), 4);
        EXPECT_EQ(store->getInt("b"), 3);
        EXPECT_EQ(store->getString("s"), "text");
    }
    EXPECT_EQ(errorCount(log), 1);
    // The first failed key is the one named; the later failures add no line of their own.
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot save \"a\""));

    store->setInt("c", 5);
    // The four are a=2, b=3, a=4 and s. Overwriting "a" counts as a further failed write, though
    // only its last value, 4, has to be saved.
    EXPECT_TRUE(log.contains(LogLevel::Info, "works again after 4 failed writes"));
    EXPECT_EQ(errorCount(log), 1);

    store.reset();
    auto reopened = PrefStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("a"), 4);
    EXPECT_EQ(reopened->getInt("b"), 3);
    EXPECT_EQ(reopened->getString("s"), "text");
    EXPECT_EQ(reopened->getInt("c"), 5);
}

TEST_F(PrefStoreFullDiskTest, AFlushSavesWhatAFullDiskHeldBack) {
    auto store = PrefStore::open(dir.path());
    store->setInt("a", 1);
    {
        FileSizeLimit full(walSize());
        store->setInt("a", 2);
        // A false result means values are still waiting in memory, not that they were lost.
        EXPECT_FALSE(store->flush()) << "still no room";
    }
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->flush()) << "nothing left to save";
    // Read back while the first store still lives: the flush wrote it, not the close.
    EXPECT_EQ(PrefStore::open(dir.path())->getInt("a"), 2);
}

TEST_F(PrefStoreFullDiskTest, UnsavedValuesAreTriedAgainOnClose) {
    auto store = PrefStore::open(dir.path());
    store->setInt("a", 1);
    {
        FileSizeLimit full(walSize());
        store->setInt("a", 2);
    }
    // No set or flush follows the lifted limit, so destroying the store is the only chance left to
    // write a=2.
    store.reset();
    EXPECT_EQ(PrefStore::open(dir.path())->getInt("a"), 2);
}

}  // namespace
}  // namespace ws
