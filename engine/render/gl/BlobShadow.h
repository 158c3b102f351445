#pragma once

namespace ws {

// The player's shadow at qualities without a shadow map: a soft spot where the sun's ray
// through the player meets the ground, smaller and darker near it, fading out between 40
// and 160 m of height, so the picture tells how high the player flies. Worked out from
// the world position alone (no depth pass): what is affine in it (the offset from the
// spot, the height under the player) per vertex, the spot's edge per pixel. LitProgram
// puts kVertexGlsl before the vertex shaders of ShadowMode::Blob (uniforms uShadowCaster,
// w: 1 when there is one; uShadowToSun) and kFragmentGlsl before their fragment shaders.
struct BlobShadow {
    static const char* const kVertexGlsl;    // vec4 blobAt(vec3 world)
    static const char* const kFragmentGlsl;  // float blobShadow(vec4 blobAt's value)
};

}  // namespace ws
