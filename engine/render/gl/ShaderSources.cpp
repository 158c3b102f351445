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
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out vec4 vAir;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    // Hemisphere ambient: the sky's from above, less from the ground.
    vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uSunColor * max(dot(n, uSunDirection), 0.0);
    vLight = mix(light, vec3(1.0), clamp(iParams.x, 0.0, 1.0));
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = aColor * iColor;
    vAir = airAt(world.xyz);
    shadowVertex(world.xyz);
    gl_Position = uViewProjection * world;
}
)";

// Both lit fragment sources call sunShadow() (LitProgram puts its GLSL before them).
const char* const kLitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec4 vAir;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    fragColor = vec4(albedo.rgb * vLight * sunShadow() * vAir.a + vAir.rgb, albedo.a);
}
)";

const char* const kLitPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec4 vAir;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vLight * sunShadow() * vAir.a + vAir.rgb, vColor.a);
}
)";

const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;  // a unit direction in the sky's own frame
layout(location = 2) in vec2 aUv;
uniform mat4 uSkyViewProjection;  // projection x camera rotation x sky rotation
uniform float uUseTexture;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uTint;
uniform vec3 uSunDirection;  // in the sky's frame, so a turning sky carries its clouds round
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec3 uFogSun;
uniform vec2 uHaze;  // on (1) or off (0), how high above the horizon the haze reaches
out vec2 vUv;
out vec3 vColor;
out vec4 vHaze;
out vec3 vDir;
void main() {
    // The sky turns only about the vertical: heights and angles to the sun are the world's.
    vec3 d = aPosition;
    vDir = d;
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, sqrt(d.y)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    vColor = c * uTint.rgb * (1.0 - uUseTexture);
    float s = max(dot(d, uSunDirection), 0.0);
    vColor += uSunColor * (pow(s, 14.0) * 0.12 + pow(s, 90.0) * 0.25);
    // Below and near the horizon the sky fades into the haze the ground fades into (its glow
    // toward the sun included), so distant ground meets it seamlessly.
    vHaze = vec4(uFogColor + uFogSun * (s * s * s * s), uHaze.x * (1.0 - smoothstep(-0.02, uHaze.y, d.y)));
    vUv = aUv;
    // On the far plane: drawn after the world, it only shades what nothing covers.
    gl_Position = (uSkyViewProjection * vec4(aPosition, 1.0)).xyww;
}
)";

const char* const kSkyFragment = R"(
in vec2 vUv;
in vec3 vColor;
in vec4 vHaze;
in vec3 vDir;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    float s = dot(normalize(vDir), uSunDirection);
    vec3 c = vColor + texture(uTexture, vUv).rgb * uTint.rgb + uSunColor * smoothstep(0.99955, 0.99975, s);
    fragColor = vec4(mix(c, vHaze.rgb, vHaze.a), 1.0);
}
)";

// The gradient with the sun's disc and, with CLOUD_LAYERS defined above 0, a cloud deck
// 1500 m over the camera read from cloud_layers (r: the deck's thickness, spread evenly
// over 0..1, so `cover` of the sky lies above 1 - cover; g: its lumps; b: high streaks, a
// second read at CLOUD_LAYERS 2). The deck moves past as the camera flies under it.
const char* const kSkyGradientFragment = R"(
in vec2 vUv;
in vec3 vColor;
in vec4 vHaze;
in vec3 vDir;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
#if CLOUD_LAYERS > 0
uniform sampler2D uClouds;
uniform vec4 uCloud;  // cover, camera x and z (in the sky's frame) in tiles, deck height in tiles
uniform vec3 uCloudColor;
uniform vec3 uCloudShade;
#endif
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    float s = dot(d, uSunDirection);
    vec3 c = vColor + uSunColor * smoothstep(0.99955, 0.99975, s);
#if CLOUD_LAYERS > 0
    float up = max(d.y, 0.02);
    vec2 p = uCloud.yz + d.xz / up * uCloud.w;
    float toSun = max(s, 0.0);
    float glow = toSun * toSun;
    glow *= glow;
    float horizon = smoothstep(0.0, 0.12, d.y);
#if CLOUD_LAYERS > 1
    float streaks = texture(uClouds, p * 0.4 + vec2(0.31, 0.67)).b;
    c = mix(c, uCloudColor + uSunColor * glow * 0.2, smoothstep(0.6, 0.95, streaks) * 0.45 * horizon);
#endif
    vec4 n = texture(uClouds, p);
    float cover = uCloud.x;
    float a = smoothstep(1.0 - cover, 1.18 - cover * 0.9, n.r) * horizon;
    float thick = smoothstep(1.0 - cover, 1.0, n.r);
    vec3 cloud = mix(uCloudColor, uCloudShade, thick * 0.85) * (0.9 + 0.2 * n.g);
    cloud += uSunColor * glow * glow * (1.0 - thick) * 0.35;
    c = mix(c, cloud, a);
#endif
    fragColor = vec4(mix(c, vHaze.rgb, vHaze.a), 1.0);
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

// Sprites, pictures and text (its coverage texture reads as white with the coverage in alpha).
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A sprite cut by a radial fill; its own program, so the angle is worked out only on its pixels.
const char* const kOverlayRadialFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // Angle clockwise from the top, shifted to the start and turned by the direction.
    vec2 d = vLocal - 0.5;
    float a = (atan(d.x, d.y) - vFill.z) * vFill.w;
    a = mod(a, 6.2831853) / 6.2831853;
    if (a > vFill.y) discard;
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace ws::shaders
