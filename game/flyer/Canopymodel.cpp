/*
 * Poses the canopy mesh from the time since the parachute opened. present reads the scale as the
 * sign of being open, counts seconds in opened_, and turns them through foldAt and fillAt into two
 * bone matrices and one flex value. The meshes come from a FlyerMeshCache kept among the engine's
 * services. The component receives present calls by joining the PresenterList on start and on
 * enable.
 */
#include "game/flyer/Canopymodel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/flyer/CanopyMesh.h"
#include "game/flyer/FlyerMesh.h"
#include "game/level/UIcontrol.h"

namespace ws {

void Canopymodel::onStart() {
    if (PresenterList* list = PresenterList::of(engine())) list->add(*this, *this);
}
void Canopymodel::onEnable() { onStart(); }

// Gives 80 degrees at the start, 17 halfway (20 less 3) and 0 at the end. A length of zero or less
// counts as already spread.
float Canopymodel::foldAt(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    const float x = std::clamp(t / length, 0.0f, 1.0f);
    // Down along the lines at first, then out past flat with a small bounce.
    return 80.0f * std::pow(1.0f - x, 2.0f) - 6.0f * std::sin(3.14159265f * x) * (1.0f - x);
}

float Canopymodel::fillAt(float t, float length) {
    if (length <= 0.0f) return 1.0f;
    const float x = std::clamp(t / length, 0.0f, 1.0f);
    // Eases in and out: a quarter of the time gives 0.16, half gives 0.5.
    return x * x * (3.0f - 2.0f * x);
}

void Canopymodel::present(float realSeconds) {
    const Transform* parent = transform().parent();
    // The tween scales the parent, so its scale is read; without a parent the object's own is
    // used.
    const Vec3 scale = parent ? parent->localScale() : transform().localScale();
    const bool shown = scale.x > 0.02f && scale.y > 0.02f;
    if (!shown) {
        // Going back to -1 makes the next opening play from the start.
        opened_ = -1.0f;
        if (renderer_) renderer_->material.enabled = false;
        return;
    }
    // The first visible frame counts as time 0, so the fully folded pose is shown.
    opened_ = opened_ < 0 ? 0.0f : opened_ + realSeconds;
    if (!renderer_) {
        renderer_ = object().getComponent<SkinnedMeshRenderer>();
        if (!renderer_) renderer_ = object().addComponent<SkinnedMeshRenderer>();
    }
    auto* cache = engine().services().get<FlyerMeshCache>();
    if (!cache) cache = engine().services().add(std::make_shared<FlyerMeshCache>());
    // Player numbers 1 to 5 become suits 0 to 4; any other number falls back to suit 0.
    const int suit = UIcontrol::Playernumber >= 1 && UIcontrol::Playernumber <= 5 ? UIcontrol::Playernumber - 1 : 0;
    renderer_->mesh = cache->canopy(suit);
    renderer_->material.enabled = true;

    const float fold = foldAt(opened_, Unfurltime);
    // All bones start as identity, and Centre stays that way.
    renderer_->palette.assign(canopyrig::Count, Mat4(1.0f));
    for (int bone : {canopyrig::Left, canopyrig::Right}) {
        const Vec3 h = canopyrig::hinge(bone);
        // Opposite signs about z swing both outer ends downward.
        const float angle = glm::radians(bone == canopyrig::Left ? fold : -fold);
        // Moving the hinge to the origin and back makes the half turn about its hinge, not about
        // the pilot's origin.
        renderer_->palette[static_cast<size_t>(bone)] = glm::translate(Mat4(1.0f), h) *
                                                        glm::rotate(Mat4(1.0f), angle, Vec3(0, 0, 1)) *
                                                        glm::translate(Mat4(1.0f), -h);
    }
    renderer_->flex[canopyrig::Fill] = fillAt(opened_, Unfurltime);
}

void Canopymodel::registerType(TypeRegistry& registry) {
    registry.add<Canopymodel>("Canopymodel").field("Unfurltime", &Canopymodel::Unfurltime);
}

}  // namespace ws
