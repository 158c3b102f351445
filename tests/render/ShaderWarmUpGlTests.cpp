// The shader warm-up on a context of its own, beside the window's drawing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Platform.h"
#include "engine/platform/SideContext.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/ShaderWarmUp.h"
#include "tests/render/TestWindow.h"

namespace ws {
namespace {

// Sizes are compared first, so memcmp runs only on images of equal length: at four bytes a pixel,
// 64 x 36 gives 9216 bytes.
bool samePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

// Polls every 10 ms for at most 3000 rounds, about 30 s, so a warm-up that never ends fails the
// test rather than stalling this loop. The closing done() also counts one that ended during the
// last sleep.
bool waitUntilDone(const ShaderWarmUp& w) {
    for (int i = 0; i < 3000 && !w.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return w.done();
}

class ShaderWarmUpGl : public ::testing::Test {
protected:
    void SetUp() override {
        platform = Platform::create(testWindow(viewport.x, viewport.y));
        ASSERT_NE(platform, nullptr) << "no GL context (needs Mesa and SDL_VIDEODRIVER=offscreen)";
        renderer = Renderer::create();
        ASSERT_NE(renderer, nullptr);
    }
    ShaderWarmUp::Config config() const {
        ShaderWarmUp::Config c;
        c.viewport = viewport;
        return c;
    }
    // A little of everything: the cloudy sky, fog, a plain and a textured box.
    Image draw() {
        const MeshId box = renderer->builtinMesh("box");
        static Material plain, textured;
        textured.texture = "noise";
        FrameDesc f;
        f.sky.clouds = 0.6f;
        f.items.push_back({box, glm::translate(glm::mat4(1), glm::vec3(-1, 0, 6)), &plain});
        f.items.push_back({box, glm::translate(glm::mat4(1), glm::vec3(1, 0, 6)), &textured});
        renderer->render(f, viewport);
        // Read back before present(), because a swap may leave the back buffer's content
        // undefined.
        Image img = renderer->readPixels(viewport);
        platform->window().present();
        return img;
    }

    glm::ivec2 viewport{64, 36};
    // Members are destroyed in reverse order, so the renderer goes before the platform that holds
    // its GL context.
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(ShaderWarmUpGl, DrawsEveryStepOnItsOwnContextWhileTheWindowDrawsAsBefore) {
    const Image before = draw();
    auto side = SideContext::create(platform->window());
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), platform->window().glContext()) << "the window's context stays current";
    ShaderWarmUp warm(std::move(side), config());
    // May overlap the warm-up's own drawing, depending on timing. The draw after waitUntilDone
    // checks the window again once the warm-up has ended.
    const Image during = draw();
    ASSERT_TRUE(waitUntilDone(warm));
    EXPECT_EQ(warm.stepsDrawn(), ShaderWarmUp::kSteps);
    EXPECT_TRUE(samePixels(before, during));
    EXPECT_TRUE(samePixels(before, draw()));
}

TEST_F(ShaderWarmUpGl, AStopEndsItBeforeItsNextStep) {
    ShaderWarmUp warm(SideContext::create(platform->window()), config());
    warm.stop();
    ASSERT_TRUE(waitUntilDone(warm));
    // The stop may come when the first step has already begun, so one drawn step is as right as
    // none.
    EXPECT_LE(warm.stepsDrawn(), 1);
}

TEST_F(ShaderWarmUpGl, WithoutAContextItEndsAtOnceAndTheWindowDraws) {
    const Image before = draw();
    // A null context is valid input: the warm-up must still report done, with no step drawn, or
    // waitUntilDone would run out its time.
    ShaderWarmUp warm(nullptr, config());
    ASSERT_TRUE(waitUntilDone(warm));
    EXPECT_EQ(warm.stepsDrawn(), 0);
    EXPECT_TRUE(samePixels(before, draw()));
}

}  // namespace
}  // namespace ws
