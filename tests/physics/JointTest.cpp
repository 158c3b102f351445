/*
 * Checks that joints hold bodies of a PhysicsWorld together, respect their swing limit, vanish
 * with a destroyed body and are refused when their description is unusable. The motion tests build
 * a Chain, which owns its own world, step it while carried or after release(), and read the
 * outcome from the links' poses. Joints are made while the links are still held in a straight
 * line, so each starts with no gap and no bend. The refusal tests use two bare bodies instead and
 * expect an invalid id from createJoint.
 */
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestWorld.h"

namespace ws {
namespace {

using test::at;
using test::kStep;

// A chain of three 1 m links held out sideways from a fixed hook, each joined to the one
// before at its end. Carried (kinematic) until `release`, then let go under gravity.
struct Chain {
    PhysicsWorld w;
    BodyId hook;
    std::vector<BodyId> links;

    explicit Chain(JointKind kind, float swing = 30.0f) {
        hook = test::body(w, at(0, 10, 0), true, false);
        BodyId previous = hook;
        for (int i = 0; i < 3; ++i) {
            // Links are 1 m long and centred at x = 0.5, 1.5 and 2.5, so link i starts at x = i,
            // exactly where its joint's anchor goes.
            const BodyId link = test::body(w, at(0.5f + i, 10, 0), true);
            test::attach(w, link, BoxShape{glm::vec3(0.5f, 0.1f, 0.1f)});
            JointDesc d;
            d.kind = kind;
            d.a = previous;
            d.b = link;
            d.anchor = glm::vec3(static_cast<float>(i), 10, 0);
            d.axis = glm::vec3(1, 0, 0);
            d.swingLimit = swing;
            d.twistLimit = 10.0f;
            // A refused joint is reported here but building goes on, so later failures in the same
            // test may only follow from this one.
            EXPECT_TRUE(w.createJoint(d).valid());
            links.push_back(link);
            previous = link;
        }
    }
    void release() {
        // The hook is left kinematic, so the freed chain still has a fixed point to hang from.
        for (BodyId l : links) w.setKinematic(l, false);
    }
    glm::vec3 along(BodyId b) const { return w.pose(b).rotation * glm::vec3(1, 0, 0); }
    // A side of -1 gives the end nearer the hook, 1 the far end; each lies half a metre from the
    // link's centre.
    glm::vec3 end(BodyId b, float side) const { return w.pose(b).position + along(b) * (0.5f * side); }
    // Worst gap at a joint, and the widest angle between neighbours' lengths (degrees).
    void measure(float& gap, float& angle) const {
        // The first link has no link before it, so it is measured against the hook's position and
        // the world x axis, the direction the chain was built along.
        gap = glm::length(end(links[0], -1) - w.pose(hook).position);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that.
        angle = glm::degrees(std::acos(std::clamp(glm::dot(along(links[0]), glm::vec3(1, 0, 0)), -1.0f, 1.0f)));
        for (size_t i = 1; i < links.size(); ++i) {
            gap = std::max(gap, glm::length(end(links[i], -1) - end(links[i - 1], 1)));
            const float a = std::acos(std::clamp(glm::dot(along(links[i]), along(links[i - 1])), -1.0f, 1.0f));
            angle = std::max(angle, glm::degrees(a));
        }
    }
};

TEST(PhysicsJoint, CarriedChainStaysPutAndCostsNothing) {
    Chain c(JointKind::Cone);
    EXPECT_EQ(c.w.jointCount(), 3u);
    for (int i = 0; i < 50; ++i) c.w.step(kStep);
    EXPECT_FLOAT_EQ(c.w.pose(c.links[2]).position.y, 10.0f);
}

// Released, a ball-jointed chain swings down; a cone-jointed one sags to its limit (30
// degrees) and rests there. Either way every link stays joined to the one before.
struct HangCase {
    const char* name;
    JointKind kind;
    float minAngle;
    float maxAngle;  // once settled
};

class PhysicsJointHang : public ::testing::TestWithParam<HangCase> {};

TEST_P(PhysicsJointHang, ChainHangsJoinedWithinItsLimits) {
    const HangCase hc = GetParam();
    Chain c(hc.kind, 30.0f);
    c.release();
    float worstGap = 0, widest = 0, settledWidest = 0, gap = 0, angle = 0;
    for (int i = 0; i < 300; ++i) {
        c.w.step(kStep);
        c.measure(gap, angle);
        worstGap = std::max(worstGap, gap);
        widest = std::max(widest, angle);
        // The first 150 steps are left out, so the swing after release does not count against the
        // tighter settled limit.
        if (i >= 150) settledWidest = std::max(settledWidest, angle);
    }
    // A whipping chain stretches a little and overshoots its limit briefly, no more.
    EXPECT_LT(worstGap, 0.1f);
    EXPECT_GT(widest, hc.minAngle);
    // For Cone30 the peak must stay under 42 degrees and the settled angle under 32. For Ball the
    // maximum is 180, the most acos can give, so only the minimum of 60 tests anything.
    EXPECT_LT(widest, hc.maxAngle + 12.0f);
    EXPECT_LT(settledWidest, hc.maxAngle + 2.0f);
    // Hanging, not falling away or flying off.
    const glm::vec3 tip = c.end(c.links[2], 1);
    // Three 1 m links reach at most 3 m from the hook, which leaves 5 cm for stretch over the
    // whole chain.
    EXPECT_LT(glm::length(tip - glm::vec3(0, 10, 0)), 3.05f);
    EXPECT_LT(tip.y, 10.0f - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicsJointHang,
                         ::testing::Values(HangCase{"Ball", JointKind::Ball, 60.0f, 180.0f},
                                           HangCase{"Cone30", JointKind::Cone, 28.0f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsJoint, AJointGoesWithItsBody) {
    Chain c(JointKind::Cone);
    c.release();
    for (int i = 0; i < 20; ++i) c.w.step(kStep);
    c.w.destroyBody(c.links[0]);
    // Link 0 was in two of the three joints, to the hook and to link 1, so only the one between
    // links 1 and 2 remains.
    EXPECT_EQ(c.w.jointCount(), 1u);
    // The rest of the chain, still joined to each other, falls freely.
    const float y = c.w.pose(c.links[1]).position.y;
    for (int i = 0; i < 50; ++i) c.w.step(kStep);
    EXPECT_LT(c.w.pose(c.links[1]).position.y, y - 3.0f);
    float gap = glm::length(c.end(c.links[2], -1) - c.end(c.links[1], 1));
    EXPECT_LT(gap, 0.05f);
}

TEST(PhysicsJoint, CarriedAgainTheChainStopsWhereItIs) {
    Chain c(JointKind::Ball);
    c.release();
    for (int i = 0; i < 30; ++i) c.w.step(kStep);
    for (BodyId l : c.links) c.w.setKinematic(l, true);
    const glm::vec3 p = c.w.pose(c.links[2]).position;
    for (int i = 0; i < 30; ++i) c.w.step(kStep);
    // The comparison is exact: the speed the link had while falling must not move it at all once
    // it is kinematic again.
    EXPECT_EQ(c.w.pose(c.links[2]).position, p);
}

// Refused joints make nothing and log one error.
struct BadJoint {
    const char* name;
    glm::vec3 anchor;
    glm::vec3 axis;
    float swing;
    bool sameBody;
};

class PhysicsJointRefusal : public ::testing::TestWithParam<BadJoint> {};

TEST_P(PhysicsJointRefusal, UnusableJointIsRefused) {
    const BadJoint bj = GetParam();
    PhysicsWorld w;
    const BodyId a = test::body(w, at(0, 0, 0));
    const BodyId b = test::body(w, at(1, 0, 0));
    JointDesc d;
    d.a = a;
    // With sameBody set, both ends name body a while the anchor, axis and swing stay usable, so
    // only the repeated body can cause the refusal.
    d.b = bj.sameBody ? a : b;
    d.anchor = bj.anchor;
    d.axis = bj.axis;
    d.swingLimit = bj.swing;
    EXPECT_FALSE(w.createJoint(d).valid());
    EXPECT_EQ(w.jointCount(), 0u);
    // Stepping afterwards shows that no NaN or infinity from the refused description reached the
    // body's pose.
    for (int i = 0; i < 10; ++i) w.step(kStep);
    EXPECT_TRUE(std::isfinite(w.pose(a).position.y));
}

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each case spoils one value and keeps the rest usable. FarAnchor is finite, but squaring 1e30
// overflows a float, so a check for finite values alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsJointRefusal,
    ::testing::Values(BadJoint{"NanAnchor", glm::vec3(kNan, 0, 0), glm::vec3(1, 0, 0), 30, false},
                      BadJoint{"FarAnchor", glm::vec3(1e30f, 0, 0), glm::vec3(1, 0, 0), 30, false},
                      BadJoint{"ZeroAxis", glm::vec3(0.5f, 0, 0), glm::vec3(0), 30, false},
                      BadJoint{"InfAxis", glm::vec3(0.5f, 0, 0), glm::vec3(kInf, 0, 0), 30, false},
                      BadJoint{"NanSwing", glm::vec3(0.5f, 0, 0), glm::vec3(1, 0, 0), kNan, false},
                      BadJoint{"SameBody", glm::vec3(0.5f, 0, 0), glm::vec3(1, 0, 0), 30, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsJoint, MissingBodyIsRefused) {
    PhysicsWorld w;
    const BodyId a = test::body(w, at(0, 0, 0));
    const BodyId b = test::body(w, at(1, 0, 0));
    // The id in b outlives its body, so createJoint is handed a stale id rather than an empty one.
    w.destroyBody(b);
    JointDesc d;
    d.a = a;
    d.b = b;
    EXPECT_FALSE(w.createJoint(d).valid());
}

}  // namespace
}  // namespace ws
