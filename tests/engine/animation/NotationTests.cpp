/*
 * Checks how curves, gradients, animation components and splines are read from YAML. Good text is
 * spawned and evaluated at chosen points, while bad text has to produce an error that tells the
 * writer what is wrong.
 */
#include "tests/engine/animation/AnimationTest.h"

#include "engine/geometry/BezierSpline.h"

namespace Corvane::Engine {
namespace {

using NotationTest = AnimationTest;

TEST_F(NotationTest, CurvesAreReadInEveryFormAndSurviveCloning) {
    // Each case is the text, a time and the value there. In the ping-pong case the keys are out of
    // order and 3.5 folds back to 0.5 on a 0 to 2 ramp up to 4, giving 1. Step holds the 1 until
    // its own key is reached.
    const std::tuple<const char*, float, float> cases[] = {
        {"2", 7, 2},
        {"InQuad", 0.5f, 0.25f},
        {"[0, 1, 0]", 0.5f, 1},
        {"{2 Linear: 4, 0: 0, wrap: PingPong}", 3.5f, 1},
        {"{0: 1, 1 Step: 5}", 0.9f, 1},
        {"{0: [0, 1], 1: [1, 1]}", 0.25f, 0.25f},
    };
    for (const auto& [text, time, value] : cases)
        EXPECT_FLOAT_EQ(Make<Chime>(fmt::format("Chime: {{curve: {}}}", text))->curve.Evaluate(time), value) << text;

    const Gradient gradient = Make<Chime>("Chime: {gradient: ['#FF0000', '#0000FF00']}")->gradient;
    // The second colour is blue with zero alpha, so the midpoint halves alpha as well as red and
    // blue.
    EXPECT_EQ(gradient.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
}

TEST_F(NotationTest, MistakesFailTheBake) {
    // Each case pairs the text of one component with a part of the error it must cause.
    const std::pair<const char*, const char*> cases[] = {
        {"TimelinePlayer: {animate: {Bel.scale: 1}}", "Did you mean 'Bell'"},
        {"TimelinePlayer: {animate: {Bell.volum: 1}}", "Did you mean 'volume'"},
        {"TimelinePlayer: {animate: {Bell.curve: 1}}", "not a bool, number"},
        {"TimelinePlayer: {animate: {scale.w: 1}}", "no part 'w'"},
        {"TimelinePlayer: {animate: {scale: [1, 2]}}", "takes 3 numbers"},
        {"TimelinePlayer: {animate: {scale: {1 OutBak: 1}}}", "Did you mean 'OutBack'"},
        {"TimelinePlayer: {animate: {Bell._Glow: 1}}", "no renderer"},
        {"TimelinePlayer: {signals: {1: Bell.Rign}}", "Did you mean 'Ring'"},
        {"TimelinePlayer: {duration: 1, signals: {2: Bell.Ring}}", "after the end"},
        {"TimelinePlayer: {tracks: {ControlTrack: {clips: {end: 1, source: Bell}}}}", "no other timeline"},
        {"TimelinePlayer: {tracks: {ActivationTrack: {binding: Bell, clips: [[2, 1]]}}}", "from 2 to 1"},
        {"Animator: {states: {Idle: {}}, transitions: Idle -> Idel}", "no state 'Idel'"},
        {"Animator: {states: {Idle: {}}, transitions: Idle -> Idle if Go}", "no parameter 'Go'"},
        {"Animator: {states: {Idle: {}}, transitions: Idle -> Idle when Go}", "expected 'From -> To"},
        {"Animator: {states: {Idle: {events: {0: Ring}}}}", "no method 'Ring'"},
        {"BezierSpline: [[0, 0, 0]]", "two or more points"},
    };
    int number = 0;
    for (const auto& [component, message] : cases) {
        // Doubled braces come out of the format as single ones; those inside component are an
        // argument and need no escaping. The number gives each template a name of its own.
        AddContent(fmt::format("Template Bad{}:\n  {}\n  children: {{Bell: {{Chime: {{}}}}}}", number++, component));
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr(message))) << component;
    }
}

TEST_F(NotationTest, SplinesFollowTheirPoints) {
    const auto arc = Make<BezierSpline>(R"(
position: [0, 0, 5]
BezierSpline: {}
children:
  From: {BezierPoint: {following: [0, 4, 0]}}
  To: {position: [2, 0, 0], BezierPoint: {preceding: [0, 4, 0]}}
)");
    // Handles are relative to their points, and the parent adds z = 5. At the middle of the cubic,
    // y = (0 + 3 * 4 + 3 * 4 + 0) / 8 = 3.
    EXPECT_EQ(arc->GetPoint(0.5f), Vector3(1, 3, 5));
    root->Find("To")->SetLocalPosition({6, 0, 0});
    // The moved point counts at once, and a position past 1 stops at the end of an open spline.
    EXPECT_EQ(arc->GetPoint(2), Vector3(6, 0, 5));

    const auto ring = Make<BezierSpline>("BezierSpline: {loop: true, through: [[1,0,0], [0,0,1], [-1,0,0], [0,0,-1]]}");
    // On a loop 1.25 wraps to 0.25, which is the second of four points.
    EXPECT_EQ(ring->GetPoint(1.25f), Vector3(0, 0, 1));
    // Halfway along the closing segment. A straight chord would pass 0.71 from the centre, so 0.88
    // shows that this segment is curved too.
    EXPECT_NEAR(Length(ring->GetPoint(0.875f)), 0.88f, 0.01f);
}

}
}
