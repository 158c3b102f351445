/*
 * Plays clips on SDL_mixer channels, with channels_ matching the mixer's own channels index by
 * index. loadFile() decodes a clip at once or leaves a background decode in its future; play()
 * then starts the channel or marks it as waiting, and advance() starts waiting channels once their
 * clip is there, so it has to be called regularly. Clips and channels are touched only by the
 * calling thread, as the worker sees just the file bytes it was given. The destructor undoes the
 * steps of open() in reverse.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include "engine/audio/ClipFileInfo.h"
#include "engine/core/FileSource.h"
#include "engine/core/Log.h"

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
// WAVs from this size on decode in the background (music, ambience, the flight loops: their
// resampling is ms per 100 KB); shorter ones decode at once, so a first click is not late.
constexpr std::size_t kDecodeAsideBytes = 128 * 1024;

// Null when the bytes cannot be decoded. The final 1 makes the mixer free the SDL_RWops, not the
// bytes, which need to live only until this returns.
Mix_Chunk* decode(const std::string& bytes)
{
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}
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
        // Copied before the clean-up calls, which may change the stored error text.
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(std::move(clipDirs)));
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was asked for, so its real settings are read back;
    // loadFile() needs them to turn bytes into seconds. 16-bit stereo has 2 * 2 = 4 bytes per
    // frame.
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
    // g_open stays true on this path, so no later open() in the process succeeds. A decode still
    // running is waited for even so, because the future of std::async blocks in its destructor.
    if (leaveOpen_)
        return;
    for (Clip& c : clips_) {
        // Waits for a running decode, so that its chunk is freed too and no worker still uses the
        // mixer when it closes.
        decoded(c, true);
        Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

AudioClip SdlMixerBackend::loadFile(const std::filesystem::path& file)
{
    std::optional<std::string> bytes = finder().files().read(file);
    if (!bytes)
        return {};
    Clip clip;
    // The header gives the length right away, so length() can answer while the decode runs. A
    // large WAV whose length cannot be read is decoded at once instead.
    const std::optional<double> length = bytes->size() >= kDecodeAsideBytes && bytes->compare(0, 4, "RIFF") == 0
                                             ? clipLength(*bytes)
                                             : std::nullopt;
    if (length) {
        clip.length = *length;
        clip.file = file.string();
        // The closure owns the bytes, so they outlive this call for as long as the worker reads
        // them.
        clip.decoding = std::async(std::launch::async, [data = std::make_shared<const std::string>(std::move(*bytes))] {
            Mix_Chunk* chunk = decode(*data);
            SDL_TLSCleanup();  // SDL keeps per-thread state (its error text) until told
            return chunk;
        });
        clips_.push_back(std::move(clip));
        return AudioClip{static_cast<int>(clips_.size())};
    }
    // The chunk is decoded into memory of its own: the bytes can go after.
    clip.chunk = decode(*bytes);
    if (!clip.chunk)
        return {};
    // Chunks are converted to the device format when loaded.
    const double frames = bytesPerFrame_ > 0 ? static_cast<double>(clip.chunk->alen) / bytesPerFrame_ : 0.0;
    // For 4-byte frames at 44100 Hz, 705600 bytes are 176400 frames, or 4.0 s.
    clip.length = frequency_ > 0 ? frames / frequency_ : 0.0;
    clips_.push_back(std::move(clip));
    return AudioClip{static_cast<int>(clips_.size())};
}

bool SdlMixerBackend::decoded(Clip& clip, bool wait)
{
    // get() leaves the future invalid, so the result is taken, and a failure logged, once per
    // clip. From then on an invalid future with a null chunk means the decode failed.
    if (clip.decoding.valid()) {
        if (!wait && clip.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        clip.chunk = clip.decoding.get();
        if (!clip.chunk)
            Log::warning("audio: cannot read clip file " + clip.file);
    }
    return clip.chunk != nullptr;
}

bool SdlMixerBackend::busy(int ch) const
{
    // A waiting voice holds its channel although the mixer plays nothing there yet; without this
    // test freeChannel() would give the channel away.
    return channels_[static_cast<std::size_t>(ch)].waitingFor != 0 || Mix_Playing(ch);
}

void SdlMixerBackend::advance(double)
{
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        Channel& c = channels_[ch];
        if (!c.waitingFor)
            continue;
        Clip& clip = clips_[static_cast<std::size_t>(c.waitingFor - 1)];
        // When several channels wait for one clip, the first to get here takes the result and the
        // others find the future already spent. A failed decode makes the channel that took it
        // continue once more; on the next advance() that channel passes this test, meets the null
        // chunk and drops its voice.
        if (clip.decoding.valid() && !decoded(clip, false))
            continue;
        c.waitingFor = 0;
        if (!clip.chunk || Mix_PlayChannel(static_cast<int>(ch), clip.chunk, c.loop ? -1 : 0) < 0)
            c.voice = {};
    }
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
        if (!busy(static_cast<int>(ch)))
            return static_cast<int>(ch);
    const int before = static_cast<int>(channels_.size());
    // A channel index has to fit in the handle's low 16 bits. Doubling from 16 therefore stops at
    // 32768 channels, and -1 then makes play() return an empty voice.
    if (before * 2 >= (1 << kChannelBits))
        return -1;
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(before * 2)));
    // After growing from 16 to 32, channel 16 is the first new one and so is free. If the mixer
    // added none, there is nothing to hand out.
    return static_cast<int>(channels_.size()) > before ? before : -1;
}

AudioVoice SdlMixerBackend::play(AudioClip clip, bool loop, float volume, bool mute)
{
    if (clip.id <= 0 || clip.id > static_cast<int>(clips_.size()))
        return {};
    Clip& source = clips_[static_cast<std::size_t>(clip.id - 1)];
    const bool ready = decoded(source, false);
    // Not ready with a valid future means still decoding, which goes on to wait for advance()
    // below.
    if (!ready && !source.decoding.valid())
        return {};  // a decode that failed
    const int ch = freeChannel();
    if (ch < 0)
        return {};
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    // Serial 5 on channel 3 gives 5 * 65536 + 3 = 327683.
    c.voice = AudioVoice{(newVoiceSerial() << kChannelBits) | static_cast<std::uint64_t>(ch)};
    c.volume = clampVolume(volume);
    c.mute = mute;
    c.loop = loop;
    applyVolume(ch);  // before starting, so the first samples are at the right level
    if (!ready) {
        c.waitingFor = clip.id;
        return c.voice;
    }
    if (Mix_PlayChannel(ch, source.chunk, loop ? -1 : 0) < 0) {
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
    // The comparison turns away handles of earlier voices on this channel. busy() is needed as
    // well, because nothing clears the stored voice when a clip simply runs out.
    if (ch >= channels_.size() || channels_[ch].voice != voice || !busy(static_cast<int>(ch)))
        return -1;
    return static_cast<int>(ch);
}

void SdlMixerBackend::stop(AudioVoice voice)
{
    if (const int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_[static_cast<std::size_t>(ch)].voice = {};
        // A waiting voice has no sound to halt; clearing this is what keeps advance() from
        // starting it later.
        channels_[static_cast<std::size_t>(ch)].waitingFor = 0;
    }
}

void SdlMixerBackend::stopAll()
{
    Mix_HaltChannel(-1);
    for (Channel& c : channels_) {
        c.voice = {};
        c.waitingFor = 0;
    }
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
    // Scales 0..1 to the mixer's 0..128: 0.5 gives 64. Muting leaves c.volume as it was.
    Mix_Volume(ch, c.mute ? 0 : static_cast<int>(std::lround(c.volume * MIX_MAX_VOLUME)));
}

}  // namespace ws
