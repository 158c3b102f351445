/*
 * Runs the in-level sound manager inside an Engine on a generated content folder and inspects the
 * AudioSource components it drives. A test writes a level scene with write(), loads it with
 * start(), lets time pass with run() and calls the manager in between. write() has to come before
 * start(), and the manager pointer is null until start() has run. The track counter, the mute flag
 * and the player position are static and outlive a scene load, so the fixture resets class values
 * before and after every test.
 */
#include "game/audio/Ingamesoundmanger.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/Soundmanager.h"
#include "game/player/Instaneplayer.h"
#include "tests/gameaudio/SoundContent.h"
#include "tests/support/ClassValues.h"

namespace ws {
namespace {

// Fifty frames make one second, so run(0.2f) advances ten frames.
constexpr float kFrame = 0.02f;
// In the order of the manager's source table.
const std::vector<std::string> kSources = {"Heli", "Amb", "Music", "Ring", "Stunt",
                                           "Flight", "Win", "Lose", "Hit", "Pstunt"};
// Positions matter: the music tracks are at 2 to 5, the flight sounds at 6 and 7, and tests
// overwrite entries 3 and 12 by number. Entry 8 is deliberately an empty name.
const std::vector<std::string> kClips = {"heli", "amb", "track2", "track3", "track4", "track5", "fly0", "fly1",
                                         "", "ring", "stunt", "win", "lose", "hit", "pstunt"};

struct Level {
    std::vector<std::string> clips = kClips;
    std::vector<std::string> sources = kSources;
    // The flight sound number stored in the scene; 0 selects "fly0". Playersound() behaves
    // differently for this number than for others.
    int playersoundindex = 0;
    // Compared with each object name in write(), so the empty default mutes none of them.
    std::string mutedSource;  // muted in the scene itself
};

class IngamesoundmangerTest : public ::testing::Test {
protected:
    IngamesoundmangerTest() {
        // Scene files name components by type string, so the types are registered before a test
        // loads a scene.
        registerAudioTypes(TypeRegistry::instance());
        registerGameAudioTypes(TypeRegistry::instance());
        test::resetClassValues();
        // The timing tests depend on these lengths: track3 lasts 2 s and track4 3 s. "silence"
        // exists as a file but has no samples.
        const std::vector<std::pair<std::string, double>> lengths = {
            {"heli", 3}, {"amb", 3}, {"track2", 1.5}, {"track3", 2}, {"track4", 3}, {"track5", 2.5},
            {"fly0", 2}, {"fly1", 2}, {"ring", 0.3}, {"stunt", 0.3}, {"win", 1}, {"lose", 1},
            {"hit", 0.5}, {"pstunt", 0.3}, {"silence", 0}};
        for (const auto& [name, seconds] : lengths) content.clip(name, seconds);
    }
    // A destructor body runs before the members are destroyed, so the engine still exists while
    // the class values are reset.
    ~IngamesoundmangerTest() override { test::resetClassValues(); }

    void write(const Level& level = {}) {
        std::string objects;
        // All ten source objects are created even when level.sources lists fewer, so a test can
        // check that an unlisted one stays silent.
        for (const std::string& s : kSources) {
            objects += R"({"name": ")" + s + R"(", "components": [{"type": "AudioSource", "playOnAwake": false)" +
                       (s == level.mutedSource ? ", \"mute\": true" : "") + "}]},";
        }
        // The manager starts out as a child of Holder, which lets a test see that it moves itself
        // to the scene root.
        content.scene("Level", R"({"objects": [)" + objects +
                                   R"({"name": "Holder", "children": [{"name": "Sounds", "components": [)" +
                                   R"({"type": "Ingamesoundmanger", "_clips": )" + test::jsonList(level.clips) +
                                   R"(, "_thissource": )" + test::jsonList(level.sources) +
                                   R"(, "_Playersoundindex": )" + std::to_string(level.playersoundindex) +
                                   "}]}]}]}");
    }
    // Loads the level scene and runs its first frame.
    void start() {
        ASSERT_TRUE(engine.loadSceneNow("Level"));
        engine.frame(kFrame);
        // Fetched again on each start, because some tests load the level several times and need
        // the manager of the current load.
        manager = Ingamesoundmanger::obj.get();
        ASSERT_NE(manager, nullptr);
    }
    // The name must belong to an object with an AudioSource, since both look-ups are dereferenced
    // unchecked.
    AudioSource& source(const std::string& name) { return *engine.findObject(name)->getComponent<AudioSource>(); }
    void expectOneShot(const std::string& speaker, const std::string& clip) {
        AudioSource& s = source(speaker);
        EXPECT_EQ(s.clip(), clip) << speaker;
        EXPECT_FALSE(s.loop()) << speaker;
        EXPECT_TRUE(s.isPlaying()) << speaker;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; a quotient that falls just below 95 for
        // 1.9 s would otherwise lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.frame(kFrame);
    }

