#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerTutorial.h"

namespace ws {

class TypeRegistry;

class Object;
namespace ui {
class Button;
class Image;
}  // namespace ui

// Tutorial guidance of levels 1 and 2: shows the hints in a fixed order, keeps
// each taught control locked until its hint is up, and freezes the game (time
// scale 0) while a hint waits for the player. The joystick, the course triggers
// and the HUD's booster and stunt buttons report the player's actions here (the
// player sees it as its PlayerTutorial).
class Helpscript : public PlayerTutorial {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    inline static Ref<Helpscript> obj;

    Ref<ui::Image> _Virtualjoystickimg;  // carries the joystick
    Ref<ui::Button> _boostimg;
    Ref<ui::Button> _stuntbtn;
    Ref<ui::Button> Pausebtn;
    Ref<Object> Level1set;
    Ref<Object> Level2set;
    // Level 1: 0 joystick, 1 booster, 2 checkpoint rings, 3 route.
    std::vector<Ref<Object>> Level1popups;
    // Level 2: 0 stunt text, 1 stunt button.
    std::vector<Ref<Object>> Level2popups;

    void onCreate() override {
        obj = this;
        PlayerTutorial::obj = this;
    }
    void onStart() override;

    void Hideall();
    void Showsetpopups(int index);
    void Showlevel1help(int count) override;
    void Showlevel2help(int count) override;

    // Steps of the sequence, reached by delayed calls by name.
    void Enablejoystick();
    void Enableboostnow();
    void Enablecheckpointnow();
    void Enableroute();
    void Showstunttext();
    void Disablestunttext();

private:
    // The hint list of this tutorial; null for a number other than 1 or 2.
    std::vector<Ref<Object>>* popups();
    void setJoystickEnabled(bool enabled);
    void setTimeScale(float scale);
};

}  // namespace ws
