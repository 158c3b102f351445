#pragma once

namespace ws {

// The player's shadow at qualities without a shadow map: a soft spot where the sun's ray
// through the player meets the ground, smaller and darker near it, fading out between 40
// and 160 m of height, so the picture tells how high the player flies. Worked out per
// pixel from the world position alone (no depth pass). LitProgram puts kGlsl before the
// fragment shaders of ShadowMode::Blob and sets its uniforms (uShadowCaster, w: 1 when
// there is one; uShadowToSun).
struct BlobShadow {
    static const char* const kGlsl;
};

}  // namespace ws
