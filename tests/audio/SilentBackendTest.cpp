/*
 * Runs the backend that makes no sound and checks that it still keeps time, volume and voices as a
 * real one would. Time moves only when a test calls advance, so the results do not depend on the
 * clock and nothing has to wait. Each test loads a clip, plays it to get a voice, steps time and
 * then asks about that voice. LogCapture counts the warnings of failed loads.
 */
#include "engine/audio/SilentBackend.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/audio/TestClips.h"

namespace ws {
namespace {

// Clips of known length: "one" 1 s, "half" 0.5 s.
class SilentBackendTest : public ::testing::Test {
protected:
    SilentBackendTest()
    {
        test::writeWav(dir_.path() / "one.wav", {22050, 1, 22050});
        // 22050 frames at 44100 are 0.5 s; two channels double the bytes but not the length.
        test::writeWav(dir_.path() / "half.wav", {44100, 2, 22050});
    }
    test::TempDir dir_;
    // Must stay below dir_, whose path it takes while being built. The constructor body writes the
    // clips after that, so the backend has to look for files when a clip is loaded and not when it
    // is created.
    SilentBackend audio_{{dir_.path()}};
};

TEST_F(SilentBackendTest, ClipLengthsComeFromTheFiles)
{
    EXPECT_DOUBLE_EQ(audio_.length(audio_.load("one")), 1.0);
    EXPECT_DOUBLE_EQ(audio_.length(audio_.load("half")), 0.5);
    // Loading a name again gives the same clip, so callers may load freely and compare handles.
    EXPECT_EQ(audio_.load("one"), audio_.load("one"));
    EXPECT_DOUBLE_EQ(audio_.length(AudioClip{}), 0.0);
}

TEST_F(SilentBackendTest, NonLoopingVoiceEndsWhenItsLengthHasPassed)
{
    const AudioVoice v = audio_.play(audio_.load("half"), false, 1.0f, false);
    ASSERT_TRUE(audio_.isPlaying(v));
    audio_.advance(0.3);
    EXPECT_TRUE(audio_.isPlaying(v));
    EXPECT_NEAR(audio_.position(v), 0.3, 1e-9);
    // The steps add up to 0.49 s, just inside the 0.5 s clip; the next one brings 0.51 s and ends
    // it.
    audio_.advance(0.19);
    EXPECT_TRUE(audio_.isPlaying(v));
    audio_.advance(0.02);
    EXPECT_FALSE(audio_.isPlaying(v));
    EXPECT_EQ(audio_.playingCount(), 0);
}

TEST_F(SilentBackendTest, LoopingVoiceWrapsAndPlaysOn)
{
    const AudioVoice v = audio_.play(audio_.load("half"), true, 1.0f, false);
    for (int i = 0; i < 30; ++i)
        audio_.advance(0.1);
    EXPECT_TRUE(audio_.isPlaying(v));
    EXPECT_NEAR(audio_.position(v), 0.0, 1e-6);  // 3.0 s = six whole laps
    audio_.advance(0.2);
    EXPECT_NEAR(audio_.position(v), 0.2, 1e-6);
}

TEST_F(SilentBackendTest, StopEndsOnlyThatVoice)
{
    const AudioClip one = audio_.load("one");
    const AudioVoice a = audio_.play(one, true, 1.0f, false);
    const AudioVoice b = audio_.play(one, true, 1.0f, false);
    audio_.stop(a);
    EXPECT_FALSE(audio_.isPlaying(a));
    EXPECT_TRUE(audio_.isPlaying(b));
    audio_.stop(a);  // stale: no effect
    audio_.stop(AudioVoice{});
    EXPECT_TRUE(audio_.isPlaying(b));
    audio_.stopAll();
    EXPECT_FALSE(audio_.isPlaying(b));
}

TEST_F(SilentBackendTest, MuteSilencesButKeepsThePlace)
{
    const AudioVoice v = audio_.play(audio_.load("one"), false, 0.8f, true);
    EXPECT_FLOAT_EQ(audio_.heardVolume(v), 0.0f);
    audio_.advance(0.6);
    audio_.setVolume(v, 0.8f, false);
    EXPECT_FLOAT_EQ(audio_.heardVolume(v), 0.8f);
    EXPECT_NEAR(audio_.position(v), 0.6, 1e-9);
    // 0.6 s passed muted and 0.5 s heard make 1.1 s, past the 1 s clip. Had the mute paused the
    // voice, it would still be playing here.
    audio_.advance(0.5);
    EXPECT_FALSE(audio_.isPlaying(v)) << "a muted clip still ends on time";
}

TEST_F(SilentBackendTest, VolumeIsClampedAndTakesEffectAtOnce)
{
    const AudioVoice v = audio_.play(audio_.load("one"), true, 3.0f, false);
    EXPECT_FLOAT_EQ(audio_.heardVolume(v), 1.0f);
    audio_.setVolume(v, -1.0f, false);
    EXPECT_FLOAT_EQ(audio_.heardVolume(v), 0.0f);
    audio_.setVolume(v, 0.25f, false);
    EXPECT_FLOAT_EQ(audio_.heardVolume(v), 0.25f);
    // NaN fails every ordering comparison, so a plain range clamp would pass it on; it has to come
    // out as silence.
    audio_.setVolume(v, std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_FLOAT_EQ(audio_.heardVolume(v), 0.0f);
}

TEST_F(SilentBackendTest, MissingClipWarnsOnceAndPlaysNothing)
{
    LogCapture log;
    const AudioClip none = audio_.load("nowhere");
    EXPECT_FALSE(none);
    // The failure is remembered: a second load also gives an empty clip but logs nothing more.
    EXPECT_FALSE(audio_.load("nowhere"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no clip named \"nowhere\""));
    EXPECT_FALSE(audio_.play(none, false, 1.0f, false));
}

TEST_F(SilentBackendTest, UnreadableClipWarnsOnce)
{
    // A RIFF header without any chunk: the file is found by name but has no length to read, which
    // leads to a different warning from that of a missing clip.
    test::writeBytes(dir_.path() / "broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    LogCapture log;
    EXPECT_FALSE(audio_.load("broken"));
    EXPECT_FALSE(audio_.load("broken"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot read clip file"));
}

}  // namespace
}  // namespace ws
