// The course's sound manager: its sources at the level start, the music
// rotation across level loads in one run, and the mute switch read at the start.
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/audio/Ingamesoundmanger.h"
#include "game/audio/Soundmanager.h"
#include "tests/flight/FlightCourse.h"

namespace ws::test {
namespace {

enum Source { kHelicopter = 0, kAmbience = 1, kMusic = 2, kFlight = 5 };

TEST_F(FlightCourse, TheLevelStartPlaysTheStartPointLoopsAndTheFlightSoundFiveSecondsLater) {
    start();
    frame();
    EXPECT_EQ(source(kHelicopter).clip(), "helicopter");
    EXPECT_TRUE(source(kHelicopter).isPlaying());
    EXPECT_EQ(source(kHelicopter).transform().position(), find("Spawner").transform().position());
    EXPECT_EQ(source(kAmbience).clip(), "ambience");
    EXPECT_TRUE(source(kAmbience).isPlaying());
    EXPECT_FALSE(source(kFlight).isPlaying());
    runUntil(5.04);
    EXPECT_EQ(source(kFlight).clip(), "flight_glide");
    EXPECT_TRUE(source(kFlight).isPlaying());
}

TEST_F(FlightCourse, MusicRotatesThroughTheTracksOnTheirLengthsAndAcrossLevelLoads) {
    start();
    frame();
    AudioSource* music = &source(kMusic);
    EXPECT_EQ(music->clip(), "music2");  // the first track of a run is clip 3
    EXPECT_TRUE(music->loop());
    const double length = music->clipLength();
    ASSERT_GT(length, 1);
    runFor(length - 0.1);
    EXPECT_EQ(music->clip(), "music2");
    runFor(0.2);
    EXPECT_EQ(music->clip(), "music3");

    // The next level starts with the next track, then the rotation wraps to the first one.
    const char* next[] = {"music4", "music1", "music2"};
    for (const char* expected : next) {
        reload();
        frame();
        EXPECT_EQ(source(kMusic).clip(), expected);
        EXPECT_TRUE(source(kMusic).isPlaying());
    }
    EXPECT_EQ(Ingamesoundmanger::_Trackclipnumber, 1);
}

class FlightMuteAtStart : public FlightCourse, public ::testing::WithParamInterface<bool> {};

TEST_P(FlightMuteAtStart, EverySourceFollowsTheSwitchAndStillPlays) {
    Soundmanager::Ismute = GetParam();
    start();
    frame();
    Soundmanager::Ismute = !GetParam();  // read only once, at the start
    runFor(6);
    for (size_t i = 0; i < sound()._thissource.size(); ++i)
        EXPECT_EQ(source(static_cast<int>(i)).mute(), GetParam()) << "source " << i;
    for (int playing : {kHelicopter, kAmbience, kMusic, kFlight}) EXPECT_TRUE(source(playing).isPlaying()) << playing;
}

INSTANTIATE_TEST_SUITE_P(OffOrOn, FlightMuteAtStart, ::testing::Bool());

}  // namespace
}  // namespace ws::test
