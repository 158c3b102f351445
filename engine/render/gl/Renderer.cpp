#include "engine/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/GpuTerrain.h"
#include "engine/render/gl/OverlayRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/SceneTarget.h"
#include "engine/render/gl/SunShadow.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TerrainShader.h"
#include "engine/render/gl/TextureCache.h"

namespace ws {

namespace {

// The last share of a draw distance over which small scenery sinks away, and the share
// from which it is drawn with its far mesh.
constexpr float kSinkShare = 0.3f;
constexpr float kFarShare = 0.3f;
// The shade from which the view behind a page is drawn at a lower scale.
constexpr float kSoftBehindShade = 0.5f;

const Material& defaultMaterial() {
    static const Material m;
    return m;
}

InstanceData makeInstance(const glm::mat4& world, const Material& m) {
    InstanceData d{};
    std::memcpy(d.v + InstanceData::kModel, glm::value_ptr(world), 16 * sizeof(float));
    glm::mat3 basis(world);
    glm::mat3 normal = std::abs(glm::determinant(basis)) > 1e-12f ? glm::transpose(glm::inverse(basis)) : basis;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) d.v[InstanceData::kNormal + c * 4 + r] = normal[c][r];
    for (int i = 0; i < 4; ++i) d.v[InstanceData::kColor + i] = m.color[i];
    glm::vec2 offset = m.textureOffset();
    d.v[InstanceData::kUv + 0] = m.textureScale.x;
    d.v[InstanceData::kUv + 1] = m.textureScale.y;
    d.v[InstanceData::kUv + 2] = offset.x;
    d.v[InstanceData::kUv + 3] = offset.y;
    d.v[InstanceData::kParams] = m.getFloat("_Emission", 0.0f);
    return d;
}

// A stable number in [0, 1) from where a piece stands.
float sceneryPick(const glm::vec4& position) {
    auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v))); };
    std::uint32_t h = q(position.x) * 0x8DA6B343u ^ q(position.z) * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

