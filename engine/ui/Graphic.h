#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tintable.h"

namespace ws {
class TypeRegistry;
}

namespace ws::ui {

// What images and texts share: a colour that animations reach through
// Tintable, and whether the element catches pointer presses.
//
// A button's state colour is kept apart from the element's own colour and
// multiplied in when drawing, so the game can recolour a button's image while
// the button tints it.
class Graphic : public Component, public Tintable {
public:
    Color color{1.0f};
    bool raycastTarget = true;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

    const Color& stateTint() const { return stateTint_; }
    void setStateTint(const Color& c) { stateTint_ = c; }
    Color drawColor() const { return color * stateTint_; }
    // Active, enabled and set to catch presses.
    bool catchesPointer() const { return raycastTarget && isActiveAndEnabled(); }

    static void registerType(TypeRegistry& registry);

protected:
    Graphic() = default;

private:
    Color stateTint_{1.0f};
};

}  // namespace ws::ui
