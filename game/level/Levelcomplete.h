#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;
class UIcontrol;
namespace ui {
class Text;
}

// The level-complete screen: each time its panel is shown it grades the run by
// the time left, shows the time and score, pays the score out as cash and opens
// the next level.
class Levelcomplete : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<ui::Text> _Assigntime;
    Ref<ui::Text> _Assingscore;
    std::vector<Ref<Object>> _TotalStars;
    int starcount = 1;
    Ref<Object> _Rateset;
    Ref<Object> _Shareset;
    Ref<UIcontrol> _UIcontrol;
    bool Showratenow = false;
    bool Showsharenow = false;

    // Grading and award, whenever the panel is activated.
    void onEnable() override;

    void Nextbtnclicked();
    void Ratenow();

    // Stars for a run with `remaining` of `limit` seconds left (strictly more than
    // half: 3; strictly more than a third: 2; else 1).
    static int starsFor(float limit, float remaining);
    // "mm:ss" of an elapsed time, whole seconds.
    static std::string elapsedText(float seconds);
};

}  // namespace ws
