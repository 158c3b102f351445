// SDL_mixer on SDL's dummy driver (SDL_AUDIODRIVER=dummy, set for every test):
// it mixes in real time into nothing, so these tests wait on a real clock.
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/ClipFileInfo.h"
#include "engine/audio/sdl/OpenAudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "tests/audio/TestClips.h"

namespace ws {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(WINGSUIT_GENERATED_DIR) / "sounds";

// Polls every 5 ms until pred holds or the time is up, and returns whether it held. A passing test
// goes on as soon as it can, so the limit may be generous.
template <class Pred>
bool waitFor(Pred pred, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline: the thread may have slept past it while the condition came
    // true.
    return pred();
}

// Opens a fresh mixer for each test over a temporary folder and the generated clips. Members are
// destroyed in reverse order, so audio_ has to stay below dir_: the mixer then closes before its
// folder is removed. As only one mixer may be open at a time, tests that open their own do not use
// this fixture.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeWav(dir_.path() / "blip.wav", {22050, 1, 1102});  // 50 ms
        std::string why;
        audio_ = SdlMixerBackend::open({dir_.path(), kSounds}, &why);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use audio_
        // without checking it.
        ASSERT_TRUE(audio_) << why;
    }
    test::TempDir dir_;
    std::unique_ptr<SdlMixerBackend> audio_;
};

TEST_F(SdlMixerTest, GeneratedClipLengthsMatchTheirFiles)
{
    for (const char* name : {"helicopter", "music1", "music4", "click", "complete"}) {
        const AudioClip clip = audio_->load(name);
        ASSERT_TRUE(clip) << name;
        const auto fromFile = readClipLength(kSounds / (std::string(name) + ".wav"));
        ASSERT_TRUE(fromFile) << name;
        // The device may resample: a frame of slack.
        EXPECT_NEAR(audio_->length(clip), *fromFile, 2.0 / 22050) << name;
    }
}

TEST_F(SdlMixerTest, NonLoopingClipEndsByItself)
{
    const AudioVoice v = audio_->play(audio_->load("blip"), false, 1.0f, false);
    ASSERT_TRUE(v);
    // This has to run within the 50 ms the clip lasts, so nothing slow may go between play and
    // this check.
    EXPECT_TRUE(audio_->isPlaying(v));
    EXPECT_TRUE(waitFor([&] { return !audio_->isPlaying(v); }, 5.0));
}

TEST_F(SdlMixerTest, LoopingClipPlaysPastItsLengthUntilStopped)
{
    const AudioVoice v = audio_->play(audio_->load("blip"), true, 1.0f, false);
    // Six times the length of the clip, so a voice that did not loop would have ended long before.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(audio_->isPlaying(v));
    audio_->stop(v);
    EXPECT_FALSE(audio_->isPlaying(v));
}

TEST_F(SdlMixerTest, VolumeAndMuteApplyWhilePlaying)
{
    // heardVolume is what remains after mute and clamping: 0.5 muted is 0, and a request for 2.0
    // is heard as 1.0.
    const AudioVoice v = audio_->play(audio_->load("blip"), true, 0.5f, false);
    EXPECT_FLOAT_EQ(audio_->heardVolume(v), 0.5f);
    audio_->setVolume(v, 0.5f, true);
    EXPECT_FLOAT_EQ(audio_->heardVolume(v), 0.0f);
    EXPECT_TRUE(audio_->isPlaying(v)) << "muting does not stop";
    audio_->setVolume(v, 2.0f, false);
    EXPECT_FLOAT_EQ(audio_->heardVolume(v), 1.0f);
}

// A voice must stand for one playing of a clip and not merely for a channel. If the old handle
// still reached the channel, stop(first) would silence the second voice and the mute would bring
// its volume to 0.
TEST_F(SdlMixerTest, EndedVoiceDoesNotControlTheNextOnItsChannel)
{
    const AudioClip blip = audio_->load("blip");
    const AudioVoice first = audio_->play(blip, false, 1.0f, false);
    ASSERT_TRUE(waitFor([&] { return !audio_->isPlaying(first); }, 5.0));
    const AudioVoice second = audio_->play(blip, true, 1.0f, false);  // takes the freed channel
    audio_->stop(first);
    audio_->setVolume(first, 0.0f, true);
    EXPECT_TRUE(audio_->isPlaying(second));
    EXPECT_FLOAT_EQ(audio_->heardVolume(second), 1.0f);
}

TEST_F(SdlMixerTest, AddsChannelsWhenAllAreBusy)
{
    const AudioClip blip = audio_->load("blip");
    const int start = audio_->channelCount();
    std::vector<AudioVoice> voices;
    // The voices loop so that none ends and frees its channel during the test; with five more than
    // the starting channels, the backend has to add some.
    for (int i = 0; i < start + 5; ++i)
        voices.push_back(audio_->play(blip, true, 0.1f, false));
    EXPECT_GT(audio_->channelCount(), start);
    for (const AudioVoice& v : voices)
        EXPECT_TRUE(audio_->isPlaying(v));
    audio_->stopAll();
    for (const AudioVoice& v : voices)
        EXPECT_FALSE(audio_->isPlaying(v));
}

