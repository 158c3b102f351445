#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class AudioSource;

// The level's sound manager: helicopter, ambience, the music rotation, the
// player's flight sound and the one-shots of the course.
class Ingamesoundmanger : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    inline static Ref<Ingamesoundmanger> obj;
    // Position in the music rotation; carries on from level to level.
    inline static int _Trackclipnumber = 0;

    // Clip names by role (empty = missing): 0 helicopter, 1 ambience, 2-5 music,
    // 6/7 flight sounds, 9 checkpoint, 10 stunt, 11 complete, 12 fail, 13 hit, 14 player stunt.
    std::vector<std::string> _clips;
    // 0 helicopter, 1 ambience, 2 music, 3 checkpoint, 4 stunt, 5 flight sound,
    // 6 completion, 7 fail, 8 hit, 9 player stunt.
    std::vector<Ref<AudioSource>> _thissource;
    // Flight sound number that changes without a volume dip.
    int _Playersoundindex = 0;

    void onCreate() override;
    void onStart() override;

    void Helicoptersound();
    void Playambiencesound();
    void Checktracksound();
    void Playplayersoundnow();
    void Playersound(int Number);
    void Checkpointsound();
    void Stuntsound();
    void Playerstuntsound();
    void Completesound();
    void Failsound();
    void Playerhitsound();
    void Stopbgsound();
    void Stopplayersound();

private:
    AudioSource* source(int index) const;
    const std::string& clip(int index) const;
    void playOn(int sourceIndex, int clipIndex, bool loop);
};

}  // namespace ws
