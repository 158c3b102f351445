#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ws {

class LevelPictures;

// The pictures of the levels on the menu's grid, kept in the data folder and made by the
// game itself: a run of the game per level, one at a time in the background, drawing the
// level's start view without UI at kWidth x kHeight into a file. A file's name carries a
// key of what it shows and what draws it (the level's scene and ground files, the drawing
// code), so a changed level or a new look gets a new picture; a file that cannot be read as
// a picture of that size is removed and made again.
class LevelThumbnails {
public:
    static constexpr int kWidth = 256, kHeight = 144;
    struct Config {
        std::filesystem::path contentDir;
        std::filesystem::path cacheDir;  // <data>/thumbnails
        std::filesystem::path program;   // the game, run to draw a picture; empty: none are made
        int levelCount = 0;
        std::string renderer;  // names the drawing code (thisRenderer() in the game)
    };
    // A hash of this build's drawing code, made at build time.
    static std::string thisRenderer();
    explicit LevelThumbnails(Config config);
    ~LevelThumbnails();  // stops a picture still being drawn
    LevelThumbnails(const LevelThumbnails&) = delete;
    LevelThumbnails& operator=(const LevelThumbnails&) = delete;

    // 16 hex digits from the files that make the level's picture and from `renderer`.
    std::string key(int level) const;
    std::filesystem::path file(int level) const;
    static bool readable(const std::filesystem::path& file);

    // A little of the work, once a frame, so no frame waits long: looks at one cached picture
    // (handing a good one to `pictures`), or, when `make`, looks after the run drawing one.
    void step(LevelPictures& pictures, bool make);
    // Every level looked at and nothing left to draw (or nothing more that can be).
    bool done() const;

private:
    void look(int level, LevelPictures& pictures);
    void startMaking(int level);
    void finishMaking(bool ok, LevelPictures& pictures);

    Config config_;
    int next_ = 1;
    std::vector<int> missing_;
    int child_ = -1;  // the process drawing childLevel_'s picture
    int childLevel_ = 0;
};

}  // namespace ws
