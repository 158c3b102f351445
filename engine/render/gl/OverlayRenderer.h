#pragma once
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FrameDesc.h"
#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/render/gl/PreparedAtlas.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/Texture.h"

namespace ws {

class FileSource;

// Draws an Overlay in submission order, batching quads that share a texture. Radial fills
// have a program of their own: software GL would pay for their angle on every HUD pixel.
class OverlayRenderer {
public:
    // Logs and returns null if the shader or the fonts are missing. The fonts are the
    // first found in the asset folders (fonts/...), else the build's copy. The atlas is
    // made here unless one is on its way.
    static std::unique_ptr<OverlayRenderer> create(bool gles, const FileSource& files,
                                                   const std::vector<std::filesystem::path>& assetDirs,
                                                   std::shared_future<PreparedAtlas> atlas = {});
    ~OverlayRenderer();

    // A plain black quad over the whole window (a page's dimmed backdrop): its alpha, to be
    // folded into the scale-up of the 3D view, which costs a full window of blending less.
    // draw() then leaves it out and dims what it covered, which gives the same picture.
    std::optional<float> foldShade(const Overlay& overlay, glm::ivec2 viewport);
    void draw(const Overlay& overlay, glm::ivec2 viewport, RenderStats& stats);

    const SpriteAtlas& sprites() const { return atlas_; }
    const Font& font(bool bold) const { return bold ? *bold_ : *regular_; }

    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY;
        float fillMode, fillAmount, fillStart, fillDirection;
    };

private:
    OverlayRenderer() = default;
    struct FontSize {
        GlyphAtlas glyphs;
        std::unique_ptr<Texture> texture;
    };
    struct Batch {
        unsigned texture;
        bool radial;
        int first, count;
    };
    struct Program {
        std::unique_ptr<ShaderProgram> shader;
        int uScreen = -1, uTexture = -1;
    };
    bool build(Program& p, const char* name, const char* fragment);
    const Program* radialProgram();
    const FontSize& fontSize(bool bold, float size);
    void addQuad(const OverlayQuad& quad);
    void addText(const OverlayText& text);
    void beginBatch(unsigned texture, bool radial);

    bool gles_ = false;
    // The shade foldShade() took out of the next draw, and what the commands under it keep.
    long foldedShade_ = -1;
    float under_ = 1;
    Program plain_, radial_;
    bool radialFailed_ = false;
    SpriteAtlas atlas_;
    std::unique_ptr<Texture> atlasTexture_;
    std::unique_ptr<Font> regular_, bold_;
    std::map<std::pair<bool, int>, FontSize> fontSizes_;
    // Pictures by file, read on first use; null for one that could not be read.
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> pictures_;
    const Texture* picture(const std::string& path);
    std::set<std::string, std::less<>> warned_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace ws
