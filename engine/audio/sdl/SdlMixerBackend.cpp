#include "engine/audio/sdl/SdlMixerBackend.h"

#include "engine/core/FileSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace ws {

namespace {
bool g_open = false;
constexpr int kInitialChannels = 16;
// A voice handle carries its channel in the low bits and a serial above, so a
// handle of an ended voice never matches the next voice on that channel.
constexpr int kChannelBits = 16;
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::vector<std::filesystem::path> clipDirs, std::string* error)
{
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return nullptr;
    };
    if (g_open)
        return fail("the mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG is optional
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(std::move(clipDirs)));
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&backend->frequency_, &format, &channels);
    backend->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    backend->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
    g_open = true;
    return backend;
}

SdlMixerBackend::SdlMixerBackend(std::vector<std::filesystem::path> clipDirs) : AudioBackend(std::move(clipDirs)) {}

SdlMixerBackend::~SdlMixerBackend()
{
    Mix_HaltChannel(-1);
    for (Clip& c : clips_)
        Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

AudioClip SdlMixerBackend::loadFile(const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = finder().files().read(file);
    if (!bytes)
        return {};
    // The chunk is decoded into memory of its own: the bytes can go after.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk)
        return {};
    // Chunks are converted to the device format when loaded.
    const double frames = bytesPerFrame_ > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame_ : 0.0;
    clips_.push_back({chunk, frequency_ > 0 ? frames / frequency_ : 0.0});
    return AudioClip{static_cast<int>(clips_.size())};
}

double SdlMixerBackend::length(AudioClip clip) const
{
    if (clip.id <= 0 || clip.id > static_cast<int>(clips_.size()))
        return 0.0;
    return clips_[static_cast<std::size_t>(clip.id - 1)].length;
}

int SdlMixerBackend::freeChannel()
{
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch)))
            return static_cast<int>(ch);
    const int before = static_cast<int>(channels_.size());
    if (before * 2 >= (1 << kChannelBits))
        return -1;
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(before * 2)));
    return static_cast<int>(channels_.size()) > before ? before : -1;
}

AudioVoice SdlMixerBackend::play(AudioClip clip, bool loop, float volume, bool mute)
{
    if (clip.id <= 0 || clip.id > static_cast<int>(clips_.size()))
        return {};
    const int ch = freeChannel();
    if (ch < 0)
        return {};
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    c.voice = AudioVoice{(newVoiceSerial() << kChannelBits) | static_cast<std::uint64_t>(ch)};
    c.volume = clampVolume(volume);
    c.mute = mute;
    applyVolume(ch);  // before starting, so the first samples are at the right level
    if (Mix_PlayChannel(ch, clips_[static_cast<std::size_t>(clip.id - 1)].chunk, loop ? -1 : 0) < 0) {
        c.voice = {};
        return {};
    }
    return c.voice;
}

int SdlMixerBackend::channelOf(AudioVoice voice) const
{
    if (!voice)
        return -1;
    const auto ch = static_cast<std::size_t>(voice.id & ((1u << kChannelBits) - 1));
    if (ch >= channels_.size() || channels_[ch].voice != voice || !Mix_Playing(static_cast<int>(ch)))
        return -1;
    return static_cast<int>(ch);
}

void SdlMixerBackend::stop(AudioVoice voice)
{
    if (const int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_[static_cast<std::size_t>(ch)].voice = {};
    }
}

void SdlMixerBackend::stopAll()
{
    Mix_HaltChannel(-1);
    for (Channel& c : channels_)
        c.voice = {};
}

bool SdlMixerBackend::isPlaying(AudioVoice voice) const { return channelOf(voice) >= 0; }

void SdlMixerBackend::setVolume(AudioVoice voice, float volume, bool mute)
{
    if (const int ch = channelOf(voice); ch >= 0) {
        channels_[static_cast<std::size_t>(ch)].volume = clampVolume(volume);
        channels_[static_cast<std::size_t>(ch)].mute = mute;
        applyVolume(ch);
    }
}

float SdlMixerBackend::heardVolume(AudioVoice voice) const
{
    const int ch = channelOf(voice);
    if (ch < 0)
        return 0.0f;
    const Channel& c = channels_[static_cast<std::size_t>(ch)];
    return c.mute ? 0.0f : c.volume;
}

void SdlMixerBackend::applyVolume(int ch)
{
    const Channel& c = channels_[static_cast<std::size_t>(ch)];
    Mix_Volume(ch, c.mute ? 0 : static_cast<int>(std::lround(c.volume * MIX_MAX_VOLUME)));
}

}  // namespace ws