float distanceToBox(const glm::vec3& p, const glm::vec3& mn, const glm::vec3& mx) {
    glm::vec3 d = glm::max(glm::max(mn - p, p - mx), glm::vec3(0));
    return glm::length(d);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

std::unique_ptr<Renderer> Renderer::create(const FileSource* files, const std::vector<std::filesystem::path>& assetDirs,
                                           const RenderHeadStart& start) {
    if (epoxy_gl_version() == 0) {
        Log::error("Render: no current GL context");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->gles_ = !epoxy_is_desktop_gl();
    // The ground's and the clouds' textures take tens of ms to make: on another core, while
    // the shaders compile and the first scene loads.
    r->textures_ = std::make_unique<TextureCache>();
    if (start.textures.pixels.empty()) {
        r->textures_->prefetch(RenderHeadStart::prefetchedTextures());
    } else {
        r->textures_->adopt(start.textures);
    }
    const PlainFileSource plain;
    r->overlay_ = OverlayRenderer::create(r->gles_, files ? *files : plain, assetDirs, start.atlas);
    r->terrainShader_ = TerrainShader::create(r->gles_);
    r->sunShadow_ = SunShadow::create(r->gles_);
    // The sky's programs are built when a sky first needs them: which one depends on the
    // scene and the quality (a compile costs a cold start several ms on software GL).
    if (!r->litProgram(false, ShadowMode::None) || !r->litProgram(true, ShadowMode::None) || !r->overlay_ ||
        !r->terrainShader_) {
        Log::error("Render: renderer could not start");
        return nullptr;
    }
    r->skyDome_ = GpuMesh::create(procedural::skyDome(32));
    r->sceneTarget_ = std::make_unique<SceneTarget>(r->gles_);
    glGenBuffers(1, &r->instanceBuffer_);
    return r;
}

const SpriteAtlas& Renderer::sprites() const { return overlay_->sprites(); }
const Font& Renderer::font(bool bold) const { return overlay_->font(bold); }

MeshId Renderer::builtinMesh(std::string_view name) {
    if (auto it = builtins_.find(name); it != builtins_.end()) return it->second;
    std::vector<MeshData> lods;
    for (int detail = 0; detail < procedural::kBuiltinDetailLevels; ++detail) {
        std::optional<MeshData> m = procedural::builtin(name, detail);
        if (!m) {
            Log::error("Render: unknown mesh \"" + std::string(name) + "\"");
            return kInvalidId;
        }
        lods.push_back(std::move(*m));
    }
    MeshId id = createMesh(lods);
    builtins_.emplace(std::string(name), id);
    return id;
}

MeshId Renderer::createMesh(const std::vector<MeshData>& lods) {
    if (lods.empty() || lods[0].indices.empty()) return kInvalidId;
    auto entry = std::make_unique<MeshEntry>();
    for (const MeshData& m : lods) entry->lods.push_back(GpuMesh::create(m));
    Bounds b = lods[0].bounds();
    entry->center = b.center();
    for (const MeshVertex& v : lods[0].vertices) entry->radius = std::max(entry->radius, glm::length(v.position - entry->center));
    for (size_t i = 0; i < meshes_.size(); ++i) {
        if (!meshes_[i]) {
            meshes_[i] = std::move(entry);
            return static_cast<MeshId>(i);
        }
    }
    meshes_.push_back(std::move(entry));
    return static_cast<MeshId>(meshes_.size() - 1);
}

void Renderer::updateMesh(MeshId id, const MeshData& data) {
    if (id >= meshes_.size() || !meshes_[id] || data.indices.empty()) return;
    MeshEntry& entry = *meshes_[id];
    if (entry.lods.size() != 1 || !entry.lods[0]->update(data)) {
        entry.lods.clear();
        entry.lods.push_back(GpuMesh::create(data));
    }
    Bounds b = data.bounds();
    entry.center = b.center();
    entry.radius = glm::length(b.extents());
}

void Renderer::destroyMesh(MeshId id) {
    if (id >= meshes_.size()) return;
    for (auto it = builtins_.begin(); it != builtins_.end(); ++it) {
        if (it->second == id) {
            builtins_.erase(it);
            break;
        }
    }
    meshes_[id].reset();
}

TerrainId Renderer::createTerrain(const Heightfield& field, const TerrainStyle& style) {
    if (!field.valid()) {
        Log::error("Render: terrain heightfield is not valid (" + std::to_string(field.columns) + "x" +
                   std::to_string(field.rows) + ", " + std::to_string(field.heights.size()) + " heights)");
        return kInvalidId;
    }
    auto terrain = GpuTerrain::create(field, style);
    for (size_t i = 0; i < terrains_.size(); ++i) {
        if (!terrains_[i]) {
            terrains_[i] = std::move(terrain);
            return static_cast<TerrainId>(i);
        }
    }
    terrains_.push_back(std::move(terrain));
    return static_cast<TerrainId>(terrains_.size() - 1);
}

void Renderer::destroyTerrain(TerrainId id) {
    if (id < terrains_.size()) terrains_[id].reset();
}

LitProgram* Renderer::litProgram(bool textured, ShadowMode mode) {
    const int t = textured ? 1 : 0, m = static_cast<int>(mode);
    if (!lit_[t][m] && !litFailed_[t][m]) {
        lit_[t][m] = LitProgram::build(textured ? "lit" : "lit plain", shaders::kLitVertex,
                                       textured ? shaders::kLitFragment : shaders::kLitPlainFragment, gles_, mode,
                                       textured ? "uTexture" : nullptr);
        litFailed_[t][m] = !lit_[t][m];
    }
    return lit_[t][m].get();
}

ShaderProgram* Renderer::texturedSkyProgram() {
    if (!sky_ && !skyFailed_) {
        sky_ = ShaderProgram::build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles_);
        skyFailed_ = !sky_;
    }
    return sky_.get();
}

ShaderProgram* Renderer::skyProgram(int cloudLayers) {
    const int n = std::clamp(cloudLayers, 0, 2);
    if (!skyGradient_[n] && !skyGradientFailed_[n]) {
        const std::string define = "#define CLOUD_LAYERS " + std::to_string(n) + "\n";
        skyGradient_[n] = ShaderProgram::build("sky gradient", shaders::kSkyVertex,
                                               define + shaders::kSkyGradientFragment, gles_);
        skyGradientFailed_[n] = !skyGradient_[n];
    }
    if (!skyGradient_[n] && n > 0) return skyProgram(0);
    return skyGradient_[n].get();
}

void Renderer::render(const FrameDesc& frame, glm::ivec2 viewport) {
    stats_ = {};
    passes_.beginFrame();
    const int w = std::max(1, viewport.x), h = std::max(1, viewport.y);
    // A page's full-window shade is laid on in the scale-up: a window of blending less. Under
    // a dark one the view behind is drawn softer, at half the window's size at most.
    std::optional<float> shade;
    if (frame.overlay) {
        shade = overlay_->foldShade(*frame.overlay, {w, h});
        // Without the shaded scale program the overlay draws its shade itself (nothing folded).
        if (shade && !sceneTarget_->canShade()) shade = overlay_->foldShade(Overlay(), {w, h});
    }
    if (drawScene(frame, {w, h}, shade && *shade >= kSoftBehindShade ? 0.5f : 1.0f)) {
        sceneTarget_->resolveTo({w, h}, shade);
        glViewport(0, 0, w, h);
    } else if (shade) {
        overlay_->foldShade(Overlay(), {w, h});  // no scale-up: the overlay draws its shade
    }
    passes_.passDone(PassTimer::Scale);

    if (frame.overlay) overlay_->draw(*frame.overlay, {w, h}, stats_);
    passes_.passDone(PassTimer::Overlay);
    passes_.endFrame();
    glBindVertexArray(0);
}

void Renderer::renderScene(const FrameDesc& frame, glm::ivec2 viewport) {
    stats_ = {};
    drawScene(frame, glm::max(viewport, glm::ivec2(1)));
    glBindVertexArray(0);
}

void Renderer::renderOverlay(const Overlay& overlay, glm::ivec2 viewport) {
    stats_ = {};
    const glm::ivec2 size = glm::max(viewport, glm::ivec2(1));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    overlay_->draw(overlay, size, stats_);
    glBindVertexArray(0);
}

bool Renderer::drawScene(const FrameDesc& frame, glm::ivec2 viewport, float maxScale) {
    const int w = viewport.x, h = viewport.y;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // The 3D view goes into an offscreen target at the render scale, with its own depth, then
    // is scaled (or copied) into the window under the overlay.
    const float s = std::clamp(std::min(quality_.renderScale, maxScale), 0.1f, 1.0f);
    glm::ivec2 scene = glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(w, h) * s)));
    const bool offscreen = sceneTarget_->bind(scene);
    if (!offscreen) scene = {w, h};
    light_ = FrameLight::of(frame, frame.camera.viewProjection(aspect), ++frameSerial_);
    // The player's shadow: a map of what stands near it where the quality has one, else the blob.
    shadowBox_.reset();
    shadowMode_ = ShadowMode::None;
    if (!frame.shadowCasters.empty()) {
        const bool map = quality_.shadowMap > 0 && sunShadow_;
        shadowMode_ = map ? ShadowMode::Map : ShadowMode::Blob;
        shadowSize_ = quality_.shadowMap;
        // The box reaches 320 m down the rays (the shadow has faded there) and 120 m up them
        // (pillar tops and trees above the player cast on it too); the blob needs only its spot.
        const float half = map ? (shadowSize_ >= 1024 ? 36.0f : 28.0f) : 14.0f;
        shadowBox_.emplace(frame.shadowCasters[0], light_.toSun, half, map ? 120.0f : 5.0f, map ? 320.0f : 600.0f,
                           map ? shadowSize_ : 1);
        light_.shadowMatrix = shadowBox_->textureMatrix();
        light_.shadowRange = shadowBox_->depthRange();
    }
    prepareItems(frame, aspect, static_cast<float>(scene.y));
    if (shadowMode_ == ShadowMode::Map) {
        drawShadowMap();
        if (offscreen) {
            sceneTarget_->bind(scene);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    passes_.passDone(PassTimer::Shadow);
    litBound_ = nullptr;
    glViewport(0, 0, scene.x, scene.y);
    glm::vec3 clear = frame.sky.enabled ? (frame.fog.enabled ? frame.fog.color : frame.sky.horizonColor)
                                        : glm::vec3(frame.camera.clearColor);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the engine's meshes are clockwise seen from the front
    passes_.passDone(PassTimer::Clear);
    drawOpaque();
    passes_.passDone(PassTimer::Opaque);
    drawTerrains(frame, aspect);
    passes_.passDone(PassTimer::Terrain);
    if (frame.sky.enabled) drawSky(frame, aspect);
    passes_.passDone(PassTimer::Sky);
    drawBlended();
    passes_.passDone(PassTimer::Blended);
    return offscreen;
}

void Renderer::drawShadowMap() {
    if (casters_.empty() || !sunShadow_->begin(*shadowBox_, shadowSize_)) {
        // Nothing near the player to cast (or no depth target): the blob stands in.
        shadowMode_ = ShadowMode::Blob;
        for (Group& g : groups_)
            if (g.shadow == ShadowMode::Map) g.shadow = ShadowMode::Blob;
        return;
    }
    size_t at = instances_.size();
    for (const Casters& c : casters_) at -= c.instances.size();
    for (const Casters& c : casters_) {
        const int count = static_cast<int>(c.instances.size());
        c.mesh->drawInstanced(instanceBuffer_, at * sizeof(InstanceData), count);
        ++stats_.drawCalls;
        stats_.triangles += c.mesh->triangles() * count;
        at += c.instances.size();
    }
    sunShadow_->end();
}

void Renderer::drawSky(const FrameDesc& frame, float aspect) {
    const SkyDesc& s = frame.sky;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const bool textured = !s.texture.empty();
    const int layers = !textured && s.clouds > 0.001f ? quality_.cloudLayers : 0;
    ShaderProgram* program = textured ? texturedSkyProgram() : skyProgram(layers);
    if (!program) return;  // its build failed, and said why
    ShaderProgram& p = *program;
    p.use();
    glm::mat4 skyToWorld = glm::mat4_cast(glm::angleAxis(glm::radians(s.rotation), glm::vec3(0, 1, 0)));
    glm::mat4 rotationOnly = glm::mat4(glm::mat3(frame.camera.view()));
    glm::mat4 skyViewProjection = frame.camera.projection(aspect) * rotationOnly * skyToWorld;
    // The shader works in the sky's own frame (a turning sky carries its clouds with it).
    const glm::mat3 toSky = glm::transpose(glm::mat3(skyToWorld));
    const glm::vec3 sunInSky = toSky * light_.toSun;
    glUniformMatrix4fv(p.uniform("uSkyViewProjection"), 1, GL_FALSE, glm::value_ptr(skyViewProjection));
    glActiveTexture(GL_TEXTURE0);
    if (textured) {
        glBindTexture(GL_TEXTURE_2D, textures_->get(s.texture).id());
        glUniform1i(p.uniform("uTexture"), 0);
    } else if (layers > 0) {
        glBindTexture(GL_TEXTURE_2D, textures_->get("cloud_layers").id());
        glUniform1i(p.uniform("uClouds"), 0);
        // A deck 1500 m up, one tile of the texture every 4 km.
        constexpr float kTile = 4000.0f, kHeight = 1500.0f;
        const glm::vec3 camera = toSky * frame.camera.position;
        glUniform4f(p.uniform("uCloud"), std::clamp(s.clouds, 0.0f, 1.0f), camera.x / kTile, camera.z / kTile,
                    kHeight / kTile);
        glUniform3fv(p.uniform("uCloudColor"), 1, glm::value_ptr(s.cloudColor));
        glUniform3fv(p.uniform("uCloudShade"), 1, glm::value_ptr(s.cloudShade));
    }
    glUniform1f(p.uniform("uUseTexture"), textured ? 1.0f : 0.0f);
    glUniform3fv(p.uniform("uTop"), 1, glm::value_ptr(s.topColor));
    glUniform3fv(p.uniform("uHorizon"), 1, glm::value_ptr(s.horizonColor));
    glUniform3fv(p.uniform("uGround"), 1, glm::value_ptr(s.groundColor));
    glUniform4fv(p.uniform("uTint"), 1, glm::value_ptr(s.tint));
    glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(sunInSky));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(light_.sunColor));
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(frame.fog.color));
    glUniform3fv(p.uniform("uFogSun"), 1, glm::value_ptr(light_.fogSun));
    // A thick valley haze climbs higher up the sky.
    const float haze = 0.18f + std::clamp(light_.fog.heightDensity * 40.0f, 0.0f, 0.22f);
    glUniform2f(p.uniform("uHaze"), frame.fog.enabled ? 1.0f : 0.0f, haze);
    skyDome_->draw();
    litBound_ = nullptr;
    ++stats_.drawCalls;
    stats_.triangles += skyDome_->triangles();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void Renderer::useLit(bool textured, ShadowMode mode) {
    LitProgram* p = litProgram(textured, mode);
    if (!p) p = litProgram(textured, ShadowMode::None);
    if (p == litBound_) return;
    p->use(light_);
    litBound_ = p;
}

