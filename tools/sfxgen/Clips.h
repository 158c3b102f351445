#pragma once
#include <string>
#include <vector>

namespace ws::sfx {

constexpr int kRate = 22050;

// How one clip is made and how loud it should sit in the game's mix.
struct Recipe {
    const char* name;
    bool loop;
    float targetRms;   // loops: loudness; one-shots: 0
    float targetPeak;  // one-shots: peak level
    std::vector<float> (*make)(int rate);
};

const std::vector<Recipe>& recipes();

}  // namespace ws::sfx
