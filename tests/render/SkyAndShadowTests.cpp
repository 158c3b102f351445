// The sky's generated clouds and the volume the sun's shadow map covers.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/ShadowBox.h"
#include "engine/render/TextureGenerator.h"

namespace ws {
namespace {

int channel(const Rgba8& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

TEST(CloudLayers, SameEveryTimeTileableSmoothAndSpreadEvenly) {
    auto a = TextureGenerator::generate("cloud_layers");
    auto b = TextureGenerator::generate("cloud_layers");
    ASSERT_TRUE(a && b);
    const Image& img = *a;
    ASSERT_EQ(img.width(), img.height());
    const int n = img.width();
    for (int y = 0; y < n; y += 3)
        for (int x = 0; x < n; x += 7)
            for (int k : {0, 1, 2}) ASSERT_EQ(channel(img.at(x, y), k), channel(b->at(x, y), k)) << x << "," << y;

    for (int k : {0, 2}) {  // the deck and the streaks
        // The sky shader's cover is a threshold: above t lies 1 - t of the texture.
        for (double t : {0.1, 0.5, 0.8, 0.95}) {
            int above = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) above += channel(img.at(x, y), k) > t * 255.0;
            EXPECT_NEAR(static_cast<double>(above) / (n * n), 1.0 - t, 0.02) << "channel " << k << " at " << t;
        }
        // Clouds, not static: neighbours differ little, and no more across the wrap than inside.
        double seam = 0, inner = 0;
        for (int i = 0; i < n; ++i) {
            seam += std::abs(channel(img.at(n - 1, i), k) - channel(img.at(0, i), k)) +
                    std::abs(channel(img.at(i, n - 1), k) - channel(img.at(i, 0), k));
            inner += std::abs(channel(img.at(n / 2 - 1, i), k) - channel(img.at(n / 2, i), k)) +
                     std::abs(channel(img.at(i, n / 2 - 1), k) - channel(img.at(i, n / 2), k));
        }
        EXPECT_LT(inner / (2 * n), 12.0) << "channel " << k << " is noise, not clouds";
        EXPECT_LT(seam, inner * 2.0 + n) << "channel " << k << " shows a seam where it tiles";
    }
}

const glm::vec3 kToSun = glm::normalize(glm::vec3(-0.5f, 0.7f, 0.3f));

TEST(ShadowBox, PlayerAndItsShadowBelowShareTheMapTexel) {
    const glm::vec3 player(120, 900, 640);
    ShadowBox box(player, kToSun, 28, 120, 320, 512);
    const glm::mat4 m = box.textureMatrix();
    // 100 m down the sun's ray from the player: where its shadow falls on the ground or a wall.
    const glm::vec4 p = m * glm::vec4(player, 1), g = m * glm::vec4(player - kToSun * 100.0f, 1);
    for (const glm::vec4& v : {p, g}) {
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LT(v.x, 1.0f);
        EXPECT_GT(v.y, 0.0f);
        EXPECT_LT(v.y, 1.0f);
    }
    EXPECT_NEAR(p.x, g.x, 1e-4f);
    EXPECT_NEAR(p.y, g.y, 1e-4f);
    EXPECT_NEAR((g.z - p.z) * box.depthRange(), 100.0f, 0.05f) << "depth runs away from the sun, in metres";
    EXPECT_NEAR(p.z * box.depthRange(), 120.0f, 0.05f);
}

TEST(ShadowBox, TouchesWhatStandsNearThePlayerAlongTheRays) {
    const glm::vec3 player(0, 500, 0);
    ShadowBox box(player, kToSun, 28, 120, 320, 512);
    // A direction square to the sun's rays.
    const glm::vec3 across = glm::normalize(glm::cross(kToSun, glm::vec3(0, 0, 1)));
    struct Case {
        glm::vec3 at;
        float radius;
        bool touches;
    } cases[] = {
        {player, 1, true},
        {player + across * 20.0f, 1, true},     // a tree beside the player
        {player + across * 60.0f, 5, false},    // too far to the side
        {player + across * 60.0f, 40, true},    // ... unless it is big
        {player - kToSun * 300.0f, 2, true},    // the ground far below, down the rays
        {player - kToSun * 400.0f, 2, false},   // past the reach of the box
        {player + kToSun * 100.0f, 2, true},    // a pillar's top up toward the sun
        {player + kToSun * 200.0f, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.touchesSphere(c.at, c.radius), c.touches) << c.at.x << "," << c.at.y << "," << c.at.z;
        const glm::vec3 r(c.radius * 0.57f);
        EXPECT_EQ(box.touchesBox(c.at - r, c.at + r), c.touches) << c.at.x << "," << c.at.y << "," << c.at.z;
    }
    // A terrain chunk under the player (the valley floor 150 m down) is reached; one 500 m away is not.
    EXPECT_TRUE(box.touchesBox({-200, 300, -200}, {200, 360, 200}));
    EXPECT_FALSE(box.touchesBox({400, 300, 400}, {800, 360, 800}));
}

TEST(ShadowBox, MovesByWholeTexelsSoStillShadowsDoNotCrawl) {
    const glm::vec3 tree(10, 480, 30);
    const int texels = 512;
    const ShadowBox a({0, 500, 0}, kToSun, 28, 120, 320, texels);
    for (float step : {0.01f, 0.04f, 0.07f, 0.23f, 1.9f}) {
        const ShadowBox b(glm::vec3(step, 500, step * 0.5f), kToSun, 28, 120, 320, texels);
        const glm::vec4 ta = a.textureMatrix() * glm::vec4(tree, 1), tb = b.textureMatrix() * glm::vec4(tree, 1);
        const float dx = (tb.x - ta.x) * texels, dy = (tb.y - ta.y) * texels;
        EXPECT_NEAR(dx, std::round(dx), 2e-3f) << "moved " << step;
        EXPECT_NEAR(dy, std::round(dy), 2e-3f) << "moved " << step;
    }
}

}  // namespace
}  // namespace ws
