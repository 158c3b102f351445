#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ws {

// How a mesh looks. Plain data: the game reads and writes it with no GL around.
struct Material {
    glm::vec4 color{1};       // alpha below 1 draws it blended, after the opaque world
    std::string texture;      // a generated texture name; empty is plain colour
    glm::vec2 textureScale{1};
    // Offsets by texture property; "_MainTex" moves the main texture.
    std::map<std::string, glm::vec2, std::less<>> textureOffsets;
    // Named values: "_Emission" (0..1, unlit glow), the sky's "_Rotation" (degrees).
    std::map<std::string, float, std::less<>> floats;
    bool enabled = true;

    glm::vec2 textureOffset(std::string_view property = "_MainTex") const {
        auto it = textureOffsets.find(property);
        return it == textureOffsets.end() ? glm::vec2(0) : it->second;
    }
    void setTextureOffset(std::string_view property, glm::vec2 offset) {
        textureOffsets.insert_or_assign(std::string(property), offset);
    }
    float getFloat(std::string_view name, float fallback = 0) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    void setFloat(std::string_view name, float value) { floats.insert_or_assign(std::string(name), value); }
};

// The materials of one renderer; never empty.
struct MaterialList {
    std::vector<Material> items{Material{}};
};

}  // namespace ws
