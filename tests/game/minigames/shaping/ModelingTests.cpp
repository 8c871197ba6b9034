/*
 * Checks the moulding of shapes from the bottom up: splines and the mesh lofted from them, the
 * modellers that push and pull those splines, and the game that records the outcome. Free helpers
 * build simple profiles and a ring for the mesh tests. The fixture makes a modeller of its own for
 * tests that need no game, while the others start the game and let a bot or the player act.
 * Records are checked by rebuilding their meshes, since the splines are what is stored. The cookie
 * tests use a second modeller, which works on the ring instead of the silhouette.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/shaping/modelling/ModelingLazySusan.h"
#include "game/minigames/shaping/modelling/ModelingMiniGame.h"
#include "game/minigames/shaping/modelling/ModelingMiniGameWindow.h"
#include "game/minigames/shaping/splinemodelling/NoInputSplineModeller.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

std::shared_ptr<AkimaSpline2D> Spline(std::vector<Vector2> points) {
    auto spline = std::make_shared<AkimaSpline2D>();
    spline->CreateSpline(std::move(points));
    return spline;
}

/// A round profile from the bottom to the top on the right, mirrored for `-1`.
std::shared_ptr<AkimaSpline2D> Profile(float side, float height = 1) {
    // Gives 21 points, 9 degrees apart. For side 1 and height 1 they run from (0.02, -1) through
    // (1, 0) to (0.02, 1).
    std::vector<Vector2> points;
    for (int i = 0; i <= 20; ++i) {
        const float angle = -90 + 180 * float(i) / 20;
        // The cosine is zero at both ends, so it is held at 0.02: every point keeps to its own
        // side of the axis.
        points.push_back({side * std::max(std::cos(angle * DegToRad), 0.02f), height * std::sin(angle * DegToRad)});
    }
    return Spline(points);
}

/// A unit circle on (x, z), turning from +x towards -z as the rings of the shapes do.
class Circle : public Spline2D {
public:
    Circle() { x3DAxis = VectorAxis::x, y3DAxis = VectorAxis::z; }
    // The 41 points divide the circle into 40 parts, and index 40 falls on the start again, which
    // closes the ring. Index 10 is a quarter of the way, at (0, -1).
    Vector2 operator[](int index) const override { return Evaluate(float(index) / 40); }
    int SegmentCount() const override { return 41; }
    Vector2 Evaluate(float t) const override { return {std::cos(-360 * t * DegToRad), std::sin(-360 * t * DegToRad)}; }
    Vector3 Evaluate3D(float t) const override { return {Evaluate(t).x, 0, Evaluate(t).y}; }
};

std::shared_ptr<AkimaSpline2D> Ring() {
    return std::make_shared<AkimaSpline2D>(Circle());
}

TEST(SplineModelingMesh, LoftsAClosedRingOfRowsWithTheLastAtTheOrigin) {
    const auto ring = Ring(), left = Profile(-1), right = Profile(1), forward = Profile(1), back = Profile(-1);
    SplineModelingMeshGenerator generator(120, 30, 0.5f, ring.get(), left.get(), right.get(), forward.get(),
                                          back.get());
    const MeshData& data = generator.GenerateMesh()->Data();
    // 120 columns in 31 rows make 3720 vertices, 30 rows of the shape and one more at the origin.
    // The 30 bands between them have 120 quads of six indices each, 21600 in all.
    EXPECT_EQ(data.VertexCount(), 3720);
    EXPECT_EQ(data.indices.size(), 21600u);
    // The last 180 indices all name vertex 0. They form 60 triangles without area, which draw
    // nothing.
    EXPECT_EQ(std::count(data.indices.end() - 180, data.indices.end(), 0u), 180);
    for (int c = 0; c < 120; ++c) EXPECT_EQ(data.positions[size_t(30 * 120 + c)], Vector3());
    // Row 0 is the bottom, the middle row the widest, and the seam's two columns meet.
    EXPECT_NEAR(data.positions[0].y, -0.5f, 1e-3f);
    // The profiles reach 1 at half height and the generator's scale is 0.5, so the middle row
    // should lie 0.5 from the axis.
    EXPECT_NEAR(Length(Vector2(data.positions[15 * 120].x, data.positions[15 * 120].z)), 0.5f, 0.02f);
    // Column 119 repeats column 0, so going round the ring leaves no gap.
    EXPECT_LT(Distance(data.positions[15 * 120], data.positions[15 * 120 + 119]), 1e-4f);
    for (const Vector3 n : data.normals) ASSERT_TRUE(IsFinite(n));
    // Outward: the widest row's normals point away from the axis.
    const Vector3 side = data.positions[15 * 120 + 30];
    EXPECT_GT(Dot(data.normals[15 * 120 + 30], Normalized(Vector3(side.x, 0, side.z))), 0.9f);
}

TEST(SplineModelingMesh, ItsColoursSayWhereThePointsWerePressedInAndWherePulledOut) {
    const auto ring = Ring(), left = Profile(-1), right = Profile(1), forward = Profile(1), back = Profile(-1);
    SplineModelingMeshGenerator generator(120, 30, 0.5f, ring.get(), left.get(), right.get(), forward.get(),
                                          back.get());
    generator.GenerateMesh();
    // The mesh is generated a second time without any edit. An alpha of 0.5 stands for no change,
    // so generating again must not count as one.
    for (const Color c : generator.GenerateMesh()->Data().colors) ASSERT_FLOAT_EQ(c.a, 0.5f) << "untouched";
    // The right side pressed to two thirds, the left pulled out by a half.
    for (int i = 0; i < right->SegmentCount(); ++i) right->SetPoint(i, {(*right)[i].x * 0.66f, (*right)[i].y});
    for (int i = 0; i < left->SegmentCount(); ++i) left->SetPoint(i, {(*left)[i].x * 1.5f, (*left)[i].y});
    // The points of both splines are all set before the splines are updated, and the mesh is
    // generated after that.
    right->UpdateSpline();
    left->UpdateSpline();
    const MeshData& data = generator.GenerateMesh()->Data();
    // Multiplying by x lets one search serve both sides: with 1 the largest x wins, with -1 the
    // smallest. It stays within row 15, from index 1800 to 1919.
    const auto alphaTowards = [&](float x) {
        // The widest row, at the column whose point lies furthest that way.
        int best = 15 * 120;
        for (int c = 0; c < 120; ++c)
            if (data.positions[size_t(15 * 120 + c)].x * x > data.positions[size_t(best)].x * x) best = 15 * 120 + c;
        return data.colors[size_t(best)].a;
    };
    EXPECT_LT(alphaTowards(1), 0.1f) << "pressed in";
    EXPECT_GT(alphaTowards(-1), 0.8f) << "pulled out";
    for (const Color c : data.colors) ASSERT_EQ(Vector3(c.r, c.g, c.b), Vector3(1)) << "the colour itself is untouched";
}

TEST(SplineModelingMesh, ReordersAPairSoThatBothRunFromTheLowestToTheHighestPoint) {
    // A bump pulled up above the top on the left: the left profile ends there, and the right continues over the rest.
    std::vector<Vector2> raised = Profile(-1)->Points();
    // Point 15 stood at 45 degrees, about (-0.71, 0.71). At a height of 1.5 it is now above both
    // profiles' ends, which lie at 1.
    raised[15] = {-0.4f, 1.5f};
    AkimaSpline2D left, right(*Profile(1));
    left.CreateSpline(raised);
    SplineModelingMeshGenerator::ReorderSplinesForMinMax(left, right);
    // The left keeps points 0 to 15, which makes 16. The right grows from 21 to 26 and ends on the
    // same peak, so the two still meet at the top.
    EXPECT_EQ(left.SegmentCount(), 16);
    EXPECT_EQ(left.Points().back(), Vector2(-0.4f, 1.5f));
    EXPECT_EQ(right.SegmentCount(), 21 + 5);
    EXPECT_EQ(right.Points().back(), Vector2(-0.4f, 1.5f));

    SampledSpline2D samples;
    samples.Update(&right, 50);
    // Positions outside 0 to 1 are held at the ends and not extrapolated: 1.5 gives the last
    // sample and -1 the first. A missing spline is an error.
    EXPECT_EQ(samples.Evaluate(1.5f), samples.Values().back());
    EXPECT_EQ(samples.Evaluate(-1), samples.Values().front());
    EXPECT_THROW(samples.Update(nullptr, 50), std::runtime_error);
    // Opposite directions have no side to turn to, and the answer for them is 0, not 180 degrees.
    EXPECT_EQ(SplineModelingMeshGenerator::SignedAngle(Axis::Forward, Axis::Back, Axis::Up), 0);
}

TEST(SplineModeler3D, RescalesTheDepthProfilesToTheSilhouettesHeightAndLeavesFlatOnesAlone) {
    // Each rescale moves the depth's extent towards the silhouette's, which it reaches after a few.
    const auto left = Profile(-1, 1.4f), right = Profile(1, 1.2f), forward = Profile(1), back = Profile(-1, 0.8f);
    SplineModeler3D::ScaleSplineRanges(*left, *right, *forward, *back);
    // One call takes the forward profile from a height of 1 past 1.2 but not yet to 1.4, the
    // height of the taller silhouette.
    EXPECT_GT(forward->Bounds().Max().y, 1.2f);
    EXPECT_LT(forward->Bounds().Max().y, 1.4f);
    // Forty more calls bring it there. The higher of the two depth profiles must then end at 1.4
    // and the lower at -1.4, so the pair is measured as one extent.
    for (int i = 0; i < 40; ++i) SplineModeler3D::ScaleSplineRanges(*left, *right, *forward, *back);
    EXPECT_NEAR(std::max(forward->Bounds().Max().y, back->Bounds().Max().y), 1.4f, 1e-4f);
    EXPECT_NEAR(std::min(forward->Bounds().Min().y, back->Bounds().Min().y), -1.4f, 1e-4f);

    // A depth profile that never leaves the centre line has no ratio: it stays as it was, and finite.
    auto flat = Spline({{0.1f, 0}, {0.3f, 0}, {0.5f, 0}, {0.3f, 0}, {0.1f, 0}});
    auto flatToo = Spline({{-0.1f, 0}, {-0.3f, 0}, {-0.5f, 0}, {-0.3f, 0}, {-0.1f, 0}});
    const auto before = flat->Points();
    SplineModeler3D::ScaleSplineRanges(*left, *right, *flat, *flatToo);
    // The points must be exactly the same. A NaN from dividing by the zero height would fail here,
    // since it equals nothing, not even itself.
    EXPECT_EQ(flat->Points(), before);

    auto remapped = Profile(1);
    // Heights from -1 to 1 are spread over 0 to 4, so the middle at 0 would come to 2.
    SplineModeler3D::RemapSplineRange(*remapped, -1, 1, 0, 4);
    EXPECT_NEAR(remapped->Bounds().Min().y, 0, 1e-5f);
    EXPECT_NEAR(remapped->Bounds().Max().y, 4, 1e-5f);
}

class Modeling : public StepTest {
public:
    // Reads the first step of the session, so a game must have been started before.
    Ref<ModelingStorage> Stored() const { return Session()->GetStep(0)->GetStorage<ModelingStorage>(); }

    /// A modeller moulding the pear, from the front.
    Ref<SplineModeler3D> Modeller() {
        const Ref<SceneObject> object = SceneObject::Create("Modeller");
        const Ref<SplineModeler3D> modeller = object->AddComponent<SplineModeler3D>();
        const Ref<SplineModelingResultTarget> target =
            SceneObject::Create("Target")->AddComponent<SplineModelingResultTarget>();
        // The modeller needs its target and shape before it can be turned to a side, which decides
        // the splines that are being edited.
        modeller->InitializeWithShape(target, SplineModelingShape::Modeling_Pear(), 1);
        modeller->SwapToOrientation(SplineModelingOrientation::Forward);
        return modeller;
    }
};

TEST_F(Modeling, APushSetsCrossedPointsOntoTheCapsulesNearSideAndAPullOntoItsFarSide) {
    const Ref<SplineModeler3D> modeller = Modeller();
    AkimaSpline2D& edge = *modeller->CurrentlyEditingRightSpline();
    const float scale = modeller->ModelingShape()->Scale();
    const int index = 60;
    // Spline points are stored without the shape's scale, whereas capsules are given with it, so
    // each point is multiplied before it is compared.
    const Vector2 point = edge[index] * scale, direction = Normalized(point);
    const float radius = Length(point);

    // A capsule across the point, a little inside it: pushing sets it on the capsule's near side.
    const float across = 0.06f;
    // With equal sides the capsule is a circle of radius 0.03. Its centre lies 0.05 inside the
    // point, so the point is outside it and counts as crossed all the same: it ends at radius -
    // 0.08.
    modeller->SetCapsule({direction * (radius - 0.05f), SignedAngle(Vector2(0, 1), direction), {across, across}});
    Vector2 average;
    const float pushed = modeller->ModifySpline(edge, true, average);
    EXPECT_NEAR(Length(edge[index] * scale), radius - 0.05f - across / 2, 2e-3f);
    // The returned total tells whether anything moved, and the average comes back through the last
    // argument.
    EXPECT_GT(pushed, 0.0f);
    EXPECT_NEAR(Length(average), radius - 0.05f - across / 2, 0.02f);

    // A capsule beyond it pulls it out onto the far side, but never past the maximum radius.
    modeller->SetCapsule({direction * (radius + 0.1f), SignedAngle(Vector2(0, 1), direction), {across, across}});
    // The centre now lies 0.1 outside the original radius, so the far side is at radius + 0.13.
    // The point has to travel there from where the push left it.
    EXPECT_GT(modeller->ModifySpline(edge, false, average), 0.0f);
    EXPECT_NEAR(Length(edge[index] * scale), radius + 0.1f + across / 2, 2e-3f);
    // A capsule centred 3 units out tests the limit: the pull may take the point no farther than
    // the shape's maximum radius, with a small allowance for rounding.
    modeller->SetCapsule({direction * 3.0f, 0, {across, across}});
    modeller->ModifySpline(edge, false, average);
    EXPECT_LE(Length(edge[index] * scale), modeller->ModelingShape()->MaximumRadius() + 1e-4f);

    // A point on the centre has no direction: it stays where it is and the total stays a number.
    edge.SetPoint(0, {0, 0});
    modeller->SetCapsule({{0, 0}, 0, {0.5f, 0.5f}});
    EXPECT_TRUE(std::isfinite(modeller->ModifySpline(edge, true, average)));
    EXPECT_EQ(edge[0], Vector2(0, 0));
}

TEST_F(Modeling, EveryPieceOfCookieDoughIsCutALittleDifferentlyAndModellingShapesAreNot) {
    const auto ringOf = [](const Ref<SplineModelingShape>& shape) {
        // Every call makes a new provider, which is where the variation would come from. The
        // points are copied before its object is destroyed.
        const Ref<SplineModelingShapeProvider> provider = shape->GetNewInstance();
        const auto points = provider->MakeRing();
        std::vector<Vector2> ring;
        for (int i = 0; i < points->SegmentCount(); ++i) ring.push_back((*points)[i]);
        Destroy(provider->Owner());
        return ring;
    };
    const auto first = ringOf(SplineModelingShape::DaruRided_Cookie()),
               second = ringOf(SplineModelingShape::DaruRided_Cookie());
    ASSERT_EQ(first.size(), second.size());
    float most = 0;
    // The largest distance between matching points is measured, so a single point that moved is
    // enough to tell two pieces apart.
    for (size_t i = 0; i < first.size(); ++i) most = std::max(most, Distance(first[i], second[i]));
    EXPECT_GT(most, 0.005f) << "listed points moved";
    EXPECT_LT(most, 0.1f) << "but only a little";
    EXPECT_EQ(ringOf(SplineModelingShape::Modeling_Pear()), ringOf(SplineModelingShape::Modeling_Pear()));
}

TEST_F(Modeling, TheNoInputResultIsTheAuthoredShapeWithARoughenedRing) {
    // The second argument roughens the ring, and with 0 the ring stays smooth. The two modellers
    // are otherwise alike, so their silhouettes must be equal and their rings must not.
    NoInputSplineModeller modeller(SplineModelingShape::Modeling_Pear(), 0.2f, 5);
    NoInputSplineModeller smooth(SplineModelingShape::Modeling_Pear(), 0, 5);
    EXPECT_EQ(modeller.EditableLeftSpline()->Points(), smooth.EditableLeftSpline()->Points());
    EXPECT_NE(modeller.EditableRingSpline()->Points(), smooth.EditableRingSpline()->Points());
    // This modeller works without a target in the scene, so asking for one is an error and not a
    // null result.
    EXPECT_THROW(modeller.ResultTarget(), std::logic_error);
    // A second Dispose must do no harm.
    modeller.Dispose();
    modeller.Dispose();
}

TEST_F(Modeling, EachStyleMouldsItsOwnShapesAndTheRecordRebuildsThemAfterJson) {
    std::vector<std::vector<Vector2>> silhouettes;
    for (const PlayStyle style : {PlayStyle::Careful, PlayStyle::Sloppy, PlayStyle::Idle}) {
        player.style = style;
        const auto game = Start<ModelingMiniGame>("ModelingTest");
        // The first step is in rounds: the showy turn came as it began, and neither comes again nor lets the player
        // turn the table in its second round.
        int spins = 0;
        bool spinning = false, turnableInRounds = false;
        std::set<SplineModelingOrientation> roundSides;
        player.afterFrame = {game, [&] {
                                 const Ref<ModelingLazySusan> table = game->LazySusan();
                                 // Counts the start of a spin and not its frames: a spin that
                                 // lasts 40 frames adds one, because the previous frame's state is
                                 // remembered on the next line.
                                 spins += table->IsInInitialSpin() && !spinning;
                                 spinning = table->IsInInitialSpin();
                                 // The turning and the sides are noted only while the first step
                                 // is being moulded; other steps may let the table turn.
                                 if (game->CurrentStepIndex() != 0 || !game->IsModelling()) return;
                                 turnableInRounds |= table->CanInteract();
                                 roundSides.insert(table->CurrentOrientation());
                             }};
        steps.bots.Play(player, game);
        // The callback refers to locals of this round of the loop, so it has to be removed before
        // they go out of scope.
        player.afterFrame = {};
        EXPECT_EQ(spins, 0);
        EXPECT_FALSE(turnableInRounds);
        // Both sides must have come up, and no others.
        EXPECT_EQ(roundSides, std::set({SplineModelingOrientation::Right, SplineModelingOrientation::Forward}));
        steps.Leave();

        const auto record = Stored()->SerializableData();
        ASSERT_TRUE(record);
        ASSERT_EQ(record->generationResults.size(), 2u);
        const auto& first = record->generationResults[0].splineGenerationData;
        // The left points and then the right ones form one list, so a difference on either side
        // makes the whole silhouette differ.
        silhouettes.push_back(first.leftSpline->Points());
        std::ranges::copy(first.rightSpline->Points(), std::back_inserter(silhouettes.back()));

        const auto json = Stored()->ToJsonRecord();
        ASSERT_TRUE(json);
        ModelingStorage copy;
        ASSERT_TRUE(copy.ParseJsonRecord(*json).IsSuccess());
        for (size_t i = 0; i < 2; ++i) {
            const auto& original = record->generationResults[i].splineGenerationData;
            const auto& read = copy.SerializableData()->generationResults[i].splineGenerationData;
            // The same code builds a mesh from the original data and from the data read back.
            // Comparing vertices tests what a player would see, and allows the small rounding that
            // comparing splines exactly would not.
            const auto a = original.GenerateResultBasedOnData(false), b = read.GenerateResultBasedOnData(false);
            const auto& from = a->GetMesh()->Data().positions;
            const auto& to = b->GetMesh()->Data().positions;
            ASSERT_EQ(from.size(), to.size());
            float furthest = 0;
            for (size_t v = 0; v < from.size(); ++v) furthest = std::max(furthest, Distance(from[v], to[v]));
            EXPECT_LT(furthest, 1e-4f);
        }
    }
    // All three pairs are compared, since two differences alone would not show that the third pair
    // differs.
    EXPECT_NE(silhouettes[0], silhouettes[1]);
    EXPECT_NE(silhouettes[1], silhouettes[2]);
    EXPECT_NE(silhouettes[0], silhouettes[2]);
}

// The moulding stands in the finished cake at its rebuilt size, beside the decorations that wear it, so a shape moulded
// as it comes is rebuilt about as tall as the decoration is worn.
TEST_F(Modeling, AMouldingThatADecorationWearsIsRebuiltAtThatDecorationsSize) {
    // Many steps are passed over below. The count makes sure that at least one was compared and
    // that the loops did not pass empty.
    int checked = 0;
    for (const auto& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
        for (const auto& step : challenge->Steps()) {
            const auto config = dynamic_cast<const IModelingConfig*>(step.Config().Get());
            if (!config) continue;
            for (const ModelingStepConfiguration& shapeStep : config->Steps()) {
                if (!shapeStep.targetDecorationConfig) continue;
                const Ref<SceneObject> look = shapeStep.targetDecorationConfig->VisualPrefab();
                // The test challenge's stand-ins have no look of their own.
                const Ref<MeshRenderer> renderer = look ? look->GetComponentInChildren<MeshRenderer>() : nullptr;
                if (!renderer || !renderer->mesh) continue;
                // With no roughness and no edits this is the shape just as the step first presents
                // it.
                NoInputSplineModeller modeller(shapeStep.shape, 0, 5);
                SplineModelingGenerationData data;
                data.StoreResults(modeller);
                const float moulded =
                    data.GenerateResultBasedOnData(false)->GetMesh()->LocalBounds().size.y * shapeStep.outputScale;
                const DecorationConfig& decoration = *shapeStep.targetDecorationConfig;
                // The height as worn is the mesh's height times the prefab's own scale, and times
                // the decoration's override if that is switched on.
                const float worn =
                    renderer->mesh->LocalBounds().size.y * look->LocalScale().y *
                    (decoration.overrideVisualTransform ? decoration.visualTransformOverride.scale.y : 1);
                // The ratio may lie between 0.65 and 1.35: a moulding of 1.2 for a decoration of 1
                // passes, one of 1.4 does not.
                EXPECT_NEAR(moulded / worn, 1, 0.35f) << challenge->Name() << " rebuilds its moulding at " << moulded
                                                      << " for a decoration " << worn << " tall";
                modeller.Dispose();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(Modeling, ARecordOfAStepThatTheConfigLacksIsLoggedAndLeftOut) {
    Start<ModelingMiniGame>("ModelingTest");
    ModelingRecord record;
    NoInputSplineModeller modeller(SplineModelingShape::Modeling_Pear(), 0, 5);
    // Step 0 exists in the config and step 7 does not. Both results are stored in the same way, so
    // the index alone decides which one is rebuilt and which one costs an error.
    for (const int step : {0, 7}) {
        record.generationResults.emplace_back(step, GuidHelper::GetGuid(), nullptr, 1, false).StoreResult(modeller);
    }
    const Ref<ModelingStorage> storage = Stored();
    storage->SetSerializableData(record);
    SequenceGenerationResults results("Rebuilt");
    storage->GenerateResults(Session()->GetStep(0), &results);
    EXPECT_EQ(results.GetResultsForStep(Session()->GetStep(0)).size(), 1u);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}

namespace {

/// A modeller moulding a cookie from above.
Ref<SplineModeler2D> CookieModeller(Ref<SplineModelingShape> shape) {
    // The shape decides the splines the modeller starts from, so the modeller is handed out only
    // after it has been initialised with its target.
    const Ref<SplineModeler2D> modeller = SceneObject::Create("Modeller")->AddComponent<SplineModeler2D>();
    const Ref<SplineModelingResultTarget> target =
        SceneObject::Create("Cookie")->AddComponent<SplineModelingResultTarget>();
    modeller->InitializeWithShape(target, shape, 1);
    return modeller;
}

float Top(const AkimaSpline2D& spline) {
    return spline.Bounds().Max().y;
}

}

TEST_F(Modeling, ACookiePulledWideFlattensAndOnePushedSmallKeepsItsHeight) {
    const Ref<SplineModeler2D> modeller = CookieModeller(SplineModelingShape::Ysolde_Cookie());
    // The height scale slides from the maximum at a normalized area of 0 to the minimum at 1.
    // Dividing the present height by the scale for the present area gives the height before
    // flattening.
    const SplineModelingShape& shape = *modeller->ModelingShape();
    // The authored height, from the height that the authored outline already flattened it to.
    const float authored = Top(*modeller->EditableForwardSpline()) /
                           LerpUnclamped(shape.MaximumFlatteningHeightScale(), shape.MinimumFlatteningHeightScale(),
                                         Clamp01(modeller->GetNormalizedArea()));
    // A capsule that covers the whole plate, from outside in, and from inside out.
    for (const bool push : {false, true}) {
        // The capsule's half width is 0.25. When pushing, its inner edge thus stops 0.001 outside
        // the minimum radius; when pulling, its centre lies far beyond the maximum, so the limit
        // stops the outline.
        const float reach = push ? shape.MinimumRadius() + 0.251f : shape.MaximumRadius() * 1.5f;
        // 36 positions, 10 degrees apart, overlap enough to take the whole outline with them.
        for (int i = 0; i < 36; ++i) {
            const Vector2 at = Vector2(std::cos(float(i) * 10 * DegToRad), std::sin(float(i) * 10 * DegToRad)) * reach;
            modeller->MouldWith({at, 0, {0.5f, 0.5f}}, push);
        }
        const float area = modeller->GetNormalizedArea();
        // The pull comes first and fills the plate, area 1. The push then works on that same wide
        // cookie and must bring it down to 0.
        EXPECT_NEAR(area, push ? 0 : 1, 0.05f) << push;
        const float scale = push ? shape.MaximumFlatteningHeightScale() : shape.MinimumFlatteningHeightScale();
        EXPECT_NEAR(Top(*modeller->EditableForwardSpline()) / authored, scale, 0.06f) << push;
    }
}

TEST_F(Modeling, ADragAcrossTheTurntableTurnsItBySideOnceAGrab) {
    const auto game = Start<ModelingMiniGame>("ModelingTest");
    const Ref<ModelingLazySusan> table = game->LazySusan();
    // The table may still be turning when the game starts, and a drag during that time would mix
    // with it.
    ASSERT_TRUE(player.WaitUntil([&] { return !table->IsRotating(); }));
    table->SetCanInteract(true);
    const Vector3 front = table->Owner()->Position() + Vector3(0, 0, -0.7f);
    // Turns a distance along the table's front into pixels, so the drags are measured in the scene
    // and do not depend on the screen's size.
    const auto along = [&](float right) { return Spot(front + Axis::Right * right).pixels; };

    table->OnObjectGrabbed(nullptr, along(0));
    table->OnObjectMoved(nullptr, along(0.06f));
    EXPECT_FALSE(table->IsRotating()) << "a short drag does nothing";
    // 0.3 is far enough to turn the table, and going on to 1.2 in the same grab must not turn it
    // again. One quarter turn from Forward gives Left; a second would end elsewhere.
    table->OnObjectMoved(nullptr, along(0.3f));
    table->OnObjectMoved(nullptr, along(1.2f));
    player.Wait(0.7f);
    EXPECT_EQ(table->CurrentOrientation(), SplineModelingOrientation::Left) << "dragged right from the front";
    EXPECT_LT(Angle(table->Owner()->Forward(), AngleAxis(-90, Axis::Up) * Axis::Forward), 0.5f);

    // A new grab is needed before the table answers again. Dragging the other way by 0.4 brings
    // the front back.
    table->OnObjectGrabbed(nullptr, along(0));
    table->OnObjectMoved(nullptr, along(-0.4f));
    player.Wait(0.7f);
    EXPECT_EQ(table->CurrentOrientation(), SplineModelingOrientation::Forward);

    table->SetPinHeight(2);
    // The target sits 0.05 above the given height, so 2 becomes 2.05.
    EXPECT_NEAR(table->TargetTransform()->LocalPosition().y, 2.05f, 1e-5f);
}

TEST_F(Modeling, ThePinStandsAsTallAsTheLargestRadiusThatTheStepsShapesMayBePulledTo) {
    const auto game = Start<ModelingMiniGame>("ModelingTest");
    float largest = 0;
    // Steps without a shape are passed over. One pin height serves the whole game, so it has to
    // suit the largest shape and not just the current one.
    for (const ModelingStepConfiguration& step : game->Config()->Steps())
        if (step.shape) largest = std::max(largest, step.shape->MaximumRadius());
    ASSERT_GT(largest, 0);
    EXPECT_NEAR(game->LazySusan()->TargetTransform()->LocalPosition().y, 0.05f + largest, 1e-5f);
}

TEST_F(Modeling, TheContextAlwaysHoldsTheClipboardThatTheScreenShows) {
    const auto game = Start<ModelingMiniGame>("ModelingTest");
    ASSERT_TRUE(player.WaitUntil([&] { return game->IsModelling(); }));
    // The context is taken by reference, and its clipboard is looked up again after every change,
    // because the setters below put another one in its place.
    ModelingUiContext& context = *game->UiContext();
    // The goal model: the context itself is the one item of the clipboard the game reaches.
    ASSERT_TRUE(context.clipboardContext);
    ASSERT_EQ(context.clipboardContext->GetItems().size(), 1u);
    EXPECT_EQ(context.clipboardContext->GetItems()[0].Get(), &context);
    EXPECT_TRUE(context.clipboardContext->GetTextElements().empty());

    // A goal text replaces it, and a goal model after that replaces the text again.
    const ModelingStepConfiguration& step = game->Config()->Steps()[0];
    context.SetReferenceText(step);
    EXPECT_TRUE(context.clipboardContext->GetItems().empty());
    EXPECT_EQ(context.clipboardContext->GetTextElements().size(), 1u);
    context.SetReferenceModel(step);
    EXPECT_EQ(context.clipboardContext->GetItems().size(), 1u);
    EXPECT_TRUE(context.clipboardContext->GetTextElements().empty());
}

TEST_F(Modeling, TheTestChallengeIsOnFrancesListOnlyInADebugBuild) {
    const auto listed = [] {
        const auto shown = CountryConfig::France()->GetMiniGameSequenceConfigs();
        return std::ranges::any_of(shown, [](const auto& c) { return c && c->Name() == "ModelingTest"; });
    };
    BuildEnvironment& build = *BuildEnvironment::Instance();
    // Debug mode is forced on for the first half, so the challenge must be listed in whatever
    // build the tests run.
    build.SetForceDebugMode(true);
    EXPECT_TRUE(listed());
    build.SetForceDebugMode(false);
    // Without the force the build itself decides, so the list is compared with that and not with
    // false.
    EXPECT_EQ(listed(), build.DebugModeEnabled());
}

// The cookie's outline is what the finger pulls, so the dough must end where the outline ends: a pull that left the
// mesh reaching past the outline threw a spike of dough far beyond the finger.
TEST_F(Modeling, EveryCookiesDoughEndsAtItsOutlineAtRestAndAfterAPull) {
    // Each cookie has its own outline and limits, so all four are measured, and the failure
    // messages name the shape.
    for (const Ref<SplineModelingShape>& shape :
         {SplineModelingShape::Ysolde_Cookie(), SplineModelingShape::DaruRided_Cookie(),
          SplineModelingShape::Paris_Cookie(), SplineModelingShape::Mayan_Cookie()}) {
        const Ref<SplineModeler2D> modeller = CookieModeller(shape);
        // Returns the farthest reach of the outline and of the dough. Outline points are scaled
        // first, and the mesh is measured on x and z alone, because its height has nothing to do
        // with the outline.
        const auto reaches = [&] {
            float outline = 0, mesh = 0;
            const AkimaSpline2D& ring = *modeller->EditableRingSpline();
            for (int i = 0; i < ring.SegmentCount(); ++i) outline = std::max(outline, Length(ring[i] * shape->Scale()));
            for (const Vector3& v : modeller->ResultTarget()->GetMesh()->Data().positions)
                mesh = std::max(mesh, Length(Vector2(v.x, v.z)));
            return std::pair{outline, mesh};
        };
        const auto [restOutline, restMesh] = reaches();
        EXPECT_NEAR(restMesh, restOutline, 0.03f * restOutline) << shape->AssetName();
        // A drag from the middle out past the edge along +x, as one frame's capsule.
        const float from = 0.1f, to = shape->MaximumRadius() * 0.9f;
        // The capsule is turned to lie along x. With a maximum radius of 1 it is centred at 0.5
        // and 0.83 long, so it ends at 0.915, just past the drag's end at 0.9 and within the 0.03
        // allowed below.
        modeller->MouldWith({{(from + to) / 2, 0}, -90, {0.03f, 0.03f + (to - from)}}, false);
        const auto [outline, mesh] = reaches();
        // The pull must really have moved the outline, or the two limits that follow would hold
        // for a cookie at rest.
        EXPECT_GT(outline, restOutline + 0.05f) << shape->AssetName();
        EXPECT_LE(outline, to + 0.03f) << shape->AssetName();
        // The loft samples the ring more coarsely than its points lie, so a point pulled alone may show less.
        EXPECT_LE(mesh, outline * 1.03f) << shape->AssetName();
    }
}
