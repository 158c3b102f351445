#include "engine/render/gl/ShaderWarmUp.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/SideContext.h"
#include "engine/render/Heightfield.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/TerrainShader.h"

namespace ws {

ShaderWarmUp::ShaderWarmUp(std::unique_ptr<SideContext> context, Config config) : context_(std::move(context)) {
    thread_ = std::thread([state = state_, context = context_.get(), config = std::move(config)]() mutable {
        run(*state, context, std::move(config));
    });
}

ShaderWarmUp::~ShaderWarmUp() {
    state_->stop = true;
    if (thread_.joinable()) thread_.join();
}

bool ShaderWarmUp::abandon() {
    state_->stop = true;
    if (!thread_.joinable()) return true;
    if (state_->done) {
        thread_.join();
        return true;
    }
    thread_.detach();
    (void)context_.release();  // still current on the thread, which the process's end stops
    return false;
}

void ShaderWarmUp::run(State& state, SideContext* context, Config config) {
    if (!context || !context->makeCurrent()) {
        state.done = true;
        return;
    }
    {
        std::unique_ptr<Renderer> r = Renderer::create(config.files.get(), config.assetDirs, config.start);
        config.start = {};
        if (r) {
            r->setQuality(config.quality);
            // The kinds a first frame draws after its meshes: far ground, the sky and a HUD
            // sprite (the window compiles its meshes meanwhile, and the scale-up, which costs
            // least); then a textured and a plain mesh, for a first frame that comes later.
            // Pictures and sizes do not matter, only the kinds: they are what the driver
            // compiles for. (The HUD's text is left out: measured, what is compiled for it here
            // never serves the window.)
            Overlay overlay;
            overlay.add(OverlayQuad{{0, 32, 32, 32}});
            Heightfield field;
            field.columns = field.rows = 2;
            field.spacingX = field.spacingZ = 10;
            field.heights.assign(4, 0.0f);
            const TerrainId ground = r->createTerrain(field);
            const MeshId box = r->builtinMesh("box");
            Material plain, textured;
            textured.texture = "noise";
            const glm::mat4 ahead = glm::translate(glm::mat4(1), glm::vec3(0, 0, 20));
            for (int step = 0; step < kSteps && !state.stop; ++step) {
                FrameDesc frame;
                frame.sky.enabled = step == 1;
                frame.sky.clouds = 0.5f;
                if (step == 0) frame.terrains.push_back({ground, {-5, -1, 2 * TerrainShader::kFlowerReach}, nullptr});
                if (step == 3) frame.items.push_back({box, ahead, &textured});
                if (step == 4) frame.items.push_back({box, ahead, &plain});
                if (step == 2) {
                    r->renderOverlay(overlay, config.viewport);
                } else {
                    r->renderScene(frame, config.viewport);
                }
                glFlush();
                ++state.steps;
            }
            glFinish();
        }
    }
    context->release();
    state.done = true;
}

}  // namespace ws
