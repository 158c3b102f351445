#pragma once
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace ws {

// Plays through SDL_mixer, one mixer channel per playing voice; channels are
// added when all are busy. Only one can be open at a time (the mixer is global).
// A long WAV (music, ambience) is decoded to the device's format off the main
// thread: it is known (length, handle) at once, and a voice played before the
// decode is done starts at the first advance() after it.
class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default sound device. Null, with the reason in `error`, when
    // no device opens.
    static std::unique_ptr<SdlMixerBackend> open(std::vector<std::filesystem::path> clipDirs, std::string* error);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    double length(AudioClip clip) const override;
    AudioVoice play(AudioClip clip, bool loop, float volume, bool mute) override;
    void stop(AudioVoice voice) override;
    void stopAll() override;
    bool isPlaying(AudioVoice voice) const override;
    void setVolume(AudioVoice voice, float volume, bool mute) override;
    float heardVolume(AudioVoice voice) const override;
    void advance(double) override;

    int channelCount() const { return static_cast<int>(channels_.size()); }
    // For a process about to end: going stops every voice but leaves the device open
    // (its close waits two buffers for the drain) and the mixer's memory to the system.
    void leaveOpenAtExit() { leaveOpen_ = true; }

protected:
    AudioClip loadFile(const std::filesystem::path& file) override;

private:
    explicit SdlMixerBackend(std::vector<std::filesystem::path> clipDirs);
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        double length = 0.0;
        std::future<Mix_Chunk*> decoding;  // until taken into `chunk`
        std::string file;                  // for the message when the decode fails
    };
    struct Channel {
        AudioVoice voice;  // the voice that last played here
        float volume = 0.0f;
        bool mute = false;
        int waitingFor = 0;  // the clip a voice here waits to start with, still decoding
        bool loop = false;
    };
    // Takes a finished decode into the clip; false while it runs or when it failed.
    bool decoded(Clip& clip, bool wait);
    bool busy(int channel) const;
    // The channel the voice plays on, or -1 when it no longer plays.
    int channelOf(AudioVoice voice) const;
    int freeChannel();
    void applyVolume(int channel);

    std::vector<Clip> clips_;
    std::vector<Channel> channels_;
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    bool leaveOpen_ = false;
};

}  // namespace ws
