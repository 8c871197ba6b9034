/*
 * Compares the scalar and curve maths with numbers that can be worked out by hand. The ease, curve
 * and gradient tests sample a shape at chosen times, the noise and half tests sweep a range in
 * search of jumps or lost bits, and the polyline tests measure along a bent line. Each test builds
 * its own values, so they share no state and need no order.
 */
#include "engine/core/Math.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Gradient.h"
#include "engine/core/math/Half.h"
#include "engine/core/math/Noise.h"
#include "engine/core/math/Polyline.h"

#include <gtest/gtest.h>

namespace Corvane::Engine {

TEST(Ease, EveryStandardEaseRunsFromZeroToOneWithoutAJump) {
    for (int kind = 0; kind <= int(Ease::InOutBounce); ++kind) {
        SCOPED_TRACE(kind);
        const auto ease = Ease(kind);
        EXPECT_EQ(EvaluateEase(ease, 0), 0);
        EXPECT_EQ(EvaluateEase(ease, 1), 1);
        // Neighbouring samples, a thousandth apart, may differ by 0.05, so a steep ease passes but
        // a larger break where two of its pieces meet does not.
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(EvaluateEase(ease, i / 1000.0f), EvaluateEase(ease, (i + 1) / 1000.0f), 0.05f) << i;
    }
}

TEST(Ease, NumbersNameTheKnownShapes) {
    // The kinds are plain numbers, so renumbering the enum fails here. Kind 9 at 0.5 is 1 - 0.5³ =
    // 0.875; kind 36 is already 1 at time 0, which the test above would refuse.
    const std::tuple<int, float, float> cases[] = {{0, 0.5f, 0.75f},    {3, 0.5f, 0.70711f}, {9, 0.5f, 0.875f},
                                                   {22, 0.25f, 0.067f}, {27, 0.58f, 1.1f},   {30, 0.5f, 0.76563f},
                                                   {36, 0, 1}};
    for (const auto& [kind, time, expected] : cases)
        EXPECT_NEAR(EvaluateEase(Ease(kind), time), expected, 1e-3f) << kind;
}

TEST(AnimationCurve, FollowsTangentsEasesAndSteps) {
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 2, 3, 6).Evaluate(1.5f), 3);
    // A quarter of the way along, 3t² - 2t³ is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 2, 1).Evaluate(0.5f), 0.15625f);
    // The keys come out of time order, and the later key's ease shapes the stretch that leads to
    // it: 4 × 0.5² = 1.
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 4, 0, 0, Ease::InQuad}, {0, 0}}).Evaluate(1), 1);
    // An infinite tangent holds the value 1 until the next key instead of heading for 5.
    EXPECT_EQ(AnimationCurve({{0, 1, 0, Infinity}, {1, 5}}).Evaluate(0.99f), 1);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurve, WrapsOnEachSide) {
    auto curve = AnimationCurve::Linear(1, 0, 3, 1);
    EXPECT_EQ(curve.Evaluate(-5), 0);
    EXPECT_EQ(curve.Evaluate(9), 1);
    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::PingPong;
    // The keys span 2 units, so 0.5 reads as 2.5, and (2.5 - 1) / 2 = 0.75.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);
    // 4.5 is 1.5 past the end at 3, so it is mirrored back to 1.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(4.5f), 0.25f);
}

TEST(AnimationCurve, SmoothTangentsNeverOvershoot) {
    AnimationCurve curve({{0, 0}, {0.1f, 0.9f}, {1, 1}, {2, 0}});
    curve.SmoothTangents();
    // Flat tangents would also avoid overshoot, so a real slope is asked for on the way up.
    EXPECT_GT(curve.Keys()[1].inTangent, 0);
    for (int i = 0; i <= 200; ++i) ASSERT_LE(curve.Evaluate(i / 100.0f), 1.0f);
}

