/*
 * Checks that a profile can be altered by a comma-separated text of name=value entries, and that a
 * bad entry is reported by its own text.
 */
#include "engine/render/Quality.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(QualityProfileChanges, SetTheNamedFieldsAndLeaveTheRest) {
    QualityProfile p = profileFor(Quality::Medium);
    // The result is empty on success; the empty entry between the two commas is skipped, not
    // reported.
    ASSERT_FALSE(changeProfile(p, "renderScale=0.6,shadowMap=0,,cloudLayers=2,terrainDetail=0"));
    EXPECT_FLOAT_EQ(p.renderScale, 0.6f);
    EXPECT_EQ(p.shadowMap, 0);
    EXPECT_EQ(p.cloudLayers, 2);
    EXPECT_FALSE(p.terrainDetail);
    EXPECT_FLOAT_EQ(p.sceneryShare, profileFor(Quality::Medium).sceneryShare);
}

TEST(QualityProfileChanges, BadEntriesAreNamed) {
    for (const char* bad : {"renderScale", "renderScale=", "renderScale=0", "renderScale=1.5", "shadowMap=big",
                            "cloudLayers=3", "terrainDetail=0.5", "fog=1", "renderScale=0.5x"}) {
        SCOPED_TRACE(bad);
        QualityProfile p;
        // A valid entry goes first, so the message has to pick out the bad one.
        const auto error = changeProfile(p, std::string("shadowMap=256,") + bad);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(bad), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace ws
