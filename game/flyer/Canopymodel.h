#pragma once
#include "engine/core/Component.h"
#include "engine/render/Presenter.h"

namespace ws {

class SkinnedMeshRenderer;
class TypeRegistry;

// Draws the parachute's canopy on its object (a child of the parachute
// object, whose scale the flight controller tweens open and shut): each time
// the canopy opens from nothing, its halves unfold and spread and its cells
// fill over `Unfurltime` seconds. Picture only: a presenter.
class Canopymodel : public Component, public Presenter {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    float Unfurltime = 0.8f;

    void onStart() override;
    void onEnable() override;
    void present(float realSeconds) override;

    // Fold angle of each half (degrees) and cell fill (0..1) at `t` seconds into an opening.
    static float foldAt(float t, float length);
    static float fillAt(float t, float length);

private:
    SkinnedMeshRenderer* renderer_ = nullptr;
    float opened_ = -1.0f;  // seconds since the canopy opened; -1 while shut
};

}  // namespace ws
