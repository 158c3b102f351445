/*
 * Turns the engine's scene into one FrameDesc per frame and hands it to the renderer. Drawing
 * first frees the GPU copies of dead terrains, runs the presenters, then walks the scene and
 * resolves its meshes and terrains to renderer ids. The overlay sources fill the overlay last, and
 * a pending screenshot is read back before the swap. The frame description borrows materials and
 * the overlay by pointer, so they must stay alive until render() returns.
 */
#include "engine/render/gl/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GrassField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Presenter.h"
#include "engine/render/Terrain.h"

namespace ws {

RenderSystem* RenderSystem::install(Engine& engine, Window& window, const RenderHeadStart& start) {
    std::unique_ptr<Renderer> renderer = Renderer::create(&engine.files(), engine.assetDirs(), start);
    // Returning before anything is removed leaves a system installed earlier still running.
    if (!renderer) return nullptr;
    if (RenderSystem* old = engine.services().get<RenderSystem>()) engine.removeSystem(old);
    auto system = std::make_shared<RenderSystem>(std::move(renderer), window);
    engine.services().add(system);
    if (!engine.services().get<PresenterList>()) engine.services().add(std::make_shared<PresenterList>());
    engine.addSystem(system.get());
    return system.get();
}

void RenderSystem::uninstall(Engine& engine) {
    if (RenderSystem* old = engine.services().get<RenderSystem>()) {
        // The engine was given a bare pointer, so the system leaves the frame loop before the
        // service list drops its reference.
        engine.removeSystem(old);
        engine.services().remove<RenderSystem>();
        engine.services().remove<PresenterList>();
    }
}

// The renderer must not be null: dynamic_ is initialized by dereferencing renderer_, which is
// declared before it.
RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, Window& window)
    : renderer_(std::move(renderer)), window_(window) {}

RenderSystem::~RenderSystem() = default;

TerrainId RenderSystem::terrainFor(Terrain& terrain) {
    auto it = terrains_.find(&terrain);
    // The map is keyed by address, so the owner is compared too: an entry left by a dead terrain
    // must not pass for a new one.
    if (it != terrains_.end() && it->second.owner.get() == &terrain) {
        if (it->second.version == terrain.version()) return it->second.id;
        renderer_->destroyTerrain(it->second.id);
        terrains_.erase(it);
    }
    TerrainId id = renderer_->createTerrain(terrain.drawnHeightfield(), terrain.style());
    // A failed creation is stored as well, so an invalid terrain is not tried again until its
    // version changes.
    terrains_[&terrain] = {Ref<Terrain>(&terrain), id, terrain.version()};
    return id;
}

void RenderSystem::draw(Engine& engine) {
    // Terrains whose component is gone free their buffers (and their slot for a new one at the same address).
    for (auto it = terrains_.begin(); it != terrains_.end();) {
        if (!it->second.owner) {
            renderer_->destroyTerrain(it->second.id);
            it = terrains_.erase(it);
        } else {
            ++it;
        }
    }
    const glm::ivec2 viewport = window_.drawableSize();
    // Presenters run before the walk, so scene changes they make show in this same frame.
    if (PresenterList* presenters = PresenterList::of(engine)) presenters->run(engine.time().unscaledDeltaTime());
    SceneView view = walker_.walk(engine);

    FrameDesc frame;
    frame.sun = view.sun;
    frame.ambient = view.ambient;
    frame.fog = view.fog;
    frame.sky = view.sky;
    frame.shadowCasters = view.shadowCasters;
    if (view.camera) {
        frame.camera = view.cameraDesc;
        frame.items.reserve(view.renderers.size());
        for (const SceneView::Drawn& d : view.renderers) {
            MeshId mesh = renderer_->builtinMesh(d.renderer->mesh());
            if (mesh == kInvalidId) continue;
            frame.items.push_back({mesh, d.world, &d.renderer->material(0)});
        }
        // A grass field's patches share its mesh and material: one instanced draw (two with the far mesh).
        // A field wholly beyond its reach is not looked into (nor laid out).
        for (const SceneView::Grass& g : view.grass) {
            MeshId mesh = renderer_->builtinMesh(g.field->mesh());
            if (mesh == kInvalidId) continue;
            // Half the field's diagonal, scaled by the world matrix's x axis, bounds its reach
            // from the centre. A 30 by 40 field at scale 2 gives 50; with the camera 120 away, 70
            // remains, so a draw distance of 60 skips it.
            const float halfDiagonal = 0.5f * glm::length(g.field->size()) * glm::length(Vec3(g.world[0]));
            if (glm::length(Vec3(g.world[3]) - frame.camera.position) - halfDiagonal > g.field->drawDistance()) continue;
            for (const Mat4& patch : g.field->patches()) frame.items.push_back({mesh, g.world * patch, &g.field->material()});
        }
        dynamic_.addItems(view, frame);
        for (const SceneView::Ground& g : view.terrains) {
            TerrainId id = terrainFor(*g.terrain);
            if (id != kInvalidId) frame.terrains.push_back({id, g.position, &g.terrain->material()});
        }
    } else {
        // No camera: only the overlay shows, over black.
        frame.sky.enabled = false;
        frame.fog.enabled = false;
        frame.camera.clearColor = {0, 0, 0, 1};
    }
    overlay_.clear();
    // Sources run in the order they were added, all filling the same overlay.
    for (const OverlaySource& source : overlaySources_) source(overlay_, viewport);
    frame.overlay = &overlay_;
    renderer_->render(frame, viewport);

    if (!screenshot_.empty()) {
        // Read before present(), since a swap may leave the back buffer undefined.
        screenshotWritten_ = capture().writePng(screenshot_);
        if (screenshotWritten_) Log::info("Render: screenshot written to " + screenshot_);
        // Cleared even when writing failed, so each request gets one attempt.
        screenshot_.clear();
    }
}

Image RenderSystem::capture() const { return renderer_->readPixels(window_.drawableSize()); }

void RenderSystem::present() { window_.present(); }

void RenderSystem::endFrame(Engine& engine) {
    draw(engine);
    present();
}

}  // namespace ws