    // Declared before the engine, whose configuration needs its path. Members are destroyed in
    // reverse order, so the folder is deleted only after the engine is gone.
    test::SoundContent content;
    Engine engine{EngineConfig{content.dir(), 1}};
    Ingamesoundmanger* manager = nullptr;
};

TEST_F(IngamesoundmangerTest, LevelStartPlaysHelicopterAtTheSpawnAmbienceAndMusic) {
    // Set before the level loads, because the helicopter source is placed there at level start.
    Instaneplayer::_Playerpos = Vec3(10, 200, -30);
    write();
    start();
    EXPECT_EQ(engine.findObject("Sounds"), &manager->object());  // detached to the scene root
    EXPECT_TRUE(math::nearlyEqual(source("Heli").transform().position(), Vec3(10, 200, -30)));
    // The music is "track3" and not "track2" because the counter moves from 0 to 1 before the clip
    // is picked, giving entry 2 + 1.
    for (const auto& [name, clip] : {std::pair{"Heli", "heli"}, {"Amb", "amb"}, {"Music", "track3"}}) {
        EXPECT_EQ(source(name).clip(), clip);
        EXPECT_TRUE(source(name).loop()) << name;
        EXPECT_TRUE(source(name).isPlaying()) << name;
        EXPECT_FALSE(source(name).mute()) << name;
    }
    EXPECT_FALSE(source("Flight").isPlaying());
}

TEST_F(IngamesoundmangerTest, FlightSoundStartsFiveSecondsInWithoutADip) {
    write();
    start();
    // Together with the frame in start() this is about 4.92 s; the next run ends near 5.12 s, so
    // the two checks bracket the five seconds.
    run(4.9f);
    EXPECT_FALSE(source("Flight").isPlaying());
    run(0.2f);
    EXPECT_EQ(source("Flight").clip(), "fly0");
    EXPECT_TRUE(source("Flight").loop());
    EXPECT_TRUE(source("Flight").isPlaying());
    EXPECT_FLOAT_EQ(source("Flight").volume(), 1.0f);
}

TEST_F(IngamesoundmangerTest, MusicRotatesOneTrackFurtherAtEveryLevelStartOfARun) {
    write();
    std::vector<std::string> heard;
    for (int i = 0; i < 5; ++i) {
        // Only one frame passes per load, so the clip timer cannot switch tracks and the steps
        // come from the level starts alone. After the last track the counter wraps to "track2".
        start();
        heard.push_back(source("Music").clip());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"track3", "track4", "track5", "track2", "track3"}));
}

TEST_F(IngamesoundmangerTest, NextTrackFollowsAfterTheClipLengthOnScaledTime) {
    write();
    start();  // track3, 2 s
    run(1.9f);
    EXPECT_EQ(source("Music").clip(), "track3");
    run(0.2f);
    EXPECT_EQ(source("Music").clip(), "track4");

    engine.time().setTimeScale(0.0f);  // paused: the switch waits
    run(5.0f);
    EXPECT_EQ(source("Music").clip(), "track4");
    engine.time().setTimeScale(1.0f);
    // About 0.1 s of track4 had already played before the pause, so 3.1 s more passes its 3 s
    // length.
    run(3.1f);
    EXPECT_EQ(source("Music").clip(), "track5");
}

