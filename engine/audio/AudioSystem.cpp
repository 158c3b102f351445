/*
 * Ties audio sources and listeners to the one backend of their engine. Sources and listeners
 * report themselves through the private hooks; beginFrame() moves the backend on, and endFrame()
 * drops ended sources before it refreshes the volume of spatial ones.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace ws {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem& AudioSystem::install(Engine& engine, std::unique_ptr<AudioBackend> backend)
{
    // The frame loop is given a raw pointer, so the old system leaves it before the service that
    // owns that system is replaced.
    if (AudioSystem* old = engine.services().get<AudioSystem>())
        engine.removeSystem(old);
    auto system = std::make_shared<AudioSystem>(std::move(backend));
    engine.services().add(system);
    engine.addSystem(system.get());
    return *system;
}

AudioSystem& AudioSystem::of(Engine& engine)
{
    if (AudioSystem* s = engine.services().get<AudioSystem>())
        return *s;
    return install(engine, std::make_unique<SilentBackend>(std::vector{engine.contentDir() / "sounds"}));
}

AudioListener* AudioSystem::listener() const
{
    // Enable order read backwards: with A enabled, then B, B hears; once B is inactive, A does
    // again.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (AudioListener* l = it->get(); l && l->isActiveAndEnabled())
            return l;
    return nullptr;
}

bool AudioSystem::listenerPosition(Vec3& out) const
{
    if (AudioListener* l = listener()) {
        out = l->transform().position();
        return true;
    }
    return false;
}

void AudioSystem::beginFrame(Engine& engine) { backend_->advance(engine.time().unscaledDeltaTime()); }

void AudioSystem::endFrame(Engine&)
{
    // This system is the sources' own: its backend answers without a service lookup each.
    std::erase_if(playing_, [this](const Ref<AudioSource>& s) {
        return !s || !s->voice_ || !backend().isPlaying(s->voice_);
    });
    // The sweep above has removed null entries, so each one left can be dereferenced.
    for (const Ref<AudioSource>& s : playing_)
        if (s->spatial())
            s->applyVolume();
}

void AudioSystem::sourceStarted(AudioSource& source)
{
    // A source restarted before the sweep is still listed; a second entry would apply its volume
    // twice a frame.
    if (std::none_of(playing_.begin(), playing_.end(), [&](const Ref<AudioSource>& s) { return s.get() == &source; }))
        playing_.emplace_back(&source);
}

void AudioSystem::listenerEnabled(AudioListener& l)
{
    // Removing first keeps one entry per listener and moves a re-enabled one to the end: A, B
    // becomes B, A.
    listenerDisabled(l);
    listeners_.emplace_back(&l);
}

void AudioSystem::listenerDisabled(AudioListener& l)
{
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &l; });
}

}  // namespace ws
