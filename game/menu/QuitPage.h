#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;

// The quit confirmation, kept across scene loads and shown over any scene by
// Escape or the phone's back key. Its tweens run on real time, so they play
// while the game is paused behind it.
class QuitPage : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    // The dialog created last; onMousePress reaches it here.
    inline static Ref<QuitPage> obj;

    Ref<Object> Quit_Page;  // the dialog panel
    Ref<Object> Tint;       // faded and scaled behind the panel

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void ShowQuitPage();
    void HideQuitPage();
    void QuitGame();

    const Vec3& tintScale() const { return TintScaleVal; }

private:
    Vec3 TintScaleVal{1.0f};
};

}  // namespace ws
