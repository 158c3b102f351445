/*
 * Tests sound sources from play to stop, using short generated clips. The first group runs each
 * test twice, on the silent backend and on the real mixing device, and gives the device extra time
 * because it mixes on its own clock. The later groups use the silent backend alone, where frames
 * decide the timing exactly, and check scene content, calls by name, fading with distance and the
 * choice of listener. Time advances through engine frames, so tests run frames before they look at
 * a clip's end or at moved objects.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/audio/TestClips.h"

namespace ws {
namespace {

// A frame is 0.02 s, so 0.16 s is 8 frames.
constexpr float kFrame = 1.0f / 50.0f;

// A content folder with two clips: "short" (0.25 s) and "long" (1 s).
class AudioContent {
public:
    AudioContent()
    {
        std::filesystem::create_directories(dir_.path() / "sounds");
        std::filesystem::create_directories(dir_.path() / "scenes");
        // The numbers are sample rate, channels and samples: 5512 / 22050 is 0.24998 s, just under
        // a quarter second, which is why the length checks allow 1e-4.
        test::writeWav(sounds() / "short.wav", {22050, 1, 5512});
        test::writeWav(sounds() / "long.wav", {22050, 1, 22050});
    }
    std::filesystem::path sounds() const { return dir_.path() / "sounds"; }
    void scene(const std::string& name, const std::string& json) const
    {
        std::ofstream(dir_.path() / "scenes" / (name + ".json")) << json;
    }
    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    // Owns the folder, so the clips last as long as this object.
    test::TempDir dir_;
};

enum class Kind { Silent, Device };
// GoogleTest finds this by argument lookup and prints the word in failure messages instead of a
// raw value.
void PrintTo(Kind k, std::ostream* os) { *os << (k == Kind::Silent ? "silent" : "device"); }

// The same behaviour through both backends. The device mixes in real time,
// so its frames also take real time.
class AudioSourceTest : public ::testing::TestWithParam<Kind> {
protected:
    AudioSourceTest()
    {
        registerAudioTypes(TypeRegistry::instance());
        if (GetParam() == Kind::Silent) {
            AudioSystem::install(engine_, std::make_unique<SilentBackend>(std::vector{content_.sounds()}));
        } else {
            std::string why;
            // On failure this gives back nothing and puts the reason in the string. ADD_FAILURE is
            // used because FAIL returns from the function with a value, which a constructor cannot
            // do.
            auto device = SdlMixerBackend::open({content_.sounds()}, &why);
            if (!device)
                ADD_FAILURE() << why;
            else
                AudioSystem::install(engine_, std::move(device));
        }
    }

    AudioSource& source(const std::string& clip, bool loop = false)
    {
        Object* o = engine_.createObject("Speaker");
        auto* s = o->addComponent<AudioSource>();
        // Turned off before a clip is set, so nothing sounds until the test calls play.
        s->setPlayOnAwake(false);
        s->setClip(clip);
        s->setLoop(loop);
        return *s;
    }

    void pass(float seconds)
    {
        // Rounding matters: a float division such as 0.16 / 0.02 can land just below 8, and
        // cutting it off would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        // Each frame waits for its own point in time, so late wake-ups on a loaded machine
        // do not add up to more real time than the frames say.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            if (GetParam() == Kind::Device)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<float>(kFrame * float(i + 1))));
            engine_.frame(kFrame);
        }
    }

    // The device may lag the frames by a mixing buffer or two.
    float slack() const { return GetParam() == Kind::Device ? 0.6f : 0.0f; }

    // A loaded machine starves the device's mixing thread: a clip past its end must still stop,
    // only later. The silent backend gets no extra time.
    void settle(const AudioSource& s)
    {
        // At most 200 more frames, which is 4 s. With the silent backend the condition fails at
        // once, so a late stop there still fails the test.
        for (int i = 0; i < 200 && s.isPlaying() && GetParam() == Kind::Device; ++i)
            pass(kFrame);
    }

    // Declared before the engine because the engine is built from its folder. Members are
    // destroyed in reverse, so the engine is also gone before the folder is.
    AudioContent content_;
    Engine engine_{EngineConfig{content_.dir(), 1}};
};

TEST_P(AudioSourceTest, ClipLengthComesFromTheFile)
{
    EXPECT_NEAR(source("short").clipLength(), 0.25f, 1e-4f);
    EXPECT_NEAR(source("long").clipLength(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(source("").clipLength(), 0.0f);
}

TEST_P(AudioSourceTest, NonLoopingClipEndsAfterItsLength)
{
    AudioSource& s = source("short");
    s.play();
    EXPECT_TRUE(s.isPlaying());
    pass(0.16f);
    EXPECT_TRUE(s.isPlaying());
    // 8 frames and then 7 make 0.30 s, past the 0.25 s clip. After the first 0.16 s it must still
    // be playing.
    pass(0.14f + slack());
    settle(s);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, LoopingClipPlaysUntilStopped)
{
    AudioSource& s = source("short", true);
    s.play();
    // More than three times the clip's length, so it has to have wrapped around.
    pass(0.8f);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, PlayRestartsFromTheBeginning)
{
    AudioSource& s = source("short");
    s.play();
    pass(0.16f);
    // Without a restart the clip would end at 0.25 s, before the check at 0.32 s.
    s.play();
    pass(0.16f);
    EXPECT_TRUE(s.isPlaying()) << "0.32 s after the first start, 0.16 s after the second";
}

TEST_P(AudioSourceTest, VolumeAndMuteTakeEffectAtOnce)
{
    AudioSource& s = source("long", true);
    s.setVolume(0.4f);
    s.play();
    EXPECT_FLOAT_EQ(s.heardVolume(), 0.4f);
    s.setMute(true);
    EXPECT_FLOAT_EQ(s.heardVolume(), 0.0f);
    EXPECT_TRUE(s.isPlaying());
    s.setMute(false);
    s.setVolumeLevel(0.7f);  // as a volume tween does
    EXPECT_FLOAT_EQ(s.heardVolume(), 0.7f);
    // Values above 1 are cut to 1.
    s.setVolume(5.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_P(AudioSourceTest, MutedClipStillEndsOnTime)
{
    AudioSource& s = source("short");
    s.setMute(true);
    // Muting silences the clip but does not hold it back: it runs to its end as usual.
    s.play();
    pass(0.3f + slack());
    settle(s);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, DisablingDeactivatingOrDestroyingStops)
{
    AudioSource& a = source("long", true);
    AudioSource& b = source("long", true);
    AudioSource& c = source("long", true);
    a.play();
    b.play();
    c.play();
    // The reference turns false once its component is destroyed; the plain reference c must not be
    // used after that.
    Ref<AudioSource> cRef(&c);

    a.setEnabled(false);
    b.object().setActive(false);
    engine_.destroy(&c.object());
    engine_.frame(kFrame);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_FALSE(cRef);
    // The disabled source and the one on the inactive object are both still found; just the
    // destroyed one is gone.
    EXPECT_EQ(engine_.findComponents<AudioSource>().size(), 2u);

    a.play();  // disabled: does nothing
    EXPECT_FALSE(a.isPlaying());
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled)
{
    Object* o = engine_.createObject("Loop");
    // The object is made inactive before the source is added, so the clip and loop are set by the
    // time it is first enabled.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->setClip("long");
    s->setLoop(true);
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_P(AudioSourceTest, ChangingTheClipStopsTheOldOne)
{
    AudioSource& s = source("long", true);
    s.play();
    // Setting the name it already has leaves the sound running; a different name stops it.
    s.setClip("long");
    EXPECT_TRUE(s.isPlaying()) << "same clip";
    s.setClip("short");
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, MissingClipPlaysNothingAndWarnsOnce)
{
    LogCapture log;
    AudioSource& s = source("nothing_here");
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.clipLength(), 0.0f);
    // Two plays and a length query on the missing clip leave a single line in the log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
}

// The lambda gives the runs readable name endings, Silent and Device, in place of numbers.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(Kind::Silent, Kind::Device),
                         [](const auto& info) { return info.param == Kind::Silent ? "Silent" : "Device"; });

// --- silent backend only: deterministic timing and 3D ---------------------

class AudioScene : public ::testing::Test {
protected:
    AudioScene()
    {
        registerAudioTypes(TypeRegistry::instance());
        AudioSystem::install(engine_, std::make_unique<SilentBackend>(std::vector{content_.sounds()}));
    }
    AudioContent content_;
    Engine engine_{EngineConfig{content_.dir(), 1}};
};

TEST_F(AudioScene, FieldsAndPlayOnAwakeFromContent)
{
    content_.scene("Level", R"({"objects": [
        {"name": "Heli", "position": [0, 0, 30], "components": [{"type": "AudioSource", "clip": "long", "loop": true,
          "volume": 0.5, "spatial": true, "minDistance": 10, "maxDistance": 110}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "short", "playOnAwake": false, "mute": true}]},
        {"name": "Camera", "components": [{"type": "AudioListener"}]}]})");
    ASSERT_TRUE(engine_.loadSceneNow("Level"));
    auto* heli = engine_.findObject("Heli")->getComponent<AudioSource>();
    auto* music = engine_.findObject("Music")->getComponent<AudioSource>();
    ASSERT_TRUE(heli && music);
    EXPECT_TRUE(heli->isPlaying());
    EXPECT_TRUE(heli->loop());
    EXPECT_TRUE(heli->spatial());
    EXPECT_FLOAT_EQ(heli->minDistance(), 10.0f);
    EXPECT_FLOAT_EQ(heli->maxDistance(), 110.0f);
    engine_.frame(kFrame);
    EXPECT_NEAR(heli->heardVolume(), 0.5f * 0.8f, 1e-5f);  // 30 m: 80 of 100 m left
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    EXPECT_EQ(music->clip(), "short");
}

TEST_F(AudioScene, MethodsCallableByName)
{
    Object* o = engine_.createObject("Speaker");
    auto* s = o->addComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip("long");
    // The call reports true when the named method was run, and values such as 0.25f are passed on
    // to it.
    EXPECT_TRUE(s->call("play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->call("setVolume", 0.25f));
    EXPECT_FLOAT_EQ(s->heardVolume(), 0.25f);
    EXPECT_TRUE(s->call("setMute", true));
    EXPECT_FLOAT_EQ(s->heardVolume(), 0.0f);
    EXPECT_TRUE(s->call("stop"));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioScene, SoundRunsOnWhileTheGameIsPaused)
{
    Object* o = engine_.createObject("Speaker");
    auto* s = o->addComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip("short");
    s->play();
    engine_.time().setTimeScale(0.0f);
    // 14 frames make 0.28 s, enough to end the 0.25 s clip although game time stands still.
    for (int i = 0; i < 14; ++i)
        engine_.frame(kFrame);
    EXPECT_FALSE(s->isPlaying()) << "play time is unscaled";
}

TEST(AudioRolloff, LinearBetweenMinAndMax)
{
    struct Case {
        float distance, min, max, gain;
    };
    // The gain is (max - distance) / (max - min), held between 0 and 1: (500 - 250.5) / 499 is
    // 0.5. When max equals min or lies below it, there is no slope: full gain up to min and
    // silence beyond.
    const Case cases[] = {
        {0, 1, 500, 1},   {1, 1, 500, 1},     {250.5f, 1, 500, 0.5f}, {500, 1, 500, 0},
        {900, 1, 500, 0}, {15, 10, 20, 0.5f}, {5, 5, 5, 1},           {5.1f, 5, 5, 0},
        {3, 10, 2, 1},    {12, 10, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSource::rolloff(c.distance, c.min, c.max), c.gain, 1e-5f)
            << c.distance << " in " << c.min << ".." << c.max;
}

class Spatial : public AudioScene {
protected:
    Spatial()
    {
        heli_ = engine_.createObject("Heli");
        source_ = heli_->addComponent<AudioSource>();
        source_->setPlayOnAwake(false);
        source_->setClip("long");
        source_->setLoop(true);
        source_->setSpatial(true);
        // Full volume up to 10 and silence from 110 on, so each unit between them costs one
        // hundredth.
        source_->setDistances(10.0f, 110.0f);
        camera_ = engine_.createObject("Camera");
        camera_->addComponent<AudioListener>();
    }
    Object* heli_;
    AudioSource* source_;
    Object* camera_;
};

TEST_F(Spatial, AttenuatedByDistanceToTheListener)
{
    // The source stays at the origin, so the distance is 60 and the gain (110 - 60) / 100 = 0.5.
    camera_->transform().setPosition({0, 0, 60});
    source_->play();
    EXPECT_NEAR(source_->heardVolume(), 0.5f, 1e-5f) << "right from the start";
    camera_->transform().setPosition({0, 5, 0});
    engine_.frame(kFrame);
    EXPECT_FLOAT_EQ(source_->heardVolume(), 1.0f);
    // Both are at height 5, so the distance is 200, beyond the maximum.
    heli_->transform().setPosition({0, 5, 200});
    engine_.frame(kFrame);
    EXPECT_FLOAT_EQ(source_->heardVolume(), 0.0f);
    EXPECT_TRUE(source_->isPlaying()) << "out of range still plays";
}

TEST_F(Spatial, VolumeAndMuteCombineWithDistance)
{
    // At 85 the gain is 0.25, and with a volume of 0.8 that leaves 0.2.
    camera_->transform().setPosition({0, 0, 85});
    source_->setVolume(0.8f);
    source_->play();
    EXPECT_NEAR(source_->heardVolume(), 0.2f, 1e-5f);
    source_->setMute(true);
    EXPECT_FLOAT_EQ(source_->heardVolume(), 0.0f);
    source_->setMute(false);
    source_->setSpatial(false);
    EXPECT_FLOAT_EQ(source_->heardVolume(), 0.8f) << "2D ignores distance";
}

TEST_F(Spatial, LatestListenerHearsAndNoneMeansUnattenuated)
{
    camera_->transform().setPosition({0, 0, 60});
    Object* second = engine_.createObject("MenuCamera");
    // At 1000 it is out of range, while the first listener at 60 would hear half. The result tells
    // which of the two counts.
    second->transform().setPosition({0, 0, 1000});
    second->addComponent<AudioListener>();
    source_->play();
    EXPECT_FLOAT_EQ(source_->heardVolume(), 0.0f) << "the newest listener is far away";
    // An inactive listener drops out and the older one takes over again.
    second->setActive(false);
    engine_.frame(kFrame);
    EXPECT_NEAR(source_->heardVolume(), 0.5f, 1e-5f);
    // With no listener left, distance has no effect and the full volume is heard.
    engine_.destroy(camera_);
    engine_.frame(kFrame);
    engine_.frame(kFrame);
    EXPECT_FLOAT_EQ(source_->heardVolume(), 1.0f);
}

TEST(AudioSystemInstall, SilentOnTheContentSoundsWhenNoneIsInstalled)
{
    registerAudioTypes(TypeRegistry::instance());
    AudioContent content;
    Engine engine{EngineConfig{content.dir(), 1}};
    // No audio system exists yet. One has appeared by the time the source has given its clip's
    // length.
    EXPECT_EQ(engine.services().get<AudioSystem>(), nullptr);
    Object* o = engine.createObject("Speaker");
    auto* s = o->addComponent<AudioSource>();
    s->setClip("long");
    // The right length shows that the system set up by default looks for clips in the sounds
    // folder of the engine's content.
    EXPECT_NEAR(s->clipLength(), 1.0f, 1e-4f);
    ASSERT_NE(engine.services().get<AudioSystem>(), nullptr);
    EXPECT_STREQ(AudioSystem::of(engine).backend().name(), "silent");
}

}  // namespace
}  // namespace ws
