#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace ws {

class AudioListener;
class AudioSource;

// The engine service behind every AudioSource: owns the backend, gives the
// silent backend its play time (unscaled: sound runs on while the game is
// paused) and keeps the distance attenuation of 3D sources current.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // Adds the system to the engine as a service and a frame-loop system,
    // replacing one installed before.
    static AudioSystem& install(Engine& engine, std::unique_ptr<AudioBackend> backend);
    // The installed system; when there is none, installs a silent one that
    // finds clips in the content's sounds folder.
    static AudioSystem& of(Engine& engine);

    AudioBackend& backend() { return *backend_; }

    // The listener that hears 3D sources: the most recently enabled one.
    // Null when there is none; 3D sources are then heard unattenuated.
    AudioListener* listener() const;
    bool listenerPosition(Vec3& out) const;

    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void sourceStarted(AudioSource& source);
    void listenerEnabled(AudioListener& listener);
    void listenerDisabled(AudioListener& listener);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> playing_;      // may hold ended or dead ones until the next sweep
    std::vector<Ref<AudioListener>> listeners_;  // enable order
};

}  // namespace ws
