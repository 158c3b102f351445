/*
 * Runs the menu's looping music and player sound, plus clicks on a source of their own. onStart
 * applies the mute flag first and then starts both loops. Muting does not stop playback, and
 * Checksoundsnow brings the sources back in line after Ismute has changed.
 */
#include "game/audio/Soundmanager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

namespace {
const std::string kNoClip;
}

Ref<AudioSource> Soundmanager::source(int index) const {
    // Out of range reads as a missing reference: using it ends the operation.
    if (index < 0 || static_cast<size_t>(index) >= _thissource.size()) return {};
    return _thissource[static_cast<size_t>(index)];
}

const std::string& Soundmanager::clip(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Clips.size()) return kNoClip;
    return Clips[static_cast<size_t>(index)];
}

void Soundmanager::onStart() {
    // Muted before anything starts, so the music runs on silently and is heard
    // from where it has got to once the settings page unmutes.
    if (Ismute) Mutesounds(true);
    Playbg();
    Playersounds();
}

void Soundmanager::Playbg() {
    // With no music clip the source is not touched at all.
    if (clip(0).empty()) return;
    Ref<AudioSource> s = source(0);
    s->setClip(clip(0));
    s->setLoop(true);
    s->play();
}

void Soundmanager::Playersounds() {
    Ref<AudioSource> s = source(2);
    // The player loop is optional: without its source this returns quietly.
    if (!s) return;
    s->setClip(clip(3));
    s->setLoop(true);
    s->play();
}

void Soundmanager::Clicksound() {
    if (clip(1).empty()) return;
    Ref<AudioSource> s = source(1);
    s->setClip(clip(1));
    s->setLoop(false);
    s->play();
}

void Soundmanager::LevelClicksound() {
    if (clip(2).empty()) return;
    // Shares source 1 with Clicksound, so whichever click comes last sets the clip there.
    Ref<AudioSource> s = source(1);
    s->setClip(clip(2));
    s->setLoop(false);
    s->play();
}

// Sets half volume in one step, with no gradual fade; Fadeoutsound returns the music to full.
void Soundmanager::Fadeinsound() { source(0)->setVolume(0.5f); }

void Soundmanager::Fadeoutsound() { source(0)->setVolume(1.0f); }

void Soundmanager::Mutesounds(bool Mutenow) {
    // Leaves Ismute unchanged, so a later Checksoundsnow can undo what was set here.
    for (const Ref<AudioSource>& s : _thissource) {
        if (s) s->setMute(Mutenow);
    }
}

void Soundmanager::Checksoundsnow() {
    for (const Ref<AudioSource>& s : _thissource) {
        if (s) s->setMute(Ismute);
    }
}

void Soundmanager::registerType(TypeRegistry& registry) {
    // Ismute is static and goes in with shared(), so it belongs to no single instance.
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