TEST_F(IngamesoundmangerTest, TrackButtonSkipsAtOnceAndRestartsTheTimerFromTheNewClip) {
    write();
    start();  // track3, 2 s
    run(1.0f);
    manager->Checktracksound();
    EXPECT_EQ(source("Music").clip(), "track4");
    EXPECT_TRUE(source("Music").isPlaying());
    run(2.9f);  // the 2 s timer of track3 must not fire; track4 lasts 3 s
    EXPECT_EQ(source("Music").clip(), "track4");
    // Now 3.1 s after the skip, just past the length of track4 counted from the button press.
    run(0.2f);
    EXPECT_EQ(source("Music").clip(), "track5");
}

TEST_F(IngamesoundmangerTest, MissingOrEmptyTrackWaitsASecondBeforeTheNext) {
    for (const std::string& track : {std::string(), std::string("silence")}) {
        SCOPED_TRACE("track3 = '" + track + "'");
        // The counter is static, so without this the second pass would begin one or more tracks
        // further on.
        Ingamesoundmanger::_Trackclipnumber = 0;
        Level level;
        // Entry 3 is the first track of a run, so the gap is met right at level start.
        level.clips[3] = track;
        write(level);
        start();
        EXPECT_EQ(Ingamesoundmanger::_Trackclipnumber, 1);
        // An empty name and a clip of zero length both give no playing time to wait for. The
        // counter must still hold for a second and not move on with every frame.
        run(0.9f);
        EXPECT_EQ(Ingamesoundmanger::_Trackclipnumber, 1);
        run(0.2f);
        EXPECT_EQ(Ingamesoundmanger::_Trackclipnumber, 2);
        EXPECT_EQ(source("Music").clip(), "track4");
    }
}

TEST_F(IngamesoundmangerTest, MuteFlagIsHonouredOnceAtLevelStart) {
    // Set before start(), since the flag is read while the level starts.
    Soundmanager::Ismute = true;
    write();
    start();
    for (const std::string& s : kSources) EXPECT_TRUE(source(s).mute()) << s;
    EXPECT_TRUE(source("Music").isPlaying());
    EXPECT_TRUE(source("Heli").isPlaying());

    Soundmanager::Ismute = false;  // not read again during the level
    run(5.5f);
    // Both calls start clips after the flag was cleared, yet their sources must keep the mute they
    // got at level start.
    manager->Playersound(1);
    manager->Checkpointsound();
    EXPECT_TRUE(source("Flight").mute());
    EXPECT_TRUE(source("Flight").isPlaying());
    // heardVolume() takes the mute into account, so it is 0 here although the source has been told
    // to play.
    EXPECT_EQ(source("Ring").heardVolume(), 0.0f);
}

TEST_F(IngamesoundmangerTest, UnmutedLevelLeavesTheSceneMuteStatesAlone) {
    Level level;
    level.mutedSource = "Amb";
    write(level);
    start();
    EXPECT_TRUE(source("Amb").mute());
    EXPECT_FALSE(source("Music").mute());
}

TEST_F(IngamesoundmangerTest, OneShotsPlayTheirClipOnTheirSource) {
    write();
    start();
    manager->Checkpointsound();
    expectOneShot("Ring", "ring");
    manager->Stuntsound();
    expectOneShot("Stunt", "stunt");
    manager->Playerstuntsound();
    expectOneShot("Pstunt", "pstunt");
    manager->Completesound();
    expectOneShot("Win", "win");
}

