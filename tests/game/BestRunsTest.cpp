/*
 * Checks how the best run of each level is kept in bestruns.json. A run is put forward with offer,
 * which tells whether it replaced the stored one, and a later open of the same folder has to read
 * it back. A damaged file gives way to a new one, while a file of a newer version is not written
 * to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/state/BestRuns.h"
#include "tests/support/GameRun.h"

namespace ws {
namespace {

class BestRunsTest : public ::testing::Test {
protected:
    test::TempFolder folder{"best"};
    // Refers to the path held by folder, so folder has to be declared, and thus initialized,
    // first.
    const std::filesystem::path& dir = folder.path();
};

TEST_F(BestRunsTest, OnlyAFasterRunReplacesTheBestAndItOutlivesTheRun) {
    {
        // The block closes this store before the folder is opened again, so the later values come
        // from disk.
        auto best = BestRuns::open(dir);
        EXPECT_FALSE(best->best(3));
        EXPECT_TRUE(best->offer(3, {50.0f, 2}));
        EXPECT_FALSE(best->offer(3, {55.0f, 3}));  // slower, even with more stars
        // An equal time is refused too: only a strictly shorter one counts.
        EXPECT_FALSE(best->offer(3, {50.0f, 2}));
        EXPECT_TRUE(best->offer(3, {41.5f, 3}));
        EXPECT_TRUE(best->offer(7, {90.0f, 1}));
    }
    auto again = BestRuns::open(dir);
    ASSERT_TRUE(again->best(3));
    EXPECT_FLOAT_EQ(again->best(3)->time, 41.5f);
    EXPECT_EQ(again->best(3)->stars, 3);
    EXPECT_EQ(again->best(7)->stars, 1);
    EXPECT_FALSE(again->best(1));
    EXPECT_FALSE(std::filesystem::exists(dir / "bestruns.json.tmp"));
}

TEST_F(BestRunsTest, ADamagedFileIsMovedAsideAndANewerOneLeftAlone) {
    const struct {
        const char* text;
        bool kept;  // left in place, untouched
    } cases[] = {
        {"not json", false},
        {R"({"version":1,"levels":{"x":{"time":3,"stars":1}}})", false},
        {R"({"version":1,"levels":{"2":{"time":-3,"stars":1}}})", false},
        {R"({"version":1,"levels":{"2":{"stars":1}}})", false},
        {R"({"version":9,"levels":{}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Files set aside by the previous case would otherwise be counted below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "bestruns.json") << c.text;
        auto best = BestRuns::open(dir);
        EXPECT_FALSE(best->best(2));
        // This offer makes the store write, which is what would overwrite a newer file.
        best->offer(2, {10.0f, 3});
        std::ifstream in(dir / "bestruns.json");
        const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.kept) {
            EXPECT_EQ(now, c.text);
        } else {
            EXPECT_NE(now.find("\"2\""), std::string::npos);  // a fresh file with the new best
            int aside = 0;
            for (const auto& f : std::filesystem::directory_iterator(dir)) {
                // rfind with position 0 can match only at the start, so this tests for the prefix.
                aside += f.path().filename().string().rfind("bestruns.json.corrupt-", 0) == 0 ? 1 : 0;
            }
            EXPECT_EQ(aside, 1);
        }
    }
}

}  // namespace
}  // namespace ws
