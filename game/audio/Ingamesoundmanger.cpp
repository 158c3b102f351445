/*
 * Plays the level's sounds by pairing a numbered source with a numbered clip through playOn.
 * onStart applies the mute flag, starts the helicopter, ambience and music loops, and schedules
 * the flight sound. The music then keeps itself going, as each Checktracksound call books the
 * next. A hit silences music, ambience and flight by volume rather than stopping them, and a
 * delayed call plays the fail sound. Volume and mute are set separately.
 */
#include "game/audio/Ingamesoundmanger.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/audio/Soundmanager.h"
#include "game/state/PlayerStart.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {

// Lives as long as the program, so clip() can return a reference to it for a missing entry.
const std::string kNoClip;

enum Clip {
    kHelicopterClip = 0,
    kAmbienceClip = 1,
    kFirstTrackClip = 2,
    kFirstFlightClip = 6,
    kCheckpointClip = 9,
    kStuntClip = 10,
    kCompleteClip = 11,
    kFailClip = 12,
    kHitClip = 13,
    kPlayerStuntClip = 14,
};

enum Source {
    kHelicopter = 0,
    kAmbience = 1,
    kMusic = 2,
    kCheckpoint = 3,
    kStunt = 4,
    kFlight = 5,
    kComplete = 6,
    kFail = 7,
    kHit = 8,
    kPlayerStunt = 9,
};

// A clip that is missing or has no length would otherwise reschedule the
// rotation every frame.
constexpr float kShortestTrack = 1.0f;

}  // namespace

// Null for an index out of range or an empty reference, so callers test the result before using
// it.
AudioSource* Ingamesoundmanger::source(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _thissource.size()) return nullptr;
    return _thissource[static_cast<size_t>(index)].get();
}

const std::string& Ingamesoundmanger::clip(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _clips.size()) return kNoClip;
    return _clips[static_cast<size_t>(index)];
}

// Does nothing without a source, but a missing clip still goes through as an empty name.
void Ingamesoundmanger::playOn(int sourceIndex, int clipIndex, bool loop) {
    AudioSource* s = source(sourceIndex);
    if (!s) return;
    s->setClip(clip(clipIndex));
    s->setLoop(loop);
    s->play();
}

void Ingamesoundmanger::onCreate() {
    // The latest one created takes over obj; unlike the ad facade, an earlier one is not removed.
    obj = this;
    transform().setParent(nullptr);
}

void Ingamesoundmanger::onStart() {
    // PlayerStart::_Playerpos must hold the start position before this runs, as it is read just
    // once here.
    if (AudioSource* heli = source(kHelicopter)) heli->transform().setPosition(PlayerStart::_Playerpos);
    // Read once: the menu's mute switch cannot be reached during a level.
    if (Soundmanager::Ismute) {
        for (const Ref<AudioSource>& s : _thissource) {
            if (s) s->setMute(true);
        }
    }
    Helicoptersound();
    Playambiencesound();
    Checktracksound();
    // The flight sound joins five seconds after the loops.
    invoke("Playplayersoundnow", 5.0f);
}

void Ingamesoundmanger::Helicoptersound() { playOn(kHelicopter, kHelicopterClip, true); }

void Ingamesoundmanger::Playambiencesound() { playOn(kAmbience, kAmbienceClip, true); }

void Ingamesoundmanger::Checktracksound() {
    // Steps 0, 1, 2, 3 and back to 0, which gives clips 2 to 5. It moves on before playing, so
    // from the initial 0 the first track heard is clip 3.
    _Trackclipnumber = _Trackclipnumber > 2 ? 0 : _Trackclipnumber + 1;
    const std::string& track = clip(_Trackclipnumber + kFirstTrackClip);
    playOn(kMusic, _Trackclipnumber + kFirstTrackClip, true);
    AudioBackend& backend = AudioSystem::of(engine()).backend();
    const float length = track.empty() ? 0.0f : static_cast<float>(backend.length(backend.load(track)));
    // Drops a change already booked, so a direct call does not leave two rotations running side by
    // side.
    cancelInvoke("Checktracksound");
    // The track loops, so it stays audible until this call swaps it; a missing clip has length 0
    // and moves on after 1 s.
    invoke("Checktracksound", std::max(length, kShortestTrack));
}

void Ingamesoundmanger::Playplayersoundnow() { Playersound(0); }

void Ingamesoundmanger::Playersound(int Number) {
    AudioSource* s = source(kFlight);
    if (!s) return;
    // The index is not updated here. With its default 0, Playersound(0) leaves the volume alone,
    // even at zero, while Playersound(1) dips on each call.
    if (Number != _Playersoundindex) {
        // The only way the flight sound comes back after Stopplayersound.
        Object& speaker = s->object();
        // A dip still running would compete with the new one for the same volume.
        Tween::stop(speaker);
        Tween::audioTo(speaker, 0.0f, {.duration = 0.5f});
        // The delay equals the fade-out time, so the volume is down at 0.5 s and full at 1 s. The
        // new clip starts at once, under the falling volume.
        Tween::audioTo(speaker, 1.0f, {.duration = 0.5f, .delay = 0.5f});
    }
    playOn(kFlight, Number + kFirstFlightClip, true);
}

void Ingamesoundmanger::Checkpointsound() { playOn(kCheckpoint, kCheckpointClip, false); }

void Ingamesoundmanger::Stuntsound() { playOn(kStunt, kStuntClip, false); }

void Ingamesoundmanger::Playerstuntsound() { playOn(kPlayerStunt, kPlayerStuntClip, false); }

void Ingamesoundmanger::Completesound() { playOn(kComplete, kCompleteClip, false); }

void Ingamesoundmanger::Failsound() {
    // The fail jingle when the content has one; the fanfare only as a fallback.
    playOn(kFail, clip(kFailClip).empty() ? kCompleteClip : kFailClip, false);
}

// The hit has its own source, so silencing the others leaves it audible; the fail sound follows
// two seconds later.
void Ingamesoundmanger::Playerhitsound() {
    playOn(kHit, kHitClip, false);
    Stopbgsound();
    Stopplayersound();
    invoke("Failsound", 2.0f);
}

void Ingamesoundmanger::Stopbgsound() {
    // The sources keep playing, silent, so a respawn does not restart them.
    if (AudioSource* s = source(kAmbience)) s->setVolume(0.0f);
    if (AudioSource* s = source(kMusic)) s->setVolume(0.0f);
}

void Ingamesoundmanger::Stopplayersound() {
    // Playersound with a number other than _Playersoundindex raises this volume again.
    if (AudioSource* s = source(kFlight)) s->setVolume(0.0f);
}

void Ingamesoundmanger::registerType(TypeRegistry& registry) {
    // Methods started through invoke() are listed under the same names. The static track number
    // goes in with shared(), the instance members with field().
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
}

}  // namespace ws
