#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipFinder.h"

namespace ws {

// A clip loaded into one backend. Zero means none (not found or unreadable).
struct AudioClip {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(AudioClip, AudioClip) = default;
};

// One playback of a clip. Stale handles (the clip ended, was stopped, or its
// channel was reused) read as not playing and are ignored by stop/setVolume.
struct AudioVoice {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(AudioVoice, AudioVoice) = default;
};

// Where sound goes: the sound device, or nowhere (headless, tests, no device).
// The only layer that knows about SDL_mixer is SdlMixerBackend.
class AudioBackend {
public:
    explicit AudioBackend(std::vector<std::filesystem::path> clipDirs);
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    virtual const char* name() const = 0;

    // Finds a clip by name (file stem in the clip folders, WAV or OGG) and
    // loads it once. A missing or unreadable clip warns once and gives none.
    AudioClip load(std::string_view clipName);
    virtual double length(AudioClip clip) const = 0;  // seconds; 0 for none

    // Starts the clip from its beginning. Volume is clamped to 0..1; a muted
    // voice keeps playing (and keeps its place) at zero volume.
    virtual AudioVoice play(AudioClip clip, bool loop, float volume, bool mute) = 0;
    virtual void stop(AudioVoice voice) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(AudioVoice voice) const = 0;
    // Takes effect at once on a playing voice.
    virtual void setVolume(AudioVoice voice, float volume, bool mute) = 0;
    // The volume the voice is heard at now: 0 when muted or not playing.
    virtual float heardVolume(AudioVoice voice) const = 0;

    // Real time passed since the last call. The device keeps its own clock;
    // the silent backend ends non-looping voices from it.
    virtual void advance(double seconds) = 0;

    const ClipFinder& finder() const { return finder_; }
    // Clips are read through `files` (the game's SDL reads; plain files unless set).
    void setFiles(std::shared_ptr<const FileSource> files) { finder_.setFiles(std::move(files)); }

protected:
    virtual AudioClip loadFile(const std::filesystem::path& file) = 0;
    static float clampVolume(float v);
    // Unique across every backend of the run, so a handle kept from a replaced
    // backend can never steer a voice of the new one.
    static std::uint64_t newVoiceSerial();

private:
    ClipFinder finder_;
    std::map<std::string, AudioClip, std::less<>> loaded_;
};

}  // namespace ws