TEST_F(IngamesoundmangerTest, CrashSilencesTheLevelAndPlaysTheFailSoundTwoSecondsLater) {
    for (bool hasFailClip : {true, false}) {
        SCOPED_TRACE(hasFailClip ? "fail clip set" : "no fail clip");
        Level level;
        // Entry 12 is the fail clip.
        if (!hasFailClip) level.clips[12].clear();
        write(level);
        start();
        // Past the five-second mark, so there is a flight sound for the crash to silence.
        run(5.5f);  // the flight sound is running
        manager->Playerhitsound();
        EXPECT_EQ(source("Hit").clip(), "hit");
        EXPECT_TRUE(source("Hit").isPlaying());
        // Silenced by setting the volume to 0, not by stopping: the sources must still report that
        // they are playing.
        for (const char* s : {"Amb", "Music", "Flight"}) {
            EXPECT_EQ(source(s).volume(), 0.0f) << s;
            EXPECT_TRUE(source(s).isPlaying()) << s;
        }
        EXPECT_EQ(source("Heli").volume(), 1.0f);
        EXPECT_TRUE(source("Heli").isPlaying());
        run(1.9f);
        EXPECT_FALSE(source("Lose").isPlaying());
        run(0.2f);
        EXPECT_TRUE(source("Lose").isPlaying());
        // Without a fail clip the win clip is used instead, but still on the "Lose" source. That
        // is why "Win" must stay idle in both passes.
        EXPECT_EQ(source("Lose").clip(), hasFailClip ? "lose" : "win");
        EXPECT_FALSE(source("Win").isPlaying());
    }
}

TEST_F(IngamesoundmangerTest, FlightSoundDipsOnlyForANumberOtherThanTheSceneIndex) {
    write();
    start();
    run(5.5f);
    // Leaves the volume at 0, which makes the next step telling: a dip would end by bringing it
    // back to 1.
    manager->Stopplayersound();
    EXPECT_EQ(source("Flight").volume(), 0.0f);

    manager->Playersound(0);  // the scene's index: restarted at its volume, no dip
    EXPECT_EQ(source("Flight").clip(), "fly0");
    EXPECT_TRUE(source("Flight").isPlaying());
    // Longer than the one second a whole dip takes, so a volume still at 0 proves that none was
    // started.
    run(2.0f);
    EXPECT_EQ(source("Flight").volume(), 0.0f);

    manager->Playersound(1);  // another number: down over 0.5 s, back up to 1 after 1 s
    EXPECT_EQ(source("Flight").clip(), "fly1");
    EXPECT_TRUE(source("Flight").loop());
    run(0.5f);
    EXPECT_NEAR(source("Flight").volume(), 0.0f, 1e-3f);
    run(0.6f);
    EXPECT_FLOAT_EQ(source("Flight").volume(), 1.0f);
}

TEST_F(IngamesoundmangerTest, DipRestartsWhenTheNumberChangesAgainMidway) {
    write();
    start();
    run(5.5f);
    manager->Playersound(1);
    run(0.7f);  // on the way back up
    manager->Playersound(1);
    // The first dip would now be 0.8 s old and well on its way up, while the second is only 0.1 s
    // old and heading down. A value under one half tells them apart.
    run(0.1f);
    EXPECT_LT(source("Flight").volume(), 0.5f);  // the second dip took over from the first
    run(1.0f);
    EXPECT_FLOAT_EQ(source("Flight").volume(), 1.0f);
}

TEST_F(IngamesoundmangerTest, MissingSourcesMakeTheirOperationsDoNothing) {
    Level level;
    // Only the first table entry exists, so each look-up of a later source finds nothing.
    level.sources = {"Heli"};
    write(level);
    // Created before start() so that messages from loading the level are captured too.
    LogCapture log;
    start();
    manager->Playersound(1);
    manager->Playerhitsound();
    manager->Completesound();
    manager->Checkpointsound();
    manager->Playerstuntsound();
    // Covers the two-second delay of the fail sound, which must also cope with having no source.
    run(2.5f);
    EXPECT_TRUE(source("Heli").isPlaying());
    for (const char* s : {"Amb", "Music", "Flight", "Hit", "Lose"}) EXPECT_FALSE(source(s).isPlaying()) << s;
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace ws
