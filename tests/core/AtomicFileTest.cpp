/*
 * Exercises writeFileAtomically on real files, checking the content, the returned text and that no
 * ".tmp" neighbour stays behind, with each test in a folder of its own.
 */
#include "engine/core/AtomicFile.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace ws {
namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Call only from a running test, as current_test_info() is null elsewhere. Removing the folder
// first clears what an interrupted run with the same seed left.
std::filesystem::path freshDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("ws_atomic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const auto dir = freshDir();
    const auto file = dir / "settings.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // replacement. Being longer, it would leave a visible tail if overwritten in place.
    std::ofstream(file) << "old contents that are longer than the new";
    EXPECT_EQ(writeFileAtomically(file, "new"), "");
    EXPECT_EQ(contents(file), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    std::filesystem::remove_all(dir);
}

TEST(AtomicFile, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
    const auto dir = freshDir();
    // A folder where the file should go: the rename over it fails.
    const auto file = dir / "taken";
    std::filesystem::create_directories(file / "inside");
    const std::string error = writeFileAtomically(file, "new");
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    EXPECT_FALSE(std::filesystem::exists(dir / "taken.tmp"));

    // The parent folder does not exist, so the temporary cannot be created and the error names
    // that file.
    const auto missing = dir / "no" / "such" / "folder" / "f.json";
    EXPECT_NE(writeFileAtomically(missing, "x").find("f.json.tmp"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ws
