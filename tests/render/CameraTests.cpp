#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/CameraDesc.h"
#include "engine/render/Frustum.h"

namespace ws {
namespace {

glm::vec3 toNdc(const CameraDesc& cam, glm::vec3 world, float aspect = 16.0f / 9.0f) {
    glm::vec4 clip = cam.viewProjection(aspect) * glm::vec4(world, 1);
    EXPECT_GT(clip.w, 0.0f) << "point is behind the camera";
    return glm::vec3(clip) / clip.w;
}

glm::quat euler(float pitch, float heading, float roll) {
    // The engine's order: roll about z, then pitch about x, then heading about y.
    return glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
}

TEST(CameraDesc, LooksAlongPlusZWithXRightAndYUp) {
    CameraDesc cam;
    cam.position = {1, 2, 3};
    glm::vec3 ahead = toNdc(cam, {1, 2, 13});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(toNdc(cam, {2, 2, 13}).x, 0.05f);  // +x is to the right on screen
    EXPECT_GT(toNdc(cam, {1, 3, 13}).y, 0.05f);  // +y is up
}

TEST(CameraDesc, ClipPlanesMapToDepthRange) {
    CameraDesc cam;
    cam.nearClip = 0.5f;
    cam.farClip = 200;
    EXPECT_NEAR(toNdc(cam, {0, 0, 0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(toNdc(cam, {0, 0, 200}).z, 1, 1e-4f);
}

TEST(CameraDesc, RotationFollowsTheEngineConvention) {
    CameraDesc cam;
    cam.rotation = euler(0, 90, 0);  // heading 90: forward turns from +z to +x
    glm::vec3 p = toNdc(cam, {10, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    cam.rotation = euler(30, 0, 0);  // positive pitch looks down
    float d = 10;
    p = toNdc(cam, {0, -d * std::sin(glm::radians(30.0f)), d * std::cos(glm::radians(30.0f))});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    cam.rotation = euler(0, 0, 90);  // roll 90: the camera's up turns toward -x, so +y world reads as screen right
    EXPECT_GT(toNdc(cam, {0, 1, 10}).x, 0.05f);
}

TEST(CameraDesc, FieldOfViewIsVertical) {
    CameraDesc cam;
    cam.fieldOfView = 90;
    // A point 45 degrees above the axis lands on the top edge, whatever the aspect.
    EXPECT_NEAR(toNdc(cam, {0, 10, 10}, 2.0f).y, 1, 1e-4f);
    EXPECT_NEAR(toNdc(cam, {0, 10, 10}, 0.5f).y, 1, 1e-4f);
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsTheRest) {
    CameraDesc cam;
    cam.farClip = 100;
    Frustum f(cam.viewProjection(1.0f));
    const struct {
        glm::vec3 center;
        float radius;
        bool visible;
    } cases[] = {
        {{0, 0, 10}, 1, true},     // ahead
        {{0, 0, -10}, 1, false},   // behind
        {{0, 0, -1}, 1.5f, true},  // behind but reaching past the near plane
        {{0, 0, 150}, 1, false},   // beyond the far clip
        {{30, 0, 10}, 1, false},   // far off to the side
        {{6.5f, 0, 10}, 2, true},  // centre outside the right plane (edge at x = 5.77), sphere reaching in
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.intersectsSphere(c.center, c.radius), c.visible) << c.center.x << "," << c.center.z;
    EXPECT_TRUE(f.intersectsBox({-100, -1, 5}, {100, 1, 6}));   // a wide box across the view
    EXPECT_FALSE(f.intersectsBox({-100, -1, -6}, {100, 1, -5}));  // the same box behind
}

}  // namespace
}  // namespace ws
