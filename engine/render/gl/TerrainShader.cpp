#include "engine/render/gl/TerrainShader.h"

#include <string>

namespace ws {
namespace {

// What both vertex shaders share: the world position, the cover and the grid the grain
// and strata are read on.
const char* const kVertexCommon = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;     // cover: rock, snow
layout(location = 3) in vec4 aColor;  // ramp colour; alpha: openness to the sky
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 vGrid;   // xy: the grain seen from above; zw: along the walls, height
out vec3 vCover;  // rock, snow, steepness
struct Ground {
    vec4 world;
    vec3 ambient;
    vec3 sun;
    vec3 color;
    vec3 normal;
};
Ground ground() {
    Ground g;
    g.world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    float open = aColor.a;
    // Hemisphere ambient: full from the sky above, less from the ground; hollows get less of both.
    g.ambient = uAmbient * mix(0.55, 1.05, 0.5 + 0.5 * n.y) * open;
    g.sun = uSunColor * max(dot(n, uSunDirection), 0.0) * mix(0.7, 1.0, open);
    g.color = aColor.rgb * iColor.rgb;
    g.normal = n;
    // Strata beds run level: the wall's v is height, stretched so that beds are metres thick.
    // One projection along the walls (x + z): its beds stay level whichever way a wall faces,
    // only their grit stretches, and it saves the second wall read on software GL.
    vGrid = vec4(g.world.xz / 5.0, (g.world.x + g.world.z) / 16.0, g.world.y / 30.0);
    vCover = vec3(smoothstep(0.25, 0.75, aUv.x), aUv.y, smoothstep(0.3, 0.65, 1.0 - n.y));
    shadowVertex(g.world.xyz);
    gl_Position = uViewProjection * g.world;
    return g;
}
)";

// Near chunks: the surface's colour and its light apart, so that flowers can replace the colour.
const char* const kFlowersVertex = R"(
out vec3 vLight;
out vec3 vSun;
out vec3 vColor;
out vec4 vAir;
out float vFlowers;
void main() {
    Ground g = ground();
    vLight = g.ambient;
    vSun = g.sun;
    vColor = g.color;
    float dist = length(g.world.xyz - uCameraPosition);
    vFlowers = (1.0 - aUv.x) * (1.0 - aUv.y) * (1.0 - smoothstep(50.0, FLOWER_REACH, dist)) *
               smoothstep(0.9, 0.97, g.normal.y);
    vAir = airAt(g.world.xyz);
}
)";

// Everything else: the light and the air's share folded together per vertex, so a fragment
// interpolates fewer values and multiplies less. The colour stays apart: it changes sharply
// where rock meets grass, and a folded product would shift that seam's shade.
const char* const kFoldedVertex = R"(
out vec3 vColor;
out vec3 vLit;  // light (the sun's too without a shadow) x what the air lets through
#if SHADOW_MODE != 0
out vec3 vSunLit;
#endif
out vec3 vHaze;
void main() {
    Ground g = ground();
    vec4 air = airAt(g.world.xyz);
    vColor = g.color;
#if SHADOW_MODE != 0
    vLit = g.ambient * air.a;
    vSunLit = g.sun * air.a;
#else
    vLit = (g.ambient + g.sun) * air.a;
#endif
    vHaze = air.rgb;
}
)";

// The brightness the grain and strata give the ground's colour (about 1 on average).
const char* const kGrainGlsl = R"(
in vec4 vGrid;
in vec3 vCover;
uniform sampler2D uLayers;
// sin(x) to within 0.1 %: a parabola per half period, squared once more.
float wave(float x) {
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;  // -1..1 over one period, 0 at x = 0
    float y = 4.0 * t * (1.0 - abs(t));
    return 0.225 * (y * abs(y) - y) + y;
}
float grainAt(float fineGrain) {
    float depth = vGrid.w * 4.3 + 0.35 * wave(vGrid.z * 1.7) + 0.2 * wave(vGrid.z * 0.6 + 1.3);
    float bed = floor(depth);
    // Each bed its own shade, from a hash with no sine: it is dear on software GL.
    float shade = fract(bed * 0.1031);
    shade *= shade + 33.33;
    shade = fract(shade * (shade + shade));
    float strata = (0.55 + 0.55 * shade) * (fract(depth) < 0.08 ? 0.7 : 1.0);
    // Seen from above the grain is sharp; on steep faces it stretches, so it fades there.
    float fine = mix(fineGrain, 0.5, vCover.z * 0.8);
    float grain = mix(fine, strata * (0.8 + 0.4 * fine) * 0.5, vCover.x);
    grain = mix(grain, 0.5 + (fineGrain - 0.5) * 0.25, vCover.y);
    return 0.55 + 0.9 * grain;
}
)";

