// The two ways the game reads its files: plain files (tools, tests, headless runs)
// and SDL's RWops (windowed runs; a phone's package assets). Both must agree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileSource.h"
#include "engine/platform/SdlFileSource.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

class FileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ws-files-" + std::to_string(::getpid()));
        fs::create_directories(dir / "folder");
        std::string bytes("head\0tail\n", 10);
        bytes.append(100000, 'x');  // more than one read's buffer
        std::ofstream(dir / "file.bin", std::ios::binary) << bytes;
        std::ofstream(dir / "empty.json");
        expected = bytes;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string expected;
};

TEST_F(FileSourceTest, BothReadWholeFilesAndRefuseWhatIsNoFile) {
    PlainFileSource plain;
    SdlFileSource sdl;
    for (const FileSource* files : {static_cast<const FileSource*>(&plain), static_cast<const FileSource*>(&sdl)}) {
        SCOPED_TRACE(files == &plain ? "plain" : "SDL");
        EXPECT_EQ(files->read(dir / "file.bin"), expected);
        EXPECT_EQ(files->read(dir / "empty.json"), std::string()) << "an empty file is a file";
        EXPECT_TRUE(files->exists(dir / "empty.json"));
        EXPECT_FALSE(files->read(dir / "missing.json"));
        EXPECT_FALSE(files->exists(dir / "missing.json"));
        EXPECT_FALSE(files->exists(dir / "folder")) << "a folder is no file";
        EXPECT_FALSE(files->read(dir / "folder"));
    }
}

}  // namespace
}  // namespace ws
