/*
 * Checks how ClipFinder turns a clip name into a path: which names it takes, in what order it
 * looks, and what it refuses to return. The search tests lay out real folders with TempDir and
 * compare the result of find with an exact path or std::nullopt.
 */
#include "engine/audio/ClipFinder.h"

#include <gtest/gtest.h>

#include "tests/audio/TestClips.h"

namespace ws {
namespace {

TEST(ClipFinder, AcceptsOnlyPlainFileNames)
{
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"helicopter", true},   {"flight_glide", true}, {"music-1", true}, {"Click 2", true},
        {"hit.wav", true},      {"", false},            {"../secret", false}, {"..", false},
        {".hidden", false},     {"a/b", false},         {"a\\b", false},   {"/etc/passwd", false},
        {"name\nnext", false},  {"$(rm)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipFinder::isPlainName(c.name), c.plain) << c.name;
}

TEST(ClipFinder, SearchesFoldersInOrderAndWavBeforeOgg)
{
    test::TempDir generated, content;
    test::writeWav(generated.path() / "wind.wav", {});
    test::writeWav(content.path() / "wind.wav", {});
    test::writeWav(content.path() / "ring.ogg", {});  // found by name, whatever is inside
    test::writeWav(content.path() / "ring.wav", {});
    test::writeWav(content.path() / "only.ogg", {});

    // The folder order given here is the priority: "wind" lies in both folders and the first one
    // wins. A name that already has its extension is looked up as it stands, which is how ring.ogg
    // can be reached beside ring.wav.
    const ClipFinder finder({generated.path(), content.path()});
    EXPECT_EQ(finder.find("wind"), generated.path() / "wind.wav");
    EXPECT_EQ(finder.find("ring"), content.path() / "ring.wav");
    EXPECT_EQ(finder.find("only"), content.path() / "only.ogg");
    EXPECT_EQ(finder.find("ring.ogg"), content.path() / "ring.ogg");
    EXPECT_EQ(finder.find("missing"), std::nullopt);
}

TEST(ClipFinder, NamesCannotLeaveTheFolders)
{
    test::TempDir root;
    std::filesystem::create_directories(root.path() / "sounds");
    test::writeWav(root.path() / "outside.wav", {});
    const ClipFinder finder({root.path() / "sounds"});
    EXPECT_EQ(finder.find("../outside"), std::nullopt);
    // Joining an absolute path with operator/ drops the folder on its left, so this name would
    // reach the existing outside.wav if it were not refused.
    EXPECT_EQ(finder.find((root.path() / "outside").string()), std::nullopt);
}

TEST(ClipFinder, IgnoresFoldersNamedLikeClips)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "loop.wav");
    EXPECT_EQ(ClipFinder({dir.path()}).find("loop"), std::nullopt);
}

}  // namespace
}  // namespace ws
