// The level pictures' cache: keyed by the level's own files, damaged or stale files dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LevelThumbnails.h"
#include "engine/render/Image.h"
#include "game/state/LevelPictures.h"

namespace ws::test {
namespace {
namespace fs = std::filesystem;

// Works on a made-up content folder with two levels and a cache folder beside it. No engine runs:
// the pictures are plain one-colour images written by the tests.
class LevelThumbnailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the tests' folders apart. The seed can repeat between runs, so an
        // old folder is removed before use.
        root = fs::temp_directory_path() / ("thumbs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        write("content/scenes/Level1_1.json", R"({"objects": [{"name": "A"}]})");
        write("content/scenes/Level2_1.json", R"({"objects": [{"name": "B"}]})");
        // Level 1 alone gets a ground file, so a key must also be obtainable for a level without
        // one.
        write("content/terrain/Level1.png", "ground one");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // Builds a new object on each call, so keys compared across calls come from the files and the
    // renderer name, not from state kept in one object.
    LevelThumbnails thumbs(const std::string& renderer = "r1") const {
        return LevelThumbnails({root / "content", root / "cache", "", 2, renderer});
    }
    // The default size is the one the cache accepts; passing another makes a readable picture that
    // must still be turned down.
    void picture(const fs::path& file, int w = LevelThumbnails::kWidth, int h = LevelThumbnails::kHeight) {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(Image(w, h, {10, 20, 30, 255}).writePng(file.string()));
    }
    // Looks at every level once.
    static void lookAll(LevelThumbnails& t, LevelPictures& p) {
        // Three steps are enough for the two levels. The flag stays false here; the last test
        // passes true.
        for (int i = 0; i < 3; ++i) t.step(p, false);
    }
    fs::path root;
};

TEST_F(LevelThumbnailsTest, KeyFollowsTheLevelsOwnSceneAndGround) {
    const std::string one = thumbs().key(1), two = thumbs().key(2);
    EXPECT_EQ(one.size(), 16u);
    EXPECT_NE(one, two);
    EXPECT_EQ(thumbs().key(1), one) << "the same files, the same key";
    // Scene and ground are changed one after the other, with the key taken in between, so each is
    // shown to alter the key by itself.
    write("content/scenes/Level1_1.json", R"({"objects": [{"name": "A", "position": [0, 1, 0]}]})");
    const std::string edited = thumbs().key(1);
    EXPECT_NE(edited, one);
    EXPECT_EQ(thumbs().key(2), two) << "another level's picture stays";
    write("content/terrain/Level1.png", "ground one, reshaped");
    EXPECT_NE(thumbs().key(1), edited);
}

TEST_F(LevelThumbnailsTest, KeyFollowsWhatDrawsThePicture) {
    EXPECT_NE(thumbs("r2").key(1), thumbs("r1").key(1)) << "a new look keeps no old picture";
    EXPECT_EQ(thumbs("r2").key(1), thumbs("r2").key(1));
    EXPECT_EQ(LevelThumbnails::thisRenderer().size(), 16u);
}

TEST_F(LevelThumbnailsTest, AGoodPictureIsShownADamagedOneIsDroppedAndDrawnAgain) {
    auto t = thumbs();
    picture(t.file(1));
    fs::create_directories(root / "cache");
    // Starts with a real PNG signature, so a look at the first bytes would accept it; decoding the
    // picture is what fails.
    std::ofstream(t.file(2), std::ios::binary) << "\x89PNG\r\n\x1a\n truncated";
    LevelPictures p;
    lookAll(t, p);
    EXPECT_EQ(p.file(1), t.file(1).string());
    EXPECT_EQ(p.file(2), "") << "the tile keeps its plain look";
    EXPECT_FALSE(fs::exists(t.file(2))) << "a damaged picture is removed, to be drawn again";
    EXPECT_TRUE(fs::exists(t.file(1)));
}

TEST_F(LevelThumbnailsTest, APictureOfTheWrongSizeOrOfAnOldLevelIsNotShown) {
    auto t = thumbs();
    picture(t.file(1), 64, 64);
    // This picture is readable and of the right size, so the outdated key in its name is the one
    // reason to drop it.
    const fs::path old = root / "cache" / "Level2-0123456789abcdef.png";
    picture(old);
    LevelPictures p;
    lookAll(t, p);
    EXPECT_EQ(p.file(1), "");
    EXPECT_EQ(p.file(2), "");
    EXPECT_FALSE(fs::exists(t.file(1)));
    EXPECT_FALSE(fs::exists(old)) << "the picture of the level as it was goes";
    // Still 0 because no picture was handed over: both files were rejected.
    EXPECT_EQ(p.version(), 0u);
}

TEST_F(LevelThumbnailsTest, WithoutAProgramToDrawThemItStopsAfterLooking) {
    auto t = thumbs();
    LevelPictures p;
    lookAll(t, p);
    // Looking alone does not finish the work while pictures are missing; the next step, with the
    // flag set, lets it end without them.
    EXPECT_FALSE(t.done()) << "two pictures are missing";
    t.step(p, true);
    EXPECT_TRUE(t.done());
}

}  // namespace
}  // namespace ws::test