void Renderer::drawTerrains(const FrameDesc& frame, float aspect) {
    Frustum frustum(frame.camera.viewProjection(aspect));
    struct Visible {
        const GpuMesh* mesh;
        float distance;
        int lod;
        ShadowMode shadow;
        TerrainShader::Look look;
    };
    std::vector<Visible> visible;
    for (const TerrainItem& item : frame.terrains) {
        if (item.terrain >= terrains_.size() || !terrains_[item.terrain]) continue;
        const Material& m = item.material ? *item.material : defaultMaterial();
        if (!m.enabled) continue;
        const GpuTerrain& t = *terrains_[item.terrain];
        visible.clear();
        for (const GpuTerrain::Chunk& chunk : t.chunks()) {
            glm::vec3 mn = chunk.bounds.min + item.position, mx = chunk.bounds.max + item.position;
            if (!frustum.intersectsBox(mn, mx)) continue;
            float d = distanceToBox(frame.camera.position, mn, mx);
            int lod = TerrainMesh::chooseLod(d, t.chunkSize(), static_cast<int>(chunk.lods.size()));
            // Only chunks the shadow box reaches pay for reading the shadow.
            const bool shaded = shadowBox_ && shadowBox_->touchesBox(mn, mx);
            visible.push_back({chunk.lods[lod].get(), d, lod, receiverMode(shaded),
                               TerrainShader::lookFor(quality_.terrainDetail, d)});
        }
        // Near chunks first: they hide most of what lies behind them.
        std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });

        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_->get("terrain_layers").id());
        litBound_ = nullptr;
        GpuMesh::setConstantInstance(makeInstance(glm::translate(glm::mat4(1), item.position), m));
        int bound = -1;
        for (const Visible& v : visible) {
            const int variant = static_cast<int>(v.shadow) * 3 + static_cast<int>(v.look);
            if (variant != bound) {
                if (!terrainShader_->use(light_, v.look, v.shadow)) break;
                bound = variant;
            }
            v.mesh->draw();
            ++stats_.drawCalls;
            ++stats_.terrainChunksDrawn;
            stats_.triangles += v.mesh->triangles();
        }
    }
}

