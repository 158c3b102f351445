#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Presenter.h"

namespace ws {

class Flyermodel;
class Object;
class SkinnedMeshRenderer;
class TypeRegistry;

// The ghost: a translucent suit flying the level's best run (Runrecorder's best) on the
// HUD's clock, from the launch to a moment past its finish. Only a picture: no collider,
// no effect on the rules; it runs as a presenter, so headless runs never build it, and
// not at all when the player turned the ghost off (GhostSetting).
class Ghostflyer : public Component, public Presenter {
public:
    static void registerType(TypeRegistry& registry);
    Ref<Flyermodel> _Flyer;  // the player's own flyer: where the suit sits on the body, and its pitch
    float Alpha = 0.5f;

    void onStart() override;
    void onEnable() override;
    void onDestroy() override;
    void present(float realSeconds) override;

private:
    void enlist();
    void hide();

    Ref<Object> ghost_;  // a root object of the level, so it never moves with the player
    SkinnedMeshRenderer* renderer_ = nullptr;
    float clock_ = 0.0f;
    bool shown_ = true;
};

}  // namespace ws