TEST(Gradient, BlendsColourAndAlphaApart) {
    Gradient gradient = Gradient::Between(Color::Black, Color::White);
    gradient.alphaKeys = {{0.5f, 1}, {1, 0}};
    // Ahead of the first alpha key at 0.5 its alpha of 1 holds, while the colour is already
    // blending.
    EXPECT_EQ(gradient.Evaluate(0.25f), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(gradient.Evaluate(0.75f).a, 0.5f);
    EXPECT_EQ(gradient.Evaluate(2), Color::White.WithAlpha(0));
}

TEST(Noise, IsSmoothAndVariedFarFromTheOrigin) {
    for (const float origin : {-20.0f, 60000.0f}) {
        float lowest = 1, highest = 0, previous = PerlinNoise(origin, origin + 0.4f);
        for (int i = 1; i < 2000; ++i) {
            // Near 60000 floats lie 1/256 apart, so the steps of 0.02 come out uneven there.
            const float value = PerlinNoise(origin + i * 0.02f, origin + 0.4f);
            ASSERT_NEAR(value, previous, 0.04f);
            lowest = std::min(lowest, previous = value);
            highest = std::max(highest, value);
        }
        EXPECT_LT(lowest, 0.25f);
        EXPECT_GT(highest, 0.75f);
    }
}

TEST(Half, EveryNumberSurvivesAndTiesGoToEven) {
    for (int bits = 0; bits <= 0xFFFF; ++bits) {
        const float value = HalfToFloat(bits);
        // NaN equals nothing, not even itself, so those patterns are skipped; both zeros and both
        // infinities are checked.
        if (!std::isnan(value)) ASSERT_EQ(FloatToHalf(value), bits);
    }
    // Halves near 2048 are 2 apart: 2049 ties between 0x6800 and 0x6801, 2051 between 0x6801 and
    // 0x6802, and the even one wins. 65520 is the tie above the largest half, 65504, and becomes
    // infinity.
    const std::pair<float, int> cases[] = {{1, 0x3C00},     {-2, 0xC000},    {2049, 0x6800}, {2051, 0x6802},
                                           {65519, 0x7BFF}, {65520, 0x7C00}, {6e-8f, 1},     {2e-8f, 0}};
    for (const auto& [value, bits] : cases) EXPECT_EQ(FloatToHalf(value), bits) << value;
}

TEST(Polyline, MeasuresByLengthAcrossRepeatedPoints) {
    const Polyline line({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    EXPECT_EQ(line.Length(), 4);
    // Half of the length 4 is 2 units: one along x, then one up. The repeated point adds no
    // length.
    EXPECT_EQ(line.PointAt(0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(line.PointAt(1.5f), Vector3(1, 3, 0));
}

TEST(Polyline, FindsHowNearAStretchOfItComesRoundItsCorners) {
    // Along x to (2, 0, 0), then up to (2, 2, 0).
    const Polyline line({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    struct Case {
        Vector3 point;
        float from, to, distance;
    };
    // The fractions are of a length of 4, so 0.6 is 2.4 units along, at (2, 0.4, 0), and its
    // distance from (1, 0, 0) is the root of 1 + 0.16.
    const Case cases[] = {
        {{1, 1, 0}, 0, 0.25f, 1},                  // beside the first piece
        {{2.5f, 0, 0}, 0.25f, 0.75f, 0.5f},        // past the corner that the stretch turns round
        {{2.5f, 0, 0}, 0.75f, 0.25f, 0.5f},        // either way round
        {{0, 3, 0}, 0, 0.5f, 3},                   // from its start
        {{1, 0, 0}, 0.6f, 0.6f, std::sqrt(1.16f)}, // a stretch of no length is a point
    };
    for (const Case& c : cases) EXPECT_NEAR(line.DistanceWithin(c.point, c.from, c.to), c.distance, 1e-5f) << c.from;
    EXPECT_EQ(Polyline().DistanceWithin({0, 0, 0}, 0, 1), Infinity);
}

}
