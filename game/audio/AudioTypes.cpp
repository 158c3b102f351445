#include "game/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/audio/Soundmanager.h"

namespace ws {

void registerGameAudioTypes(TypeRegistry& registry) {
    registry.add<Ingamesoundmanger>("Ingamesoundmanger")
        .field("_clips", &Ingamesoundmanger::_clips)
        .field("_thissource", &Ingamesoundmanger::_thissource)
        .field("_Playersoundindex", &Ingamesoundmanger::_Playersoundindex)
        .shared("_Trackclipnumber", &Ingamesoundmanger::_Trackclipnumber)
        .method("Helicoptersound", &Ingamesoundmanger::Helicoptersound)
        .method("Playambiencesound", &Ingamesoundmanger::Playambiencesound)
        .method("Checktracksound", &Ingamesoundmanger::Checktracksound)
        .method("Playplayersoundnow", &Ingamesoundmanger::Playplayersoundnow)
        .method("Playersound", &Ingamesoundmanger::Playersound)
        .method("Checkpointsound", &Ingamesoundmanger::Checkpointsound)
        .method("Stuntsound", &Ingamesoundmanger::Stuntsound)
        .method("Playerstuntsound", &Ingamesoundmanger::Playerstuntsound)
        .method("Completesound", &Ingamesoundmanger::Completesound)
        .method("Failsound", &Ingamesoundmanger::Failsound)
        .method("Playerhitsound", &Ingamesoundmanger::Playerhitsound)
        .method("Stopbgsound", &Ingamesoundmanger::Stopbgsound)
        .method("Stopplayersound", &Ingamesoundmanger::Stopplayersound);
    registry.add<Soundmanager>("Soundmanager")
        .field("Clips", &Soundmanager::Clips)
        .field("_thissource", &Soundmanager::_thissource)
        .shared("Ismute", &Soundmanager::Ismute)
        .method("Playbg", &Soundmanager::Playbg)
        .method("Playersounds", &Soundmanager::Playersounds)
        .method("Clicksound", &Soundmanager::Clicksound)
        .method("LevelClicksound", &Soundmanager::LevelClicksound)
        .method("Fadeinsound", &Soundmanager::Fadeinsound)
        .method("Fadeoutsound", &Soundmanager::Fadeoutsound)
        .method("Mutesounds", &Soundmanager::Mutesounds)
        .method("Checksoundsnow", &Soundmanager::Checksoundsnow);
}

}  // namespace ws
