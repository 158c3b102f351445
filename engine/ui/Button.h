#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace ws {
class TypeRegistry;
}

namespace ws::ui {

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// A pressable element. A click is a press and a release on the same button;
// it calls the content's bindings by name, in order, then any listeners the
// code added. A button that is not interactable ignores presses (a press
// taken while it was not interactable never clicks), shows its disabled
// colour, and still keeps the presses from reaching what lies beneath.
class Button : public Component, public PointerHandler {
public:
    Color normalColor{1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The element the state colours tint; by default the object's own image or text.
    Ref<Graphic> targetGraphic;
    std::vector<MethodBinding> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    ButtonState state() const;

    // Clicks now, unless the button is inactive, disabled or not interactable.
    void click();
    void addClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void registerType(TypeRegistry& registry);

private:
    void applyTint();

    bool interactable_ = true;
    std::vector<int> pressedBy_;  // pointers holding the button down
    std::vector<int> armed_;      // pointers whose press may still click
    std::vector<int> hoveredBy_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace ws::ui