// Music and ambience decode in the background: the clip is known at once, and a voice
// played before the decode is done starts once it is.
TEST_F(SdlMixerTest, LongClipIsKnownAtOnceAndSoundsOnceDecoded)
{
    // 176400 frames at 22050 are 8 s, against the 50 ms of "blip", which makes this a clip that
    // decodes in the background.
    test::writeWav(dir_.path() / "long.wav", {22050, 1, 22050 * 8});
    const AudioClip clip = audio_->load("long");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(audio_->length(clip), 8.0, 1e-9);
    const AudioVoice v = audio_->play(clip, true, 0.5f, false);
    ASSERT_TRUE(v);
    // A voice still waiting for its decode already counts as playing and reports its volume, so
    // callers need not treat it differently.
    EXPECT_TRUE(audio_->isPlaying(v));
    EXPECT_FLOAT_EQ(audio_->heardVolume(v), 0.5f);
    EXPECT_TRUE(waitFor(
        [&] {
            audio_->advance(0.005);
            // Asks SDL_mixer itself, since isPlaying is true before any sound comes out. With -1
            // it counts the playing channels over all of them.
            return Mix_Playing(-1) == 1;
        },
        5.0));
    EXPECT_TRUE(audio_->isPlaying(v));
    // A volume of -1 reads the setting without changing it. The only voice sits on channel 0, and
    // 0.5 has to arrive there as half of the maximum.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlMixerTest, LongClipStoppedBeforeItsDecodeEndsNeverSounds)
{
    test::writeWav(dir_.path() / "long.wav", {22050, 1, 22050 * 8});
    const AudioClip clip = audio_->load("long");
    const AudioVoice stopped = audio_->play(clip, true, 1.0f, false);
    // Both voices wait on the same decode, so this one serves as the signal that the stopped one
    // would have started by now as well.
    const AudioVoice other = audio_->play(clip, true, 1.0f, false);
    audio_->stop(stopped);
    EXPECT_FALSE(audio_->isPlaying(stopped));
    // Once the other voice sounds the decode is done: the stopped one stays silent.
    ASSERT_TRUE(waitFor(
        [&] {
            audio_->advance(0.005);
            return Mix_Playing(-1) > 0;
        },
        5.0));
    // One more step gives a wrongly kept voice the chance to start before the count is taken.
    audio_->advance(0.005);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(audio_->isPlaying(other));
    EXPECT_FALSE(audio_->isPlaying(stopped));
}

TEST_F(SdlMixerTest, LongClipThatCannotBeDecodedWarnsOnceAndItsVoiceEnds)
{
    const std::filesystem::path file = dir_.path() / "odd.wav";
    test::writeWav(file, {22050, 1, 22050 * 8});
    {
        // Opening for both reading and writing keeps the contents; writing alone would empty the
        // file. The inner block closes the stream, so the change is on disk before the clip is
        // loaded.
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        // The format code lies at byte 20, after 12 bytes of RIFF header and 8 of chunk head. It
        // is stored low byte first, so these two bytes read as 0x1234.
        f.seekp(20);
        f.write("\x34\x12", 2);  // a WAVE encoding no decoder knows
    }
    // Starts before the load so that warnings from loading, decoding and playing all count towards
    // the single line expected below.
    LogCapture log;
    const AudioClip clip = audio_->load("odd");
    ASSERT_TRUE(clip) << "its length is in its header";
    const AudioVoice v = audio_->play(clip, false, 1.0f, false);
    EXPECT_TRUE(waitFor(
        [&] {
            audio_->advance(0.005);
            return !audio_->isPlaying(v);
        },
        5.0));
    EXPECT_FALSE(audio_->play(clip, false, 1.0f, false)) << "a clip that failed plays nothing";
    // Checked after the second play, which shows that trying the failed clip again adds no further
    // warning.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("odd.wav"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerTest, OnlyOneMixerAtATime)
{
    std::string why;
    // The fixture already holds the mixer, so this second open must be refused, with the reason
    // written to why.
    EXPECT_FALSE(SdlMixerBackend::open({}, &why));
    EXPECT_NE(why.find("already open"), std::string::npos);
}

// Restores SDL_AUDIODRIVER after a test points it elsewhere.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver)
    {
        // The value is copied before setenv runs, because changing the environment may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride()
    {
        // An empty former value is handled like an unset one: the variable is removed.
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(OpenAudioBackend, FallsBackToSilentWithOneWarningLine)
{
    // Has to come before the backend opens, because SDL reads the variable when its audio starts.
    // It lasts until the end of the test, so later tests get their driver back.
    DriverOverride noDevice("no_such_driver");
    LogCapture log;
    auto audio = openAudioBackend({kSounds}, false);
    ASSERT_TRUE(audio);
    EXPECT_STREQ(audio->name(), "silent");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("no sound device"), std::string::npos);
    // The silent stand-in still knows the clips.
    EXPECT_NEAR(audio->length(audio->load("helicopter")), 2.0, 1e-6);
}

TEST(OpenAudioBackend, UsesTheDeviceWhenOneOpens)
{
    LogCapture log;
    auto audio = openAudioBackend({kSounds}, false);
    EXPECT_STREQ(audio->name(), "sdl_mixer");
    EXPECT_TRUE(log.lines().empty());
}

TEST(OpenAudioBackend, HeadlessIsSilentWithoutWarning)
{
    LogCapture log;
    // Asking for headless gives the same silent backend as a failed device, but as a choice, so
    // nothing is logged.
    auto audio = openAudioBackend({kSounds}, true);
    EXPECT_STREQ(audio->name(), "silent");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace ws
