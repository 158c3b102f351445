#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class AudioSource;

// The menu's sound manager and the owner of the game-wide mute flag (not stored:
// every run starts unmuted).
class Soundmanager : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    inline static bool Ismute = false;

    // Clip names (empty = missing): 0 menu music, 1 button click, 2 level-choice click, 3 player loop.
    std::vector<std::string> Clips;
    // 0 music, 1 clicks, 2 player loop; any further ones only follow the mute flag.
    std::vector<Ref<AudioSource>> _thissource;

    void onStart() override;

    void Playbg();
    void Playersounds();
    void Clicksound();
    void LevelClicksound();
    void Fadeinsound();
    void Fadeoutsound();
    void Mutesounds(bool Mutenow);
    void Checksoundsnow();

private:
    Ref<AudioSource> source(int index) const;
    const std::string& clip(int index) const;
};

}  // namespace ws