void Renderer::prepareItems(const FrameDesc& frame, float aspect, float viewportHeight) {
    groups_.clear();
    blended_.clear();
    for (Casters& c : casters_) c.instances.clear();
    const glm::mat4 vp = frame.camera.viewProjection(aspect);
    Frustum frustum(vp);
    const float pixelsPerUnitAtOne = viewportHeight * 0.5f / std::tan(glm::radians(frame.camera.fieldOfView) * 0.5f);

    for (const DrawItem& item : frame.items) {
        if (item.mesh >= meshes_.size() || !meshes_[item.mesh]) continue;
        const MeshEntry& mesh = *meshes_[item.mesh];
        const Material& m = item.material ? *item.material : defaultMaterial();
        if (!m.enabled) continue;
        // Lower qualities draw a share of the scenery, the same pieces every frame.
        if (quality_.sceneryShare < 0.999f && m.getFloat("_Decor", 0.0f) > 0.5f &&
            sceneryPick(item.world[3]) > quality_.sceneryShare) {
            continue;
        }
        glm::vec3 center = glm::vec3(item.world * glm::vec4(mesh.center, 1.0f));
        float scale = std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                                glm::length(glm::vec3(item.world[2]))});
        float radius = mesh.radius * scale;
        const bool nearShadow = shadowBox_ && shadowBox_->touchesSphere(center, radius);
        // What stands near the player casts into the map, seen or not; the ground slabs
        // (meadows, the launch cliff), glowing or see-through things and grass do not.
        if (nearShadow && shadowMode_ == ShadowMode::Map && m.color.a >= 0.999f && radius < 150.0f &&
            m.getFloat("_Emission", 0.0f) < 0.5f && m.getFloat("_DrawDistance", 0.0f) <= 0.0f) {
            const GpuMesh* full = mesh.lods[0].get();
            auto c = std::find_if(casters_.begin(), casters_.end(), [&](const Casters& x) { return x.mesh == full; });
            if (c == casters_.end()) {
                casters_.push_back({full, {}});
                c = casters_.end() - 1;
            }
            c->instances.push_back(makeInstance(item.world, m));
        }
        if (!frustum.intersectsSphere(center, radius)) {
            ++stats_.itemsCulled;
            continue;
        }
        float distance = glm::length(center - frame.camera.position);
        // Small scenery (grass) is drawn near by only, nearer at lower qualities, not at all at Low;
        // over the last part of its reach it sinks into the ground (its mesh stands on y = 0).
        glm::mat4 world = item.world;
        if (float reach = m.getFloat("_DrawDistance", 0.0f); reach > 0.0f) {
            reach *= quality_.sceneryShare;
            if (quality_.sceneryShare < 0.5f || distance > reach) {
                ++stats_.itemsCulled;
                continue;
            }
            world[1] *= std::clamp((reach - distance) / (kSinkShare * reach), 0.02f, 1.0f);
        }
        float pixels = distance > radius ? radius / distance * pixelsPerUnitAtOne : 1e9f;
        size_t lod = pixels < lodPixelRadius_ ? mesh.lods.size() - 1 : 0;
        // Grass patches are large for how fine they are: the far mesh from a share of the reach on.
        if (float reach = m.getFloat("_DrawDistance", 0.0f); reach > 0.0f && distance > kFarShare * reach * quality_.sceneryShare)
            lod = mesh.lods.size() - 1;
        const GpuMesh* gpu = mesh.lods[lod].get();
        const Texture* texture = m.texture.empty() ? nullptr : &textures_->get(m.texture);
        ++stats_.itemsDrawn;
        if (m.color.a < 0.999f) {
            blended_.push_back({distance, gpu, texture, makeInstance(world, m)});
            continue;
        }
        const ShadowMode shadow = receiverMode(nearShadow);
        auto g = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) {
            return x.mesh == gpu && x.texture == texture && x.shadow == shadow;
        });
        if (g == groups_.end()) {
            groups_.push_back({gpu, texture, distance, {}, shadow});
            g = groups_.end() - 1;
        }
        g->nearest = std::min(g->nearest, distance);
        g->instances.push_back(makeInstance(world, m));
    }
    // Near groups first, so the depth test spares the pixels they hide; blended ones far to near.
    std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Blended& a, const Blended& b) { return a.distance > b.distance; });

    // All instances of the frame go into one buffer: opaque groups, then blended in order.
    instances_.clear();
    for (const Group& g : groups_) instances_.insert(instances_.end(), g.instances.begin(), g.instances.end());
    for (const Blended& b : blended_) instances_.push_back(b.instance);
    std::erase_if(casters_, [](const Casters& c) { return c.instances.empty(); });
    for (const Casters& c : casters_) instances_.insert(instances_.end(), c.instances.begin(), c.instances.end());
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t bytes = instances_.size() * sizeof(InstanceData);
    if (bytes > instanceBytes_) instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
    // Fresh storage every frame: the last frame may still be drawing from the old one, and
    // writing into that would wait for it instead of overlapping with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void Renderer::drawOpaque() {
    size_t at = 0;
    glActiveTexture(GL_TEXTURE0);
    for (const Group& g : groups_) {
        useLit(g.texture != nullptr, g.shadow);
        if (g.texture) glBindTexture(GL_TEXTURE_2D, g.texture->id());
        int count = static_cast<int>(g.instances.size());
        g.mesh->drawInstanced(instanceBuffer_, at * sizeof(InstanceData), count);
        ++stats_.drawCalls;
        stats_.triangles += g.mesh->triangles() * count;
        at += g.instances.size();
    }
}

