/*
 * Fixes the conventions that other code relies on: the handedness and order of rotations,
 * rounding, the speed limit of smoothing, and the ranges of random numbers. Much of the input is
 * chosen where a formula breaks down, such as opposite directions, a grey without hue or an
 * infinite float. Rotations are compared by what they do to a direction or by the angle between
 * them, because different numbers can describe the same turn.
 */
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/math/Shapes.h"

#include <gtest/gtest.h>

using namespace Corvane::Engine;

TEST(Rotation, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_LT(Distance(FromEuler(0, 90, 0) * Axis::Forward, Axis::Right), 1e-5f);
    EXPECT_LT(Distance(FromEuler(90, 0, 0) * Axis::Forward, Axis::Down), 1e-5f);
    // The first turn takes right to up, the second up to forward and the third forward to right,
    // so another order would end elsewhere.
    EXPECT_LT(Distance(FromEuler(90, 90, 90) * Axis::Right, Axis::Right), 1e-5f);
    EXPECT_NEAR(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90, 1e-3f);
}

TEST(Rotation, EulerAnglesReadBackAsTheSameRotation) {
    // With the first angle at 90 or -90 the other two turn about the same line, so only the
    // rotation can be compared, not the angles.
    for (const Vector3 angles : {Vector3(10, 20, 30), {-10, 200, -170}, {90, 40, 10}, {-90, 40, 10}, {0, 0, 0}}) {
        const Vector3 read = ToEuler(FromEuler(angles));
        EXPECT_LT(Angle(FromEuler(read), FromEuler(angles)), 0.01f) << fmt::format("{}", angles);
        // 360 itself is outside the range; adding 360 to a tiny negative float would round to just
        // that.
        for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(read[axis] >= 0 && read[axis] < 360);
    }
}

TEST(Rotation, DegenerateDirectionsStayFinite) {
    EXPECT_LT(Distance(LookRotation(Axis::Up) * Axis::Forward, Axis::Up), 1e-5f);
    // Opposite directions leave the axis of the turn open, so one has to be picked without
    // dividing by zero.
    EXPECT_LT(Distance(FromToRotation(Axis::Up, Axis::Down) * Axis::Up, Axis::Down), 1e-5f);
    EXPECT_EQ(LookRotation({}), Quaternion());
    // The length is blended too: halfway between 1 and 3 is 2.
    EXPECT_NEAR(Length(Slerp(Axis::Up, Axis::Down * 3.0f, 0.5f)), 2, 1e-4f);
}

TEST(Scalar, ConversionsRoundToEvenAndNeverOverflow) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    // Casting an infinite float to int is undefined in C++, so the limits are handled before the
    // cast.
    EXPECT_EQ(FloorToInt(Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(NAN), 0);
}

TEST(Scalar, SmoothDampKeepsItsSpeedLimitAndArrives) {
    float position = 0, velocity = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float next = SmoothDamp(position, 10, velocity, 0.1f, 2, 1 / 60.0f);
        // At 2 units a second a frame may move 2/60; the extra hundredth is for rounding. The way
        // of 10 takes about 300 of the 600 frames.
        ASSERT_LE(next - position, 2.01f / 60);
        position = next;
    }
    EXPECT_NEAR(position, 10, 1e-3f);

    // What follows it can come to rest: a still shadow is drawn once.
    Vector3 at{0.3f, 1, -2}, motion{};
    int frames = 0;
    for (; at != Vector3() && frames < 1000; ++frames) at = SmoothDamp(at, {}, motion, 0.25f, Infinity, 1 / 60.0f);
    EXPECT_EQ(at, Vector3());
    EXPECT_EQ(motion, Vector3());
    EXPECT_GT(frames, 30) << "it jumped to the end";
    EXPECT_LT(frames, 240) << "a quarter-second follow took " << frames << " frames to arrive";
}

TEST(Color, SurvivesHsv) {
    for (const char* hex : {"#F0527A", "#4CC9A7", "#69BFF0", "#808080"}) {
        const Color color = Color::FromHex(hex).value();
        // Compared at 8 bits a channel, which hides the float error of the way there and back.
        EXPECT_EQ(Color32::From(Color::FromHsv(color.ToHsv())), Color32::From(color)) << hex;
    }
}

TEST(Random, IsPinnedAndKeepsToItsRanges) {
    Random random(0);
    // An exact value, so a changed generator, which would alter what a seed yields, is noticed.
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAF);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Scripted draws of 1, the top of the range, show that an integer range leaves out its upper
    // end and a float range reaches it.
    random.Script({1, 1});
    EXPECT_EQ(random.Range(0, 3), 2);
    EXPECT_EQ(random.Range(0.0f, 3.0f), 3);
}

TEST(Capsule2D, RaysEnterAtTheNearSideAndFromInsideAtZero) {
    // Upright, from (0, -1) to (0, 1), half a unit thick.
    const Capsule2D capsule{{0, -1}, {0, 1}, 0.5f};
    struct Case {
        Vector2 origin, direction;
        float length;
        std::optional<float> hit;
    };
    // A hit is the distance along the ray: from x = -3 to the side at x = -0.5 is 2.5, which a ray
    // of length 2 cannot reach.
    for (const Case& c : std::initializer_list<Case>{
             {{-3, 0}, {1, 0}, 10, 2.5f},         // the long side
             {{0, -4}, {0, 1}, 10, 2.5f},         // the round end
             {{0, 0}, {1, 0}, 10, 0.0f},          // inside
             {{-3, 0}, {1, 0}, 2, std::nullopt},  // too short to reach it
             {{-3, 2}, {1, 0}, 10, std::nullopt}, // passes above
             {{3, 0}, {1, 0}, 10, std::nullopt},  // points away
         }) {
        const auto hit = capsule.Raycast(c.origin, c.direction, c.length);
        ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.origin.x << "," << c.origin.y;
        if (hit) EXPECT_NEAR(*hit, *c.hit, 1e-4f);
    }
}
