#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;
class Soundmanager;
namespace ui {
class Image;
class Text;
}

// The settings panel: the mute switch (the run-wide Soundmanager::Ismute), the
// graphics quality (in the settings store, apart from progress), more games, and
// back to the main menu.
class Settingspage : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Object> _Menuobj;
    std::string _Mutetex;    // sprite shown while sound plays
    std::string _Unmutetex;  // sprite shown while muted
    Ref<ui::Image> _Mutebutton;
    Ref<Soundmanager> _Soundmanager;
    Ref<ui::Text> _Qualitylabel;  // shows the quality; optional
    // Comfort switches: camera shake, speed effects, field of view change (labels optional).
    Ref<ui::Text> _Shakelabel;
    Ref<ui::Text> _Speedeffectslabel;
    Ref<ui::Text> _Fovlabel;
    Ref<ui::Text> _Ghostlabel;  // the best run's ghost in levels

    void onCreate() override;

    void Settingsopen();
    void Settingsclose();
    void Mutefunction();
    void Openmenu();
    void Moregamesopen();
    // Low, Medium, High, Low...: stored at once, drawn from the next frame.
    void Qualitynext();
    void Showquality();
    void Shaketoggle();
    void Speedeffectstoggle();
    void Fovtoggle();
    void Ghosttoggle();
    void Showcomfort();
    // The page's own steps; public so that the delayed call can reach Disableit by name.
    void Checkmutetexture();
    void Disableit();

    const Vec3& initialPosition() const { return Initialpos; }

private:
    Vec3 Initialpos{0.0f};
};

}  // namespace ws