const char* const kFlowersFragment = R"(
in vec3 vLight;
in vec3 vSun;
in vec3 vColor;
in vec4 vAir;
in float vFlowers;
out vec4 fragColor;
void main() {
    // One texture read (it is what software GL pays for); the strata are worked out.
    vec4 ground = texture(uLayers, vGrid.xy);
    vec3 albedo = vColor * grainAt(ground.r);
    vec3 flower = ground.b < 0.5 ? vec3(0.95, 0.95, 0.9) : (ground.b < 0.8 ? vec3(0.98, 0.82, 0.2) : vec3(0.85, 0.35, 0.75));
    albedo = mix(albedo, flower, step(0.2, ground.b) * vFlowers);
    fragColor = vec4(albedo * (vLight + vSun * sunShadow()) * vAir.a + vAir.rgb, 1.0);
}
)";

const char* const kFoldedFragment = R"(
in vec3 vColor;
in vec3 vLit;
#if SHADOW_MODE != 0
in vec3 vSunLit;
#endif
in vec3 vHaze;
out vec4 fragColor;
void main() {
#if SHADOW_MODE != 0
    vec3 lit = vLit + vSunLit * sunShadow();
#else
    vec3 lit = vLit;
#endif
#if DETAIL
    vec3 albedo = vColor * grainAt(texture(uLayers, vGrid.xy).r);
#else
    vec3 albedo = vColor;
#endif
    fragColor = vec4(albedo * lit + vHaze, 1.0);
}
)";

}  // namespace

TerrainShader::~TerrainShader() = default;

std::unique_ptr<TerrainShader> TerrainShader::create(bool gles) {
    std::unique_ptr<TerrainShader> t(new TerrainShader());
    t->gles_ = gles;
    // Each variant is built when first drawn: which a frame needs depends on the quality and
    // on how near the ground is (the menu's far vista needs only the detail one), and every
    // build is on the way to a first frame. One that does not build says why, once, and its
    // chunks are not drawn.
    return t;
}

LitProgram* TerrainShader::program(Look look, ShadowMode mode) {
    const int l = static_cast<int>(look), m = static_cast<int>(mode);
    std::unique_ptr<LitProgram>& slot = programs_[l][m];
    if (!slot && !failed_[l][m]) {
        static const char* const kNames[] = {"terrain plain", "terrain", "terrain flowers"};
        const bool flowers = look == Look::Flowers;
        const std::string defines = "#define DETAIL " + std::to_string(look == Look::Plain ? 0 : 1) +
                                    "\n#define FLOWER_REACH " + std::to_string(kFlowerReach) + "\n";
        const std::string vertex = defines + kVertexCommon + (flowers ? kFlowersVertex : kFoldedVertex);
        const std::string fragment =
            defines + (look == Look::Plain ? "" : kGrainGlsl) + (flowers ? kFlowersFragment : kFoldedFragment);
        slot = LitProgram::build(kNames[l], vertex, fragment, gles_, mode, look == Look::Plain ? nullptr : "uLayers");
        failed_[l][m] = !slot;
    }
    return slot.get();
}

bool TerrainShader::use(const FrameLight& light, Look look, ShadowMode mode) {
    LitProgram* p = program(look, mode);
    if (!p) p = program(look, ShadowMode::None);
    if (!p && look == Look::Detail) p = program(Look::Flowers, mode);
    if (!p && look == Look::Detail) p = program(Look::Flowers, ShadowMode::None);
    if (!p) return false;
    p->use(light);
    return true;
}

}  // namespace ws
