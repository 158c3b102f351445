/*
 * Drives the choice of graphics quality with made-up frame times and a settings store held in
 * memory. With no choice on the command line and no known one in the store, the object starts at
 * Medium and measures: it passes over the first frames, times a fixed number more and stores the
 * level they call for. A stored or command-line choice means no measuring.
 */
#include "app/QualityChoice.h"

#include <gtest/gtest.h>

#include "engine/prefs/SettingsStore.h"

namespace ws {
namespace {

void feed(QualityChoice& q, int frames, double ms) {
    for (int i = 0; i < frames; ++i) q.addProbeFrame(ms);
}

TEST(QualityChoice, FirstRunMeasuresThenStoresWhatTheFramesCallFor) {
    struct Case {
        double ms;
        const char* chosen;
    };
    // The menu at Medium: 10 ms or less leaves a level room for High, 17 ms or less holds Medium.
    for (const Case& c : {Case{5, "high"}, Case{10, "high"}, Case{10.5, "medium"}, Case{16.5, "medium"},
                          Case{17.5, "low"}, Case{35, "low"}}) {
        SCOPED_TRACE(c.ms);
        auto settings = SettingsStore::inMemory();
        QualityChoice q(*settings, std::nullopt);
        EXPECT_TRUE(q.probing());
        EXPECT_EQ(q.current(), Quality::Medium);
        // Slow start-up frames (loading) must not count.
        feed(q, QualityChoice::kSkippedFrames, 500);
        // One frame short of the full count must leave the probe open; the single frame after it
        // closes it.
        feed(q, QualityChoice::kProbeFrames - 1, c.ms);
        EXPECT_TRUE(q.probing());
        feed(q, 1, c.ms);
        EXPECT_FALSE(q.probing());
        EXPECT_EQ(settings->get(QualityChoice::kKey), c.chosen);
    }
}

TEST(QualityChoice, StoredChoiceIsKeptAndNotMeasuredAgain) {
    auto settings = SettingsStore::inMemory();
    settings->set(QualityChoice::kKey, "low");
    QualityChoice q(*settings, std::nullopt);
    EXPECT_FALSE(q.probing());
    EXPECT_EQ(q.current(), Quality::Low);
    settings->set(QualityChoice::kKey, "high");  // the settings page
    // The same object reports the new level, so the store is read again after construction.
    EXPECT_EQ(q.current(), Quality::High);
}

TEST(QualityChoice, CommandLineWinsAndStoresNothing) {
    auto settings = SettingsStore::inMemory();
    QualityChoice q(*settings, std::string("high"));
    EXPECT_FALSE(q.probing());
    EXPECT_EQ(q.current(), Quality::High);
    EXPECT_FALSE(settings->has(QualityChoice::kKey));
}

TEST(QualityChoice, UnknownStoredValueIsMeasuredAgain) {
    auto settings = SettingsStore::inMemory();
    settings->set(QualityChoice::kKey, "ultra");
    QualityChoice q(*settings, std::nullopt);
    EXPECT_TRUE(q.probing());
    EXPECT_EQ(q.current(), Quality::Medium);
}

TEST(QualityChoice, PlayerChoosingDuringTheProbeEndsIt) {
    auto settings = SettingsStore::inMemory();
    QualityChoice q(*settings, std::nullopt);
    // Frames of 5 ms call for High, so "low" at the end shows that the 100 later frames did not
    // overwrite the player's choice.
    feed(q, 40, 5);
    settings->set(QualityChoice::kKey, "low");
    feed(q, 100, 5);
    EXPECT_EQ(settings->get(QualityChoice::kKey), "low");
}

}  // namespace
}  // namespace ws
