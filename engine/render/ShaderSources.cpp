/*
 * GLSL for three kinds of drawing: lit instanced meshes, the sky behind them and the flat overlay
 * on top. Each vertex string pairs with the fragment string of the same prefix, and their out and
 * in variables must match by name and type. The strings carry no #version line; one has to precede
 * them, since the default version lacks this in/out syntax.
 */
#include "engine/render/ShaderSources.h"

namespace ws::shaders {

// The i-attributes carry one instance: the model and normal matrices as columns, a tint, texture
// scale (iUv.xy) and offset (iUv.zw).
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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vEmission;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = aColor * iColor;
    vEmission = iParams.x;
    gl_Position = uViewProjection * world;
}
)";

// Ambient light falls from full on faces looking up to half on those looking down. Emission is
// mixed in before the fog, so glowing things still fade with distance. With uFog = (100, 0.01), a
// point 200 away gets d = 1 and 63% fog.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vEmission;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
    vec3 lit = albedo.rgb * (ambient + uSunColor * diffuse);
    lit = mix(lit, albedo.rgb, clamp(vEmission, 0.0, 1.0));
    float d = max(length(vWorld - uCameraPosition) - uFog.x, 0.0) * uFog.y;
    float fog = 1.0 - exp(-d * d);
    fragColor = vec4(mix(lit, uFogColor, fog), albedo.a);
}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle covering the screen without
// a vertex buffer. The missing divide by w only changes the direction's length, which the fragment
// shader normalizes.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = (uInverseViewProjection * vec4(p, 1.0, 1.0)).xyz;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// In the panorama +z lands at u = 0.5 and the horizon at v = 0.5; uRotation is in radians, and the
// clamp keeps rounding from pushing asin out of its domain. The sun is added after the tint, so
// the tint leaves it alone.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform sampler2D uTexture;
uniform float uUseTexture;
uniform float uRotation;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uTint;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uFogBlend;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c;
    if (uUseTexture > 0.5) {
        float s = sin(uRotation);
        float k = cos(uRotation);
        vec3 r = vec3(k * d.x - s * d.z, d.y, s * d.x + k * d.z);
        float u = atan(r.x, r.z) / 6.2831853 + 0.5;
        float v = asin(clamp(r.y, -1.0, 1.0)) / 3.14159265 + 0.5;
        c = texture(uTexture, vec2(u, v)).rgb;
    } else if (d.y > 0.0) {
        c = mix(uHorizon, uTop, pow(d.y, 0.5));
    } else {
        c = mix(uHorizon, uGround, pow(-d.y, 0.4));
    }
    c *= uTint.rgb;
    float sun = max(dot(d, uSunDirection), 0.0);
    c += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 14.0) * 0.12);
    // Below and near the horizon the sky fades into the fog, so distant ground meets it seamlessly.
    c = mix(c, uFogColor, uFogBlend * (1.0 - smoothstep(-0.02, 0.18, d.y)));
    fragColor = vec4(c, 1.0);
}
)";

// Positions count from the bottom left corner: (0, 0) maps to (-1, -1) and uScreen to (1, 1).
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

// With uCoverage set, the red channel becomes alpha. In the radial fill vFill holds switch, share,
// start angle and direction: (1, 0.25, 0, 1) keeps the quarter from the top to the right. mod()
// wraps negative angles into one turn.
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
