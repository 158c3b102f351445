#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/gl/Texture.h"

namespace ws {

// Generated textures by name, made on first use and kept.
class TextureCache {
public:
    // An unknown name logs one warning and draws the checker pattern.
    const Texture& get(std::string_view name);

private:
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace ws
