#pragma once
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"

namespace ws {

class AudioSystem;
class TypeRegistry;

// Plays one clip at a time on its object. Content fields: clip (name), loop,
// volume (0..1), mute, playOnAwake, spatial, minDistance, maxDistance.
//
// 3D (spatial) sources use a linear rolloff: full volume up to minDistance
// from the listener, silent from maxDistance on, a straight line between.
class AudioSource : public Component, public VolumeControl {
public:
    const std::string& clip() const { return clip_; }
    // A different clip stops what the source was playing.
    void setClip(std::string name);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }  // used by the next play()
    float volume() const { return volume_; }
    void setVolume(float volume);  // at once, also while playing
    bool mute() const { return mute_; }
    void setMute(bool mute);  // at once; a muted source plays on silently
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool spatial() const { return spatial_; }
    void setSpatial(bool on);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setDistances(float minDistance, float maxDistance);

    // Starts the clip from its beginning, replacing what the source played.
    // Does nothing while the source is disabled or its object inactive.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds; 0 when the clip is not set or not found.
    float clipLength() const;
    // What the listener hears: volume x distance attenuation, 0 when muted
    // or not playing.
    float heardVolume() const;

    static float rolloff(float distance, float minDistance, float maxDistance);

    float volumeLevel() const override { return volume_; }
    void setVolumeLevel(float volume) override { setVolume(volume); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerType(TypeRegistry& registry);

private:
    friend class AudioSystem;
    AudioSystem* system() const;  // the installed one, never creates
    float attenuation() const;
    void applyVolume();

    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool spatial_ = false;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioVoice voice_;
};

}  // namespace ws
