#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiFrame.h"

namespace ws {
class TypeRegistry;
}

namespace ws::ui {

// The root of a screen-space UI tree. Its rectangle is the whole screen,
// measured in canvas units: the reference resolution scaled to the screen by
// blending the width and height ratios (0 follows the width, 1 the height, in
// log space so that halving one and doubling the other cancels out).
//
// Every Canvas is its own layer, including one inside another canvas's tree;
// layers draw in ascending sortOrder, then in creation order, and take
// pointer presses in the reverse order. The canvas object's own transform is
// not used. The screen size comes from the UiSystem service.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // The screen the headless run reports, and the size used without a UiSystem.
    static Vec2 defaultScreenSize() { return Vec2(1280.0f, 720.0f); }
    static float scaleFactorFor(Vec2 screen, Vec2 reference, float match);

    Vec2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vec2 canvasSize() const { return screenSize() / scaleFactor(); }
    // The canvas as a UI frame: pivot at the screen centre.
    UiFrame frame() const;
    unsigned long long creationOrder() const { return creationOrder_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void registerType(TypeRegistry& registry);

private:
    unsigned long long creationOrder_ = 0;
};

}  // namespace ws::ui
