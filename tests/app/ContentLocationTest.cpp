/*
 * Builds small folder trees on disk and checks which content folder ContentLocation::find picks
 * for a given starting folder and optional override. Without an override it is expected to find
 * `share/wingsuit/content` beside the starting folder, or `content` inside it. Failure comes back
 * as text in `error`, not as an exception, so the tests read that field as well as the paths. The
 * trees live under one root, wiped before and after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "app/ContentLocation.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// A throwaway folder tree: an installed layout, and a build tree's.
class ContentLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at once; a leftover from an earlier
        // process with the same id is wiped next.
        root = fs::temp_directory_path() / ("ws-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes the least that these tests need to pass for game content: a folder holding a
    // build.json.
    void content(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": ["Splash"]})";
    }
    fs::path root;
};

TEST_F(ContentLocationTest, AnInstalledGameFindsItsShareFolder) {
    content(root / "share/wingsuit/content");
    fs::create_directories(root / "bin");
    ContentLocation c = ContentLocation::find(std::nullopt, root / "bin");
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.content, root / "share/wingsuit/content");
    EXPECT_TRUE(c.assetDirs.empty()) << "the installed content holds its sounds and font";
}

TEST_F(ContentLocationTest, ABuildTreeFindsTheContentBesideItAndItsGeneratedAssets) {
    content(root / "build/content");
    fs::create_directories(root / "build/generated");
    ContentLocation c = ContentLocation::find(std::nullopt, root / "build");
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.content, root / "build/content");
    EXPECT_EQ(c.assetDirs, std::vector<fs::path>{root / "build/generated"});
}

TEST_F(ContentLocationTest, TheOverrideWinsAndIsCheckedToo) {
    content(root / "share/wingsuit/content");
    content(root / "mine");
    // A valid installed folder exists too, so this shows the override being preferred and not
    // merely used for want of another.
    EXPECT_EQ(ContentLocation::find((root / "mine").string(), root / "bin").content, root / "mine");
    // A bad override is an error even though the installed content could have served.
    ContentLocation bad = ContentLocation::find((root / "nowhere").string(), root / "bin");
    EXPECT_NE(bad.error.find("no game content in " + (root / "nowhere").string()), std::string::npos) << bad.error;
}

TEST_F(ContentLocationTest, NoContentNamesEveryPlaceLookedAt) {
    fs::create_directories(root / "bin");
    ContentLocation c = ContentLocation::find(std::nullopt, root / "bin");
    EXPECT_NE(c.error.find((root / "share/wingsuit/content").string()), std::string::npos) << c.error;
    EXPECT_NE(c.error.find((root / "bin/content").string()), std::string::npos) << c.error;
    EXPECT_NE(c.error.find("--content"), std::string::npos) << c.error;
}

}  // namespace
}  // namespace ws
