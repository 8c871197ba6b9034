/*
 * Tests a mix of small helpers: geometry, shapes, lists, pools, component queries, scene
 * references, preferences, application events and authoring marks. The tests do not build on one
 * another. They favour cases where a simple implementation goes astray, such as equal end points,
 * an empty list, a value swapped with itself or a property exposed twice.
 */
#include "engine/core/math/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "framework/core/app/ApplicationUtility.h"
#include "framework/core/authoring/FieldAttributes.h"
#include "framework/core/authoring/PropertyExposer.h"
#include "framework/core/collections/PoolListExtensions.h"
#include "framework/core/files/PlayerPrefsUtility.h"
#include "framework/core/math/MathUtility.h"
#include "framework/core/math/Range.h"
#include "framework/core/math/ShapeExtensions.h"
#include "framework/core/scenes/SceneReference.h"
#include "framework/core/scenes/TextTweens.h"
#include "tests/framework/core/AllocationCounter.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;
using Utilities = EngineTest;

TEST_F(Utilities, AnglesAreClampedIntoTheirArc) {
    // Columns are angle, min, max and result. An angle outside the arc goes to the nearer end: 350
    // is 20 degrees from 10 but 40 from 30, so it becomes 10. The arc from 350 to 30 passes
    // through zero, so 5 lies inside it.
    const std::array<float, 4> table[] = {{350, 10, 30, 10},   {20, 10, 30, 20}, {-10, 350, 30, 350},
                                          {100, 10, 300, 100}, {5, 350, 30, 5},  {320, 10, 300, 300}};
    for (const auto& [angle, min, max, clamped] : table) EXPECT_EQ(MathUtility::ClampAngle(angle, min, max), clamped);
    EXPECT_EQ(MathUtility::FullAngle(Axis::Right, Axis::Forward), 90);
}

TEST_F(Utilities, GeometryHoldsInItsDegenerateCases) {
    EXPECT_EQ(MathUtility::ClosestPointToLine({1, 1}, {1, 1}, {5, 5}), Vector2(1, 1));
    Vector2 first, second;
    EXPECT_EQ(MathUtility::FindCircleCircleIntersections({0, 0}, 1, {2, 0}, 1, first, second), 1);
    EXPECT_EQ(first, Vector2(1, 0));
    EXPECT_EQ(MathUtility::FindCircleCircleIntersections({0, 0}, 3, {1, 0}, 1, first, second), 0);
    // A swap by adding and subtracting would lose the 1, as 1e20f + 1 rounds back to 1e20f, and
    // could turn a value swapped with itself into 0.
    float large = 1e20f, small = 1;
    MathUtility::SwapFloats(large, small);
    MathUtility::SwapFloats(large, large);
    EXPECT_EQ(large, 1);
    EXPECT_EQ(MathUtility::Combinations(5, 2), 10);
    EXPECT_EQ(RangeInt::Infinity.Size(), -1);
    Range range(0, 10);
    // The sign is dropped and the centre 5 stays, so the range reaches 2 to each side.
    range.SetSize(-4);
    EXPECT_EQ(range.ToString(), "(3 to 7)");
}

TEST_F(Utilities, ShapesGiveTheirBoxesAndCurvesAreStraightened) {
    const auto capsule = Spawn("{CapsuleCollider: {radius: 0.5, height: 3, direction: 2}}")->GetComponent<Collider>();
    const Bounds box = GetLocalBounds(*capsule);
    EXPECT_EQ(box.size, Vector3(1, 1, 3));
    // The longest side, 3, is brought down to 1.5, so all sides are halved. The box that already
    // fits into 9 is not enlarged.
    EXPECT_EQ(FitToSize(box, 1.5f).size, Vector3(0.5f, 0.5f, 1.5f));
    EXPECT_EQ(FitToSize(box, 9).size, box.size);
    EXPECT_EQ(GetCenter(box, BoundsSides::Back), Vector3(0, 0, -1.5f));

    AnimationCurve curve(std::vector<Keyframe>{{0, 0}, {1, 4}, {3, 0}});
    // With straight lines between the keys, 0.25 gives 4 * 0.25 = 1, and 1.5 lies a quarter of the
    // way from 4 down to 0, which is 3.
    SetCurveLinear(curve);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3);
}

