#include "engine/render/gl/TerrainShader.h"

namespace ws {
namespace {

const char* const kVertex = R"(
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
out vec3 vLight;
out vec3 vSun;
out vec3 vColor;
out vec4 vAir;
out vec2 vFlat;
out vec2 vWall;
out vec3 vCover;  // rock, snow, unused
out float vFlowers;
out float vSteep;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    float open = aColor.a;
    // Hemisphere ambient: full from the sky above, less from the ground; hollows get less of both.
    vec3 ambient = uAmbient * mix(0.55, 1.05, 0.5 + 0.5 * n.y) * open;
    vLight = ambient;
    vSun = uSunColor * max(dot(n, uSunDirection), 0.0) * mix(0.7, 1.0, open);
    vColor = aColor.rgb * iColor.rgb;
    vFlat = world.xz / 5.0;
    // Strata beds run level: the wall's v is height, stretched so that beds are metres thick.
    // One projection along the walls (x + z): its beds stay level whichever way a wall faces,
    // only their grit stretches, and it saves the second wall read on software GL.
    vWall = vec2((world.x + world.z) / 16.0, world.y / 30.0);
    vCover = vec3(smoothstep(0.25, 0.75, aUv.x), aUv.y, 0.0);
    vSteep = smoothstep(0.3, 0.65, 1.0 - n.y);
    float dist = length(world.xyz - uCameraPosition);
    vFlowers = (1.0 - aUv.x) * (1.0 - aUv.y) * (1.0 - smoothstep(50.0, 140.0, dist)) * smoothstep(0.9, 0.97, n.y);
    vAir = airAt(world.xyz);
    shadowVertex(world.xyz);
    gl_Position = uViewProjection * world;
}
)";

const char* const kDetailFragment = R"(
in vec3 vLight;
in vec3 vSun;
in vec3 vColor;
in vec4 vAir;
in vec2 vFlat;
in vec2 vWall;
in vec3 vCover;
in float vFlowers;
in float vSteep;
uniform sampler2D uLayers;
out vec4 fragColor;
void main() {
    // One texture read (it is what software GL pays for); the strata are worked out.
    vec4 ground = texture(uLayers, vFlat);
    float depth = vWall.y * 4.3 + 0.35 * sin(vWall.x * 1.7) + 0.2 * sin(vWall.x * 0.6 + 1.3);
    float bed = floor(depth);
    float shade = fract(sin(bed * 12.9898) * 43758.5453);
    float strata = (0.55 + 0.55 * shade) * (fract(depth) < 0.08 ? 0.7 : 1.0);
    // Seen from above the grain is sharp; on steep faces it stretches, so it fades there.
    float fine = mix(ground.r, 0.5, vSteep * 0.8);
    float grain = mix(fine, strata * (0.8 + 0.4 * fine) * 0.5, vCover.x);
    grain = mix(grain, 0.5 + (ground.r - 0.5) * 0.25, vCover.y);
    vec3 albedo = vColor * (0.55 + 0.9 * grain);
    vec3 flower = ground.b < 0.5 ? vec3(0.95, 0.95, 0.9) : (ground.b < 0.8 ? vec3(0.98, 0.82, 0.2) : vec3(0.85, 0.35, 0.75));
    albedo = mix(albedo, flower, step(0.2, ground.b) * vFlowers);
    fragColor = vec4(albedo * (vLight + vSun * sunShadow()) * vAir.a + vAir.rgb, 1.0);
}
)";

const char* const kPlainFragment = R"(
in vec3 vLight;
in vec3 vSun;
in vec3 vColor;
in vec4 vAir;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor * (vLight + vSun * sunShadow()) * vAir.a + vAir.rgb, 1.0);
}
)";

}  // namespace

TerrainShader::~TerrainShader() = default;

std::unique_ptr<TerrainShader> TerrainShader::create(bool gles) {
    std::unique_ptr<TerrainShader> t(new TerrainShader());
    t->gles_ = gles;
    // The variants every quality starts with; the others are built when first asked for.
    if (!t->program(true, ShadowMode::None) || !t->program(false, ShadowMode::None)) return nullptr;
    return t;
}

LitProgram* TerrainShader::program(bool detail, ShadowMode mode) {
    std::unique_ptr<LitProgram>& slot = programs_[detail ? 1 : 0][static_cast<int>(mode)];
    if (!slot && !failed_[detail ? 1 : 0][static_cast<int>(mode)]) {
        slot = LitProgram::build(detail ? "terrain" : "terrain plain", kVertex, detail ? kDetailFragment : kPlainFragment,
                                 gles_, mode, detail ? "uLayers" : nullptr);
        failed_[detail ? 1 : 0][static_cast<int>(mode)] = !slot;
    }
    return slot.get();
}

bool TerrainShader::use(const FrameLight& light, bool detail, ShadowMode mode) {
    LitProgram* p = program(detail, mode);
    if (!p) p = program(detail, ShadowMode::None);
    if (!p) return false;
    p->use(light);
    return true;
}

}  // namespace ws
