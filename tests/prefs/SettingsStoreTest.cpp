/*
 * Checks the settings store, which keeps string values in settings.json, apart from the progress
 * database in the same folder. The tests reopen the store to prove that values were saved, feed it
 * damaged or partly unsuitable files, and block its folder. In each case the store must stay
 * usable and fall back to defaults or memory.
 */
#include "engine/prefs/SettingsStore.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "tests/prefs/TempDir.h"

namespace ws {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file when the
// function returns.
void writeAll(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(SettingsStore, KeepsValuesAcrossRunsInItsOwnFile) {
    test::TempDir dir;
    {
        auto s = SettingsStore::open(dir.path());
        EXPECT_FALSE(s->has("quality"));
        EXPECT_EQ(s->get("quality", "medium"), "medium");
        EXPECT_TRUE(s->set("quality", "low"));
        EXPECT_TRUE(s->set("quality", "high"));
        EXPECT_TRUE(s->set("camera_shake", "off"));
    }
    auto s = SettingsStore::open(dir.path());
    EXPECT_EQ(s->get("quality"), "high");
    EXPECT_EQ(s->get("camera_shake"), "off");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.json"));
    // A successful save must leave no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.tmp"));
}

TEST(SettingsStore, NeverTouchesTheProgressFile) {
    test::TempDir dir;
    {
        auto progress = PrefStore::open(dir.path());
        progress->setInt("Levelunlocked", 4);
    }
    SettingsStore::open(dir.path())->set("quality", "low");
    auto progress = PrefStore::open(dir.path());
    EXPECT_EQ(progress->getInt("Levelunlocked"), 4);
    // A key set through one store must not appear in the other, though both share the folder.
    EXPECT_FALSE(progress->hasKey("quality"));
}

TEST(SettingsStore, DamagedFileIsMovedAsideAndDefaultsApply) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Cut-off JSON, valid JSON of the wrong type and no text at all. Unlike the progress database,
    // an empty settings file counts as damaged.
    const Case cases[] = {{"truncated", "{\"quality\": \"hi"}, {"not an object", "[1, 2]"}, {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        writeAll(dir.path() / "settings.json", c.text);
        auto s = SettingsStore::open(dir.path());
        EXPECT_FALSE(s->has("quality"));
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            // rfind with position 0 matches only at the start, which makes it a prefix test.
            if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
                ++aside;
                EXPECT_EQ(readAll(e.path()), c.text);  // kept as it was
            }
        }
        EXPECT_EQ(aside, 1);
        EXPECT_TRUE(s->set("quality", "low"));
        EXPECT_EQ(SettingsStore::open(dir.path())->get("quality"), "low");
    }
}

TEST(SettingsStore, ValuesOfOtherKindsAreSkippedNotFatal) {
    test::TempDir dir;
    // A number and a null beside a string: the unsuitable entries read as absent, and the good one
    // next to them must survive.
    writeAll(dir.path() / "settings.json", R"({"quality": "low", "volume": 0.5, "x": null})");
    auto s = SettingsStore::open(dir.path());
    EXPECT_EQ(s->get("quality"), "low");
    EXPECT_FALSE(s->has("volume"));
}

TEST(SettingsStore, UnwritableFolderKeepsValuesInMemory) {
    test::TempDir dir;
    const auto blocked = dir.path() / "file";
    writeAll(blocked, "x");  // a file where the folder should be
    // No folder can be made below a regular file, whatever rights the test runs with.
    auto s = SettingsStore::open(blocked / "sub");
    // False reports that the value was not saved; it still takes effect for this run, as the next
    // line shows.
    EXPECT_FALSE(s->set("quality", "high"));
    EXPECT_EQ(s->get("quality"), "high");
}

}  // namespace
}  // namespace ws
