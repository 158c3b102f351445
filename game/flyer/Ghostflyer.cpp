#include "game/flyer/Ghostflyer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/flyer/FlyerClips.h"
#include "game/flyer/FlyerMesh.h"
#include "game/flyer/FlyerRig.h"
#include "game/flyer/Flyermodel.h"
#include "game/level/Runrecorder.h"
#include "game/level/UIcontrol.h"

namespace ws {
namespace {

constexpr float kAfterFinish = 1.5f;  // seconds the ghost stays past its finish

}  // namespace

void Ghostflyer::onStart() {
    shown_ = GhostSetting::shown(engine().services().get<SettingsStore>());
    enlist();
}

void Ghostflyer::onEnable() { enlist(); }

void Ghostflyer::enlist() {
    if (!shown_) return;
    if (PresenterList* list = PresenterList::of(engine())) list->add(*this, *this);
}

void Ghostflyer::onDestroy() {
    if (ghost_) engine().destroy(ghost_.get());
}

void Ghostflyer::hide() {
    if (ghost_) ghost_->setActive(false);
}

void Ghostflyer::present(float /*realSeconds*/) {
    const Runrecorder* recorder = Runrecorder::obj.get();
    const UIcontrol* hud = UIcontrol::obj.get();
    if (!shown_ || !recorder || !recorder->best() || !hud) return hide();
    const GhostTrack& best = *recorder->best();

    // The HUD's clock while it runs; once the player's run is over the ghost flies on.
    if (!hud->Stoptimer)
        clock_ = LevelValues::_Finishedtime;
    else if (clock_ > 0)
        clock_ += engine().time().deltaTime();
    if (clock_ <= 0 || clock_ > best.length() + kAfterFinish) return hide();

    if (!ghost_) {
        ghost_ = engine().createObject("Ghost");
        renderer_ = ghost_->addComponent<SkinnedMeshRenderer>();
        auto* cache = engine().services().get<FlyerMeshCache>();
        if (!cache) cache = engine().services().add(std::make_shared<FlyerMeshCache>());
        renderer_->mesh = cache->flyer(std::clamp(best.suit, 1, 5) - 1, true);
        renderer_->flex = {0.25f, 0.25f, 0.3f};
    }
    ghost_->setActive(true);

    const GhostTrack::Pose pose = *best.at(clock_);
    // Where the player's suit sits on the body and how it lies in flight.
    const Flyermodel* flyer = _Flyer.get();
    const Transform* model = flyer ? flyer->transform().parent() : nullptr;
    const Vec3 offset = model ? model->localPosition() : Vec3(0, 0, -0.9f);
    const float pitch = flyer ? flyer->Flightpitch : 90.0f;
    ghost_->transform().setPosition(pose.position + pose.rotation * offset);
    ghost_->transform().setRotation(pose.rotation * math::fromEuler(Vec3(pitch, 0, 0)));
    rig::skeleton().skin(flyerclips::sample("glide", std::fmod(clock_ * 0.5f, 1.0f)), renderer_->palette);

    // Fades out close to the camera, so it never fills the view as it passes through.
    float alpha = Alpha;
    if (const Camera* camera = Camera::current(engine())) {
        const float d = glm::length(camera->transform().position() - ghost_->transform().position());
        alpha *= std::clamp((d - 1.5f) / 4.0f, 0.0f, 1.0f);
    }
    renderer_->material.color = Color(0.8f, 0.92f, 1.0f, alpha);
    renderer_->material.setFloat("_Emission", 0.5f);  // pale and a little lit from within
    renderer_->material.enabled = alpha > 0.01f;
}

void Ghostflyer::registerType(TypeRegistry& registry) {
    registry.add<Ghostflyer>("Ghostflyer")
        .field("_Flyer", &Ghostflyer::_Flyer)
        .field("Alpha", &Ghostflyer::Alpha).range(0, 1);
}

}  // namespace ws
