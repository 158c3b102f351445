#include "engine/render/gl/BlobShadow.h"

namespace ws {

// xy: the point's offset from the spot; z: the player's height over the point; w: the fade
// with height far above the ground (slow, so it interpolates well across a triangle).
const char* const BlobShadow::kVertexGlsl = R"(
uniform vec4 uShadowCaster;  // w: 1 when there is one
uniform vec3 uShadowToSun;
vec4 blobAt(vec3 p) {
    float h = uShadowCaster.y - p.y;
    // Along the sun's ray down to this point's height.
    vec2 spot = uShadowCaster.xz - uShadowToSun.xz / max(uShadowToSun.y, 0.3) * h;
    // Gone when the player flies high (or there is none).
    float far = (1.0 - smoothstep(40.0, 160.0, h)) * step(0.5, uShadowCaster.w);
    return vec4(p.xz - spot, h, far);
}
)";

const char* const BlobShadow::kFragmentGlsl = R"(
float blobShadow(vec4 b) {
    float r = 2.2 + 0.06 * b.z;
    float k = 1.0 - smoothstep(r * 0.3, r, length(b.xy));
    // Nothing on the player itself.
    k *= smoothstep(0.6, 1.6, b.z) * b.w;
    return 1.0 - 0.6 * k;
}
)";

}  // namespace ws
