#include "engine/render/gl/BlobShadow.h"

namespace ws {

const char* const BlobShadow::kGlsl = R"(
uniform vec4 uShadowCaster;  // w: 1 when there is one
uniform vec3 uShadowToSun;
float blobShadow(vec3 p) {
    if (uShadowCaster.w < 0.5) return 1.0;
    float h = uShadowCaster.y - p.y;
    // Along the sun's ray down to this point's height.
    vec2 spot = uShadowCaster.xz - uShadowToSun.xz / max(uShadowToSun.y, 0.3) * h;
    float r = 2.2 + 0.06 * h;
    float k = 1.0 - smoothstep(r * 0.3, r, length(p.xz - spot));
    // Nothing on the player itself; gone when it flies high.
    k *= smoothstep(0.6, 1.6, h) * (1.0 - smoothstep(40.0, 160.0, h));
    return 1.0 - 0.6 * k;
}
)";

}  // namespace ws
