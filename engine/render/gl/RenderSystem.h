#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"
#include "engine/render/gl/DynamicMeshes.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/SceneWalker.h"

namespace ws {

class Engine;
class Terrain;
class Window;

// Draws the engine's scenes into the window at the end of every frame: the
// scene walker's view, then the 2D overlay that overlay sources (the UI
// canvas) fill, then a pending screenshot, then the swap.
class RenderSystem : public EngineSystem {
public:
    // Needs the window's GL context current. Logs and returns null without a renderer.
    static RenderSystem* install(Engine& engine, Window& window, const RenderHeadStart& start = {});
    // Takes it out of the frame loop and frees it (and its GL objects: the context must still be current).
    static void uninstall(Engine& engine);
    explicit RenderSystem(std::unique_ptr<Renderer> renderer, Window& window);
    ~RenderSystem() override;

    void endFrame(Engine& engine) override;

    // Draws the current scene into the back buffer without swapping.
    void draw(Engine& engine);
    void present();

    // Called every drawn frame with an empty overlay and the drawable size in pixels.
    using OverlaySource = std::function<void(Overlay& overlay, glm::ivec2 viewport)>;
    void addOverlaySource(OverlaySource source) { overlaySources_.push_back(std::move(source)); }

    // Written as PNG after the next drawn frame, before its swap.
    void requestScreenshot(std::string path) {
        screenshot_ = std::move(path);
        screenshotWritten_ = false;
    }
    // Whether the last requested screenshot reached its file.
    bool screenshotWritten() const { return screenshotWritten_; }
    // The picture drawn so far this frame.
    Image capture() const;

    Renderer& renderer() { return *renderer_; }
    SceneWalker& walker() { return walker_; }
    Window& window() { return window_; }
    const RenderStats& stats() const { return renderer_->stats(); }

private:
    bool screenshotWritten_ = false;
    TerrainId terrainFor(Terrain& terrain);

    std::unique_ptr<Renderer> renderer_;
    DynamicMeshes dynamic_{*renderer_};
    Window& window_;
    SceneWalker walker_;
    std::vector<OverlaySource> overlaySources_;
    Overlay overlay_;
    std::string screenshot_;
    struct GpuTerrainEntry {
        Ref<Terrain> owner;
        TerrainId id;
        unsigned version;
    };
    std::map<Terrain*, GpuTerrainEntry> terrains_;
};

}  // namespace ws
