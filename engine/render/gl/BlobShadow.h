#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace ws {

class ShaderProgram;

// The player's shadow: a soft spot where the sun's ray through the player meets
// the ground, smaller and darker near it, fading out between 40 and 160 m of height, so the
// picture tells how high the player flies. Worked out per pixel from the world
// position alone (no shadow map: on software GL a depth pass of the view costs
// as much as the view itself). Fragment shaders that use it put kGlsl before
// their own source and multiply their sun light by blobShadow(worldPosition).
struct BlobShadow {
    static const char* const kGlsl;

    struct Uniforms {
        int caster = -1, toSun = -1;
    };
    static Uniforms locate(const ShaderProgram& program);
    // The first caster throws the shadow; none turns it off.
    static void set(const Uniforms& u, const std::vector<glm::vec3>& casters, const glm::vec3& toSun);
};

}  // namespace ws
