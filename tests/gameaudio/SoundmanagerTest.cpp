/*
 * Loads a generated menu scene into an Engine and checks what the menu sound manager does to its
 * sources at start, on clicks, when muted and when the level selection opens. load() writes the
 * scene, runs one frame and finds the manager, so it must come before any use of the manager
 * pointer. Soundmanager::Ismute is static and carries over between scenes, which is why the
 * fixture resets class values around each test. Time passes only through run(), so clip lengths
 * can be compared with exact frame counts.
 */
#include "game/audio/Soundmanager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/audio/AudioTypes.h"
#include "tests/gameaudio/SoundContent.h"
#include "tests/support/ClassValues.h"

namespace ws {
namespace {

constexpr float kFrame = 0.02f;
// No test expects "Extra" to play; it is there to show that muting and unmuting reach every listed
// source, not just those in use.
const std::vector<std::string> kSources = {"Music", "Clicks", "Playerloop", "Extra"};

class SoundmanagerTest : public ::testing::Test {
protected:
    SoundmanagerTest() {
        registerAudioTypes(TypeRegistry::instance());
        registerGameAudioTypes(TypeRegistry::instance());
        test::resetClassValues();
        content.clip("menumusic", 10.0);
        // The click tests are timed around this quarter of a second.
        content.clip("click", 0.25);
        content.clip("levelclick", 0.25);
        content.clip("menuplayer", 4.0);
    }
    // Runs while the engine member still exists, since members are destroyed after the destructor
    // body.
    ~SoundmanagerTest() override { test::resetClassValues(); }

    // The menu's sound objects; `sources` names the entries of _thissource.
    void load(const std::vector<std::string>& clips = {"menumusic", "click", "levelclick", "menuplayer"},
              const std::vector<std::string>& sources = kSources) {
        // Objects are made for all of kSources whatever the caller passes, so a source left out of
        // the manager's table can still be inspected.
        std::string objects;
        for (const std::string& s : kSources)
            objects += R"({"name": ")" + s + R"(", "components": [{"type": "AudioSource", "playOnAwake": false}]},)";
        content.scene("Menu", R"({"objects": [)" + objects +
                                  R"({"name": "Sounds", "components": [{"type": "Soundmanager", "Clips": )" +
                                  test::jsonList(clips) + R"(, "_thissource": )" + test::jsonList(sources) +
                                  "}]}]}");
        ASSERT_TRUE(engine.loadSceneNow("Menu"));
        engine.frame(kFrame);
        manager = engine.findComponent<Soundmanager>();
        ASSERT_NE(manager, nullptr);
    }
    AudioSource& source(const std::string& name) { return *engine.findObject(name)->getComponent<AudioSource>(); }
    void run(float seconds) {
        // Rounded to the nearest frame: 0.16 s gives 8 frames and 0.36 s would give 18.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.frame(kFrame);
    }

    // Must stay above the engine, which is built from its path and has to be destroyed before the
    // folder is removed.
    test::SoundContent content;
    Engine engine{EngineConfig{content.dir(), 1}};
    Soundmanager* manager = nullptr;
};

TEST_F(SoundmanagerTest, MusicAndPlayerLoopStartWithTheScene) {
    load();
    EXPECT_EQ(source("Music").clip(), "menumusic");
    EXPECT_TRUE(source("Music").loop());
    EXPECT_TRUE(source("Music").isPlaying());
    EXPECT_EQ(source("Playerloop").clip(), "menuplayer");
    EXPECT_TRUE(source("Playerloop").loop());
    EXPECT_TRUE(source("Playerloop").isPlaying());
    EXPECT_FALSE(source("Clicks").isPlaying());
    EXPECT_GT(source("Music").heardVolume(), 0.0f);
}

TEST_F(SoundmanagerTest, MutedAtLoadEverythingRunsSilentlyAndUnmutesWhereItGotTo) {
    // Set before load(), so the sources are muted from the first frame.
    Soundmanager::Ismute = true;
    load();
    for (const std::string& s : kSources) EXPECT_TRUE(source(s).mute()) << s;
    EXPECT_TRUE(source("Music").isPlaying());
    // Muting must not keep a loop from starting, otherwise there would be nothing to hear after
    // unmuting.
    EXPECT_TRUE(source("Playerloop").isPlaying());
    EXPECT_EQ(source("Music").heardVolume(), 0.0f);

    manager->Clicksound();  // a click while muted plays silently
    EXPECT_TRUE(source("Clicks").isPlaying());
    EXPECT_EQ(source("Clicks").heardVolume(), 0.0f);

    // Longer than the 4 s player clip, so that loop has already wrapped once when the sound comes
    // back.
    run(5.0f);
    Soundmanager::Ismute = false;
    // Applies the changed flag to all sources in one call.
    manager->Checksoundsnow();
    for (const std::string& s : kSources) EXPECT_FALSE(source(s).mute()) << s;
    // Unmuting restarts nothing: the loops have been playing all along.
    EXPECT_TRUE(source("Music").isPlaying());
    EXPECT_GT(source("Music").heardVolume(), 0.0f);
    EXPECT_GT(source("Playerloop").heardVolume(), 0.0f);
}

TEST_F(SoundmanagerTest, SecondClickRestartsTheClickSource) {
    load();
    manager->Clicksound();
    EXPECT_EQ(source("Clicks").clip(), "click");
    EXPECT_FALSE(source("Clicks").loop());
    run(0.2f);
    manager->Clicksound();
    run(0.16f);  // 0.36 s after the first click: only a restarted clip still plays
    EXPECT_TRUE(source("Clicks").isPlaying());
    // Now 0.36 s after the second click, past the 0.25 s clip, so the restarted sound has ended
    // and did not loop.
    run(0.2f);
    EXPECT_FALSE(source("Clicks").isPlaying());
}

TEST_F(SoundmanagerTest, LevelChoiceClickCutsTheButtonClickOnTheSameSource) {
    load();
    manager->Clicksound();
    run(0.1f);
    manager->LevelClicksound();
    EXPECT_EQ(source("Clicks").clip(), "levelclick");
    // 0.3 s after the button click, which would have ended by now; the level click is 0.2 s old
    // and still has 0.05 s to go.
    run(0.2f);
    EXPECT_TRUE(source("Clicks").isPlaying());
}

TEST_F(SoundmanagerTest, LevelSelectionHalvesTheMusicAndTheMenuRestoresIt) {
    load();
    manager->Fadeinsound();
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.5f);
    // With the source unmuted, what is heard equals the volume that was set.
    EXPECT_FLOAT_EQ(source("Music").heardVolume(), 0.5f);
    manager->Fadeoutsound();
    EXPECT_FLOAT_EQ(source("Music").volume(), 1.0f);
    // The player loop keeps its full volume, since only the music is faded.
    EXPECT_FLOAT_EQ(source("Playerloop").volume(), 1.0f);
}

TEST_F(SoundmanagerTest, MissingClipsAndPlayerSourceAreSkippedQuietly) {
    LogCapture log;
    // The one clip that is present belongs to the third source, which is not listed. "Playerloop"
    // is therefore silent for want of a source, the other two for want of a clip.
    load({"", "", "", "menuplayer"}, {"Music", "Clicks"});
    manager->Clicksound();
    manager->LevelClicksound();
    EXPECT_FALSE(source("Music").isPlaying());
    EXPECT_FALSE(source("Clicks").isPlaying());
    EXPECT_FALSE(source("Playerloop").isPlaying());
    // Only errors fail the test; lower log levels are allowed.
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace ws