void Renderer::drawBlended() {
    if (blended_.empty()) return;
    size_t at = 0;
    for (const Group& g : groups_) at += g.instances.size();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    // Consecutive blended items of one mesh and texture still share a draw: instances draw in order.
    for (size_t i = 0; i < blended_.size();) {
        size_t j = i + 1;
        while (j < blended_.size() && blended_[j].mesh == blended_[i].mesh && blended_[j].texture == blended_[i].texture) ++j;
        useLit(blended_[i].texture != nullptr, ShadowMode::None);
        if (blended_[i].texture) glBindTexture(GL_TEXTURE_2D, blended_[i].texture->id());
        int count = static_cast<int>(j - i);
        blended_[i].mesh->drawInstanced(instanceBuffer_, (at + i) * sizeof(InstanceData), count);
        ++stats_.drawCalls;
        stats_.triangles += blended_[i].mesh->triangles() * count;
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

Image Renderer::readPixels(glm::ivec2 viewport) const {
    Image img(viewport.x, viewport.y);
    if (img.empty()) return img;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, viewport.x, viewport.y, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    img.flipVertically();
    // The back buffer's alpha is whatever blending left; a screenshot is opaque.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba8 c = img.at(x, y);
            c.a = 255;
            img.set(x, y, c);
        }
    return img;
}

}  // namespace ws
