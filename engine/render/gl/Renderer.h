#pragma once
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FrameDesc.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/Heightfield.h"
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/Quality.h"
#include "engine/render/gl/LitProgram.h"
#include "engine/render/gl/PassTimer.h"
#include "engine/render/gl/RenderHeadStart.h"
#include "engine/render/ShadowBox.h"
#include "engine/render/TerrainMesh.h"

namespace ws {

class FileSource;

class Font;
class Texture;
class GpuTerrain;
class OverlayRenderer;
class SceneTarget;
class SunShadow;
class TerrainShader;
class ShaderProgram;
class SpriteAtlas;
class TextureCache;

// Draws FrameDescs with OpenGL: the sun's shadow map round the player (at qualities
// that have one), lit meshes (instanced by mesh and texture, culled by the camera
// frustum, coarse meshes far away), terrain, sky, blended meshes back to front, then
// the 2D overlay. Needs a current GL 3.3 core or
// GLES 3.0 context; picks the shader prefix from it.
class Renderer {
public:
    // Logs and returns null when the shaders, fonts or GL functions are missing. Fonts
    // come from the asset folders through `files` (plain files when null). The UI's atlas
    // and the slow textures are made here unless they are on their way (RenderHeadStart).
    static std::unique_ptr<Renderer> create(const FileSource* files = nullptr,
                                            const std::vector<std::filesystem::path>& assetDirs = {},
                                            const RenderHeadStart& start = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool gles() const { return gles_; }

    // A built-in shape ("box", "sphere", ...), made once. Unknown names log an
    // error and return kInvalidId.
    MeshId builtinMesh(std::string_view name);
    // lods[0] is full detail; later entries are drawn when the mesh is small on screen.
    MeshId createMesh(const std::vector<MeshData>& lods);
    void destroyMesh(MeshId id);
    // Rewrites a one-level mesh's vertices (the same counts) or rebuilds it; keeps its id.
    void updateMesh(MeshId id, const MeshData& data);

    TerrainId createTerrain(const Heightfield& field, const TerrainStyle& style = {});
    void destroyTerrain(TerrainId id);

    void render(const FrameDesc& frame, glm::ivec2 viewport);
    // Only the 3D view, into its offscreen target: not scaled into the window, no overlay.
    void renderScene(const FrameDesc& frame, glm::ivec2 viewport);
    // Only an overlay, straight into the window.
    void renderOverlay(const Overlay& overlay, glm::ivec2 viewport);
    const RenderStats& stats() const { return stats_; }

    // The back buffer as drawn so far (call before the swap), top row first.
    Image readPixels(glm::ivec2 viewport) const;

    // Render scale and per-pixel work of the 3D view (the overlay is always drawn at full size).
    void setQuality(const QualityProfile& quality) { quality_ = quality; }
    const QualityProfile& quality() const { return quality_; }

    // Per-pass timing (off by default; see PassTimer: it slows the frames it times).
    PassTimer& passTimer() { return passes_; }

    // Meshes whose bounding sphere projects smaller than this radius use their coarse level.
    void setLodPixelRadius(float pixels) { lodPixelRadius_ = pixels; }

    const SpriteAtlas& sprites() const;
    const Font& font(bool bold = false) const;

private:
    Renderer();
    struct MeshEntry {
        std::vector<std::unique_ptr<GpuMesh>> lods;
        glm::vec3 center{0};
        float radius = 0;
    };
    // The 3D passes, at the render scale or maxScale if smaller; true when they went into the
    // offscreen target (to be scaled into the window).
    bool drawScene(const FrameDesc& frame, glm::ivec2 viewport, float maxScale = 1.0f);
    void drawSky(const FrameDesc& frame, float aspect);
    void drawTerrains(const FrameDesc& frame, float aspect);
    void prepareItems(const FrameDesc& frame, float aspect, float viewportHeight);
    void drawOpaque();
    void drawBlended();
    void drawShadowMap();
    void useLit(bool textured, ShadowMode mode);
    LitProgram* litProgram(bool textured, ShadowMode mode);
    ShaderProgram* skyProgram(int cloudLayers);
    ShaderProgram* texturedSkyProgram();
    ShadowMode receiverMode(bool touches) const { return touches ? shadowMode_ : ShadowMode::None; }

    bool gles_ = false;
    std::unique_ptr<ShaderProgram> sky_;
    std::unique_ptr<ShaderProgram> skyGradient_[3];  // by cloud layers
    bool skyFailed_ = false, skyGradientFailed_[3] = {};
    std::unique_ptr<LitProgram> lit_[2][3];          // [textured][shadow mode]
    bool litFailed_[2][3] = {};
    std::unique_ptr<SunShadow> sunShadow_;
    FrameLight light_;
    unsigned frameSerial_ = 0;
    std::optional<ShadowBox> shadowBox_;
    ShadowMode shadowMode_ = ShadowMode::None;
    int shadowSize_ = 0;
    std::unique_ptr<OverlayRenderer> overlay_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SceneTarget> sceneTarget_;
    std::unique_ptr<TerrainShader> terrainShader_;
    QualityProfile quality_;
    std::vector<std::unique_ptr<MeshEntry>> meshes_;
    std::map<std::string, MeshId, std::less<>> builtins_;
    std::vector<std::unique_ptr<GpuTerrain>> terrains_;
    unsigned instanceBuffer_ = 0;
    size_t instanceBytes_ = 0;
    float lodPixelRadius_ = 28.0f;
    struct Group {
        const GpuMesh* mesh;
        const Texture* texture;  // null: plain colour, no texture read
        float nearest;
        std::vector<InstanceData> instances;
        ShadowMode shadow = ShadowMode::None;
    };
    struct Casters {
        const GpuMesh* mesh;
        std::vector<InstanceData> instances;
    };
    std::vector<Casters> casters_;
    struct Blended {
        float distance;
        const GpuMesh* mesh;
        const Texture* texture;
        InstanceData instance;
    };
    std::vector<Group> groups_;
    std::vector<Blended> blended_;
    std::vector<InstanceData> instances_;
    RenderStats stats_;
    PassTimer passes_;
    const LitProgram* litBound_ = nullptr;  // null: another program is bound
    std::unique_ptr<GpuMesh> skyDome_;
};

}  // namespace ws
