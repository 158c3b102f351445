#include "engine/render/gl/ShaderSources.h"

namespace ws::shaders {

// Lighting and fog are worked out per vertex: on software GL every fragment
// counts, and sun, ambient and haze vary slowly across the game's meshes.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iUv;
layout(location = 13) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFog;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vFog;
out vec3 vWorld;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uSunColor * max(dot(n, uSunDirection), 0.0);
    vLight = mix(light, vec3(1.0), clamp(iParams.x, 0.0, 1.0));
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = aColor * iColor;
    float d = max(length(world.xyz - uCameraPosition) - uFog.x, 0.0) * uFog.y;
    vFog = 1.0 - exp(-d * d);
    gl_Position = uViewProjection * world;
}
)";

// Both lit fragment sources call blobShadow (BlobShadow::kGlsl goes before them).
const char* const kLitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    fragColor = vec4(mix(albedo.rgb * vLight * blobShadow(vWorld), uFogColor, vFog), albedo.a);
}
)";

const char* const kLitPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
in vec3 vWorld;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb * vLight * blobShadow(vWorld), uFogColor, vFog), vColor.a);
}
)";

const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;  // a unit direction in the sky's own frame
layout(location = 2) in vec2 aUv;
uniform mat4 uSkyViewProjection;  // projection x camera rotation x sky rotation
uniform mat3 uSkyToWorld;
uniform float uUseTexture;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uTint;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uFogBlend;
out vec2 vUv;
out vec3 vColor;
out float vFog;
void main() {
    vec3 d = uSkyToWorld * aPosition;
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, sqrt(d.y)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    vColor = c * uTint.rgb * (1.0 - uUseTexture);
    float s = max(dot(d, uSunDirection), 0.0);
    vColor += uSunColor * (pow(s, 14.0) * 0.12 + pow(s, 200.0) * 0.5);
    // Below and near the horizon the sky fades into the fog, so distant ground meets it seamlessly.
    vFog = uFogBlend * (1.0 - smoothstep(-0.02, 0.18, d.y));
    vUv = aUv;
    // On the far plane: drawn after the world, it only shades what nothing covers.
    gl_Position = (uSkyViewProjection * vec4(aPosition, 1.0)).xyww;
}
)";

const char* const kSkyFragment = R"(
in vec2 vUv;
in vec3 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 c = vColor + texture(uTexture, vUv).rgb * uTint.rgb;
    fragColor = vec4(mix(c, uFogColor, vFog), 1.0);
}
)";

const char* const kSkyGradientFragment = R"(
in vec2 vUv;
in vec3 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor, uFogColor, vFog), 1.0);
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
uniform sampler2D uTexture;
uniform float uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    if (vFill.x > 0.5) {
        // Radial fill: angle clockwise from the top, shifted to the start and turned by the direction.
        vec2 d = vLocal - 0.5;
        float a = (atan(d.x, d.y) - vFill.z) * vFill.w;
        a = mod(a, 6.2831853) / 6.2831853;
        if (a > vFill.y) discard;
    }
    fragColor = t * vColor;
}
)";

}  // namespace ws::shaders
