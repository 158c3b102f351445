#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ws {

// No device: keeps each voice's play time so that a non-looping clip stops
// playing once its length has passed in the time given to advance().
class SilentBackend : public AudioBackend {
public:
    explicit SilentBackend(std::vector<std::filesystem::path> clipDirs);

    const char* name() const override { return "silent"; }
    double length(AudioClip clip) const override;
    AudioVoice play(AudioClip clip, bool loop, float volume, bool mute) override;
    void stop(AudioVoice voice) override;
    void stopAll() override { voices_.clear(); }
    bool isPlaying(AudioVoice voice) const override { return findVoice(voice) != nullptr; }
    void setVolume(AudioVoice voice, float volume, bool mute) override;
    float heardVolume(AudioVoice voice) const override;
    void advance(double seconds) override;

    // Where the voice is in its clip, in seconds (0 when not playing).
    double position(AudioVoice voice) const;
    int playingCount() const { return static_cast<int>(voices_.size()); }

protected:
    AudioClip loadFile(const std::filesystem::path& file) override;

private:
    struct Voice {
        AudioVoice handle;
        double length;
        double elapsed;
        bool loop;
        float volume;
        bool mute;
    };
    const Voice* findVoice(AudioVoice v) const;
    Voice* findVoice(AudioVoice v);

    std::vector<double> lengths_;  // by clip id - 1
    std::vector<Voice> voices_;    // the playing ones only
};

}  // namespace ws