TEST_F(Utilities, ListsArePickedFromAndShuffledInAFixedWay) {
    struct Recorder {
        int Next(int n) { return draws.push_back(n), 0; }
        std::vector<int> draws;
    } random;
    std::vector list{1, 2, 3};
    // Next answers 0 each time, so the last element changes places with the first, giving 3 2 1,
    // and then the middle one does, giving 2 3 1. The draws 3 and 2 show the range shrinking.
    Shuffle(list, random);
    EXPECT_THAT(random.draws, ElementsAre(3, 2));
    EXPECT_THAT(list, ElementsAre(2, 3, 1));
    for (int i = 0; i < 20; ++i) EXPECT_NE(GetRandomButNotThis(list, 3), 3);
    EXPECT_THROW(RandomElement(std::vector<int>()), ArgumentError);

    // The temporary list goes back to the pool at the end of this statement. The next request gets
    // it emptied, with capacity 20 although it asked for 50.
    PoolList<int>::Obtain(20).push_back(1);
    const auto reused = PoolList<int>::Obtain(50);
    EXPECT_EQ(reused.capacity(), 20u);
    EXPECT_TRUE(reused.empty());
}

TEST_F(Utilities, PooledQueriesFindWhatThePlainOnesDoWithoutAllocating) {
    const auto root = Spawn(R"({PropertyExposer: {}, children: {
        Off: {active: false, PropertyExposer: {}, children: {Leaf: {PropertyExposer: {}}}}, On: {PropertyExposer: {}}}})");
    const auto leaf = root->FindDescendant("Leaf");
    using T = PropertyExposer;
    // Leaf is not switched off itself but sits under the inactive Off, so the pooled and plain
    // queries must agree on such inherited inactivity too.
    for (const Inactive inactive : {Inactive::Skip, Inactive::Include}) {
        EXPECT_EQ(GetComponentsInChildrenPooled<T>(root, inactive), root->GetComponentsInChildren<T>(inactive));
        EXPECT_EQ(GetComponentsInParentPooled<T>(leaf, inactive), leaf->GetComponentsInParent<T>(inactive));
        EXPECT_EQ(GetComponentsPooled<T>(root->GetScene(), inactive), Scenes::FindComponents<T>(inactive));
    }
    EXPECT_EQ(GetComponentsCount<T>(root->GetComponent<T>()), 1);
    int found = 0;
    EXPECT_EQ(Fixtures::CountAllocations([&] { found = GetComponentsInChildrenCount<T>(root, Inactive::Include); }), 0);
    EXPECT_EQ(found, 4);
}

TEST_F(Utilities, SceneReferencesWithoutGuidsCompareTheirPaths) {
    const auto a = SceneReference::FromPath("a"), b = SceneReference::FromPath("b");
    EXPECT_FALSE(a == b || a.Equals(b));
    EXPECT_TRUE(a.Equals(SceneReference::FromPath("a")));
    const SceneReference g{"g", "p"}, h{"h", "p"};
    // The same path is enough for ==, while Equals tells the two guids apart.
    EXPECT_TRUE(g == h && !g.Equals(h));
}

TEST_F(Utilities, PreferencesHoldArrays) {
    using namespace PlayerPrefsUtility;
    EXPECT_TRUE(SetIntArray("k", {1}));
    // Refusing the empty array leaves the stored 1 in place; the read below then pads it with 7 up
    // to length 3.
    EXPECT_FALSE(SetIntArray("k", {}));
    EXPECT_THAT(GetIntArray("k", 7, 3), ElementsAre(1, 7, 7));
    EXPECT_THROW(GetBoolArray("k"), ArgumentError);
    SetVector3("v", {0.1f, 2, 3});
    EXPECT_EQ(GetVector3("v"), Vector3(0.1f, 2, 3));
}

TEST_F(Utilities, OneRelayServesPlainListeners) {
    std::string heard;
    ApplicationUtility::OnUpdateEvent().Subscribe({Unowned, [&] { heard += "update "; }});
    ApplicationUtility::OnApplicationPauseEvent().Subscribe({Unowned, [&] { heard += "pause "; }});
    ApplicationUtility::OnApplicationQuitEvent().Subscribe({Unowned, [&] { heard += "quit"; }});
    EXPECT_EQ(Scenes::FindComponents<ApplicationUtility>().size(), 1u);
    Frames();
    Application::SetPaused(true);
    Restart();
    EXPECT_EQ(heard, "update pause quit");
}

TEST_F(Utilities, AuthoringMarksAnswerTheirQuestions) {
    EXPECT_TRUE((ConditionalAttribute{"size", std::vector<std::any>{1, 2}}.Matches<int>(2)));
    // With no values listed, true counts as a match.
    EXPECT_TRUE((ConditionalAttribute{"on", std::vector<std::any>()}.Matches<bool>(true)));
    const auto exposer = SceneObject::Create("Tin")->AddComponent<PropertyExposer>();
    const PropertyExposer::Property property{exposer, "a.b.c"};
    exposer->Expose(property);
    exposer->Expose(property);
    EXPECT_EQ(exposer->PropertyEntries().size(), 1u);
    EXPECT_EQ(property.GetAncestors(false).back().path, "a");
}

}
}
