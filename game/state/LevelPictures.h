#pragma once
#include <map>
#include <string>
#include <utility>

namespace ws {

// Pictures of the levels for the menu's grid, by level number: PNG files the window's
// thumbnail maker has checked. A service; headless runs have none, and the grid keeps
// its plain tiles.
class LevelPictures {
public:
    void set(int level, std::string file) {
        files_[level] = std::move(file);
        ++version_;
    }
    // Empty when the level has no picture (yet).
    std::string file(int level) const {
        auto it = files_.find(level);
        return it == files_.end() ? std::string() : it->second;
    }
    // Grows with every change, so a page can tell it has something new to show.
    unsigned version() const { return version_; }

private:
    std::map<int, std::string> files_;
    unsigned version_ = 0;
};

}  // namespace ws
